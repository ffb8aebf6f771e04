// The main window controller's content build and teardown, its module
// switching and the restore of the view saved at quit, driven through the
// registry's recording screens.

#include "tests/shell/mainwindow/QZMainWindowCtrTestFixture.h"

#include "charts/panel/KlineTimeChartSwitchView.h"
#include "common/QZMainWindowHook.h"
#include "market/module/QZMarketTool.h"
#include "platform/QZNotificationCenter.h"
#include "session/member/UserModel.h"
#include "shell/QZStatusBarView.h"
#include "uikit/views/QZSegmentView.h"
#include "uikit/views/QZTabView.h"

#include <QTest>

#include <algorithm>
#include <functional>

using qz::test::MainWindowCtrFixture;

namespace {

// Inserts the pairs one by one, so a repeated key keeps its last value. Because the values are
// QVariants, one call can be nested in another, which is how a view state gets its inner
// optionalListSelModel map.
QVariantMap qzMwState(std::initializer_list<std::pair<QString, QVariant>> pairs)
{
    QVariantMap map;
    for (const auto &pair : pairs)
        map.insert(pair.first, pair.second);
    return map;
}

} // namespace

// ---- Build and teardown -----------------------------------------------------------------

TEST_F(MainWindowCtrFixture, ARepeatedBuildKeepsOneSideBarStatusBarAndSetOfScreens)
{
    // The first build's pointers are kept so that the second setUpMainWindow() can be checked in
    // two ways: the creation counters must stay at 1, and the accessors must still return the same
    // objects. A rebuild that destroyed and replaced a screen would fail both.
    QZMainWindowCtr *ctr = makeController();
    ctr->setUpMainWindow();
    QZSideBarVC *sideBar = ctr->sideBarVc();
    QZStatusBarView *statusBar = ctr->qzStatusBar();
    QZMarketVC *market = ctr->marketVc();
    ctr->setUpMainWindow();

    EXPECT_EQ(m_log.sideBars, 1);
    EXPECT_EQ(m_log.statusBars, 1);
    EXPECT_EQ(m_log.markets, 1);
    EXPECT_EQ(m_log.details, 1);
    EXPECT_EQ(m_log.panels, 1);
    EXPECT_EQ(m_log.trades, 1);
    EXPECT_EQ(ctr->sideBarVc(), sideBar);
    EXPECT_EQ(ctr->qzStatusBar(), statusBar);
    EXPECT_EQ(ctr->marketVc(), market);
    // Only direct children are counted, because the side bar's own nested widgets would otherwise
    // be included. A second side bar laid over the first would make this 2.
    EXPECT_EQ(ctr->sideBarBgView()->findChildren<QWidget *>(Qt::FindDirectChildrenOnly).size(), 1);
    EXPECT_EQ(ctr->bottomBgView()->findChildren<QZStatusBarView *>().size(), 1);
    EXPECT_EQ(contentViews(), QList<QWidget *>{market->view()});
}

TEST_F(MainWindowCtrFixture, ATeardownWhileThePanelBoardShowsRebuildsOnTheMarketModule)
{
    // The board is reached in two steps, first the stock module with a stock and then
    // stockPanelsAction(). The two asserts make sure the teardown really starts from that state,
    // since the checks after the rebuild would also hold for a controller that had never left the
    // market.
    QZMainWindowCtr *ctr = builtController();
    ctr->swithToModule(QZMainWindowCtr::kStockModule, hkStock());
    ctr->stockPanelsAction();
    ASSERT_TRUE(ctr->isPnaels());
    ASSERT_EQ(ctr->currentTabType(), QZMainWindowCtr::kStockModule);

    // Teardown has to leave the accessors null and the content area empty. The controller itself
    // survives, so the same ctr is built again below.
    ctr->deallocContent();
    EXPECT_EQ(ctr->sideBarVc(), nullptr);
    EXPECT_EQ(ctr->qzStatusBar(), nullptr);
    EXPECT_EQ(ctr->marketVc(), nullptr);
    EXPECT_TRUE(contentViews().isEmpty());
    ctr->setUpMainWindow();

    EXPECT_EQ(ctr->sideBarVc()->selectedIndex(), 0);
    EXPECT_EQ(ctr->currentTabType(), QZMainWindowCtr::kMarketModule);
    // The hook's static accessor is read as well as the controller's own, because callers that go
    // through the hook must not keep seeing the stock module after the reset.
    EXPECT_EQ(QZMainWindowHook::currentTabType(), QZMainWindowCtr::kMarketModule);
    EXPECT_FALSE(ctr->isPnaels());
    EXPECT_TRUE(ctr->stockPnaelsBtn()->isHidden());
    EXPECT_EQ(contentViews(), QList<QWidget *>{ctr->marketVc()->view()});
    // One market screen per build: the first came from builtController(), the second from the
    // setUpMainWindow() after the teardown.
    EXPECT_EQ(m_log.markets, 2);
}

