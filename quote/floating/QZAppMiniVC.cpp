/*
 * Ties the mini window's widgets to its logic: clicks, hovers and notifications go into
 * QZAppMiniLogic, which reaches the network, the clock, the user's rights and the refresh button
 * through the services built here. Ticker timers and delayed checks are scheduled on m_lifetime,
 * which setupTimer makes appear and closeWindowAction makes disappear. The view and the pop-ups
 * are made on first use and held by pointers that may be null, so the code that closes them tests
 * the members instead of calling the accessors, which would create them. Window positions are
 * converted between Qt's downward y and an upward y at the edges of this code.
 */
#include "quote/floating/QZAppMiniVC.h"

#include "charts/panel/KlineTimeChartSwitchView.h"
#include "common/QZCommonLog.h"
#include "common/QZMainWindowHook.h"
#include "common/QZPreferenceManager.h"
#include "common/QZSkinThemeManager.h"
#include "common/QZThemeKeys.h"
#include "platform/QZNotificationCenter.h"
#include "platform/QZScheduler.h"
#include "protocol/Request.h"
#include "quote/floating/QZAppMiniMouseHoverVC.h"
#include "quote/floating/QZAppMiniPellucidityVC.h"
#include "quote/floating/QZAppMiniWindow.h"
#include "quote/floating/QZCycleView.h"
#include "quote/floating/QZMiniZXVC.h"
#include "session/config/QZClientConfig.h"
#include "session/config/QZTimestamper.h"
#include "session/member/QZBMPSwitchHandle.h"
#include "session/member/QZOptionalStocksManager.h"
#include "session/member/UserModel.h"
#include "uikit/QZEventFilter.h"

#include <QApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QPushButton>
#include <QScreen>
#include <QToolButton>

namespace {

constexpr const char *kAppMiniWillListOrMiniWindowKey = "QZWillListOrMiniWindowKey";
constexpr int kAppMiniIconButton = 14;
constexpr int kAppMiniTradeButton = 24;
// The watchlist pop-up closes this long after the mouse left, unless it
// went into the pop-up meanwhile.
constexpr qint64 kAppMiniZXCloseCheckMs = 200;
// A lower bound for the whole window's opacity: a computed alpha of 0.1 is applied as 0.3, while
// 0.8 stays 0.8.
constexpr double kAppMiniLeastOpacity = 0.3;

QIcon appMiniIcon(const QString &name)
{
    return QIcon(QZSkinThemeManager::shareSkinManager()->imageForName(name));
}

// The icon is drawn 2 px smaller than the 14 px button. NoFocus keeps a click from moving the
// keyboard focus onto the button.
QToolButton *appMiniImageButton(QWidget *parent, const char *objectName, const QString &image)
{
    auto *button = new QToolButton(parent);
    button->setObjectName(QLatin1String(objectName));
    button->setAutoRaise(true);
    button->setFixedSize(kAppMiniIconButton, kAppMiniIconButton);
    button->setIconSize(QSize(kAppMiniIconButton - 2, kAppMiniIconButton - 2));
    button->setIcon(appMiniIcon(image));
    button->setFocusPolicy(Qt::NoFocus);
    return button;
}

QPushButton *appMiniTradeButton(QWidget *parent, const char *objectName, const QString &title, const char *background)
{
    auto *button = new QPushButton(title, parent);
    button->setObjectName(QLatin1String(objectName));
    button->setFixedSize(kAppMiniTradeButton, 18);
    button->setFocusPolicy(Qt::NoFocus);
    const QColor bg = QZSkinThemeManager::shareSkinManager()->colorForName(background);
    // bg.name() yields the colour as #rrggbb, so an alpha part in the theme colour is not carried
    // into the style sheet.
    button->setStyleSheet(QStringLiteral("QPushButton{color:#FFFFFF;background:%1;border:none;border-radius:3px;"
                                         "font-size:11px;}")
                              .arg(bg.name()));
    return button;
}

// Adds y and height because QRect::bottom() is one less for historical reasons: a screen at y 0
// with height 1080 gives 1080 here, not 1079. Without a screen the result is 0. storedOrigin and
// topLeftFromStored must both use this same edge, or a saved position would not come back where it
// was.
int appMiniPrimaryBottom()
{
    const QScreen *screen = QGuiApplication::primaryScreen();
    return screen ? screen->geometry().y() + screen->geometry().height() : 0;
}

} // namespace

