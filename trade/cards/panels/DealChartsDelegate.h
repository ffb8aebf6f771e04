#pragma once

#include <QtGlobal>

class QZStockItem;
class QZTradeChartsVC;

// What a chart panel tells its trade card: every change of its stock or
// style, which the card saves. Optional.
class DealChartsDelegate
{
public:
    virtual ~DealChartsDelegate() = default;

    virtual void tradeChartsView(QZTradeChartsVC *chart, qint64 style, const QZStockItem &stockItem)
    {
        (void)chart;
        (void)style;
        (void)stockItem;
    }
};