// A skin change rebuilds every screen and leaves the member where they were.
TEST_F(MainWindowCtrFixture, ASkinChangeRebuildsTheContentAndKeepsTheMembersPlace)
{
    QZMainWindowCtr *ctr = builtController();
    ctr->swithToModule(QZMainWindowCtr::kTradeModule, std::nullopt);
    // A copy of the hooks, so the same callable serves all three rebuilds in this test. It says
    // nothing about what the manager holds later, which is why the last check asks the manager
    // again.
    const auto hooks = QZSkinThemeManager::shareSkinManager()->rebuildHooks();
    ASSERT_TRUE(hooks.rebuildMainWindow);
    hooks.rebuildMainWindow();
    // The second trading page proves the content was really created again. The unchanged module
    // and side-bar index alone would also pass if the hook did nothing.
    EXPECT_EQ(m_log.trades, 2);
    EXPECT_EQ(ctr->currentTabType(), QZMainWindowCtr::kTradeModule);
    EXPECT_EQ(ctr->sideBarVc()->selectedIndex(), QZMainWindowCtr::kTradeModule);
    EXPECT_EQ(contentViews(), QList<QWidget *>{ctr->qzTradeVC()->view()});

    // The detail page of a stock on its day K tab: the new page shows the
    // same stock on the same tab.
    ctr->swithToModule(QZMainWindowCtr::kStockModule, hkStock());
    ASSERT_EQ(ctr->stockDetailVc()->stockItem().securityCode(), QStringLiteral("00700.HK"));
    ASSERT_NE(ctr->stockDetailVc()->klineTimeChartView(), nullptr);
    // Segment 2 of the tab menu becomes chart view type 2 in the model. The assert after it
    // confirms that the tab was taken before the rebuild, so the later wait cannot pass or fail
    // for the wrong reason.
    ctr->stockDetailVc()->klineTimeChartView()->tabMenu()->selectSeg(2);
    ASSERT_EQ(ctr->stockDetailVc()->klineTimeChartView()->model().chartViewType(), 2);
    // Screen pointers taken before this call are stale after it. The wait below therefore goes
    // through ctr->stockDetailVc() on each poll instead of holding on to a page or a model.
    hooks.rebuildMainWindow();
    // The new page takes the stored tab on its first turn.
    EXPECT_TRUE(QTest::qWaitFor(
        [&] { return ctr->stockDetailVc()->klineTimeChartView()->model().chartViewType() == 2; },
        20000));
    EXPECT_EQ(ctr->currentTabType(), QZMainWindowCtr::kStockModule);
    EXPECT_EQ(ctr->sideBarVc()->selectedIndex(), QZMainWindowCtr::kStockModule);
    EXPECT_EQ(ctr->stockDetailVc()->stockItem().securityCode(), QStringLiteral("00700.HK"));
    EXPECT_EQ(contentViews(), QList<QWidget *>{ctr->stockDetailVc()->view()});

    // The market on a page of its own: the page is asked for again.
    ctr->swithToModule(QZMainWindowCtr::kMarketModule, std::nullopt);
    pushView({{"module", "market"}, {"firstMenu", "1"}, {"secondMenu", "2"}, {"thirdMenuDic", QVariantMap()}});
    // Empties the call log, so the jump searched for below can only come from the rebuild and not
    // from the module switch or the pushed view.
    m_log.take();
    hooks.rebuildMainWindow();
    EXPECT_EQ(ctr->currentTabType(), QZMainWindowCtr::kMarketModule);
    EXPECT_EQ(contentViews(), QList<QWidget *>{ctr->marketVc()->view()});
    const QStringList calls = m_log.take();
    // Only the first two arguments are matched, the pushed firstMenu 1 and secondMenu 2. The third
    // is left open, as is the rest of what the rebuild calls.
    EXPECT_TRUE(std::any_of(calls.cbegin(), calls.cend(),
                            [](const QString &call) { return call.startsWith(QStringLiteral("market.jump(1,2,")); }))
        << calls.join(QLatin1Char(' ')).toStdString();

    m_ctr.reset();
    // Destroying the controller must also take its callback out of the shared manager, which
    // outlives it. A callback left behind could run on a deleted controller at the next skin
    // change.
    EXPECT_FALSE(QZSkinThemeManager::shareSkinManager()->rebuildHooks().rebuildMainWindow);
}

// A skin change while another module shows keeps the detail page on the
// stock it held: it came back on the stock saved at the last quit.
TEST_F(MainWindowCtrFixture, ASkinChangeBehindTheMarketKeepsTheDetailPagesStock)
{
    // The saved stock, 00005.HK, differs on purpose from the 00700.HK opened below. The code found
    // after a rebuild then tells which source was used: the stock the page held or the one stored
    // in the preferences.
    setPreference(
        qzMwState(
            {{"module", "market"},
             {"optionalListSelModel",
              qzMwState({{"code", "00005.HK"}, {"name", "汇丰控股"}, {"dataType", "10000"}})}}),
        QZMainWindowCtr::kCurrentViewKey);
    QZMainWindowCtr *ctr = builtController();
    ctr->swithToModule(QZMainWindowCtr::kStockModule, hkStock());
    ASSERT_EQ(ctr->stockDetailVc()->stockItem().securityCode(), QStringLiteral("00700.HK"));
    ctr->swithToModule(QZMainWindowCtr::kMarketModule, std::nullopt);
    ctr->sideBarDidClickMenuAtIndex(ctr->sideBarVc(), QZMainWindowCtr::kMarketModule);
    // The rebuild runs while the market shows, so the detail page is created again out of sight.
    // Its stock has to be carried over all the same, and the current module must not change for
    // it.
    QZSkinThemeManager::shareSkinManager()->rebuildHooks().rebuildMainWindow();
    ASSERT_EQ(ctr->currentTabType(), QZMainWindowCtr::kMarketModule);
    EXPECT_EQ(ctr->stockDetailVc()->stockItem().securityCode(), QStringLiteral("00700.HK"));
    // Returning through the side-bar handler must not load another stock into the page either,
    // neither the saved one nor a default.
    ctr->sideBarDidClickMenuAtIndex(ctr->sideBarVc(), QZMainWindowCtr::kStockModule);
    EXPECT_EQ(ctr->currentTabType(), QZMainWindowCtr::kStockModule);
    EXPECT_EQ(ctr->stockDetailVc()->stockItem().securityCode(), QStringLiteral("00700.HK"));
    // A sign-in's build starts on the saved stock as before.
    ctr->deallocContent();
    // Plain teardown and build carry nothing over, unlike the skin hook. The page held 00700.HK a
    // moment ago and now starts on 00005.HK from the preferences.
    ctr->setUpMainWindow();
    EXPECT_EQ(ctr->stockDetailVc()->stockItem().securityCode(), QStringLiteral("00005.HK"));
}

