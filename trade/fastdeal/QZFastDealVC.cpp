/*
 * Assembles the fast-deal window's content and keeps it in step with the market, the lock and the
 * window's visibility. The view is made on first use; openAStatus() then either builds the fund
 * summary, ticket and order tabs as one set or shows the account-status pane. While the screen is
 * shown, a repeating refresh feeds the summary and the tabs. Locking goes through lockNow(), which
 * empties the visible data, covers the content and tells the other screens by notification, while
 * a login answer from the pane goes the opposite way. The built pieces are held in guarded
 * pointers that are null when not built, so most entry points test them first.
 */
#include "trade/fastdeal/QZFastDealVC.h"
#include "trade/page/QZTradeAccountStatus.h"

#include "common/QZSkinThemeManager.h"
#include "platform/QZNotificationCenter.h"
#include "session/member/QZBMPSwitchHandle.h"
#include "session/member/UserModel.h"
#include "trade/fastdeal/QZFastDealOrderVC.h"
#include "trade/funds/QZFastAccountInfoVC.h"
#include "trade/signin/QZTradePwdVC.h"
#include "trade/ticket/QZBuyAndSellTradeVC.h"
#include "uikit/QZEventFilter.h"
#include "uikit/views/DrawViewBgColor.h"

#include "PBEnvelope.pb.h"

#include <QEvent>

namespace {

QColor fastDealColor(const char *key)
{
    return QZSkinThemeManager::shareSkinManager()->colorForName(key);
}

} // namespace

// Passes the ticket's reports on to the content. It holds a plain pointer to its owner, so the
// ticket is detached from it in both tearDown() and the destructor before either side goes away.
struct QZFastDealVC::TicketDelegate : BuyOrSellTradeViewDelegate
{
    explicit TicketDelegate(QZFastDealVC *owner) : content(owner) {}
    unsigned implementedCallbacks() const override
    {
        return kComboBoxEditStockItem | kConditionOrderReloadUISize;
    }
    void comboBoxEditVC(void *ticket, const QZStockItem &stockItem) override
    {
        content->comboBoxEditVC(ticket, stockItem);
    }
    void dealOrderDealVC(void *ticket, qint64 shown, qint64 selectType) override
    {
        content->dealOrderDealVC(ticket, shown, selectType);
    }
    QZFastDealVC *content;
};

QZFastDealVC::QZFastDealVC(const std::optional<QZStockItem> &stock, QObject *parent)
    : QObject(parent), m_logic(stock), m_ticketDelegate(std::make_unique<TicketDelegate>(this))
{
    // The view is requested first so that the content exists when the first refresh tick runs,
    // which happens inside startRefresh() itself. The ticket and the pane have lifetimes of their
    // own and are told about each appearance and disappearance here.
    m_lifetime.setAppearHandler([this] {
        view();
        QZFastDealLogic::startRefresh(m_lifetime, [this] { refreshDate(); });
        if (m_dealVC)
            m_dealVC->appear();
        if (m_tradePwdVC)
            m_tradePwdVC->lifetime().appear();
    });
    m_lifetime.setDisappearHandler([this] {
        if (m_dealVC)
            m_dealVC->disappear();
        if (m_tradePwdVC)
            m_tradePwdVC->lifetime().disappear();
    });
}

// Everything that could call back is cut off first: the notification observers, the pane's
// delegate and the ticket's delegate. The view goes last, because the ticket and the other pieces
// are its children and are deleted with it.
QZFastDealVC::~QZFastDealVC()
{
    QZNotificationCenter::defaultCenter()->removeObserver(this);
    if (m_tradePwdVC)
        m_tradePwdVC->setPwdDelegate(nullptr);
    if (m_dealVC)
        m_dealVC->setQzBuyAndSellTradeDelegate(nullptr);
    qz::deleteWatched(m_view.data(), this);
}

QZFastDealVC *QZFastDealVC::initWithStockItem(const std::optional<QZStockItem> &stock)
{
    return new QZFastDealVC(stock);
}

QWidget *QZFastDealVC::view()
{
    if (!m_view)
        viewDidLoad();
    return m_view;
}

QWidget *QZFastDealVC::openStatus() const { return m_openStatus; }
QZFastAccountInfoVC *QZFastDealVC::fastInfoVC() const { return m_fastInfoVC; }
QZBuyAndSellTradeVC *QZFastDealVC::dealVC() const { return m_dealVC; }
QZFastDealOrderVC *QZFastDealVC::fastOrderVC() const { return m_fastOrderVC; }
QZTradePwdVC *QZFastDealVC::tradePwdVC() const { return m_tradePwdVC; }
DrawViewBgColor *QZFastDealVC::line() const { return m_line; }
DrawViewBgColor *QZFastDealVC::line1() const { return m_line1; }

