// The drawings' geometry as the member meets it: which clicks hit which
// figure, where the unlimited lines end, the ellipse's constraint and test,
// the dash patterns and the note's box, all in the drawings' own measure.

#include "tests/charts/drawing/DrawingTestSupport.h"

#include "charts/drawing/QZDrawGeometry.h"
#include "charts/drawing/QZKDrawTextView.h"

#include <QImage>
#include <QPainter>
#include <QPainterPath>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

namespace drawing_test {
namespace {

using qz::QZDrawGeometry;

// One row of the hit table. The points and the click share one measure with y growing upwards, so
// a click at y 97 lies below a line at y 100. The initializer_list only views its backing array.
// That array lives as long as the local table it is braced into, so a case copied to longer-lived
// storage would dangle.
struct HitCase
{
    const char *name;
    qint64 kind;
    std::initializer_list<QPointF> points;
    QPointF click;
    bool hit;
};

// Checks each kind's own figure test through isPointInLine. For instance, the ray from (200, 100)
// through (100, 150) climbs half a unit for each unit to the left. It therefore passes (0, 200),
// which hits, while (300, 50) is on the same slope but behind the start and misses.
TEST(QZDrawGeometryHits, EachKindHitsOnItsFigureOnly)
{
    // The clicks sit on both sides of each tolerance: a segment hits at 2.9 and misses at 3, an
    // unlimited line still hits at 3. The ellipse rows name the measure s of the click. With x
    // from 100 to 200 and the centre at x 150, a click at x 250 is two half widths out, so s is 4
    // and hits; x 300 gives 9 and misses.
    const HitCase cases[] = {
        // Exactly 3.0 away: the unlimited lines hit, the segment does not.
        {"line 3 above", 3, {{100, 100}, {200, 100}}, {400, 103}, true},
        {"line 3.5 above", 3, {{100, 100}, {200, 100}}, {400, 103.5}, false},
        {"ray 3 below", 2, {{100, 100}, {200, 100}}, {300, 97}, true},
        {"parallel line B 3 away", 5, {{100, 100}, {200, 100}, {150, 200}}, {20, 203}, true},
        {"parallel between the lines", 5, {{100, 100}, {200, 100}, {150, 200}}, {20, 150}, false},
        {"segment 3 away", 1, {{100, 100}, {200, 100}}, {150, 103}, false},
        {"segment 2.9 away", 1, {{100, 100}, {200, 100}}, {150, 102.9}, true},
        {"segment past its end", 1, {{100, 100}, {200, 100}}, {210, 100}, false},
        // A ray running left does not reach right of its start.
        {"ray to the left, on its far side", 2, {{200, 100}, {100, 150}}, {0, 200}, true},
        {"ray to the left, right of start", 2, {{200, 100}, {100, 150}}, {300, 50}, false},
        {"vertical ray below its start", 2, {{100, 100}, {100, 200}}, {101, 20}, true},
        {"vertical straight line", 3, {{100, 100}, {100, 200}}, {98, 350}, true},
        {"horizontal, far left of its point", 4, {{300, 100}}, {10, 102}, true},
        {"horizontal, 4 away", 4, {{300, 100}}, {10, 104}, false},
        {"rectangle 2 away", 6, {{100, 100}, {300, 200}}, {200, 102}, true},
        {"rectangle 3 away", 6, {{100, 100}, {300, 200}}, {200, 103}, false},
        {"rectangle centre", 6, {{100, 100}, {300, 200}}, {200, 150}, false},
        {"rectangle reversed corners", 6, {{300, 200}, {100, 100}}, {298, 150}, true},
        {"ellipse s 4", 7, {{100, 50}, {200, 50}, {150, 80}}, {250, 50}, true},
        {"ellipse centre s 0", 7, {{100, 50}, {200, 50}, {150, 80}}, {150, 50}, false},
        {"ellipse s 9", 7, {{100, 50}, {200, 50}, {150, 80}}, {300, 50}, false},
        {"ellipse without width, 2 beside", 7, {{100, 50}, {100, 50}, {100, 80}}, {102, 300}, true},
        {"ellipse without width, 4 beside", 7, {{100, 50}, {100, 50}, {100, 80}}, {96, 300}, false},
        {"ellipse without height", 7, {{100, 50}, {200, 50}, {150, 50}}, {300, 50}, false},
        {"triangle side", 8, {{100, 100}, {200, 100}, {150, 200}}, {150, 101}, true},
        {"triangle inside", 8, {{100, 100}, {200, 100}, {150, 200}}, {150, 140}, false},
        // The mark's square is half open: left and bottom edges only.
        {"rise mark left edge", 9, {{300, 100}}, {290, 100}, true},
        {"rise mark right top corner", 9, {{300, 100}}, {310, 110}, false},
        {"rise mark below", 9, {{300, 100}}, {300, 99}, false},
        {"fall mark inside", 10, {{300, 100}}, {305, 115}, true},
    };
    for (const HitCase &c : cases) {
        // A new chart and a new drawing for each row, so no case depends on the one before it.
        StandInChart chart;
        Placed placed = placedDrawing(chart, c.kind, c.points);
        // Away from the points: the figure's own test decides.
        EXPECT_EQ(placed.view->isPointInLine(c.click), c.hit) << c.name;
    }
}

// A handle reaches 4 to each side of its point, with the low edges included and the high edges
// left out. The points at x 100 and x 104 thus own [96, 104) and [100, 108), which overlap between
// 100 and 104.
TEST(QZDrawGeometryHits, HandlesAreHalfOpenSquaresAndTheLowerIndexWins)
{
    StandInChart chart;
    Placed placed = placedDrawing(chart, 1, {{100, 100}, {104, 100}});
    EXPECT_EQ(placed.view->indexOfEndPoint({96, 100}), 0);
    EXPECT_EQ(placed.view->indexOfEndPoint({100, 96}), 0);
    // Overlapping squares: the first point is grabbed.
    EXPECT_EQ(placed.view->indexOfEndPoint({102, 100}), 0);
    // 108 is the open right edge of the second handle. In the next check y 104 is the open upper
    // edge of both, so neither handle takes the click.
    EXPECT_EQ(placed.view->indexOfEndPoint({108, 100}), QZDrawView::kNotFound);
    EXPECT_EQ(placed.view->indexOfEndPoint({100, 104}), QZDrawView::kNotFound);
    // A plain view of an unknown kind is never hit, even on its points.
    Placed plain = placedDrawing(chart, 42, {{100, 100}, {200, 100}});
    // hitTest is asked here instead of isPointInLine, and the click lies exactly on the first
    // point, so even a handle position gives no hit for this kind.
    EXPECT_FALSE(plain.view->hitTest({100, 100}));
}

// The end of a sloped line is found from the left or right edge alone. From (200, 100) towards
// (100, 150) it is 200 units to x 0, at half a unit up for each, which gives (0, 200). QPointF and
// QLineF compare with a tolerance, so tiny rounding differences do not fail these checks.
TEST(QZDrawGeometryLines, UnlimitedLinesEndAtTheEdgesOfTheView)
{
    const QRectF bounds(0, 0, 600, 400);
    // A ray whose second point lies left of the first runs to the left edge.
    EXPECT_EQ(QZDrawGeometry::rayEnd({200, 100}, {100, 150}, bounds), QPointF(0, 200));
    EXPECT_EQ(QZDrawGeometry::rayEnd({100, 100}, {200, 100}, bounds), QPointF(600, 100));
    // A vertical ray has no slope to follow to a side edge, so it ends at y 400 or y 0, depending
    // on whether the second point has the larger or the smaller y.
    EXPECT_EQ(QZDrawGeometry::rayEnd({100, 100}, {100, 200}, bounds), QPointF(100, 400));
    EXPECT_EQ(QZDrawGeometry::rayEnd({100, 100}, {100, 50}, bounds), QPointF(100, 0));
    // Both points equal: no line.
    EXPECT_EQ(QZDrawGeometry::rayEnd({100, 100}, {100, 100}, bounds), QPointF(100, 100));
    EXPECT_EQ(QZDrawGeometry::fullLine({100, 80}, {200, 80}, bounds), QLineF(0, 80, 600, 80));
    // A vertical full line spans the whole height, from y 0 to y 400, wherever its two points lie
    // on it.
    EXPECT_EQ(QZDrawGeometry::fullLine({100, 80}, {100, 90}, bounds), QLineF(100, 0, 100, 400));
    // The first two points give the direction, slope 1, and the third the place to pass through.
    // Starting at (0, 50), the line is at y 650 when x reaches 600. That is beyond the height of
    // 400: the ends are bounded in x only, and cutting to the view is left to clipLine.
    EXPECT_EQ(QZDrawGeometry::parallelLine({0, 0}, {100, 100}, {0, 50}, bounds), QLineF(0, 50, 600, 650));
}

TEST(QZDrawGeometryShapes, EllipseRectangleAndMeasure)
{
    // The arguments are the two side x values, the centre y and the y of the third point. The half
    // height is 80 - 50 = 30, so the box runs from y 20 to y 80.
    EXPECT_EQ(QZDrawGeometry::ellipseRect(100, 200, 50, 80), QRectF(100, 20, 100, 60));
    // Swapped sides and a third point below the centre give the same box, so callers need not sort
    // the points.
    EXPECT_EQ(QZDrawGeometry::ellipseRect(200, 100, 50, 20), QRectF(100, 20, 100, 60));
    // The measure is the sum of the squared offsets from the centre, each taken in half axes: (250
    // - 150) / 50 = 2, squared 4. The outline itself is at 1.
    EXPECT_FLOAT_EQ(*QZDrawGeometry::ellipseMeasure({250, 50}, 100, 200, 50, 80), 4.0f);
    EXPECT_FLOAT_EQ(*QZDrawGeometry::ellipseMeasure({150, 50}, 100, 200, 50, 80), 0.0f);
    EXPECT_FLOAT_EQ(*QZDrawGeometry::ellipseMeasure({300, 50}, 100, 200, 50, 80), 9.0f);
    // With the third point level with the centre the half height is 0 and there is nothing to
    // divide by. The result is then empty, so callers must test it before dereferencing.
    EXPECT_FALSE(QZDrawGeometry::ellipseMeasure({300, 50}, 100, 200, 50, 50));
}

// Lengths alternate between dash and gap, and are multiples of a unit. For lines the unit is the
// line width: type 1 is 6 and 2 units, so width 2 gives 12 and 4.
TEST(QZDrawGeometryDashes, PatternsByLineTypeAndTheEllipseByBarWidth)
{
    using L = QList<double>;
    // An empty list stands for a solid line, and appendDashes reads it that way too.
    EXPECT_EQ(QZDrawGeometry::dashLengths(0, 2), L());
    EXPECT_EQ(QZDrawGeometry::dashLengths(1, 2), L({12, 4}));
    EXPECT_EQ(QZDrawGeometry::dashLengths(2, 3), L({6, 6}));
    EXPECT_EQ(QZDrawGeometry::dashLengths(3, 1), L({6, 2, 2, 2}));
    // Width 0 dashes with unit 1.
    EXPECT_EQ(QZDrawGeometry::dashLengths(1, 0), L({6, 2}));
    // The ellipse follows the bar width whatever the line width.
    EXPECT_EQ(QZDrawGeometry::ovalDashLengths(1, 5), L({30, 10}));
    // The ellipse's proportions differ from the line's as well as its unit: type 2 is 4 and 4
    // units here against 2 and 2, and the first gap of type 3 is 3 units against 2.
    EXPECT_EQ(QZDrawGeometry::ovalDashLengths(2, 5), L({20, 20}));
    EXPECT_EQ(QZDrawGeometry::ovalDashLengths(3, 5), L({30, 15, 10, 10}));
    EXPECT_EQ(QZDrawGeometry::ovalDashLengths(0, 5), L());
}

TEST(QZDrawGeometryDashes, CutIntoSolidPiecesAsAPenDashesThem)
{
    struct Case
    {
        const char *name;
        QPolygonF polyline;
        QList<double> lengths;
        QList<QLineF> pieces;
    };
    // The corner case shows that the pattern is measured along the whole polyline. The first leg
    // uses 3 of the dash's 4, so 1 is left for the second leg, up to y 1. A gap of 2 follows to y
    // 3, and the next dash stops at the end, y 5. The dash bent by the corner comes out as two
    // pieces.
    const Case cases[] = {
        {"solid stays whole", QPolygonF{QPointF(0, 0), QPointF(10, 0)}, {}, {QLineF(0, 0, 10, 0)}},
        {"on and off, the last dash cut at the end", QPolygonF{QPointF(0, 0), QPointF(10, 0)}, {4, 2},
         {QLineF(0, 0, 4, 0), QLineF(6, 0, 10, 0)}},
        {"ends in a gap", QPolygonF{QPointF(0, 0), QPointF(0, 11)}, {3, 3},
         {QLineF(0, 0, 0, 3), QLineF(0, 6, 0, 9)}},
        {"four lengths", QPolygonF{QPointF(0, 0), QPointF(14, 0)}, {6, 2, 2, 2},
         {QLineF(0, 0, 6, 0), QLineF(8, 0, 10, 0), QLineF(12, 0, 14, 0)}},
        {"a dash runs on round a corner", QPolygonF{QPointF(0, 0), QPointF(3, 0), QPointF(3, 5)}, {4, 2},
         {QLineF(0, 0, 3, 0), QLineF(3, 0, 3, 1), QLineF(3, 3, 3, 5)}},
        {"a point draws nothing", QPolygonF{QPointF(2, 2), QPointF(2, 2)}, {4, 2}, {}},
        {"a pattern of no length draws solid", QPolygonF{QPointF(0, 0), QPointF(5, 0)}, {0, 0},
         {QLineF(0, 0, 5, 0)}},
    };
    for (const Case &c : cases) {
        QList<QLineF> out;
        QZDrawGeometry::appendDashes(c.polyline, c.lengths, out);
        // The sizes must agree before the loop below indexes both lists. A mismatch ends the whole
        // test, so the later cases do not run.
        ASSERT_EQ(out.size(), c.pieces.size()) << c.name;
        for (qsizetype i = 0; i < out.size(); ++i) {
            EXPECT_NEAR(out[i].x1(), c.pieces[i].x1(), 1e-9) << c.name << " " << i;
            EXPECT_NEAR(out[i].y1(), c.pieces[i].y1(), 1e-9) << c.name << " " << i;
            EXPECT_NEAR(out[i].x2(), c.pieces[i].x2(), 1e-9) << c.name << " " << i;
            EXPECT_NEAR(out[i].y2(), c.pieces[i].y2(), 1e-9) << c.name << " " << i;
        }
    }
}

// The pieces drawn as plain lines look as the same line stroked with the
// dashed pen: wide lines across a view at several slopes.
TEST(QZDrawGeometryDashes, PiecesDrawnAsLinesMatchTheDashedPen)
{
    const auto paint = [](const std::function<void(QPainter &)> &draw) { return drawingTestImage(400, 300, draw); };
    const QLineF lines[] = {QLineF(10.3, 20.7, 390.2, 280.1), QLineF(5, 150.5, 395, 150.5),
                            QLineF(200.4, 5, 203.9, 295), QLineF(390, 10, 15, 240)};
    for (double width : {2.0, 3.0}) {
        for (qint64 type : {0, 1, 2, 3}) {
            const QList<double> lengths = QZDrawGeometry::dashLengths(type, width);
            for (const QLineF &line : lines) {
                QPen pen(QColor(0xE0, 0x3C, 0x31));
                pen.setWidthF(width);
                // QPen's default square cap would lengthen every piece by half the width at both
                // ends and narrow the gaps.
                pen.setCapStyle(Qt::FlatCap);
                // The pieces are painted while the pen is still solid. Setting the dash pattern
                // before this step would dash each piece a second time.
                const QImage byPieces = paint([&](QPainter &p) {
                    QList<QLineF> pieces;
                    QZDrawGeometry::appendDashes(QPolygonF{line.p1(), line.p2()}, lengths, pieces);
                    p.setPen(pen);
                    p.drawLines(pieces);
                });
                // QPen counts its pattern in pen widths, while dashLengths has already multiplied
                // the width in. Type 1 at width 2 is 12 and 4, which goes back to 6 and 2.
                if (!lengths.isEmpty()) {
                    QList<qreal> pattern;
                    for (double length : lengths)
                        pattern.append(length / width);
                    pen.setDashPattern(pattern);
                }
                const QImage byPen = paint([&](QPainter &p) {
                    QPainterPath path(line.p1());
                    path.lineTo(line.p2());
                    p.setPen(pen);
                    p.drawPath(path);
                });
                int largest = 0;
                qsizetype differing = 0;
                for (int y = 0; y < byPen.height(); ++y) {
                    const auto *a = reinterpret_cast<const QRgb *>(byPen.constScanLine(y));
                    const auto *b = reinterpret_cast<const QRgb *>(byPieces.constScanLine(y));
                    for (int x = 0; x < byPen.width(); ++x) {
                        const int d = std::max({std::abs(qRed(a[x]) - qRed(b[x])), std::abs(qGreen(a[x]) - qGreen(b[x])),
                                                std::abs(qBlue(a[x]) - qBlue(b[x]))});
                        largest = std::max(largest, d);
                        // Two limits work together: differences of up to 8 levels are not counted
                        // at all, and the few pixels above that are limited in number and in size.
                        // A shifted dash would change whole blocks of pixels and break both.
                        differing += d > 8 ? 1 : 0;
                    }
                }
                // Edge blends may round a few levels apart; no dash moves.
                EXPECT_LE(differing, 12) << "width " << width << " type " << type << " line " << line.x1();
                EXPECT_LE(largest, 64) << "width " << width << " type " << type << " line " << line.x1();
            }
        }
    }
}

TEST(QZDrawGeometryText, TheNoteBoxStandsRightOfItsAnchorCentredOnIt)
{
    // The box starts 5 right of the anchor, is always 180 wide here and adds 6 to the text height:
    // 17 becomes 23. Half of 23 below 200 would be 188.5; the expected edge is the whole number
    // 188.
    EXPECT_EQ(QZDrawGeometry::textBox({100, 200}, 17), QRectF(105, 188, 180, 23));
    const QRectF box = QZDrawGeometry::textBox({100, 200}, 17);
    // Growing by 2 moves the left edge from 105 to 103, so x 104 is inside and x 102 is not.
    const QRectF grown = box.adjusted(-2, -2, 2, 2);
    EXPECT_TRUE(QZDrawGeometry::halfOpenContains(grown, {104, 200}));
    EXPECT_FALSE(QZDrawGeometry::halfOpenContains(grown, {102, 200}));
    // A longer text grows the box equally above and below.
    const QRectF tall = QZDrawGeometry::textBox({100, 200}, 51);
    EXPECT_EQ(tall.width(), 180);
    // The middle is 199.5 for this text as for the short one, where 188 + 23 / 2 gives the same.
    EXPECT_DOUBLE_EQ(tall.top() + tall.height() / 2, 199.5);
}

TEST(QZDrawGeometryClamp, APointRightOfTheLastBarIsDrawnThereAndHitWhereStored)
{
    StandInChart chart;
    // Last bar at 300; the segment's second point lies at 400.
    Placed placed = placedDrawing(chart, 1, {{100, 100}, {400, 100}}, 300);
    // This click is 50 past the last bar yet 1 away from the segment as stored, so hits do not
    // follow the clamped drawing.
    EXPECT_TRUE(placed.view->isPointInLine({350, 101}));
    Placed mark = placedDrawing(chart, 9, {{400, 100}}, 300);
    // The mark's square is taken around the stored x 400 and covers 395. A square around the last
    // bar at 300 would cover 295 instead, which the next check rules out.
    EXPECT_TRUE(mark.view->isPointInLine({395, 105}));
    EXPECT_FALSE(mark.view->isPointInLine({295, 105}));
}


// A line is cut to the view before it is stroked; a dashed one keeps its
// dashes where they lay on the whole line, so they do not crawl as the chart
// scrolls.
TEST(QZDrawGeometryClip, LinesAreCutToTheViewWithTheirDashesInPlace)
{
    const QRectF view(0, 0, 100, 100);
    struct
    {
        const char *name;
        QLineF line;
        // The length of one full dash pattern, or 0 for a solid line. A dashed line's start may
        // move only by whole periods. From -10000 to the edge at 0 there are 333 whole periods of
        // 30, or 9990, so the cut line starts at -10, just outside the view.
        double period;
        std::optional<QLineF> expected;
    } cases[] = {
        {"across, solid", QLineF(-10000, 50, 10000, 50), 0, QLineF(0, 50, 100, 50)},
        {"across, dashed by 30", QLineF(-10000, 50, 10000, 50), 30, QLineF(-10, 50, 100, 50)},
        {"inside", QLineF(10, 10, 90, 80), 30, QLineF(10, 10, 90, 80)},
        {"above", QLineF(-500, 150, 500, 150), 0, std::nullopt},
        {"left, vertical", QLineF(-5, -100, -5, 200), 0, std::nullopt},
        {"diagonal", QLineF(-100, -100, 200, 200), 0, QLineF(0, 0, 100, 100)},
        {"one point inside", QLineF(40, 40, 40, 40), 0, QLineF(40, 40, 40, 40)},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const std::optional<QLineF> got = QZDrawGeometry::clipLine(c.line, view, c.period);
        // Both must be present or both absent. Past this check, testing got alone is enough to
        // dereference the expected line as well.
        ASSERT_EQ(got.has_value(), c.expected.has_value());
        if (!got)
            continue;
        EXPECT_NEAR(got->x1(), c.expected->x1(), 1e-9);
        EXPECT_NEAR(got->y1(), c.expected->y1(), 1e-9);
        EXPECT_NEAR(got->x2(), c.expected->x2(), 1e-9);
        EXPECT_NEAR(got->y2(), c.expected->y2(), 1e-9);
    }
}

} // namespace
} // namespace drawing_test
