/*
 * Checks the clock rules behind the live charts as pure functions, with no server and no real
 * time. Tables of rows drive most of the tests: a row gives a clock reading, a market number and,
 * where the rule needs it, a security type or period, and the loop compares the result with the
 * expected text, number or flag. The minute and bar rules rewrite hour, minute and second in
 * place, so the loops pass copies and then look for a zeroed second. The trading-time rules answer
 * yes or no from windows that depend on the chart. Tests share no mutable state and may run in any
 * order.
 */
#include "charts/live/LiveBarRules.h"
#include "charts/live/LiveMinuteRules.h"
#include "charts/live/LiveTradingTime.h"

#include <gtest/gtest.h>

#include <QString>

#include <string>

using qz::LiveBarRules;
using qz::LiveMinuteRules;
using qz::LiveTradingTime;

namespace {

struct Clock
{
    int hour;
    int minute;
    int seconds;
};

// Pads both fields to two digits, so 9 and 5 give "09:05", and expected times can stand in the
// tables as plain strings. The hour is not wrapped: a rule that left 24 after midnight would print
// "24:00" and fail against "00:00".
std::string text(int hour, int minute)
{
    return QStringLiteral("%1:%2")
        .arg(hour, 2, 10, QLatin1Char('0'))
        .arg(minute, 2, 10, QLatin1Char('0'))
        .toStdString();
}

constexpr int kHK = 0;
constexpr int kAShare = 1;
constexpr int kUS = 2;
// A market number with no branch of its own. It shows the fallbacks, which differ by rule: the
// next record time closes at 15:00 as for A-shares, the minute sum is -1, and the trading test has
// no windows.
constexpr int kOther = 5;
// A security type, not a market, so it goes in the stockType column. It selects the futures rules
// only together with kHK; with kAShare, 12:10 still falls back to the 11:30 morning end.
constexpr int kFutures = 8;

struct NextRecordCase
{
    const char *name;
    int market;
    int stockType;
    bool isPreIpo;
    // Matters only in rows where isPreIpo is true: "2" selects the early grey market session,
    // while "1" and the empty text both lead to the late one.
    const char *tradeDateStatus;
    Clock at;
    const char *expected;
};

} // namespace

