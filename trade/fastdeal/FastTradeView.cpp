/*
 * Assembles a one-stock trading screen and keeps it in step with the member's trade login. The
 * constructor picks a state from the member's status and the stock's data type, then builds a
 * placeholder, a US-opening panel, or the full set of fund summary, tabbed lists and ticket. The
 * login flag on the shared UserModel decides between locked and unlocked; isChangeBtnState applies
 * it to the lists, ticket and password pane. Locks come from the idle check or the DoubleFactors
 * notification, and login answers return through the loginTradeVCDelegate methods. Most child
 * pointers stay null outside the full set.
 */
#include "trade/fastdeal/FastTradeView.h"

#include "common/CommonTools.h"
#include "common/QZSkinThemeManager.h"
#include "platform/QZNotificationCenter.h"
#include "platform/QZUserDefaults.h"
#include "session/member/QZBMPSwitchHandle.h"
#include "session/member/UserModel.h"
#include "trade/funds/QZAccountInfoVC.h"
#include "trade/history/QZHistoryOrderListVC.h"
#include "trade/orders/QZOrderListView.h"
#include "trade/page/QZTradePageLogic.h"
#include "trade/positions/QZAccountsListView.h"
#include "trade/signin/QZTradePwdVC.h"
#include "trade/ticket/BuyOrSellTradeViewDelegate.h"
#include "trade/ticket/QZBuyAndSellTradeVC.h"
#include "uikit/views/ModulePlaceholderPanel.h"
#include "uikit/views/QZBaseView.h"
#include "uikit/views/QZTabView.h"

#include "PBEnvelope.pb.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

const QString kFastTradeDoubleFactors = QStringLiteral("DoubleFactors");
const QString kFastTradeLeaveTimeNode = QStringLiteral("leaveTimeNode");

QColor fastTradeColor(const char *key)
{
    return QZSkinThemeManager::shareSkinManager()->colorForName(key);
}

// These two data types lead to the US states in stateFor; any other value, the empty one included,
// counts as Hong Kong.
bool fastTradeIsUS(const QString &dataType)
{
    return dataType == QLatin1String("20000") || dataType == QLatin1String("20001");
}

} // namespace

// Passes the ticket's stock change on to the view, so that the view need not inherit the ticket's
// delegate interface. It holds a plain back pointer and is owned by the view, which detaches it
// from the ticket before it goes.
struct FastTradeView::TicketDelegate : BuyOrSellTradeViewDelegate
{
    explicit TicketDelegate(FastTradeView *owner) : view(owner) {}
    // Announces the single callback that is overridden here.
    unsigned implementedCallbacks() const override { return kComboBoxEditStockItem; }
    void comboBoxEditVC(void *ticket, const QZStockItem &stockItem) override
    {
        view->comboBoxEditVC(ticket, stockItem);
    }
    FastTradeView *view;
};

FastTradeView::FastTradeView(const QZStockItem &item, QWidget *parent, QZSocketManager *sockets)
    : DrawViewBgColor(fastTradeColor("kTheme_kmain_bg"), parent),
      m_item(item),
      m_sockets(sockets),
      m_ticketDelegate(std::make_unique<TicketDelegate>(this))
{
    setObjectName(QStringLiteral("FastTradeView"));
    m_isFirstReq = true;
    UserModel *member = UserModel::currentUser();
    // The state is computed once from the values at this moment and is not recomputed when the
    // member's status changes later.
    m_state = stateFor(member->status(), member->usStockStatus(), item.dataType());
    if (m_state == State::NoAccount) {
        removePane();
        m_openStatus = new qz::ModulePlaceholderPanel(QStringLiteral("交易"), this);
        m_openStatus->setObjectName(QStringLiteral("openStatus"));
        m_openStatus->setGeometry(rect());
        // Leaves early with no ticket, tabs, lists or notification observer, so the pointers to
        // them stay null in this state.
        return;
    }
    hasBeenOpenedHK(item);
}

