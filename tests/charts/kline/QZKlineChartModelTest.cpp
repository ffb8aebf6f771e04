#include "charts/kline/QZKlineChartModel.h"

#include "charts/data/KLineCommon.h"
#include "charts/kline/QZKlineChartProtocol.h"
#include "charts/params/QZTechIndexBOLLModel.h"
#include "charts/params/QZTechIndexEMAModel.h"
#include "charts/params/QZTechIndexMAModel.h"
#include "tests/charts/ChartTechModelsScope.h"
#include "tests/charts/kline/KlineNewestBarAtTheAxis.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using qz::QZKlineChartModel;
using qz::QZKlineTag;

KLineChartRecordEntity bar(double low, double high, double open, double close,
                           const QString &date = {})
{
    KLineChartRecordEntity record;
    record.low = QString::number(low, 'g', 8);
    record.high = QString::number(high, 'g', 8);
    record.open = QString::number(open, 'g', 8);
    record.price = QString::number(close, 'g', 8);
    record.yClose = record.open;
    record.volume = QStringLiteral("1000");
    record.date = date;
    return record;
}

// count bars of one security, oldest first, gently rising.
KLineChartEntity dayBars(int count, const QString &code = QStringLiteral("00700"), int firstDay = 0)
{
    KLineChartEntity entity;
    entity.setStockcode(code);
    entity.entityType = 2;
    entity.mainTechIdxType = -1;
    QList<KLineChartRecordEntity> bars;
    for (int i = 0; i < count; ++i) {
        const double base = 10.0 + 0.01 * (firstDay + i);
        bars.append(bar(base - 0.2, base + 0.2, base, base + 0.1,
                        QStringLiteral("day %1").arg(firstDay + i)));
    }
    entity.records = bars;
    return entity;
}

KLineChartEntity withBars(QList<KLineChartRecordEntity> bars, qint64 overlay = -1)
{
    KLineChartEntity entity;
    entity.setStockcode(QStringLiteral("00700"));
    entity.entityType = 2;
    entity.mainTechIdxType = overlay;
    entity.records = std::move(bars);
    return entity;
}

// A chart without sub-panes, so the price pane is the chart less the date strip.
struct Chart
{
    explicit Chart(QSizeF size = QSizeF(800, 420), bool needVol = false) : model(true, needVol)
    {
        model.setViewSize(size);
    }
    void draw(const KLineChartEntity &entity)
    {
        model.drawKLineChart(entity, model.needVol(), true);
    }
    QZKlineChartModel model;
};

class PagingOwner : public QZKlineChartProtocol
{
public:
    void kLineChartDidScrollToLeftTop(QZKlineChart *) override { ++pagingRequests; }
    void klineChartUpdateMaValue(QZKlineChart *, const KLineChartRecordEntity &record) override
    {
        lastShown = record.date;
    }
    int pagingRequests = 0;
    QString lastShown;
};

// ---- Layout ----------------------------------------------------------------------------

struct PaneCase
{
    int kinds;
    bool needVol;
    bool marketKline;
    double subPane;
    double pricePane;
};

class PaneHeights : public ::testing::TestWithParam<PaneCase>
{
};

TEST_P(PaneHeights, DivideA500PointChart)
{
    const PaneCase c = GetParam();
    QZKlineChartModel model(true, c.needVol);
    model.setIsMarketKline(c.marketKline);
    KLineChartEntity entity = dayBars(50);
    QList<qint64> kinds;
    for (int i = 0; i < c.kinds; ++i)
        kinds.append(i == 0 ? 0 : i);
    entity.volCharts = kinds;
    model.setViewSize(QSizeF(800, 500));
    model.drawKLineChart(entity, c.needVol, true);
    EXPECT_DOUBLE_EQ(model.volumeBoxHeight(), c.subPane);
    EXPECT_DOUBLE_EQ(model.yHeight(), c.pricePane);
    EXPECT_DOUBLE_EQ(model.priceFrame().height(), c.pricePane);
    EXPECT_DOUBLE_EQ(model.volumeFrame().height(), c.kinds * c.subPane);
    EXPECT_DOUBLE_EQ(model.volumeFrame().y(), 20);
    EXPECT_DOUBLE_EQ(model.priceFrame().y(), 20 + c.kinds * c.subPane);
    EXPECT_EQ(model.showsVolumeBox(), c.needVol);
}

INSTANTIATE_TEST_SUITE_P(
    KlineModel, PaneHeights,
    ::testing::Values(PaneCase{0, true, false, 0, 480}, PaneCase{1, true, false, 175, 305},
                      PaneCase{2, true, false, 125, 230}, PaneCase{3, true, false, 100, 180},
                      PaneCase{4, true, false, 100, 80}, PaneCase{5, true, false, 100, -20},
                      // a market screen: 35% whatever the number of kinds or needVol
                      PaneCase{2, true, true, 175, 130}, PaneCase{1, false, true, 175, 305},
                      // no sub-panes: the price pane takes all but the date strip
                      PaneCase{2, false, false, 0, 480}));

TEST(KlineModel, PercentTagsWidenTheRightMargin)
{
    Chart chart;
    chart.draw(dayBars(50));
    EXPECT_DOUBLE_EQ(chart.model.rightMargin(), 54);
    EXPECT_DOUBLE_EQ(chart.model.xWidth(), 746);
    chart.model.setScaleTagsType(2);
    EXPECT_DOUBLE_EQ(chart.model.rightMargin(), 68);
    EXPECT_DOUBLE_EQ(chart.model.xWidth(), 732);
    EXPECT_DOUBLE_EQ(chart.model.priceFrame().width(), 732);
}

// ---- Slots, document and scrolling -------------------------------------------------------

TEST(KlineModel, TwoHundredBarsAtTheDefaultZoomFillTheirSlotsAndScrollToTheNewest)
{
    Chart chart;
    chart.draw(dayBars(200));
    const auto &slots = chart.model.barFrames();
    ASSERT_EQ(slots.size(), 200u);
    EXPECT_DOUBLE_EQ(slots[0], 1);
    EXPECT_DOUBLE_EQ(slots[1], 7);
    EXPECT_DOUBLE_EQ(slots[2], 13);
    EXPECT_DOUBLE_EQ(slots[199], 1195);
    EXPECT_DOUBLE_EQ(chart.model.lastPointX(), 1200);
    EXPECT_DOUBLE_EQ(chart.model.maxXLocation(), 1200);
    EXPECT_DOUBLE_EQ(chart.model.documentWidth(), 1260);
    EXPECT_EQ(chart.model.contentOffset(), QPointF(460, 0));
    EXPECT_EQ(chart.model.kLineEntity().count, 200);
    // The newest bar is the last one in view.
    EXPECT_EQ(chart.model.visibleBarFramesRange().end(), 200);
    EXPECT_EQ(chart.model.endDateText(), QStringLiteral("day 199"));
}

TEST(KlineModel, AHundredBarsFitAndDoNotScroll)
{
    Chart chart;
    chart.draw(dayBars(100));
    EXPECT_DOUBLE_EQ(chart.model.documentWidth(), 800); // 660 points, widened to the chart
    EXPECT_EQ(chart.model.contentOffset(), QPointF(0, 0));
    EXPECT_EQ(chart.model.visibleBarFramesRange(), (QZKlineChartModel::Range{0, 100}));
    EXPECT_EQ(chart.model.startDateText(), QStringLiteral("day 0"));
}

