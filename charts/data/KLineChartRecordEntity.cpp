#include "charts/data/KLineChartRecordEntity.h"

#include "charts/data/KLineCommon.h"

bool KLineChartRecordEntity::isSameDay(const KLineChartRecordEntity &other) const
{
    if (timestamp.isEmpty() || other.timestamp.isEmpty())
        return false;
    int year = 0, month = 0, day = 0;
    int otherYear = 0, otherMonth = 0, otherDay = 0;
    if (!KLineCommon::getDateFromeTimeStamp(timestamp, &year, &month, &day, nullptr, nullptr,
                                            nullptr) ||
        !KLineCommon::getDateFromeTimeStamp(other.timestamp, &otherYear, &otherMonth, &otherDay,
                                            nullptr, nullptr, nullptr))
        return false;
    return year == otherYear && month == otherMonth && day == otherDay;
}