QZAppMiniVC::QZAppMiniVC(QObject *parent)
    : QObject(parent),
      m_cycle([this](qint64 ms, bool repeats, std::function<void()> fn) {
          // The ticker has no timer of its own; it asks for one here and gets it from m_lifetime.
          // That member is declared before m_cycle, so it is constructed earlier and destroyed
          // later.
          return m_lifetime.schedule(ms, repeats, std::move(fn));
      })
{
    // The logic keeps the address of m_cycle, which is declared before m_logic and therefore
    // outlives it. Both blocks below go through m_logic or this, so they are set only once the
    // logic exists.
    m_logic = std::make_unique<QZAppMiniLogic>(programServices(), &m_cycle);
    m_cycle.refreshBlock = [this] { m_logic->afterRoll(); };
    m_cycle.mouseBlock = [this](bool hovered) { handleMouseHoverEvents(hovered); };
    // Runs when the lifetime appears, so the Level-2 switch is followed while the window is open.
    // The watchlist observers are registered in viewDidLoad instead and stay on while the window
    // is closed.
    m_lifetime.setAppearHandler([this] {
        m_lifetime.observe(QZBMPSwitchHandle::lev2SwitchNotification(),
                           [this](const QZNotification &) { m_logic->switchBmp(); });
    });
}

QZAppMiniVC::~QZAppMiniVC()
{
    // The teardown is done by hand while all members are still alive. The observers go first
    // because their callbacks use m_logic, then the ticker stops. The pop-ups go before member
    // destruction starts, as their close handlers read m_mouseHoverVC and m_miniZXVC. The view
    // goes last, while the m_cycle its ticker widget was given still exists; if its host window
    // has already deleted it, the QPointer is null and the delete does nothing.
    QZNotificationCenter::defaultCenter()->removeObserver(this);
    m_cycle.invalidateTimer();
    m_mouseZXHoverWC.reset();
    m_mouseHoverWC.reset();
    m_pellucidityWindow.reset();
    delete m_view.data();
}

// The lambdas capture this and look up the user, sockets and window when they are called, so a
// later change of user or a later setSockets applies from the next call on.
QZAppMiniLogic::Services QZAppMiniVC::programServices()
{
    QZAppMiniLogic::Services s;
    s.watchlist = [] {
        QZOptionalStocksManager *manager = UserModel::currentUser()->optionalStocksManager();
        return manager ? manager->itemQueryOptional() : QList<QZStockItem>();
    };
    s.send = [this](QZAppMiniLogic::Kind kind, const QString &codes, quint64 generation) {
        HqRealTimeQuerySimplesRequest request;
        request.set_securitycodes(codes.toStdString());
        qz::Request::Options options;
        options.channel = QZAppMiniLogic::channel(kind);
        // The generation travels with the request and comes back in the answer's context, read
        // again with toULongLong. The logic can thus tell which list an answer belongs to, even if
        // the list was rebuilt in between.
        options.context = QVariant::fromValue(generation);
        options.sockets = m_sockets;
        qz::Request::send<HqQuerySimpleBySecurityCodesResponse>(
            this, qz::Request::Connection::Quote, HqRealTimeQuerySimplesRequestMsgType, &request,
            [this, kind](const HqQuerySimpleBySecurityCodesResponse &answer, const QVariant &context) {
                m_logic->answer(kind, context.toULongLong(), answer);
            },
            options);
    };
    s.serverTime = []() -> std::optional<qint64> {
        const QZTimestamper *clock = QZClientConfig::shareClientConfig()->timestamper();
        const QString now = clock ? clock->currentSysTimestamp() : QString();
        bool ok = false;
        const qint64 msecs = now.toLongLong(&ok);
        // A missing clock or a text that is not a number gives nullopt. Returning the parsed 0
        // instead would pass for a real time in 1970.
        return ok ? std::optional<qint64>(msecs) : std::nullopt;
    };
    s.zone = [] { return QTimeZone::systemTimeZone(); };
    s.canReadLv2 = [] { return UserModel::currentUser()->canReadLv2(); };
    // False as long as view() has not been called, because miniWindow() is null until then.
    s.isWindowVisible = [this] { return miniWindow() && miniWindow()->isVisible(); };
    s.setBmpRefreshHidden = [this](bool hidden) { setBmpRefreshHidden(hidden); };
    return s;
}