TEST_F(MainWindowCtrFixture, ASecondSignInKeepsTheFrameAndOpensOnTheMarketModule)
{
    // With this flag true the build skips the restore, so it has to be false for the saved stock
    // view to open.
    setPreference(false, QZMainWindowCtr::kIsFirstLoginKey);
    setPreference(qzMwState({{"module", "stock"},
                             {"optionalListSelModel",
                              qzMwState({{"code", "00700.HK"}, {"name", "腾讯控股"}, {"dataType", "10000"}})}}),
                  QZMainWindowCtr::kCurrentViewKey);
    QZMainWindowCtr *ctr = makeController();
    ctr->setUpMainWindow();
    // The first build restores the saved view, and the detail page starts on
    // its stock.
    EXPECT_EQ(ctr->currentTabType(), QZMainWindowCtr::kStockModule);
    EXPECT_EQ(ctr->stockDetailVc()->stockItem().securityCode(), QStringLiteral("00700.HK"));

    const QRect frame(40, 30, 1100, 700);
    ctr->window()->setGeometry(frame);
    // The saved view still names the stock module at this point, yet the second build must open on
    // the market: the restore belongs to the controller's first build. The window is not part of
    // the content, so its geometry has to come through untouched.
    ctr->deallocContent();
    ctr->setUpMainWindow();

    EXPECT_EQ(ctr->window()->geometry(), frame);
    EXPECT_EQ(ctr->currentTabType(), QZMainWindowCtr::kMarketModule);
    EXPECT_EQ(contentViews(), QList<QWidget *>{ctr->marketVc()->view()});
}

TEST_F(MainWindowCtrFixture, TheStatusBarEndsFivePointsAboveItsStripsBottom)
{
    QZMainWindowCtr *ctr = builtController();
    ctr->window()->resize(1200, 760);
    ctr->window()->show();
    // The geometry is read only once the window is exposed, when the layouts have run. Before that
    // the strip and the bar may still have provisional sizes.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(ctr->window()));
    const QRect bar = ctr->qzStatusBar()->geometry();
    const QWidget *strip = ctr->bottomBgView();
    EXPECT_EQ(bar.top(), 0);
    EXPECT_EQ(bar.left(), 0);
    EXPECT_EQ(bar.width(), strip->width());
    // The gap is worked out from y plus height because QRect::bottom() returns y + height - 1,
    // which would make the inset one pixel too large.
    EXPECT_EQ(strip->height() - (bar.y() + bar.height()), QZMainWindowCtr::kStatusBarBottomInset);
    // The top line lies on the top edge of the area below the top bar.
    const QRect line = ctr->topLine()->geometry();
    EXPECT_EQ(line.height(), 1);
    // The line is one pixel high, so its row is the last one above the area: a line at y = n puts
    // the area's top at n + 1.
    EXPECT_EQ(line.y() + 1, ctr->winBgView()->y());
    EXPECT_EQ(line.width(), ctr->window()->width());
}

TEST_F(MainWindowCtrFixture, TheMarketModulesBlocksOpenTheStockAndTheFastTrade)
{
    QZMainWindowCtr *ctr = builtController();
    // markBlock() returns the callback that the controller installed on the market page, and the
    // second pair of brackets calls it, as the page would when a stock is picked.
    ctr->marketVc()->markBlock()(hkStock());
    EXPECT_EQ(ctr->currentTabType(), QZMainWindowCtr::kStockModule);
    ctr->marketVc()->markDealBlock()(hkStock());
    // The fast trade is reached through the detail page's f12. The log is searched and not
    // compared whole, because opening the stock has recorded calls of its own.
    EXPECT_TRUE(m_log.calls.contains(QStringLiteral("detail.f12(00700.HK)")));
}

// ---- swithToModule ------------------------------------------------------------------------

