/*
 * Works out how near a point is to a drawing's shape, where lines meet the bounds, and how a line
 * splits into dashes. The functions keep no state of their own. clipLine and appendDashes fit
 * together: the first moves a start only by whole periods, so the second can begin its pattern
 * afresh there and still lay the dashes in the same places.
 */
#include "charts/drawing/QZDrawGeometry.h"

#include "uikit/views/QZLineTypeView.h"

#include <algorithm>
#include <cmath>

namespace qz {

double QZDrawGeometry::distanceToSegment(QPointF p, QPointF a, QPointF b)
{
    const QPointF ab = b - a;
    const double length2 = QPointF::dotProduct(ab, ab);
    // Equal ends would make the division below one by zero.
    if (length2 == 0)
        return std::hypot(p.x() - a.x(), p.y() - a.y());
    // Where the foot of the perpendicular falls: 0 at a, 1 at b. For a (0, 0), b (10, 0) and p
    // (13, 4) it is 1.3, so the distance is taken to b and is 5.
    const double t = QPointF::dotProduct(p - a, ab) / length2;
    if (t < 0)
        return std::hypot(p.x() - a.x(), p.y() - a.y());
    if (t > 1)
        return std::hypot(p.x() - b.x(), p.y() - b.y());
    const QPointF foot = a + t * ab;
    return std::hypot(p.x() - foot.x(), p.y() - foot.y());
}

double QZDrawGeometry::distanceToLine(QPointF p, QPointF a, QPointF b)
{
    // Equal points land here too and give the horizontal distance alone.
    if (a.x() == b.x())
        return std::abs(p.x() - a.x());
    const double k = (b.y() - a.y()) / (b.x() - a.x());
    const double c = a.y() - k * a.x();
    // For a (0, 0), b (4, 3) and p (0, 5), k is 0.75 and c is 0, so the result is 5 / 1.25 = 4.
    return std::abs(k * p.x() - p.y() + c) / std::sqrt(k * k + 1);
}

QRectF QZDrawGeometry::handleRect(QPointF point)
{
    return QRectF(point.x() - kHandleHalf, point.y() - kHandleHalf, 2 * kHandleHalf, 2 * kHandleHalf);
}

bool QZDrawGeometry::halfOpenContains(const QRectF &rect, QPointF point)
{
    // Written out because QRectF::contains also accepts the right and bottom edges. The handle of
    // (10, 10) takes x = 6 but not x = 14.
    return point.x() >= rect.left() && point.x() < rect.left() + rect.width() && point.y() >= rect.top() &&
           point.y() < rect.top() + rect.height();
}

QPointF QZDrawGeometry::rayEnd(QPointF p1, QPointF p2, const QRectF &bounds)
{
    // The 0 for a vertical ray only avoids the division; the branches that use k need differing x.
    const double k = p1.x() != p2.x() ? (p2.y() - p1.y()) / (p2.x() - p1.x()) : 0;
    const double c = p1.y() - k * p1.x();
    const double minX = bounds.left();
    const double maxX = bounds.left() + bounds.width();
    // Only x is held to the bounds; the end's y may lie above or below them.
    if (p2.x() > p1.x())
        return {maxX, k * maxX + c};
    if (p2.x() < p1.x())
        return {minX, k * minX + c};
    if (p2.y() > p1.y())
        return {p1.x(), bounds.top() + bounds.height()};
    if (p2.y() < p1.y())
        return {p1.x(), bounds.top()};
    return p1;
}

QLineF QZDrawGeometry::fullLine(QPointF p1, QPointF p2, const QRectF &bounds)
{
    // With p1 as the point to pass through, the parallel is the line itself.
    return parallelLine(p1, p2, p1, bounds);
}

QLineF QZDrawGeometry::parallelLine(QPointF p1, QPointF p2, QPointF p3, const QRectF &bounds)
{
    if (p1.x() == p2.x())
        return QLineF(p3.x(), bounds.top(), p3.x(), bounds.top() + bounds.height());
    const double k = (p2.y() - p1.y()) / (p2.x() - p1.x());
    const double c = p3.y() - k * p3.x();
    const double minX = bounds.left();
    const double maxX = bounds.left() + bounds.width();
    return QLineF(minX, k * minX + c, maxX, k * maxX + c);
}

QRectF QZDrawGeometry::ellipseRect(double x0, double x1, double y0, double y2)
{
    // y0 is the middle, not an edge: x 30 and 10, y0 50 and y2 65 give a box from (10, 35), 20
    // wide and 30 high.
    const double r = std::abs(y2 - y0);
    return QRectF(std::min(x0, x1), y0 - r, std::abs(x1 - x0), 2 * r);
}

std::optional<float> QZDrawGeometry::ellipseMeasure(QPointF p, double x0, double x1, double y0, double y2)
{
    const float a = float(std::max(x0, x1) - std::min(x0, x1)) / 2.0f;
    const float b = float(std::abs(y2 - y0));
    if (a == 0 || b == 0)
        return std::nullopt;
    const float cx = float(std::min(x0, x1)) + a;
    const float cy = float(y0);
    const float dx = (float(p.x()) - cx) / a;
    const float dy = (float(p.y()) - cy) / b;
    // 1 on the outline, less inside, more outside; it grows with the square of the distance from
    // the centre.
    return dx * dx + dy * dy;
}

bool QZDrawGeometry::ellipseHit(QPointF p, double x0, double x1, double x2, double y0, double y2)
{
    // With all three points on one x there is no ellipse, so the test is that of an endless
    // vertical line.
    if (x0 == x1 && x1 == x2)
        return std::abs(p.x() - x0) < kValidRadius;
    const std::optional<float> s = ellipseMeasure(p, x0, x1, y0, y2);
    // A wide band: since s is a square, it reaches from about 0.32 to 2.45 times the outline's
    // radius. A click at the centre misses.
    return s && *s >= 0.1f && *s <= 6.0f;
}

QRectF QZDrawGeometry::textBox(QPointF anchor, double textHeight)
{
    const double height = textHeight + 6;
    // Only the corner is truncated: anchor (100.6, 50) with text 14 high gives a box at (105, 40),
    // 20 high.
    return QRectF(std::trunc(anchor.x() + 5), std::trunc(anchor.y() - height / 2), kTextBoxWidth, height);
}

std::optional<QLineF> QZDrawGeometry::clipLine(const QLineF &line, const QRectF &rect, double period)
{
    const double dx = line.dx();
    const double dy = line.dy();
    // One entry each for left, right, top and bottom: p tells how the line runs against that edge,
    // q how far inside it the line starts. A negative p means the line enters there and can raise
    // t0; a positive one means it leaves and can lower t1.
    const double p[4] = {-dx, dx, -dy, dy};
    const double q[4] = {line.x1() - rect.left(), rect.right() - line.x1(), line.y1() - rect.top(),
                         rect.bottom() - line.y1()};
    double t0 = 0;
    double t1 = 1;
    for (int i = 0; i < 4; ++i) {
        // Parallel to this edge: the line is either wholly outside it or not limited by it.
        if (p[i] == 0) {
            if (q[i] < 0)
                return std::nullopt;
            continue;
        }
        const double r = q[i] / p[i];
        if (p[i] < 0)
            t0 = std::max(t0, r);
        else
            t1 = std::min(t1, r);
    }
    if (t0 > t1)
        return std::nullopt;
    const double length = line.length();
    // With length 100, period 10 and t0 0.37 the start goes back from 37 to 30. It may then lie
    // outside rect by less than one period, but not before the line's own start.
    if (period > 0 && length > 0)
        t0 = std::floor(t0 * length / period) * period / length;
    return QLineF(line.pointAt(t0), line.pointAt(t1));
}

QList<double> QZDrawGeometry::dashLengths(qint64 lineType, double lineWidth)
{
    // appendDashes takes the empty list as no pattern and returns whole edges.
    if (lineType == 0)
        return {};
    // Any type past the known ones dashes as type 1.
    return QZLineTypeView::dashLengths(lineType == 2 || lineType == 3 ? int(lineType) : 1, lineWidth);
}

namespace {

// The dashes along a polyline: each dash begins at a point (begin) and runs
// on through points (extend), across corners, until its end (close). False
// when the pattern dashes nothing (the polyline is then drawn whole).
template <typename Begin, typename Extend, typename Close>
bool drawGeometryDashWalk(const QPolygonF &polyline, const QList<double> &lengths, Begin begin, Extend extend,
                          Close close)
{
    double period = 0;
    for (double dash : lengths)
        period += std::max(0.0, dash);
    // Even entries are dashes and odd ones gaps, so an odd count would swap them at each wrap.
    if (!(period > 0 && lengths.size() % 2 == 0))
        return false;
    // Where the pattern stands: which dash, and how far into it.
    qsizetype dash = 0;
    // Kept from edge to edge. With lengths 4 and 2 and a first edge of 8, the second dash has run
    // 2 at the corner and gets its other 2 on the next edge.
    double into = 0;
    // Whether a dash is being laid, and where it stands.
    bool open = false;
    QPointF last;
    for (qsizetype e = 0; e + 1 < polyline.size(); ++e) {
        const QLineF edge(polyline.at(e), polyline.at(e + 1));
        const double length = edge.length();
        if (length <= 0)
            continue;
        double at = 0;
        while (at < length) {
            const double rest = std::max(0.0, lengths.at(dash)) - into;
            const double end = std::min(length, at + rest);
            if (dash % 2 == 0 && end > at) {
                const QPointF from = edge.pointAt(at / length);
                // At a corner the new edge starts where the last piece ended, so the same dash
                // goes on without a new begin.
                if (!open || last != from) {
                    if (open)
                        close();
                    begin(from);
                    open = true;
                }
                last = edge.pointAt(end / length);
                extend(last);
            }
            // The entry ends on this edge, its very end included. An entry of length 0 is passed
            // here without moving on; the positive period ensures that the loop still advances.
            if (at + rest <= length) {
                dash = (dash + 1) % lengths.size();
                into = 0;
                if (dash % 2 == 1 && open) {
                    close();
                    open = false;
                }
            } else {
                into += end - at;
            }
            at = end;
        }
    }
    if (open)
        close();
    return true;
}

} // namespace

// Adds to what out already holds. A dash that turns a corner becomes two lines meeting there.
void QZDrawGeometry::appendDashes(const QPolygonF &polyline, const QList<double> &lengths, QList<QLineF> &out)
{
    // Each dash's pieces straight into the list (a chart of fine dashes
    // has thousands).
    QPointF from;
    const bool dashed = drawGeometryDashWalk(
        polyline, lengths, [&](QPointF p) { from = p; },
        [&](QPointF to) {
            if (from != to)
                out.append(QLineF(from, to));
            from = to;
        },
        [] {});
    // The walk refuses a pattern before its first callback, so no piece has been added yet.
    if (!dashed)
        for (qsizetype i = 0; i + 1 < polyline.size(); ++i)
            if (polyline.at(i) != polyline.at(i + 1))
                out.append(QLineF(polyline.at(i), polyline.at(i + 1)));
}

QList<double> QZDrawGeometry::ovalDashLengths(qint64 lineType, double barWidth)
{
    const double w = barWidth;
    if (lineType == 0)
        return {};
    if (lineType == 2)
        return {4 * w, 4 * w};
    if (lineType == 3)
        return {6 * w, 3 * w, 2 * w, 2 * w};
    // Type 1 and unknown types: a bar width of 2 gives dashes of 12 and gaps of 4.
    return {6 * w, 2 * w};
}

} // namespace qz
