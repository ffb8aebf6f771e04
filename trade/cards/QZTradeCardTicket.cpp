#include "trade/cards/QZTradeCardTicket.h"

QZTradeCardTicket::QZTradeCardTicket(QZBuyAndSellTradeVC *ticket)
    : qz::TradeCardPanelOf<QZBuyAndSellTradeVC>(ticket)
{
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
