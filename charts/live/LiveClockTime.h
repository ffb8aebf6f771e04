#pragma once

#include <QString>

#include <optional>

namespace qz {

// The calendar fields of a timestamp text in the clock's zone, as the live
// merges compare them.
struct LiveClockTime
{
    int year = 0;
    int month = 0;
    int day = 0;
    int hour = 0;
    int minute = 0;
    int seconds = 0;

    // Nothing for an empty text or one that cannot be read.
    static std::optional<LiveClockTime> fromTimestamp(const QString &timestamp);

    // Both parts compared on their own, as the bar and point rules do: the
    // date on or before, and the time of day at or before the other's.
    bool notAfter(const LiveClockTime &other) const;
};

} // namespace qz
