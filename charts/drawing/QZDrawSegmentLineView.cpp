/*
 * Draws and hit-tests a straight segment between two stored points. Until both are placed, the
 * view shows a cursor icon, then a preview line from the first point to beginPoint(); after that
 * the finished line with its end handles.
 */
#include "charts/drawing/QZDrawSegmentLineView.h"

#include <QPainterPath>

bool QZDrawSegmentLineView::isDrawing() const
{
    return pointCount() < 2;
}

bool QZDrawSegmentLineView::isPointInLine(QPointF point) const
{
    // pointAt indexes the stored coordinates without a bounds check, so an unfinished segment has
    // to leave here.
    if (pointCount() < 2)
        return false;
    return distanceFromPoint(point, pointAt(0), pointAt(1)) < validRadius();
}

void QZDrawSegmentLineView::_drawEditView(QPainter &painter, const QZDrawPaintContext &context)
{
    if (pointCount() == 0) {
        drawCursorIcon(painter, context, QStringLiteral("QZStock_draw_lineSegment"));
        return;
    }
    QPainterPath path(clampedAt(0));
    path.lineTo(beginPoint());
    strokeViewPath(painter, context, path);
    _drawLittleCircle(painter, context, clampedAt(0));
    _drawLittleCircle(painter, context, beginPoint());
}

void QZDrawSegmentLineView::drawComplete(QPainter &painter, const QZDrawPaintContext &context)
{
    if (pointCount() < 2)
        return;
    QPainterPath path(clampedAt(0));
    path.lineTo(clampedAt(1));
    strokeViewPath(painter, context, path);
    _drawLittleCircle(painter, context, clampedAt(0));
    _drawLittleCircle(painter, context, clampedAt(1));
}
