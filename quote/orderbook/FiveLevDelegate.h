#pragma once

#include <QString>

class QZStockItem;

// The order ticket around its order book.
class FiveLevDelegate
{
public:
    virtual ~FiveLevDelegate() = default;
    // Any single click in the ladder.
    virtual void fiveLevMouseDownClick() {}
    // A level clicked: the stock, true for a bid row, its price and, unless
    // the price itself was clicked, its quantity.
    virtual void fiveLevelClickStockItem(const QZStockItem &, bool /*tradeDire*/, const QString & /*tradePrice*/,
                                         const QString & /*tradeNum*/)
    {
    }
};
