/*
 * Draws a triangle from three points and hit-tests its three sides, not its inside. While points
 * are still missing, the editing paint runs through those placed and on to beginPoint(), then
 * closes the path.
 */
#include "charts/drawing/QZQZKDrawDeltaView.h"

#include <QPainterPath>

bool QZQZKDrawDeltaView::isDrawing() const
{
    return pointCount() < 3;
}

bool QZQZKDrawDeltaView::isPointInLine(QPointF point) const
{
    if (pointCount() < 3)
        return false;
    const QPointF a = pointAt(0);
    const QPointF b = pointAt(1);
    const QPointF c = pointAt(2);
    return distanceFromPoint(point, a, b) < validRadius() || distanceFromPoint(point, a, c) < validRadius() ||
           distanceFromPoint(point, b, c) < validRadius();
}

void QZQZKDrawDeltaView::_drawEditView(QPainter &painter, const QZDrawPaintContext &context)
{
    const qsizetype n = pointCount();
    if (n == 0) {
        drawCursorIcon(painter, context, QStringLiteral("QZStock_draw_delta"));
        return;
    }
    QPainterPath path(clampedAt(0));
    for (qsizetype i = 1; i < n; ++i)
        path.lineTo(clampedAt(i));
    // With one point placed the path goes to beginPoint() and back, which shows as a single line;
    // with two it is already the full triangle that a third point there would give.
    path.lineTo(beginPoint());
    path.closeSubpath();
    strokeViewPath(painter, context, path);
    for (qsizetype i = 0; i < n; ++i)
        _drawLittleCircle(painter, context, clampedAt(i));
    _drawLittleCircle(painter, context, beginPoint());
}

void QZQZKDrawDeltaView::drawComplete(QPainter &painter, const QZDrawPaintContext &context)
{
    // The path below reads points 0 to 2 by index, so all three must exist.
    if (pointCount() < 3)
        return;
    QPainterPath path(clampedAt(0));
    path.lineTo(clampedAt(1));
    path.lineTo(clampedAt(2));
    path.closeSubpath();
    strokeViewPath(painter, context, path);
    for (qsizetype i = 0; i < 3; ++i)
        _drawLittleCircle(painter, context, clampedAt(i));
}
