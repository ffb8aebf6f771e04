/*
 * Switches the trade page between the password pane and two tickets side by side, going by the
 * current user's hasLoginStockAccount flag. updateTradeLock reads that flag and runs when the page
 * appears, when the lock notification arrives and on clickLoginTrade. Its locked branch hides the
 * tickets and lays the pane on top; the other removes the pane and shows the tickets. The pane's
 * answer comes back through loginPwdIsNotCorrect, which writes the flag and posts the
 * notification. Widgets are built on first need and held in QPointers, so a deleted one reads as
 * null.
 */
#include "trade/QZTradeVC.h"

#include "common/QZSkinThemeManager.h"
#include "common/QZThemeKeys.h"
#include "platform/QZNotificationCenter.h"
#include "session/member/UserModel.h"
#include "trade/signin/QZTradePwdVC.h"
#include "trade/ticket/BuyOrSellTradeViewDelegate.h"
#include "trade/ticket/QZBuyAndSellTradeVC.h"
#include "uikit/QZEventFilter.h"
#include "uikit/views/ModulePlaceholderPanel.h"

#include "PBEnvelope.pb.h"

#include <QEvent>
#include <QLabel>

namespace {

const QString kTradeVCLockAction = QStringLiteral("lockAction");
constexpr int kTradeVCTicketMargin = 12;

} // namespace

// The tickets are given a raw pointer to this object, which the page owns; ~QZTradeVC therefore
// clears their delegate before it goes.
class QZTradeVC::TicketHost : public BuyOrSellTradeViewDelegate
{
public:
    explicit TicketHost(QZTradeVC *page) : m_page(page) {}

    // A picked security loads only when the container takes it; the stand-in
    // page has no other panel to hand it to.
    unsigned implementedCallbacks() const override
    {
        return kComboBoxEditStockItem | kPlaceOrderSelectType;
    }
    void comboBoxEditVC(void *ticket, const QZStockItem &stockItem) override
    {
        (void)ticket;
        (void)stockItem;
    }
    // The ticket must have been a QZBuyAndSellTradeVC pointer when it became void, since the cast
    // back adjusts nothing. After a resize both tickets are placed again, because the US one
    // starts where the Hong Kong one ends.
    void placeOrderDealVC(void *ticket, qint64 selectType, const QZStockItem &stockItem) override
    {
        (void)stockItem;
        // The tickets name their widget; a card gives the panel the layout's size.
        auto *widget = static_cast<QZBuyAndSellTradeVC *>(ticket);
        if (widget != m_page->m_hkTicket && widget != m_page->m_usTicket)
            return;
        widget->resize(QZBuyAndSellTradeVC::panelSize(selectType));
        m_page->placeTickets();
    }

private:
    QZTradeVC *m_page;
};

QZTradeVC::QZTradeVC(QObject *parent)
    : QObject(parent), m_ticketHost(std::make_unique<TicketHost>(this))
{
    m_lifetime.setAppearHandler([this] {
        // Another screen may have locked or unlocked trading meanwhile.
        m_lifetime.observe(kTradeVCLockAction, [this](const QZNotification &) { updateTradeLock(); });
        updateTradeLock();
    });
    // Pane and tickets keep a shown state of their own, so they have to be told; their widgets
    // stay in place.
    m_lifetime.setDisappearHandler([this] {
        if (m_tradePwdVC)
            m_tradePwdVC->lifetime().disappear();
        for (QZBuyAndSellTradeVC *ticket : {m_hkTicket.data(), m_usTicket.data()})
            if (ticket)
                ticket->disappear();
    });
}

QZTradeVC::~QZTradeVC()
{
    for (QZBuyAndSellTradeVC *ticket : {m_hkTicket.data(), m_usTicket.data()})
        if (ticket)
            ticket->setQzBuyAndSellTradeDelegate(nullptr);
    qz::deleteWatched(m_view.data(), this);
}

// Built on the first call. If the widget was destroyed elsewhere, the next call builds a fresh
// page. The event filter keeps the pane and the ticket area at the page's size.
QWidget *QZTradeVC::view()
{
    if (!m_view) {
        m_view = new qz::ModulePlaceholderPanel(QStringLiteral("交易"));
        m_view->setObjectName(QStringLiteral("tradeView"));
        m_view->installEventFilter(this);
    }
    return m_view;
}

QZTradePwdVC *QZTradeVC::tradePwdVC() const
{
    return m_tradePwdVC;
}

QZBuyAndSellTradeVC *QZTradeVC::hkTicket() const
{
    return m_hkTicket;
}

QZBuyAndSellTradeVC *QZTradeVC::usTicket() const
{
    return m_usTicket;
}

