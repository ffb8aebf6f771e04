// The indicator series of the bar painter on a small picture: histogram
// colours, switched lines, gaps, and the volume forecast outline.

#include "charts/kline/kLine.h"
#include "charts/params/QZTechIndexDMAModel.h"
#include "charts/params/QZTechIndexKDJModel.h"
#include "charts/params/QZTechIndexMACDModel.h"
#include "charts/params/QZTechIndexCCIModel.h"
#include "charts/params/QZTechIndexVOLVModel.h"
#include "common/QZSkinThemeManager.h"
#include "common/QZThemeKeys.h"
#include "tests/charts/ChartTechModelsScope.h"

#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

namespace kline_series_test {

// Paints one kLine at a time onto a small white picture and reads single pixels back to learn what
// was drawn. A test first stores the indicator's switches and colours through the models scope,
// then builds a painter, gives it points and calls paint; a later change to the switches shows
// when the same line is painted again. Point values are picture units with y counted from the
// bottom, and the checks compare exact colours, so samples are placed where a line or bar fills
// whole pixels.
constexpr int kSize = 100;
constexpr double kNo = kLineTechPoint::kNoValue;
const QColor kRise(255, 0, 0);
const QColor kFall(0, 160, 0);
const QColor kFirst(0, 0, 255);
const QColor kSecond(255, 0, 255);
const QColor kThird(0, 200, 200);

class KLineSeries : public ::testing::Test
{
protected:
    kLine painter(qint64 drawingType, double lineWidth)
    {
        kLine line;
        line.setDrawingType(drawingType);
        line.setAsColor(kRise);
        line.setDesColor(kFall);
        line.setLineWidth(lineWidth);
        return line;
    }

    static QImage paint(const kLine &line)
    {
        QImage image(kSize, kSize, QImage::Format_ARGB32);
        // A new QImage starts with undefined pixels, and the blank and gap checks compare with
        // this white.
        image.fill(Qt::white);
        QPainter p(&image);
        line.paint(p, QRectF(0, 0, kSize, kSize));
        p.end();
        return image;
    }

    // Rows count from the top, so y is turned over and then truncated: y 70.5 gives 29.5 and reads
    // row 29, which a one-wide level line at 70.5 fills exactly. y must be above 0, since 0 would
    // ask for row 100, outside the image.
    static QColor at(const QImage &image, double x, double y) { return image.pixelColor(int(x), int(kSize - y)); }
    static bool isWhite(const QColor &c) { return c == QColor(Qt::white); }
    static bool isBlank(const QImage &image)
    {
        for (int y = 0; y < kSize; ++y)
            for (int x = 0; x < kSize; ++x)
                if (!isWhite(image.pixelColor(x, y)))
                    return false;
        return true;
    }
    // Only exact matches count, so a pixel blended at an edge is not included.
    static int countColour(const QImage &image, const QColor &colour)
    {
        int n = 0;
        for (int y = 0; y < kSize; ++y)
            for (int x = 0; x < kSize; ++x)
                n += image.pixelColor(x, y) == colour;
        return n;
    }

    static kLineTechPoint macdBar(double x, double dif, double dea, double low, double high, float value,
                                  qint64 sep = 0)
    {
        kLineTechPoint p;
        p.lines[0] = QPointF(x, dif);
        p.lines[1] = QPointF(x, dea);
        p.low = QPointF(x, low);
        p.high = QPointF(x, high);
        p.value = value;
        p.sepType = sep;
        return p;
    }

    // Values left out become kNo, so a one-line indicator needs just x and a.
    static kLineTechPoint lines(double x, double a, double b = kNo, double c = kNo)
    {
        kLineTechPoint p;
        p.lines[0] = QPointF(x, a);
        p.lines[1] = QPointF(x, b);
        p.lines[2] = QPointF(x, c);
        return p;
    }

    // The changed model has to go back through set, and paint must come after that to show the new
    // switches.
    void setMacd(bool bars, bool dif, bool dea)
    {
        QZTechIndexMACDModel m = models.get<QZTechIndexMACDModel>(QStringLiteral("MACD"));
        m.setHaveMACD(bars);
        m.setHaveDIF(dif);
        m.setHaveDEA(dea);
        m.setDifColor(kFirst);
        m.setDeaColor(kSecond);
        models.set(QStringLiteral("MACD"), m);
    }

