#pragma once

#include <QLineF>
#include <QPointF>
#include <QRectF>

class QWidget;

// Most of our views are measured from the bottom left with y growing upwards;
// Qt measures every widget from the top left. Numbers stay in the views' own
// measure in the code that computes them and pass through here once, when
// drawing or placing. A view that is "flipped" already measures from the top
// left, so its numbers pass unchanged. Callers re-run their placement on
// resize, because an unflipped measure depends on the height.
class QZFlipGeometry
{
public:
    QZFlipGeometry() = delete;

    // A point or rectangle measured in a view of the given height, in Qt's
    // top-left measure of that view.
    static QPointF toQt(const QPointF &point, double viewHeight, bool flipped);
    static QRectF toQt(const QRectF &rect, double viewHeight, bool flipped);
    static QLineF toQt(const QLineF &line, double viewHeight, bool flipped);

    // Places a child by its frame measured in its parent's measure; a child
    // without a parent is left alone.
    static void setFrame(QWidget *view, const QRectF &frame, bool superviewFlipped);
};
