#pragma once

#include "session/records/QZStockItem.h"
#include "trade/cards/QZTradePanelKinds.h"

#include <QList>
#include <QRect>
#include <QString>
#include <QVariantList>
#include <QVariantMap>

// One trade card without its widgets: the ordered panels (frame and panel
// share a position, and the position's decimal text is their identifier),
// the selection, the rebuild from the card's stored entry, the refresh
// counter and the table of what each kind re-queries on a refresh pass.
// Main thread only.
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

private:
    qint64 m_identifTag;
    Card m_card;
    QZTradePanelKinds::Traits m_traits;
    QList<Slot> m_slots;
    int m_nextKey = 1;
    bool m_hasSelect = false;
    qint32 m_refRate = 0;
};
