/*
 * Draws an icon at a single anchor point and accepts hits anywhere in the icon's rectangle. The
 * icon name comes from a virtual method, so a subclass can change the picture and keep the rest.
 */
#include "charts/drawing/QZKDrawUpView.h"

#include "charts/drawing/QZDrawGeometry.h"

using qz::QZDrawGeometry;

bool QZKDrawUpView::isDrawing() const
{
    return pointCount() < 1;
}

bool QZKDrawUpView::isPointInLine(QPointF point) const
{
    if (pointCount() < 1)
        return false;
    // Uses the same markRect as the painting, so the area that reacts has the size of the icon
    // drawn.
    return QZDrawGeometry::halfOpenContains(QZDrawGeometry::markRect(pointAt(0)), point);
}

void QZKDrawUpView::_drawEditView(QPainter &painter, const QZDrawPaintContext &context)
{
    drawCursorIcon(painter, context, iconName());
}

void QZKDrawUpView::drawComplete(QPainter &painter, const QZDrawPaintContext &context)
{
    _drawUpLine(painter, context);
}

void QZKDrawUpView::_drawUpLine(QPainter &painter, const QZDrawPaintContext &context)
{
    if (pointCount() < 1)
        return;
    const QPointF anchor = clampedAt(0);
    drawSkinImage(painter, context, iconName(), QZDrawGeometry::markRect(anchor));
    _drawLittleCircle(painter, context, anchor);
}