TEST(KlineModel, OlderBarsPrependedKeepTheSameBarsInView)
{
    Chart chart;
    chart.draw(dayBars(200, QStringLiteral("00700"), 100));
    const auto before = chart.model.visibleBarFramesRange();
    chart.draw(dayBars(300, QStringLiteral("00700"), 0));
    EXPECT_DOUBLE_EQ(chart.model.documentWidth(), 1860);
    EXPECT_EQ(chart.model.contentOffset(), QPointF(460 + 600, 0));
    const auto after = chart.model.visibleBarFramesRange();
    EXPECT_EQ(after.location, before.location + 100);
    EXPECT_EQ(after.length, before.length);
    EXPECT_EQ(chart.model.endDateText(), QStringLiteral("day 299"));
}

TEST(KlineModel, AnotherSecurityShowsItsNewestBarsAndTheSameOneKeepsItsPlace)
{
    Chart chart;
    chart.draw(dayBars(200));
    chart.model.setContentOffset(QPointF(100, 0));
    chart.model.setTipsRecord(chart.model.records().first());
    chart.draw(dayBars(200));
    EXPECT_EQ(chart.model.contentOffset(), QPointF(100, 0));
    EXPECT_TRUE(chart.model.tipsRecord().has_value());

    chart.draw(dayBars(200, QStringLiteral("00005")));
    EXPECT_EQ(chart.model.contentOffset(), QPointF(460, 0));
    EXPECT_FALSE(chart.model.tipsRecord().has_value());
}

TEST(KlineModel, ContentOffsetClampsOnlyAtTheFarEnd)
{
    Chart chart;
    chart.draw(dayBars(200)); // document 1260, view 800
    const struct
    {
        double asked;
        double used;
    } cases[] = {{500, 460}, {460, 460}, {459, 459}, {100, 100}, {0, 0}, {-30, -30}, {5000, 460}};
    for (const auto &c : cases) {
        chart.model.setContentOffset(QPointF(c.asked, 0));
        EXPECT_DOUBLE_EQ(chart.model.contentOffset().x(), c.used) << c.asked;
    }
    // A short document: any x that reaches its end becomes 0.
    Chart small;
    small.draw(dayBars(100));
    small.model.setContentOffset(QPointF(30, 0));
    EXPECT_DOUBLE_EQ(small.model.contentOffset().x(), 0);
}

TEST(KlineModel, VisibleBarsSearchIncludesThePartlyShownFirstSlot)
{
    Chart chart;
    chart.draw(dayBars(200));
    using Range = QZKlineChartModel::Range;
    const double h = 400;
    EXPECT_EQ(chart.model._visibleBarsInRect(QRectF(-500, 0, 100, h)), (Range{0, 1}));
    EXPECT_EQ(chart.model._visibleBarsInRect(QRectF(5000, 0, 100, h)), (Range{199, 0}));
    // 460 lies in the slot of bar 76 (457 to 462); 460 + 746 passes the last bar.
    EXPECT_EQ(chart.model._visibleBarsInRect(QRectF(460, 0, 746, h)), (Range{76, 124}));
    // The gap before bar 10 (61 to 62): the slot left of it is taken as well.
    EXPECT_EQ(chart.model._visibleBarsInRect(QRectF(60.5, 0, 12, h)), (Range{9, 3}));

    Chart empty;
    empty.draw(dayBars(0));
    EXPECT_EQ(empty.model._visibleBarsInRect(QRectF(0, 0, 100, h)), (Range{-1, 0}));
    EXPECT_EQ(empty.model.visibleCount(), 0);
    EXPECT_TRUE(empty.model.pointArray().isEmpty());
}

TEST(KlineModel, BarsWithAZeroHighAreDropped)
{
    QList<KLineChartRecordEntity> bars = {bar(1, 2, 1, 2, "a"), bar(0, 0, 0, 0, "zero"),
                                          bar(0.0001, 0.0001, 0.0001, 0.0001, "tiny"),
                                          bar(1, 2, 1, 2, "b")};
    bars[1].high = QStringLiteral("0.000");
    const auto kept = QZKlineChartModel::_removeUselessPoint(bars);
    ASSERT_EQ(kept.size(), 3);
    EXPECT_EQ(kept[0].date, "a");
    EXPECT_EQ(kept[1].date, "tiny");
    EXPECT_EQ(kept[2].date, "b");

    Chart chart;
    chart.draw(withBars(bars));
    EXPECT_EQ(chart.model.records().size(), 3);
    EXPECT_EQ(chart.model.kLineEntity().count, 3);

    QList<KLineChartRecordEntity> allZero = {bar(0, 0, 0, 0), bar(0, 0, 0, 0)};
    chart.draw(withBars(allZero));
    EXPECT_TRUE(chart.model.records().isEmpty());
    EXPECT_TRUE(chart.model.barFrames().empty());
    EXPECT_EQ(chart.model.visibleCount(), 0);
}

TEST(KlineModel, NumbersFollowEveryChangeOfTheRecords)
{
    Chart chart;
    chart.draw(dayBars(10));
    ASSERT_EQ(chart.model.barNumbers().size(), 10u);
    EXPECT_NEAR(chart.model.barNumbers()[9].high, 10.29, 1e-5);
    // Single precision, widened.
    EXPECT_EQ(chart.model.barNumbers()[9].high, double(float(10.29)));

    chart.model.kLineEntity().recordsOf<KLineChartRecordEntity>()->last().high = "15";
    chart.model.recordsChanged();
    chart.model.reloadData();
    EXPECT_EQ(chart.model.barNumbers()[9].high, 15);
    EXPECT_EQ(chart.model.maxValue(), 15);

    chart.draw(dayBars(4));
    EXPECT_EQ(chart.model.barNumbers().size(), 4u);
}

TEST(KlineModel, ZoomAndScrollReadNoText)
{
    Chart chart;
    chart.draw(dayBars(400));
    // Changed behind the model's back: a zoom or a scroll keeps the numbers read.
    chart.model.kLineEntity().recordsOf<KLineChartRecordEntity>()->last().high = "99";
    chart.model.expandKline();
    chart.model.setContentOffset(QPointF(100, 0));
    chart.model.setContentOffset(QPointF(5000, 0));
    EXPECT_NEAR(chart.model.barNumbers().back().high, 14.19, 1e-5);
    EXPECT_LT(chart.model.maxValue(), 15);
    chart.model.recordsChanged();
    chart.model.drawKLineAtVisibleRect();
    EXPECT_EQ(chart.model.barNumbers().back().high, 99);
    EXPECT_EQ(chart.model.maxValue(), 99);
}