struct QZMwSwitchCase
{
    const char *label;
    // Optional step that brings the controller into the starting state. It runs after the build
    // and before the log is emptied, so its own calls never appear in the expected list; nullptr
    // means the case starts straight from the built market view.
    std::function<void(QZMainWindowCtr *)> before;
    qint64 module;
    std::optional<QZStockItem> stock;
    // The complete list in the order of the calls. An extra call fails the case just as a missing
    // one does, and an empty list means that no recorded screen call may be made.
    QStringList calls;
    // Checked against both the controller's module and the side bar's selected index, which must
    // not drift apart. A refused switch leaves both at 0, the market.
    qint64 tabAfter;
};

// GoogleTest finds this overload through the type's namespace and prints the label for a failing
// parameter. Without it the report would show the struct's raw bytes.
void PrintTo(const QZMwSwitchCase &c, std::ostream *os)
{
    *os << c.label;
}

class QZMainWindowSwitch : public MainWindowCtrFixture,
                           public ::testing::WithParamInterface<QZMwSwitchCase>
{
};

TEST_P(QZMainWindowSwitch, CallsTheScreensAsTheModuleAsks)
{
    const QZMwSwitchCase &c = GetParam();
    QZMainWindowCtr *ctr = builtController();
    if (c.before)
        c.before(ctr);
    // Drops what the build and the preparation recorded, so that the comparison below covers this
    // one switch only.
    m_log.take();
    ctr->swithToModule(c.module, c.stock);
    EXPECT_EQ(m_log.take(), c.calls);
    EXPECT_EQ(ctr->currentTabType(), c.tabAfter);
    EXPECT_EQ(ctr->sideBarVc()->selectedIndex(), c.tabAfter);
}

namespace {

// The name is the same for all stocks, as the cases tell them apart by code and data type. Code
// and data type go through QLatin1String and must stay ASCII. An empty dataType is a valid
// argument here and gives one of the refused cases.
QZStockItem qzMwStock(const char *code, const char *dataType)
{
    return QZStockItem::itemWithCode(QLatin1String(code), QStringLiteral("名称"), QLatin1String(dataType));
}

// Opens the board on 00005.HK, so that a later switch to 00700.HK can be recognised in the log.
// The stock module has to be entered first, since the board takes the place of the detail page.
void qzMwShowPanels(QZMainWindowCtr *ctr)
{
    ctr->swithToModule(QZMainWindowCtr::kStockModule, qzMwStock("00005.HK", "10000"));
    ctr->stockPanelsAction();
}

} // namespace

// Each row gives label, preparation, module, stock, expected calls and final index. Entering the
// detail page from the market logs detail.refresh(none) before the refresh with the stock; a
// switch made on that page has no such first call. Trade is module 3 and moves the side bar to 3,
// while fast trade is module 5, opens its own screen and leaves the index at 0. The screener takes
// the index 2 but passes no stock on.
INSTANTIATE_TEST_SUITE_P(
    Modules, QZMainWindowSwitch,
    ::testing::Values(
        QZMwSwitchCase{"market", nullptr, 0, std::nullopt, {"market.refreshStock"}, 0},
        QZMwSwitchCase{"stock opens the detail page",
                       nullptr,
                       1,
                       qzMwStock("00700.HK", "10000"),
                       {"detail.refresh(none)", "detail.refresh(00700.HK)",
                        "detail.selectFast(00700.HK)", "detail.firstResp"},
                       1},
        QZMwSwitchCase{"stock on the detail page changes only the stock",
                       [](QZMainWindowCtr *ctr) {
                           // The page already shows 00005.HK, so the switch to AAPL must not enter
                           // it again: the expected list has no detail.refresh(none).
                           ctr->swithToModule(1, qzMwStock("00005.HK", "10000"));
                       },
                       1,
                       qzMwStock("AAPL", "20000"),
                       {"detail.refresh(AAPL)", "detail.selectFast(AAPL)", "detail.firstResp"},
                       1},
        QZMwSwitchCase{"stock of market type 3 is refused", nullptr, 1, qzMwStock("X.HK", "99999"), {}, 0},
        QZMwSwitchCase{"stock without a data type is refused", nullptr, 1, qzMwStock("X.HK", ""), {}, 0},
        QZMwSwitchCase{"no stock is refused", nullptr, 1, std::nullopt, {}, 0},
        QZMwSwitchCase{"stock while the panel board shows goes to the board",
                       qzMwShowPanels,
                       1,
                       qzMwStock("00700.HK", "10000"),
                       {"panels.jump(00700.HK)"},
                       1},
        QZMwSwitchCase{"the broker monitor leaves the panel board for the detail page",
                       [](QZMainWindowCtr *ctr) {
                           // The flag is set after the board is open, as it only matters to the
                           // next switch. The row before this one makes the same switch without it
                           // and ends in panels.jump.
                           qzMwShowPanels(ctr);
                           ctr->setIsBroMonitor(true);
                       },
                       1,
                       qzMwStock("00700.HK", "10000"),
                       {"detail.refresh(00700.HK)", "detail.selectFast(00700.HK)", "detail.firstResp"},
                       1},
        QZMwSwitchCase{"screener", nullptr, 2, qzMwStock("00700.HK", "10000"), {}, 2},
        QZMwSwitchCase{"trade hands the stock to the trading page",
                       nullptr,
                       3,
                       qzMwStock("00700.HK", "10000"),
                       {"trade.clickLoginTrade", "trade.refresh(00700.HK)"},
                       3},
        QZMwSwitchCase{"messages change nothing", nullptr, 4, std::nullopt, {}, 0},
        QZMwSwitchCase{"fast trade",
                       nullptr,
                       5,
                       qzMwStock("00700.HK", "10000"),
                       {"fastDeal.new(00700.HK)", "fastDeal.dealType(0)",
                        "fastDeal.setStock(00700.HK)"},
                       0},
        QZMwSwitchCase{"an unknown module", nullptr, 9, qzMwStock("00700.HK", "10000"), {}, 0}));

