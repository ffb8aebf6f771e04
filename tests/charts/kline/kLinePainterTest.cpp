// The bar painter on a small picture: colours, bodies, wicks, separators and
// lines, read back pixel by pixel.

#include "charts/kline/kLine.h"
#include "charts/params/QZTechIndexVOLModel.h"
#include "tests/charts/ChartTechModelsScope.h"

#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

namespace {

// Pictures are one pixel per point, and the same number turns y up into rows counted from the top.
constexpr int kSize = 100;
// The three colours differ from each other and from white, so a probe tells which part painted it.
// The rise colour has no green, which the flat bar test relies on to measure coverage.
const QColor kRise(255, 0, 0);
const QColor kFall(0, 160, 0);
const QColor kLineColour(0, 0, 255);

class KLinePainter : public ::testing::Test
{
protected:
    // Gives a kLine, not a QPainter, with its type and colours set. Points, width and style are
    // left to the test.
    kLine painter(qint64 drawingType)
    {
        kLine line;
        line.setDrawingType(drawingType);
        line.setAsColor(kRise);
        line.setDesColor(kFall);
        line.setColor(kLineColour);
        return line;
    }

    QImage paint(const kLine &line)
    {
        QImage image(kSize, kSize, QImage::Format_ARGB32);
        image.fill(Qt::white);
        QPainter p(&image);
        line.paint(p, QRectF(0, 0, kSize, kSize));
        p.end();
        return image;
    }

    // The pixel whose square holds the point (x, y) measured y up.
    static QColor at(const QImage &image, double x, double y) { return image.pixelColor(int(x), int(kSize - y)); }
    static bool isWhite(const QColor &c) { return c == QColor(Qt::white); }
    // A single pixel that is not pure white fails the column, so a faint, partly covered edge
    // counts as drawn.
    static bool isColumnBlank(const QImage &image, int x)
    {
        for (int row = 0; row < kSize; ++row)
            if (!isWhite(image.pixelColor(x, row)))
                return false;
        return true;
    }

