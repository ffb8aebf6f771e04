/*
 * Tests the market module's right-hand panel end to end: a row selected in the A+H list or the
 * board list, or a selection sent straight to the module, must reach the panel's item, its two
 * charts and its bottom list. The fixture builds a whole module per test and points its Hong Kong
 * lists and its panel at the sandbox connection before the module appears. Tests then open a list
 * with showAH() or the tabs, change the selection, wait for pending requests to drain, and check
 * both the widgets and the requests the broker recorded. The last test saves pictures of the same
 * states in each skin.
 */
#include "market/module/QZMarketVC.h"

#include "tests/market/hk/QZSubHKStockTestFixture.h"
#include "tests/support/QZScreenshotFixture.h"

#include "charts/kline/QZKlineChart.h"
#include "charts/panel/KlineTimeChartSwitchView.h"
#include "charts/timeshare/QZTimeChart.h"
#include "market/hk/QZAHMarketVC.h"
#include "market/hk/QZHKMarket.h"
#include "market/hk/QZSubHKStockVC.h"
#include "market/panel/QZMarketDayKView.h"
#include "market/panel/QZMarketFenshiView.h"
#include "market/panel/QZMarketSatelliteInfoView.h"
#include "market/widgets/QZMarketTabView.h"
#include "quote/detail/IndexStockList.h"
#include "sandbox/SandboxAHList.h"
#include "sandbox/SandboxFaults.h"
#include "sandbox/SandboxIndexStockLists.h"
#include "sandbox/SandboxRequestRecord.h"
#include "sandbox/SandboxWarrantUnderlying.h"
#include "uikit/grid/QZTableGrid.h"
#include "uikit/views/QZTabView.h"
#include "uikit/views/QZTableView.h"
#include "uikit/views/QZTipsButton.h"

#include "ChartTickBrokerMessages.pb.h"
#include "PBEnvelope.pb.h"

#include <QLabel>
#include <QTest>

namespace {

using qz::test::SandboxQuoteSession;

// The market module on the sandbox: its Hong Kong page's A+H list, board
// list and right panel all ask the test's quote connection.
class QZMarketAHPanelTest : public QZSubHKStockTestFixture
{
protected:
    void SetUp() override
    {
        QZSubHKStockTestFixture::SetUp();
        // A failed ASSERT in the base SetUp returns only from that function, so the result has to
        // be checked here before a module is built on a connection that may not exist.
        if (HasFatalFailure() || IsSkipped())
            return;
        makeModule();
    }
    void TearDown() override
    {
        // The module holds the connection's manager, so it is destroyed before the base class
        // takes the connection down.
        module.reset();
        QZSubHKStockTestFixture::TearDown();
    }
    void makeModule()
    {
        module = std::make_unique<QZMarketVC>();
        QWidget *view = module->view();
        // All three users of the connection get it before appear() below, so that their first
        // requests go to the sandbox.
        module->hkMarket()->hkStockView()->hkLogic()->setSockets(quotes.manager());
        module->hkMarket()->ahMarketView()->ahLogic()->setSockets(quotes.manager());
        module->infoView()->setSockets(quotes.manager());
        // Points into the module just built, so every rebuild of the module has to set it again.
        settleOn = module->hkMarket()->hkStockView()->hkLogic();
        view->resize(1400, 760);
        view->show();
        module->lifetime().appear();
    }
    QZAHMarketVC *ah() const { return module->hkMarket()->ahMarketView(); }
    QZMarketSatelliteInfoView *panel() const { return module->infoView(); }
    // Waits until nothing of the list, the panel or its bottom list is out.
    bool settleAll()
    {
        // The bottom list is fetched anew on each poll because a selection can replace it, and a
        // missing list counts as idle. The board list's own logic is not among the owners checked,
        // so a test on that list also calls settle().
        return SandboxQuoteSession::waitFor([this] {
            const auto idle = [](QObject *owner) { return qz::Request::pendingCount(owner) == 0; };
            IndexStockList *list = panel()->indexStockList();
            return idle(ah()->ahLogic()->lifetime().owner()) && idle(panel()->logic()->lifetime().owner())
                   && (!list || idle(list->lifetime().owner()))
                   && idle(panel()->fenshiKLineView()->klineView()->lifetime().owner())
                   && idle(panel()->dayKLineView()->klineView()->lifetime().owner());
        });
    }
    void showAH()
    {
        // The module tab comes first, then the segment inside the Hong Kong page. Waiting for rows
        // before settleAll() matters, since pending counts can also be zero before the list
        // request has gone out.
        module->tabMenu()->selectTab(1);
        module->hkMarket()->marketTabView()->selectSeg(6);
        ASSERT_TRUE(SandboxQuoteSession::waitFor([this] { return !ah()->ahLogic()->dataArrM.isEmpty(); }));
        ASSERT_TRUE(settleAll());
    }
    static QVariantMap hsiSelection()
    {
        // Each call builds a new item with the same content, which lets a test send the same row
        // twice.
        return {{"item", QVariant::fromValue(QZStockItem::itemWithCode("HSI.HK", "恒生指数", "10001"))},
                {"isUSAView", 0},
                {"isETF", 0}};
    }

