/*
 * Answers whether a market minute lies in a trading session. windows() picks a fixed table by
 * market and, for Hong Kong, by stock type, chart and grey-market status; isTradingTime() scans
 * it. closedForTheDay() is a separate test on the set's snapshot status and does not look at the
 * tables.
 */
#include "charts/live/LiveTradingTime.h"

#include "charts/data/KLineChartEntity.h"
#include "charts/live/LiveMarket.h"

#include <QDate>

#include <array>

namespace qz {

namespace {

using Window = LiveTradingTime::Window;

constexpr std::array<Window, 2> kAShareWindows{{{9, 0, 11, 29}, {13, 0, 14, 59}}};
// The night session is split at midnight because a window is compared within one day's minutes, so
// its start must not lie after its end.
constexpr std::array<Window, 4> kHKFuturesWindows{
    {{9, 16, 11, 59}, {13, 0, 16, 29}, {17, 15, 23, 59}, {0, 0, 0, 59}}};
constexpr std::array<Window, 1> kGreyEarlyWindows{{{14, 15, 16, 30}}};
constexpr std::array<Window, 1> kGreyLateWindows{{{16, 15, 18, 30}}};
// The K-line's morning starts with the continuous session, the time-share
// charts already take the pre-open minutes.
constexpr std::array<Window, 2> kHKTimeShareWindows{{{9, 0, 11, 59}, {13, 0, 15, 59}}};
constexpr std::array<Window, 2> kHKKLineWindows{{{9, 30, 11, 59}, {13, 0, 15, 59}}};
constexpr std::array<Window, 1> kUSWindows{{{9, 30, 15, 59}}};

std::span<const Window> hongKongWindows(LiveTradingTime::Chart chart,
                                        const LiveTradingTime::Security &security)
{
    // Tested first, so a future keeps its own hours on every chart, whatever the grey-market flag
    // says.
    if (security.stockType == LiveMarket::HKFuturesStockType)
        return kHKFuturesWindows;
    // Grey-market sessions exist only on the intraday chart.
    if (chart == LiveTradingTime::Chart::TimeShare && security.isPreIpo) {
        if (security.tradeDateStatus == QStringLiteral("2"))
            return kGreyEarlyWindows;
        return kGreyLateWindows;
    }
    if (chart == LiveTradingTime::Chart::KLine)
        return kHKKLineWindows;
    return kHKTimeShareWindows;
}

} // namespace

std::optional<std::span<const LiveTradingTime::Window>>
LiveTradingTime::windows(Chart chart, const Security &security)
{
    switch (security.market) {
    case LiveMarket::HongKong:
        return hongKongWindows(chart, security);
    case LiveMarket::AShare:
        return std::span<const Window>(kAShareWindows);
    case LiveMarket::US:
        return std::span<const Window>(kUSWindows);
    default:
        // No value means no time test and isTradingTime() answers true; an empty span would make
        // it answer false.
        return std::nullopt;
    }
}

bool LiveTradingTime::isTradingTime(Chart chart, const Security &security, int hour, int minute)
{
    const auto found = windows(chart, security);
    if (!found)
        return true;
    const int at = hour * 60 + minute;
    for (const Window &w : *found) {
        if (at >= w.fromHour * 60 + w.fromMinute && at <= w.toHour * 60 + w.toMinute)
            return true;
    }
    return false;
}

bool LiveTradingTime::closedForTheDay(const KLineChartEntity &set, const LiveClockTime &now)
{
    // The set's date is compared as eight digits of text, year first, without separators.
    return set.tradeStatusCode() == QLatin1String(kClosedTradeStatus) &&
           set.stockType != LiveMarket::HKFuturesStockType && !set.isPreIpo() &&
           set.time == QDate(now.year, now.month, now.day).toString(QStringLiteral("yyyyMMdd"));
}

bool LiveTradingTime::closedForTheDay(const KLineChartEntity &set, const QString &timestamp)
{
    const std::optional<LiveClockTime> at = LiveClockTime::fromTimestamp(timestamp, set.marketType);
    // A timestamp that yields no clock time counts as not closed.
    return at && closedForTheDay(set, *at);
}

} // namespace qz
