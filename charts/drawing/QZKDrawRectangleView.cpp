/*
 * Draws the outline between two opposite corners and hit-tests its sides. The editing paint uses
 * beginPoint() for the corner not yet placed, and both paints share one path helper. A point well
 * inside the shape is no hit, since only the distance to a side counts.
 */
#include "charts/drawing/QZKDrawRectangleView.h"

#include <QPainterPath>

namespace {

QPainterPath rectangleViewPath(QPointF a, QPointF b)
{
    QPainterPath path(a);
    path.lineTo(b.x(), a.y());
    path.lineTo(b);
    path.lineTo(a.x(), b.y());
    path.closeSubpath();
    return path;
}

} // namespace

bool QZKDrawRectangleView::isDrawing() const
{
    return pointCount() < 2;
}

bool QZKDrawRectangleView::isPointInLine(QPointF point) const
{
    if (pointCount() < 2)
        return false;
    const QPointF a = pointAt(0);
    const QPointF b = pointAt(1);
    // The corners go round the outline, so each neighbouring pair is one side and the modulo joins
    // the last to the first. With a at (10, 20) and b at (50, 40) they are (10, 20), (50, 20),
    // (50, 40), (10, 40).
    const QPointF corners[4] = {a, QPointF(b.x(), a.y()), b, QPointF(a.x(), b.y())};
    for (int i = 0; i < 4; ++i)
        if (distanceFromPoint(point, corners[i], corners[(i + 1) % 4]) < validRadius())
            return true;
    return false;
}

void QZKDrawRectangleView::_drawEditView(QPainter &painter, const QZDrawPaintContext &context)
{
    if (pointCount() == 0) {
        drawCursorIcon(painter, context, QStringLiteral("QZStock_draw_rectangle"));
        return;
    }
    strokeViewPath(painter, context, rectangleViewPath(clampedAt(0), beginPoint()));
    _drawLittleCircle(painter, context, clampedAt(0));
    _drawLittleCircle(painter, context, beginPoint());
}

void QZKDrawRectangleView::drawComplete(QPainter &painter, const QZDrawPaintContext &context)
{
    if (pointCount() < 2)
        return;
    strokeViewPath(painter, context, rectangleViewPath(clampedAt(0), clampedAt(1)));
    _drawLittleCircle(painter, context, clampedAt(0));
    _drawLittleCircle(painter, context, clampedAt(1));
}