// Members such as m_ticketDelegate are destroyed before QWidget deletes the children. The pane,
// ticket and tab menu therefore lose their delegates here, while the children still exist, and the
// observer goes because its lambda holds this view.
FastTradeView::~FastTradeView()
{
    QZNotificationCenter::defaultCenter()->removeObserver(this);
    if (m_tradePwdVC)
        m_tradePwdVC->setPwdDelegate(nullptr);
    if (m_ticket)
        m_ticket->setQzBuyAndSellTradeDelegate(nullptr);
    if (m_tabMenu)
        m_tabMenu->setDelegate(nullptr);
}

FastTradeView *FastTradeView::initWithStockItem(const QZStockItem &item, QWidget *parent)
{
    return new FastTradeView(item, parent);
}

// The account status is tested first, so anything but 6 gives NoAccount whatever the stock. With
// status 6, data type "20000" gives US when the US status is "2" and USOpening when it is "1" or
// anything else.
FastTradeView::State FastTradeView::stateFor(const QString &status, const QString &usStockStatus,
                                             const QString &dataType)
{
    if (status.toLongLong() != 6)
        return State::NoAccount;
    if (!fastTradeIsUS(dataType))
        return State::HongKong;
    return usStockStatus == QLatin1String("2") ? State::US : State::USOpening;
}

// With market type 0, "00700.HK" becomes "00700"; the cut is made at the first match, wherever it
// stands in the text. Other market types get the code back unchanged.
QString FastTradeView::codeBoxText(const QString &code, qint64 marketType)
{
    if (marketType != 0)
        return code;
    QString text = code;
    for (const char *suffix : {".HK", ".hk", ".SH", ".SZ"}) {
        const qsizetype at = text.indexOf(QLatin1String(suffix));
        if (at >= 0)
            text = text.left(at);
    }
    return text;
}

QWidget *FastTradeView::openStatus() const { return m_openStatus; }
QWidget *FastTradeView::USAView() const { return m_USAView; }
QZTradePwdVC *FastTradeView::tradePwdVC() const { return m_tradePwdVC; }

int FastTradeView::paneCount() const
{
    int panes = 0;
    // isVisibleTo leaves the view's own visibility out of account, so a pane counts even while the
    // view itself is not on screen, unless the pane was hidden.
    for (const QZTradePwdVC *pane : findChildren<QZTradePwdVC *>(Qt::FindDirectChildrenOnly))
        if (pane->isVisibleTo(this))
            ++panes;
    return panes;
}

// ---- Building ----------------------------------------------------------------------------

void FastTradeView::hasBeenOpenedHK(const QZStockItem &item)
{
    UserModel *member = UserModel::currentUser();
    if (m_state == State::USOpening) {
        m_marketType = 2;
        m_index = 0;
        openUSATrade();
    } else {
        m_marketType = m_state == State::US ? 2 : 0;
        loadUserAssetView();
        initUI();
        loadBuyAndSellVC();
        showStockInTicket();
        // A logged-in member with a known data type needs only the price. Otherwise
        // isChangeBtnState applies the lock state; an item without a data type takes its locked
        // branch even when the member is logged in.
        if (member->hasLoginStockAccount() && !item.dataType().isEmpty()) {
            m_ticket->logic().requestStockPrice(item);
        } else {
            removePane();
            isChangeBtnState(item);
        }
    }
    // Comes last because the choice to observe depends on m_marketType. In the USOpening state the
    // US status is not "2", so no observer is added.
    addParisFous();
}

// An empty code or name is skipped, which leaves the ticket's present text in place.
void FastTradeView::showStockInTicket()
{
    if (!m_item.securityCode().isEmpty())
        m_ticket->setText(QZBuyAndSellTradeFields::kLayoutOne, QZBuyAndSellTradeFields::kCodeField,
                          codeBoxText(m_item.securityCode(), m_marketType));
    if (!m_item.name().isEmpty())
        m_ticket->setText(QZBuyAndSellTradeFields::kLayoutOne, QZBuyAndSellTradeFields::kNameLabel,
                          m_item.name());
}

