// The indicator pane's model over small bar sets: ranges, point lists, guide
// lines, value tags and the cross-hair value, without a display.

#include "charts/kline/QZKlineTechIdxModel.h"
#include "charts/params/QZTechIndexRSIModel.h"
#include "charts/params/QZTechIndexWRModel.h"
#include "tests/charts/ChartTechModelsScope.h"
#include "tests/charts/kline/KlineSandboxBars.h"

#include <gtest/gtest.h>

#include <functional>

using qz::QZKlineTechIdxModel;

namespace kline_techidx_test {

using Bars = QList<KLineChartRecordEntity>;
using Model = QZKlineTechIdxModel;
// Feeds small lists of bars to the pane's model and checks the drawing data it derives, with no
// widget involved. A pass first finds the value range of the kind, then scales values into points,
// guide lines and tags; a flat range leaves no series, levels or tags for kinds such as CCI. The
// builders below fill just the fields a kind reads, and pane() fixes a geometry in which a value's
// share of the range in percent is its height. Heights count upwards from the pane's bottom.
constexpr double kMissing = kLineTechPoint::kNoValue;

// Defaults give a bar with no volume that closes where it opened. The indicator items stay unset,
// which is itself a tested case: a missing item reads as 0, while an item with empty text may be a
// gap.
KLineChartRecordEntity bar(const QString &volume = QStringLiteral("0"), const QString &open = QStringLiteral("10"),
                           const QString &close = QStringLiteral("10"))
{
    KLineChartRecordEntity b;
    b.volume = volume;
    b.open = open;
    b.price = close;
    return b;
}

// The third value is the one drawn as a bar from the middle line; the first two are lines.
KLineChartRecordEntity macd(const QString &dif, const QString &dea, const QString &value)
{
    KLineChartRecordEntity b = bar();
    b.macdObj = MACDItem::macdWithDif(dif, dea, value, QString());
    return b;
}

KLineChartRecordEntity kdj(const QString &k, const QString &d, const QString &j)
{
    KLineChartRecordEntity b = bar();
    b.kdjObj = KDJItem::kdjWithK(k, d, j, QString());
    return b;
}

KLineChartRecordEntity rsi(const QString &a, const QString &b2, const QString &c)
{
    KLineChartRecordEntity b = bar();
    b.rsiObj = RSIItem::rsiWithRsi1(a, b2, c, QString());
    return b;
}

KLineChartRecordEntity dma(const QString &dif, const QString &difMa)
{
    KLineChartRecordEntity b = bar();
    b.dmaObj = DMAItem::itemWithDif(dif, difMa);
    return b;
}

KLineChartRecordEntity psy(const QString &value, const QString &ma)
{
    KLineChartRecordEntity b = bar();
    b.psyObj = PSYItem::psyItemWith(value, ma);
    return b;
}

KLineChartRecordEntity cci(const QString &value)
{
    KLineChartRecordEntity b = bar();
    b.CCI = value;
    return b;
}

KLineChartRecordEntity wr(const QString &a, const QString &b2)
{
    KLineChartRecordEntity b = bar();
    b.wrObj = WRItem::wrItemWith(a, b2);
    return b;
}

// MAs left out are empty texts, which count as gaps in the drawing and do not widen the range.
KLineChartRecordEntity vol(const QString &volume, const QString &ma1, const QString &ma2 = QString(),
                           const QString &ma3 = QString())
{
    KLineChartRecordEntity b = bar(volume);
    b.volMaObj = VolMAItem::volItemWithMa1(ma1, ma2, ma3);
    return b;
}

// The second and third MA stay empty; the forecast goes into vvol, apart from the bar's own
// volume.
KLineChartRecordEntity volv(const QString &volume, const QString &ma1, const QString &forecast)
{
    KLineChartRecordEntity b = bar(volume);
    b.volvObj = VOLVItem::volvItemWithMa1(ma1, QStringLiteral(""), QStringLiteral(""));
    b.volvObj->vvol = forecast;
    return b;
}

// A pane 410 wide with margins 50 and 60 (plotting width 300) and a content
// area 105 high: the drawable height is 100, so values map to round points.
class TechIdxModel : public ::testing::Test
{
protected:
    // Sizes and kind must be set before the bars are handed over, as the pass computes from them.
    // A slot is 6 + 2 = 8 wide, so bar i is centred at 3 + 8 i: 3, 11, 19.
    Model pane(qint64 kind, const Bars &bars, double contentHeight = 105)
    {
        Model m;
        m.setVolChartType(kind);
        m.setLeftMargin(50);
        m.setRightMargin(60);
        m.setKLineWidth(6);
        m.setKLinePadding(2);
        m.setContentSize(410, contentHeight);
        m.setUp();
        m.redrawChartWithData(bars);
        return m;
    }

    static QStringList texts(const Model &m)
    {
        QStringList out;
        for (const Model::Tag &tag : m.tags())
            out << tag.text;
        return out;
    }

