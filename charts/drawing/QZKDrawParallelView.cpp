/*
 * Draws and hit-tests a pair of parallel lines: two points fix the first line and a third places
 * the other. Placing goes from icon to a single line to the full pair, with the pointer standing
 * in for the next point. The last preview and the finished figure build their path in the same
 * helper.
 */
#include "charts/drawing/QZKDrawParallelView.h"

#include "charts/drawing/QZDrawGeometry.h"

#include <QPainterPath>

using qz::QZDrawGeometry;

bool QZKDrawParallelView::isDrawing() const
{
    return pointCount() < 3;
}

bool QZKDrawParallelView::isPointInLine(QPointF point) const
{
    if (pointCount() < 3)
        return false;
    const QPointF p1 = pointAt(0);
    const QPointF p2 = pointAt(1);
    const QPointF p3 = pointAt(2);
    // With points (0, 0), (10, 5) and (0, 20), line B runs through (0, 20) and (10, 25). Being
    // near either line is a hit; the space between them is not.
    const double a = QZDrawGeometry::distanceToLine(point, p1, p2);
    // Line B: the same direction through p3.
    const double b = QZDrawGeometry::distanceToLine(point, p3, p3 + (p2 - p1));
    return a <= validRadius() || b <= validRadius();
}

namespace {

QPainterPath parallelViewPath(const QZKDrawParallelView &view, QPointF p1, QPointF p2, QPointF p3)
{
    const QLineF a = QZDrawGeometry::fullLine(p1, p2, view.bounds());
    const QLineF b = QZDrawGeometry::parallelLine(p1, p2, p3, view.bounds());
    QPainterPath path(a.p1());
    path.lineTo(a.p2());
    // Starts a second subpath, so one stroke call draws both lines without a segment joining them.
    path.moveTo(b.p1());
    path.lineTo(b.p2());
    return path;
}

} // namespace

void QZKDrawParallelView::_drawEditView(QPainter &painter, const QZDrawPaintContext &context)
{
    const qsizetype n = pointCount();
    if (n == 0) {
        drawCursorIcon(painter, context, QStringLiteral("QZStock_draw_parallel"));
        return;
    }
    if (n == 1) {
        // The one-line preview is always solid.
        const QLineF line = QZDrawGeometry::fullLine(clampedAt(0), beginPoint(), bounds());
        QPainterPath path(line.p1());
        path.lineTo(line.p2());
        strokeViewPath(painter, context, path, true);
        _drawLittleCircle(painter, context, clampedAt(0));
        _drawLittleCircle(painter, context, beginPoint());
        return;
    }
    // Two points are placed here, so the pointer acts as the third and line B follows it.
    strokeViewPath(painter, context, parallelViewPath(*this, clampedAt(0), clampedAt(1), beginPoint()));
    _drawLittleCircle(painter, context, beginPoint());
    _drawLittleCircle(painter, context, clampedAt(0));
    _drawLittleCircle(painter, context, clampedAt(1));
}

void QZKDrawParallelView::drawComplete(QPainter &painter, const QZDrawPaintContext &context)
{
    if (pointCount() < 3)
        return;
    strokeViewPath(painter, context, parallelViewPath(*this, clampedAt(0), clampedAt(1), clampedAt(2)));
    for (qsizetype i = 0; i < 3; ++i)
        _drawLittleCircle(painter, context, clampedAt(i));
}
