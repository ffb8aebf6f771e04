/*
 * Draws a horizontal line that is complete with its first point, so the preview has no rubber
 * band, just the icon at the pointer.
 */
#include "charts/drawing/QZKDrawHorzLineView.h"

#include <QPainterPath>

#include <cmath>

bool QZKDrawHorzLineView::isDrawing() const
{
    return pointCount() < 1;
}

bool QZKDrawHorzLineView::isPointInLine(QPointF point) const
{
    if (pointCount() < 1)
        return false;
    // Only height counts, at any x: with a radius of 3, a line at y 100 is hit from 97 to 103.
    return std::abs(point.y() - pointAt(0).y()) <= validRadius();
}

void QZKDrawHorzLineView::_drawEditView(QPainter &painter, const QZDrawPaintContext &context)
{
    drawCursorIcon(painter, context, QStringLiteral("QZStock_draw_horzLine"));
}

void QZKDrawHorzLineView::drawComplete(QPainter &painter, const QZDrawPaintContext &context)
{
    if (pointCount() < 1)
        return;
    const double y = pointAt(0).y();
    QPainterPath path(QPointF(bounds().left(), y));
    path.lineTo(QPointF(bounds().left() + bounds().width(), y));
    strokeViewPath(painter, context, path);
    _drawLittleCircle(painter, context, clampedAt(0));
}