void FastTradeView::loadUserAssetView()
{
    m_accountInfoVC = QZAccountInfoVC::initStcokMarketType(m_marketType, true);
    m_accountInfoVC->setParent(this);
    m_accountInfoVC->setObjectName(QStringLiteral("fastTradeAccountInfoVC"));
    // setParent hides a widget, so it has to be shown explicitly afterwards.
    m_accountInfoVC->show();
}

void FastTradeView::initUI()
{
    m_tabBgView = new QZBaseView(this);
    m_tabBgView->setObjectName(QStringLiteral("tabBgView"));
    m_tabBgView->setBackgroundColor(fastTradeColor("kTheme_kmain_bg"));
    m_topRule = new DrawViewBgColor(fastTradeColor("kTheme_f_main"), this);
    m_bottomRule = new DrawViewBgColor(fastTradeColor("kTheme_f_main"), this);

    QFont font;
    font.setPixelSize(11);
    font.setWeight(QFont::Medium);
    m_tabMenu = new QZTabView({QStringLiteral("账户持仓"), QStringLiteral("今日订单"), QStringLiteral("历史订单")},
                              font, fastTradeColor("kTheme_t_main"), fastTradeColor("kTheme_t_focus1"),
                              fastTradeColor("kTheme_kmain_bg2"), fastTradeColor("kTheme_btnc_down2"), {}, {},
                              false, this, 0, m_tabBgView);
    m_tabMenu->setObjectName(QStringLiteral("fastTradeTabMenu"));
    m_tabMenu->setGeometry(0, 0, 200, kTabBandHeight);

    m_contentBgView = new QWidget(this);
    m_contentBgView->setObjectName(QStringLiteral("contentBgView"));
    // Only the positions list is created up front; currentContentView makes the other two when
    // their tab is first chosen.
    m_accountView = new QZAccountsListView(QRect(), m_marketType, true, QVariantList(), m_contentBgView);
}

void FastTradeView::loadBuyAndSellVC()
{
    m_ticket = new QZBuyAndSellTradeVC(0, m_marketType, true, this);
    m_ticket->setObjectName(QStringLiteral("fastTradeTicket"));
    // The ticket gets a borrowed pointer; ownership stays with m_ticketDelegate.
    m_ticket->setQzBuyAndSellTradeDelegate(m_ticketDelegate.get());
    m_columnRule = new DrawViewBgColor(fastTradeColor("kTheme_f_main"), this);
}

void FastTradeView::addParisFous()
{
    UserModel *member = UserModel::currentUser();
    const bool observe = (member->usStockStatus() == QLatin1String("2") && m_marketType == 2)
                         || (m_marketType == 0 && member->status().toLongLong() == 6);
    // The flag keeps the view to one registration, so one notification locks once.
    if (!observe || m_observesDoubleFactors)
        return;
    m_observesDoubleFactors = true;
    QZNotificationCenter::defaultCenter()->addObserver(this, kFastTradeDoubleFactors, QVariant(),
                                                       [this](const QZNotification &) { lockScreenTrade(); });
}

// ---- Layout ----------------------------------------------------------------------------

void FastTradeView::resizeEvent(QResizeEvent *event)
{
    DrawViewBgColor::resizeEvent(event);
    // A repeated event with the same size is dropped, which also keeps layoutCount to real changes
    // of size.
    if (size() == m_currentSize)
        return;
    m_currentSize = size();
    layoutUI();
}

