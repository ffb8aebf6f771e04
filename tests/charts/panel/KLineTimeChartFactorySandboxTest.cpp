// The single-chart controller and the panel's past-day window end to end
// against the sandbox broker, on the program's own socket manager: a day
// controller gets its bars through the worker, a grey-market time-share
// controller hands the answer's session to its chart, and the day tab opens
// the past-day window for the bar under the cross-hair (once on the Esc
// stack), while the week tab opens nothing.

#include "tests/charts/panel/PanelSandboxFixture.h"

#include "charts/kline/QZKlineChart.h"
#include "charts/panel/KLineTimeChartFactory.h"
#include "charts/panel/KlineTimeChartSwitchView.h"
#include "charts/timeshare/QZHistoryMinutesWC.h"
#include "charts/timeshare/QZTimeChart.h"
#include "sandbox/SandboxMarketClock.h"
#include "sandbox/SandboxTimeShare.h"
#include "session/config/QZClientConfig.h"
#include "uikit/QZStackArea.h"
#include "uikit/views/QZButton.h"
#include "uikit/views/QZSegmentView.h"

#include <gtest/gtest.h>

#include <QDateTime>
#include <QGuiApplication>
#include <QTest>
#include <QTimeZone>

namespace panel_test {

namespace {

QZStockItem factorySandboxStock(const char *code)
{
    return QZStockItem::itemWithCode(QLatin1String(code), QStringLiteral("名"), QStringLiteral("10000"));
}

} // namespace

TEST_F(PanelSandboxFixture, ADayControllerGetsItsBarsThroughTheWorkerAndPagesBack)
{
    std::unique_ptr<KLineTimeChartFactory> factory(
        KLineTimeChartFactory::chartWithType(2, factorySandboxStock("00700.HK"), true, false));
    factory->resize(800, 400);
    factory->show();
    factory->viewWillAppear();
    EXPECT_TRUE(sandbox.broker.requests(SandboxChannel::Quote, 34).isEmpty()) << "nothing at creation";
    factory->resetStockWithItem(factorySandboxStock("00700.HK"));
    QZKlineChart *chart = factory->kLineChartView();
    ASSERT_TRUE(chart);
    ASSERT_TRUE(waitFor([&] { return chart->model().records().size() == 400; }));
    EXPECT_TRUE(chart->model().records().last().maObj.has_value());
    EXPECT_EQ(factory->model().pendingWorks(), 0);
    const QString newest = chart->model().records().first().date;
    factory->kLineChartDidScrollToLeftTop(chart);
    ASSERT_TRUE(waitFor([&] { return chart->model().records().size() == 800; }));
    EXPECT_LT(chart->model().records().first().date, newest);

    // A switch while a page of the old security is still being built.
    factory->kLineChartDidScrollToLeftTop(chart);
    factory->resetStockWithItem(factorySandboxStock("00005.HK"));
    ASSERT_TRUE(waitFor([&] { return chart->model().records().size() == 400; }));
    for (int i = 0; i < 50; ++i)
        QCoreApplication::processEvents();
    EXPECT_EQ(factory->model().entity().recordCount(), 400);
    EXPECT_EQ(chart->model().kLineEntity().stockcode(), QStringLiteral("00005.HK"));
    factory->viewWillDisappear();
}

TEST_F(PanelSandboxFixture, AGreyMarketTimeShareControllerHandsTheSessionToItsChart)
{
    const QStringList savedPreIpo = QZClientConfig::shareClientConfig()->preIpoList();
    QZClientConfig::shareClientConfig()->setPreIpoList({QLatin1String(SandboxTimeShare::kGreyMarketCode)});
    sandbox.broker.findChild<SandboxTimeShare *>()->setGreyMarketTradeDateStatus(QStringLiteral("2"));
    // After the early session of the evening before the listing.
    SandboxMarketClock::of(&sandbox.broker)
        ->setPinnedMSecsSinceEpoch(
            QDateTime(QDate(2024, 1, 10), QTime(17, 0), QTimeZone("Asia/Hong_Kong")).toMSecsSinceEpoch());
    std::unique_ptr<KLineTimeChartFactory> factory(
        KLineTimeChartFactory::chartWithType(0, factorySandboxStock("00700.HK"), true, false));
    factory->resize(600, 300);
    factory->viewWillAppear();
    factory->resetStockWithItem(factorySandboxStock(SandboxTimeShare::kGreyMarketCode));
    QZTimeChart *chart = factory->timeChartView();
    ASSERT_TRUE(chart);
    ASSERT_TRUE(waitFor([&] { return factory->model().entity().recordCount() > 0; }));
    EXPECT_TRUE(chart->isPreIpo());
    EXPECT_EQ(chart->tradeDateStatus(), QStringLiteral("2"));
    factory->viewWillDisappear();
    QZClientConfig::shareClientConfig()->setPreIpoList(savedPreIpo);
}

TEST_F(PanelSandboxFixture, TheDayTabOpensThePastDayWindowOnceOnTheEscStack)
{
    QWidget window;
    window.resize(1000, 640);
    panel = std::make_unique<KlineTimeChartSwitchView>(QString(), true, true, 0, false, &window);
    panel->resize(1000, 600);
    window.show();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    panel->kineTimechartViewWillAppear();
    open(QStringLiteral("00700.HK"));
    QTest::mouseClick(panel->tabMenu()->buttonWithIndex(2), Qt::LeftButton);
    ASSERT_TRUE(waitFor([&] { return chartBars() == 400; }));
    QZKlineChart *day = panel->currentKlineView();
    const KLineChartRecordEntity bar = day->model().records().at(390);
    day->model().setTipsRecord(bar);

    QZStackArea *stack = QZStackArea::shareStackManager();
    const qsizetype entries = stack->stackArray().size();
    // Enter with the cross-hair on a bar opens it.
    day->model().setIsMouseEnter(true);
    ASSERT_TRUE(day->tipsLineVisible());
    panel->hotKeysForEnter();
    QZHistoryMinutesWC *wc = panel->historyMinuteWcIfMade();
    ASSERT_TRUE(wc);
    EXPECT_TRUE(wc->isVisible());
    EXPECT_EQ(wc->parentWidget(), &window) << "a tool window over the panel's window";
    EXPECT_EQ(wc->geometry().right(), window.geometry().right());
    EXPECT_EQ(wc->geometry().bottom(), window.geometry().bottom());
    ASSERT_TRUE(stack->getTop());
    EXPECT_EQ(stack->getTop()->object.data(), static_cast<QObject *>(wc));
    const qsizetype afterOpen = stack->stackArray().size();
    // A double click on the bar while it is the top entry pushes no other.
    panel->klineChartDidDoubleClickAtRecord(bar);
    EXPECT_TRUE(wc->isVisible());
    EXPECT_EQ(stack->stackArray().size(), afterOpen) << "its entry is on top already";
    EXPECT_LE(afterOpen, std::max<qsizetype>(entries + 1, 2));
    EXPECT_EQ(wc->model().record().date, bar.date);
    ASSERT_TRUE(waitFor([&] {
        const auto *m = wc->model().chartEntity().recordsOf<TimeChartRecordEntity>();
        return m && !m->isEmpty() && sandbox.broker.requests(SandboxChannel::Quote, 10006).size() == 2 &&
               sandbox.broker.requests(SandboxChannel::Quote, 10006).last().responseCode == 0;
    }));

    // The arrow keys carry the window along with the cross-hair: the
    // panel's window keeps them (the past-day window once took them on
    // opening). The offscreen platform activates every window it shows:
    // there the window can only ask not to be.
    if (QGuiApplication::platformName() == QLatin1String("offscreen"))
        EXPECT_TRUE(wc->testAttribute(Qt::WA_ShowWithoutActivating) &&
                    wc->windowFlags().testFlag(Qt::WindowDoesNotAcceptFocus));
    else
        EXPECT_TRUE(window.isActiveWindow()) << "the past-day window took the keys";
    day->model().setTipsRecord(day->model().records().at(391));
    QTest::keyClick(panel.get(), Qt::Key_Right);
    ASSERT_TRUE(day->model().tipsRecord());
    EXPECT_EQ(wc->model().record().date, day->model().tipsRecord()->date);
    EXPECT_NE(wc->model().record().date, bar.date);

    // Enter with the cross-hair away from the bars closes it again.
    day->model().setIsMouseEnter(false);
    panel->hotKeysForEnter();
    EXPECT_FALSE(wc->isVisible());
    EXPECT_NE(stack->getTop() ? stack->getTop()->object.data() : nullptr, static_cast<QObject *>(wc));

    EXPECT_EQ(panel->model().chartViewType(), 0) << "and acts as F5";

    // Back on the day tab a double click on a bar opens it again.
    QTest::mouseClick(panel->tabMenu()->buttonWithIndex(2), Qt::LeftButton);
    ASSERT_TRUE(waitFor([&] { return chartBars() == 400; }));
    panel->klineChartDidDoubleClickAtRecord(bar);
    EXPECT_TRUE(wc->isVisible());
    EXPECT_EQ(stack->getTop()->object.data(), static_cast<QObject *>(wc));
    panel->closeFloatWin();
    EXPECT_FALSE(wc->isVisible());

    // The week tab opens nothing.
    QTest::mouseClick(panel->tabMenu()->buttonWithIndex(3), Qt::LeftButton);
    ASSERT_TRUE(waitFor([&] { return chartBars() > 0; }));
    panel->klineChartDidDoubleClickAtRecord(panel->currentKlineView()->model().records().last());
    EXPECT_FALSE(wc->isVisible());
    panel->kineTimechartViewWillDisappear();
    panel.reset();
}

} // namespace panel_test
