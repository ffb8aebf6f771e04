/*
 * Builds and runs the main window's floating windows: fast trade, list, mini, broker monitor and
 * tick page. Windows and contents are made on first use and kept in one FloatingWindows struct
 * behind m_floating, which also forwards the windows' delegate calls to the controller. A window
 * and its content have separate owners, so a view is put in with setContentView or a layout and is
 * taken out again before either side is freed. Positions of the fast trade, list and mini windows,
 * and the last choice between list and mini, live in the preferences. Windows pushed on the stack
 * are the ones Esc can close later.
 */
#include "shell/mainwindow/QZMainWindowCtr.h"

#include "common/CommonTools.h"
#include "common/QZCommonLog.h"
#include "common/QZMainWindowHook.h"
#include "common/QZPreferenceManager.h"
#include "common/QZSkinThemeManager.h"
#include "common/QZThemeKeys.h"
#include "platform/QZNotificationCenter.h"
#include "quote/floating/QZAppMiniVC.h"
#include "quote/floating/QZAppMiniWC.h"
#include "quote/floating/QZAppMiniWCDelegate.h"
#include "quote/QZBrokerMonitorVC.h"
#include "quote/floating/QZListWinVC.h"
#include "quote/floating/QZListWinWC.h"
#include "quote/floating/QZListWinLogic.h"
#include "quote/QZPreDealDetailPageVC.h"
#include "quote/floating/listWinVCDelegate.h"
#include "trade/FastDealDelegate.h"
#include "trade/QZFastDealAccountInfoWC.h"
#include "trade/fastdeal/QZFastDealVC.h"
#include "trade/QZTradModOrdeWindow.h"
#include "uikit/QZStackArea.h"
#include "uikit/QZViewGeometry.h"
#include "uikit/views/FloatingWindow.h"

#include <QGuiApplication>
#include <QScreen>
#include <QVBoxLayout>

namespace {

// Holds a list of two numbers, left and top. The size is not stored, whatever the key says.
constexpr const char *kFloatFastDealPanelFrameKey = "QZFastDealPanelFrameKey";
constexpr const char *kFloatListWindowFrameKey = QZListWinLogic::kFrameKey;
constexpr const char *kFloatAppMiniWindowOrignKey = "QZAppMiniWindowOrignKey";
// True after the mini window was opened, false after the list window was; listWinAction reads it
// to choose which one to open.
constexpr const char *kFloatWillListOrMiniWindowKey = "QZWillListOrMiniWindowKey";
constexpr const char *kFloatPreDealDetailPageNotification = "PreDealDetailPage";

// The fast-trade window's first top-left sits this far above the middle of
// the main window's height.
constexpr int kFloatFastTradeAboveMiddle = 105;
// The list window's first bottom edge stands this high above the screen's.
constexpr int kFloatListWindowBottom = 400;
// The mini window's data is rebuilt on every 20th tick.
constexpr qint64 kFloatMiniRebuildTicks = 20;

// The mini window is made with this whole rectangle, while for the broker monitor only the size
// below is used, as that window is centred.
const QRect kFloatMiniWindowFrame(0, 0, 344, 35);
const QRect kFloatBroMonitorFrame(0, 0, 520, 338);

QVariantList floatingPreferenceList(const char *key)
{
    // A key that was never stored gives an empty list, which the placing methods take as "no
    // position yet".
    return QZPreferenceManager::getPreferenceValueByKey(QLatin1String(key)).toList();
}

void storeFloatingPreference(const QVariant &value, const char *key)
{
    QZPreferenceManager::setPreferenceValue(value, QLatin1String(key));
}

bool isFloatingVisible(const QWidget *window)
{
    return window && window->isVisible();
}

// The content leaves its window before either is freed: each belongs to
// its own controller.
void detachFloatingView(QWidget *view)
{
    // A view without a parent is already out and is left alone. For the others, leaving matters
    // because a Qt parent deletes its children, which would free a view that its own controller
    // still holds. Hiding comes first, since a view without a parent counts as a window of its
    // own.
    if (view && view->parentWidget()) {
        view->hide();
        view->setParent(nullptr);
    }
}

qint64 floatingMarketType(const QZStockItem &stock)
{
    // Market 3 is the answer whenever judgeMarket leaves the value untouched. The stock type is
    // asked for only because the call fills both; it is dropped.
    qint64 market = 3;
    qint64 stockType = -1;
    CommonTools::judgeMarket(&market, &stockType, stock.dataType());
    return market;
}

} // namespace

