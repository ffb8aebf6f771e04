#pragma once

#include "charts/data/KLineChartEntity.h"
#include "charts/data/TimeChartRecordEntity.h"

#include <QList>
#include <QtGlobal>

namespace qz {

// Lines a superimposed security's five days up with the five-day chart's
// minute slots, day by day in position order, where its market or trading
// hours differ from the chart's.
class QZFiveDayTimeChartSuperimpose
{
public:
    using Days = QList<QList<TimeChartRecordEntity>>;

    // What of the chart the alignment reads.
    struct Chart
    {
        qint64 marketType = 0;
        qint64 stockType = 0;
        qint64 pointCount = 0;      // slots per day
        QList<qsizetype> dayMinutes; // the chart's own minutes per day
    };

    // A copy of the security's days, lined up (placeholders are empty records).
    static Days superImposeDatasCompleted(const KLineChartEntity &entity, const Chart &chart);
};

} // namespace qz