    ChartTechModelsScope models;
};

TEST_F(KLineSeries, NothingWithoutPoints)
{
    setMacd(true, true, true);
    for (qint64 type : std::initializer_list<qint64>{kLine::DrawingMACD, kLine::DrawingKDJ, kLine::DrawingRSI, kLine::DrawingVOLV,
                        kLine::DrawingDMA, kLine::DrawingCCI, 8}) {
        SCOPED_TRACE(type);
        EXPECT_TRUE(isBlank(paint(painter(type, 10))));
    }
}

TEST_F(KLineSeries, MacdHistogramColourBySignOfTheValue)
{
    setMacd(true, false, false);
    struct Case {
        const char *name;
        double low, high;
        float value;
        QColor expected;
    };
    const Case cases[] = {
        {"positive rises", 50, 80, 0.5f, kRise},
        {"0.01 rises", 50, 60, 0.01f, kRise},
        {"negative falls", 20, 50, -0.5f, kFall},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        kLine line = painter(kLine::DrawingMACD, 10);
        line.setPoints(QVector<kLineTechPoint>{macdBar(50, 5, 5, c.low, c.high, c.value)});
        const QImage image = paint(line);
        EXPECT_EQ(at(image, 50, (c.low + c.high) / 2), c.expected);
        // Width 10 around x 50 covers 45 to 55, so 46 is inside and 44 outside.
        EXPECT_EQ(at(image, 46, (c.low + c.high) / 2), c.expected) << "bar is lineWidth wide";
        EXPECT_TRUE(isWhite(at(image, 44, (c.low + c.high) / 2)));
    }
    // Exactly 0: a zero-height bar in the fall colour, so nothing shows.
    kLine zero = painter(kLine::DrawingMACD, 10);
    zero.setPoints(QVector<kLineTechPoint>{macdBar(50, 5, 5, 50, 50, 0.0f)});
    const QImage image = paint(zero);
    EXPECT_EQ(countColour(image, kRise), 0);
}

TEST_F(KLineSeries, MacdLinesAreOneWideOverTheBarsAndFollowTheirSwitches)
{
    // DIF at 70.5 crosses the bars, which run from 50 to 90, while DEA at 30.5 passes under them.
    // The bars cover 5 to 15, 45 to 55 and 85 to 95, so x 30 shows the lines alone.
    const QVector<kLineTechPoint> bars{macdBar(10, 70.5, 30.5, 50, 90, 1), macdBar(50, 70.5, 30.5, 50, 90, 1),
                                       macdBar(90, 70.5, 30.5, 50, 90, 1)};
    setMacd(true, true, true);
    kLine line = painter(kLine::DrawingMACD, 10);
    line.setPoints(bars);
    QImage image = paint(line);
    // Inside a bar the line's colour wins only if the lines are painted after the bars.
    EXPECT_EQ(at(image, 50, 70.5), kFirst) << "DIF over the bar";
    EXPECT_EQ(at(image, 30, 30.5), kSecond);
    EXPECT_TRUE(isWhite(at(image, 30, 72))) << "1 wide, not the bar width";

    setMacd(false, false, true);
    image = paint(line);
    EXPECT_EQ(countColour(image, kRise), 0) << "no histogram";
    EXPECT_TRUE(isWhite(at(image, 30, 70.5)));
    EXPECT_EQ(at(image, 30, 30.5), kSecond);
}

TEST_F(KLineSeries, SeparatorsStandAtTheFirstPoint)
{
    // With bars and lines off, the separator is the one thing left to colour a pixel. Of the two
    // points only the first has a nonzero sepType.
    setMacd(false, false, false);
    kLine line = painter(kLine::DrawingMACD, 10);
    line.setPoints(QVector<kLineTechPoint>{macdBar(30, 5, 5, 50, 50, 0, 9), macdBar(70, 5, 5, 50, 50, 0, 0)});
    const QImage image = paint(line);
    const QColor grid = QZSkinThemeManager::shareSkinManager()->colorForName(qz::kTheme_l_kgrid_split);
    EXPECT_EQ(at(image, 30, 10), grid);
    EXPECT_EQ(at(image, 30, 90), grid);
    EXPECT_TRUE(isWhite(at(image, 70, 50)));
}

TEST_F(KLineSeries, KdjStrokesTheSwitchedLinesInTheirColours)
{
    QZTechIndexKDJModel m = models.get<QZTechIndexKDJModel>(QStringLiteral("KDJ"));
    m.setHaveK(true);
    m.setHaveD(false);
    m.setHaveJ(true);
    m.setKColor(kFirst);
    m.setDColor(kSecond);
    m.setJColor(kThird);
    models.set(QStringLiteral("KDJ"), m);
    kLine line = painter(kLine::DrawingKDJ, 1);
    line.setPoints(QVector<kLineTechPoint>{lines(0, 20.5, 50.5, 80.5), lines(100, 20.5, 50.5, 80.5)});
    const QImage image = paint(line);
    EXPECT_EQ(at(image, 50, 20.5), kFirst);
    EXPECT_TRUE(isWhite(at(image, 50, 50.5))) << "D is switched off";
    EXPECT_EQ(at(image, 50, 80.5), kThird);
}

TEST_F(KLineSeries, LineListSkipsGapsAndNeedsItsFirstLine)
{
    QZTechIndexDMAModel m = models.get<QZTechIndexDMAModel>(QStringLiteral("DMA"));
    m.setHaveDIF(true);
    m.setHaveDIFMA(true);
    m.setDifColor(kFirst);
    m.setDifmaColor(kSecond);
    models.set(QStringLiteral("DMA"), m);

    // The first line has no value at all: neither line is drawn.
    kLine empty = painter(kLine::DrawingDMA, 1);
    // The second line has a value at both ends and is switched on, yet it depends on the first
    // having one.
    empty.setPoints(QVector<kLineTechPoint>{lines(0, kNo, 40.5), lines(100, kNo, 40.5)});
    EXPECT_TRUE(isBlank(paint(empty)));

    // The first line begins at its first present value; a point above the
    // box is left out and the line runs on to the next.
    kLine gaps = painter(kLine::DrawingDMA, 1);
    // The first line runs straight from x 50 to x 100. Were the value 500 joined in, the stroke
    // would already be near 280 at x 60, and 60.5 would be white there.
    gaps.setPoints(QVector<kLineTechPoint>{lines(0, kNo, 40.5), lines(50, 60.5, 40.5), lines(70, 500, 40.5),
                                           lines(100, 60.5, 40.5)});
    const QImage image = paint(gaps);
    EXPECT_TRUE(isWhite(at(image, 25, 60.5)));
    EXPECT_EQ(at(image, 85, 60.5), kFirst);
    EXPECT_EQ(at(image, 60, 60.5), kFirst) << "the point off the box is skipped";
    EXPECT_EQ(at(image, 25, 40.5), kSecond);
}

TEST_F(KLineSeries, CciDrawsItsOneLineFromTheFirstPresentValue)
{
    QZTechIndexCCIModel m = models.get<QZTechIndexCCIModel>(QStringLiteral("CCI"));
    m.setHaveCCI(true);
    m.setCciColor(kFirst);
    models.set(QStringLiteral("CCI"), m);
    kLine line = painter(kLine::DrawingCCI, 1);
    // The value missing at x 0 puts the start at x 40, so 20 stays white and 70 lies on the
    // stroke.
    line.setPoints(QVector<kLineTechPoint>{lines(0, kNo), lines(40, 50.5), lines(100, 50.5)});
    const QImage image = paint(line);
    EXPECT_TRUE(isWhite(at(image, 20, 50.5)));
    EXPECT_EQ(at(image, 70, 50.5), kFirst);
}

TEST_F(KLineSeries, VolvForecastOutlineAboveTheBar)
{
    QZTechIndexVOLVModel m = models.get<QZTechIndexVOLVModel>(QStringLiteral("VOLV"));
    m.setHaveVOLTDX(true);
    m.setHaveMAVOL1(true);
    m.setHaveMAVOL2(false);
    m.setHaveMAVOL3(false);
    m.setMavol1Color(kFirst);
    models.set(QStringLiteral("VOLV"), m);
    const QColor outline = QZSkinThemeManager::shareSkinManager()->colorForName(qz::kTheme_kindex_volv);

    // Forecast and average may be kNo, which leaves out the outline or that point of the average.
    // The rise flag, not the heights, picks the bar's colour.
    auto volvBar = [](double x, double top, double forecast, bool rise, double ma) {
        kLineTechPoint p;
        p.high = QPointF(x, top);
        p.low = QPointF(x, 0);
        p.forecast = QPointF(x, forecast);
        p.isRaise = rise;
        p.lines[0] = QPointF(x, ma);
        return p;
    };
    kLine line = painter(kLine::DrawingVOLV, 20);
    // Width 20 puts the bars at 15 to 35 and 65 to 85, so x 15 is the first one's left edge and x
    // 66 lies just inside the second's.
    line.setPoints(QVector<kLineTechPoint>{volvBar(25, 40, 80, true, kNo), volvBar(75, 30, kNo, false, 90.5)});
    QImage image = paint(line);
    EXPECT_EQ(at(image, 25, 20), kRise);
    EXPECT_EQ(at(image, 75, 15), kFall);
    // The dotted box runs up the left edge from the bar's top to the
    // forecast and across; nothing above the bar without a forecast.
    int dots = 0;
    // 38 rows are sampled between the bar's top at 40 and the forecast at 80; a dotted stroke must
    // colour 5 to 29 of them.
    for (int y = 42; y < 80; ++y)
        dots += at(image, 15, y + 0.5) != QColor(Qt::white);
    EXPECT_GT(dots, 4);
    EXPECT_LT(dots, 30) << "dotted, not solid";
    EXPECT_NE(countColour(image, outline), 0);
    EXPECT_TRUE(isWhite(at(image, 25, 60))) << "open inside";
    // The average has a value at one point only, so no stroke passes x 66 either, even at 90.5.
    for (int y = 32; y < 95; ++y)
        EXPECT_TRUE(isWhite(at(image, 66, y + 0.5))) << y;

    // Bars switched off: no bars, no outline, the averages stay.
    m.setHaveVOLTDX(false);
    models.set(QStringLiteral("VOLV"), m);
    image = paint(line);
    EXPECT_EQ(countColour(image, kRise), 0);
    EXPECT_EQ(countColour(image, kFall), 0);
    EXPECT_EQ(countColour(image, outline), 0);
}

} // namespace kline_series_test