// The windows and screens, and the delegate answers, which the controller
// gives as its own calls.
struct QZMainWindowCtr::FloatingWindows : FastDealDelegate, listWinVCDelegate, QZAppMiniWCDelegate
{
    // The plain pointer back is enough, because the controller owns this struct through
    // m_floating.
    explicit FloatingWindows(QZMainWindowCtr *owner) : ctr(owner) {}

    void windowIsPlacedAtTheTop(bool onTop) override { ctr->windowIsPlacedAtTheTop(onTop); }
    void lockDealAction() override { ctr->lockDealAction(); }
    void accountTypeChange(qint64 marketType) override { ctr->accountTypeChange(marketType); }
    void setListWinVCFrame() override { ctr->setListWinVCFrame(); }
    void miniWcWindowWillClose(QZAppMiniWC *miniWc) override { ctr->miniWcWindowWillClose(miniWc); }
    void miniWcWindowDidResignKey(QZAppMiniWC *miniWc) override
    {
        ctr->miniWcWindowDidResignKey(miniWc);
    }

    QZMainWindowCtr *ctr;
    // Members are freed in reverse order of declaration, so in every window and content pair below
    // the content's controller goes before its window. Keep that order when adding a pair.
    std::unique_ptr<QZFastDealAccountInfoWC> configWC;
    std::unique_ptr<QZFastDealVC> fastTradeView;
    std::unique_ptr<QZListWinWC> listWC;
    std::unique_ptr<QZListWinVC> listVC;
    std::unique_ptr<QZAppMiniWC> miniWC;
    std::unique_ptr<QZAppMiniVC> miniVc;
    std::unique_ptr<QZTradModOrdeWindow> modOrderWindow;
    std::unique_ptr<QZPreDealDetailPageVC> dealDetailPageVC;
    // The window before its content: the content leaves it first.
    std::unique_ptr<QWidget> broMonitorWin;
    std::unique_ptr<QZBrokerMonitorVC> broMonitorVC;
};

// The struct is complete only in this file, so the delete has to stand here.
// deallocFloatingWindows does not touch the broker monitor, and its view therefore leaves the
// window at this point, just before both are freed.
void QZMainWindowCtr::FloatingWindowsDeleter::operator()(FloatingWindows *floating) const
{
    if (floating && floating->broMonitorVC)
        detachFloatingView(floating->broMonitorVC->view());
    delete floating;
}

// Creates the struct on demand. Code that only asks whether something exists should test
// m_floating instead, as the accessors below do, so that a question does not create anything.
QZMainWindowCtr::FloatingWindows &QZMainWindowCtr::floating()
{
    if (!m_floating)
        m_floating.reset(new FloatingWindows(this));
    return *m_floating;
}

// Null until the first showFastTradeWin, and null again after deallocFloatingWindows. The other
// pointer accessors here follow the same pattern with their own windows.
QZFastDealAccountInfoWC *QZMainWindowCtr::configWC() const
{
    return m_floating ? m_floating->configWC.get() : nullptr;
}

QZFastDealVC *QZMainWindowCtr::fastTradeView() const
{
    return m_floating ? m_floating->fastTradeView.get() : nullptr;
}

QZListWinWC *QZMainWindowCtr::listWC() const
{
    return m_floating ? m_floating->listWC.get() : nullptr;
}

QZListWinVC *QZMainWindowCtr::listVC() const
{
    return m_floating ? m_floating->listVC.get() : nullptr;
}

QZAppMiniWC *QZMainWindowCtr::miniWC() const
{
    return m_floating ? m_floating->miniWC.get() : nullptr;
}

QZTradModOrdeWindow *QZMainWindowCtr::modOrderWindow() const
{
    return m_floating ? m_floating->modOrderWindow.get() : nullptr;
}