TEST(KlineModel, AChangeFromABarReadsTheNumbersAgainFromThatBarOnly)
{
    Chart chart;
    chart.draw(dayBars(400));
    QList<KLineChartRecordEntity> &bars =
        *chart.model.kLineEntity().recordsOf<KLineChartRecordEntity>();
    // Bar 390 changes unannounced, the newest bar announced.
    bars[390].high = "50";
    bars.last().high = "60";
    chart.model.recordsChanged(399);
    chart.model.drawKLineAtVisibleRect();
    EXPECT_EQ(chart.model.barNumbers()[399].high, 60);
    EXPECT_NEAR(chart.model.barNumbers()[390].high, 14.10, 1e-5);

    // A bar opened at the end: the numbers grow by it.
    KLineChartRecordEntity opened = bars.last();
    opened.high = "70";
    bars.append(opened);
    chart.model.recordsChanged(400);
    chart.model.reloadData();
    ASSERT_EQ(chart.model.barNumbers().size(), 401u);
    EXPECT_EQ(chart.model.barNumbers()[400].high, 70);
    EXPECT_EQ(chart.model.maxValue(), 70);

    // Two changes before a redraw: from the earlier one.
    chart.model.recordsChanged(395);
    chart.model.recordsChanged(380);
    chart.model.drawKLineAtVisibleRect();
    EXPECT_EQ(chart.model.barNumbers()[390].high, 50);

    // A bar dropped unannounced: all bars again.
    bars.removeFirst();
    chart.model.reloadData();
    ASSERT_EQ(chart.model.barNumbers().size(), 400u);
    EXPECT_EQ(chart.model.barNumbers()[389].high, 50);
}

TEST(KlineModel, TellsTheFirstBarChangedSinceAVersion)
{
    Chart chart;
    chart.draw(dayBars(300));
    const quint64 drawn = chart.model.recordsVersion();
    chart.model.recordsChanged(250);
    const quint64 afterFirst = chart.model.recordsVersion();
    chart.model.recordsChanged(280);
    chart.model.recordsChanged(120);
    chart.model.recordsChanged(299);
    struct Case
    {
        quint64 since;
        qsizetype first;
    };
    const Case cases[] = {
        {drawn, 120},
        {afterFirst, 120},
        {afterFirst + 2, 299},
        {chart.model.recordsVersion(), 300}, // nothing since
        {0, 0},                              // no version
        {chart.model.recordsVersion() + 1, 0},
    };
    for (const Case &c : cases)
        EXPECT_EQ(chart.model.firstChangedSince(c.since), c.first) << c.since;
    // Versions long gone cannot tell.
    for (int i = 0; i < 100; ++i)
        chart.model.recordsChanged(299);
    EXPECT_EQ(chart.model.firstChangedSince(drawn), 0);
    EXPECT_EQ(chart.model.firstChangedSince(chart.model.recordsVersion() - 3), 299);
}

// The live snapshot's trade status and trading day (a half day closed at
// noon) stay over new bars of the same security, which carry neither.
TEST(KlineModel, TheSnapshotsTradeStatusStaysOverTheSameSecuritysBars)
{
    QZKlineChartModel model(true, false);
    model.drawKLineChart(dayBars(20), false, true);
    model.kLineEntity().setTradeStatusCode(QStringLiteral("5"));
    model.kLineEntity().time = QStringLiteral("20261231");
    model.drawKLineChart(dayBars(21), false, true);
    EXPECT_EQ(model.kLineEntity().tradeStatusCode(), "5");
    EXPECT_EQ(model.kLineEntity().time, "20261231");
    EXPECT_EQ(model.kLineEntity().recordCount(), 21);
    model.drawKLineChart(dayBars(21, QStringLiteral("00005")), false, true);
    EXPECT_EQ(model.kLineEntity().tradeStatusCode(), "");
    EXPECT_EQ(model.kLineEntity().time, "");
}

TEST(KlineModel, DrawnBeforeLayoutShowsTheNewestBarsOnceSized)
{
    QZKlineChartModel model(true, false);
    model.drawKLineChart(dayBars(200), false, true);
    EXPECT_EQ(model.visibleCount(), 0);
    model.setViewSize(QSizeF(800, 420));
    EXPECT_EQ(model.contentOffset(), QPointF(460, 0));
    EXPECT_EQ(model.visibleBarFramesRange().end(), 200);
    // Growing wider than the document brings the view back to 0.
    model.setViewSize(QSizeF(1400, 420));
    EXPECT_DOUBLE_EQ(model.documentWidth(), 1400);
    EXPECT_EQ(model.contentOffset(), QPointF(0, 0));
    EXPECT_EQ(model.visibleBarFramesRange(), (QZKlineChartModel::Range{0, 200}));
}

// ---- Zoom --------------------------------------------------------------------------------

TEST(KlineModel, ZoomTableClampsTheLevel)
{
    const struct
    {
        qint64 level;
        double width;
        double padding;
    } rows[] = {{-3, 1, 0}, {0, 1, 0}, {1, 1, 0},  {2, 1, 1},  {3, 3, 1},   {4, 5, 1},  {5, 5, 3},
                {6, 9, 3},  {7, 9, 5}, {8, 13, 5}, {9, 23, 5}, {10, 33, 5}, {15, 33, 5}};
    for (const auto &row : rows) {
        double width = -1;
        double padding = -1;
        QZKlineChartModel::updateKlineWidth(&width, &padding, row.level);
        EXPECT_EQ(width, row.width) << row.level;
        EXPECT_EQ(padding, row.padding) << row.level;
    }
}

TEST(KlineModel, ZoomStopsAtBothEnds)
{
    Chart chart;
    chart.draw(dayBars(200));
    int redraws = 0;
    chart.model.onRedraw = [&redraws] { ++redraws; };
    for (int i = 0; i < 6; ++i)
        chart.model.expandKline();
    EXPECT_EQ(chart.model.kLineLvl(), 10);
    redraws = 0;
    chart.model.expandKline();
    EXPECT_EQ(redraws, 0);
    EXPECT_EQ(chart.model.kLineWidth(), 33);
    for (int i = 0; i < 9; ++i)
        chart.model.shrinkKline();
    EXPECT_EQ(chart.model.kLineLvl(), 1);
    redraws = 0;
    chart.model.shrinkKline();
    EXPECT_EQ(redraws, 0);
    EXPECT_EQ(chart.model.kLineWidth(), 1);
    EXPECT_EQ(chart.model.kLinePadding(), 0);
}

TEST(KlineModel, ZoomKeepsTheNewestBarLastWithOneEmptySlot)
{
    Chart chart;
    chart.draw(dayBars(200));
    ASSERT_EQ(chart.model.visibleBarFramesRange().end(), 200);
    chart.model.expandKline(); // level 5: slot of 8
    EXPECT_EQ(chart.model.kLineLvl(), 5);
    EXPECT_DOUBLE_EQ(chart.model.contentOffset().x(), 8 + 8 * 200 - 800 + 54);
    EXPECT_EQ(chart.model.visibleBarFramesRange().end(), 200);
    const double lastRight = chart.model.barFrames().back() + chart.model.kLineWidth();
    EXPECT_DOUBLE_EQ(chart.model.priceFrame().right() - lastRight, 8);
    EXPECT_FALSE(chart.model.reloadByExpension());
}