// QWidget::window() returns the widget itself when it has no parent window. The result can
// therefore be m_view, which is why callers that save a position or set an opacity also check
// window != m_view.
QWidget *QZAppMiniVC::miniWindow() const
{
    return m_view ? m_view->window() : nullptr;
}

// Creates the content without a parent; the host puts it into its window. Later calls return the
// same widget as long as it exists.
QWidget *QZAppMiniVC::view()
{
    if (m_view)
        return m_view;
    m_view = new QWidget;
    m_view->setObjectName(QStringLiteral("appMiniView"));
    m_view->setFixedSize(kViewWidth, kViewHeight);
    auto *layout = new QHBoxLayout(m_view);
    layout->setContentsMargins(0, 0, 4, 0);
    layout->setSpacing(2);
    auto *bgView = new QWidget(m_view);
    bgView->setObjectName(QStringLiteral("bgView"));
    bgView->setFixedSize(QZCycleView::kWidth, QZCycleView::kHeight);
    m_cycleView = new QZCycleView(&m_cycle, bgView);
    layout->addWidget(bgView);
    m_buyBtn = appMiniTradeButton(m_view, "buyBtn", QStringLiteral("买"), qz::kTheme_Deal_buyBg);
    m_sellBtn = appMiniTradeButton(m_view, "sellBtn", QStringLiteral("卖"), qz::kTheme_Deal_sellBg);
    m_playBtn = appMiniImageButton(m_view, "playBtn", QStringLiteral("QZCommon_mini_stop"));
    m_pellucidityBtn = appMiniImageButton(m_view, "pellucidityBtn", QStringLiteral("QZCommon_mini_transparency"));
    m_bmpRefreshBtn = appMiniImageButton(m_view, "bmpRefreshBtn", QStringLiteral("QZStock_ref"));
    m_listWindowBtn = appMiniImageButton(m_view, "listWindowBtn", QStringLiteral("QZCommon_mini_list"));
    m_returnAppBtn = appMiniImageButton(m_view, "returnAppBtn", QStringLiteral("QZCommon_mini_win"));
    m_closeBtn = appMiniImageButton(m_view, "closeBtn", QStringLiteral("QZCommon_mini_close"));
    m_playBtn->setCheckable(true);
    m_bmpRefreshBtn->setToolTip(QStringLiteral("刷新"));
    // The order of this list is the order of the buttons from left to right, after the ticker.
    for (QWidget *w : std::initializer_list<QWidget *>{m_buyBtn, m_sellBtn, m_bmpRefreshBtn, m_playBtn,
                                                       m_pellucidityBtn, m_listWindowBtn, m_returnAppBtn, m_closeBtn})
        layout->addWidget(w);
    layout->addStretch(1);
    connect(m_buyBtn, &QPushButton::clicked, this, [this] { buyBtnClick(); });
    connect(m_sellBtn, &QPushButton::clicked, this, [this] { sellBtnClick(); });
    connect(m_playBtn, &QToolButton::clicked, this, [this] { playBtnClick(); });
    connect(m_pellucidityBtn, &QToolButton::clicked, this, [this] { pellucidityBtnClick(); });
    connect(m_bmpRefreshBtn, &QToolButton::clicked, this, [this] { bmpRefreshBtnClick(); });
    connect(m_listWindowBtn, &QToolButton::clicked, this, [this] { listWinBtnClick(); });
    connect(m_returnAppBtn, &QToolButton::clicked, this, [this] { returnAppBtnClick(); });
    connect(m_closeBtn, &QToolButton::clicked, this, [this] { closeBtnClick(); });
    // The list button is watched for the mouse entering and leaving, the view for presses;
    // eventFilter tells them apart.
    m_listWindowBtn->installEventFilter(this);
    m_view->installEventFilter(this);
    // Comes after all buttons are built, so that a setBmpRefreshHidden call from the logic finds
    // its button.
    viewDidLoad();
    return m_view;
}