void FastTradeView::layoutUI()
{
    const int w = width();
    const int h = height();
    if (m_openStatus)
        m_openStatus->setGeometry(rect());
    if (m_USAView)
        m_USAView->setGeometry(rect());
    if (m_tradePwdVC)
        m_tradePwdVC->setGeometry(rect());
    // m_tabBgView stands for the full set: it is created together with the tabs and content area,
    // so without it there is nothing further to place. The overlays above are placed in every
    // state.
    if (!m_tabBgView)
        return;
    ++m_layoutCount;
    m_accountInfoVC->setGeometry(0, 0, std::max(0, w - kTicketColumn), kFundHeight);
    m_tabBgView->setGeometry(0, kFundHeight, w, kTabBandHeight);
    m_topRule->setGeometry(0, kFundHeight - 1, w, 1);
    m_bottomRule->setGeometry(0, kFundHeight + kTabBandHeight, w, 1);
    // In a view of 800 by 600 the content starts at y = 80 + 24 = 104 and measures 610 by 496. The
    // ticket then starts at x = 611 with the column rule at 610. The max calls keep a small view
    // from producing negative sizes.
    m_contentBgView->setGeometry(0, kFundHeight + kTabBandHeight, std::max(0, w - kTicketColumn),
                                 std::max(0, h - kFundHeight - kTabBandHeight));
    if (QWidget *list = currentContentView())
        list->setGeometry(m_contentBgView->rect());
    // The ticket's title bar lies above the view.
    m_ticket->setGeometry(w - kTicketWidth, -30, kTicketWidth, kTicketHeight);
    m_columnRule->setGeometry(w - kTicketWidth - 1, 0, 1, h);
}

// ---- Tabs ------------------------------------------------------------------------------

QWidget *FastTradeView::currentContentView()
{
    switch (m_selectedIndex) {
    case 1:
        if (!m_orderView)
            m_orderView = new QZOrderListView(m_marketType, 10, false, QVariantList(), m_contentBgView);
        return m_orderView;
    case 2:
        if (!m_historyListVC)
            m_historyListVC = new QZHistoryOrderListVC(m_marketType, true, QVariantList(), m_contentBgView);
        return m_historyListVC;
    default:
        return m_accountView;
    }
}

void FastTradeView::tabViewDidSelectIndex(QZTabView *, qint64 index)
{
    // The old list has to be hidden before m_selectedIndex changes, because currentContentView
    // answers for the index stored at that moment. Choosing the same tab again hides its list and
    // shows it again.
    if (QWidget *current = currentContentView())
        current->hide();
    m_selectedIndex = index;
    QWidget *list = currentContentView();
    if (!list)
        return;
    const QSize area = m_contentBgView->size();
    // Tabs 1 and 2 sit one point lower until the next layout.
    list->setGeometry(0, index == 0 ? 0 : 1, area.width(), area.height());
    list->show();
}

// ---- Lock state ----------------------------------------------------------------------------

void FastTradeView::refreshStockItem(const QZStockItem &item)
{
    // Compared before isChangeBtnState replaces m_item. Raising the flag makes the next unlocked
    // pass hand the new stock to the ticket.
    if (item.securityCode() != m_item.securityCode())
        m_isFirstReq = true;
    isChangeBtnState(item);
}

