#pragma once

#include <QString>

#include <optional>
#include <span>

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
};

} // namespace qz
