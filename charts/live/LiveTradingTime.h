#pragma once

#include "charts/live/LiveClockTime.h"

#include <QString>

#include <optional>
#include <span>

struct KLineChartEntity;

namespace qz {

// The trading-time windows the live charts merge and roll in, per chart,
// market and kind of security. Hours and minutes are the market's own
// local time (US Eastern for the US); both ends are inclusive.
class LiveTradingTime
{
public:
    enum class Chart { TimeShare, FiveDay, KLine };

    struct Window
    {
        int fromHour;
        int fromMinute;
        int toHour;
        int toMinute;
    };

    struct Security
    {
        int market = 0;
        int stockType = 0;
        bool isPreIpo = false;
        QString tradeDateStatus;
    };

    // The windows of the security on the chart, or nothing when its market
    // has no time test.
    static std::optional<std::span<const Window>> windows(Chart chart, const Security &security);

    // True inside a window, and always for markets without a time test.
    static bool isTradingTime(Chart chart, const Security &security, int hour, int minute);

    // The server's trade status of a market that has closed.
    static constexpr const char *kClosedTradeStatus = "5";
    // The windows know no early close: a set whose snapshot says its market
    // closed on the trading day `now` is on (a half day's afternoon) opens
    // no new minute or bar. A snapshot of an earlier day tells nothing of
    // today's session. An index future's evening and a grey market trade
    // after their market's close, so they keep to their own hours.
    static bool closedForTheDay(const KLineChartEntity &set, const LiveClockTime &now);
    // The same at the moment of a quote or a tick (its timestamp text).
    static bool closedForTheDay(const KLineChartEntity &set, const QString &timestamp);
};

} // namespace qz
