#pragma once

#include "trade/cards/QZTradeCardPanelOf.h"
#include "trade/ticket/QZBuyAndSellTradeVC.h"

// The order ticket as a panel of a trade card: what the card's links hand
// it goes to the ticket's own calls. It reports to the card directly.
class QZTradeCardTicket : public qz::TradeCardPanelOf<QZBuyAndSellTradeVC>
{
public:
    explicit QZTradeCardTicket(QZBuyAndSellTradeVC *ticket);

    QZBuyAndSellTradeVC *ticket() const { return panel(); }

    void reloadPanelData(unsigned actions) override;
    void lockStateChanged(bool unlocked) override;
    void takeSide(qint64 dire, const QZStockItem &stock) override;
    void takeOrderBookLevel(const QVariantMap &level) override;
    std::optional<Selection> selection() const override;
};
