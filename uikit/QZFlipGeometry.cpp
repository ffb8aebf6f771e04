/*
 * Converts bottom-left measures to Qt's top-left ones by mirroring y in the view's height.
 */
#include "uikit/QZFlipGeometry.h"

#include <QWidget>

QPointF QZFlipGeometry::toQt(const QPointF &point, double viewHeight, bool flipped)
{
    if (flipped)
        return point;
    return {point.x(), viewHeight - point.y()};
}

QRectF QZFlipGeometry::toQt(const QRectF &rect, double viewHeight, bool flipped)
{
    const QRectF normal = rect.normalized();
    if (flipped)
        return normal;
    // The far edge becomes the top: y 10 and height 20 in a view 100 high give 70. Normalising
    // first keeps a negative height from upsetting this.
    return {normal.x(), viewHeight - normal.y() - normal.height(), normal.width(), normal.height()};
}

QLineF QZFlipGeometry::toQt(const QLineF &line, double viewHeight, bool flipped)
{
    return {toQt(line.p1(), viewHeight, flipped), toQt(line.p2(), viewHeight, flipped)};
}

void QZFlipGeometry::setFrame(QWidget *view, const QRectF &frame, bool superviewFlipped)
{
    if (!view || !view->parentWidget())
        return;
    const QRectF mapped = toQt(frame, view->parentWidget()->height(), superviewFlipped);
    // Rounds to whole pixels.
    view->setGeometry(mapped.toRect());
}