TEST(LiveMinuteRulesTest, NextRecordTimeOfEveryRule)
{
    // Inside a session the result is the end of the running minute, so 10:15:20 gives 10:16.
    // Outside, the time is pulled to a session edge: 12:03 in Hong Kong goes back to 12:00, and
    // 9:20 goes forward to 9:30. The US rows have no lunch, hence 12:05 gives 12:06. The last row
    // fixes the order of the tests: a grey market security of type 8 gets 14:15, so the grey
    // market rule must come before the futures rule.
    const NextRecordCase cases[] = {
        {"inside a session", kHK, 2, false, "", {10, 15, 20}, "10:16"},
        {"last second of the pre-open", kHK, 2, false, "", {9, 29, 59}, "09:30"},
        {"Hong Kong pre-open", kHK, 2, false, "", {9, 20, 0}, "09:30"},
        {"Hong Kong pre-open 09:25", kHK, 2, false, "", {9, 25, 0}, "09:30"},
        {"Hong Kong lunch", kHK, 2, false, "", {12, 3, 0}, "12:00"},
        {"Hong Kong lunch 12:05", kHK, 2, false, "", {12, 5, 0}, "12:00"},
        {"Hong Kong close", kHK, 2, false, "", {15, 59, 10}, "16:00"},
        {"A-share lunch", kAShare, 2, false, "", {11, 45, 0}, "11:30"},
        {"A-share lunch 11:40", kAShare, 2, false, "", {11, 40, 0}, "11:30"},
        {"A-share noon hour", kAShare, 2, false, "", {12, 10, 0}, "11:30"},
        {"A-share last minute", kAShare, 2, false, "", {11, 29, 0}, "11:30"},
        {"A-share close", kAShare, 2, false, "", {15, 0, 30}, "15:00"},
        {"other markets close like A-share", kOther, 2, false, "", {15, 20, 0}, "15:00"},
        {"US close", kUS, 2, false, "", {16, 30, 0}, "16:00"},
        {"US keeps its noon", kUS, 2, false, "", {12, 5, 0}, "12:06"},
        {"before nine keeps the minute", kHK, 2, false, "", {8, 45, 0}, "09:46"},
        {"hour roll", kAShare, 2, false, "", {10, 59, 30}, "11:00"},
        {"futures open", kHK, kFutures, false, "", {9, 14, 30}, "09:15"},
        {"futures first minute", kHK, kFutures, false, "", {9, 15, 10}, "09:16"},
        {"futures night open", kHK, kFutures, false, "", {17, 14, 0}, "17:16"},
        {"futures after the night session", kHK, kFutures, false, "", {3, 0, 0}, "01:00"},
        {"futures lunch", kHK, kFutures, false, "", {12, 59, 0}, "12:00"},
        {"futures midnight", kHK, kFutures, false, "", {23, 59, 0}, "00:00"},
        {"futures after midnight", kHK, kFutures, false, "", {0, 10, 0}, "00:11"},
        {"type 8 outside Hong Kong is no future", kAShare, kFutures, false, "", {12, 10, 0}, "11:30"},
        {"grey market early session start", kHK, 2, true, "2", {14, 5, 0}, "14:15"},
        {"grey market early session end", kHK, 2, true, "2", {16, 45, 0}, "16:30"},
        {"grey market early session inside", kHK, 2, true, "2", {15, 0, 20}, "15:01"},
        {"grey market late session end", kHK, 2, true, "1", {18, 45, 0}, "18:30"},
        {"grey market late session start", kHK, 2, true, "", {14, 5, 0}, "16:15"},
        {"grey market before futures", kHK, kFutures, true, "2", {9, 0, 0}, "14:15"},
    };
    for (const auto &c : cases) {
        // The rule writes its result into these three variables, so they are copies of the const
        // row. The row itself keeps the input.
        int h = c.at.hour;
        int m = c.at.minute;
        int s = c.at.seconds;
        LiveMinuteRules::updateForDataSet(h, m, s, c.isPreIpo, QString::fromLatin1(c.tradeDateStatus),
                                          c.stockType, c.market);
        EXPECT_EQ(text(h, m), c.expected) << c.name;
        // A record time is a whole minute. The second must be cleared even where hour and minute
        // were already at the session edge, as with 15:00:30.
        EXPECT_EQ(s, 0) << c.name;
    }
}

TEST(LiveMinuteRulesTest, SumMinutesAndKeyPointsOfTheFiveDayChart)
{
    struct Case
    {
        int market;
        int hour;
        int minute;
        int sum;
        bool key;
    };
    // The sum counts trading minutes, so lunch adds nothing: 12:00 and 13:00 in Hong Kong both
    // give 150, and 13:02 gives 152. The US count starts at 9:31, which makes 16:00 give 389 and
    // 16:01 give 390. Key points in these rows are multiples of four, such as 32, 36 and 152, or
    // the last minute, 330 or 390. Past the close the sum still grows but is no key point: 244 is
    // a multiple of four and yet false. Times before the session and unknown markets give -1.
    const Case cases[] = {
        {kHK, 9, 30, 0, true},      {kHK, 10, 2, 32, true},    {kHK, 10, 3, 33, false},
        {kHK, 10, 5, 35, false},    {kHK, 10, 6, 36, true},    {kHK, 12, 0, 150, false},
        {kHK, 13, 0, 150, false},   {kHK, 13, 2, 152, true},   {kHK, 16, 0, 330, true},
        {kHK, 16, 4, 334, false},   {kHK, 8, 59, -1, false},   {kAShare, 13, 0, 120, true},
        {kAShare, 11, 30, 120, true}, {kAShare, 15, 0, 240, true}, {kAShare, 15, 4, 244, false},
        {kUS, 9, 31, 0, true},      {kUS, 16, 0, 389, false},  {kUS, 16, 1, 390, true},
        {kUS, 16, 5, 394, false},   {kUS, 8, 0, -1, false},    {kOther, 10, 2, -1, false},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(LiveMinuteRules::sumMinutes(c.hour, c.minute, c.market), c.sum)
            << c.market << " " << c.hour << ":" << c.minute;
        EXPECT_EQ(LiveMinuteRules::isKeyPoint(c.hour, c.minute, c.market), c.key)
            << c.market << " " << c.hour << ":" << c.minute;
    }
}