TEST(KlineModel, ZoomKeepsTheLastVisibleBarInPlace)
{
    Chart chart;
    chart.draw(dayBars(400));
    chart.model.setContentOffset(QPointF(900, 0));
    const qsizetype end = chart.model.visibleBarFramesRange().end();
    ASSERT_LT(end, 400);
    for (auto step : {&QZKlineChartModel::expandKline, &QZKlineChartModel::shrinkKline,
                      &QZKlineChartModel::shrinkKline}) {
        (chart.model.*step)();
        EXPECT_EQ(chart.model.visibleBarFramesRange().end(), end) << chart.model.kLineLvl();
        // The last visible bar ends by the pane's right edge.
        const double lastRight =
            chart.model.barFrames()[size_t(end - 1)] + chart.model.kLineWidth();
        EXPECT_LE(lastRight, chart.model.priceFrame().right());
        EXPECT_GT(lastRight + chart.model.kLineWidth() + chart.model.kLinePadding(),
                  chart.model.priceFrame().right());
    }
}

// Zooming out until the bars no longer reach the price axis asks the owner
// for older ones, whether or not the pointer is over the chart (the zoom
// button is beside it); zooming while they fill the width asks nothing.
TEST(KlineModel, ZoomingOutPastTheBarsHeldAsksForOlderBars)
{
    Chart chart;
    PagingOwner owner;
    chart.model.setScrollViewDelegate(&owner);
    chart.draw(dayBars(200));
    ASSERT_EQ(chart.model.kLineLvl(), 4);
    ASSERT_FALSE(chart.model.isMouseEnter());
    chart.model.shrinkKline(); // level 3: 200 slots of 4 fill 800
    EXPECT_EQ(owner.pagingRequests, 0);
    chart.model.shrinkKline(); // level 2: slots of 2 end at 456
    EXPECT_EQ(owner.pagingRequests, 1);
    chart.model.shrinkKline();
    EXPECT_EQ(owner.pagingRequests, 2);
    chart.model.expandKline();
    EXPECT_EQ(owner.pagingRequests, 2);
}

// Month K goes the day K's way: zoomed out until its bars stop short of the
// price axis it asks for older months, and once they are in front of the
// bars held the newest month is by the axis again.
TEST(KlineModel, MonthKZoomedOutPastItsBarsEndsAtThePriceAxisOnceOlderMonthsArrive)
{
    Chart chart;
    PagingOwner owner;
    chart.model.setScrollViewDelegate(&owner);
    KLineChartEntity months = dayBars(143, QStringLiteral("00700"), 200);
    months.entityType = 4;
    chart.draw(months);
    chart.model.shrinkKline(); // level 3: 143 slots of 4 end at 572
    ASSERT_EQ(chart.model.kLineLvl(), 3);
    ASSERT_EQ(owner.pagingRequests, 1);
    KLineChartEntity more = dayBars(343, QStringLiteral("00700"));
    more.entityType = 4;
    chart.draw(more);
    qz::test::expectNewestBarByThePriceAxis(chart.model);
    EXPECT_EQ(chart.model.visibleBarFramesRange().end(), 343);
}

// A month K of a security listed two years ago has no older months to get:
// it asks on every zoom out as the day K does, and lays its 24 bars out as
// the day K lays out as few, from the left edge with the room after the
// newest bar empty and the view unscrolled.
TEST(KlineModel, MonthKWhoseHistoryRunsOutLaysOutAsTheDayK)
{
    Chart month;
    Chart day;
    PagingOwner monthOwner;
    PagingOwner dayOwner;
    month.model.setScrollViewDelegate(&monthOwner);
    day.model.setScrollViewDelegate(&dayOwner);
    KLineChartEntity listed = dayBars(24);
    listed.entityType = 4;
    month.draw(listed);
    day.draw(dayBars(24));
    for (int level = 3; level >= 1; --level) {
        SCOPED_TRACE(level);
        month.model.shrinkKline();
        day.model.shrinkKline();
        const QZKlineChartModel &m = month.model;
        ASSERT_EQ(m.kLineLvl(), level);
        EXPECT_EQ(monthOwner.pagingRequests, 4 - level);
        EXPECT_EQ(monthOwner.pagingRequests, dayOwner.pagingRequests);
        EXPECT_EQ(m.barFrames(), day.model.barFrames());
        EXPECT_EQ(m.contentOffset(), day.model.contentOffset());
        EXPECT_DOUBLE_EQ(m.contentOffset().x(), 0);
        EXPECT_DOUBLE_EQ(m.barFrames().front(), m.leftMargin() + m.kLinePadding());
        EXPECT_DOUBLE_EQ(m.lastPointX(), 24 * (m.kLineWidth() + m.kLinePadding()));
        EXPECT_DOUBLE_EQ(m.documentWidth(), 800);
        EXPECT_EQ(m.visibleBarFramesRange().location, 0);
        EXPECT_EQ(m.visibleBarFramesRange().end(), 24);
    }
}

// ---- Paging ------------------------------------------------------------------------------

TEST(KlineModel, PagingThresholdByZoomLevel)
{
    Chart chart;
    chart.draw(dayBars(2000));
    EXPECT_DOUBLE_EQ(chart.model.pagingThreshold(), 200); // level 4: 6 x 150 is capped
    for (int i = 0; i < 3; ++i)
        chart.model.shrinkKline();
    EXPECT_DOUBLE_EQ(chart.model.pagingThreshold(), 150); // level 1: 1 x 150
}

TEST(KlineModel, PagingIsAskedOnlyWhileThePointerIsInside)
{
    Chart chart;
    PagingOwner owner;
    chart.model.setScrollViewDelegate(&owner);
    chart.draw(dayBars(2000));

    chart.model.setContentOffset(QPointF(0, 0));
    EXPECT_EQ(owner.pagingRequests, 0);
    chart.model.setIsMouseEnter(true);
    EXPECT_EQ(owner.pagingRequests, 0); // not until the next scroll

    chart.model.setContentOffset(QPointF(190, 0));
    EXPECT_EQ(owner.pagingRequests, 1); // level 4: within 200
    chart.model.setContentOffset(QPointF(201, 0));
    EXPECT_EQ(owner.pagingRequests, 1);
    chart.model.setContentOffset(QPointF(150, 0));
    EXPECT_EQ(owner.pagingRequests, 2); // every qualifying scroll asks

    for (int i = 0; i < 3; ++i)
        chart.model.shrinkKline();
    owner.pagingRequests = 0;
    chart.model.setContentOffset(QPointF(160, 0));
    EXPECT_EQ(owner.pagingRequests, 0); // level 1: only within 150
    chart.model.setContentOffset(QPointF(150, 0));
    EXPECT_EQ(owner.pagingRequests, 1);

    chart.model.setIsMouseEnter(false);
    chart.model.setContentOffset(QPointF(0, 0));
    EXPECT_EQ(owner.pagingRequests, 1);
}

TEST(KlineModel, PointerFollowsTheSlidingDocument)
{
    Chart chart;
    chart.draw(dayBars(400));
    chart.model.setIsMouseEnter(true);
    chart.model.setMousePoint(QPointF(300, 200));
    chart.model.setContentOffset(QPointF(700, 0));
    EXPECT_EQ(chart.model.mousePInDocumentView(), QPointF(1000, 200));
}