QZPreDealDetailPageVC *QZMainWindowCtr::dealDetailPageVC() const
{
    return m_floating ? m_floating->dealDetailPageVC.get() : nullptr;
}

// Tells whether the window has been built, not whether it shows: closing only hides it, and it
// stays owned by the struct.
bool QZMainWindowCtr::hasBroMonitorWin() const
{
    return m_floating && m_floating->broMonitorWin;
}

void QZMainWindowCtr::installFloatingHooks()
{
    // The handlers are kept outside this controller and may be called after it is gone. The
    // QPointer is null by then and the call does nothing.
    QPointer<QZMainWindowCtr> self(this);
    QZMainWindowHook::setShowFastTradeWinHandler(
        [self](const QZStockItem *stock, bool rechoose, qint64 type, bool conveniently,
               const QVariantMap &info) {
            // A null stock pointer becomes an empty optional; otherwise the stock is copied, so
            // nothing further on depends on the caller's pointer.
            if (self)
                self->showFastTradeWin(stock ? std::optional<QZStockItem>(*stock) : std::nullopt,
                                       rechoose, type, conveniently, info);
        });
    QZMainWindowHook::setShowBrokerMonitorHandler(
        [self](const QVariantMap &broker, const QZStockItem &stock) {
            if (self)
                self->showBrokerMonitor(broker, stock);
        });
    QZMainWindowHook::setIsBroMonitorHandler([self](bool isBroMonitor) {
        if (self)
            self->setIsBroMonitor(isBroMonitor);
    });
    // The flag keeps a second call from adding a second observer, which would run
    // createPreDealDetailPage twice for one notification.
    if (!m_observesPreDealDetailPage) {
        m_observesPreDealDetailPage = true;
        QZNotificationCenter::defaultCenter()->addObserver(
            this, QLatin1String(kFloatPreDealDetailPageNotification), QVariant(),
            [this](const QZNotification &notification) { createPreDealDetailPage(notification); });
    }
}

// ---- Fast trade ------------------------------------------------------------------------

void QZMainWindowCtr::showFastTradeWin(const std::optional<QZStockItem> &stock, bool rechoose,
                                       qint64 type, bool isConvenientlyTrade,
                                       const QVariantMap &convenTradeInfo)
{
    FloatingWindows &f = floating();
    // Window and panel are made together, so a test of configWC covers both. The stock passed to
    // the maker counts only on this first call; a reused panel gets its stock from setStockItem
    // further down.
    if (!f.configWC) {
        f.configWC = m_modules.makeFastDealAccountInfoWC();
        f.configWC->setDelegate(&f);
        // Qt runs slots in the order they were connected, so the position is stored before the
        // panel is told that it disappeared.
        connect(f.configWC.get(), &QZFastDealAccountInfoWC::windowWillClose, this,
                &QZMainWindowCtr::storeFastTradeFrame);
        connect(f.configWC.get(), &QZFastDealAccountInfoWC::windowWillClose, this, [this] {
            if (m_floating && m_floating->fastTradeView)
                m_floating->fastTradeView->viewDidDisappear();
        });
        f.fastTradeView = m_modules.makeFastDealVC(stock);
        f.configWC->window()->setPlacedOnTop(true);
        markStalePrices(f.configWC->window());
    }
    qz::FloatingWindow *window = f.configWC->window();
    // Only a hidden window is placed. One that is already showing stays where the user moved it,
    // even when a new stock arrives.
    if (!window->isVisible())
        placeFastTradeWindow(window);

    // An order book that names no stock carries it in its intent. Without any
    // stock the window stays on the market it shows.
    std::optional<QZStockItem> shown = stock;
    if (!shown && isConvenientlyTrade
        && convenTradeInfo.value(QStringLiteral("stockItem")).canConvert<QZStockItem>())
        shown = convenTradeInfo.value(QStringLiteral("stockItem")).value<QZStockItem>();
    const qint64 marketType = shown ? floatingMarketType(*shown) : f.configWC->marketType();
    f.fastTradeView->dealTypeChange(marketType);
    f.configWC->setMarketType(marketType);
    window->setContentView(f.fastTradeView->view());
    if (shown)
        f.fastTradeView->setStockItem(*shown);
    // On the stack the window becomes an entry that shortcutsESCAction can pop and close.
    stack()->pushWindow(window);

    f.configWC->showWindow();
    window->setPlacedOnTop(true);
    window->activateWindow();
    // Called by hand as the counterpart of the viewDidDisappear sent on closing. It also runs when
    // the window was already open.
    f.fastTradeView->viewDidAppear();

    // A convenient trade wins over rechoose, and with neither the direction stays as it was. The
    // type is reduced to two values: 0 stays 0, while 1, 2 or -1 all give 1.
    if (isConvenientlyTrade)
        f.fastTradeView->convenientlyTradeClick(convenTradeInfo);
    else if (rechoose)
        f.fastTradeView->changeDealDirection(type != 0 ? 1 : 0);
}

