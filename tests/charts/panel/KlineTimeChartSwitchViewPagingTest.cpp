// A day chart paged back to older bars draws and computes what a chart
// given all its bars at once does: the same picture, pixel for pixel, and
// the same overlay and pane values on every bar, in the panel and in the
// chart; the chart's live bars are the ones the older page goes in front of.
// The info marks' answer leaves the chart where the member scrolled it.

#include "tests/charts/panel/PanelViewFixture.h"

#include "charts/kline/QZKlineChart.h"

#include "MessageNewsMessages.pb.h"

#include <QImage>

namespace panel_test {

namespace {

constexpr int kPagingHeld = 10000;
constexpr int kPagingPage = 400;
const QDate kPagingFirstDay(1990, 1, 2);

// The older page and the bars held, as one answer would carry them.
HqHistoryQueryKlineResponse pagingAllBars()
{
    return dayBars(kPagingPage + kPagingHeld, kPagingFirstDay);
}

HqHistoryQueryKlineResponse pagingSlice(int from, int count)
{
    const HqHistoryQueryKlineResponse all = pagingAllBars();
    HqHistoryQueryKlineResponse slice;
    for (int i = from; i < from + count; ++i)
        *slice.add_data() = all.data(i);
    return slice;
}

class PanelPaging : public PanelViewFixture
{
protected:
    void SetUp() override
    {
        PanelViewFixture::SetUp();
        QZPreferenceManager::setPreferenceValue(QVariantList{1, 2, 3}, QStringLiteral("QZKLineTechIdxTypes"));
        QZPreferenceManager::setPreferenceValue(16, QStringLiteral("QZKLineMainTechIdxType"));
    }

    std::unique_ptr<KlineTimeChartSwitchView> dayChart()
    {
        auto panel = make(QSize(1200, 700));
        clickTab(*panel, 2);
        return panel;
    }

    // The bars, overlay, tags and panes; not the scroll bar, which shows
    // for a while after any scroll.
    static QImage picture(KlineTimeChartSwitchView &panel)
    {
        QWidget *viewport = panel.currentKlineView()->viewport();
        QImage image(viewport->size(), QImage::Format_ARGB32_Premultiplied);
        viewport->render(&image);
        return image;
    }

    // An info marks' answer for the day chart, with its deferred redraw.
    static void answerInfoMarks(KlineTimeChartSwitchView &panel)
    {
        InfoMineQueryListResponse marks;
        marks.add_bulletinlist()->set_date("19900105");
        qz::ChartDataRequestContext context;
        context.securityCode = panel.model().stockCode();
        context.dataType = panel.model().dataType();
        context.chartType = 2;
        panel.chartDataHandlerDidRecvInfoMines(nullptr, &marks, context);
        QCoreApplication::processEvents();
    }