TEST(LiveMinuteRulesTest, StrByAddZeroPadsOneDigit)
{
    EXPECT_EQ(LiveMinuteRules::strByAddZero(9), QStringLiteral("09"));
    EXPECT_EQ(LiveMinuteRules::strByAddZero(0), QStringLiteral("00"));
    EXPECT_EQ(LiveMinuteRules::strByAddZero(12), QStringLiteral("12"));
    // Padding sets a minimum width and never cuts, so a four-digit year passes through unchanged.
    EXPECT_EQ(LiveMinuteRules::strByAddZero(2026), QStringLiteral("2026"));
}

namespace {

struct BarCase
{
    const char *name;
    int period;
    int market;
    int stockType;
    Clock at;
    const char *expected;
};

// Short int names for the periods keep the table rows on one line and match the int period field
// of the row.
constexpr int k1 = LiveBarRules::OneMinute;
constexpr int k5 = LiveBarRules::FiveMinutes;
constexpr int k15 = LiveBarRules::FifteenMinutes;
constexpr int k30 = LiveBarRules::ThirtyMinutes;
constexpr int k60 = LiveBarRules::SixtyMinutes;
constexpr int k120 = LiveBarRules::OneTwentyMinutes;

// Takes a pointer pair so that tables of different lengths can share one loop. The checks are
// EXPECT, so one wrong row does not hide the rows after it.
void expectBarEnds(const BarCase *begin, const BarCase *end)
{
    for (const BarCase *c = begin; c != end; ++c) {
        int h = c->at.hour;
        int m = c->at.minute;
        int s = c->at.seconds;
        LiveBarRules::updateForSecurity(h, m, s, c->period, c->market, c->stockType);
        // The message prints the row's own clock, because h and m already hold the result by now.
        EXPECT_EQ(text(h, m), c->expected)
            << c->name << " period " << c->period << " at " << text(c->at.hour, c->at.minute);
        EXPECT_EQ(s, 0) << c->name;
    }
}

} // namespace