void QZFastDealVC::viewDidLoad()
{
    m_view = new QWidget;
    m_view->setObjectName(QStringLiteral("fastDealView"));
    m_view->setAutoFillBackground(true);
    QPalette palette = m_view->palette();
    palette.setColor(QPalette::Window, fastDealColor("kTheme_t_main"));
    m_view->setPalette(palette);
    // The view is a plain QWidget, so its resizes are caught through this filter and answered in
    // eventFilter() with a new layout.
    m_view->installEventFilter(this);

    // After a deal notice the data is reloaded, and passWordViewAction() then brings the pane in
    // line with the lock: gone when unlocked, put up again when locked.
    QZNotificationCenter *center = QZNotificationCenter::defaultCenter();
    center->addObserver(this, QLatin1String(kClinchaDealNotification), QVariant(), [this](const QZNotification &) {
        refreshDate();
        passWordViewAction();
    });
    center->addObserver(this, QLatin1String(kLockAction), QVariant(), [this](const QZNotification &) {
        // A pane already up while unlocked stays until the next appearance or order notice.
        if (!QZFastDealLogic::isUnlocked())
            passWordViewAction();
    });
    // The market is the one dealTypeChange named before the view existed,
    // else the stock's: the content is built once, for it.
    openAStatus();
}

// ---- Content -------------------------------------------------------------------------------

void QZFastDealVC::openAStatus()
{
    // The decision is made from the member's status at this moment. A later status change isn't
    // noticed here until the view is loaded or the market changes.
    UserModel *member = UserModel::currentUser();
    if (QZFastDealLogic::contentFor(member->status(), member->usStockStatus(), m_logic.marketType())
        == QZFastDealLogic::Content::Built) {
        initUI(m_logic.marketType());
        return;
    }
    // The password pane has nothing to unlock over the account-status pane, so it is taken away
    // before that one is shown. The status pane is made once and reused afterwards.
    removePane();
    if (!m_openStatus) {
        m_openStatus = new QZTradeAccountStatus(true, m_view);
        m_openStatus->setObjectName(QStringLiteral("openStatus"));
    }
    m_openStatus->setGeometry(m_view->rect());
    m_openStatus->show();
    m_openStatus->raise();
}

// Creates the five pieces as one set; layoutContent() relies on that and tests just the fund
// summary before using them all. The children are shown explicitly because a widget added to an
// already visible parent stays hidden otherwise.
void QZFastDealVC::initUI(qint64 marketType)
{
    m_fastInfoVC = new QZFastAccountInfoVC(m_view);
    m_fastInfoVC->setObjectName(QStringLiteral("fastInfoVC"));
    m_fastInfoVC->setMarketType(marketType);
    m_fastInfoVC->show();

    m_line = new DrawViewBgColor(fastDealColor("kTheme_f_main"), m_view);
    m_line->setObjectName(QStringLiteral("fastDealLine"));
    m_line->show();

    // The width belongs to the logic object and outlives the ticket, so a 413 left by the previous
    // ticket would otherwise carry over to this one.
    m_logic.resetTicketWidth();
    m_dealVC = new QZBuyAndSellTradeVC(1, marketType, true, m_view);
    m_dealVC->setObjectName(QStringLiteral("fastDealTicket"));
    m_dealVC->setQzBuyAndSellTradeDelegate(m_ticketDelegate.get());
    m_dealVC->show();
    // A ticket built while the window is open, as after a market change, has missed the appear
    // handler and is told here.
    if (m_lifetime.isShown())
        m_dealVC->appear();

    m_line1 = new DrawViewBgColor(fastDealColor("kTheme_f_main"), m_view);
    m_line1->setObjectName(QStringLiteral("fastDealLine1"));
    m_line1->show();

    m_fastOrderVC = QZFastDealOrderVC::creatFastDealOrderMarketType(marketType, m_view);
    m_fastOrderVC->show();
    layoutContent();

    if (!QZFastDealLogic::isUnlocked())
        addPane();
    refreshDate();
}

// The order matters: the tabs save their columns and the ticket is stopped and detached while both
// are still alive, and then the pieces are removed.
void QZFastDealVC::tearDown()
{
    if (m_fastOrderVC)
        m_fastOrderVC->viewWillDisappear();
    if (m_dealVC) {
        m_dealVC->disappear();
        m_dealVC->setQzBuyAndSellTradeDelegate(nullptr);
    }
    for (QWidget *piece : {static_cast<QWidget *>(m_line.data()), static_cast<QWidget *>(m_line1.data()),
                           static_cast<QWidget *>(m_fastInfoVC.data()), static_cast<QWidget *>(m_dealVC.data()),
                           static_cast<QWidget *>(m_fastOrderVC.data())}) {
        if (piece) {
            piece->hide();
            // Its own answers may be on the stack.
            piece->deleteLater();
        }
    }
    // deleteLater() leaves the objects alive until control returns to the event loop, so the
    // guarded pointers wouldn't clear by themselves yet. Clearing them now keeps layoutContent()
    // and the refresh from using the old pieces.
    m_line = nullptr;
    m_line1 = nullptr;
    m_fastInfoVC = nullptr;
    m_dealVC = nullptr;
    m_fastOrderVC = nullptr;
}

