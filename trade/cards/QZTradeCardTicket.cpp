#include "trade/cards/QZTradeCardTicket.h"

#include "trade/cards/QZDragView.h"

QZTradeCardTicket::QZTradeCardTicket(QZBuyAndSellTradeVC *ticket, QZDragView *frame,
                                     std::function<void(QZDragView *, qint64)> onStyle)
    : qz::TradeCardPanelOf<QZBuyAndSellTradeVC>(ticket), m_frame(frame), m_onStyle(std::move(onStyle))
{
    ticket->setQzBuyAndSellTradeDelegate(this);
}

void QZTradeCardTicket::placeOrderDealVC(void *ticket, qint64 selectType, const QZStockItem &stockItem)
{
    (void)stockItem;
    // The ticket names its widget.
    if (ticket != panel() || !m_frame)
        return;
    if (m_onStyle)
        m_onStyle(m_frame, selectType);
}
