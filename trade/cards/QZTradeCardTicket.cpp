/*
 * Passes what a trade card tells its order ticket on to the ticket's logic object and reports the
 * ticket's style and stock back; without a ticket widget these steps are skipped and there is no
 * selection.
 */
#include "trade/cards/QZTradeCardTicket.h"

#include "trade/cards/QZTradeCardLogic.h"
#include "trade/ticket/QZBuyAndSellTradeLogic.h"

QZTradeCardTicket::QZTradeCardTicket(QZBuyAndSellTradeVC *ticket)
    : qz::TradeCardPanelOf<QZBuyAndSellTradeVC>(ticket)
{
}

// The ticket's cash is its own ask: a fill or an unlock changes what the
// confirmation's margin tip and the order check read.
void QZTradeCardTicket::reloadPanelData(unsigned actions)
{
    TradeCardPanelOf::reloadPanelData(actions);
    // The base has already handled the action bits; the cash request is added when the
    // kRefreshEnableBalance bit is among them.
    if (ticket() && (actions & QZTradeCardLogic::kRefreshEnableBalance))
        ticket()->logic().refreshEnableBalance();
}

void QZTradeCardTicket::lockStateChanged(bool unlocked)
{
    TradeCardPanelOf::lockStateChanged(unlocked);
    // Locking asks for nothing: the cash is fetched again on the change to unlocked.
    if (unlocked && ticket())
        ticket()->logic().refreshEnableBalance();
}

void QZTradeCardTicket::takeSide(qint64 dire, const QZStockItem &stock)
{
    if (ticket())
        ticket()->logic().positionListChangeDealDireAction(dire, stock);
}

void QZTradeCardTicket::takeOrderBookLevel(const QVariantMap &level)
{
    if (ticket())
        ticket()->logic().convenTradeAction(level);
}

std::optional<QZTradeCardPanel::Selection> QZTradeCardTicket::selection() const
{
    if (!ticket())
        return std::nullopt;
    return Selection{ticket()->showType(), ticket()->logic().stockItem()};
}
