#include "trade/cards/QZTradeCardLogic.h"

#include <QStringList>

using CardLogicKinds = QZTradePanelKinds;

QZTradeCardLogic::QZTradeCardLogic(qint64 identifTag)
    : m_identifTag(identifTag), m_card(CardLogicKinds::cardForPosition(identifTag)),
      m_traits(CardLogicKinds::traits(m_card))
{
}

void QZTradeCardLogic::setIdentifTag(qint64 identifTag)
{
    // The kind of a card never changes: only custom cards are renumbered.
    m_identifTag = identifTag;
}

int QZTradeCardLogic::append(const QString &className, qint64 marketType)
{
    m_slots.append(Slot{className, marketType, m_nextKey++});
    return count() - 1;
}

int QZTradeCardLogic::indexOfKey(int key) const
{
    for (int i = 0; i < m_slots.size(); ++i) {
        if (m_slots.at(i).key == key)
            return i;
    }
    return -1;
}

void QZTradeCardLogic::select(int index)
{
    if (index < 0 || index >= count())
        return;
    m_slots.append(m_slots.takeAt(index));
    m_hasSelect = true;
}

void QZTradeCardLogic::remove(int index)
{
    if (index < 0 || index >= count())
        return;
    m_slots.removeAt(index);
}

QList<QZTradeCardLogic::Placement> QZTradeCardLogic::buildPlan(const QVariantMap &entry,
                                                               bool anyMargin)
{
    QList<Placement> plan;
    const QVariantList control = entry.value(QStringLiteral("control")).toList();
    for (const QVariant &v : control) {
        const QVariantList panel = v.toList();
        const QVariantList f = panel.value(1).toList();
        // A class, a frame of four numbers, a stock, a market and a style.
        if (panel.size() < 5 || f.size() < 4)
            continue;
        Placement p;
        p.className = panel.at(0).toString();
        // Fractions written after a drag are dropped.
        p.frame = QRect(int(f.at(0).toDouble()), int(f.at(1).toDouble()), int(f.at(2).toDouble()),
                        int(f.at(3).toDouble()));
        const QVariantMap stock = panel.at(2).toMap();
        p.stock = QZStockItem::itemWithCode(stock.value(QStringLiteral("code")).toString(),
                                            stock.value(QStringLiteral("name")).toString(),
                                            stock.value(QStringLiteral("dataType")).toString());
        p.marketType = panel.at(3).toLongLong();
        p.panelStyle = panel.at(4).toLongLong();
        if (p.className == CardLogicKinds::kTicket)
            p.frame.setSize(CardLogicKinds::ticketSize(p.panelStyle).toSize());
        else if (p.className == CardLogicKinds::kFunds)
            p.frame.setHeight(int(anyMargin ? CardLogicKinds::kMarginFundHeight : CardLogicKinds::kFundHeight));
        if ((p.className == CardLogicKinds::kPositions || p.className == CardLogicKinds::kOrders) && panel.size() > 5)
            p.columns = panel.at(5).toList();
        plan.append(p);
    }
    return plan;
}

int QZTradeCardLogic::storedSelection(const QVariantMap &entry, int count)
{
    const qint64 s = entry.value(QStringLiteral("selectIndex"), -1).toLongLong();
    return s >= 0 && s < count ? int(s) : -1;
}

void QZTradeCardLogic::stepRefRate(qint64 n)
{
    const bool wrap = m_traits.fullStepAtInterval ? m_refRate >= n : m_refRate > n;
    m_refRate = wrap ? 0 : m_refRate + 3;
}

unsigned QZTradeCardLogic::reloadActions(const QString &c, qint64 marketType, qint64 n,
                                         bool unlocked) const
{
    const bool throttled = marketType == 0 && 0 < m_refRate && m_refRate < n;
    if (c == CardLogicKinds::kWatchlist)
        return kRefreshAllStock;
    if (c == CardLogicKinds::kChart)
        return kRefreshChartsData;
    if (c == CardLogicKinds::kQuote)
        return kRefreshQuoteData;
    if (c == CardLogicKinds::kTicket)
        return m_traits.ticketRefreshesBalance ? kRefreshEnableBalance : 0u;
    if (c == CardLogicKinds::kFunds)
        return throttled ? 0u : kRefreshFunds;
    if (c == CardLogicKinds::kPositions) {
        if (m_traits.positionsNeedUnlock && !unlocked)
            return 0;
        return (throttled ? 0u : kRefreshPositions) | kRepricePositions;
    }
    if (c == CardLogicKinds::kOrders) {
        if (marketType != 0)
            return kRefreshOrderList;
        return (throttled ? 0u : kRefreshOrderList) | kRefreshConditionOrders;
    }
    return 0;
}

QStringList QZTradeCardLogic::shownObservations()
{
    return {QStringLiteral("tradeRemoveSubViewNotification"),
            QStringLiteral("KQZNotificaitonLev2Switch"), QStringLiteral("PositionListKey"),
            QStringLiteral("ClinchaDealNotification")};
}
