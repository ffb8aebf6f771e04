/*
 * Reads a bar's millisecond timestamp as calendar fields in a given zone, and compares two bars by
 * their day in the market's zone.
 */
#include "charts/data/KLineChartRecordEntity.h"

#include "common/text/QZDateText.h"
#include "platform/QZMarketZone.h"

bool KLineChartRecordEntity::timestampFields(const KLineBarText &timestamp, const QTimeZone &zone,
                                             int *year, int *month, int *day, int *hour,
                                             int *minutes, int *seconds)
{
    if (timestamp.isNull())
        return false;
    return qz::QZDateText::msecsFields(timestamp.toNumber(), zone, year, month, day, hour, minutes,
                                       seconds);
}

bool KLineChartRecordEntity::isSameDay(const KLineChartRecordEntity &other, qint64 market) const
{
    // "" has to stop here: timestampFields turns away null only and would read "" as 0.
    if (timestamp.isEmpty() || other.timestamp.isEmpty())
        return false;
    // One zone serves both bars, since the same instant can have different dates in New York and
    // Hong Kong.
    const QTimeZone &zone = QZMarketZone::forMarket(market);
    int year = 0, month = 0, day = 0;
    int otherYear = 0, otherMonth = 0, otherDay = 0;
    if (!timestampFields(timestamp, zone, &year, &month, &day, nullptr, nullptr, nullptr) ||
        !timestampFields(other.timestamp, zone, &otherYear, &otherMonth, &otherDay, nullptr,
                         nullptr, nullptr))
        return false;
    return year == otherYear && month == otherMonth && day == otherDay;
}
