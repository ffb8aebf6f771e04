// The main window's floating windows: fast trade, list and mini windows,
// the broker monitor and the full tick page, through recording stand-ins.

#include "tests/shell/mainwindow/QZMainWindowCtrTestFixture.h"
#include "tests/shell/mainwindow/QZMainWindowFloatingFakes.h"

#include "common/QZMainWindowHook.h"
#include "platform/QZNotificationCenter.h"
#include "quote/floating/QZAppMiniWC.h"
#include "quote/floating/listWinVCDelegate.h"
#include "session/member/UserModel.h"
#include "shell/QZStatusBarView.h"
#include "trade/QZTradModOrdeWindow.h"
#include "uikit/views/FloatingWindow.h"

#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QToolButton>
#include <QTest>

namespace {

using qz::test::MainWindowCtrFixture;

// The name goes through fromUtf8 because callers pass Chinese text, while code and data type are
// plain ASCII. The data type decides the market the tests then see: "10000" is recorded as market
// 0, "30000" as 1 and "20000" as 2.
QZStockItem qzFloatStock(const char *code, const char *name, const char *dataType)
{
    return QZStockItem::itemWithCode(QLatin1String(code), QString::fromUtf8(name),
                                     QLatin1String(dataType));
}

// A key that was not stored gives an empty list here, so a comparison with a real point or frame
// fails cleanly instead of reading missing elements.
QVariantList qzFloatPreference(const char *key)
{
    return QZPreferenceManager::getPreferenceValueByKey(QLatin1String(key)).toList();
}

QVariantList qzFloatPoint(const QPoint &point)
{
    return {point.x(), point.y()};
}

// Fixture that builds a real controller over recording content. A test drives the controller, then
// compares the calls gathered in m_log with an exact list. Since take() hands over what was
// gathered and starts afresh, each comparison covers just the steps since the previous take().
class QZMainWindowFloating : public MainWindowCtrFixture
{
protected:
    void SetUp() override
    {
        MainWindowCtrFixture::SetUp();
        // The navigation stack is a process-wide singleton. Entries left by an earlier test would
        // spoil the size and top-entry checks, so it is emptied before the controller is built.
        QZStackArea::shareStackManager()->setStackArray({});
        qz::QZMainWindowModules modules = floatingModules();
        m_ctr = std::make_unique<QZMainWindowCtr>(modules, nullptr);
        m_ctr->setUpMainWindow();
        // The first-opening test computes its expected place from exactly this size, so changing
        // it here means changing the numbers there.
        m_ctr->window()->resize(1200, 760);
        // Drops whatever the build itself recorded, so that a test's first take() starts with its
        // own actions.
        m_log.take();
    }

    // The stack is emptied after the base teardown, so entries that point at this test's windows
    // do not stay behind in the shared stack.
    void TearDown() override
    {
        MainWindowCtrFixture::TearDown();
        QZStackArea::shareStackManager()->setStackArray({});
    }

    // Starts from the base's recording modules and replaces the factories of the floating windows.
    // The lambdas hold a plain pointer to the fixture's call list, so that list has to outlive the
    // controller and whatever the factories made. They run on first use, which is why
    // "fastDeal.new" shows up after SetUp has already emptied the log.
    qz::QZMainWindowModules floatingModules()
    {
        qz::QZMainWindowModules modules = recordingModules();
        QStringList *log = &m_log.calls;
        modules.makeFastDealAccountInfoWC = [log] {
            return std::make_unique<qz::test::RecordingFastDealWC>(log);
        };
        modules.makeListWinWC = [log] { return std::make_unique<qz::test::RecordingListWinWC>(log); };
        modules.makeListWinVC = [log] { return std::make_unique<qz::test::RecordingListWinVC>(log); };
        modules.makeAppMiniVC = [log] { return std::make_unique<qz::test::RecordingAppMiniVC>(log); };
        modules.makeBrokerMonitorVC = [log] {
            return std::make_unique<qz::test::RecordingBrokerMonitorVC>(log);
        };
        modules.makePreDealDetailPageVC = [log] {
            return std::make_unique<qz::test::RecordingPreDealDetailPageVC>(log);
        };
        return modules;
    }

    QZMainWindowCtr *ctr() { return m_ctr.get(); }

    // Opens with neither a side nor a prefilled order, so the recorded calls stop after the stock
    // is set. The same window object serves later openings until the content teardown, which lets
    // tests keep the returned pointer across close() and reopening.
    qz::FloatingWindow *openFastTrade(const QZStockItem &stock)
    {
        ctr()->showFastTradeWin(stock, false, 0, false, QVariantMap());
        return ctr()->configWC()->window();
    }

