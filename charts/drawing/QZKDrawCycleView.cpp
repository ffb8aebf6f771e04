/*
 * Draws and hit-tests an ellipse set by three points, whose second point gives only an x and whose
 * third gives only a height when drawn. The preview puts the pointer in place of the next point,
 * and from two points on it shares one oval stroker with the finished figure, so both look alike.
 */
#include "charts/drawing/QZKDrawCycleView.h"

#include "charts/drawing/QZDrawGeometry.h"

#include <QPainter>
#include <QPainterPath>

#include <cmath>

using qz::QZDrawGeometry;

bool QZKDrawCycleView::isDrawing() const
{
    return pointCount() < 3;
}

bool QZKDrawCycleView::isPointInLine(QPointF point) const
{
    // Checked first because pointAt is read up to index 2 below.
    if (pointCount() < 3)
        return false;
    const QPointF p0 = pointAt(0);
    const QPointF p1 = pointAt(1);
    const QPointF p2 = pointAt(2);
    return QZDrawGeometry::ellipseHit(point, p0.x(), p1.x(), p2.x(), p0.y(), p2.y());
}

namespace {

// The outline follows the bar width, not the line width.
void cycleViewStrokeOval(const QZKDrawCycleView &view, QPainter &painter, const QZDrawPaintContext &context,
                         const QRectF &rect)
{
    // The item is dereferenced unchecked; callers come here only with two or more points, and
    // pointCount() is 0 without an item.
    const QZKDrawItem &item = *view.drawItem();
    const double width = std::max(0.0, double(item.lineWidth()));
    QList<double> lengths = QZDrawGeometry::ovalDashLengths(item.lineType(), view.kLineWidth());
    // Dash lengths scale with the bar width, so a floor of 0.5 keeps very thin bars from shrinking
    // them to almost nothing.
    for (double &length : lengths)
        length = std::max(length, 0.5);
    const QRectF oval = context.toQt(rect);
    if (!lengths.isEmpty() && width > 1) {
        // Wide dashes (hundreds on a chart zoomed out, where bars are thin)
        // cut here along the outline Qt flattens the ellipse to, from where
        // its pen starts them, and filled as plain lines.
        QPainterPath outline;
        outline.addEllipse(oval);
        QList<QLineF> pieces;
        for (const QPolygonF &polygon : outline.toSubpathPolygons())
            QZDrawGeometry::appendDashes(polygon, lengths, pieces);
        view.strokeDashPieces(painter, pieces);
        return;
    }
    painter.save();
    painter.setPen(view.strokePen(lengths));
    painter.setBrush(Qt::NoBrush);
    painter.drawEllipse(oval);
    painter.restore();
}

} // namespace

void QZKDrawCycleView::_drawEditView(QPainter &painter, const QZDrawPaintContext &context)
{
    const qsizetype n = pointCount();
    if (n == 0) {
        drawCursorIcon(painter, context, QStringLiteral("QZStock_draw_cycle"));
        return;
    }
    const QPointF p0 = clampedAt(0);
    if (n == 1) {
        const QPointF end(beginPoint().x(), p0.y());
        QPainterPath path(p0);
        path.lineTo(end);
        strokeViewPath(painter, context, path);
        _drawLittleCircle(painter, context, p0);
        _drawLittleCircle(painter, context, end);
        return;
    }
    const QPointF p1 = clampedAt(1);
    // The third handle sits midway along the axis at the pointer's height: ends at x 10 and 30
    // with the pointer at y 70 give (20, 70).
    const QPointF p2((p0.x() + p1.x()) / 2, beginPoint().y());
    cycleViewStrokeOval(*this, painter, context, QZDrawGeometry::ellipseRect(p0.x(), p1.x(), p0.y(), p2.y()));
    _drawLittleCircle(painter, context, p2);
    _drawLittleCircle(painter, context, p0);
    _drawLittleCircle(painter, context, QPointF(p1.x(), p0.y()));
}

void QZKDrawCycleView::drawComplete(QPainter &painter, const QZDrawPaintContext &context)
{
    if (pointCount() < 3)
        return;
    const QPointF p0 = clampedAt(0);
    const double x1 = clampedAt(1).x();
    // Only the height is used, so cutting x to the limit would change nothing here.
    const double y2 = pointAt(2).y();
    cycleViewStrokeOval(*this, painter, context, QZDrawGeometry::ellipseRect(p0.x(), x1, p0.y(), y2));
    _drawLittleCircle(painter, context, p0);
    _drawLittleCircle(painter, context, QPointF(x1, p0.y()));
    _drawLittleCircle(painter, context, QPointF((p0.x() + x1) / 2, y2));
}