    std::unique_ptr<QZMarketVC> module;
};

TEST_F(QZMarketAHPanelTest, TabSixShowsTheAHListAndItsRowsReachThePanel)
{
    showAH();
    EXPECT_TRUE(ah()->isVisible());
    EXPECT_EQ(ah()->ahLogic()->stockListType, 11);
    EXPECT_EQ(ah()->tableGrid()->numberOfRows(), SandboxAHList::kRowCount);
    // The first row went to the panel: its charts and its industry ranking.
    const QZMarketAHListModel first = ah()->ahLogic()->dataArrM.first();
    // Checked fatally because the lines below dereference the item.
    ASSERT_TRUE(panel()->item());
    EXPECT_EQ(panel()->item()->securityCode(), first.hkSecurityCode());
    EXPECT_EQ(panel()->fenshiKLineView()->item().securityCode(), first.hkSecurityCode());
    EXPECT_EQ(panel()->dayKLineView()->titleTF()->text(), first.hkSecurityName);
    EXPECT_EQ(panel()->dayKLineView()->klineView()->model().chartViewType(), 2);
    ASSERT_NE(panel()->indexStockList(), nullptr);
    EXPECT_EQ(panel()->indexStockList()->listType(), 1);
    EXPECT_EQ(panel()->indexStockList()->lblTitle()->text(), "同行业股票涨幅排名");
    EXPECT_FALSE(panel()->indexStockList()->model().dataArray.isEmpty());

    // Another row, after the selection settles.
    ah()->tableGrid()->setSelectedRowIndexes(qz::QZIndexSet(4));
    // The selection reaches the panel only after the debounce time has passed on the test
    // scheduler. Without this step settleAll() could find nothing pending while the panel still
    // showed row 0.
    m_scheduler.advance(QZAHMarketLogic::kSelectionDebounceMs);
    ASSERT_TRUE(settleAll());
    EXPECT_EQ(panel()->item()->securityCode(), ah()->ahLogic()->dataArrM.at(4).hkSecurityCode());

    // The tick re-queries the first page and refreshes the panel's list.
    const int lists = int(sandbox.broker.requests(SandboxChannel::Quote, SandboxAHList::kRequest).size());
    // Opening the list has already sent requests, so the check below is relative: one tick may add
    // exactly one.
    module->refreshStock();
    ASSERT_TRUE(settleAll());
    EXPECT_EQ(int(sandbox.broker.requests(SandboxChannel::Quote, SandboxAHList::kRequest).size()), lists + 1);
    // Counted from the start of the test with no baseline, so the first selection, the second one
    // and the tick together may account for only one such request.
    EXPECT_EQ(sandbox.broker.requests(SandboxChannel::Quote, 66).size(), 1);
    // Both charts asked the panel's connection: the time-share and the day K-line.
    EXPECT_FALSE(sandbox.broker.requests(SandboxChannel::Quote, 67).isEmpty());
    EXPECT_FALSE(sandbox.broker.requests(SandboxChannel::Quote, 34).isEmpty());
}

TEST_F(QZMarketAHPanelTest, AnIndexShowsItsConstituentsAndTheSameRowTwiceLoadsThemAgain)
{
    showAH();
    // The panel still shows the industry ranking of the first A+H row here, so list type 0 below
    // proves that the index replaced it.
    module->sendData(hsiSelection());
    ASSERT_TRUE(settleAll());
    IndexStockList *list = panel()->indexStockList();
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->listType(), 0);
    EXPECT_EQ(list->lblTitle()->text(), "相关成分股");
    EXPECT_EQ(list->model().dataArray.size(), 60);
    // Inset A: the list's top one point above the bottom area's.
    EXPECT_EQ(list->geometry(), QRect(0, -1, panel()->bottomView()->width(), panel()->bottomView()->height() + 1));
    module->sendData(hsiSelection());
    ASSERT_TRUE(settleAll());
    // The old pointer is only compared, never dereferenced, because the list it named may be gone
    // by now. One relation request per send makes two in all.
    EXPECT_NE(panel()->indexStockList(), list);
    EXPECT_EQ(sandbox.broker.requests(SandboxChannel::Quote, SandboxIndexStockLists::kRelationRequest).size(), 2);
}