TEST(KlineModel, EveryRedrawReportsTheLastVisibleBar)
{
    Chart chart;
    PagingOwner owner;
    chart.model.setScrollViewDelegate(&owner);
    chart.draw(dayBars(400));
    EXPECT_EQ(owner.lastShown, "day 399");
    chart.model.setIsMouseEnter(true);
    chart.model.setContentOffset(QPointF(600, 0));
    EXPECT_EQ(owner.lastShown,
              QStringLiteral("day %1").arg(chart.model.visibleBarFramesRange().end() - 1));
}

// ---- Price range and axes ------------------------------------------------------------------

// The step search answering a fixed price step, with the height it gives.
void fixedStep(QZKlineChartModel &model, double step)
{
    model.stepSearch = [step](qint64, qint64, double height, double high, double low,
                              double *padHeight, double *padPrice, qint64 *count) {
        if (!(height > 0))
            return;
        *padPrice = step;
        *padHeight = height * step / (high - low);
        *count = qint64(height / *padHeight);
    };
}

QList<KLineChartRecordEntity> tenToTwelve()
{
    return {bar(10.0, 11.0, 10.5, 10.8), bar(10.5, 12.0, 11.0, 11.5), bar(10.8, 11.6, 11.0, 11.2)};
}

TEST(KlineAxis, TenToTwelveWithAHalfStep)
{
    Chart chart(QSizeF(800, 420)); // a price pane of 400 points
    fixedStep(chart.model, 0.5);
    chart.draw(withBars(tenToTwelve()));
    EXPECT_DOUBLE_EQ(chart.model.priceFrame().height(), 400);
    EXPECT_DOUBLE_EQ(chart.model.maxValue(), 12.0);
    EXPECT_DOUBLE_EQ(chart.model.minValue(), 10.0);
    EXPECT_DOUBLE_EQ(chart.model.padHeight(), 87);
    const QList<double> lines = chart.model.gridLines();
    ASSERT_EQ(lines.size(), 5);
    const double expected[] = {24, 111, 198, 285, 372};
    for (int i = 0; i < 5; ++i)
        EXPECT_NEAR(lines[i], expected[i], 1e-9);
    // Each grid line's price sits at its height.
    EXPECT_NEAR(chart.model.yForValue(10.5), 111, 1e-9);
    // Tags beside the lines, in the document, right of the pane; the top one
    // would pass the upper band and is left out.
    const auto tags = chart.model.tags();
    ASSERT_EQ(tags.size(), 4);
    EXPECT_EQ(tags[0].text, "10.000");
    EXPECT_EQ(tags[3].text, "11.500");
    const double py = chart.model.priceFrame().y();
    EXPECT_DOUBLE_EQ(tags[0].frame.y(), std::trunc(py + 24 - 6 + 2));
    EXPECT_DOUBLE_EQ(tags[0].frame.x(), std::trunc(chart.model.priceFrame().right()) + 2);
    EXPECT_DOUBLE_EQ(tags[0].frame.width(), 52);
}

TEST(KlineAxis, TheRealStepSearchPicksAStepOfTheLadder)
{
    Chart chart(QSizeF(800, 420));
    chart.draw(withBars(tenToTwelve()));
    double padHeight = 0;
    double padPrice = 0;
    qint64 count = 0;
    KLineCommon::klineDrawForMarket(0, 0, 348, 12.0, 10.0, &padHeight, &padPrice, &count);
    EXPECT_DOUBLE_EQ(chart.model.padPrice(), padPrice);
    EXPECT_DOUBLE_EQ(chart.model.padHeight(), padHeight);
    EXPECT_EQ(chart.model.pricePadCount(), count);
    EXPECT_FALSE(chart.model.gridLines().isEmpty());
}

TEST(KlineAxis, EachTagStandsAtTheHeightOfItsPrice)
{
    // A warrant's minutes within three price steps, and an A share whose range
    // falls between the series' single-precision steps: no step of the series
    // fits, and the tags must still read the prices beside them.
    struct Case
    {
        const char *what;
        qint64 market;
        QList<KLineChartRecordEntity> bars;
        int tagsAtLeast;
    };
    const Case cases[] = {
        {"warrant 0.083 to 0.086",
         0,
         {bar(0.083, 0.084, 0.084, 0.083), bar(0.084, 0.086, 0.084, 0.086),
          bar(0.085, 0.086, 0.086, 0.085)},
         3},
        {"A share 10.0 to 10.2", 1, {bar(10.0, 10.1, 10.0, 10.1), bar(10.1, 10.2, 10.1, 10.2)}, 4},
    };
    for (const Case &c : cases) {
        Chart chart(QSizeF(800, 352)); // a price pane of 300 usable points
        chart.model.setMarketType(c.market);
        chart.draw(withBars(c.bars));
        const double py = chart.model.priceFrame().y();
        const auto tags = chart.model.tags();
        EXPECT_GE(tags.size(), c.tagsAtLeast) << c.what;
        for (const QZKlineTag &tag : tags) {
            bool ok = false;
            const double price = tag.text.toDouble(&ok);
            ASSERT_TRUE(ok) << c.what << " " << tag.text.toStdString();
            EXPECT_NEAR(tag.frame.y() + 4, py + chart.model.yForValue(price), 1.0)
                << c.what << " " << tag.text.toStdString();
        }
    }
}

// In the percentage style a Hong Kong range below its base found no step:
// the axis drew no grid and no tag at all.
TEST(KlineAxis, APercentageRangeBelowItsBaseTagsEachLineWithItsChange)
{
    Chart chart(QSizeF(800, 352));
    chart.model.setScaleTagsType(2);
    QList<KLineChartRecordEntity> bars = {bar(0.083, 0.084, 0.084, 0.083),
                                          bar(0.084, 0.086, 0.084, 0.086)};
    bars[0].yClose = QStringLiteral("0.085");
    chart.draw(withBars(bars));
    const double base = chart.model.firstVisibleRecordYClose();
    ASSERT_NEAR(base, 0.085, 1e-6);
    const double py = chart.model.priceFrame().y();
    const auto tags = chart.model.tags();
    ASSERT_GE(tags.size(), 3);
    for (const qz::QZKlineTag &tag : tags) {
        bool ok = false;
        const double percent = QString(tag.text).remove(QLatin1Char('%')).toDouble(&ok);
        ASSERT_TRUE(ok) << tag.text.toStdString();
        EXPECT_NEAR(tag.frame.y() + 6, py + chart.model.yForValue(base * (1 + percent / 100)), 1.0)
            << tag.text.toStdString();
    }
}

TEST(KlineAxis, TheLeftOfTwoEqualHighsAndLowsIsMarked)
{
    Chart chart;
    chart.draw(withBars({bar(10.5, 11, 10.6, 10.9), bar(10, 12, 11, 11.5), bar(10.6, 11.5, 11, 11),
                         bar(10, 12, 11, 11.2), bar(10.4, 10.8, 10.5, 10.6)}));
    EXPECT_EQ(chart.model.maxValueIndex(), 1);
    EXPECT_EQ(chart.model.minValueIndex(), 1);
    ASSERT_TRUE(chart.model.maxMark().visible);
    EXPECT_EQ(chart.model.maxMark().text, "12");
    EXPECT_EQ(chart.model.minMark().text, "10");
}