// Brings the view in line with the login flag. Unlocked, it gives the list its account, refreshes
// balance, visible list and funds, and drops the pane. Locked, it locks the lists that exist,
// blanks the ticket's figures and puts up the pane. Members who do not qualify for the market
// leave before anything changes, the stored stock included.
void FastTradeView::isChangeBtnState(const QZStockItem &item)
{
    UserModel *member = UserModel::currentUser();
    if (member->status() != QLatin1String("6"))
        return;
    if (!(m_marketType == 0 || (m_marketType == 2 && member->usStockStatus() == QLatin1String("2"))))
        return;
    if (item.securityCode() != m_item.securityCode()) {
        m_item = item;
        showStockInTicket();
    }
    if (member->hasLoginStockAccount() && !m_item.dataType().isEmpty()) {
        // Done once per stock, so repeated refreshes of the same stock do not call
        // positionListChangeDealDireAction again.
        if (m_isFirstReq) {
            m_isFirstReq = false;
            m_ticket->logic().positionListChangeDealDireAction(0, m_item);
        }
        m_accountView->setAccount(member->stockAccount());
        m_lockImageName = QLatin1String(kUnlockedImage);
        m_ticket->logic().refreshEnableBalance();
        refreshFormData();
        removePane();
        m_accountInfoVC->refreshData();
        return;
    }
    m_accountView->setIsLock(true);
    if (m_orderView)
        m_orderView->setIsLock(true);
    if (m_historyListVC)
        m_historyListVC->setIsLock(true);
    m_lockImageName = QLatin1String(kLockedImage);
    using F = QZBuyAndSellTradeFields;
    for (F::Role readout : {F::kTradableButton, F::kSellableButton}) {
        m_ticket->setText(F::kLayoutOne, readout, QStringLiteral("0"));
        m_ticket->setTextColorName(F::kLayoutOne, readout, QStringLiteral("kTheme_Deal_buyBg"));
    }
    m_ticket->setText(F::kLayoutOne, F::kQuantityField, QString());
    m_ticket->setText(F::kLayoutOne, F::kPriceField, QString());
    // An open pane is kept as it is, so a repeated refresh does not cover the view a second time.
    if (!m_tradePwdVC)
        passWordViewTanKuang();
    m_accountInfoVC->refreshData();
}

// Reloads only the list on the chosen tab, for positions and today's orders; with the history tab
// chosen it does nothing.
void FastTradeView::refreshFormData()
{
    if (m_selectedIndex == 0)
        m_accountView->refreshAccountsListView(true);
    else if (m_selectedIndex == 1 && m_orderView)
        m_orderView->refreshOrderListView();
}

void FastTradeView::comboBoxEditVC(void *, const QZStockItem &stockItem)
{
    // While the member is not logged in the change is ignored. The ticket argument is unused
    // because the view has just the one ticket.
    if (m_ticket && UserModel::currentUser()->hasLoginStockAccount())
        m_ticket->logic().positionListChangeDealDireAction(0, stockItem);
}

void FastTradeView::passWordViewTanKuang()
{
    // The view has no appearance of its own: the pane's lifetime runs from here.
    const bool fresh = !m_tradePwdVC;
    // The pointer is filled by this call, which is why fresh is read beforehand: the object name
    // is set only on a pane that was just made.
    QZTradePwdVC::coverHost(m_tradePwdVC, this, this, true);
    if (fresh)
        m_tradePwdVC->setObjectName(QStringLiteral("fastTradePwdVC"));
}

// Also reached when no pane is up, as from the constructor.
void FastTradeView::removePane()
{
    QZTradePwdVC::dismiss(m_tradePwdVC);
}

// The login flag belongs to the current UserModel rather than to this view, so other readers of it
// see the lock as well. The pane is added only if none is up.
void FastTradeView::isLockAction()
{
    UserModel::currentUser()->setHasLoginStockAccount(false);
    m_lockImageName = QLatin1String(kLockedImage);
    if (!m_tradePwdVC)
        passWordViewTanKuang();
}

void FastTradeView::lockScreenTrade()
{
    isLockAction();
}

void FastTradeView::reqForExitDeal()
{
    // Created on first use, then reused; the view owns it as its parent.
    if (!m_exitDeal)
        m_exitDeal = new QZTradePageLogic(this);
    m_exitDeal->reqForExitDeal(m_sockets);
}

void FastTradeView::isLeaveFiveMinutes()
{
    QZUserDefaults *defaults = QZUserDefaults::standardUserDefaults();
    const QString node = defaults->objectForKey(kFastTradeLeaveTimeNode).toString();
    const QString now = CommonTools::GetCurrentTimeNode();
    // A difference of 300 still passes and moves the stored time to now, so each check in time
    // starts a new period; 301 locks. A missing node locks at once, without a comparison. Locking
    // leaves the stored node unchanged.
    if (!node.isEmpty() && CommonTools::compareDateTimeDifference(node, now) < 301) {
        defaults->setObject(now, kFastTradeLeaveTimeNode);
        defaults->synchronize();
        return;
    }
    isLockAction();
}