// Naming the current market again does nothing, so a half-filled ticket isn't thrown away by a
// repeated call.
void QZFastDealVC::dealTypeChange(qint64 marketType)
{
    if (!m_logic.changeMarket(marketType))
        return;
    // Before the view exists only the market is kept; loading decides the content.
    if (!m_view)
        return;
    tearDown();
    openAStatus();
}

void QZFastDealVC::setStockItem(const QZStockItem &stock)
{
    m_logic.setStockItem(stock);
    // The fund summary follows the stock's market at once; the window's own market changes only
    // through dealTypeChange().
    if (m_fastInfoVC)
        m_fastInfoVC->setMarketType(QZFastDealLogic::marketOf(stock.dataType()));
    // While locked no price is requested. The stock is kept all the same, and
    // loginPwdIsNotCorrect() asks for its price after a successful login.
    if (QZFastDealLogic::isUnlocked() && m_dealVC)
        m_dealVC->logic().requestStockPrice(stock);
}

void QZFastDealVC::changeDealDirection(qint64 direction)
{
    if (!m_dealVC)
        return;
    // With a stock known, the ticket gets the direction together with that stock; without one, the
    // direction alone is passed.
    if (m_logic.stockItem())
        m_dealVC->logic().positionListChangeDealDireAction(direction, *m_logic.stockItem());
    else
        m_dealVC->logic().isNeedChangeTradeDirection(direction);
}

void QZFastDealVC::convenientlyTradeClick(const QVariantMap &info)
{
    if (m_dealVC && QZFastDealLogic::isUnlocked())
        m_dealVC->logic().convenTradeAction(info);
}

// Shared by the timer, the notifications, the login and the first build. It tests the lock itself,
// so callers may use it in either state.
void QZFastDealVC::refreshDate()
{
    if (!QZFastDealLogic::isUnlocked())
        return;
    if (m_fastInfoVC)
        m_fastInfoVC->refreshData();
    if (m_fastOrderVC)
        m_fastOrderVC->refreshFastOrderListVC();
}

// ---- Appearance ----------------------------------------------------------------------------

void QZFastDealVC::viewDidAppear()
{
    // A second call while the window is shown is dropped, so one opening doesn't start a second
    // repeating refresh.
    if (m_lifetime.isShown())
        return;
    m_lifetime.appear();
    UserModel *member = UserModel::currentUser();
    if (QZFastDealLogic::appearanceChecksLock(member->status(), member->usStockStatus(), m_logic.marketType()))
        passWordViewAction();
}

void QZFastDealVC::viewDidDisappear()
{
    // The columns are saved before the lifetime ends, and the content itself stays built for the
    // next opening.
    if (m_fastOrderVC)
        m_fastOrderVC->viewWillDisappear();
    m_lifetime.disappear();
}

// ---- The lock --------------------------------------------------------------------------------

void QZFastDealVC::passWordViewTanKuang()
{
    lockNow();
}

// Rows and funds are emptied before the pane goes up, so no account data stays behind it. This is
// also safe to repeat: a call while already locked clears and covers again but posts nothing.
void QZFastDealVC::lockNow()
{
    view();
    // One test covers both pointers, since the order tabs and the fund summary are built and
    // dropped together.
    if (m_fastOrderVC) {
        m_fastOrderVC->removeFastOrderListDate();
        m_fastInfoVC->removeAccountInfoDate();
    }
    addPane();
    UserModel *member = UserModel::currentUser();
    // The old state is read before the flag is cleared. On an unlock-to-lock change the notice
    // comes back to this object's own observer, which runs lockNow() again; there wasUnlocked is
    // false, so no second notice follows and the chain stops.
    const bool wasUnlocked = member->hasLoginStockAccount();
    member->setHasLoginStockAccount(false);
    // Every trading screen redraws locked. Only a change is told, so this
    // content's own answer to it ends here.
    if (wasUnlocked)
        QZNotificationCenter::defaultCenter()->post(QLatin1String(kLockAction));
}

void QZFastDealVC::addPane()
{
    QZTradePwdVC::coverHost(m_tradePwdVC, m_view, this, m_lifetime.isShown());
}

void QZFastDealVC::removePane()
{
    QZTradePwdVC::dismiss(m_tradePwdVC);
}