// Uses the stored corner if there is one, otherwise works out a first corner and stores it at
// once. From then on a resized main window no longer affects where the trade window opens.
void QZMainWindowCtr::placeFastTradeWindow(QWidget *window)
{
    const QVariantList stored = floatingPreferenceList(kFloatFastDealPanelFrameKey);
    if (!stored.isEmpty()) {
        // The list is read as left first, top last, the order in which both writers of this key
        // put them.
        window->move(stored.first().toInt(), stored.last().toInt());
        return;
    }
    // Only the main window's size counts, not where it stands.
    const int left = m_window->width() / 2 - window->width() / 2;
    // With a main window of 1200 by 800 and a trade window 300 wide, left is 600 - 150 = 450 and
    // top is 400 - 105 = 295.
    const int top = m_window->height() / 2 - kFloatFastTradeAboveMiddle;
    window->move(left, top);
    storeFloatingPreference(QVariantList{left, top}, kFloatFastDealPanelFrameKey);
}

void QZMainWindowCtr::storeFastTradeFrame()
{
    if (!m_floating || !m_floating->configWC)
        return;
    // pos() counts the window frame just as move() does, so storing and restoring the point does
    // not shift the window by its title bar.
    const QPoint topLeft = m_floating->configWC->window()->pos();
    storeFloatingPreference(QVariantList{topLeft.x(), topLeft.y()}, kFloatFastDealPanelFrameKey);
}

// Changes an existing window only. The choice lasts until the next showFastTradeWin, which puts
// the window back on top.
void QZMainWindowCtr::windowIsPlacedAtTheTop(bool onTop)
{
    if (m_floating && m_floating->configWC)
        m_floating->configWC->window()->setPlacedOnTop(onTop);
}

void QZMainWindowCtr::lockDealAction()
{
    if (m_floating && m_floating->fastTradeView)
        m_floating->fastTradeView->passWordViewTanKuang();
}

// Only the panel is told. showFastTradeWin, by contrast, sets the market type on both the panel
// and the window's controller.
void QZMainWindowCtr::accountTypeChange(qint64 marketType)
{
    if (m_floating && m_floating->fastTradeView)
        m_floating->fastTradeView->dealTypeChange(marketType);
}

// ---- List and mini windows ---------------------------------------------------------------

void QZMainWindowCtr::listWinAction(QObject *sender)
{
    // A preference that was never stored reads as false, so the list window is the first choice.
    if (QZPreferenceManager::getPreferenceValueByKey(QLatin1String(kFloatWillListOrMiniWindowKey)).toBool()) {
        openMiniWindow(sender);
    } else {
        // openListWindow prepares the window without showing it, hence the separate showWindow. It
        // also guarantees that listWC exists for the next line.
        openListWindow(sender);
        floating().listWC->showWindow();
    }
    m_window->showMinimized();
}

// Makes, places and fills the list window but leaves showing it to the caller. It runs the placing
// on every call, so a window that is already open would jump back to its stored frame;
// shortcutListWindow avoids that by closing a visible one first.
void QZMainWindowCtr::openListWindow(QObject *sender)
{
    (void)sender;
    FloatingWindows &f = floating();
    // The stocks are refreshed here only for a window just made. After _preLoadListMiniWin the
    // window exists and has already been refreshed there.
    if (!f.listWC) {
        makeListWindow();
        f.listVC->refreshAllStock();
    }
    storeFloatingPreference(false, kFloatWillListOrMiniWindowKey);
    qz::FloatingWindow *window = f.listWC->window();
    placeListWindow(window);
    window->setContentView(f.listVC->view());
    window->setPlacedOnTop(true);
}