TEST(LiveBarRulesTest, NormalBarEndOfEveryPeriodAndMarket)
{
    // A bar is named by its end, and a reading exactly on an end belongs to the next bar: 10:10:20
    // with five minutes gives 10:15. The last bar is cut at the close, so 15:40 in the US with 120
    // minutes gives 16:00. Lunch is skipped: an A-share reading of 11:30 with 60 minutes goes to
    // 14:00. Before nine, the longer periods jump to the end of the first bar, 9:35 for five
    // minutes and 10:00 for thirty, while one minute only moves the hour to nine and adds its
    // minute.
    const BarCase cases[] = {
        {"1 min", k1, kHK, 2, {10, 14, 40}, "10:15"},
        {"1 min pre-open", k1, kHK, 2, {9, 20, 0}, "09:30"},
        {"1 min before nine", k1, kAShare, 2, {8, 45, 0}, "09:46"},
        {"1 min Hong Kong close", k1, kHK, 2, {15, 59, 30}, "16:00"},
        {"1 min A-share close", k1, kAShare, 2, {15, 0, 10}, "15:00"},
        {"1 min hour roll", k1, kUS, 2, {10, 59, 0}, "11:00"},
        {"5 min", k5, kHK, 2, {10, 7, 12}, "10:10"},
        {"5 min bar end opens the next", k5, kHK, 2, {10, 10, 20}, "10:15"},
        {"5 min close", k5, kHK, 2, {15, 58, 0}, "16:00"},
        {"5 min before nine", k5, kHK, 2, {8, 50, 0}, "09:35"},
        {"5 min hour roll", k5, kAShare, 2, {10, 57, 0}, "11:00"},
        {"15 min", k15, kAShare, 2, {10, 16, 0}, "10:30"},
        {"15 min before nine", k15, kUS, 2, {8, 10, 0}, "09:45"},
        {"15 min A-share close", k15, kAShare, 2, {14, 50, 0}, "15:00"},
        {"30 min", k30, kHK, 2, {10, 20, 0}, "10:30"},
        {"30 min first bar", k30, kHK, 2, {9, 45, 0}, "10:00"},
        {"30 min before nine", k30, kAShare, 2, {8, 0, 0}, "10:00"},
        {"30 min hour roll", k30, kHK, 2, {10, 31, 0}, "11:00"},
        {"60 min Hong Kong first bar", k60, kHK, 2, {9, 45, 0}, "10:30"},
        {"60 min Hong Kong", k60, kHK, 2, {10, 10, 0}, "10:30"},
        {"60 min Hong Kong late morning", k60, kHK, 2, {11, 40, 0}, "12:00"},
        {"60 min Hong Kong afternoon", k60, kHK, 2, {13, 20, 0}, "14:00"},
        {"60 min Hong Kong last", k60, kHK, 2, {15, 30, 0}, "16:00"},
        {"60 min US", k60, kUS, 2, {15, 40, 0}, "16:00"},
        {"60 min US morning", k60, kUS, 2, {9, 40, 0}, "10:30"},
        {"60 min US noon", k60, kUS, 2, {12, 10, 0}, "12:30"},
        {"60 min A-share first bar", k60, kAShare, 2, {9, 30, 5}, "10:30"},
        {"60 min A-share first bar end", k60, kAShare, 2, {10, 29, 59}, "10:30"},
        {"60 min A-share second bar", k60, kAShare, 2, {10, 30, 0}, "11:30"},
        {"60 min A-share late morning", k60, kAShare, 2, {11, 29, 0}, "11:30"},
        {"60 min A-share after the morning", k60, kAShare, 2, {11, 30, 0}, "14:00"},
        {"60 min A-share afternoon", k60, kAShare, 2, {13, 5, 0}, "14:00"},
        {"60 min A-share last bar", k60, kAShare, 2, {14, 0, 0}, "15:00"},
        {"60 min A-share close", k60, kAShare, 2, {15, 0, 30}, "15:00"},
        {"60 min A-share before the open", k60, kAShare, 2, {9, 10, 0}, "10:30"},
        {"120 min US", k120, kUS, 2, {9, 45, 0}, "11:30"},
        {"120 min US noon", k120, kUS, 2, {12, 10, 0}, "13:30"},
        {"120 min US late", k120, kUS, 2, {15, 40, 0}, "16:00"},
        {"120 min A-share", k120, kAShare, 2, {10, 0, 0}, "11:30"},
        {"120 min A-share afternoon", k120, kAShare, 2, {13, 5, 0}, "15:00"},
        {"120 min A-share morning end", k120, kAShare, 2, {11, 30, 0}, "15:00"},
        {"120 min Hong Kong", k120, kHK, 2, {10, 59, 0}, "11:30"},
        {"120 min Hong Kong late morning", k120, kHK, 2, {11, 15, 0}, "11:30"},
        {"120 min Hong Kong morning end", k120, kHK, 2, {11, 45, 0}, "13:30"},
        {"120 min Hong Kong lunch", k120, kHK, 2, {12, 30, 0}, "13:30"},
        {"120 min Hong Kong afternoon", k120, kHK, 2, {13, 29, 0}, "13:30"},
        {"120 min Hong Kong mid afternoon", k120, kHK, 2, {14, 0, 0}, "15:30"},
        {"120 min Hong Kong last", k120, kHK, 2, {15, 30, 0}, "16:00"},
    };
    expectBarEnds(std::begin(cases), std::end(cases));
}