// May run repeatedly: the area and both tickets are built once, as a group, and later calls lay
// them out and refresh them. hideTickets relies on this, testing the area alone before it uses the
// tickets, so no ticket may be deleted by itself.
void QZTradeVC::showTickets()
{
    QWidget *page = view();
    if (!m_ticketArea) {
        auto *area = new QWidget(page);
        area->setObjectName(QStringLiteral("ticketArea"));
        // Covers the placeholder's name with the page's background.
        area->setAutoFillBackground(true);
        QPalette palette = area->palette();
        palette.setColor(QPalette::Window,
                         QZSkinThemeManager::shareSkinManager()->colorForName(qz::kTheme_kmain_bg));
        area->setPalette(palette);
        m_ticketArea = area;
        m_hkTicket = new QZBuyAndSellTradeVC(0, 0, false, area);
        m_hkTicket->setObjectName(QStringLiteral("hkTicket"));
        m_usTicket = new QZBuyAndSellTradeVC(1, 2, false, area);
        m_usTicket->setObjectName(QStringLiteral("usTicket"));
        for (QZBuyAndSellTradeVC *ticket : {m_hkTicket.data(), m_usTicket.data()})
            ticket->setQzBuyAndSellTradeDelegate(m_ticketHost.get());
    }
    m_ticketArea->setGeometry(page->rect());
    placeTickets();
    m_ticketArea->show();
    // On a page that is not shown, for example after clickLoginTrade, the tickets are laid out but
    // not started.
    if (!m_lifetime.isShown())
        return;
    for (QZBuyAndSellTradeVC *ticket : {m_hkTicket.data(), m_usTicket.data()}) {
        ticket->appear();
        // Unlocked: the funds and the maxima of what the tickets hold.
        ticket->logic().refreshEnableBalance();
        ticket->logic().requestedBiggestSellOrBuy();
    }
}

void QZTradeVC::hideTickets()
{
    if (!m_ticketArea)
        return;
    for (QZBuyAndSellTradeVC *ticket : {m_hkTicket.data(), m_usTicket.data()})
        ticket->disappear();
    m_ticketArea->hide();
}

// QRect::right() is left + width - 1, hence the + 1: a Hong Kong ticket 300 wide at x = 12 has
// right 311, and the US ticket goes to 324, a gap of 12.
void QZTradeVC::placeTickets()
{
    if (!m_hkTicket || !m_usTicket)
        return;
    m_hkTicket->move(kTradeVCTicketMargin, kTradeVCTicketMargin);
    m_usTicket->move(m_hkTicket->geometry().right() + 1 + kTradeVCTicketMargin, kTradeVCTicketMargin);
}

void QZTradeVC::updateTradeLock()
{
    if (UserModel::currentUser()->hasLoginStockAccount()) {
        removeTradePwdVC();
        showTickets();
        return;
    }
    hideTickets();
    QWidget *page = view();
    if (!m_tradePwdVC) {
        auto *pane = new QZTradePwdVC(false, false, page);
        pane->setPwdDelegate(this);
        const QString account = UserModel::currentUser()->stockAccount();
        pane->userName()->setText(account.isEmpty() ? QStringLiteral("--") : account);
        pane->setGeometry(page->rect());
        m_tradePwdVC = pane;
    }
    m_tradePwdVC->show();
    // The ticket area is a sibling that fills the page, so the pane must be raised above it.
    m_tradePwdVC->raise();
    // This can run several times while the pane stands; the check avoids a second appear.
    if (m_lifetime.isShown() && !m_tradePwdVC->lifetime().isShown())
        m_tradePwdVC->lifetime().appear();
}

void QZTradeVC::removeTradePwdVC()
{
    if (!m_tradePwdVC)
        return;
    QZTradePwdVC *pane = m_tradePwdVC;
    // Cleared before the calls below, so a nested call returns at once and tradePwdVC() already
    // gives null.
    m_tradePwdVC = nullptr;
    pane->lifetime().disappear();
    pane->setPwdDelegate(nullptr);
    pane->hide();
    // Its own answer may be on the stack.
    pane->deleteLater();
}

// Takes success as well as failure: code 0 unlocks, any other code leaves the pane up for another
// try.
void QZTradeVC::loginPwdIsNotCorrect(const PBResponse &response, const QString &callBackMsg)
{
    (void)callBackMsg;
    if (response.responsecode() != 0) {
        UserModel::currentUser()->setHasLoginStockAccount(false);
        return;
    }
    UserModel::currentUser()->setHasLoginStockAccount(true);
    removeTradePwdVC();
    showTickets();
    // The page registers for this name itself, so updateTradeLock may run again; the flag is
    // already set and leads it to the unlocked branch.
    QZNotificationCenter::defaultCenter()->post(kTradeVCLockAction);
}

bool QZTradeVC::eventFilter(QObject *watched, QEvent *event)
{
    if (qz::isEventFor(watched, event, QEvent::Resize, m_view)) {
        if (m_tradePwdVC)
            m_tradePwdVC->setGeometry(m_view->rect());
        if (m_ticketArea)
            m_ticketArea->setGeometry(m_view->rect());
    }
    return QObject::eventFilter(watched, event);
}