    // Null until the controller has made the window. Together with shown(), a window that was not
    // made yet counts as not visible, so tests need no separate null check.
    QWidget *listWindow() { return ctr()->listWC() ? ctr()->listWC()->window() : nullptr; }
    QWidget *miniWindow() { return ctr()->miniWC() ? ctr()->miniWC()->window() : nullptr; }
    static bool shown(const QWidget *window) { return window && window->isVisible(); }

    // Asks for the tick page the way other pages do, by notification. A changeCode of "0" opens
    // the page, while "1" only moves a page that is already open to another stock. Tests look at
    // the result right after this call, so they rely on delivery happening before post() returns.
    static void postTickPage(const QZStockItem &stock, const char *markType, const char *changeCode)
    {
        QZNotificationCenter::defaultCenter()->post(
            QStringLiteral("PreDealDetailPage"),
            QVariantMap{{QStringLiteral("item"), QVariant::fromValue(stock)},
                        {QStringLiteral("markType"), QLatin1String(markType)},
                        {QStringLiteral("changeCode"), QLatin1String(changeCode)}});
    }
};

// ---- Fast trade ----------------------------------------------------------------------------

TEST_F(QZMainWindowFloating, TheFirstFastTradeOpeningPlacesAndStoresThePointAndTheNextReusesIt)
{
    qz::FloatingWindow *window = openFastTrade(hkStock());
    // Centred across the main window, with the top edge 105 above its middle: y is 760 / 2 - 105 =
    // 275.
    const QPoint first(1200 / 2 - QZFastDealAccountInfoWC::kWindowWidth / 2, 760 / 2 - 105);
    EXPECT_EQ(window->pos(), first);
    // The computed point is stored on opening already, not just on closing.
    EXPECT_EQ(qzFloatPreference("QZFastDealPanelFrameKey"), qzFloatPoint(first));
    EXPECT_TRUE(window->isVisible());
    EXPECT_TRUE(window->isPlacedOnTop());
    EXPECT_EQ(window->height(), 312);
    // "fastDeal.new" belongs to the first opening alone. The order matters as well: the market is
    // set on the content and the strip before the stock arrives.
    EXPECT_EQ(m_log.take(), (QStringList{"fastDeal.new(00700.HK)", "fastDeal.dealType(0)",
                                         "fastDealWC.market(0)", "fastDeal.setStock(00700.HK)"}));

    // A main window of another size no longer counts: the stored point does.
    window->close();
    ctr()->window()->resize(1000, 640);
    window = openFastTrade(hkStock());
    // Placing it afresh in the 1000 by 640 window would give y = 640 / 2 - 105 = 215 and an x 100
    // further left, so an unchanged position proves that the stored point was used.
    EXPECT_EQ(window->pos(), first);
    EXPECT_EQ(m_log.take(), (QStringList{"fastDeal.dealType(0)", "fastDealWC.market(0)",
                                         "fastDeal.setStock(00700.HK)"}));
}

TEST_F(QZMainWindowFloating, OpeningTheVisibleWindowKeepsItsPlaceAndSwitchesMarketAndStock)
{
    qz::FloatingWindow *window = openFastTrade(hkStock());
    // A place that matches neither the computed nor the stored point, so any repositioning of the
    // visible window would show.
    window->move(77, 88);
    m_log.take();
    ctr()->showFastTradeWin(qzFloatStock("AAPL", "苹果", "20000"), false, 0, false, {});
    EXPECT_EQ(window->pos(), QPoint(77, 88));
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(m_log.take(), (QStringList{"fastDeal.dealType(2)", "fastDealWC.market(2)",
                                         "fastDeal.setStock(AAPL)"}));
    // Going from the Hong Kong to the US market keeps the one content view in the window rather
    // than swapping in another.
    EXPECT_EQ(ctr()->configWC()->window()->contentView(), ctr()->fastTradeView()->view());
}

// Without a stock argument the intent's "stockItem" is tried, and failing that the window's
// current market stays. Here the market goes from 2 for AAPL to 0 for the order book's stock, and
// remains 0 for the last opening.
TEST_F(QZMainWindowFloating, AnOpeningWithoutAStockTakesTheOrderBooksOrKeepsTheWindowsMarket)
{
    openFastTrade(qzFloatStock("AAPL", "苹果", "20000"));
    m_log.take();
    // The detail page's order book names its stock only in the intent.
    ctr()->showFastTradeWin(std::nullopt, false, 0, true,
                            {{QStringLiteral("stockItem"), QVariant::fromValue(hkStock())},
                             {QStringLiteral("price"), QStringLiteral("350.2")}});
    EXPECT_EQ(m_log.take(), (QStringList{"fastDeal.dealType(0)", "fastDealWC.market(0)",
                                         "fastDeal.setStock(00700.HK)", "fastDeal.conveniently(350.2)"}));
    // F12 names none: the window stays on the market it shows.
    ctr()->showFastTradeWin(std::nullopt, false, 0, false, {});
    // No setStock call: the content is told its market again, but its stock is left alone.
    EXPECT_EQ(m_log.take(), (QStringList{"fastDeal.dealType(0)", "fastDealWC.market(0)"}));
}

// Opening a window that is already open must not push it a second time, or one Esc would close it
// and the next would meet a stale entry for the same window.
TEST_F(QZMainWindowFloating, TwoOpeningsAddOneEscBackEntry)
{
    qz::FloatingWindow *window = openFastTrade(hkStock());
    openFastTrade(hkStock());
    const QList<qz::QZStackEntry> stack = QZStackArea::shareStackManager()->stackArray();
    ASSERT_EQ(stack.size(), 1);
    EXPECT_EQ(stack.first().object, window);
    EXPECT_TRUE(stack.first().isWindow());
}

// One combination of opening flags, with the calls expected after the stock was set. The label
// names the case in failure output.
struct QZFloatSideCase
{
    const char *label;
    bool rechoose;
    qint64 type;
    bool conveniently;
    QStringList lastCalls;
};

// GoogleTest finds this overload by argument-dependent lookup, so it has to stay in the struct's
// namespace. Without it a failing case would be printed as raw bytes.
void PrintTo(const QZFloatSideCase &c, std::ostream *os)
{
    *os << c.label;
}

// The fixture already brings its own test base class, so the parameter is mixed in through
// WithParamInterface instead of deriving from TestWithParam.
class QZMainWindowFloatingSide : public QZMainWindowFloating,
                                 public ::testing::WithParamInterface<QZFloatSideCase>
{
};

TEST_P(QZMainWindowFloatingSide, TheOrderSideOrThePrefilledOrderComesLast)
{
    const QZFloatSideCase &c = GetParam();
    // The price is handed over in every case, also where conveniently is false, so the flag and
    // not the mere presence of a price has to trigger the prefilled order.
    ctr()->showFastTradeWin(hkStock(), c.rechoose, c.type, c.conveniently,
                            {{QStringLiteral("price"), QStringLiteral("350.2")}});
    const QStringList calls = m_log.take();
    // Skips the four calls of a first opening: new, dealType, market and setStock. For "rechoose
    // sell" five calls were recorded and mid(4) leaves direction(1); for "neither" there are four
    // and the rest is empty.
    EXPECT_EQ(calls.mid(4), c.lastCalls);
}

// Type 1 is the sell side and 0 the buy side. "neither" passes type 1 without rechoose, which
// shows that the type alone sets no direction. When both flags are set, only the prefilled order
// is recorded.
INSTANTIATE_TEST_SUITE_P(
    Cases, QZMainWindowFloatingSide,
    ::testing::Values(QZFloatSideCase{"neither", false, 1, false, {}},
                      QZFloatSideCase{"rechoose sell", true, 1, false, {"fastDeal.direction(1)"}},
                      QZFloatSideCase{"rechoose buy", true, 0, false, {"fastDeal.direction(0)"}},
                      QZFloatSideCase{"conveniently wins over rechoose", true, 1, true,
                                      {"fastDeal.conveniently(350.2)"}}));

// Qt hides a shown widget when its window flags change, so an on-top switch made through flags has
// to show the window again at the same place. That is why position and visibility are checked
// after the click and not just the flag.
TEST_F(QZMainWindowFloating, ThePinTogglesTheOnTopFlagAndKeepsThePosition)
{
    qz::FloatingWindow *window = openFastTrade(hkStock());
    window->move(120, 130);
    auto *pin = window->findChild<QToolButton *>(QStringLiteral("fastTradePinBtn"));
    ASSERT_NE(pin, nullptr);
    const auto image = [pin] { return pin->property("imageName").toString(); };
    EXPECT_EQ(image(), QStringLiteral("QZTrade_TopBtn_Set"));
    pin->click();
    EXPECT_FALSE(window->isPlacedOnTop());
    EXPECT_EQ(window->pos(), QPoint(120, 130));
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(image(), QStringLiteral("QZTrade_TopBtn_Nor"));
    pin->click();
    EXPECT_TRUE(window->isPlacedOnTop());
    EXPECT_EQ(window->pos(), QPoint(120, 130));

    // Opening it again puts it on top again, and the pin shows it.
    pin->click();
    // Closed while unpinned, so the next opening has to set the window flag, the pin's image and
    // the strip's isTop() again, and the three must agree.
    window->close();
    openFastTrade(hkStock());
    EXPECT_TRUE(window->isPlacedOnTop());
    EXPECT_EQ(image(), QStringLiteral("QZTrade_TopBtn_Set"));
    EXPECT_TRUE(ctr()->configWC()->isTop());
}

TEST_F(QZMainWindowFloating, TheLockAndTheAccountSwitchReachTheContent)
{
    // The user model is shared by the whole process, so the two values changed below are
    // remembered here and put back at the end.
    UserModel *user = UserModel::currentUser();
    const bool signedIn = user->hasLoginStockAccount();
    const QString usStatus = user->usStockStatus();
    // Signed in, with the US account in status "2", the strip offers two accounts. Both are set
    // before the window opens, so the strip is built with them in place.
    user->setHasLoginStockAccount(true);
    user->setUsStockStatus(QStringLiteral("2"));
    qz::FloatingWindow *window = openFastTrade(hkStock());
    m_log.take();
    window->findChild<QToolButton *>(QStringLiteral("fastTradeLockBtn"))->click();
    QZFastDealAccountInfoWC *strip = ctr()->configWC();
    EXPECT_TRUE(strip->titleText().startsWith(QStringLiteral("港股账户:")));
    QMenu *menu = strip->titMenu();
    ASSERT_EQ(menu->actions().size(), 2);
    menu->actions().at(1)->trigger();
    EXPECT_TRUE(strip->titleText().startsWith(QStringLiteral("美股账户:")));
    // The lock button reaches the content as a password request. A switch that starts in the
    // strip's own menu tells the content the new deal type, and no fastDealWC.market call follows
    // as it does on an opening.
    EXPECT_EQ(m_log.take(), (QStringList{"fastDeal.password", "fastDeal.dealType(2)"}));
    user->setHasLoginStockAccount(signedIn);
    user->setUsStockStatus(usStatus);
}

TEST_F(QZMainWindowFloating, ClosingTheFastTradeWindowStoresItsTopLeft)
{
    qz::FloatingWindow *window = openFastTrade(hkStock());
    window->move(321, 123);
    window->close();
    // The list holds x and then y, in the main window test's own coordinates, without the frame
    // size that the list window stores.
    EXPECT_EQ(qzFloatPreference("QZFastDealPanelFrameKey"), (QVariantList{321, 123}));
    openFastTrade(hkStock());
    EXPECT_EQ(window->pos(), QPoint(321, 123));
}

// Code without access to the controller reaches it through the static hook. The stock is passed by
// address for the fast trade window and by value for the monitor, which also needs a Hong Kong
// stock to open.
TEST_F(QZMainWindowFloating, TheHookOpensTheFastTradeWindowAndTheBrokerMonitor)
{
    const QZStockItem stock = hkStock();
    QZMainWindowHook::showFastTradeWin(&stock, true, 1, false, {});
    ASSERT_NE(ctr()->configWC(), nullptr);
    EXPECT_TRUE(ctr()->configWC()->window()->isVisible());
    EXPECT_TRUE(m_log.take().contains(QStringLiteral("fastDeal.direction(1)")));

    QZMainWindowHook::showBrokerMonitor({{QStringLiteral("name"), QStringLiteral("高盛")}}, stock);
    EXPECT_TRUE(ctr()->broMonitorWin()->isVisible());
}

// ---- List and mini windows ----------------------------------------------------------------

TEST_F(QZMainWindowFloating, TheListAndMiniWindowsTakeTurnsAndTheMainWindowIsMinimised)
{
    ctr()->window()->show();
    // Unset: the list window.
    ctr()->listWinAction();
    EXPECT_TRUE(shown(listWindow()));
    EXPECT_FALSE(shown(miniWindow()));
    // A stored false differs from an unset key: opening the list window records the choice, while
    // preloading leaves the key invalid.
    EXPECT_EQ(QZPreferenceManager::getPreferenceValueByKey(
                  QStringLiteral("QZWillListOrMiniWindowKey")),
              QVariant(false));
    EXPECT_TRUE(ctr()->window()->isMinimized());
    EXPECT_TRUE(static_cast<qz::FloatingWindow *>(listWindow())->isPlacedOnTop());
    // The content's first layout lays the title bar out again.
    EXPECT_EQ(m_log.take(), (QStringList{"listVC.refreshAllStock", "listWC.resetTitBar"}));

    // The mini window chosen once is the one the button opens next.
    listWindow()->close();
    // Undoes the first minimising, so the isMinimized() check further down tests the second press
    // of the button.
    ctr()->window()->showNormal();
    ctr()->openMiniWindow();
    miniWindow()->close();
    // Closing the mini window leaves the choice in place. It says which of the two windows to open
    // next, not which one is open now.
    EXPECT_EQ(QZPreferenceManager::getPreferenceValueByKey(
                  QStringLiteral("QZWillListOrMiniWindowKey")),
              QVariant(true));
    m_log.take();
    ctr()->listWinAction();
    EXPECT_TRUE(shown(miniWindow()));
    EXPECT_FALSE(shown(listWindow()));
    EXPECT_TRUE(ctr()->window()->isMinimized());
    // No "mini.query" here, because the content was made and queried when the mini window first
    // opened. Showing it again just restarts the ticker.
    EXPECT_EQ(m_log.take(), QStringList{"mini.setupTimer"});
}

TEST_F(QZMainWindowFloating, TheListWindowsFirstStoredFrameReopensItInPlace)
{
    ctr()->openListWindow();
    QWidget *window = listWindow();
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    // QRect::right() and bottom() are the last pixel inside, hence the + 1 for the real edge. On a
    // 1920 by 1080 screen a 300 by 560 window would land at x = 1920 - 300 = 1620 and y = 1080 -
    // 400 - 560 = 120.
    const QPoint first(screen.right() + 1 - window->width(),
                       screen.bottom() + 1 - 400 - window->height());
    EXPECT_EQ(window->pos(), first);
    // The top edge is stored up from the screen's bottom.
    const int bottom = screen.bottom() + 1;
    // With those same numbers the stored top is 1080 - 120 = 960. Anything reading this preference
    // has to flip y back against the screen's bottom edge.
    EXPECT_EQ(qzFloatPreference("QZListWindowFrameKey"),
              (QVariantList{first.x(), bottom - first.y(), window->width(), window->height()}));

    ctr()->listWC()->showWindow();
    window->close();
    ctr()->openListWindow();
    EXPECT_EQ(window->pos(), first);

    // A frame the window stored itself is read as its top-left.
    setPreference(QVariantList{40, bottom - 50, 300, 560}, "QZListWindowFrameKey");
    ctr()->openListWindow();
    // The stored top was bottom - 50, and bottom - (bottom - 50) gives 50 again. Width and height
    // are taken over unchanged.
    EXPECT_EQ(window->pos(), QPoint(40, 50));
    EXPECT_EQ(window->size(), QSize(300, 560));
}

TEST_F(QZMainWindowFloating, TheMiniWindowOpensCentredOnceThenAtItsStoredPoint)
{
    ctr()->openMiniWindow();
    QWidget *window = miniWindow();
    ASSERT_TRUE(shown(window));
    EXPECT_EQ(window->size(), QSize(344, 35));
    // The stored corner has y up from the primary screen's bottom.
    EXPECT_EQ(qzFloatPreference("QZAppMiniWindowOrignKey"), QZAppMiniVC::storedOrigin(window));
    // Round trip: turning the window's corner into its stored form and back must give the same
    // position, or the window would creep with each reopening.
    EXPECT_EQ(QZAppMiniVC::topLeftFromStored(QZAppMiniVC::storedOrigin(window)), window->pos());
    // The query belongs to making the content, the timer to showing it. Later openings therefore
    // record the timer alone.
    EXPECT_EQ(m_log.take(), (QStringList{"mini.query", "mini.setupTimer"}));

    // Visible: not moved, only the ticker again.
    window->move(10, 20);
    ctr()->openMiniWindow();
    EXPECT_EQ(window->pos(), QPoint(10, 20));
    EXPECT_EQ(m_log.take(), QStringList{"mini.setupTimer"});

    window->close();
    // Closing has to reach the content so that it can stop its ticker; hiding the window alone
    // would leave it running.
    EXPECT_EQ(m_log.take(), QStringList{"mini.closeWindowAction"});
    setPreference(QVariantList{15, 525}, "QZAppMiniWindowOrignKey");
    ctr()->openMiniWindow();
    EXPECT_EQ(window->pos(), QZAppMiniVC::topLeftFromStored({15, 525}));
}

// Preloading builds both windows and loads their data, but starts no ticker and stores no choice.
// With the key still invalid, the first press of the button falls back to the list window.
TEST_F(QZMainWindowFloating, PreloadingMakesBothCompactWindowsWithoutShowingThem)
{
    ctr()->_preLoadListMiniWin();
    ASSERT_NE(listWindow(), nullptr);
    ASSERT_NE(miniWindow(), nullptr);
    EXPECT_FALSE(shown(listWindow()));
    EXPECT_FALSE(shown(miniWindow()));
    EXPECT_EQ(static_cast<qz::FloatingWindow *>(miniWindow())->contentView(), ctr()->miniVc()->view());
    EXPECT_EQ(m_log.take(), (QStringList{"listVC.refreshAllStock", "mini.query"}));
    EXPECT_FALSE(QZPreferenceManager::getPreferenceValueByKey(
                     QStringLiteral("QZWillListOrMiniWindowKey"))
                     .isValid());
}

TEST_F(QZMainWindowFloating, TheListContentsLayoutResetsTheTitleBar)
{
    ctr()->openListWindow();
    // Opening already reset the title bar once, so that call is cleared to leave just the one
    // caused by the delegate.
    m_log.take();
    ctr()->listVC()->delegate()->setListWinVCFrame();
    EXPECT_EQ(m_log.take(), QStringList{"listWC.resetTitBar"});
}

TEST_F(QZMainWindowFloating, TheMainTickRefreshesTheMiniWindowOnlyWhileVisible)
{
    // One tick before any mini window exists, which the controller has to get through without
    // making one.
    ctr()->_timerRefresh();
    ctr()->openMiniWindow();
    m_log.take();
    // Stops one tick short of a multiple of 20. With the count at 19 the next tick makes it 20,
    // and that one brings a query on top of the usual "mini.tick"; the tick to 21 does not.
    while (ctr()->refreshCount() % 20 != 19)
        ctr()->_timerRefresh();
    // The same tick may refresh other screens too, so the mini window's calls are picked out.
    // take() still drains the rest, which is why calling this and ignoring the result works as a
    // reset.
    auto miniCalls = [this] {
        QStringList calls;
        for (const QString &call : m_log.take()) {
            if (call.startsWith(QLatin1String("mini.")))
                calls << call;
        }
        return calls;
    };
    miniCalls();
    ctr()->_timerRefresh();
    EXPECT_EQ(miniCalls(), (QStringList{"mini.tick", "mini.query"}));
    ctr()->_timerRefresh();
    EXPECT_EQ(miniCalls(), QStringList{"mini.tick"});

    miniWindow()->close();
    miniCalls();
    ctr()->_timerRefresh();
    EXPECT_TRUE(miniCalls().isEmpty());
}

TEST_F(QZMainWindowFloating, CtrlLShowsThenClosesTheListWindowAndClosesTheMiniWindow)
{
    // Starts from an open mini window, so the first shortcut has to do both halves: close the mini
    // window and show the list.
    ctr()->openMiniWindow();
    ctr()->shortcutListWindow();
    EXPECT_TRUE(shown(listWindow()));
    EXPECT_FALSE(shown(miniWindow()));
    ctr()->shortcutListWindow();
    EXPECT_FALSE(shown(listWindow()));
    ctr()->shortcutListWindow();
    EXPECT_TRUE(shown(listWindow()));

    // Moved and sized by the member, closed by Ctrl+L, it opens again where
    // the member left it; the close stored the frame it had been opened at.
    const QRect moved(listWindow()->pos() - QPoint(300, 200), QSize(400, 560));
    listWindow()->resize(moved.size());
    listWindow()->move(moved.topLeft());
    ctr()->shortcutListWindow();
    ASSERT_FALSE(shown(listWindow()));
    ctr()->shortcutListWindow();
    ASSERT_TRUE(shown(listWindow()));
    EXPECT_EQ(listWindow()->pos(), moved.topLeft());
    EXPECT_EQ(listWindow()->size(), moved.size());
}

TEST_F(QZMainWindowFloating, CtrlMShowsThenClosesTheMiniWindowAndClosesTheListWindow)
{
    ctr()->shortcutListWindow();
    m_log.take();
    ctr()->shortcutMiniWindow();
    EXPECT_TRUE(shown(miniWindow()));
    EXPECT_FALSE(shown(listWindow()));
    m_log.take();
    ctr()->shortcutMiniWindow();
    EXPECT_FALSE(shown(miniWindow()));
    // On a string list, startsWith() compares the first element. The close has to come first,
    // while calls recorded after it are left open.
    EXPECT_TRUE(m_log.take().startsWith(QStringLiteral("mini.closeWindowAction")));
    ctr()->shortcutMiniWindow();
    EXPECT_TRUE(shown(miniWindow()));
}

// ---- Broker monitor --------------------------------------------------------------------------

TEST_F(QZMainWindowFloating, TheBrokerMonitorTogglesClosedWhateverTheArguments)
{
    const QVariantMap broker{{QStringLiteral("name"), QStringLiteral("高盛")},
                             {QStringLiteral("code"), QStringLiteral("1234")},
                             {QStringLiteral("isPreIpo"), QStringLiteral("1")}};
    ctr()->showBrokerMonitor(broker, hkStock());
    QWidget *window = ctr()->broMonitorWin();
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(window->windowTitle(), QStringLiteral("经纪监察"));
    EXPECT_EQ(window->size(), QSize(520, 338));
    EXPECT_TRUE(ctr()->childWindows().contains(window));
    // The pre-listing flag goes in ahead of the name and the seat.
    EXPECT_EQ(m_log.take(),
              (QStringList{"broker.preIpo(1)", "broker.name(高盛)", "broker.seat(1234)"}));

    // A second call while the monitor is visible just closes it. The new broker is dropped, as the
    // empty log shows, so showing another broker takes a further call.
    ctr()->showBroMonitorWC(QStringLiteral("摩根"), false, QStringLiteral("5678"));
    EXPECT_FALSE(window->isVisible());
    EXPECT_TRUE(m_log.take().isEmpty());

    // Without a name or a code the monitor opens on what it showed.
    ctr()->showBroMonitorWC(QString(), false, QString());
    EXPECT_TRUE(window->isVisible());
    EXPECT_TRUE(m_log.take().isEmpty());
    ctr()->showBrokerMonitor(broker, hkStock());
    EXPECT_FALSE(window->isVisible());

    // The content teardown leaves it.
    ctr()->showBrokerMonitor(broker, hkStock());
    ctr()->deallocContent();
    ASSERT_TRUE(ctr()->hasBroMonitorWin());
    EXPECT_TRUE(ctr()->broMonitorWin()->isVisible());
}

// AAPL stands for the US market and 600000.SH for A shares. The window must not be made at all,
// not merely stay hidden.
TEST_F(QZMainWindowFloating, TheBrokerMonitorIgnoresUsAndAShareStocks)
{
    const QVariantMap broker{{QStringLiteral("name"), QStringLiteral("高盛")}};
    ctr()->showBrokerMonitor(broker, qzFloatStock("AAPL", "苹果", "20000"));
    ctr()->showBrokerMonitor(broker, qzFloatStock("600000.SH", "浦发银行", "30000"));
    EXPECT_FALSE(ctr()->hasBroMonitorWin());
    EXPECT_TRUE(m_log.take().isEmpty());
}

// ---- Full tick page ---------------------------------------------------------------------------

TEST_F(QZMainWindowFloating, ChangingTheCodeBeforeThePageWasOpenedDoesNothing)
{
    postTickPage(hkStock(), "K", "1");
    // The direct path used by the detail page follows the same rule as the notification with "1":
    // no page open, nothing made.
    ctr()->stockItemChangeBlock(hkStock());
    EXPECT_EQ(ctr()->modOrderWindow(), nullptr);
    EXPECT_TRUE(m_log.take().isEmpty());
}

TEST_F(QZMainWindowFloating, AnOpenTickPageFollowsTheDetailAndTradingPages)
{
    postTickPage(hkStock(), "K", "0");
    ASSERT_NE(ctr()->modOrderWindow(), nullptr);
    QWidget *window = ctr()->modOrderWindow()->window();
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(window->size(), QSize(1060, 650));
    EXPECT_EQ(ctr()->modOrderWindow()->height(), 30);
    // The title drops the market suffix, so "00700.HK" reads "00700". A code without one, such as
    // AAPL, stays whole.
    EXPECT_EQ(ctr()->modOrderWindow()->titleName(), QStringLiteral("00700 腾讯控股"));
    EXPECT_EQ(ctr()->modOrderWindow()->label()->text(), QStringLiteral("00700 腾讯控股"));
    EXPECT_TRUE(ctr()->childWindows().contains(window));
    // Being on top of the navigation stack makes this the window that Esc closes first.
    EXPECT_EQ(QZStackArea::shareStackManager()->getTop()->object, window);
    EXPECT_EQ(m_log.take(), (QStringList{"tick.mark(0)", "tick.stock(00700.HK)"}));

    ctr()->stockItemChangeBlock(qzFloatStock("AAPL", "苹果", "20000"));
    EXPECT_EQ(ctr()->modOrderWindow()->titleName(), QStringLiteral("AAPL 苹果"));
    ctr()->tradeStockItemChangeBlock(qzFloatStock("600000.SH", "浦发银行", "30000"));
    EXPECT_EQ(ctr()->modOrderWindow()->titleName(), QStringLiteral("600000 浦发银行"));
    postTickPage(qzFloatStock("00005.HK", "汇丰控股", "10000"), "K", "1");
    EXPECT_EQ(ctr()->modOrderWindow()->titleName(), QStringLiteral("00005 汇丰控股"));
    // A page that follows a stock takes its mark from that stock's market, 2 for AAPL, 1 for
    // 600000.SH and 0 for 00005.HK, and receives it ahead of the stock.
    EXPECT_EQ(m_log.take(), (QStringList{"tick.mark(2)", "tick.stock(AAPL)", "tick.mark(1)",
                                         "tick.stock(600000.SH)", "tick.mark(0)",
                                         "tick.stock(00005.HK)"}));
}

TEST_F(QZMainWindowFloating, TheMarkTypeComesFromTheNotificationsLetter)
{
    // "K" gives 0, "P" gives 2, and any other letter tried, the empty one included, gives 1. The
    // stock stays the same throughout, so the differences can only come from the letter.
    const std::pair<const char *, qint64> cases[] = {{"K", 0}, {"P", 2}, {"X", 1}, {"", 1}};
    for (const auto &[letter, mark] : cases) {
        postTickPage(hkStock(), letter, "0");
        EXPECT_EQ(ctr()->dealDetailPageVC()->markType(), mark) << letter;
    }
    // One window for every opening.
    EXPECT_EQ(ctr()->childWindows().size(), 1);
}

// ---- Teardown ------------------------------------------------------------------------------------

TEST_F(QZMainWindowFloating, TheContentTeardownReleasesEveryFloatingWindowButTheBrokerMonitor)
{
    // QPointer turns null when its widget is destroyed, so the isNull() checks below prove that
    // the windows were deleted and not just hidden.
    QPointer<QWidget> fast = openFastTrade(hkStock());
    // Moved by hand after opening, so the stored point can only match if the teardown closes the
    // window before deleting it.
    fast->move(200, 210);
    ctr()->shortcutListWindow();
    QPointer<QWidget> list = listWindow();
    ctr()->openMiniWindow();
    QPointer<QWidget> mini = miniWindow();
    postTickPage(hkStock(), "K", "0");
    QPointer<QWidget> tick = ctr()->modOrderWindow()->window();
    ctr()->showBroMonitorWC(QStringLiteral("高盛"), false, QString());
    m_log.take();

    ctr()->deallocContent();
    EXPECT_TRUE(fast.isNull());
    EXPECT_TRUE(list.isNull());
    EXPECT_TRUE(mini.isNull());
    EXPECT_TRUE(tick.isNull());
    EXPECT_EQ(ctr()->configWC(), nullptr);
    EXPECT_EQ(ctr()->fastTradeView(), nullptr);
    EXPECT_EQ(ctr()->listWC(), nullptr);
    EXPECT_EQ(ctr()->miniWC(), nullptr);
    EXPECT_EQ(ctr()->modOrderWindow(), nullptr);
    // The controller's own list has to drop the deleted windows as well, or it would keep dangling
    // pointers. The monitor is the one entry left.
    EXPECT_EQ(ctr()->childWindows(), QList<QWidget *>{ctr()->broMonitorWin()});
    // Closing on the way out stored the fast-trade place and paused the ticker.
    EXPECT_EQ(qzFloatPreference("QZFastDealPanelFrameKey"), (QVariantList{200, 210}));
    EXPECT_TRUE(m_log.take().contains(QStringLiteral("mini.closeWindowAction")));

    // Made again on the next use.
    openFastTrade(hkStock());
    // The strip and its window are new objects by now, so the position can come from the
    // preference alone.
    EXPECT_EQ(ctr()->configWC()->window()->pos(), QPoint(200, 210));
}

} // namespace