    // Picks lines by equal end heights, so the two upright sides drop out. The order is that in
    // which the model lists them, not sorted by height.
    static QList<double> horizontalYs(const Model &m)
    {
        QList<double> ys;
        for (const Model::GuideLine &line : m.guideLines())
            if (line.start.y() == line.end.y())
                ys << line.start.y();
        return ys;
    }

    // Holds the indicator settings in force during a test; a test that needs other levels stores
    // them here before the pass that should use them.
    ChartTechModelsScope models;
};

TEST_F(TechIdxModel, ValueRangeByKind)
{
    struct Case {
        const char *name;
        qint64 kind;
        Bars bars;
        double top, bottom;
    };
    // Volume kinds run from 0 to the largest value plus 1, so they are never flat: all zero gives
    // 0 to 1. MACD takes the largest distance from 0 both ways, here 2. KDJ does so around 50 once
    // values leave 0 to 100: 120 is 70 above and -10 is 60 below, so the range is 50 ± 70, or -20
    // to 120. The two-line kinds use the smallest and largest value, and the DMA rows show 0 as
    // the top when all are negative.
    const Case cases[] = {
        {"VOL without bars", Model::KindVOL, {}, 1, 0},
        {"VOL all zero with empty MAs", Model::KindVOL, {vol("0", ""), vol("0", "")}, 1, 0},
        {"VOL top is the largest volume or MA plus 1", Model::KindVOL, {vol("100", "450"), vol("300", "")}, 451, 0},
        {"VOL bar without MAs", Model::KindVOL, {bar("250")}, 251, 0},
        {"VOLV leaves the forecast out", Model::KindVOLV, {volv("100", "150", "900"), volv("200", "", "")}, 201, 0},
        {"MACD all negative stays symmetric", Model::KindMACD, {macd("-1", "-2", "-0.35"), macd("-0.5", "-1", "-1")}, 2, -2},
        {"MACD without bars is flat", Model::KindMACD, {}, 0, 0},
        {"KDJ inside 20..80 spans 0..100", Model::KindKDJ, {kdj("20", "50", "80"), kdj("30", "40", "79")}, 100, 0},
        {"KDJ beyond both ends is symmetric about 50", Model::KindKDJ, {kdj("50", "50", "120"), kdj("50", "50", "-10")}, 120, -20},
        {"KDJ without bars", Model::KindKDJ, {}, 100, 0},
        {"RSI is fixed", Model::KindRSI, {rsi("1", "2", "130")}, 100, 0},
        {"two-line kind all negative tops at 0", Model::KindDMA, {dma("-5", "-3"), dma("-4", "-2")}, 0, -5},
        {"PSYMA outside PSY's span still fits", Model::KindPSY, {psy("40", "30"), psy("60", "70")}, 70, 30},
        {"CCI empty text takes part as 0", Model::KindCCI, {cci(""), cci("50")}, 50, 0},
        {"CCI both signs", Model::KindCCI, {cci("-120"), cci("80")}, 80, -120},
        {"WR without bars is flat", Model::KindWR, {}, 0, 0},
        {"text that is no number reads 0", Model::KindDMA, {dma("abc", "7")}, 7, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const Model m = pane(c.kind, c.bars);
        EXPECT_DOUBLE_EQ(m.maxValue(), c.top);
        EXPECT_DOUBLE_EQ(m.minValue(), c.bottom);
    }
}

TEST_F(TechIdxModel, VolumePointsClampAndMarkAndCarryTheRiseFlag)
{
    KLineChartRecordEntity first = vol("50", "", "5000", "101");
    // The first bar has no earlier close, so a flat one is judged against 0: 3 is above it. The
    // second opens at 2, below the first one's close of 3, and the third rises by its own open and
    // close.
    first.open = first.price = QStringLiteral("3"); // flat, open above 0: rising
    KLineChartRecordEntity second = vol("100", "50");
    second.open = second.price = QStringLiteral("2"); // flat, below the previous close: falling
    KLineChartRecordEntity third = vol("20", "50");
    third.open = QStringLiteral("5");
    third.price = QStringLiteral("6");
    third.sepType = 7;
    const Model m = pane(Model::KindVOL, {first, second, third});
    EXPECT_DOUBLE_EQ(m.maxValue(), 5001) << "the MAs widen the range";
    // Over [0, 101] the MA of 5000 lies above the top.
    const QVector<kLineVolumePoint> points = m.volumePoints(101, 0);
    ASSERT_EQ(points.size(), 3);
    EXPECT_DOUBLE_EQ(points[0].top.x(), 3);
    EXPECT_DOUBLE_EQ(points[1].top.x(), 11);
    EXPECT_DOUBLE_EQ(points[2].top.x(), 19);
    EXPECT_DOUBLE_EQ(points[0].top.y(), 50.0 / 101 * 100);
    EXPECT_DOUBLE_EQ(points[0].bottom.y(), 0);
    EXPECT_EQ(points[0].ma1.y(), kMissing) << "empty MA text is a gap";
    EXPECT_DOUBLE_EQ(points[0].ma2.y(), 100) << "clamped to the drawable height";
    // 101 is exactly the top, so it reaches 100 by scaling and not by the clamp.
    EXPECT_DOUBLE_EQ(points[0].ma3.y(), 100);
    EXPECT_TRUE(points[0].isRaise);
    EXPECT_FALSE(points[1].isRaise);
    EXPECT_TRUE(points[2].isRaise);
    EXPECT_EQ(points[2].sepType, 7);
}

TEST_F(TechIdxModel, VolumePaneWithAFlatRangeHasAnEmptySeriesButStillOne)
{
    Model m = pane(Model::KindVOL, {});
    ASSERT_TRUE(m.series().has_value());
    EXPECT_EQ(m.series()->drawingType(), kLine::DrawingVolume);
    EXPECT_TRUE(m.series()->volumePoints().isEmpty());
    // Equal ends would mean dividing by a span of 0, so the result is an empty list.
    EXPECT_TRUE(m.volumePoints(5, 5).isEmpty());
}

TEST_F(TechIdxModel, VolvForecastAboveTheRangeIsClampedToTheTop)
{
    // The range comes from volumes and MAs, not forecasts: the largest is 200, so the top is 201.
    // The forecast of 1000 lies far above it and is held at 100, while 120 lands at 120 / 201 of
    // the height.
    const Model m = pane(Model::KindVOLV, {volv("100", "", "1000"), volv("200", "150", "200"), volv("50", "", ""),
                                           volv("80", "", "--"), volv("60", "", "120")});
    ASSERT_TRUE(m.series().has_value());
    const QVector<kLineTechPoint> &points = m.series()->techPoints();
    ASSERT_EQ(points.size(), 5);
    EXPECT_EQ(points[3].forecast.y(), kMissing) << "the past bars' \"--\" is no forecast at 0";
    EXPECT_DOUBLE_EQ(points[4].forecast.y(), 120.0 / 201 * 100);
    EXPECT_DOUBLE_EQ(points[0].forecast.y(), 100);
    // A forecast equal to the bar's volume is left out, as it would lie exactly on the bar's top.
    EXPECT_EQ(points[1].forecast.y(), kMissing) << "forecast equal to the volume";
    EXPECT_EQ(points[2].forecast.y(), kMissing) << "no forecast";
    EXPECT_DOUBLE_EQ(points[1].high.y(), 200.0 / 201 * 100);
    EXPECT_DOUBLE_EQ(points[1].lines[0].y(), 150.0 / 201 * 100);
    EXPECT_EQ(points[0].lines[0].y(), kMissing);
    EXPECT_EQ(points[2].index, 2);
}

TEST_F(TechIdxModel, MacdBarsRunFromTheMiddleAndTextsDefaultToZero)
{
    // The largest distance from 0 is 2, so the range is -2 to 2 and 0 lies at 50. The bar for -1
    // runs from 25 up to 50, the one for 2 from 50 up to 100; low is always the lower end,
    // whatever the sign.
    const Model m = pane(Model::KindMACD, {macd("-1", "-2", "-1"), macd("", "1", "2")});
    ASSERT_TRUE(m.series().has_value());
    EXPECT_EQ(m.series()->drawingType(), kLine::DrawingMACD);
    EXPECT_DOUBLE_EQ(m.series()->lineWidth(), 6) << "the bar width";
    // The painter's area is the plotting width 410 - 50 - 60 = 300 plus half a point, and as high
    // as the whole content, not just the drawable part.
    EXPECT_EQ(m.series()->frame(), QRectF(50, 0, 300.5, 105));
    const QVector<kLineTechPoint> &points = m.series()->techPoints();
    ASSERT_EQ(points.size(), 2);
    EXPECT_DOUBLE_EQ(points[0].lines[0].y(), 25);
    EXPECT_DOUBLE_EQ(points[0].lines[1].y(), 0);
    EXPECT_DOUBLE_EQ(points[0].low.y(), 25);
    EXPECT_DOUBLE_EQ(points[0].high.y(), 50);
    EXPECT_FLOAT_EQ(points[0].value, -1);
    EXPECT_DOUBLE_EQ(points[1].low.y(), 50);
    EXPECT_DOUBLE_EQ(points[1].high.y(), 100);
    EXPECT_EQ(points[1].texts[0], QStringLiteral("0"));
    EXPECT_DOUBLE_EQ(points[1].lines[0].y(), 50) << "empty DIF plots as 0";
}

TEST_F(TechIdxModel, TopFivePointsStayFree)
{
    const Model m = pane(Model::KindKDJ, {kdj("100", "0", "50")});
    const QVector<kLineTechPoint> &points = m.series()->techPoints();
    ASSERT_EQ(points.size(), 1);
    EXPECT_DOUBLE_EQ(points[0].lines[0].y(), 100) << "content 105 high, top at 100";
    EXPECT_DOUBLE_EQ(points[0].lines[1].y(), 0);
    EXPECT_EQ(points[0].texts[2], QStringLiteral("50"));
}

TEST_F(TechIdxModel, EmptyTextsOfCciAndTwoLineKindsAreGapsButArbrPlotsZero)
{
    KLineChartRecordEntity noItem = bar(); // no DMA item at all: reads as 0
    // The values run from -4 to 4, so 4 lies at 100 and the bar without an item, read as 0, at 50.
    // Empty text inside an item is a gap instead.
    const Model dmaPane = pane(Model::KindDMA, {dma("", "4"), noItem, dma("-4", "")});
    const QVector<kLineTechPoint> &d = dmaPane.series()->techPoints();
    ASSERT_EQ(d.size(), 3);
    EXPECT_EQ(d[0].lines[0].y(), kMissing);
    EXPECT_DOUBLE_EQ(d[0].lines[1].y(), 100);
    EXPECT_DOUBLE_EQ(d[1].lines[0].y(), 50);
    EXPECT_EQ(d[2].lines[1].y(), kMissing);
    EXPECT_EQ(d[2].index, 2);

    // The empty text counts as 0 for the range, as in the range test above, and still leaves a gap
    // in the line.
    const Model cciPane = pane(Model::KindCCI, {cci(""), cci("100"), cci("-100")});
    const QVector<kLineTechPoint> &c = cciPane.series()->techPoints();
    ASSERT_EQ(c.size(), 3);
    EXPECT_EQ(c[0].lines[0].y(), kMissing);
    EXPECT_DOUBLE_EQ(c[1].lines[0].y(), 100);

    KLineChartRecordEntity arbr = bar();
    arbr.arbrObj = ArBrItem::itemWithAr(QStringLiteral(""), QStringLiteral("10"));
    const Model arbrPane = pane(Model::KindARBR, {arbr});
    ASSERT_EQ(arbrPane.series()->techPoints().size(), 1);
    // AR's empty text is drawn as 0, at the bottom of a range from 0 to 10, where a DMA line would
    // break.
    EXPECT_DOUBLE_EQ(arbrPane.series()->techPoints()[0].lines[0].y(), 0);
}

TEST_F(TechIdxModel, SeriesPainterByKind)
{
    struct Case {
        qint64 kind;
        Bars bars;
        bool hasSeries;
        qint64 drawingType;
        double lineWidth;
    };
    // Whether a series exists depends on the range. VOL, VOLV, KDJ and RSI have one even without
    // bars, since their ranges are never flat, while MACD and CCI lose it when both ends meet. DMI
    // has none even with a bar. Kinds that draw bars get the bar width 6 as line width, the others
    // 1.
    const Case cases[] = {
        {Model::KindVOL, {bar("10")}, true, 1, 6},
        {Model::KindVOLV, {}, true, 9, 6},
        {Model::KindMACD, {macd("1", "1", "1")}, true, 2, 6},
        {Model::KindMACD, {macd("0", "0", "0")}, false, 0, 0},
        {Model::KindKDJ, {}, true, 3, 1},
        {Model::KindRSI, {}, true, 4, 1},
        {Model::KindCCI, {cci("5"), cci("-5")}, true, 6, 1},
        {Model::KindCCI, {cci("5")}, false, 0, 0}, // one value: a flat range
        {Model::KindCCI, {}, false, 0, 0},
        {Model::KindWR, {wr("10", "20")}, true, 11, 1},
        {Model::KindPSY, {psy("1", "2")}, true, 14, 1},
        {Model::KindDMI, {bar("10")}, false, 0, 0},
    };
    for (const Case &c : cases) {
        // The bar count is part of the trace because CCI appears with two, one and no bars.
        SCOPED_TRACE(Model::techIdxTipsWithType(c.kind).toStdString() + " bars " + std::to_string(c.bars.size()));
        const Model m = pane(c.kind, c.bars);
        ASSERT_EQ(m.series().has_value(), c.hasSeries);
        if (!c.hasSeries)
            continue;
        EXPECT_EQ(m.series()->drawingType(), c.drawingType);
        EXPECT_DOUBLE_EQ(m.series()->lineWidth(), c.lineWidth);
        EXPECT_EQ(m.series()->frame(), QRectF(50, 0, 300.5, 105));
    }
}

TEST_F(TechIdxModel, EachPassStartsFromNothing)
{
    Model m = pane(Model::KindKDJ, {kdj("10", "20", "30")});
    // One tag for each KDJ level: 0, 20, 50, 80 and 100.
    ASSERT_EQ(m.tags().size(), 5);
    m.setVolChartType(Model::KindCCI);
    m.redrawChartWithData({});
    EXPECT_FALSE(m.series().has_value()) << "flat CCI range: the KDJ series is gone";
    EXPECT_TRUE(m.tags().isEmpty());
    // Only the two sides remain, as a flat range has no place for level lines.
    EXPECT_EQ(m.guideLines().size(), 2);
    // New margins take effect at the next pass without a new size.
    m.setVolChartType(Model::KindVOL);
    m.setRightMargin(10);
    m.redrawChartWithData({bar("5")});
    // With the right margin at 10 the width is 410 - 50 - 10 = 350, plus the half point. The last
    // tag starts 2 right of the plotting area, at 400 + 2.
    EXPECT_EQ(m.series()->frame(), QRectF(50, 0, 350.5, 105));
    EXPECT_EQ(m.tags().last().frame.x(), 402);
}

// Over a host's bars the pane reads only the window it shows, by blocks; a
// change from a bar on reads that bar on again, wherever the window moves.
TEST_F(TechIdxModel, HostWindowReadsTheChangedBarsAgainAcrossBlocks)
{
    Bars bars;
    // Bar i has volume i, so the top of a window tells which bars were read: the last index in the
    // window plus 1, or 5001 with a changed bar.
    for (int i = 0; i < 700; ++i)
        bars.append(bar(QString::number(i)));
    Model m = pane(Model::KindVOL, {});
    quint64 version = 1;
    qsizetype changedFrom = 0;
    // Tells the model from which bar on its earlier reading is out of date. The version argument
    // can be ignored because each change here is followed by a pass before the next change comes.
    const auto firstChanged = [&](quint64) { return changedFrom; };
    const auto show = [&](qsizetype first, qsizetype count) {
        // The list is passed by pointer and changed in place between passes, so a new version
        // number is what tells the model that bars differ.
        m.redrawChartWithData(&bars, first, count, version, firstChanged);
        return m.maxValue();
    };
    struct Step {
        const char *name;
        qsizetype first, count;
        qsizetype changeAt = -1; // a bar given volume 5000 first
        double top;
    };
    // The steps build on one another and must run in this order. Bars 250 to 259 give 259 + 1 =
    // 260; after bar 253 is raised the same window must give 5001, and 260 again once it is put
    // back. A stale reading would show the former top.
    const Step steps[] = {
        {"across the first block's end", 250, 10, -1, 260},
        {"in the newest block", 680, 20, -1, 700},
        {"a change inside a window read before", 250, 10, 253, 5001},
        {"the same window, its changed bar put back", 250, 10, 253, 260},
        {"a change in a block read in part", 690, 10, 695, 5001},
        {"back to the oldest bars, read before the changes", 0, 5, -1, 5},
        {"the middle block, never read", 300, 30, -1, 330},
    };
    for (const Step &step : steps) {
        SCOPED_TRACE(step.name);
        if (step.changeAt >= 0) {
            // Naming the same bar a second time undoes the change: a bar that already holds 5000
            // gets its index back as volume.
            const bool raise = bars[step.changeAt].integerOf(bars[step.changeAt].volume) != 5000;
            bars[step.changeAt].volume = QString::number(raise ? 5000 : step.changeAt);
            changedFrom = step.changeAt;
            ++version;
        }
        EXPECT_DOUBLE_EQ(show(step.first, step.count), step.top);
    }
    // Bars dropped and added again are read as they now stand.
    bars.resize(600);
    bars.append(bar(QStringLiteral("9000")));
    changedFrom = 600;
    ++version;
    EXPECT_DOUBLE_EQ(show(590, 11), 9001);
}

TEST_F(TechIdxModel, KindNamesAndLists)
{
    EXPECT_EQ(Model::techIdxTipsWithType(-1), QStringLiteral("关闭"));
    EXPECT_EQ(Model::techIdxTipsWithType(8), QStringLiteral("VOLV"));
    EXPECT_EQ(Model::techIdxTipsWithType(7), QStringLiteral("DMI"));
    // An unknown number gives an empty name, whereas -1 is a real choice with a name of its own.
    EXPECT_EQ(Model::techIdxTipsWithType(18), QString());
    EXPECT_EQ(Model::allVolIndexTypes().size(), 14);
    // Kind 7 has a name but is not offered as a pane kind, so having a name does not imply being
    // in the list.
    EXPECT_FALSE(Model::isVolIndexTypes(7));
    EXPECT_TRUE(Model::isVolIndexTypes(14));
    // The order is compared as well, not just the members.
    EXPECT_EQ(Model::allMainIndexTypes(), (QList<qint64>{16, 17, 15, -1}));
    EXPECT_TRUE(Model::isMainIndexTypes(-1));
    EXPECT_FALSE(Model::isMainIndexTypes(0));
}

// ---- Guide lines ---------------------------------------------------------------

TEST_F(TechIdxModel, NormalGridEveryTwentyPointsWithEdgesAndSides)
{
    const Model m = pane(Model::KindMACD, {macd("1", "-1", "0.5")});
    // The outer edges come first, drawn half a point inside the pane at 105 - 0.5 and 0.5, then
    // the grid from the bottom up, ending at the drawable top of 100.
    EXPECT_EQ(horizontalYs(m), (QList<double>{104.5, 0.5, 20, 40, 60, 80, 100}));
    ASSERT_EQ(m.guideLines().size(), 9);
    const Model::GuideLine &right = m.guideLines().last();
    // Line ends are relative to the line's frame, which already starts at the left margin of 50;
    // adding the margin again would shift them.
    EXPECT_EQ(right.start, QPointF(299.5, 0));
    EXPECT_EQ(right.end, QPointF(299.5, 105));
    for (const Model::GuideLine &line : m.guideLines()) {
        EXPECT_EQ(line.frame, QRectF(50, 0, 300, 105));
        EXPECT_FALSE(line.isDash);
    }
    EXPECT_EQ(m.guideLines().first().end.x(), 300);
}

TEST_F(TechIdxModel, LowPaneHasEdgesSidesAndOnlyBottomTags)
{
    // A content height of 15 leaves 10 to draw in, less than one grid step of 20. So no grid line
    // or grid tag appears, only edges, sides and the bottom pair of tags.
    const Model m = pane(Model::KindVOL, {bar("10")}, 15);
    EXPECT_EQ(horizontalYs(m), (QList<double>{14.5, 0.5}));
    EXPECT_EQ(m.guideLines().size(), 4);
    EXPECT_EQ(m.tags().size(), 2);
    for (const Model::Tag &tag : m.tags())
        EXPECT_EQ(tag.frame.y(), 0);
}

TEST_F(TechIdxModel, LevelLinesByKind)
{
    QZTechIndexRSIModel rsiModel = models.get<QZTechIndexRSIModel>(QStringLiteral("RSI"));
    rsiModel.setLowerValue(30);
    rsiModel.setUpperValue(70);
    // Settings are stored before any pane is built, since a pass reads the levels as it runs.
    models.set(QStringLiteral("RSI"), rsiModel);
    QZTechIndexWRModel wrModel = models.get<QZTechIndexWRModel>(QStringLiteral("WR"));
    wrModel.setLowerValue(20);
    wrModel.setUpperValue(80);
    models.set(QStringLiteral("WR"), wrModel);

    struct Case {
        const char *name;
        qint64 kind;
        Bars bars;
        QList<double> ys;
    };
    // Levels are values scaled into the range. In the wide KDJ row the range is 50 ± 100, or -50
    // to 150, so level 0 lies at 50 / 200 = 25 percent and level 80 at 130 / 200 = 65. CCI's -100
    // in a range from -200 to 200 also comes to 25. These kinds have no top and bottom edge lines.
    const Case cases[] = {
        {"KDJ", Model::KindKDJ, {kdj("10", "20", "30")}, {0, 20, 50, 80, 100}},
        {"KDJ wide range", Model::KindKDJ, {kdj("50", "50", "150")}, {25, 35, 50, 65, 75}},
        {"RSI from its settings", Model::KindRSI, {}, {30, 50, 70}},
        {"CCI", Model::KindCCI, {cci("-200"), cci("200")}, {25, 50, 75}},
        {"WR without middle line", Model::KindWR, {wr("0", "100")}, {20, 80}},
        {"flat range draws no level", Model::KindCCI, {}, {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const Model m = pane(c.kind, c.bars);
        EXPECT_EQ(horizontalYs(m), c.ys);
        EXPECT_EQ(m.guideLines().size(), c.ys.size() + 2) << "plus the two sides";
    }
}

TEST_F(TechIdxModel, ChangedRsiSettingsMoveTheLinesAtTheNextPass)
{
    Model m = pane(Model::KindRSI, {});
    EXPECT_EQ(horizontalYs(m), (QList<double>{20, 50, 80}));
    QZTechIndexRSIModel rsiModel = models.get<QZTechIndexRSIModel>(QStringLiteral("RSI"));
    rsiModel.setLowerValue(25);
    models.set(QStringLiteral("RSI"), rsiModel);
    // Drawing again over the same bars is enough to pick up the stored levels; without a pass the
    // old lines would stay.
    m.drawChartView();
    EXPECT_EQ(horizontalYs(m), (QList<double>{25, 50, 80}));
}

// ---- Value tags ----------------------------------------------------------------

TEST_F(TechIdxModel, LevelTagsByKind)
{
    QZTechIndexRSIModel rsiModel = models.get<QZTechIndexRSIModel>(QStringLiteral("RSI"));
    rsiModel.setLowerValue(30);
    rsiModel.setUpperValue(70);
    models.set(QStringLiteral("RSI"), rsiModel);

    struct Case {
        const char *name;
        qint64 kind;
        Bars bars;
        QStringList texts;
        QList<double> ys;
    };
    // A tag is 12 high and centred on its line, so it starts 6 lower: 20 gives 14 and 100 gives
    // 94. The tag for 0 would start at -6 and is held at 0. RSI's two adjustable levels read with
    // two decimals, its fixed 50 with three.
    const Case cases[] = {
        {"KDJ, the 0 tag pinned on the bottom edge", Model::KindKDJ, {kdj("10", "20", "30")},
         {"0.000", "20.000", "50.000", "80.000", "100.000"}, {0, 14, 44, 74, 94}},
        {"RSI 30 and 70 with two decimals", Model::KindRSI, {}, {"30.00", "50.000", "70.00"}, {24, 44, 64}},
        {"CCI", Model::KindCCI, {cci("-200"), cci("200")}, {"-100.000", "0.000", "100.000"}, {19, 44, 69}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const Model m = pane(c.kind, c.bars);
        EXPECT_EQ(texts(m), c.texts);
        QList<double> ys;
        for (const Model::Tag &tag : m.tags()) {
            ys << tag.frame.y();
            // The plotting area ends at 410 - 60 = 350. The tag starts 6 further right and fills
            // the rest: 356 + 54 = 410.
            EXPECT_EQ(tag.frame.x(), 356) << "right margin only";
            EXPECT_EQ(tag.frame.width(), 54);
            EXPECT_EQ(tag.frame.height(), 12);
            EXPECT_FALSE(tag.hidden);
        }
        EXPECT_EQ(ys, c.ys);
    }
}

TEST_F(TechIdxModel, WrLowerTagIsRaisedToOne)
{
    struct Case {
        const char *name;
        qint64 lower;
        Bars bars;
        double lowerY;
    };
    // Level 20 gives 20 - 6 = 14. Level 3 would give -3, and level 5 in a range from 10 to 90 lies
    // below the pane altogether; both are set at 1 and stay visible. That differs from KDJ's
    // lowest tag, which stops at 0.
    const Case cases[] = {
        {"level well inside", 20, {wr("0", "100")}, 14},
        {"level less than 6 above the bottom", 3, {wr("0", "100")}, 1},
        {"level below the range", 5, {wr("10", "90")}, 1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        QZTechIndexWRModel wrModel = models.get<QZTechIndexWRModel>(QStringLiteral("WR"));
        wrModel.setLowerValue(c.lower);
        wrModel.setUpperValue(80);
        models.set(QStringLiteral("WR"), wrModel);
        const Model m = pane(Model::KindWR, c.bars);
        ASSERT_EQ(m.tags().size(), 2);
        EXPECT_EQ(m.tags()[0].text, QString::number(c.lower) + QStringLiteral(".00"));
        EXPECT_EQ(m.tags()[0].frame.y(), c.lowerY);
        EXPECT_FALSE(m.tags()[0].hidden);
        EXPECT_EQ(m.tags()[1].text, QStringLiteral("80.00"));
    }
}

TEST_F(TechIdxModel, BottomTagsByMarketAndKind)
{
    struct Case {
        const char *name;
        qint64 kind;
        qint64 market, stockType;
        Bars bars;
        QString bottom;
    };
    // The volume kinds show a unit at the bottom in place of their 0, chosen by market and stock
    // type, with 万 added for large volumes. In these rows market 0 is Hong Kong, 1 A-shares and 2
    // US, and stock type 1 is an index. The other kinds show the bottom value itself with two
    // decimals.
    const Case cases[] = {
        {"A-share volume in lots", Model::KindVOL, 1, 2, {bar("500")}, "手"},
        {"A-share volume in 万 lots", Model::KindVOL, 1, 2, {bar("123456")}, "万手"},
        {"Hong Kong index turnover", Model::KindVOL, 0, 1, {bar("500")}, "元"},
        {"Hong Kong stock shares", Model::KindVOLV, 0, 2, {bar("123456")}, "万股"},
        {"US stock shares", Model::KindVOL, 2, 2, {bar("5")}, "股"},
        {"MACD shows the negative bottom", Model::KindMACD, 1, 2, {macd("0.35", "0", "-0.1")}, "-0.35"},
        {"DMA bottom in 万", Model::KindDMA, 1, 2, {dma("-20000", "30000")}, "-2.00万"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        Model m;
        // The model is set up here and not by pane(), which has no market or stock type to pass
        // on; both must be known before the bars arrive.
        m.setMarketType(c.market);
        m.setStockType(c.stockType);
        m.setVolChartType(c.kind);
        m.setLeftMargin(50);
        m.setRightMargin(60);
        m.setKLineWidth(6);
        m.setContentSize(410, 105);
        m.redrawChartWithData(c.bars);
        ASSERT_GE(m.tags().size(), 2);
        // The bottom pair is added last, left before right, so it is found from the end whatever
        // tags come before it.
        const Model::Tag &left = m.tags()[m.tags().size() - 2];
        const Model::Tag &right = m.tags().last();
        EXPECT_EQ(left.text, c.bottom);
        EXPECT_EQ(right.text, c.bottom);
        EXPECT_EQ(left.frame, QRectF(0, 0, 44, 12));
        EXPECT_EQ(right.frame, QRectF(352, 0, 54, 12));
    }
}

TEST_F(TechIdxModel, GridTagsFollowTheLinesAndStayBelowTheTop)
{
    // Range [-1, 1] over a drawable 100: a grid step is worth 0.4.
    const Model m = pane(Model::KindMACD, {macd("1", "0", "0")});
    ASSERT_EQ(m.tags().size(), 12) << "five grid pairs and the bottom pair";
    // The line at 20 stands for -1 + 0.4 = -0.6, the next for -0.2, and so on up to 1 at 100. Each
    // grid text comes twice, for the left and the right margin.
    const QStringList expected = {"-0.6000", "-0.6000", "-0.2000", "-0.2000", "0.2000", "0.2000",
                                  "0.6000",  "0.6000",  "1.000",   "1.000",   "-1.00",  "-1.00"};
    EXPECT_EQ(texts(m), expected);
    EXPECT_EQ(m.tags()[0].frame, QRectF(0, 14, 48, 12));
    EXPECT_EQ(m.tags()[1].frame, QRectF(352, 14, 58, 12));
    // The tag of the line at 100 would reach 106: its top is held at 105.
    EXPECT_EQ(m.tags()[8].frame.y(), 93);
}

TEST_F(TechIdxModel, CrossHairValue)
{
    struct Case {
        const char *name;
        qint64 kind;
        Bars bars;
        double y;
        QString text;
    };
    // This is the scaling run backwards, from height to value. MACD's range is -2 to 2, so 75 of
    // 100 gives -2 + 0.75 × 4 = 1. The volume row's top is 123456 + 1 = 123457, which reads
    // 12.35万. A flat range has no value to give back and shows "--".
    const Case cases[] = {
        {"flat range", Model::KindCCI, {}, 50, "--"},
        {"flat MACD", Model::KindMACD, {macd("0", "0", "0")}, 10, "--"},
        {"MACD middle is 0", Model::KindMACD, {macd("2", "0", "0")}, 50, "0.00"},
        {"MACD three quarters", Model::KindMACD, {macd("2", "0", "0")}, 75, "1.00"},
        {"volume in 万", Model::KindVOL, {bar("123456")}, 100, "12.35万"},
        {"RSI", Model::KindRSI, {}, 33, "33.00"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(pane(c.kind, c.bars).priceTipsWithPoint(QPointF(10, c.y)), c.text);
    }
}

TEST_F(TechIdxModel, ComputedIndicatorsOfSandboxBarsFitTheirPane)
{
    // Every kind over computed values: one entry per bar, every present
    // point inside the drawable height (VOL and VOLV clamp, the others fit
    // because their range holds every value).
    KLineChartEntity entity = qz::test::sandboxDayChart(160);
    for (qint64 kind : Model::allVolIndexTypes())
        KLineCommon::_calculateTechIndex(kind, &entity, true);
    // Taken after the calculation, so the copy holds the computed items. The indicators were
    // worked out over 160 bars and just the last 60 are shown, which gives the averages earlier
    // bars to draw on.
    const Bars all = *entity.recordsOf<KLineChartRecordEntity>();
    const Bars visible = all.mid(all.size() - 60);
    for (qint64 kind : Model::allVolIndexTypes()) {
        SCOPED_TRACE(Model::techIdxTipsWithType(kind).toStdString());
        const Model m = pane(kind, visible);
        ASSERT_TRUE(m.series().has_value());
        EXPECT_LT(m.minValue(), m.maxValue());
        // A gap counts as inside, and the small tolerance allows for rounding in the scaling at
        // either end.
        auto inside = [](QPointF p) {
            return p.y() == kMissing || (p.y() >= -1e-9 && p.y() <= 100 + 1e-9);
        };
        if (kind == Model::KindVOL) {
            const QVector<kLineVolumePoint> &points = m.series()->volumePoints();
            ASSERT_EQ(points.size(), visible.size());
            for (const kLineVolumePoint &p : points) {
                EXPECT_TRUE(inside(p.top) && inside(p.ma1) && inside(p.ma2) && inside(p.ma3));
                EXPECT_GT(p.top.y(), 0);
            }
            // The last of 60 bars is centred at 3 + 59 × 8 = 475, past the plotting width of 300:
            // points are not cut off at the side, only fitted in height.
            EXPECT_DOUBLE_EQ(points.last().top.x(), 3 + 59 * 8);
            // VOL keeps its points in a list of its own, so the checks on technical points below
            // do not apply to it.
            continue;
        }
        const QVector<kLineTechPoint> &points = m.series()->techPoints();
        ASSERT_EQ(points.size(), visible.size());
        int present = 0;
        for (const kLineTechPoint &p : points) {
            for (const QPointF &line : p.lines) {
                EXPECT_TRUE(inside(line)) << line.y();
                present += line.y() != kMissing;
            }
            EXPECT_TRUE(inside(p.low) && inside(p.high));
        }
        // Gaps pass the check above, so without this count a kind whose values were all missing
        // would pass as well.
        EXPECT_GT(present, 0);
    }
}

} // namespace kline_techidx_test