TEST(KlineAxis, BarsWithAZeroLowTakeNoPartInTheRange)
{
    Chart chart;
    QList<KLineChartRecordEntity> bars = {bar(10, 11, 10, 11), bar(0, 50, 10, 11),
                                          bar(10.2, 10.8, 10, 11)};
    chart.draw(withBars(bars));
    EXPECT_DOUBLE_EQ(chart.model.maxValue(), 11);
    EXPECT_DOUBLE_EQ(chart.model.minValue(), 10);
    // It still gets its points.
    EXPECT_EQ(chart.model.pointArray().size(), 3);

    // Also when it is the newest bar in view.
    chart.draw(withBars({bar(10, 11, 10, 11), bar(10.2, 10.8, 10, 11), bar(0, 50, 10, 11)}));
    EXPECT_DOUBLE_EQ(chart.model.maxValue(), 11);
    EXPECT_DOUBLE_EQ(chart.model.minValue(), 10);
    EXPECT_EQ(chart.model.maxValueIndex(), 0);
    EXPECT_EQ(chart.model.minValueIndex(), 0);
    EXPECT_TRUE(chart.model.minMark().visible);
}

TEST(KlineAxis, PointsOfTheVisibleBars)
{
    Chart chart;
    chart.draw(withBars(tenToTwelve()));
    const auto points = chart.model.pointArray();
    ASSERT_EQ(points.size(), 3);
    EXPECT_DOUBLE_EQ(points[0].high.x(), 2.5);
    EXPECT_DOUBLE_EQ(points[2].close.x(), 2.5 + 12);
    EXPECT_DOUBLE_EQ(points[1].high.y(), 24 + 348);
    EXPECT_DOUBLE_EQ(points[0].low.y(), 24);
    EXPECT_EQ(points[1].index, 1);
    EXPECT_EQ(points[0].price, "10.8");
    EXPECT_EQ(points[0].date, "");
}

TEST(KlineAxis, PercentStyleDrawsTheBaseLineOnceWithSignedTags)
{
    Chart chart;
    chart.model.setScaleTagsType(2);
    // A step of 1.23% of the base price, 50 points high.
    double stepHeight = 0;
    chart.model.stepSearch = [&stepHeight](qint64, qint64 style, double height, double high,
                                           double low, double *padHeight, double *padPrice,
                                           qint64 *count) {
        EXPECT_EQ(style, 2);
        *padPrice = 0.0123;
        *padHeight = stepHeight = height * 0.0123 / (high - low);
        *count = qint64(height / *padHeight);
    };
    QList<KLineChartRecordEntity> bars = {bar(9.5, 10.4, 10, 10.2), bar(9.8, 10.5, 10.2, 10.1)};
    bars[0].yClose = QStringLiteral("10");
    chart.draw(withBars(bars));
    EXPECT_DOUBLE_EQ(chart.model.firstVisibleRecordYClose(), 10);
    EXPECT_NEAR(chart.model.padPrice(), 0.123, 1e-9);

    const double yBase = chart.model.yForValue(10);
    int baseLines = 0;
    for (double y : chart.model.gridLines())
        baseLines += std::abs(y - yBase) < 1e-6 ? 1 : 0;
    EXPECT_EQ(baseLines, 1);

    const double py = chart.model.priceFrame().y();
    const auto tagAt = [&](double y) {
        for (const auto &tag : chart.model.tags()) {
            if (tag.frame.y() == std::trunc(std::max(py + 2, py + y - 6)))
                return tag.text;
        }
        return QString();
    };
    EXPECT_EQ(tagAt(yBase), "0.00%");
    ASSERT_GT(stepHeight, 30);
    EXPECT_EQ(tagAt(yBase + stepHeight), "+1.23%");
    EXPECT_EQ(tagAt(yBase - stepHeight), "-1.23%");
    int baseTags = 0;
    for (const auto &tag : chart.model.tags())
        baseTags += tag.text == "0.00%" ? 1 : 0;
    EXPECT_EQ(baseTags, 1);
}

TEST(KlineAxis, PercentStyleWithABaseFarAboveTheBarsKeepsToThePane)
{
    Chart chart;
    chart.model.setScaleTagsType(2);
    QList<KLineChartRecordEntity> bars = {bar(10, 11, 10.5, 10.8), bar(10.5, 12, 11, 11.5)};
    // 14 stands at twice the pane's usable height above the lowest price.
    bars[0].yClose = QStringLiteral("14");
    chart.draw(withBars(bars));
    EXPECT_GT(chart.model.yForValue(14), chart.model.priceFrame().height());
    ASSERT_FALSE(chart.model.gridLines().isEmpty());
    for (double y : chart.model.gridLines()) {
        EXPECT_GE(y, 24);
        EXPECT_LE(y, chart.model.priceFrame().height());
    }
    for (const auto &tag : chart.model.tags()) {
        EXPECT_LT(tag.frame.y(), chart.model.documentHeight());
        EXPECT_TRUE(tag.text.startsWith('-')) << tag.text.toStdString();
    }
}

TEST(KlineAxis, PercentStyleWithoutABasePriceDrawsNoGrid)
{
    Chart chart;
    chart.model.setScaleTagsType(2);
    QList<KLineChartRecordEntity> bars = {bar(9.5, 10.4, 10, 10.2), bar(9.8, 10.5, 10.2, 10.1)};
    bars[0].yClose.clear();
    bars[0].open = QStringLiteral("0");
    chart.draw(withBars(bars));
    EXPECT_EQ(chart.model.padPrice(), 0);
    EXPECT_TRUE(chart.model.gridLines().isEmpty());
    EXPECT_TRUE(chart.model.tags().isEmpty());
}

TEST(KlineAxis, LogAxisPercentStyleWithoutABasePriceWritesNoTags)
{
    Chart chart;
    chart.model.setCoordsType(1);
    chart.model.setScaleTagsType(2);
    QList<KLineChartRecordEntity> bars = {bar(9.5, 10.4, 10, 10.2), bar(9.8, 10.5, 10.2, 10.1)};
    bars[0].yClose.clear();
    bars[0].open = QStringLiteral("0");
    chart.draw(withBars(bars));
    EXPECT_TRUE(chart.model.tags().isEmpty());
}

// Before its first bars the range is 0 to 0, which has no price to write:
// no tag, on any axis or style.
TEST(KlineAxis, AnEmptyChartWritesNoPriceTags)
{
    for (qint64 coords : {0, 1}) {
        for (qint64 style : {0, 1, 2}) {
            Chart chart;
            chart.model.setCoordsType(coords);
            chart.model.setScaleTagsType(style);
            chart.draw(dayBars(0));
            EXPECT_TRUE(chart.model.tags().isEmpty()) << coords << style;
        }
    }
    // A single flat bar is data: its flat scale keeps its tags.
    Chart flat;
    flat.draw(withBars({bar(10, 10, 10, 10)}));
    ASSERT_FALSE(flat.model.tags().isEmpty());
    EXPECT_EQ(flat.model.tags().first().text.left(2), "9.");

    // Bars that go away again take their tags with them.
    Chart emptied;
    emptied.draw(dayBars(20));
    ASSERT_FALSE(emptied.model.tags().isEmpty());
    emptied.draw(dayBars(0, QStringLiteral("00005")));
    EXPECT_TRUE(emptied.model.tags().isEmpty());
}

