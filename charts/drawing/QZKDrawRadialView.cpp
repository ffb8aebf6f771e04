/*
 * Draws a ray from a first point through a second and tests whether a point lies on it. With no
 * point placed, the editing paint shows only a cursor icon; with one, it takes beginPoint() as the
 * other end. Both paints build their line in the same helper, so the preview and the finished ray
 * have the same shape.
 */
#include "charts/drawing/QZKDrawRadialView.h"

#include "charts/drawing/QZDrawGeometry.h"

#include <QPainterPath>

using qz::QZDrawGeometry;

bool QZKDrawRadialView::isDrawing() const
{
    return pointCount() < 2;
}

bool QZKDrawRadialView::isPointInLine(QPointF point) const
{
    if (pointCount() < 2)
        return false;
    const QPointF p1 = pointAt(0);
    const QPointF p2 = pointAt(1);
    // Distance is not enough, as the ray has nothing behind its start. With p1 at x 100 and p2 at
    // x 160, a point at x 90 is refused by the x test below, however near it is.
    if (QZDrawGeometry::distanceToLine(point, p1, p2) > validRadius())
        return false;
    // Only on the ray's side of its start; a vertical ray counts as right.
    return p2.x() >= p1.x() ? point.x() >= p1.x() : point.x() <= p1.x();
}

namespace {

void radialViewStroke(const QZKDrawRadialView &view, QPointF p1, QPointF p2, QPainterPath *path)
{
    path->moveTo(p1);
    path->lineTo(QZDrawGeometry::rayEnd(p1, p2, view.bounds()));
}

} // namespace

void QZKDrawRadialView::_drawEditView(QPainter &painter, const QZDrawPaintContext &context)
{
    if (pointCount() == 0) {
        drawCursorIcon(painter, context, QStringLiteral("QZStock_draw_radial"));
        return;
    }
    QPainterPath path;
    radialViewStroke(*this, clampedAt(0), beginPoint(), &path);
    strokeViewPath(painter, context, path);
    _drawLittleCircle(painter, context, clampedAt(0));
    _drawLittleCircle(painter, context, beginPoint());
}

void QZKDrawRadialView::drawComplete(QPainter &painter, const QZDrawPaintContext &context)
{
    if (pointCount() < 2)
        return;
    QPainterPath path;
    radialViewStroke(*this, clampedAt(0), clampedAt(1), &path);
    strokeViewPath(painter, context, path);
    _drawLittleCircle(painter, context, clampedAt(0));
    _drawLittleCircle(painter, context, clampedAt(1));
}