    static const QList<KLineChartRecordEntity> &panelBars(const KlineTimeChartSwitchView &panel)
    {
        return *panel.model().entity()->recordsOf<KLineChartRecordEntity>();
    }
};

TEST_F(PanelPaging, APagedChartMatchesAChartGivenAllItsBarsAtOnce)
{
    auto paged = dayChart();
    answerDayK(*paged, pagingSlice(kPagingPage, kPagingHeld));
    ASSERT_EQ(paged->currentKlineView()->model().records().size(), kPagingHeld);
    paged->kLineChartDidScrollToLeftTop(paged->currentKlineView());
    ASSERT_EQ(paged->model().klineOffset(), kPagingHeld);
    answerDayK(*paged, pagingSlice(0, kPagingPage));

    auto whole = dayChart();
    answerDayK(*whole, pagingAllBars());

    const QList<KLineChartRecordEntity> &bars = paged->currentKlineView()->model().records();
    ASSERT_EQ(bars.size(), kPagingPage + kPagingHeld);
    EXPECT_EQ(bars.first().date, kPagingFirstDay.toString(QStringLiteral("yyyy-MM-dd")));
    // Bars compare by all their texts: prices, overlay and pane values.
    EXPECT_TRUE(bars == whole->currentKlineView()->model().records());
    EXPECT_TRUE(panelBars(*paged) == panelBars(*whole));
    for (qsizetype i : {qsizetype(0), qsizetype(kPagingPage), bars.size() - 1}) {
        EXPECT_TRUE(bars.at(i).maObj && bars.at(i).macdObj && bars.at(i).kdjObj && bars.at(i).rsiObj) << i;
    }
    EXPECT_EQ(paged->currentKlineView()->volChartViews().size(), 3);
    EXPECT_TRUE(picture(*paged) == picture(*whole));
}

TEST_F(PanelPaging, TheOlderPageGoesInFrontOfTheBarsTheLiveUpdatesLeft)
{
    auto panel = dayChart();
    answerDayK(*panel, dayBars(600, kPagingFirstDay.addDays(kPagingPage)));
    // A live update of the newest bar, written into the chart's bars alone.
    KLineChartEntity &live = panel->currentKlineView()->model().kLineEntity();
    auto &liveBars = *live.recordsOf<KLineChartRecordEntity>();
    liveBars.last().price = QStringLiteral("333.33");
    liveBars.last().high = QStringLiteral("340.00");
    panel->currentKlineView()->model().recordsChanged(liveBars.size() - 1);

    panel->kLineChartDidScrollToLeftTop(panel->currentKlineView());
    answerDayK(*panel, dayBars(kPagingPage, kPagingFirstDay));

    const QList<KLineChartRecordEntity> &chartBars = panel->currentKlineView()->model().records();
    ASSERT_EQ(chartBars.size(), kPagingPage + 600);
    EXPECT_EQ(chartBars.last().price, QStringLiteral("333.33"));
    EXPECT_EQ(panelBars(*panel).last().high, QStringLiteral("340.00"));
    // The overlay of the newest bar is computed from the live close.
    EXPECT_DOUBLE_EQ(panel->currentKlineView()->model().barNumbers().back().close, double(333.33f));
    EXPECT_TRUE(panelBars(*panel) == chartBars);
}

TEST_F(PanelPaging, ARedrawUnderThePointerAsksForNoOlderPage)
{
    auto panel = dayChart();
    answerDayK(*panel, 600, kPagingFirstDay);
    QZKlineChart *chart = panel->currentKlineView();
    ASSERT_EQ(chart->model().records().size(), 600);
    const double offset = chart->model().contentOffset().x();
    const qint64 asked = panel->model().klineOffset();
    chart->model().setIsMouseEnter(true);

    // The info marks' answer takes the chart's bars back for the redraw,
    // with the pointer resting on the chart.
    answerInfoMarks(*panel);

    EXPECT_EQ(panel->model().klineOffset(), asked) << "an older page was asked for";
    EXPECT_EQ(chart->model().records().size(), 600);
    EXPECT_DOUBLE_EQ(chart->model().contentOffset().x(), offset);
    // A scroll of the member's to the left edge still asks.
    chart->model().setContentOffset(QPointF(0, 0));
    EXPECT_EQ(panel->model().klineOffset(), 600);
}

// The info marks come after every page of bars. Their answer took the
// chart's bars back for its redraw, which reloaded the chart without them
// first: a member scrolled back into the past was put at the newest bars.
TEST_F(PanelPaging, TheInfoMarksAnswerLeavesTheDayChartWhereTheMemberScrolledIt)
{
    auto panel = dayChart();
    answerDayK(*panel, 600, kPagingFirstDay);
    QZKlineChart *chart = panel->currentKlineView();
    ASSERT_EQ(chart->model().records().size(), 600);
    chart->model().setContentOffset(QPointF(chart->model().documentWidth() / 3, 0));
    const double offset = chart->model().contentOffset().x();
    const auto inView = chart->model().visibleBarFramesRange();

    answerInfoMarks(*panel);

    EXPECT_EQ(chart->model().records().size(), 600);
    EXPECT_DOUBLE_EQ(chart->model().contentOffset().x(), offset);
    EXPECT_EQ(chart->model().visibleBarFramesRange().location, inView.location);
}

} // namespace

} // namespace panel_test
