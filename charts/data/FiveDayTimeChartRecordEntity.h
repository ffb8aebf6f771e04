#pragma once

#include "charts/data/TimeChartRecordEntity.h"

#include <QList>
#include <QString>

// One day of the five-day chart, with its minutes.
struct FiveDayTimeChartRecordEntity
{
    QString date;   // as the server writes it
    QString yClose; // that day's previous close, the reference of its price line
    QList<TimeChartRecordEntity> records;

    bool operator==(const FiveDayTimeChartRecordEntity &) const = default;
};