TEST_F(MainWindowCtrFixture, TheBrokerMonitorCaseShowsTheDetailPageAndClearsBothFlags)
{
    QZMainWindowCtr *ctr = builtController();
    qzMwShowPanels(ctr);
    ctr->setIsBroMonitor(true);
    // One switch uses the broker-monitor flag up. It turns the board off, shows the detail page
    // and leaves both flags false, so the flag has to be set again for each such switch.
    ctr->swithToModule(1, hkStock());
    EXPECT_FALSE(ctr->isPnaels());
    EXPECT_FALSE(ctr->isBroMonitor());
    EXPECT_EQ(contentViews(), QList<QWidget *>{ctr->stockDetailVc()->view()});
    // The button names the view it leads to, not the one that shows: on the detail page it offers
    // the board.
    EXPECT_EQ(ctr->stockPnaelsBtn()->text(), QStringLiteral("切换多股同列"));

    // Without the broker monitor the board keeps the content area.
    ctr->stockPanelsAction();
    // The same call with the same stock as above, now with the flag cleared. The board stays,
    // which shows that the earlier switch left nothing behind.
    ctr->swithToModule(1, hkStock());
    EXPECT_TRUE(ctr->isPnaels());
    EXPECT_EQ(contentViews(), QList<QWidget *>{ctr->stockPanelsVC()->view()});
}

TEST_F(MainWindowCtrFixture, TheHookReachesTheController)
{
    QZMainWindowCtr *ctr = builtController();
    const QZStockItem stock = hkStock();
    // The hook takes the stock by pointer, where nullptr stands for no stock. That differs from
    // the controller's optional argument.
    QZMainWindowHook::swithToModuleWithStock(1, &stock);
    EXPECT_EQ(ctr->currentTabType(), 1);
    EXPECT_EQ(QZMainWindowHook::currentTabType(), 1);
    QZMainWindowHook::setCurrentSelectedStockItem(&stock);
    ASSERT_NE(QZMainWindowHook::currentSelectedStockItem(), nullptr);
    EXPECT_EQ(QZMainWindowHook::currentSelectedStockItem()->securityCode(), QStringLiteral("00700.HK"));
    QZMainWindowHook::setCurrentSelectedStockItem(nullptr);
    EXPECT_EQ(QZMainWindowHook::currentSelectedStockItem(), nullptr);

    // The chart panel's page keys step through the list last saved.
    QZMarketTool::saveMarketListArrM({qzMwStock("00001.HK", "10000"), stock}, stock);
    QZStockItem stepped;
    // The saved list is 00001.HK, 00700.HK with 00700.HK as the current stock, so there is nothing
    // after it and the step fails instead of wrapping round. Stepping back gives 00001.HK and
    // moves the position with it, which is why a second step back fails as well.
    EXPECT_FALSE(QZMainWindowHook::getNextItemFromMarketList(&stepped));
    ASSERT_TRUE(QZMainWindowHook::getLastItemFromMarketList(&stepped));
    EXPECT_EQ(stepped.securityCode(), QStringLiteral("00001.HK"));
    EXPECT_FALSE(QZMainWindowHook::getLastItemFromMarketList(&stepped));

    QZMainWindowHook::stocksInterfaceJump(qzMwStock("00005.HK", "10000"));
    EXPECT_EQ(ctr->stockDetailVc()->stockItem().securityCode(), QStringLiteral("00005.HK"));

    m_ctr.reset();
    // Without a controller the hook does nothing.
    EXPECT_FALSE(QZMainWindowHook::getLastItemFromMarketList(&stepped));
    // There is no return value to check; the call only has to come back without a controller to
    // reach.
    QZMainWindowHook::swithToModuleWithStock(0, nullptr);
    EXPECT_EQ(QZMainWindowHook::currentSelectedStockItem(), nullptr);
}

// ---- Side-bar switches and the view-state slot ---------------------------------------------