void QZMainWindowCtr::placeListWindow(QWidget *window)
{
    // The window's own reader of the stored frame.
    if (const auto frame = QZListWinLogic::storedFrame()) {
        window->resize(frame->size());
        window->move(frame->topLeft());
        return;
    }
    const QScreen *screen = QGuiApplication::primaryScreen();
    const QRect area = screen ? screen->geometry() : QRect();
    // At the screen's right edge, its bottom 400 above the screen's bottom.
    const int left = area.x() + area.width() - window->width();
    // On a 1920 by 1080 screen at the origin, a window of 300 by 500 gets left 1920 - 300 = 1620
    // and top 1080 - 400 - 500 = 180, so its bottom edge is at 680.
    const int top = area.y() + area.height() - kFloatListWindowBottom - window->height();
    window->move(left, top);
    // The frame used, as the window itself stores it, so the next opening
    // finds it where it is now.
    storeFloatingPreference(QZListWinLogic::frameToStore(QRect(left, top, window->width(), window->height()),
                                                         QZListWinLogic::primaryScreenBottom()),
                            kFloatListWindowFrameKey);
}

void QZMainWindowCtr::openMiniWindow()
{
    openMiniWindow(nullptr);
}

// Remembers the mini window as the current choice, then makes it if needed. A window already
// showing is neither moved nor brought forward; for it only the timer is set up again.
void QZMainWindowCtr::openMiniWindow(QObject *sender)
{
    (void)sender;
    storeFloatingPreference(true, kFloatWillListOrMiniWindowKey);
    FloatingWindows &f = floating();
    if (!f.miniWC)
        makeMiniWindow();
    qz::FloatingWindow *window = f.miniWC->window();
    if (!window->isVisible()) {
        // The stored corner has y up from the primary screen's bottom.
        const QVariantList stored = floatingPreferenceList(kFloatAppMiniWindowOrignKey);
        if (!stored.isEmpty()) {
            window->move(QZAppMiniVC::topLeftFromStored(stored));
        } else {
            // Centred first and stored after, because storedOrigin reads the corner from the
            // window itself.
            QZViewGeometry::centerOnScreen(window);
            storeFloatingPreference(QZAppMiniVC::storedOrigin(window), kFloatAppMiniWindowOrignKey);
        }
        window->showInFront();
    }
    miniVc()->setupTimer();
}

// Creates the content controller on demand, independently of the window. So it may exist while
// miniWC is null, and a call during teardown could bring a new one to life.
QZAppMiniVC *QZMainWindowCtr::miniVc()
{
    FloatingWindows &f = floating();
    if (!f.miniVc)
        f.miniVc = m_modules.makeAppMiniVC();
    return f.miniVc.get();
}

// Builds both windows ahead of use without showing or placing them and without changing the stored
// choice. The list is refreshed even if its window was there before.
void QZMainWindowCtr::_preLoadListMiniWin()
{
    FloatingWindows &f = floating();
    if (!f.listWC) {
        makeListWindow();
        f.listWC->window()->setContentView(f.listVC->view());
        f.listWC->window()->setPlacedOnTop(true);
    }
    f.listVC->refreshAllStock();
    if (!f.miniWC)
        makeMiniWindow();
}

// The caller must have checked that listWC is null, since a second call would replace the live
// window and its content. The view is not put into the window here; both callers do that.
void QZMainWindowCtr::makeListWindow()
{
    FloatingWindows &f = floating();
    f.listWC = m_modules.makeListWinWC();
    f.listVC = m_modules.makeListWinVC();
    f.listVC->setDelegate(&f);
    markStalePrices(f.listWC->window());
    // These blocks capture the controller directly, unlike the hooks, because the objects that
    // hold them belong to m_floating and so to the controller.
    f.listWC->openMiniWindowBlock = [this] { openMiniWindow(); };
    // A new alert opens the warning for that stock. Otherwise the existing warnings are requested
    // and the stock is not used.
    f.listVC->alertBlock = [this](const QZStockItem &stock, bool newAlert) {
        if (newAlert)
            stockWarning(stock);
        else
            myWarningListRequest(QVariant());
    };
    // With rechoose true and type 0, the trade window opens on the stock and calls
    // changeDealDirection(0).
    f.listVC->tradeBlock = [this](const QZStockItem &stock) { showFastTradeWin(stock, true, 0, false, {}); };
}

