#pragma once

#include <QString>
#include <QtGlobal>

#include <optional>

namespace qz {

// The calendar fields of a timestamp text in its market's zone (QZMarketZone),
// as the live merges compare them.
struct LiveClockTime
{
    int year = 0;
    int month = 0;
    int day = 0;
    int hour = 0;
    int minute = 0;
    int seconds = 0;

    // Nothing for an empty text or one that cannot be read.
    static std::optional<LiveClockTime> fromTimestamp(const QString &timestamp, qint64 market);
    // The timestamp text of a wall-clock minute of the market, whole seconds.
    static QString timestamp(int year, int month, int day, int hour, int minute, qint64 market);

    // Both parts compared on their own, as the bar and point rules do: the
    // date on or before, and the time of day at or before the other's.
    bool notAfter(const LiveClockTime &other) const;
};

} // namespace qz