// A warrant row whose underlying is not found (the lookup lost): both
// tiles are empty, with no name, rather than the charts of the row before
// beside the warrant as if of its underlying; once the lookup answers they
// chart the underlying.
TEST_F(QZMarketAHPanelTest, AWarrantRowWhoseUnderlyingIsNotFoundShowsNoChartOfTheRowBefore)
{
    showAH();
    QZMarketFenshiView *fenshi = panel()->fenshiKLineView();
    QZMarketDayKView *dayK = panel()->dayKLineView();
    // Lambdas rather than stored pointers, since the chart and its entity may be replaced or
    // absent between checks. Null means that there is no chart yet.
    const auto line = [&]() -> const KLineChartEntity * {
        QZTimeChart *chart = fenshi->klineView()->timeChartView();
        return chart ? chart->timeChartEntity() : nullptr;
    };
    const auto bars = [&]() -> const KLineChartEntity * {
        QZKlineChart *chart = dayK->klineView()->currentKlineView();
        return chart ? &chart->model().kLineEntity() : nullptr;
    };
    const QString before = panel()->item()->securityCode();
    // Both charts must really hold the earlier row's data first; otherwise the checks for empty
    // charts further down would pass without anything having been cleared.
    ASSERT_TRUE(SandboxQuoteSession::waitFor([&] {
        return line() && line()->recordCount() > 0 && bars() && bars()->recordCount() > 0;
    }));
    ASSERT_EQ(line()->stockcode(), before);
    ASSERT_EQ(bars()->stockcode(), before);

    // Set before the warrant is sent, so that even its first lookup goes unanswered. The broker
    // still records the request, which is what the wait below relies on.
    SandboxFaults silent;
    silent.silentRequest = SandboxWarrantUnderlying::kRequest;
    sandbox.broker.setFaults(SandboxChannel::Quote, silent);
    module->sendData(QVariantMap{{"item", QVariant::fromValue(QZStockItem::itemWithCode(
                                              "18888.HK", "腾讯沙盒购A", "10003"))},
                                 {"isUSAView", 0},
                                 {"isETF", 0}});
    // The refresh asks for the underlying again while it is still unknown. With no answer to wait
    // for, the test waits for the second recorded lookup instead.
    module->threeSecondsRefresh();
    ASSERT_TRUE(SandboxQuoteSession::waitFor([this] {
        return sandbox.broker.requests(SandboxChannel::Quote, SandboxWarrantUnderlying::kRequest)
                   .size() == 2;
    }));
    // Gives queued events a chance to run, so a late redraw of the earlier row would be caught by
    // the checks that follow.
    for (int i = 0; i < 20; ++i)
        QCoreApplication::processEvents();
    // Both tiles are cast to their common base so that one loop can check them; the trace names
    // the tile that failed.
    for (qz::QZMarketChartTile *tile : {static_cast<qz::QZMarketChartTile *>(fenshi),
                                        static_cast<qz::QZMarketChartTile *>(dayK)}) {
        SCOPED_TRACE(tile->objectName().toStdString());
        EXPECT_TRUE(tile->item().securityCode().isEmpty());
        EXPECT_TRUE(tile->titleTF()->text().isEmpty());
    }
    // The charts must still exist with an entity of zero records: they are emptied, not removed.
    ASSERT_NE(line(), nullptr);
    EXPECT_NE(line()->stockcode(), before);
    EXPECT_EQ(line()->recordCount(), 0);
    ASSERT_NE(bars(), nullptr);
    EXPECT_NE(bars()->stockcode(), before);
    EXPECT_EQ(bars()->recordCount(), 0);
    // Hidden and shown again meanwhile, the emptied charts ask for no chart
    // without a code.
    const qsizetype minutes =
        sandbox.broker.requests(SandboxChannel::Quote, HqRealTimeQueryMinuteTimeRequestMsgType)
            .size();
    panel()->viewWillDisappear();
    panel()->viewWillAppear();
    for (int i = 0; i < 20; ++i)
        QCoreApplication::processEvents();
    const QList<SandboxRequestRecord> asked =
        sandbox.broker.requests(SandboxChannel::Quote, HqRealTimeQueryMinuteTimeRequestMsgType);
    // Starts at the count taken before hiding, so only requests caused by hiding and showing are
    // examined. It is also fine if there are none.
    for (qsizetype i = minutes; i < asked.size(); ++i) {
        HqRealTimeQueryMinuteTimeRequest query;
        // Checked first because a message that failed to unpack would have an empty code and look
        // like the very error tested for.
        ASSERT_TRUE(asked[i].envelope && asked[i].envelope->payload().UnpackTo(&query));
        EXPECT_FALSE(query.securitycode().empty());
    }

    // Default faults replace the silent one, and the next refresh repeats the lookup, which can
    // now be answered. No new selection is sent, so the panel must have kept the warrant.
    sandbox.broker.setFaults(SandboxChannel::Quote, SandboxFaults());
    module->threeSecondsRefresh();
    ASSERT_TRUE(SandboxQuoteSession::waitFor([&] {
        return bars() && bars()->stockcode() == QStringLiteral("00700.HK") &&
               bars()->recordCount() > 0;
    }));
    EXPECT_EQ(dayK->titleTF()->text(), QStringLiteral("腾讯控股"));
    EXPECT_EQ(fenshi->item().securityCode(), QStringLiteral("00700.HK"));
}