void QZMainWindowCtr::makeMiniWindow()
{
    FloatingWindows &f = floating();
    // The struct is handed over as the delegate, so it must outlive the window; as its owner it
    // does.
    f.miniWC = m_modules.makeAppMiniWC(kFloatMiniWindowFrame, &f);
    qz::FloatingWindow *window = f.miniWC->window();
    window->setBackgroundColor(
        QZSkinThemeManager::shareSkinManager()->colorForName(qz::kTheme_kmain_bg));
    window->setContentView(miniVc()->view());
    window->setPlacedOnTop(true);
    markStalePrices(window);
    miniVc()->setListWinAction([this] { listWinAction(nullptr); });
    // Qt still reports a minimized window as visible, so the second test is needed for it to count
    // as out of sight.
    miniVc()->setMainWindowVisible([this] { return m_window->isVisible() && !m_window->isMinimized(); });
    // Fills the data right away; otherwise a new window would wait for the next rebuild tick.
    miniVc()->queryCurrentTimeAndUpdateData();
}

void QZMainWindowCtr::setListWinVCFrame()
{
    if (m_floating && m_floating->listWC)
        m_floating->listWC->resetTitBarViewFrame();
}

void QZMainWindowCtr::miniWcWindowWillClose(QZAppMiniWC *miniWc)
{
    (void)miniWc;
    miniVc()->closeWindowAction();
}

void QZMainWindowCtr::miniWcWindowDidResignKey(QZAppMiniWC *miniWc)
{
    (void)miniWc;
    miniVc()->closePellucidityWindow();
}

// Does nothing while the mini window is missing or hidden. A showing one is refreshed on each call
// and rebuilt when m_refreshCount is a multiple of 20: at 20 and 40, but not at 21. If it is
// hidden at 20, the next rebuild comes at 40.
void QZMainWindowCtr::refreshMiniWindowOnTick()
{
    if (!m_floating || !m_floating->miniWC || !m_floating->miniWC->window()->isVisible())
        return;
    miniVc()->threeSecondsRefresh();
    if (m_refreshCount % kFloatMiniRebuildTicks == 0)
        miniVc()->queryCurrentTimeAndUpdateData();
}

// Works as a toggle for the list window and closes a visible mini window first, so the shortcut
// does not leave both open. Unlike listWinAction it does not minimize the main window.
void QZMainWindowCtr::shortcutListWindow()
{
    if (m_floating && m_floating->miniWC && m_floating->miniWC->window()->isVisible())
        m_floating->miniWC->window()->close();
    // A shown list window closes where the member left it: placed first, it
    // stored the frame it had been opened at.
    if (m_floating && m_floating->listWC && m_floating->listWC->window()->isVisible()) {
        // Stored on closing too, so that listWinAction opens the list window next time even if the
        // mini window was the last one opened.
        storeFloatingPreference(false, kFloatWillListOrMiniWindowKey);
        m_floating->listWC->window()->close();
        return;
    }
    openListWindow(nullptr);
    // m_floating needs no test here, because openListWindow has just created it through
    // floating().
    m_floating->listWC->showWindow();
}

// The toggle for the mini window, with the list window closed first. Closing the mini window
// leaves the stored choice alone; only opening writes it.
void QZMainWindowCtr::shortcutMiniWindow()
{
    if (m_floating && m_floating->listWC && m_floating->listWC->window()->isVisible())
        m_floating->listWC->window()->close();
    if (!m_floating || !m_floating->miniWC || !m_floating->miniWC->window()->isVisible()) {
        openMiniWindow(nullptr);
        return;
    }
    miniVc()->closeWindowAction();
    m_floating->miniWC->window()->close();
}

// ---- Broker monitor ------------------------------------------------------------------------

