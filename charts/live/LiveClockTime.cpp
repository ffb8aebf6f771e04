#include "charts/live/LiveClockTime.h"

#include "charts/data/KLineCommon.h"

#include <tuple>

namespace qz {

std::optional<LiveClockTime> LiveClockTime::fromTimestamp(const QString &timestamp)
{
    if (timestamp.isEmpty())
        return std::nullopt;
    LiveClockTime t;
    if (!KLineCommon::getDateFromeTimeStamp(timestamp, &t.year, &t.month, &t.day, &t.hour,
                                            &t.minute, &t.seconds))
        return std::nullopt;
    return t;
}

bool LiveClockTime::notAfter(const LiveClockTime &other) const
{
    return std::tie(year, month, day) <= std::tie(other.year, other.month, other.day) &&
           std::tie(hour, minute, seconds) <= std::tie(other.hour, other.minute, other.seconds);
}

} // namespace qz