void QZAppMiniVC::viewDidLoad()
{
    // The watchlist's changes are followed for the controller's whole life.
    QZNotificationCenter *center = QZNotificationCenter::defaultCenter();
    for (const char *name : {QZOptionalStocksManager::kAddZXStockSuccessNotification,
                             QZOptionalStocksManager::kRemoveZXStockSuccessNotification})
        center->addObserver(this, QLatin1String(name), QVariant(),
                            [this](const QZNotification &) { m_logic->updateOptionalStock(); });
    m_logic->viewDidLoad();
    m_logic->viewDidAppear();
}

// ---- Entry points of the main window -------------------------------------------------------

void QZAppMiniVC::queryCurrentTimeAndUpdateData()
{
    m_logic->queryCurrentTimeAndUpdateData();
}

void QZAppMiniVC::threeSecondsRefresh()
{
    m_logic->threeSecondsRefresh();
}

void QZAppMiniVC::setupTimer()
{
    // Builds the content if nobody has asked for it yet; in that case viewDidLoad already runs the
    // logic's viewDidAppear once, before the call at the end. The lifetime appears before the
    // ticker starts because the ticker's timers are scheduled on it.
    view();
    m_lifetime.appear();
    m_logic->setupTimer();
    m_logic->viewDidAppear();
}

void QZAppMiniVC::closeWindowAction()
{
    m_cycle.pauseTimer();
    // The position is saved only when the content sits in a host window. Callers must run this
    // before closing that window, as closeBtnClick does.
    if (QWidget *window = miniWindow(); window && window != m_view)
        QZPreferenceManager::setPreferenceValue(storedOrigin(window), QStringLiteral("QZAppMiniWindowOrignKey"));
    // Uses the raw pointers so that a pop-up that was never opened is skipped and not created just
    // to be closed. Each close() also triggers that pop-up's windowWillClose handler, if it has
    // one.
    for (QZAppMiniWindow *popUp : {m_mouseHoverWC.get(), m_mouseZXHoverWC.get(), m_pellucidityWindow.get()})
        if (popUp && popUp->isVisible())
            popUp->close();
    // The ticker's timer and the Level-2 observer go with the window.
    m_lifetime.disappear();
}

void QZAppMiniVC::closePellucidityWindow()
{
    if (!m_pellucidityWindow || !m_pellucidityWindow->isVisible())
        return;
    // The focus going into the pop-up itself (it is shown active, and the
    // slider takes clicks) is no reason to close it.
    if (QApplication::activeWindow() == m_pellucidityWindow.get())
        return;
    m_pellucidityWindow->close();
}

void QZAppMiniVC::closePellucidityWindowNow()
{
    if (m_pellucidityWindow && m_pellucidityWindow->isVisible())
        m_pellucidityWindow->close();
}

// With a primary screen of height 1080 at y 0, a window at (100, 50) is stored as {100, 1030}.
// topLeftFromStored turns that back into 1080 - 1030 = 50.
QVariantList QZAppMiniVC::storedOrigin(const QWidget *window)
{
    const QPoint topLeft = window->pos();
    return {double(topLeft.x()), double(appMiniPrimaryBottom() - topLeft.y())};
}

QPoint QZAppMiniVC::topLeftFromStored(const QVariantList &stored)
{
    // A missing or incomplete preference gives the point (0, 0).
    if (stored.size() < 2)
        return {};
    return {qRound(stored.first().toDouble()), appMiniPrimaryBottom() - qRound(stored.last().toDouble())};
}

// ---- Buttons -----------------------------------------------------------------------------------

void QZAppMiniVC::returnAppBtnClick()
{
    QZMainWindowHook::showMainWindow();
}

void QZAppMiniVC::listWinBtnClick()
{
    // The preference is written before the window closes. The list action runs even if
    // closeBtnClick returned early because the window was not visible.
    QZPreferenceManager::setPreferenceValue(false, QLatin1String(kAppMiniWillListOrMiniWindowKey));
    closeBtnClick();
    if (m_listWinAction)
        m_listWinAction();
}

void QZAppMiniVC::closeBtnClick()
{
    QWidget *window = miniWindow();
    // A hidden window is left alone, so its saved position is not written again and the lifetime
    // does not disappear twice.
    if (!window || !window->isVisible())
        return;
    closeWindowAction();
    window->close();
}

// The icon shows what a click would do next: play while the ticker is paused, stop while it rolls.
QString QZAppMiniVC::playImageName() const
{
    return m_logic->pauseTimerManual() ? QStringLiteral("QZCommon_mini_play") : QStringLiteral("QZCommon_mini_stop");
}

