#pragma once

#include "session/codetable/QZSearchStockData.h"
#include "session/records/QZStockItem.h"
#include "trade/cards/QZTradePanelKinds.h"

#include <QList>
#include <QRect>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <QVariantList>
#include <QVariantMap>

#include <optional>
#include <utility>

// One trade card without its widgets: the ordered panels (frame and panel
// share a position, and the position's decimal text is their identifier),
// the selection, the rebuild from the card's stored entry, the refresh
// counter and the table of what each kind re-queries on a refresh pass,
// and the links between the panels: which follow a stock chosen in
// another, which ticket an order intent reaches, how a ticket or quote card
// resizes its frame. Main thread only.
class QZTradeCardLogic
{
public:
    using Card = QZTradePanelKinds::Card;

    // A panel in the card; key is the widget side's own handle and never
    // changes, the position does.
    struct Slot
    {
        QString className;
        qint64 marketType = 0;
        int key = 0;
    };

    explicit QZTradeCardLogic(qint64 identifTag);

    qint64 identifTag() const { return m_identifTag; }
    // The page renumbers custom cards after closing one; the frames read the
    // store through the card, so they follow.
    void setIdentifTag(qint64 identifTag);
    Card card() const { return m_card; }
    const QZTradePanelKinds::Traits &traits() const { return m_traits; }

    // ---- Panels -------------------------------------------------------------

    const QList<Slot> &slots() const { return m_slots; }
    int count() const { return int(m_slots.size()); }
    // Appends a panel; returns its position.
    int append(const QString &className, qint64 marketType);
    int indexOfKey(int key) const;
    static QString identifier(int index) { return QString::number(index); }
    // Moves panel `index` to the end (a selected panel is the last one).
    void select(int index);
    void remove(int index);
    bool hasSelect() const { return m_hasSelect; }
    void setHasSelect(bool hasSelect) { m_hasSelect = hasSelect; }
    // The selected (highlighted) position, or -1.
    int selectedIndex() const { return m_hasSelect && !m_slots.isEmpty() ? count() - 1 : -1; }

    // ---- Rebuild from the store -----------------------------------------------

    struct Placement
    {
        QString className;
        QRect frame;
        QZStockItem stock;
        qint64 marketType = 0;
        qint64 panelStyle = 0;
        QVariantList columns;
    };
    // The panels an entry builds, in order, with the stored frames truncated
    // and the kinds' own sizes applied (a ticket by its style, a fund
    // summary by the member's margin). Entries too short to place are left
    // out; an unknown class still gets its (empty) frame.
    static QList<Placement> buildPlan(const QVariantMap &entry, bool anyMargin);
    // The stored selection, when it names one of `count` panels.
    static int storedSelection(const QVariantMap &entry, int count);

    // ---- Refresh -------------------------------------------------------------------

    qint32 refRate() const { return m_refRate; }
    void setRefRate(qint32 refRate) { m_refRate = refRate; }
    // After a pass: wraps to 0 at the interval, else grows by 3.
    void stepRefRate(qint64 holdingsRefreshInterval);

    // What one panel re-queries on a pass.
    enum Reload : unsigned {
        kRefreshAllStock = 1u << 0,
        kRefreshChartsData = 1u << 1,
        kRefreshQuoteData = 1u << 2,
        kRefreshEnableBalance = 1u << 3,
        kRefreshFunds = 1u << 4,
        kRefreshPositions = 1u << 5,     // refreshAccountsListView YES
        kRepricePositions = 1u << 6,     // refreshAccountsListHqDate
        kRefreshOrderList = 1u << 7,
        kRefreshConditionOrders = 1u << 8,
    };
    unsigned reloadActions(const QString &className, qint64 marketType,
                           qint64 holdingsRefreshInterval, bool unlocked) const;

    // The notifications a card observes while it is shown.
    static QStringList shownObservations();

    // ---- Links ---------------------------------------------------------------------

