#pragma once

#include "charts/data/KLineChartEntity.h"
#include "charts/timeshare/QZTimeChartMinuteEntry.h"

#include <QList>
#include <QtGlobal>

#include <memory>

// The drawing data of one security superimposed on a time-share chart. The
// chart panel makes it with the security's minutes; the chart fills the rest
// at every reload.
struct QZKlineTimeDrawObj
{
    static std::shared_ptr<QZKlineTimeDrawObj> klineTimeDrawObjWithStock(const KLineChartEntity &stock);

    KLineChartEntity chartEntity;
    double yClose = 0;
    double maxValue = 0;
    double minValue = 0;
    qint64 maxVolume = 0;
    qint64 minVolume = 0;
    // Null when the security cannot be mapped onto the chart (another market
    // where either is the US one), else one entry per minute.
    std::optional<QList<qz::QZTimeChartMinuteEntry>> pointArray;
    // The same on the five-day chart: one list per day.
    std::optional<QList<QList<qz::QZTimeChartMinuteEntry>>> fiveDayPointArray;
};