void QZAppMiniVC::playBtnClick()
{
    m_logic->playBtnClick();
    if (m_playBtn) {
        // The button is checkable, so a click has already toggled it before this runs. Setting it
        // from the logic's flag keeps button and ticker in step, also when this method is called
        // directly.
        m_playBtn->setChecked(m_logic->pauseTimerManual());
        m_playBtn->setIcon(appMiniIcon(playImageName()));
    }
}

void QZAppMiniVC::bmpRefreshBtnClick()
{
    m_logic->bmpRefreshBtnClick();
}

void QZAppMiniVC::setBmpRefreshHidden(bool hidden)
{
    // The logic may call this before view() has built the button.
    if (m_bmpRefreshBtn)
        m_bmpRefreshBtn->setHidden(hidden);
}

void QZAppMiniVC::tradeBtnClick(qint64 direction)
{
    // The logic decides whether the entry on show can be traded from here; without a shortcut the
    // click does nothing, and the main window is not brought up either.
    const auto shortcut = m_logic->tradeShortcut(direction);
    if (!shortcut)
        return;
    // With no callback set, the main window is left as it is.
    if (m_mainWindowVisible && !m_mainWindowVisible())
        QZMainWindowHook::showMainWindow();
    const QZAppMiniLogic::Entry &entry = shortcut->entry;
    const QZStockItem stock = QZStockItem::itemWithCode(entry.securityCode(), entry.name, entry.dataType);
    // The stock is passed by pointer to a local variable, so the pointer is valid only during this
    // call. The notification is posted after the module switch has been requested.
    QZMainWindowHook::swithToModuleWithStock(5, &stock);
    if (!shortcut->notification.isEmpty())
        QZNotificationCenter::defaultCenter()->post(shortcut->notification, QVariant(), shortcut->userInfo);
}

void QZAppMiniVC::changeAlpha(double value)
{
    // The computed alpha is kept as it is and only the window's opacity is limited, so
    // backgroundAlpha() can report 0.1 while the window shows at 0.3. Without a host window the
    // values are stored but not applied.
    const QZAppMiniLogic::Transparency t = QZAppMiniLogic::changeAlpha(value);
    m_alpha = t.alpha;
    m_shadow = t.shadow;
    // A window with the system's frame cannot show a see-through background
    // under opaque text here, so the whole window fades instead, never so far
    // that the prices cannot be read.
    if (QWidget *window = miniWindow(); window && window != m_view)
        window->setWindowOpacity(std::max(kAppMiniLeastOpacity, t.alpha));
}

// ---- Pop-ups ------------------------------------------------------------------------------------

QZAppMiniWindow *QZAppMiniVC::pellucidityWindow()
{
    if (!m_pellucidityWindow) {
        m_pellucidityWindow = std::make_unique<QZAppMiniWindow>(
            QSize(QZAppMiniPellucidityVC::kWidth, QZAppMiniPellucidityVC::kHeight));
        m_pellucidityWindow->setObjectName(QStringLiteral("pellucidityWindow"));
        m_pellucidityWindow->setContentView(pellucidityVC());
    }
    return m_pellucidityWindow.get();
}

QZAppMiniPellucidityVC *QZAppMiniVC::pellucidityVC()
{
    // Held in a QPointer, which turns null when the widget is deleted, so a later call makes a new
    // slider and connects its block again.
    if (!m_pellucidityVC) {
        m_pellucidityVC = new QZAppMiniPellucidityVC;
        m_pellucidityVC->alphaBlock = [this](double value) { changeAlpha(value); };
    }
    return m_pellucidityVC;
}

QZAppMiniWindow *QZAppMiniVC::mouseHoverWC()
{
    if (!m_mouseHoverWC) {
        m_mouseHoverWC = std::make_unique<QZAppMiniWindow>(
            QSize(QZAppMiniMouseHoverVC::kWidth, QZAppMiniMouseHoverVC::kHeight));
        m_mouseHoverWC->setObjectName(QStringLiteral("mouseHoverWC"));
        m_mouseHoverWC->setContentView(mouseHoverVC());
        // The chart appears on mere hovering, so it must not take the keyboard focus from the
        // window the user is working in.
        m_mouseHoverWC->setAttribute(Qt::WA_ShowWithoutActivating);
        // Runs however the pop-up is closed, and ends the chart's lifetime that
        // handleMouseHoverEvents started. The chart is kept for the next hover.
        connect(m_mouseHoverWC.get(), &QZAppMiniWindow::windowWillClose, this, [this] {
            if (m_mouseHoverVC)
                m_mouseHoverVC->klineView()->lifetime().disappear();
        });
    }
    return m_mouseHoverWC.get();
}

