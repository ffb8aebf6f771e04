/*
 * Turns timestamp texts into wall-clock fields in a market's zone and back, so the same text can
 * give different hours for two markets.
 */
#include "charts/live/LiveClockTime.h"

#include "common/text/QZDateText.h"
#include "platform/QZMarketZone.h"

#include <tuple>

namespace qz {

std::optional<LiveClockTime> LiveClockTime::fromTimestamp(const QString &timestamp, qint64 market)
{
    if (timestamp.isEmpty())
        return std::nullopt;
    LiveClockTime t;
    if (!QZDateText::timestampFields(timestamp, QZMarketZone::forMarket(market), &t.year, &t.month,
                                     &t.day, &t.hour, &t.minute, &t.seconds))
        return std::nullopt;
    return t;
}

QString LiveClockTime::timestamp(int year, int month, int day, int hour, int minute, qint64 market)
{
    return QZDateText::timestampFromFields(year, month, day, hour, minute, 0,
                                           QZMarketZone::forMarket(market));
}

bool LiveClockTime::notAfter(const LiveClockTime &other) const
{
    // Both halves must hold: 10 March 09:00 against 11 March 08:00 gives false, because 09:00 is
    // later in the day although the date is earlier.
    return std::tie(year, month, day) <= std::tie(other.year, other.month, other.day) &&
           std::tie(hour, minute, seconds) <= std::tie(other.hour, other.minute, other.seconds);
}

} // namespace qz