    // Prices come in the order high, low, open, close, measured y up: bar(50, 90, 10, 30, 70) is a
    // rising body from 30 to 70 with wicks to 90 and 10. The default separator 0 is below the
    // lowest threshold in the table further down, 1.
    static kLineBarPoint bar(double x, double high, double low, double open, double close, qint64 sep = 0)
    {
        return {QPointF(x, high), QPointF(x, low), QPointF(x, open), QPointF(x, close), sep};
    }
};

// A flat bar takes its colour from the bar before: at 50 it falls after a close of 80 and rises
// after one of 20.
TEST_F(KLinePainter, BodyColourFollowsCloseAgainstOpenThenThePreviousClose)
{
    struct Case {
        const char *name;
        QVector<kLineBarPoint> bars;
        double probeX, probeY;
        QColor expected;
    };
    // Flat bars are probed at 50.2, which at() turns into row int(49.8) = 49, just above the level
    // of 50. A probe at 50 would read row 50, just below it. The earlier bar at x 20 covers 15 to
    // 25 and stays clear of the probe.
    const Case cases[] = {
        {"rising body", {bar(50, 90, 10, 30, 70)}, 50, 50, kRise},
        {"falling body", {bar(50, 90, 10, 70, 30)}, 50, 50, kFall},
        // The first bar compares with a previous close of 0.
        {"flat first bar above 0", {bar(50, 90, 10, 50, 50)}, 50, 50.2, kRise},
        {"flat bar below the previous close", {bar(20, 90, 10, 80, 80), bar(50, 90, 10, 50, 50)}, 50, 50.2, kFall},
        {"flat bar above the previous close", {bar(20, 90, 10, 20, 20), bar(50, 90, 10, 50, 50)}, 50, 50.2, kRise},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        kLine line = painter(kLine::DrawingKLine);
        // The solid style is needed for a probe in the middle of a body; the hollow one would show
        // the background inside a rising bar.
        line.setKDrawType(1);
        line.setLineWidth(10);
        line.setPoints(c.bars);
        EXPECT_EQ(at(paint(line), c.probeX, c.probeY), c.expected);
    }
}

TEST_F(KLinePainter, HollowStyleOutlinesRisingBodiesAndFillsFallingOnes)
{
    kLine hollow = painter(kLine::DrawingKLine);
    hollow.setKDrawType(0);
    hollow.setLineWidth(20);
    // Width 20 around x 25 makes a body from 15 to 35, so a probe at 15.2 reads the pixel column
    // of its left edge and one at 25 its inside.
    hollow.setPoints(QVector<kLineBarPoint>{bar(25, 95, 5, 20, 80), bar(75, 95, 5, 80, 20)});
    const QImage image = paint(hollow);
    // Rising: the inside shows what lies behind, the edge is in the rise colour.
    EXPECT_TRUE(isWhite(at(image, 25, 50)));
    EXPECT_NE(at(image, 15.2, 50), QColor(Qt::white));
    // The edge may be blended with white, so the channels are compared instead of the exact
    // colour. White has equal red and green; the rise colour mixed in lowers green only.
    EXPECT_GT(at(image, 15.2, 50).red(), at(image, 15.2, 50).green());
    // Falling: solid.
    EXPECT_EQ(at(image, 75, 50), kFall);

    kLine solid = painter(kLine::DrawingKLine);
    solid.setKDrawType(1);
    solid.setLineWidth(20);
    solid.setPoints(QVector<kLineBarPoint>{bar(25, 95, 5, 20, 80)});
    EXPECT_EQ(at(paint(solid), 25, 50), kRise);
}

TEST_F(KLinePainter, HollowRisingBarIsClampedToItsHighAndLow)
{
    // Open below the low and close above the high: the body runs from the
    // low to the close and there are no wicks at all.
    kLine hollow = painter(kLine::DrawingKLine);
    hollow.setKDrawType(0);
    hollow.setLineWidth(20);
    // The open of 10 is lifted to the low of 30, while the close stays at 90, above the high of
    // 70. The body thus spans 30 to 90, and the probes at 40.2 follow its left edge.
    hollow.setPoints(QVector<kLineBarPoint>{bar(50, 70, 30, 10, 90)});
    const QImage image = paint(hollow);
    EXPECT_TRUE(isWhite(at(image, 40, 20))) << "body starts at the low";
    EXPECT_FALSE(isWhite(at(image, 40.2, 40)));
    EXPECT_FALSE(isWhite(at(image, 40.2, 85))) << "body still reaches the close";
    EXPECT_TRUE(isWhite(at(image, 50, 20))) << "no lower wick";

    // The solid style draws the points as given.
    kLine solid = painter(kLine::DrawingKLine);
    solid.setKDrawType(1);
    solid.setLineWidth(20);
    solid.setPoints(QVector<kLineBarPoint>{bar(50, 70, 30, 10, 90)});
    // Unclamped, the solid body runs from 10 to 90, so y 20 lies inside it.
    EXPECT_EQ(at(paint(solid), 50, 20), kRise);
}

TEST_F(KLinePainter, FlatBarIsHalfAPointHighOrOneAboveWidthTwo)
{
    // Half a point is one device pixel on a two-pixel-per-point picture; on
    // one pixel per point it is held at one pixel so it does not wash out.
    struct Case {
        double width, ratio, pixels;
    };
    // Half a point at ratio 2 is 1 pixel; at ratio 1 it would be 0.5 and is raised to 1. One point
    // for width 10 gives 2 pixels and 1 pixel.
    for (const Case &c : {Case{2.0, 2.0, 1.0}, Case{2.0, 1.0, 1.0}, Case{10.0, 2.0, 2.0}, Case{10.0, 1.0, 1.0}}) {
        SCOPED_TRACE(testing::Message() << c.width << " at " << c.ratio);
        kLine line = painter(kLine::DrawingKLine);
        line.setKDrawType(1);
        line.setLineWidth(c.width);
        // With the four prices equal there are no wicks, so the column holds the body alone. As a
        // first bar above 0 it takes the rise colour.
        line.setPoints(QVector<kLineBarPoint>{bar(50, 50, 50, 50, 50)});
        QImage image(int(kSize * c.ratio), int(kSize * c.ratio), QImage::Format_ARGB32);
        image.setDevicePixelRatio(c.ratio);
        image.fill(Qt::white);
        QPainter p(&image);
        line.paint(p, QRectF(0, 0, kSize, kSize));
        p.end();
        // Sum the rise colour down the bar's column.
        double covered = 0;
        // Rise has green 0 and white has green 1, so a covered pixel adds 1, an untouched one 0
        // and a half covered one 0.5. The sum is the thickness in device pixels, even when it is
        // spread over two rows.
        for (int row = 0; row < image.height(); ++row)
            covered += 1.0 - image.pixelColor(int(50 * c.ratio), row).greenF();
        EXPECT_NEAR(covered, c.pixels, 0.05);
    }
}

TEST_F(KLinePainter, WicksRunFromTheBodyToHighAndLow)
{
    kLine line = painter(kLine::DrawingKLine);
    line.setKDrawType(1);
    line.setLineWidth(20);
    // The body spans 40 to 60. Probes at 85 and 15 fall on the wicks, those at 95 and 5 lie beyond
    // the high and the low, and x 45 at 85 is above the body but beside the wick.
    line.setPoints(QVector<kLineBarPoint>{bar(50, 90, 10, 40, 60)});
    const QImage image = paint(line);
    EXPECT_FALSE(isWhite(at(image, 50, 85)));
    EXPECT_FALSE(isWhite(at(image, 50, 15)));
    EXPECT_TRUE(isWhite(at(image, 50, 95)));
    EXPECT_TRUE(isWhite(at(image, 50, 5)));
    EXPECT_TRUE(isWhite(at(image, 45, 85))) << "the wick is thin";
}

TEST_F(KLinePainter, CloseLineStyleDrawsOnlyTheLine)
{
    kLine line = painter(kLine::DrawingKLine);
    line.setKDrawType(3);
    line.setLineWidth(20);
    // Both closes are 50, so the line is level between the bars. Open and close of the first bar
    // would put a body from 30 to 50 and an upper wick to 90, which is where the two blank probes
    // look.
    line.setPoints(QVector<kLineBarPoint>{bar(10, 90, 10, 30, 50), bar(90, 90, 10, 70, 50)});
    const QImage image = paint(line);
    EXPECT_EQ(at(image, 50, 50), kLineColour);
    EXPECT_TRUE(isWhite(at(image, 10, 80))) << "no wick";
    EXPECT_TRUE(isWhite(at(image, 10, 40))) << "no body";
}

TEST_F(KLinePainter, OtherStylesDrawOhlcBars)
{
    // Style -1 checks that a value outside the known styles ends in the same OHLC drawing as 2 and
    // 4.
    for (qint64 style : {2, 4, -1}) {
        SCOPED_TRACE(style);
        kLine line = painter(kLine::DrawingKLine);
        line.setKDrawType(style);
        line.setLineWidth(20);
        // Ticks take half the width each: the open at 30 reaches left from x 50 towards 40, the
        // close at 70 right towards 60. The mirrored probes must stay white, so swapped ticks
        // would fail.
        line.setPoints(QVector<kLineBarPoint>{bar(50, 90, 10, 30, 70)});
        const QImage image = paint(line);
        EXPECT_FALSE(isWhite(at(image, 50, 50))) << "high-low line";
        EXPECT_FALSE(isWhite(at(image, 45, 30))) << "open tick on the left";
        EXPECT_TRUE(isWhite(at(image, 55, 30)));
        EXPECT_FALSE(isWhite(at(image, 55, 70))) << "close tick on the right";
        EXPECT_TRUE(isWhite(at(image, 45, 70)));
    }
}

TEST_F(KLinePainter, SeparatorThresholdsByChartTypeAndZoomLevel)
{
    struct Case {
        qint64 chartType, level, threshold;
    };
    // For chart type 3 the threshold falls from 11 at level 1 to 5 at level 9, with 4 and 5
    // sharing 7, but level 0 gives 6 and not a value near level 1's. Types 5 and 6 give 1 at both
    // ends of the levels tried.
    const Case cases[] = {
        {2, 1, 8}, {2, 2, 6}, {2, 7, 5}, {0, 1, 8},
        {3, 1, 11}, {3, 2, 9}, {3, 3, 8}, {3, 4, 7}, {3, 5, 7}, {3, 8, 6}, {3, 0, 6}, {3, 9, 5},
        {4, 1, 13}, {4, 2, 12}, {4, 3, 10}, {4, 5, 9}, {4, 6, 8}, {4, 10, 6},
        {5, 1, 1}, {6, 10, 1}, {7, 1, 3}, {10, 9, 3}, {11, 1, 5},
    };
    for (const Case &c : cases)
        EXPECT_EQ(kLine::separatorThreshold(c.chartType, c.level), c.threshold)
            << "chart type " << c.chartType << " level " << c.level;
}

TEST_F(KLinePainter, SeparatorLineDrawnOnlyFromTheThresholdUp)
{
    struct Case {
        qint64 chartType, level, sepType;
        bool drawn;
    };
    // Each pair sits on both sides of a threshold: type 2 at level 1 has 8, so 7 is left out and 8
    // is drawn. For type 6 the threshold is 1, so only the bar with 0 has no line.
    const Case cases[] = {
        {2, 1, 7, false}, {2, 1, 8, true}, {2, 4, 5, true}, {2, 4, 4, false},
        {6, 1, 1, true}, {6, 10, 1, true}, {6, 4, 0, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.chartType << "/" << c.level << "/" << c.sepType);
        kLine line = painter(kLine::DrawingKLine);
        // Style 3 has no body or wick, so only the separator can colour the column.
        line.setKDrawType(3);
        line.setChartType(c.chartType);
        line.setKlineLvl(c.level);
        // x 30.5 is the middle of pixel column 30, the one read below; at 30 a thin line would lie
        // across columns 29 and 30.
        line.setPoints(QVector<kLineBarPoint>{bar(30.5, 60, 40, 50, 50, c.sepType)});
        EXPECT_EQ(!isColumnBlank(paint(line), 30), c.drawn);
    }
}

TEST_F(KLinePainter, EmptyPointsDrawNothing)
{
    for (qint64 type : {0, 1, 16}) {
        // The line never gets points, so this also covers a kLine painted straight after its type
        // and colours are set.
        kLine line = painter(type);
        const QImage image = paint(line);
        for (int x = 0; x < kSize; ++x)
            ASSERT_TRUE(isColumnBlank(image, x)) << "type " << type;
    }
}

TEST_F(KLinePainter, UnknownDrawingTypesDrawNothing)
{
    for (qint64 type : {8, -1, 17}) {
        kLine line = painter(type);
        // Both bars and line points are handed over, and 99 is above the highest threshold in the
        // table, 13, so a type that fell through to some drawing would leave a mark.
        line.setPoints(QVector<kLineBarPoint>{bar(50, 90, 10, 30, 70, 99)});
        line.setPoints(QVector<QPointF>{QPointF(0, 50), QPointF(100, 50)});
        const QImage image = paint(line);
        for (int x = 0; x < kSize; ++x)
            ASSERT_TRUE(isColumnBlank(image, x)) << "type " << type;
    }
}

TEST_F(KLinePainter, LineLeavesOutPointsOffTheBoxAndBridgesThem)
{
    kLine line = painter(kLine::DrawingLine);
    // The points at -4, at 500 and at the missing value are dropped, and the two that remain are
    // joined directly. y 50.5 is the middle of the row at() reads, int(49.5) = 49.
    line.setPoints(QVector<QPointF>{QPointF(0, 50.5), QPointF(30, -4), QPointF(50, 500),
                                    QPointF(70, kLine::kMissingValue), QPointF(99, 50.5)});
    const QImage image = paint(line);
    for (double x : {10.0, 30.0, 50.0, 70.0, 90.0})
        EXPECT_EQ(at(image, x, 50.5), kLineColour) << x;
    EXPECT_TRUE(isColumnBlank(image, 30) == false);
    EXPECT_TRUE(isWhite(at(image, 30, 10)));
}

TEST_F(KLinePainter, LineAtTheTopEdgeIsKeptButAboveItIsNot)
{
    // y truncated must not pass the box's height truncated.
    kLine line = painter(kLine::DrawingLine);
    // 100.9 truncates to 100, which does not pass the box's 100, so the peak is kept and the line
    // reaches the top row at x 50. With 101 the point is dropped and the line runs level at 10.5.
    line.setPoints(QVector<QPointF>{QPointF(0, 10.5), QPointF(50, 100.9), QPointF(99, 10.5)});
    const QImage kept = paint(line);
    EXPECT_FALSE(isWhite(at(kept, 50, 99.5)));

    line.setPoints(QVector<QPointF>{QPointF(0, 10.5), QPointF(50, 101), QPointF(99, 10.5)});
    const QImage dropped = paint(line);
    EXPECT_EQ(at(dropped, 50, 10.5), kLineColour);
}

TEST_F(KLinePainter, DashedLineIsEightOnEightOff)
{
    kLine line = painter(kLine::DrawingLine);
    line.setIsDash(true);
    line.setPoints(QVector<QPointF>{QPointF(0, 50.5), QPointF(100, 50.5)});
    const QImage image = paint(line);
    // The pattern repeats after 16 pixels: on for 0 to 8, off for 8 to 16, on again from 16. The
    // probes keep clear of the changes, so a softened dash end does not matter.
    for (int x : {1, 6, 17, 22, 33, 38})
        EXPECT_EQ(at(image, x, 50.5), kLineColour) << x;
    for (int x : {9, 14, 25, 30, 41, 46})
        EXPECT_TRUE(isWhite(at(image, x, 50.5))) << x;
}

TEST_F(KLinePainter, VolumeBarsAreSolidAndAveragesSkipMissingPoints)
{
    ChartTechModelsScope models;
    // vol is a local object; its changes reach the painter only through models.set().
    QZTechIndexVOLModel vol = models.get<QZTechIndexVOLModel>(QStringLiteral("VOL"));
    vol.setHaveVOL(true);
    vol.setHaveMAVOL1(true);
    // With the other two averages off, the first is the only line left, and its colour is the one
    // probed.
    vol.setHaveMAVOL2(false);
    vol.setHaveMAVOL3(false);
    vol.setMavol1Color(kLineColour);
    models.set(QStringLiteral("VOL"), vol);

    kLine line = painter(kLine::DrawingVolume);
    line.setLineWidth(10);
    line.setKDrawType(0); // the bar style of the price pane does not hollow volume bars
    const QPointF missing(0, kLine::kMissingValue);
    // The first average is missing at x 20 and 80.5 at x 50 and 80, so it runs from 50 to 80: the
    // probe at 65 is on it and the one at 30 is before its start. Bars stand on 0 and are probed
    // at half their height, 60, 40 and 30 giving 30, 20 and 15.
    line.setPoints(QVector<kLineVolumePoint>{
        {QPointF(20, 60), QPointF(20, 0), QPointF(20, kLine::kMissingValue), missing, missing, true, 0},
        {QPointF(50, 40), QPointF(50, 0), QPointF(50, 80.5), missing, missing, false, 0},
        {QPointF(80, 30), QPointF(80, 0), QPointF(80, 80.5), missing, missing, true, 0},
    });
    const QImage image = paint(line);
    EXPECT_EQ(at(image, 20, 30), kRise);
    EXPECT_EQ(at(image, 50, 20), kFall);
    EXPECT_EQ(at(image, 80, 15), kRise);
    EXPECT_EQ(at(image, 65, 80.5), kLineColour) << "the average starts at its first present point";
    EXPECT_TRUE(isWhite(at(image, 30, 80.5)));

    // The same kLine is painted again untouched, so the switches are read from the models at paint
    // time. Turning the bars off must leave the average in place.
    vol.setHaveVOL(false);
    models.set(QStringLiteral("VOL"), vol);
    const QImage noBars = paint(line);
    EXPECT_TRUE(isWhite(at(noBars, 20, 30)));
    EXPECT_EQ(at(noBars, 65, 80.5), kLineColour);
}

} // namespace