TEST_F(MainWindowCtrFixture, SideBarSwitchesStoreTheLeftModulesStateAndPushTheNewOnes)
{
    QZMainWindowCtr *ctr = builtController();
    const QVariantMap marketState = qzMwState({{"module", "market"}, {"firstMenu", "1"}, {"secondMenu", "3"}});
    // Puts the state into the view slot, where the side-bar switch finds it. On leaving the market
    // the slot's content goes to lastDict() and to the market's own store before the stock state
    // replaces it.
    pushView(marketState);

    // The first stock-tab choice of the run pushes the Hang Seng Index state.
    ctr->sideBarVc()->selectTabAtIndex(1);
    EXPECT_EQ(ctr->lastDict(), marketState);
    EXPECT_EQ(ctr->saveLastMarketDic(), marketState);
    const QVariantMap hsi = viewSlot();
    EXPECT_EQ(hsi.value("module"), "stock");
    EXPECT_EQ(hsi.value("optionalListSelModel").toMap().value("code"), "HSI.HK");
    EXPECT_EQ(hsi.value("mainStockChartSelTab"), "0");
    EXPECT_FALSE(ctr->stockPnaelsBtn()->isHidden());

    // The stock module's pages store their own state; leaving keeps it.
    const QVariantMap stockState =
        qzMwState({{"module", "stock"}, {"optionalListSelModel", qzMwState({{"code", "00700.HK"}})}});
    // Overwrites the Hang Seng state in the slot. The next switch must store this newer state, not
    // the one the controller pushed itself.
    pushView(stockState);
    ctr->sideBarVc()->selectTabAtIndex(0);
    EXPECT_EQ(ctr->saveLastStockDic(), stockState);
    // The slot again holds exactly what the market had when it was left, firstMenu 1 and
    // secondMenu 3, and not a default page.
    EXPECT_EQ(viewSlot(), marketState);
    EXPECT_TRUE(ctr->stockPnaelsBtn()->isHidden());
    EXPECT_TRUE(m_log.calls.contains("market.requsetScoktList"));

    // Later stock-tab choices push the last stock state.
    ctr->sideBarVc()->selectTabAtIndex(1);
    EXPECT_EQ(viewSlot(), stockState);

    ctr->sideBarVc()->selectTabAtIndex(3);
    // With no earlier trade state to bring back, the pushed state carries the module name alone.
    EXPECT_EQ(viewSlot(), qzMwState({{"module", "trade"}}));
    EXPECT_EQ(contentViews(), QList<QWidget *>{ctr->qzTradeVC()->view()});

    // The screener writes the state of the tab it shows, a new one its first.
    ctr->sideBarVc()->selectTabAtIndex(2);
    EXPECT_EQ(viewSlot(), qzMwState({{"module", "strategy"},
                                     {"firstMenu", "0"},
                                     {"secondMenu", "0"},
                                     {"thirdMenu", ""},
                                     {"extraDict", ""}}));
    // The trade state was stored by the switch to the screener just above, in the same way as the
    // market and stock states when those were left.
    EXPECT_EQ(ctr->saveLastTradeDic(), qzMwState({{"module", "trade"}}));
    EXPECT_EQ(contentViews(), QList<QWidget *>{ctr->strategyVC()->view()});
}

TEST_F(MainWindowCtrFixture, BackToTheMarketWithoutAStoredStateUsesTheViewSavedAtQuit)
{
    // The view saved at quit belongs to another module, so it cannot be used for the market. The
    // return below has to fall back to first menu 0, second menu 0 and an empty third menu.
    setPreference(qzMwState({{"module", "trade"}}), QZMainWindowCtr::kCurrentViewKey);
    QZMainWindowCtr *ctr = builtController();
    // Nothing has been pushed for the market yet, so leaving it stores no market state. That is
    // what makes the way back look at the saved view.
    ctr->sideBarVc()->selectTabAtIndex(3);
    ctr->sideBarVc()->selectTabAtIndex(0);
    EXPECT_EQ(viewSlot(), qzMwState({{"module", "market"},
                                     {"firstMenu", "0"},
                                     {"secondMenu", "0"},
                                     {"thirdMenuDic", QVariantMap()}}));

    // Once the market module has a state of its own it comes back instead.
    const QVariantMap ownMarket = qzMwState({{"module", "market"}, {"firstMenu", "1"}});
    // Once stored by the next switch, this state takes precedence over the view saved at quit,
    // which still says trade.
    pushView(ownMarket);
    ctr->sideBarVc()->selectTabAtIndex(3);
    ctr->sideBarVc()->selectTabAtIndex(0);
    EXPECT_EQ(viewSlot(), ownMarket);

    // A market state saved at quit is pushed as it is.
    m_ctr.reset();
    // The view stack is shared and survives the controller. Unless it is emptied, the state pushed
    // above would still be in the slot and could be stored as the market's own, hiding the saved
    // view under test.
    QZStackArea::shareStackManager()->setPreViewArrM({});
    const QVariantMap savedMarket = qzMwState({{"module", "market"}, {"firstMenu", "2"}});
    setPreference(savedMarket, QZMainWindowCtr::kCurrentViewKey);
    ctr = builtController();
    ctr->sideBarVc()->selectTabAtIndex(3);
    ctr->sideBarVc()->selectTabAtIndex(0);
    EXPECT_EQ(viewSlot(), savedMarket);
}

