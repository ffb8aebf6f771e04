#pragma once

#include <QLineF>
#include <QList>
#include <QPointF>
#include <QPolygonF>
#include <QRectF>

#include <optional>

namespace qz {

// The drawings' geometry in their own measure (y up, x the bar offset), with
// no painter: distances, the half-open hit squares, where the unlimited
// lines end, the ellipse and the note's box, and the dash patterns. The one
// conversion to Qt's y-down measure is the paint context's.
class QZDrawGeometry
{
public:
    QZDrawGeometry() = delete;

    static constexpr double kValidRadius = 3.0;
    static constexpr double kHandleHalf = 4.0;

    // Distance from p to the segment ab (a when both ends are one point).
    static double distanceToSegment(QPointF p, QPointF a, QPointF b);
    // Distance from p to the line through a and b; vertical when they share x.
    static double distanceToLine(QPointF p, QPointF a, QPointF b);
    // The handle square of a point (x - 4, y - 4, 8, 8).
    static QRectF handleRect(QPointF point);
    // Left and bottom edges inside, right and top edges outside.
    static bool halfOpenContains(const QRectF &rect, QPointF point);

    // Where a ray from p1 through p2 leaves the bounds; p1 itself when the
    // two points are equal.
    static QPointF rayEnd(QPointF p1, QPointF p2, const QRectF &bounds);
    // The line through p1 and p2 across the whole bounds.
    static QLineF fullLine(QPointF p1, QPointF p2, const QRectF &bounds);
    // The parallel of the line p1-p2 through p3, across the bounds.
    static QLineF parallelLine(QPointF p1, QPointF p2, QPointF p3, const QRectF &bounds);

    // The part of a line inside rect, for painting: its start moved back by
    // whole dash periods (0 when solid) so that the dashes lie where they
    // lay on the whole line; none when the line misses the rect.
    static std::optional<QLineF> clipLine(const QLineF &line, const QRectF &rect, double period);

    // The ellipse of the axis ends x0, x1 at y0 and the height point y2.
    static QRectF ellipseRect(double x0, double x1, double y0, double y2);
    // The ellipse's outline test value s (single precision); none without
    // height or width.
    static std::optional<float> ellipseMeasure(QPointF p, double x0, double x1, double y0, double y2);
    static bool ellipseHit(QPointF p, double x0, double x1, double x2, double y0, double y2);

    // The note's box at an anchor for a text of the given height: 180 wide,
    // height + 6 high, right of the anchor and centred on it, truncated.
    static QRectF textBox(QPointF anchor, double textHeight);
    static constexpr double kTextBoxWidth = 180;
    static constexpr double kTextWidth = 172;

    // A mark's icon rectangle standing on its anchor.
    static QRectF markRect(QPointF anchor) { return QRectF(anchor.x() - 10, anchor.y(), 20, 20); }

    // On/off lengths in points: the line types of the line kinds, in units
    // of the line width (empty when solid), and the ellipse's, in units of
    // the bar width.
    static QList<double> dashLengths(qint64 lineType, double lineWidth);
    // The "on" pieces of a dashed polyline as solid lines, the pattern
    // starting at its first point and running on across its corners, as a
    // pen's dashes do; each edge whole when the pattern has no length.
    static void appendDashes(const QPolygonF &polyline, const QList<double> &lengths, QList<QLineF> &out);
    static QList<double> ovalDashLengths(qint64 lineType, double barWidth);
};

} // namespace qz
