/*
 * Starts a chart's data set from a stock, and fills its missing trade status and time from an
 * earlier set of the same stock.
 */
#include "charts/data/KLineChartEntity.h"

#include "session/records/QZStockItem.h"

KLineChartEntity KLineChartEntity::kEntityWithSotck(const QZStockItem &stock)
{
    KLineChartEntity entity;
    // Assigns the base part only; rows and chart settings keep their defaults.
    static_cast<QZStockInfoEntity &>(entity) = QZStockInfoEntity::entityWithSotck(stock);
    return entity;
}

void KLineChartEntity::keepSnapshotDay(const KLineChartEntity &before)
{
    if (before.stockcode() != stockcode())
        return;
    if (tradeStatusCode().isEmpty() && !before.tradeStatusCode().isEmpty())
        setTradeStatusCode(before.tradeStatusCode());
    if (time.isEmpty())
        time = before.time;
}