void QZMainWindowCtr::showBrokerMonitor(const QVariantMap &broker, const QZStockItem &stock)
{
    // Only stocks of market 0 get the monitor. One whose market cannot be judged keeps the
    // starting value 3 and is turned away as well.
    if (floatingMarketType(stock) != 0)
        return;
    showBroMonitorWC(broker.value(QStringLiteral("name")).toString(),
                     broker.value(QStringLiteral("isPreIpo")).toBool(),
                     broker.value(QStringLiteral("code")).toString());
}

void QZMainWindowCtr::showBroMonitorWC(const QString &brokerName, bool isPreIpo,
                                       const QString &seatCode)
{
    QWidget *window = broMonitorWin();
    // A call while the window shows closes it and drops the broker passed in, so asking for
    // another broker takes a second call.
    if (window->isVisible()) {
        window->close();
        return;
    }
    // Without a name the monitor keeps the broker it had, and isPreIpo is ignored too. The seat
    // code below is applied independently of the name.
    if (!brokerName.isEmpty()) {
        broMonitorVC()->setIsPreIpo(isPreIpo);
        broMonitorVC()->setSeaIdent(brokerName);
    }
    if (!seatCode.isEmpty())
        broMonitorVC()->setSelectSeatsRow(seatCode);
    addChildWindow(window);
    window->show();
    window->raise();
    window->activateWindow();
}

QZBrokerMonitorVC *QZMainWindowCtr::broMonitorVC()
{
    FloatingWindows &f = floating();
    if (!f.broMonitorVC)
        f.broMonitorVC = m_modules.makeBrokerMonitorVC();
    return f.broMonitorVC.get();
}

QWidget *QZMainWindowCtr::broMonitorWin()
{
    FloatingWindows &f = floating();
    if (!f.broMonitorWin) {
        // CustomizeWindowHint drops the default buttons, leaving a title bar with only a close
        // button.
        auto window = std::make_unique<QWidget>(nullptr, Qt::Window | Qt::CustomizeWindowHint
                                                             | Qt::WindowTitleHint
                                                             | Qt::WindowCloseButtonHint);
        window->setObjectName(QStringLiteral("broMonitorWin"));
        window->setWindowTitle(QStringLiteral("经纪监察"));
        window->setFixedSize(kFloatBroMonitorFrame.size());
        auto *layout = new QVBoxLayout(window.get());
        layout->setContentsMargins(0, 0, 0, 0);
        QWidget *content = broMonitorVC()->view();
        content->setFixedSize(kFloatBroMonitorFrame.size());
        // The layout makes the window the view's parent. That is why the view must be detached
        // before the window is deleted.
        layout->addWidget(content);
        QZViewGeometry::centerOnScreen(window.get());
        markStalePrices(window.get());
        // Handed to the struct only when fully built, so hasBroMonitorWin stays false until the
        // window is ready.
        f.broMonitorWin = std::move(window);
    }
    return f.broMonitorWin.get();
}

// ---- Full tick page ----------------------------------------------------------------------

void QZMainWindowCtr::createPreDealDetailPage(const QZNotification &notification)
{
    // The request is a map: "item" is the stock and is required, "markType" picks the marking, and
    // "changeCode" with "1" means that an open page should follow another stock.
    const QVariantMap info = notification.object.toMap();
    const QVariant item = info.value(QStringLiteral("item"));
    if (!item.canConvert<QZStockItem>()) {
        qCWarning(lcCommon, "tick page asked without a stock");
        return;
    }
    const QZStockItem stock = item.value<QZStockItem>();
    const QString mark = info.value(QStringLiteral("markType")).toString();
    // "K" gives 0 and "P" gives 2; anything else, a missing entry included, gives 1.
    const qint64 markType = mark == QLatin1String("K") ? 0 : mark == QLatin1String("P") ? 2 : 1;
    FloatingWindows &f = floating();
    // A change of stock never opens the page: without a window it is dropped, and an existing
    // window is neither shown nor raised. The content exists whenever the window does, since both
    // are made in the steps below and freed together.
    if (info.value(QStringLiteral("changeCode")).toString() == QLatin1String("1")) {
        if (f.modOrderWindow)
            showDealDetailPageStock(stock, markType);
        return;
    }
    if (!f.modOrderWindow) {
        using Caller = QZTradModOrdeWindow::Caller;
        const QZTradModOrdeWindow::CallerFrame place =
            QZTradModOrdeWindow::callerFrame(Caller::DealDetailPage);
        f.modOrderWindow = m_modules.makeTradModOrdeWindow(place.frame, place.titleBarHeight);
        f.modOrderWindow->setTitleName(QZTradModOrdeWindow::callerTitle(Caller::DealDetailPage));
        markStalePrices(f.modOrderWindow->window());
    }
    if (!f.dealDetailPageVC)
        f.dealDetailPageVC = m_modules.makePreDealDetailPageVC();
    showDealDetailPageStock(stock, markType);
    QWidget *window = f.modOrderWindow->window();
    // Done on every request, so a page the user has moved returns to the centre.
    QZViewGeometry::centerOnScreen(window);
    addChildWindow(window);
    window->show();
    window->raise();
    stack()->pushWindow(window);
}