TEST(KlineAxis, LogAxisSkipsCrowdedTagsButKeepsTheirLines)
{
    Chart chart;
    fixedStep(chart.model, 2);
    chart.model.setCoordsType(1);
    chart.draw(withBars({bar(10, 40, 20, 30), bar(30, 100, 40, 90)}));
    const auto lines = chart.model.gridLines();
    const auto tags = chart.model.tags();
    EXPECT_EQ(lines.size(), 46); // 10, 12 ... 100
    EXPECT_LT(tags.size(), lines.size());
    EXPECT_GT(tags.size(), 10);
    for (qsizetype i = 1; i < tags.size(); ++i)
        EXPECT_GE(tags[i].frame.y() - tags[i - 1].frame.y(), 7) << i;
    EXPECT_EQ(tags.first().text, "10.000");
    EXPECT_EQ(tags.first().frame.height(), 10);
}

TEST(KlineAxis, LogAxisPercentTagsWalkFromTheBasePrice)
{
    Chart chart;
    chart.model.setCoordsType(1);
    chart.model.setScaleTagsType(2);
    QList<KLineChartRecordEntity> bars = {bar(8, 11, 10, 10.5), bar(9, 16, 10.5, 15)};
    bars[0].yClose = QStringLiteral("10");
    chart.draw(withBars(bars));
    const double py = chart.model.priceFrame().y();
    const double yBase = py + chart.model.yForValue(10);
    QList<QZKlineTag> up;
    QList<QZKlineTag> down;
    for (const auto &tag : chart.model.tags()) {
        EXPECT_EQ(tag.frame.height(), 10);
        (tag.frame.y() >= std::trunc(yBase - 4) ? up : down).append(tag);
    }
    ASSERT_FALSE(up.isEmpty());
    ASSERT_FALSE(down.isEmpty());
    EXPECT_EQ(up.first().text, "0.00%");
    EXPECT_DOUBLE_EQ(up.first().frame.y(), std::trunc(yBase - 4));
    // Steps of (16 - 8) / 8 rows = 1.0 in price: 10% of the base each.
    EXPECT_EQ(up[1].text, "+10.00%");
    EXPECT_EQ(down.first().text, "-10.00%");
    for (qsizetype i = 1; i < up.size(); ++i)
        EXPECT_GE(up[i].frame.y() - up[i - 1].frame.y(), 7);
    for (qsizetype i = 1; i < down.size(); ++i)
        EXPECT_GE(down[i - 1].frame.y() - down[i].frame.y(), 9);
    for (const auto &tag : down)
        EXPECT_TRUE(tag.text.startsWith('-')) << tag.text.toStdString();
}

TEST(KlineAxis, AllSixAxisAndStyleCombinationsEnd)
{
    for (qint64 coords : {0, 1}) {
        for (qint64 style : {0, 1, 2}) {
            for (double height : {420.0, 120.0, 70.0, 52.0, 30.0}) {
                Chart chart(QSizeF(800, height));
                chart.model.setCoordsType(coords);
                chart.model.setScaleTagsType(style);
                chart.draw(withBars(tenToTwelve()));
                const double H = chart.model.priceFrame().height();
                const double py = chart.model.priceFrame().y();
                for (double y : chart.model.gridLines()) {
                    EXPECT_GE(y, 24) << coords << style << height;
                    EXPECT_LE(y, H - 28) << coords << style << height;
                }
                for (const auto &tag : chart.model.tags())
                    EXPECT_LE(tag.frame.y(), py + H) << coords << style << height;
                if (height == 420.0) {
                    EXPECT_FALSE(chart.model.gridLines().isEmpty()) << coords << style;
                    EXPECT_FALSE(chart.model.tags().isEmpty()) << coords << style;
                }
            }
        }
    }
}

TEST(KlineAxis, GeometricStyleNeedsFortyPoints)
{
    Chart tall;
    tall.model.setScaleTagsType(1);
    tall.draw(withBars(tenToTwelve()));
    ASSERT_FALSE(tall.model.tags().isEmpty());
    ASSERT_FALSE(tall.model.gridLines().isEmpty());
    // 8 rows of 40 points in 348; the price at the pane's bottom edge is
    // 10 - 24 x 2 / 348, and each line's price is the previous one's x ratio.
    const double base0 = 10 - 24 * 2 / 348.0;
    const double ratio = std::pow(12 / base0, 1 / 8.0);
    const double y1 = (base0 * ratio - base0) * 348 / 2;
    ASSERT_NEAR(y1, 42.6, 0.1);
    EXPECT_NEAR(tall.model.gridLines().first(), y1, 1e-9);
    // The first tag stands at the first geometric line, with that line's price.
    const double py = tall.model.priceFrame().y();
    const auto first = tall.model.tags().first();
    EXPECT_DOUBLE_EQ(first.frame.y(), std::trunc(py + y1 - 4));
    EXPECT_EQ(first.text, "10.107");
    // The top line is the highest price, 28 points below the top.
    EXPECT_NEAR(tall.model.gridLines().last(), 372, 1e-6);

    // 90 points of pane: 38 usable, no geometric row.
    Chart low(QSizeF(800, 110));
    low.model.setScaleTagsType(1);
    low.draw(withBars(tenToTwelve()));
    EXPECT_DOUBLE_EQ(low.model.priceFrame().height(), 90);
    EXPECT_TRUE(low.model.gridLines().isEmpty());
    EXPECT_TRUE(low.model.tags().isEmpty());
}

TEST(KlineAxis, LogAxisGeometricRowsAreEvenlySpaced)
{
    Chart chart;
    chart.model.setCoordsType(1);
    chart.model.setScaleTagsType(1);
    chart.draw(withBars({bar(10, 20, 12, 15), bar(15, 40, 16, 38)}));
    // 8 rows of 348 / 8 points from 24 up; prices grow by (40 / 10)^(1/8) a row.
    const auto lines = chart.model.gridLines();
    ASSERT_EQ(lines.size(), 9);
    for (int k = 0; k < 9; ++k)
        EXPECT_NEAR(lines[k], 24 + k * 348 / 8.0, 1e-9) << k;
    const auto tags = chart.model.tags();
    ASSERT_GE(tags.size(), 8);
    EXPECT_EQ(tags[0].text, "10.000");
    EXPECT_EQ(tags[2].text, KLineCommon::floatPriceToString(10 * std::pow(4, 2 / 8.0), 0, false));
    const double py = chart.model.priceFrame().y();
    EXPECT_DOUBLE_EQ(tags[0].frame.y(), std::trunc(py + 24 - 5) + 1);
    EXPECT_DOUBLE_EQ(tags[0].frame.height(), 10);
}

TEST(KlineAxis, FlatRangeUsesTheMiddleAndFallsBackToFlatRows)
{
    Chart chart;
    chart.draw(withBars({bar(10, 10, 10, 10), bar(10, 10, 10, 10)}));
    EXPECT_EQ(chart.model.maxValue(), chart.model.minValue());
    EXPECT_DOUBLE_EQ(chart.model.pointArray()[0].high.y(), 24 + 348 / 2.0);
    EXPECT_DOUBLE_EQ(chart.model.padHeight(), 30);
    EXPECT_FALSE(chart.model.gridLines().isEmpty());
    EXPECT_DOUBLE_EQ(chart.model.gridLines().first(), 24);
    // Both marks on one height: their labels are pushed 4 points apart each way.
    const auto &high = chart.model.maxMark();
    const auto &low = chart.model.minMark();
    const double y = 24 + 348 / 2.0;
    EXPECT_DOUBLE_EQ(high.labelFrame.y(), std::trunc(y - 6) + 3 + 4);
    EXPECT_DOUBLE_EQ(low.labelFrame.y(), std::trunc(y - 6) - 3 - 4);
    EXPECT_DOUBLE_EQ(high.markFrame.y(), std::trunc(y) + 3);
    EXPECT_DOUBLE_EQ(low.markFrame.y(), std::trunc(y) - 3);
}

