#include "charts/data/KLineChartRecordEntity.h"

#include "common/text/QZDateText.h"
#include "platform/QZMarketZone.h"

bool KLineChartRecordEntity::isSameDay(const KLineChartRecordEntity &other, qint64 market) const
{
    if (timestamp.isEmpty() || other.timestamp.isEmpty())
        return false;
    const QTimeZone &zone = QZMarketZone::forMarket(market);
    int year = 0, month = 0, day = 0;
    int otherYear = 0, otherMonth = 0, otherDay = 0;
    if (!qz::QZDateText::timestampFields(timestamp, zone, &year, &month, &day, nullptr, nullptr,
                                         nullptr) ||
        !qz::QZDateText::timestampFields(other.timestamp, zone, &otherYear, &otherMonth, &otherDay,
                                         nullptr, nullptr, nullptr))
        return false;
    return year == otherYear && month == otherMonth && day == otherDay;
}
