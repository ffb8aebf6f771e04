/*
 * Copies the stock into a new shared drawing object; other fields keep defaults.
 */
#include "charts/timeshare/QZKlineTimeDrawObj.h"

std::shared_ptr<QZKlineTimeDrawObj> QZKlineTimeDrawObj::klineTimeDrawObjWithStock(const KLineChartEntity &stock)
{
    auto obj = std::make_shared<QZKlineTimeDrawObj>();
    obj->chartEntity = stock;
    return obj;
}