TEST(KlineAxis, HighestMarkNearTheRightEdgeFlipsLeft)
{
    Chart chart;
    chart.model.textWidth = [](const QString &) { return 20.0; };
    QList<KLineChartRecordEntity> bars;
    for (int i = 0; i < 200; ++i)
        bars.append(bar(10, 11, 10.5, 10.6));
    bars[2].low = QStringLiteral("9");     // lowest near the left
    bars[198].high = QStringLiteral("12"); // highest near the right
    chart.draw(withBars(bars));
    const auto &high = chart.model.maxMark();
    const auto &low = chart.model.minMark();
    const qsizetype hi = chart.model.maxValueIndex();
    const double px = chart.model.pointArray()[hi].high.x();
    EXPECT_DOUBLE_EQ(high.markFrame.x(), std::trunc(px - 32));
    EXPECT_DOUBLE_EQ(high.labelFrame.x(), std::trunc(px - 32) - 30 - 2);
    EXPECT_DOUBLE_EQ(high.labelFrame.width(), 30);
    const double qx = chart.model.pointArray()[chart.model.minValueIndex()].low.x();
    EXPECT_DOUBLE_EQ(low.markFrame.x(), std::trunc(qx));
    EXPECT_DOUBLE_EQ(low.labelFrame.x(), std::trunc(qx) + 32 - 2);
}

// ---- Overlays ------------------------------------------------------------------------------

QList<KLineChartRecordEntity> belowOne(int count)
{
    QList<KLineChartRecordEntity> bars;
    for (int i = 0; i < count; ++i) {
        const double base = 0.5 + 0.002 * i;
        bars.append(bar(base - 0.01, base + 0.01, base, base + 0.005));
    }
    return bars;
}

TEST(KlineOverlay, MovingAveragesBelowOneKeepTheRangeBelowOne)
{
    ChartTechModelsScope models;
    auto ma = models.get<QZTechIndexMAModel>("MA");
    ma.setHaveMA1(true);
    ma.setHaveMA2(false);
    ma.setHaveMA3(true);
    ma.setHaveMA4(false);
    ma.setHaveMA5(false);
    ma.setHaveMA6(false);
    ma.setHaveMA7(false);
    models.set("MA", ma);
    auto ema = models.get<QZTechIndexEMAModel>("EMA");
    ema.setHaveEMA1(true);
    models.set("EMA", ema);

    for (qint64 kind : {16, 15}) {
        KLineChartEntity entity = withBars(belowOne(120), kind);
        KLineCommon::_calculateTechIndex(kind, &entity, true);
        Chart chart;
        chart.draw(entity);
        EXPECT_LT(chart.model.maxValue(), 1.0) << kind;
        EXPECT_GT(chart.model.minValue(), 0.0) << kind;
        EXPECT_LT(chart.model.mainTechMinValue(), 1.0) << kind;
        ASSERT_FALSE(chart.model.overlayLines().isEmpty()) << kind;
        if (kind == 16) {
            EXPECT_EQ(chart.model.overlayLines().size(), 2);
            EXPECT_EQ(chart.model.overlayLines()[0].color, ma.ma1Color());
            EXPECT_EQ(chart.model.overlayLines()[1].color, ma.ma3Color());
        }
        for (const auto &line : chart.model.overlayLines()) {
            for (const QPointF &p : line.points) {
                EXPECT_GE(p.y(), 24 - 1e-9) << kind;
                EXPECT_LE(p.y(), 372 + 1e-9) << kind;
            }
        }
    }
}

TEST(KlineOverlay, MissingValuesLeaveGapsTheLineBridges)
{
    ChartTechModelsScope models;
    auto ma = models.get<QZTechIndexMAModel>("MA");
    ma.setHaveMA1(true);
    ma.setHaveMA2(false);
    ma.setHaveMA3(false);
    ma.setHaveMA4(false);
    ma.setHaveMA5(false);
    ma.setHaveMA6(false);
    ma.setHaveMA7(false);
    models.set("MA", ma);
    QList<KLineChartRecordEntity> bars = tenToTwelve();
    for (qsizetype i = 0; i < bars.size(); ++i) {
        bars[i].maObj = MAItem{};
        bars[i].maObj->ma1 = i == 1 ? QString() : QStringLiteral("11");
    }
    Chart chart;
    chart.draw(withBars(bars, 16));
    ASSERT_EQ(chart.model.overlayLines().size(), 1);
    const auto points = chart.model.overlayLines()[0].points;
    ASSERT_EQ(points.size(), 2);
    EXPECT_DOUBLE_EQ(points[0].x(), 0);
    EXPECT_DOUBLE_EQ(points[1].x(), 12);
    EXPECT_DOUBLE_EQ(points[1].y(), chart.model.yForValue(11));
}

TEST(KlineOverlay, LogAxisDrawsNoBandThatGoesBelowZero)
{
    ChartTechModelsScope models;
    auto boll = models.get<QZTechIndexBOLLModel>("BOLL");
    boll.setHaveUPPER(true);
    boll.setHaveMID(true);
    boll.setHaveLOWER(true);
    models.set("BOLL", boll);
    QList<KLineChartRecordEntity> bars = tenToTwelve();
    for (auto &b : bars)
        b.bollObj = BollItem::bollWithMid("11", "13", "9");
    bars[2].bollObj->lower = QStringLiteral("-0.5");

    Chart linear;
    linear.draw(withBars(bars, 17));
    EXPECT_EQ(linear.model.overlayLines().size(), 3);
    EXPECT_DOUBLE_EQ(linear.model.minValue(), -0.5);
    EXPECT_DOUBLE_EQ(linear.model.maxValue(), 13);

    Chart log;
    log.model.setCoordsType(1);
    log.draw(withBars(bars, 17));
    EXPECT_TRUE(log.model.overlayLines().isEmpty());
    EXPECT_DOUBLE_EQ(log.model.mainTechMinValue(), -0.5);
    // The axis does not go below 0 either.
    EXPECT_DOUBLE_EQ(log.model.minValue(), 10);
    EXPECT_DOUBLE_EQ(log.model.maxValue(), 13);
}

TEST(KlineOverlay, CoordsTypeRedrawsInPlace)
{
    Chart chart;
    chart.draw(dayBars(400));
    chart.model.setContentOffset(QPointF(700, 0));
    const auto range = chart.model.visibleBarFramesRange();
    chart.model.setCoordsType(1);
    EXPECT_EQ(chart.model.contentOffset(), QPointF(700, 0));
    EXPECT_EQ(chart.model.visibleBarFramesRange(), range);
}

} // namespace
