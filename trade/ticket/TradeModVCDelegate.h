#pragma once

// What the modify-order pane tells the list that opened it.
class TradeModVCDelegate
{
public:
    virtual ~TradeModVCDelegate() = default;

    // A live-order modification was accepted.
    virtual void tradeModViewChangeOrderSucess() {}
};
