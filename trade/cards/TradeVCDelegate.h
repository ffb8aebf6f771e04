#pragma once

class QZStockItem;

// What the Hong Kong and US cards tell the trading page. Optional.
class TradeVCDelegate
{
public:
    virtual ~TradeVCDelegate() = default;

    // The card's view loaded: a locked page lays a fresh unlock pane.
    virtual void UnlockTheTransactionCallbackFunction() {}
    virtual void codeChangeBlock(const QZStockItem &stockItem) { (void)stockItem; }
};