TEST_F(MainWindowCtrFixture, StocksInterfaceJumpAndTheBoardsDoubleClick)
{
    QZMainWindowCtr *ctr = builtController();
    ctr->stocksInterfaceJump(hkStock());
    EXPECT_EQ(ctr->currentTabType(), 1);
    // The same sequence as a stock switch from the market, but without the closing
    // detail.firstResp, so this way in does not ask the page to take the focus call.
    EXPECT_EQ(m_log.take(), (QStringList{"detail.refresh(none)", "detail.refresh(00700.HK)",
                                         "detail.selectFast(00700.HK)"}));

    ctr->stockPanelsAction();
    ASSERT_TRUE(ctr->isPnaels());
    EXPECT_EQ(ctr->stockPnaelsBtn()->text(), QStringLiteral("切换个股详情"));
    m_log.take();
    ctr->stocksInterfaceJump(qzMwStock("00005.HK", "10000"));
    // While the board shows, the jump goes to the board alone. A single entry proves that the
    // hidden detail page is not refreshed along with it.
    EXPECT_EQ(m_log.take(), QStringList{"panels.jump(00005.HK)"});

    // A double click on a sub-panel shows the detail page with its stock; an
    // empty one the default stock.
    ctr->didMouseDoubleClick(qzMwStock("00001.HK", "10000"));
    EXPECT_FALSE(ctr->isPnaels());
    EXPECT_EQ(ctr->stockDetailVc()->stockItem().securityCode(), QStringLiteral("00001.HK"));
    EXPECT_EQ(contentViews(), QList<QWidget *>{ctr->stockDetailVc()->view()});
    // The first double click left the board, so it has to be opened again before the empty
    // sub-panel can be tried.
    ctr->stockPanelsAction();
    ctr->didMouseDoubleClick(std::nullopt);
    EXPECT_EQ(ctr->stockDetailVc()->stockItem().securityCode(), QStringLiteral("HSI.HK"));
}

// ---- The saved view ------------------------------------------------------------------------

struct QZMwRestoreCase
{
    const char *label;
    // A plain QVariant and not a map, so that a row can also store a value of the wrong type. The
    // last row saves a string and expects nothing to be restored.
    QVariant saved;
    // The two rights are copied into the fixture before the controller is built, since the restore
    // reads them during that build.
    bool supportAStock;
    bool supportStockpicker;
    QStringList calls;
    qint64 tabAfter;
};

void PrintTo(const QZMwRestoreCase &c, std::ostream *os)
{
    *os << c.label;
}

class QZMainWindowRestore : public MainWindowCtrFixture,
                            public ::testing::WithParamInterface<QZMwRestoreCase>
{
};

TEST_P(QZMainWindowRestore, TheFirstBuildRestoresTheSavedView)
{
    const QZMwRestoreCase &c = GetParam();
    m_supportAStock = c.supportAStock;
    m_supportStockpicker = c.supportStockpicker;
    setPreference(false, QZMainWindowCtr::kIsFirstLoginKey);
    setPreference(c.saved, QZMainWindowCtr::kCurrentViewKey);
    QZMainWindowCtr *ctr = makeController();
    ctr->setUpMainWindow();
    QStringList calls;
    for (const QString &call : m_log.take()) {
        // A build makes many calls that have nothing to do with the restore. The prefix
        // detail.refresh(0 lets a code such as 00700.HK through and passes over
        // detail.refresh(none) and the default HSI.HK, so only a restored stock is counted.
        if (call.startsWith("market.jump") || call.startsWith("strategy.jump")
            || call.startsWith("detail.fromFirstLogin") || call.startsWith("detail.refresh(0"))
            calls << call;
    }
    EXPECT_EQ(calls, c.calls);
    EXPECT_EQ(ctr->currentTabType(), c.tabAfter);
}

namespace {

// The recording screens show a third menu by its menuCode, so this one appears as B1 in the
// expected jumps.
const QVariantMap kQzMwThird = {{"menuCode", "B1"}, {"menuName", "板块"}, {"menuType", "1"}};

// Menu numbers are kept as strings, as in the stored view. Without third the key is absent, not
// empty, and the jump is logged with none. For example, ("1", "6", true) is restored as
// market.jump(1,6,B1).
QVariant qzMwMarket(const char *first, const char *second, bool third = false)
{
    QVariantMap state = {{"module", "market"}, {"firstMenu", first}, {"secondMenu", second}};
    if (third)
        state.insert("thirdMenuDic", kQzMwThird);
    return state;
}

} // namespace