    // The panel that started the stock change being handled (by key), or 0.
    int sourceKey() const { return m_sourceKey; }
    void setSourceKey(int key) { m_sourceKey = key; }
    // A stock handed in from outside is pending for the ticket.
    bool isJumpDeal() const { return m_isJumpDeal; }
    void setIsJumpDeal(bool isJumpDeal) { m_isJumpDeal = isJumpDeal; }

    // The code table, as the card's load published it; empty until then.
    const QList<QZSearchStockData> &stockData() const { return m_stockData; }
    void setStockData(const QList<QZSearchStockData> &rows)
    {
        m_stockData = rows;
        m_stockDataLoaded = true;
    }
    bool stockDataLoaded() const { return m_stockDataLoaded; }
    // A position asked for before the code table came (an alert's trade
    // button opening the page for the first time): the newest is kept for
    // the table, so the ticket gets the stock rather than an empty form.
    void holdPosition(const QVariantMap &userInfo) { m_heldPosition = userInfo; }
    std::optional<QVariantMap> takeHeldPosition()
    {
        return std::exchange(m_heldPosition, std::nullopt);
    }

    // One call of a follow pass: the panel at `index` shows the stock
    // (chart, quote card) or takes it on the buy side (ticket).
    struct FollowStep
    {
        enum Kind { ShowStock, TicketBuy };
        int index = 0;
        Kind kind = ShowStock;
        bool operator==(const FollowStep &) const = default;
    };
    // The first chart, the first quote card (and the source panel when it is
    // one of those) and, for a watchlist source or a pending jump, the first
    // ticket. Clears the source, and the pending jump once a ticket takes it.
    QList<FollowStep> followPass();

    // The market of a stock (0 HK, 1 A-shares, 2 US, 3 other).
    static qint64 marketOf(const QZStockItem &stock);
    // What a US chart or quote card shows before the member picks a stock.
    static QZStockItem defaultUsStock();
    // Tickets of market m, in panel order.
    QList<int> ticketsOf(qint64 market) const;
    int firstOf(const QString &className, qint64 market) const;
    // The module adding a ticket of market m: 7 for the US, 3 for the rest.
    static qint64 ticketModule(qint64 market) { return market == 2 ? 7 : 3; }
    // The module adding an orders panel for the card's market.
    static qint64 ordersModule(qint64 market) { return market == 2 ? 10 : 6; }

    // "PositionListKey" as this card takes it.
    struct PositionIntent
    {
        qint64 market = -1;              // "TradeType"
        qint64 dire = 0;                 // 0 buy, 1 sell
        QZStockItem stock;               // empty when the card knows none
        bool createsTicket = false;      // a ticket market: 0 or 2
        bool follows = false;            // the chart and quote card follow
    };
    PositionIntent positionIntent(const QVariantMap &userInfo) const;
    // The "PositionListKey" user info a watchlist deal posts.
    QVariantMap watchlistDealInfo(const QZStockItem &stock, qint64 cardMarket) const;

    // A ticket's new size: its layout change (conditionForm none) or its
    // condition-order form shown or hidden.
    static QSizeF ticketLayoutSize(qint64 layout, std::optional<bool> conditionForm);
    // Right-anchored: the right edge and top stay, never left of 5 pt.
    static QRectF rightAnchored(const QRectF &frame, const QSizeF &size, bool takeHeight = true);
    struct QuoteFrame
    {
        QRectF frame;
        bool allowZoom = false;
    };
    QuoteFrame quoteResize(const QRectF &frame, qint64 style, const QSizeF &size) const;

private:
    qint64 m_identifTag;
    Card m_card;
    QZTradePanelKinds::Traits m_traits;
    QList<Slot> m_slots;
    int m_nextKey = 1;
    bool m_hasSelect = false;
    qint32 m_refRate = 0;
    int m_sourceKey = 0;
    bool m_isJumpDeal = false;
    QList<QZSearchStockData> m_stockData;
    bool m_stockDataLoaded = false;
    std::optional<QVariantMap> m_heldPosition;
};
