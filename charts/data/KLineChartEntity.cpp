#include "charts/data/KLineChartEntity.h"

#include "session/records/QZStockItem.h"

KLineChartEntity KLineChartEntity::kEntityWithSotck(const QZStockItem &stock)
{
    KLineChartEntity entity;
    static_cast<QZStockInfoEntity &>(entity) = QZStockInfoEntity::entityWithSotck(stock);
    return entity;
}
