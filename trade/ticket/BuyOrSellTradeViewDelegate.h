#pragma once

#include <QtGlobal>

class QZStockItem;

// What an order ticket tells its container (a trade card, the fast-trade
// view, the fast-deal window). Every method is optional: a container names
// the ones it answers in implementedCallbacks(), and the ticket calls only
// those.
class BuyOrSellTradeViewDelegate
{
public:
    enum Callback : unsigned {
        kComboBoxEditStockItem = 1u << 0,
        kPlaceOrderSelectType = 1u << 1,
        kConditionOrderReloadUISize = 1u << 2,
    };

    virtual ~BuyOrSellTradeViewDelegate() = default;

    // A mask of Callback values.
    virtual unsigned implementedCallbacks() const { return 0; }

    // The ticket's security changed; the container passes it to its other
    // panels. `ticket` is the ticket's widget (or its logic in tests).
    virtual void comboBoxEditVC(void *ticket, const QZStockItem &stockItem)
    {
        (void)ticket;
        (void)stockItem;
    }
    // The layout changed (or the member clicked the order book): the
    // container resizes the ticket.
    virtual void placeOrderDealVC(void *ticket, qint64 selectType, const QZStockItem &stockItem)
    {
        (void)ticket;
        (void)selectType;
        (void)stockItem;
    }
    // The condition-order form was added (1) or removed (0).
    virtual void dealOrderDealVC(void *ticket, qint64 conditionOrderReloadUISize,
                                 qint64 currentSelectType)
    {
        (void)ticket;
        (void)conditionOrderReloadUISize;
        (void)currentSelectType;
    }
};
