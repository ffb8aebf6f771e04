#pragma once

#include <QPointF>
#include <QRectF>
#include <QSizeF>

namespace qz {

// Where a tip goes and how big it gets, in plain numbers. Placement is in
// Qt's screen measure (top left, y down); sizes are in points.
class QZTipPlacement
{
public:
    QZTipPlacement() = delete;

    // A normal tip hangs 10 below the button with its left edge 10 right of
    // the button's; when it would pass the screen's right edge it moves left
    // by its own width.
    static QPointF normalTopLeft(const QRectF &button, double tipWidth, double screenRight);
    // The status-bar tip stands above and to the left of the button; w is
    // the one-line width of the tip text.
    static QPointF statusBarTopLeft(const QRectF &button, double textWidth);

    // A self-sizing tip: one line (w + 10) x 18, or 250 wide and wrapped when
    // the line is wider than 250. wrappedHeight is the text's height wrapped
    // at 250, fitHeight what the shown label needs to show every line.
    static constexpr double kWrapWidth = 250;
    static QSizeF selfSizedSize(double lineWidth, double wrappedHeight, double fitHeight);

    // The caption of a label-mode tips button, in the button's measure
    // (bottom left, y up).
    static QRectF labelFrame(const QSizeF &buttonSize);
};

} // namespace qz
