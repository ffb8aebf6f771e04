#pragma once

#include <QtGlobal>

class QZStockItem;
class QZTradeChartsVC;

// What a trade card's chart panel tells its card: the style and the stock
// after every change of either. Optional.
class DealChartsDelegate
{
public:
    virtual ~DealChartsDelegate() = default;

    virtual void tradeChartsViewDidSelectType(QZTradeChartsVC *view, qint64 didSelectType,
                                              const QZStockItem &currentStockItem)
    {
        (void)view;
        (void)didSelectType;
        (void)currentStockItem;
    }
};