TEST(LiveBarRulesTest, FuturesBarEndOfEveryPeriod)
{
    // Futures bars follow the session start, so in the morning and at night 60-minute bars end at
    // a quarter past (9:20 gives 10:15, 20:40 gives 21:15), but in the afternoon on the hour
    // (13:30 gives 14:00). Session ends cut a bar short: 16:10 gives 16:30, and 23:20 with 120
    // minutes gives 01:00. Results past midnight carry no date, so 23:50 with 30 minutes is just
    // 00:15. These rules differ from the next record time: 3:00 gives 09:16 here and 01:00 there.
    const BarCase cases[] = {
        {"1 min open", k1, kHK, kFutures, {9, 14, 0}, "09:16"},
        {"1 min", k1, kHK, kFutures, {9, 16, 5}, "09:17"},
        {"1 min lunch", k1, kHK, kFutures, {12, 5, 0}, "12:00"},
        {"1 min night open", k1, kHK, kFutures, {17, 10, 0}, "17:16"},
        {"1 min afternoon end", k1, kHK, kFutures, {16, 40, 0}, "16:30"},
        {"1 min night end", k1, kHK, kFutures, {1, 10, 0}, "01:00"},
        {"1 min early morning", k1, kHK, kFutures, {3, 0, 0}, "09:16"},
        {"1 min midnight", k1, kHK, kFutures, {23, 59, 0}, "00:00"},
        {"5 min open", k5, kHK, kFutures, {9, 12, 0}, "09:20"},
        {"5 min", k5, kHK, kFutures, {10, 7, 0}, "10:10"},
        {"5 min night open", k5, kHK, kFutures, {17, 15, 0}, "17:20"},
        {"15 min open", k15, kHK, kFutures, {9, 10, 0}, "09:30"},
        {"15 min night open", k15, kHK, kFutures, {17, 0, 0}, "17:30"},
        {"15 min", k15, kHK, kFutures, {10, 20, 0}, "10:30"},
        {"30 min morning", k30, kHK, kFutures, {9, 50, 0}, "10:15"},
        {"30 min quarter to", k30, kHK, kFutures, {10, 20, 0}, "10:45"},
        {"30 min afternoon", k30, kHK, kFutures, {13, 40, 0}, "14:00"},
        {"30 min afternoon end", k30, kHK, kFutures, {16, 20, 0}, "16:30"},
        {"30 min night", k30, kHK, kFutures, {17, 20, 0}, "17:45"},
        {"30 min open", k30, kHK, kFutures, {9, 10, 0}, "09:30"},
        {"30 min before midnight", k30, kHK, kFutures, {23, 50, 0}, "00:15"},
        {"60 min morning", k60, kHK, kFutures, {9, 20, 0}, "10:15"},
        {"60 min open", k60, kHK, kFutures, {9, 10, 0}, "09:15"},
        {"60 min afternoon", k60, kHK, kFutures, {13, 30, 0}, "14:00"},
        {"60 min afternoon end", k60, kHK, kFutures, {16, 10, 0}, "16:30"},
        {"60 min lunch", k60, kHK, kFutures, {11, 20, 0}, "12:00"},
        {"60 min night end", k60, kHK, kFutures, {0, 30, 0}, "01:00"},
        {"60 min night", k60, kHK, kFutures, {20, 40, 0}, "21:15"},
        {"120 min night end", k120, kHK, kFutures, {0, 30, 0}, "01:00"},
        {"120 min morning", k120, kHK, kFutures, {9, 30, 0}, "11:15"},
        {"120 min even hour", k120, kHK, kFutures, {10, 30, 0}, "11:15"},
        {"120 min odd hour", k120, kHK, kFutures, {11, 20, 0}, "13:15"},
        {"120 min afternoon end", k120, kHK, kFutures, {15, 20, 0}, "16:30"},
        {"120 min night", k120, kHK, kFutures, {19, 0, 0}, "19:15"},
        {"120 min before midnight", k120, kHK, kFutures, {23, 20, 0}, "01:00"},
    };
    expectBarEnds(std::begin(cases), std::end(cases));
}