// Expects both the window and its content to exist and does not check; callers must. The mark type
// is set before the stock, and the title then follows the stock.
void QZMainWindowCtr::showDealDetailPageStock(const QZStockItem &stock, qint64 markType)
{
    FloatingWindows &f = floating();
    f.modOrderWindow->setContentView(f.dealDetailPageVC->view());
    f.dealDetailPageVC->setMarkType(markType);
    f.dealDetailPageVC->setStockItem(stock);
    // Both texts go into a single arg call, so a percent sign with a digit in the code is not
    // mistaken for a placeholder.
    f.modOrderWindow->setTitleName(QStringLiteral("%1 %2").arg(stock.codeShowed(), stock.name()));
}

// Follows a stock change only once the page has been made. An empty stock, or a page not yet made,
// is ignored.
void QZMainWindowCtr::preDealDetailPageChangeCode(const std::optional<QZStockItem> &stock)
{
    if (!stock || !m_floating || !m_floating->modOrderWindow || !m_floating->dealDetailPageVC)
        return;
    showDealDetailPageStock(*stock, floatingMarketType(*stock));
}

void QZMainWindowCtr::stockItemChangeBlock(const QZStockItem &item)
{
    preDealDetailPageChangeCode(item);
}

void QZMainWindowCtr::tradeStockItemChangeBlock(const QZStockItem &item)
{
    preDealDetailPageChangeCode(item);
}

// ---- Teardown ------------------------------------------------------------------------------

void QZMainWindowCtr::deallocFloatingWindows()
{
    // Frees four of the window pairs and leaves the broker monitor to the struct's deleter. The
    // struct itself stays, so a window opened later is simply made anew.
    if (!m_floating)
        return;
    FloatingWindows &f = *m_floating;
    if (f.configWC) {
        // Closed while both controllers still exist, because windowWillClose leads to storing the
        // position and telling the panel that it disappeared.
        if (isFloatingVisible(f.configWC->window()))
            f.configWC->window()->close();
        if (f.fastTradeView)
            detachFloatingView(f.fastTradeView->view());
        f.configWC.reset();
    }
    // Outside the branch, so the content is freed even if there was no window. The other contents
    // below are treated alike.
    f.fastTradeView.reset();
    if (f.modOrderWindow) {
        removeChildWindow(f.modOrderWindow->window());
        if (f.dealDetailPageVC)
            detachFloatingView(f.dealDetailPageVC->view());
        f.modOrderWindow.reset();
    }
    f.dealDetailPageVC.reset();
    if (f.miniWC) {
        // Closing comes before miniVc is freed: miniWcWindowWillClose goes through miniVc(), which
        // would build a new controller if the old one were already gone.
        if (isFloatingVisible(f.miniWC->window()))
            f.miniWC->window()->close();
        if (f.miniVc)
            detachFloatingView(f.miniVc->view());
        f.miniWC.reset();
    }
    f.miniVc.reset();
    if (f.listWC) {
        if (isFloatingVisible(f.listWC->window()))
            f.listWC->window()->close();
        if (f.listVC)
            detachFloatingView(f.listVC->view());
        f.listWC.reset();
    }
    f.listVC.reset();
}