QZAppMiniMouseHoverVC *QZAppMiniVC::mouseHoverVC()
{
    if (!m_mouseHoverVC)
        m_mouseHoverVC = new QZAppMiniMouseHoverVC;
    return m_mouseHoverVC;
}

QZAppMiniWindow *QZAppMiniVC::mouseZXHoverWC()
{
    if (!m_mouseZXHoverWC) {
        m_mouseZXHoverWC = std::make_unique<QZAppMiniWindow>(QSize(QZMiniZXVC::kWidth, QZMiniZXVC::kHeight));
        m_mouseZXHoverWC->setObjectName(QStringLiteral("mouseZXHoverWC"));
        m_mouseZXHoverWC->setAttribute(Qt::WA_ShowWithoutActivating);
        m_mouseZXHoverWC->setContentView(miniZXVC());
        // Closed, the pop-up gives up its subscriptions; the next showing
        // asks its quotes again anyway.
        connect(m_mouseZXHoverWC.get(), &QZAppMiniWindow::windowWillClose, this, [this] {
            if (m_miniZXVC)
                m_miniZXVC->lifetime().disappear();
            setListImage(QStringLiteral("QZCommon_mini_list"));
        });
    }
    return m_mouseZXHoverWC.get();
}

QZMiniZXVC *QZAppMiniVC::miniZXVC()
{
    if (!m_miniZXVC) {
        // The subscriptions and sockets are handed over once, at creation. setSubscriptions and
        // setSockets must therefore be called before the first use of this pop-up to have an
        // effect on it.
        m_miniZXVC = new QZMiniZXVC(nullptr, {}, m_subscriptions);
        m_miniZXVC->setSockets(m_sockets);
        m_miniZXVC->mouseInEventBlock = [this](bool inside) { zxMouseIn(inside); };
        m_miniZXVC->mouseClickEventBlock = [this](const QZStockItem &stock) {
            qCInfo(lcCommon).noquote() << stock.securityCode();
            m_logic->clickOneOptionalStock(stock);
        };
    }
    return m_miniZXVC;
}

// Converts to upward coordinates for the placement rule and back again. On a screen of height 1000
// at y 0, a window at y 100 with height 35 gets the lower edge 1000 - 135 = 865. A returned top of
// 860 becomes y 140, which is 5 px below the window. The x values are not changed.
void QZAppMiniVC::showPopUp(QZAppMiniWindow *popUp, double height, double gap, bool rightAligned)
{
    QWidget *window = miniWindow();
    if (!window)
        return;
    const QScreen *screen = window->screen() ? window->screen() : QGuiApplication::primaryScreen();
    const QRect s = screen ? screen->geometry() : QRect(0, 0, 1600, 1000);
    // Upward coordinates from the screen's bottom edge, as the placement
    // rule reads them.
    const int bottom = s.y() + s.height();
    const QRect w = window->frameGeometry();
    // The y of this rectangle is the window's lower edge, although QRectF itself would call it the
    // top.
    const QRectF windowUp(w.x(), bottom - (w.y() + w.height()), w.width(), w.height());
    const QRectF screenUp(s.x(), 0, s.width(), s.height());
    const QPointF topLeft = QZAppMiniLogic::popUpTopLeft(windowUp, screenUp, height, gap, rightAligned, popUp->width());
    popUp->move(qRound(topLeft.x()), bottom - qRound(topLeft.y()));
    popUp->show();
    popUp->raise();
}