TEST(LiveTradingTimeTest, WindowsPerChartMarketAndSecurity)
{
    using Chart = LiveTradingTime::Chart;
    struct Case
    {
        const char *name;
        Chart chart;
        LiveTradingTime::Security security;
        int hour;
        int minute;
        bool trading;
    };
    const LiveTradingTime::Security hkStock{kHK, 2, false, {}};
    const LiveTradingTime::Security hkFutures{kHK, kFutures, false, {}};
    // Two securities that differ only in the trade date status, so the rows below show that this
    // text alone moves the grey market window.
    const LiveTradingTime::Security greyEarly{kHK, 2, true, QStringLiteral("2")};
    const LiveTradingTime::Security greyLate{kHK, 2, true, QStringLiteral("1")};
    const LiveTradingTime::Security aShare{kAShare, 2, false, {}};
    const LiveTradingTime::Security us{kUS, 2, false, {}};
    const LiveTradingTime::Security other{kOther, 2, false, {}};
    // Ordinary windows leave out their end minute: Hong Kong trades at 11:59 and 15:59 but not at
    // 12:00 or 16:00. The grey market windows of the time-share chart include theirs, 16:30 and
    // 18:30. The chart matters too: Hong Kong stocks count from 9:00 on the time-share and
    // five-day charts but from 9:30 on the K-line, and a grey market stock at 10:00 is trading on
    // the K-line though not on the time-share chart. The futures night window runs over midnight,
    // so 0:30 is inside.
    const Case cases[] = {
        {"time-share Hong Kong pre-open", Chart::TimeShare, hkStock, 9, 0, true},
        {"five-day Hong Kong pre-open", Chart::FiveDay, hkStock, 9, 0, true},
        {"K-line Hong Kong pre-open", Chart::KLine, hkStock, 9, 29, false},
        {"K-line Hong Kong open", Chart::KLine, hkStock, 9, 30, true},
        {"Hong Kong lunch", Chart::TimeShare, hkStock, 12, 0, false},
        {"Hong Kong morning end", Chart::KLine, hkStock, 11, 59, true},
        {"Hong Kong afternoon", Chart::KLine, hkStock, 13, 0, true},
        {"Hong Kong close", Chart::TimeShare, hkStock, 15, 59, true},
        {"Hong Kong after close", Chart::TimeShare, hkStock, 16, 0, false},
        {"futures open", Chart::KLine, hkFutures, 9, 16, true},
        {"futures before open", Chart::TimeShare, hkFutures, 9, 15, false},
        {"futures afternoon end", Chart::FiveDay, hkFutures, 16, 29, true},
        {"futures gap", Chart::KLine, hkFutures, 17, 0, false},
        {"futures night", Chart::KLine, hkFutures, 17, 15, true},
        {"futures midnight", Chart::TimeShare, hkFutures, 0, 30, true},
        {"futures night end", Chart::TimeShare, hkFutures, 1, 0, false},
        {"grey early on the intraday chart", Chart::TimeShare, greyEarly, 14, 15, true},
        {"grey early end", Chart::TimeShare, greyEarly, 16, 30, true},
        {"grey early before", Chart::TimeShare, greyEarly, 10, 0, false},
        {"grey late on the intraday chart", Chart::TimeShare, greyLate, 18, 30, true},
        {"grey late before", Chart::TimeShare, greyLate, 16, 14, false},
        {"grey market on the five-day chart", Chart::FiveDay, greyLate, 10, 0, true},
        {"grey market on the five-day chart evening", Chart::FiveDay, greyLate, 17, 0, false},
        {"grey market on the K-line", Chart::KLine, greyEarly, 10, 0, true},
        {"grey market on the K-line evening", Chart::KLine, greyEarly, 16, 30, false},
        {"A-share pre-open", Chart::KLine, aShare, 9, 0, true},
        {"A-share lunch", Chart::TimeShare, aShare, 11, 30, false},
        {"A-share morning end", Chart::TimeShare, aShare, 11, 29, true},
        {"A-share close", Chart::KLine, aShare, 14, 59, true},
        {"A-share after close", Chart::KLine, aShare, 15, 0, false},
        {"US open", Chart::TimeShare, us, 9, 30, true},
        {"US before open", Chart::KLine, us, 9, 29, false},
        {"US close", Chart::FiveDay, us, 16, 0, false},
        {"other markets have no time test", Chart::KLine, other, 3, 0, true},
    };
    for (const auto &c : cases)
        EXPECT_EQ(LiveTradingTime::isTradingTime(c.chart, c.security, c.hour, c.minute), c.trading)
            << c.name;
    // No windows means no limit, not a closed market: the same security counts as trading at 3:00
    // in the table. A caller must therefore test the optional before reading it.
    EXPECT_FALSE(LiveTradingTime::windows(Chart::KLine, other).has_value());
}