// Brings the pane in line with the present lock state. The old pane is always removed first, so a
// locked screen gets a new one instead of keeping the earlier one.
void QZFastDealVC::passWordViewAction()
{
    removePane();
    if (QZFastDealLogic::isUnlocked())
        refreshDate();
    else if (m_dealVC)
        // No pane over the account-status pane: there is nothing to unlock.
        lockNow();
}

// Receives the answer to a login, successful or not, despite its name. Only an accepted answer
// gets past the first test; then the data and the price are loaded for the stock in hand.
void QZFastDealVC::loginPwdIsNotCorrect(const PBResponse &response, const QString &callBackMsg)
{
    (void)callBackMsg;
    if (!QZTradePwdVC::takeLoginAnswer(response, m_tradePwdVC))
        return;
    UserModel *member = UserModel::currentUser();
    refreshDate();
    if (m_dealVC && m_logic.stockItem())
        m_dealVC->logic().requestStockPrice(*m_logic.stockItem());
    // The same notice is sent for locking and for unlocking, so an observer has to read the lock
    // state instead of assuming one. This object's own observer does nothing when it finds trading
    // unlocked.
    QZNotificationCenter::defaultCenter()->post(QLatin1String(kLockAction));
    if (!member->canReadLv2())
        bmpSwitchHandle()->reqSwitchBMPToLv2();
}

void QZFastDealVC::loginPwdTimeout(bool timedOut)
{
    if (!timedOut)
        return;
    // Removing the pane before locking makes lockNow() put up a new one in place of the pane that
    // timed out.
    removePane();
    lockNow();
}

// Made on first need and then kept as a child of this object. The connections are handed over at
// that moment, so setSockets() has to be called earlier to have an effect.
QZBMPSwitchHandle *QZFastDealVC::bmpSwitchHandle()
{
    // The answer changes nothing here; the handle shows its own alerts.
    if (!m_bmpSwitchHandle)
        m_bmpSwitchHandle = new QZBMPSwitchHandle(m_sockets, this);
    return m_bmpSwitchHandle;
}

// ---- The ticket's reports ------------------------------------------------------------------

void QZFastDealVC::comboBoxEditVC(void *, const QZStockItem &stockItem)
{
    // A stock picked in the ticket only triggers a price request; the window's own stock in
    // m_logic stays as it was.
    if (m_dealVC && QZFastDealLogic::isUnlocked())
        m_dealVC->logic().requestStockPrice(stockItem);
}

void QZFastDealVC::dealOrderDealVC(void *, qint64, qint64)
{
    // The fast form keeps layout two: every report widens the ticket to 413.
    m_logic.conditionOrderReported();
    // The wider ticket pushes the second line and the order tabs to the right, so the whole
    // content is laid out again.
    layoutContent();
}

// ---- Layout ----------------------------------------------------------------------------------

void QZFastDealVC::layoutContent()
{
    if (!m_view)
        return;
    const int w = m_view->width();
    const int h = m_view->height();
    // Worked through for a view 1000 wide: the summary takes 0 to 199, a line sits at 200, the
    // ticket starts at 201. At 400 wide its right line is at 601 and the tabs get 398 from 602 on;
    // at 413 the line moves to 614 and the tabs get 385 from 615 on.
    if (m_fastInfoVC) {
        const int ticketLeft = QZFastDealLogic::kFundWidth + 1;
        const int ticketWidth = m_logic.ticketWidth();
        m_fastInfoVC->setGeometry(0, 0, QZFastDealLogic::kFundWidth, h);
        m_line->setGeometry(QZFastDealLogic::kFundWidth, 0, 1, h);
        // The ticket starts 30 above the view and is 30 taller, so its title bar is clipped while
        // its bottom edge still meets the view's.
        m_dealVC->setGeometry(ticketLeft, -QZFastDealLogic::kTicketTopOverhang, ticketWidth,
                              h + QZFastDealLogic::kTicketTopOverhang);
        m_line1->setGeometry(ticketLeft + ticketWidth, 0, 1, h);
        const int tabsLeft = ticketLeft + ticketWidth + 1;
        // In a view narrower than the fixed columns the remainder would be negative; the tabs then
        // get width 0.
        m_fastOrderVC->setGeometry(tabsLeft, 0, std::max(0, w - tabsLeft), h);
    }
    if (m_tradePwdVC)
        m_tradePwdVC->setGeometry(m_view->rect());
    if (m_openStatus)
        m_openStatus->setGeometry(m_view->rect());
}

bool QZFastDealVC::eventFilter(QObject *watched, QEvent *event)
{
    if (qz::isEventFor(watched, event, QEvent::Resize, m_view))
        layoutContent();
    // The resize is only observed: the event goes on to the base class, so the view still handles
    // it as usual.
    return QObject::eventFilter(watched, event);
}