TEST_F(QZMarketAHPanelTest, TheFoldButtonHidesAndRestoresThePanel)
{
    showAH();
    // Qt reports a widget as visible only when its ancestors are shown too, so this relies on
    // makeModule() having shown the module's view.
    ASSERT_TRUE(module->rightView()->isVisible());
    QZTipsButton *fold = module->shrinkBtn();
    ASSERT_TRUE(fold->isVisible());
    QTest::mouseClick(fold, Qt::LeftButton, {}, fold->rect().center());
    EXPECT_FALSE(module->rightView()->isVisible());
    QTest::mouseClick(fold, Qt::LeftButton, {}, fold->rect().center());
    EXPECT_TRUE(module->rightView()->isVisible());
    // Unfolding must restore the full fixed width and not merely make the panel visible.
    EXPECT_EQ(panel()->width(), QZMarketSatelliteInfoView::kWidth);
}

TEST_F(QZMarketAHPanelTest, ABoardRowShowsItsIndustryRanking)
{
    module->tabMenu()->selectTab(1);
    module->hkMarket()->marketTabView()->selectSeg(2);
    ASSERT_TRUE(SandboxQuoteSession::waitFor(
        [this] { return !module->hkMarket()->hkStockView()->logic()->dataArrM.isEmpty(); }));
    // Two waits are needed: settle() for the board list that settleOn points at, then settleAll()
    // for the panel requests that its first row sets off.
    ASSERT_TRUE(settle());
    ASSERT_TRUE(settleAll());
    ASSERT_TRUE(panel()->item());
    // Nothing is clicked in this test, so a match here shows that the board list sends its first
    // row to the panel by itself.
    EXPECT_EQ(panel()->item()->securityCode(), module->hkMarket()->hkStockView()->logic()->dataArrM.first().securityCode());
    ASSERT_NE(panel()->indexStockList(), nullptr);
    EXPECT_EQ(panel()->indexStockList()->listType(), 1);
    EXPECT_FALSE(panel()->indexStockList()->model().dataArray.isEmpty());
}

using QZMarketAHPanelScreenshotTest = qz::test::ScreenshotFixture<QZMarketAHPanelTest>;

TEST_F(QZMarketAHPanelScreenshotTest, AHListWithConstituentsAndABoardStockWithItsRankingInEachSkin)
{
    // Stepped once before the loop, so the modules photographed below are built and load their
    // data after these forty steps.
    for (int i = 0; i < 40; ++i)
        sandbox.broker.market().step();
    for (const qint64 skinId : {qint64(0), qint64(1)}) {
        const QString skin = skinId == 0 ? QStringLiteral("white") : QStringLiteral("black");
        // The skin is applied before the module is rebuilt, so that its widgets are created under
        // it. The explicit reset destroys the old module before the new one is constructed.
        applySkin(skinId);
        module.reset();
        makeModule();
        showAH();
        module->sendData(hsiSelection());
        ASSERT_TRUE(settleAll());
        // Runs the event loop for a short real time so that outstanding layout and painting is
        // done before the grab.
        QTest::qWait(120);
        EXPECT_TRUE(module->view()->grab().save(screenshotPath(QStringLiteral("market-hk-ah-list-%1.png").arg(skin))));
        module->hkMarket()->marketTabView()->selectSeg(2);
        ASSERT_TRUE(SandboxQuoteSession::waitFor(
            [this] { return !module->hkMarket()->hkStockView()->logic()->dataArrM.isEmpty(); }));
        ASSERT_TRUE(settle());
        ASSERT_TRUE(settleAll());
        QTest::qWait(120);
        EXPECT_TRUE(module->view()->grab().save(
            screenshotPath(QStringLiteral("market-hk-board-industry-ranking-%1.png").arg(skin))));
    }
}

} // namespace