// A market page that may not be reopened falls back to (0,11): Hong Kong lists 7 to 9 do so
// whatever the rights, and A-share pages only without the A-share right. The fallback also drops
// the third menu, so (3,2,B1) becomes (0,11,none). The screener without the stock picker changes
// its first menu only, from (1,2,3,x) to (0,2,3,x). A stock is refreshed between fromFirstLogin(1)
// and fromFirstLogin(0), so the page knows that the refresh belongs to the restore.
INSTANTIATE_TEST_SUITE_P(
    SavedViews, QZMainWindowRestore,
    ::testing::Values(
        QZMwRestoreCase{"Hong Kong list 7 opens the all group", qzMwMarket("1", "7"), true, true,
                        {"market.jump(0,11,none)"}, 0},
        QZMwRestoreCase{"Hong Kong list 8", qzMwMarket("1", "8"), true, true, {"market.jump(0,11,none)"}, 0},
        QZMwRestoreCase{"Hong Kong list 9", qzMwMarket("1", "9"), true, true, {"market.jump(0,11,none)"}, 0},
        QZMwRestoreCase{"Hong Kong list 6 as saved", qzMwMarket("1", "6", true), false, false,
                        {"market.jump(1,6,B1)"}, 0},
        QZMwRestoreCase{"the A-share group with the right", qzMwMarket("0", "12"), true, false,
                        {"market.jump(0,12,none)"}, 0},
        QZMwRestoreCase{"the A-share group without the right", qzMwMarket("0", "12"), false, false,
                        {"market.jump(0,11,none)"}, 0},
        QZMwRestoreCase{"an A-share page with the right", qzMwMarket("3", "2", true), true, false,
                        {"market.jump(3,2,B1)"}, 0},
        QZMwRestoreCase{"an A-share page without the right", qzMwMarket("3", "2", true), false, false,
                        {"market.jump(0,11,none)"}, 0},
        QZMwRestoreCase{"trade opens the market on the all group", QVariantMap{{"module", "trade"}},
                        true, true, {"market.jump(0,11,none)"}, 0},
        QZMwRestoreCase{"the screener without the stock picker opens first menu 0",
                        QVariantMap{{"module", "strategy"}, {"firstMenu", "1"}, {"secondMenu", "2"},
                                    {"thirdMenu", "3"}, {"extraDict", "x"}},
                        true, false, {"strategy.jump(0,2,3,x)"}, 2},
        QZMwRestoreCase{"the screener with the stock picker",
                        QVariantMap{{"module", "strategy"}, {"firstMenu", "1"}, {"secondMenu", "2"},
                                    {"thirdMenu", "3"}, {"extraDict", "x"}},
                        true, true, {"strategy.jump(1,2,3,x)"}, 2},
        QZMwRestoreCase{"a stock",
                        QVariantMap{{"module", "stock"},
                                    {"optionalListSelModel",
                                     QVariantMap{{"code", "00700.HK"}, {"name", "腾讯控股"}, {"dataType", "10000"}}}},
                        false, false,
                        {"detail.fromFirstLogin(1)", "detail.refresh(00700.HK)", "detail.fromFirstLogin(0)"},
                        1},
        QZMwRestoreCase{"messages restore nothing", QVariantMap{{"module", "message"}}, true, true, {}, 0},
        QZMwRestoreCase{"an empty state", QVariantMap(), true, true, {}, 0},
        QZMwRestoreCase{"not a dictionary", QVariant(QStringLiteral("market")), true, true, {}, 0}));

TEST_F(MainWindowCtrFixture, NothingIsRestoredOnAFirstSignIn)
{
    setPreference(true, QZMainWindowCtr::kIsFirstLoginKey);
    // A saved trade view would normally be restored as market.jump(0,11,none) and also end on
    // module 0. The final index cannot tell the two outcomes apart, so the log is searched for a
    // jump.
    setPreference(qzMwState({{"module", "trade"}}), QZMainWindowCtr::kCurrentViewKey);
    QZMainWindowCtr *ctr = makeController();
    ctr->setUpMainWindow();
    for (const QString &call : m_log.calls)
        EXPECT_FALSE(call.startsWith("market.jump")) << qPrintable(call);
    EXPECT_EQ(ctr->currentTabType(), 0);
}

// At sign-in the stock-picker right is asked after the restore: a saved
// stock-picker page opens when the right arrives, unless the member moved.
TEST_F(MainWindowCtrFixture, ASavedStockPickerPageWaitsForTheRight)
{
    const QVariantMap saved = qzMwState({{"module", "strategy"},
                                         {"firstMenu", "1"},
                                         {"secondMenu", "0"},
                                         {"thirdMenu", ""},
                                         {"extraDict", ""}});
    const QString rightArrived = QLatin1String(UserModel::kWhiteListQueryStockPicerNotification);
    for (const bool moved : {false, true}) {
        SCOPED_TRACE(moved ? "moved to the market" : "still on the screener");
        // Each pass starts with a new controller, because only a controller's first build restores
        // the view and a page waiting in the previous pass must not carry over.
        m_ctr.reset();
        m_supportStockpicker = false;
        setPreference(false, QZMainWindowCtr::kIsFirstLoginKey);
        setPreference(saved, QZMainWindowCtr::kCurrentViewKey);
        QZMainWindowCtr *ctr = makeController();
        ctr->setUpMainWindow();
        // Without the right the saved first menu 1 is opened as 0. The screener itself is shown,
        // so the member can use it until the right arrives.
        EXPECT_TRUE(m_log.take().contains("strategy.jump(0,0,0,)"));
        ASSERT_EQ(ctr->currentTabType(), QZMainWindowCtr::kStrategyModule);
        if (moved)
            ctr->sideBarVc()->selectTabAtIndex(0);
        // The right has to be in place before the notification is posted, because the controller
        // acts on the post and the log is read directly after it.
        m_supportStockpicker = true;
        QZNotificationCenter::defaultCenter()->post(rightArrived);
        const QStringList calls = m_log.take();
        // One check serves both passes: the jump to first menu 1 must be there when the screener
        // still shows and must be absent after the move to the market.
        EXPECT_EQ(calls.contains("strategy.jump(1,0,0,)"), !moved) << qPrintable(calls.join(' '));
        // Only once.
        QZNotificationCenter::defaultCenter()->post(rightArrived);
        // In the first pass the waiting page was used up by the first post. In the second, posting
        // again must not bring back a page the member has moved away from.
        EXPECT_FALSE(m_log.take().contains("strategy.jump(1,0,0,)"));
    }
}

TEST_F(MainWindowCtrFixture, SaveContentAsksTheDetailPageToSave)
{
    QZMainWindowCtr *ctr = builtController();
    ctr->saveContent();
    // Compared whole, so saving must make exactly this one recorded call and not refresh or switch
    // a screen on the way.
    EXPECT_EQ(m_log.take(), QStringList{"detail.saveData"});
}