// Despite its name, this receives the login answer whether or not it succeeds. takeLoginAnswer
// judges it, and on false the lock image and the ticket are left alone.
void FastTradeView::loginPwdIsNotCorrect(const PBResponse &response, const QString &callBackMsg)
{
    (void)callBackMsg;
    if (!QZTradePwdVC::takeLoginAnswer(response, m_tradePwdVC))
        return;
    UserModel *member = UserModel::currentUser();
    m_lockImageName = QLatin1String(kUnlockedImage);
    if (member->canReadLv2())
        return;
    // Reached only by a member who cannot read Level-2 yet: the switch is requested, then price,
    // balance and funds are loaded for the new login.
    bmpSwitchHandle()->reqSwitchBMPToLv2();
    m_ticket->logic().requestStockPrice(m_item);
    m_ticket->logic().refreshEnableBalance();
    m_accountInfoVC->refreshData();
    m_accountInfoVC->loginSucess();
}

// Replaces the pane after a timeout, so that the member gets a new one to type into; a call with
// false changes nothing.
void FastTradeView::loginPwdTimeout(bool timedOut)
{
    if (!timedOut)
        return;
    removePane();
    passWordViewTanKuang();
}

QZBMPSwitchHandle *FastTradeView::bmpSwitchHandle()
{
    if (!m_bmpSwitchHandle) {
        m_bmpSwitchHandle = new QZBMPSwitchHandle(m_sockets, this);
        // The guarded pointer turns a late success answer into a no-op once the view is gone. The
        // failure block is empty, so a failed switch changes nothing here.
        QPointer<FastTradeView> self(this);
        m_bmpSwitchHandle->setSwitchSuccessBlock([self] {
            if (self)
                self->bmpSwithSuccess();
        });
        m_bmpSwitchHandle->setSwitchFailedBlock([] {});
    }
    return m_bmpSwitchHandle;
}

void FastTradeView::bmpSwithSuccess()
{
    // The switch is about quotes: an answer that arrives after a lock must
    // not unlock trading, so it only shows a lock state that already holds.
    if (UserModel::currentUser()->hasLoginStockAccount())
        m_lockImageName = QLatin1String(kUnlockedImage);
}

// ---- US opening ----------------------------------------------------------------------------

void FastTradeView::openUSATrade()
{
    auto *view = new QWidget(this);
    view->setObjectName(QStringLiteral("USAKHView"));
    // A plain child widget does not paint its own background; with this set, Qt fills it with the
    // palette's window colour.
    view->setAutoFillBackground(true);
    QPalette palette = view->palette();
    palette.setColor(QPalette::Window, fastTradeColor("kTheme_kmain_bg"));
    view->setPalette(palette);
    auto *layout = new QVBoxLayout(view);
    layout->setAlignment(Qt::AlignCenter);
    const QString usStatus = UserModel::currentUser()->usStockStatus();
    if (usStatus == QLatin1String("1")) {
        auto *label = new QLabel(QStringLiteral("美股账户审核中，预计1-2个工作日开通"), view);
        label->setObjectName(QStringLiteral("USAKHTextField"));
        QFont font = label->font();
        font.setPixelSize(12);
        label->setFont(font);
        label->setStyleSheet(QStringLiteral("color:%1;").arg(fastTradeColor("kTheme_t_main").name()));
        layout->addWidget(label, 0, Qt::AlignHCenter);
    } else if (usStatus == QLatin1String("0")) {
        // The application itself comes with the US-opening screens.
        auto *button = new QPushButton(QStringLiteral("马上开通美股账户"), view);
        button->setObjectName(QStringLiteral("USAKHButton"));
        button->setFixedSize(150, 30);
        layout->addWidget(button, 0, Qt::AlignHCenter);
    }
    // Sets the starting size; layoutUI keeps the panel as large as the view from then on through
    // m_USAView.
    view->setGeometry(rect());
    m_USAView = view;
}