void QZAppMiniVC::pellucidityBtnClick()
{
    QZAppMiniWindow *popUp = pellucidityWindow();
    // The button works as a toggle: a second click closes the pop-up whatever window is active.
    if (popUp->isVisible()) {
        closePellucidityWindowNow();
        return;
    }
    // Just below the button, 19 to its left.
    const QPoint below = m_pellucidityBtn->mapToGlobal(QPoint(0, m_pellucidityBtn->height()));
    popUp->move(below.x() - 19, below.y() + 12);
    popUp->show();
    popUp->raise();
    // Makes the pop-up the active window, the state in which closePellucidityWindow leaves it
    // open.
    popUp->activateWindow();
}

void QZAppMiniVC::handleMouseHoverEvents(bool hovered)
{
    if (m_logic->dataArray().isEmpty())
        return;
    if (hovered) {
        const qsizetype index = m_cycle.currentIndex();
        // The ticker's index and the list are kept in different objects, so the index is checked
        // before it is used with at().
        if (index < 0 || index >= m_logic->dataArray().size())
            return;
        QZAppMiniWindow *popUp = mouseHoverWC();
        // A pop-up that is already open stays where it is and only changes its security.
        if (!popUp->isVisible())
            showPopUp(popUp, QZAppMiniMouseHoverVC::kHeight, 5, false);
        const QZAppMiniLogic::Entry &entry = m_logic->dataArray().at(index);
        // The chart's lifetime starts before setItem, because setItem loads the data at once. The
        // closing handler in mouseHoverWC ends it.
        mouseHoverVC()->klineView()->lifetime().appear();
        mouseHoverVC()->setItem(QZStockItem::itemWithCode(entry.securityCode(), entry.name, entry.dataType));
    } else if (m_mouseHoverWC && m_mouseHoverWC->isVisible()) {
        m_mouseHoverWC->close();
    }
    // Both entering and leaving the ticker close the watchlist pop-up, so the chart and the
    // watchlist do not stay open over each other.
    if (m_mouseZXHoverWC && m_mouseZXHoverWC->isVisible()) {
        m_mouseZXHoverWC->close();
        setListImage(QStringLiteral("QZCommon_mini_list"));
    }
}

void QZAppMiniVC::setListImage(const QString &name)
{
    m_listImageName = name;
    if (m_listWindowBtn)
        m_listWindowBtn->setIcon(appMiniIcon(name));
}

void QZAppMiniVC::listButtonEntered()
{
    // The icon changes even when the pop-up is already open; the placing and the lifetime's appear
    // are needed only for a new showing.
    setListImage(QStringLiteral("QZCommon_list_hover"));
    QZAppMiniWindow *popUp = mouseZXHoverWC();
    if (popUp->isVisible())
        return;
    showPopUp(popUp, QZMiniZXVC::kHeight, 0, true);
    // Shown: its subscriptions are taken again and its quotes asked.
    miniZXVC()->lifetime().appear();
}

void QZAppMiniVC::listButtonExited()
{
    closeZXLater();
}

void QZAppMiniVC::zxMouseIn(bool inside)
{
    // The flag is set before the check is scheduled. Entering schedules a check too, but that one
    // finds the flag true and changes nothing.
    m_mouseInZX = inside;
    closeZXLater();
}

// The mouse has to cross from the button into the pop-up, so nothing closes at once. If it leaves
// the button at 0 ms and enters the pop-up at 120 ms, the check at 200 ms sees m_mouseInZX true
// and keeps it open. Checks are not cancelled; each reads the state at the time it fires.
void QZAppMiniVC::closeZXLater()
{
    m_lifetime.after(kAppMiniZXCloseCheckMs, [this] {
        if (m_mouseZXHoverWC && m_mouseZXHoverWC->isVisible() && !m_mouseInZX) {
            m_mouseZXHoverWC->close();
            setListImage(QStringLiteral("QZCommon_mini_list"));
        }
    });
}

// Only watches: the base class returns false, so the button and the view still get their events. A
// left press on a button is taken by that button and does not reach m_view, so the transparency
// button can still act as a toggle.
bool QZAppMiniVC::eventFilter(QObject *watched, QEvent *event)
{
    if (qz::isEventFor(watched, event, QEvent::Enter, m_listWindowBtn)) {
        listButtonEntered();
    } else if (qz::isEventFor(watched, event, QEvent::Leave, m_listWindowBtn)) {
        listButtonExited();
    } else if (qz::isEventFor(watched, event, QEvent::MouseButtonPress, m_view)) {
        closePellucidityWindowNow();
    }
    return QObject::eventFilter(watched, event);
}
