#pragma once

#include "trade/cards/QZTradeCardPanelOf.h"
#include "trade/ticket/BuyOrSellTradeViewDelegate.h"
#include "trade/ticket/QZBuyAndSellTradeVC.h"

#include <functional>

class QZDragView;

// The order ticket as a panel of a trade card; its layout switch resizes
// and saves the frame.
class QZTradeCardTicket : public qz::TradeCardPanelOf<QZBuyAndSellTradeVC>,
                          public BuyOrSellTradeViewDelegate
{
public:
    QZTradeCardTicket(QZBuyAndSellTradeVC *ticket, QZDragView *frame,
                      std::function<void(QZDragView *, qint64)> onStyle);

    QZBuyAndSellTradeVC *ticket() const { return panel(); }

    // BuyOrSellTradeViewDelegate
    unsigned implementedCallbacks() const override { return kPlaceOrderSelectType; }
    void placeOrderDealVC(void *ticket, qint64 selectType, const QZStockItem &stockItem) override;

private:
    QPointer<QZDragView> m_frame;
    std::function<void(QZDragView *, qint64)> m_onStyle;
};
