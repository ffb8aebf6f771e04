#pragma once

class QZStockItem;

// What the trading page tells its owner. Optional.
class QZTradeVCDelegate
{
public:
    virtual ~QZTradeVCDelegate() = default;

    // The page's cards show another security.
    virtual void tradeStockItemChangeBlock(const QZStockItem &item) { (void)item; }
};
