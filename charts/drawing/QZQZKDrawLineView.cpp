/*
 * Paints and hit-tests a line set by two points. Until both exist, editing shows a cursor icon,
 * then a provisional line from the first point. Both painters stroke the same kind of path and
 * then put a circle on each defining point.
 */
#include "charts/drawing/QZQZKDrawLineView.h"

#include "charts/drawing/QZDrawGeometry.h"

#include <QPainterPath>

using qz::QZDrawGeometry;

bool QZQZKDrawLineView::isDrawing() const
{
    return pointCount() < 2;
}

bool QZQZKDrawLineView::isPointInLine(QPointF point) const
{
    if (pointCount() < 2)
        return false;
    return QZDrawGeometry::distanceToLine(point, pointAt(0), pointAt(1)) <= validRadius();
}

namespace {

QPainterPath straightLinePath(const QZQZKDrawLineView &view, QPointF p1, QPointF p2)
{
    // The path runs between the ends fullLine gives for the view's bounds, not between p1 and p2.
    const QLineF line = QZDrawGeometry::fullLine(p1, p2, view.bounds());
    QPainterPath path(line.p1());
    path.lineTo(line.p2());
    return path;
}

} // namespace

void QZQZKDrawLineView::_drawEditView(QPainter &painter, const QZDrawPaintContext &context)
{
    if (pointCount() == 0) {
        drawCursorIcon(painter, context, QStringLiteral("QZStock_draw_line"));
        return;
    }
    // With one point stored, beginPoint() stands in for the second end.
    strokeViewPath(painter, context, straightLinePath(*this, clampedAt(0), beginPoint()));
    _drawLittleCircle(painter, context, clampedAt(0));
    _drawLittleCircle(painter, context, beginPoint());
}

void QZQZKDrawLineView::drawComplete(QPainter &painter, const QZDrawPaintContext &context)
{
    if (pointCount() < 2)
        return;
    strokeViewPath(painter, context, straightLinePath(*this, clampedAt(0), clampedAt(1)));
    _drawLittleCircle(painter, context, clampedAt(0));
    _drawLittleCircle(painter, context, clampedAt(1));
}
