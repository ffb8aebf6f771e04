// The sandbox's trading calendar by rule, and the session phases the market
// clock tells from it.

#include "sandbox/SandboxTradingCalendar.h"

#include "sandbox/SandboxFundFlow.h"
#include "sandbox/SandboxMarketClock.h"

#include <QDateTime>
#include <QTimeZone>

#include <gtest/gtest.h>

namespace {

using Calendar = SandboxTradingCalendar;
using Market = SandboxMarketClock::Market;
using Phase = SandboxMarketClock::Phase;

// The four kinds exclude each other. An early close is still a trading day, and a weekend is not a
// holiday: Saturday 26 December 2026 must answer false to both isHoliday and isTradingDay.
enum class CalendarDay { Trading, Holiday, EarlyClose, Weekend };

struct CalendarCase
{
    Market market;
    QDate date;
    CalendarDay day;
    // Printed with the date when a row fails, so it should name the rule that the row stands for.
    const char *why;
};

// Checks four calendar functions against one table, so they cannot disagree about a date without a
// row failing. Many rows come in pairs, a date a rule catches and a neighbour it must leave alone:
// 15 January 2024 is the third Monday and a holiday, 8 January is the second and trades. When a
// rule changes, add both sides of its edge.
TEST(SandboxTradingCalendar, KnowsEachMarketsHolidaysObservancesAndEarlyCloses)
{
    // In New York a Saturday holiday moves to Friday, so 4 July 2026 is kept on 3 July, but New
    // Year's day is not moved back: 1 January 2022 was a Saturday and 31 December 2021 trades. In
    // Hong Kong a replacement day skips days already taken: Christmas 2022 fell on a Sunday,
    // Monday the 26th was a holiday already, so the 27th is free. For the A-shares in 2028 the Eve
    // is 25 January, and seven days counted from it end on 31 January.
    const CalendarCase cases[] = {
        // New York, every holiday of 2024.
        {Market::US, QDate(2024, 1, 1), CalendarDay::Holiday, "New Year's day"},
        {Market::US, QDate(2024, 1, 15), CalendarDay::Holiday, "third Monday of January"},
        {Market::US, QDate(2024, 1, 8), CalendarDay::Trading, "second Monday of January"},
        {Market::US, QDate(2024, 2, 19), CalendarDay::Holiday, "Presidents' day"},
        {Market::US, QDate(2024, 3, 29), CalendarDay::Holiday, "Good Friday"},
        {Market::US, QDate(2024, 4, 1), CalendarDay::Trading, "Easter Monday trades in New York"},
        {Market::US, QDate(2024, 5, 27), CalendarDay::Holiday, "May's last Monday"},
        {Market::US, QDate(2024, 5, 20), CalendarDay::Trading, "May's second last Monday"},
        {Market::US, QDate(2024, 6, 19), CalendarDay::Holiday, "Juneteenth"},
        {Market::US, QDate(2024, 7, 3), CalendarDay::EarlyClose, "the day before Independence day"},
        {Market::US, QDate(2024, 7, 4), CalendarDay::Holiday, "Independence day"},
        {Market::US, QDate(2024, 9, 2), CalendarDay::Holiday, "Labor day"},
        {Market::US, QDate(2024, 11, 28), CalendarDay::Holiday, "Thanksgiving"},
        {Market::US, QDate(2024, 11, 29), CalendarDay::EarlyClose, "the day after Thanksgiving"},
        {Market::US, QDate(2024, 12, 24), CalendarDay::EarlyClose, "Christmas Eve"},
        {Market::US, QDate(2024, 12, 25), CalendarDay::Holiday, "Christmas"},
        {Market::US, QDate(2024, 12, 26), CalendarDay::Trading, "no Boxing day in New York"},
        // Weekend observances.
        {Market::US, QDate(2023, 1, 2), CalendarDay::Holiday, "a Sunday's New Year kept on Monday"},
        {Market::US, QDate(2021, 12, 31), CalendarDay::Trading, "a Saturday's New Year is not kept"},
        {Market::US, QDate(2021, 6, 18), CalendarDay::Trading, "no Juneteenth before 2022"},
        {Market::US, QDate(2022, 6, 20), CalendarDay::Holiday, "a Sunday's Juneteenth kept on Monday"},
        {Market::US, QDate(2027, 6, 18), CalendarDay::Holiday, "a Saturday's Juneteenth kept on Friday"},
        {Market::US, QDate(2026, 7, 3), CalendarDay::Holiday,
         "a Saturday's Independence day kept on Friday"},
        {Market::US, QDate(2026, 7, 2), CalendarDay::Trading, "no early close before a kept Friday"},
        {Market::US, QDate(2021, 7, 5), CalendarDay::Holiday, "a Sunday's Independence day kept on Monday"},
        {Market::US, QDate(2021, 7, 2), CalendarDay::Trading, "no early close before a kept Monday"},
        {Market::US, QDate(2023, 7, 3), CalendarDay::EarlyClose, "a Monday before Independence day"},
        {Market::US, QDate(2021, 12, 24), CalendarDay::Holiday, "a Saturday's Christmas kept on Friday"},
        {Market::US, QDate(2022, 12, 26), CalendarDay::Holiday, "a Sunday's Christmas kept on Monday"},
        {Market::US, QDate(2022, 12, 23), CalendarDay::Trading,
         "Christmas Eve on a Saturday: Friday is whole"},
        {Market::US, QDate(2026, 12, 24), CalendarDay::EarlyClose, "Christmas Eve on a Thursday"},
        {Market::US, QDate(2026, 12, 25), CalendarDay::Holiday, "Christmas on a Friday"},
        {Market::US, QDate(2025, 4, 18), CalendarDay::Holiday, "Good Friday of 2025"},
        {Market::US, QDate(2026, 4, 3), CalendarDay::Holiday, "Good Friday of 2026"},
        {Market::US, QDate(2026, 11, 26), CalendarDay::Holiday, "Thanksgiving of 2026"},
        {Market::US, QDate(2026, 12, 26), CalendarDay::Weekend, "a Saturday"},
        // Hong Kong's fixed holidays and Easter.
        {Market::HongKong, QDate(2024, 1, 1), CalendarDay::Holiday, "New Year's day"},
        {Market::HongKong, QDate(2024, 3, 29), CalendarDay::Holiday, "Good Friday"},
        {Market::HongKong, QDate(2024, 4, 1), CalendarDay::Holiday, "Easter Monday"},
        {Market::HongKong, QDate(2024, 5, 1), CalendarDay::Holiday, "Labour day"},
        {Market::HongKong, QDate(2024, 7, 1), CalendarDay::Holiday, "HKSAR Establishment day"},
        {Market::HongKong, QDate(2024, 10, 1), CalendarDay::Holiday, "National day"},
        {Market::HongKong, QDate(2024, 12, 24), CalendarDay::EarlyClose, "Christmas Eve"},
        {Market::HongKong, QDate(2024, 12, 26), CalendarDay::Holiday, "the first weekday after Christmas"},
        {Market::HongKong, QDate(2023, 1, 2), CalendarDay::Holiday, "a Sunday's New Year kept on Monday"},
        {Market::HongKong, QDate(2021, 12, 27), CalendarDay::Holiday,
         "after a Saturday's Christmas, Monday"},
        {Market::HongKong, QDate(2022, 12, 27), CalendarDay::Holiday,
         "a Sunday's Christmas kept after Boxing day"},
        {Market::HongKong, QDate(2022, 12, 28), CalendarDay::Trading, "the week after Christmas trades"},
        // Hong Kong's lunar holidays and half days.
        {Market::HongKong, QDate(2024, 2, 9), CalendarDay::EarlyClose, "Lunar New Year's Eve"},
        {Market::HongKong, QDate(2024, 2, 12), CalendarDay::Holiday,
         "Lunar New Year's third day, a Monday"},
        {Market::HongKong, QDate(2024, 2, 13), CalendarDay::Holiday,
         "the first day on a Saturday: the fourth day"},
        {Market::HongKong, QDate(2024, 2, 14), CalendarDay::Trading, "after Lunar New Year"},
        {Market::HongKong, QDate(2024, 4, 4), CalendarDay::Holiday, "Ching Ming"},
        {Market::HongKong, QDate(2024, 5, 15), CalendarDay::Holiday, "Buddha's Birthday"},
        {Market::HongKong, QDate(2024, 6, 10), CalendarDay::Holiday, "Tuen Ng"},
        {Market::HongKong, QDate(2024, 9, 18), CalendarDay::Holiday, "the day after Mid-Autumn"},
        {Market::HongKong, QDate(2024, 9, 17), CalendarDay::Trading, "Mid-Autumn itself trades"},
        {Market::HongKong, QDate(2024, 10, 11), CalendarDay::Holiday, "Chung Yeung"},
        {Market::HongKong, QDate(2024, 12, 31), CalendarDay::EarlyClose, "New Year's Eve"},
        {Market::HongKong, QDate(2023, 1, 23), CalendarDay::Holiday,
         "Lunar New Year on a Sunday: the second day"},
        {Market::HongKong, QDate(2023, 1, 25), CalendarDay::Holiday, "and the fourth"},
        {Market::HongKong, QDate(2023, 1, 20), CalendarDay::Trading,
         "an Eve on a Saturday: the Friday is whole"},
        {Market::HongKong, QDate(2020, 1, 28), CalendarDay::Holiday,
         "the Sunday of Lunar New Year kept on the fourth day"},
        {Market::HongKong, QDate(2021, 4, 6), CalendarDay::Holiday,
         "a Sunday's Ching Ming after Easter Monday"},
        {Market::HongKong, QDate(2026, 4, 7), CalendarDay::Holiday,
         "Ching Ming on Easter Sunday kept after Easter Monday"},
        {Market::HongKong, QDate(2022, 9, 12), CalendarDay::Holiday,
         "the day after Mid-Autumn on a Sunday kept on Monday"},
        {Market::HongKong, QDate(2022, 5, 9), CalendarDay::Holiday,
         "a Sunday's Buddha's Birthday kept on Monday"},
        {Market::HongKong, QDate(2012, 10, 2), CalendarDay::Holiday,
         "the day after Mid-Autumn on National day kept the day after"},
        {Market::HongKong, QDate(2026, 2, 16), CalendarDay::EarlyClose,
         "Lunar New Year's Eve of 2026"},
        {Market::HongKong, QDate(2026, 2, 19), CalendarDay::Holiday, "Lunar New Year's third day"},
        {Market::HongKong, QDate(2026, 2, 20), CalendarDay::Trading, "the week of the New Year"},
        {Market::HongKong, QDate(2026, 10, 19), CalendarDay::Holiday,
         "a Sunday's Chung Yeung kept on Monday"},
        {Market::HongKong, QDate(2026, 12, 31), CalendarDay::EarlyClose, "New Year's Eve of 2026"},
        // The A-share exchanges' fixed holidays.
        {Market::AShare, QDate(2024, 1, 1), CalendarDay::Holiday, "New Year's day"},
        {Market::AShare, QDate(2022, 1, 3), CalendarDay::Holiday, "a Saturday's New Year kept on Monday"},
        {Market::AShare, QDate(2024, 5, 1), CalendarDay::Holiday, "Labour day"},
        {Market::AShare, QDate(2024, 10, 4), CalendarDay::Holiday, "the National day week"},
        {Market::AShare, QDate(2024, 10, 7), CalendarDay::Holiday, "the National day week's last day"},
        {Market::AShare, QDate(2024, 10, 8), CalendarDay::Trading, "after the National day week"},
        {Market::AShare, QDate(2024, 12, 25), CalendarDay::Trading, "Christmas trades in Shanghai"},
        {Market::AShare, QDate(2024, 2, 9), CalendarDay::Holiday, "the Spring Festival's Eve"},
        {Market::AShare, QDate(2024, 2, 16), CalendarDay::Holiday, "the Spring Festival week"},
        {Market::AShare, QDate(2024, 2, 19), CalendarDay::Trading, "after the Spring Festival"},
        {Market::AShare, QDate(2024, 2, 8), CalendarDay::Trading, "before the Eve, no half day"},
        {Market::AShare, QDate(2026, 2, 23), CalendarDay::Holiday, "2026's nine days"},
        {Market::AShare, QDate(2026, 2, 24), CalendarDay::Trading, "after the Spring Festival"},
        {Market::AShare, QDate(2028, 1, 31), CalendarDay::Holiday,
         "a year without a notice: seven days from the Eve"},
        {Market::AShare, QDate(2028, 2, 1), CalendarDay::Trading, "the eighth day trades"},
        {Market::AShare, QDate(2025, 10, 8), CalendarDay::Holiday, "2025's eight days"},
        {Market::AShare, QDate(2023, 9, 29), CalendarDay::Holiday, "Mid-Autumn joins National day"},
        {Market::AShare, QDate(2024, 4, 4), CalendarDay::Trading, "Hong Kong's Ching Ming is not kept"},
    };
    for (const CalendarCase &c : cases) {
        // The trace adds the date and the reason to each failure below, which would otherwise show
        // only the loop's own line.
        SCOPED_TRACE(testing::Message()
                     << c.date.toString(Qt::ISODate).toStdString() << ": " << c.why);
        EXPECT_EQ(Calendar::isHoliday(c.market, c.date), c.day == CalendarDay::Holiday);
        // Written as a list of the two trading kinds, not as the opposite of a holiday, because a
        // weekend is neither.
        EXPECT_EQ(Calendar::isTradingDay(c.market, c.date),
                  c.day == CalendarDay::Trading || c.day == CalendarDay::EarlyClose);
        EXPECT_EQ(Calendar::isEarlyClose(c.market, c.date), c.day == CalendarDay::EarlyClose);
        // Minutes since midnight in the market's own time: 15:00 is 900 for the A-shares, 16:00 is
        // 960 for the other two.
        const int close = c.market == Market::AShare ? 15 * 60 : 16 * 60;
        // 12:00 is 720 for Hong Kong and 13:00 is 780 for New York. The A-shares would also get
        // 780 here, but no A-share row is an early close, so that value is not used.
        const int early = c.market == Market::HongKong ? 12 * 60 : 13 * 60;
        // A day without trading has no close and gives -1, so callers have to test for it before
        // using the minute. New York on 3 July 2024 gives 780, on 8 January 960 and on 15 January
        // -1.
        EXPECT_EQ(Calendar::closeMinute(c.market, c.date), c.day == CalendarDay::EarlyClose ? early
                                                           : c.day == CalendarDay::Trading  ? close
                                                                                    : -1);
    }
}

// Checks Easter by itself, since Good Friday and Easter Monday in the table hang on it, and then
// the functions that walk back over closed days.
TEST(SandboxTradingCalendar, EasterAndTheTradingDaysBefore)
{
    // The years include the limits of the rule: 25 April in 2038 is the latest date Easter can
    // have and 22 March in 2285 the earliest. 31 March 2024 agrees with the table's Good Friday on
    // the 29th and Easter Monday on 1 April.
    EXPECT_EQ(Calendar::easterSunday(2019), QDate(2019, 4, 21));
    EXPECT_EQ(Calendar::easterSunday(2024), QDate(2024, 3, 31));
    EXPECT_EQ(Calendar::easterSunday(2038), QDate(2038, 4, 25));
    EXPECT_EQ(Calendar::easterSunday(2285), QDate(2285, 3, 22));

    // Christmas Friday and the weekend after go back to Christmas Eve.
    for (const QDate &day : {QDate(2026, 12, 25), QDate(2026, 12, 26), QDate(2026, 12, 27)})
        EXPECT_EQ(Calendar::tradingDayOnOrBefore(Market::US, day), QDate(2026, 12, 24))
            << day.day();
    // The given day itself never counts here. 28 December 2026 is a Monday that trades, and the
    // answer is the Thursday before it, past the weekend and the Christmas holiday.
    EXPECT_EQ(Calendar::previousTradingDay(Market::US, QDate(2026, 12, 28)), QDate(2026, 12, 24));
    // The capital flow of past days walks the same days.
    EXPECT_EQ(SandboxFundFlow::tradingDaysEndingOn(Market::US, QDate(2026, 12, 28), 3),
              (QList<QDate>{QDate(2026, 12, 23), QDate(2026, 12, 24), QDate(2026, 12, 28)}));
    EXPECT_EQ(SandboxFundFlow::tradingDaysEndingOn(Market::HongKong, QDate(2026, 12, 28), 2),
              (QList<QDate>{QDate(2026, 12, 24), QDate(2026, 12, 28)}));
    // A holiday Monday joins the weekend: from Tuesday 16 January the walk passes the 15th, 14th
    // and 13th and stops at Friday the 12th.
    EXPECT_EQ(Calendar::previousTradingDay(Market::US, QDate(2024, 1, 16)), QDate(2024, 1, 12));
    // The longest gap tested here, seven closed days from 1 to 7 October.
    EXPECT_EQ(Calendar::previousTradingDay(Market::AShare, QDate(2024, 10, 8)), QDate(2024, 9, 30));
    // Goes back over Easter Monday, the weekend and Good Friday to Thursday 28 March.
    EXPECT_EQ(Calendar::previousTradingDay(Market::HongKong, QDate(2024, 4, 2)),
              QDate(2024, 3, 28));
}

// Turns a wall clock time in the named zone into milliseconds since the epoch. The zone's daylight
// saving is applied for that date, so callers can write a market's local time in any season: 13:00
// in New York on 24 December is 18:00 UTC.
qint64 sandboxCalendarMSecs(const QDate &date, int hour, int minute, const char *zone)
{
    return QDateTime(date, QTime(hour, minute), QTimeZone(zone)).toMSecsSinceEpoch();
}

// Checks that the clock follows the calendar. Times stand on both sides of a close, and the
// closing minute itself is already closed: on 24 December 2026 New York trades at 12:59 and not at
// 13:00, while on the 23rd it trades until 15:59.
TEST(SandboxTradingCalendar, TheClockClosesHolidaysAllDayAndEarlyClosesAtOne)
{
    // A holiday has no phases at all. New York at 8:00 on Christmas day is closed and not waiting
    // to open, while 9:00 on Christmas Eve is before the open. Hong Kong's half day has no
    // afternoon session, so 14:00 on 31 December is closed as well.
    const struct
    {
        Market market;
        QDate date;
        int hour, minute;
        Phase phase;
    } cases[] = {
        {Market::US, QDate(2026, 12, 25), 11, 0, Phase::Closed},
        {Market::US, QDate(2026, 12, 25), 8, 0, Phase::Closed},
        {Market::US, QDate(2026, 12, 24), 9, 0, Phase::BeforeOpen},
        {Market::US, QDate(2026, 12, 24), 12, 59, Phase::Trading},
        {Market::US, QDate(2026, 12, 24), 13, 0, Phase::Closed},
        {Market::US, QDate(2026, 11, 27), 14, 0, Phase::Closed},
        {Market::US, QDate(2026, 12, 23), 15, 59, Phase::Trading},
        {Market::US, QDate(2026, 12, 23), 16, 0, Phase::Closed},
        {Market::HongKong, QDate(2026, 12, 25), 10, 0, Phase::Closed},
        {Market::HongKong, QDate(2026, 12, 31), 11, 59, Phase::Trading},
        {Market::HongKong, QDate(2026, 12, 31), 12, 0, Phase::Closed},
        {Market::HongKong, QDate(2026, 12, 31), 14, 0, Phase::Closed},
        {Market::HongKong, QDate(2026, 2, 17), 10, 0, Phase::Closed},
        {Market::AShare, QDate(2026, 2, 17), 10, 0, Phase::Closed},
        {Market::AShare, QDate(2026, 10, 2), 10, 0, Phase::Closed},
        {Market::AShare, QDate(2026, 12, 25), 10, 0, Phase::Trading},
    };
    for (const auto &c : cases) {
        // The hours in the rows are local to the market, so each one is converted in its own zone;
        // the last branch stands for Hong Kong, the only market left.
        const char *zone = c.market == Market::US       ? "America/New_York"
                           : c.market == Market::AShare ? "Asia/Shanghai"
                                                        : "Asia/Hong_Kong";
        // The clock receives only the market and an instant, so it has to find the local date and
        // minute itself before it can ask what kind of day it is.
        EXPECT_EQ(SandboxMarketClock::phaseAt(c.market,
                                              sandboxCalendarMSecs(c.date, c.hour, c.minute, zone)),
                  c.phase)
            << zone << " " << c.date.toString(Qt::ISODate).toStdString() << " " << c.hour << ":"
            << c.minute;
    }

    // By default the clock runs in a session both Hong Kong and Shanghai
    // trade: on Hong Kong's Boxing day, at 10:00 of Christmas Eve.
    const qint64 boxingDay = sandboxCalendarMSecs(QDate(2024, 12, 26), 8, 0, "Asia/Hong_Kong");
    // The offset is added to the real time, and here it is negative: from 8:00 on the 26th back to
    // 10:00 on the 24th is 46 hours. The 26th and 25th are both holidays in Hong Kong, though
    // Shanghai trades on Christmas day. The 24th is only a half day in Hong Kong, but at 10:00
    // both markets are open.
    EXPECT_EQ(boxingDay + SandboxMarketClock::tradingSessionOffset(boxingDay),
              sandboxCalendarMSecs(QDate(2024, 12, 24), 10, 0, "Asia/Hong_Kong"));
}

} // namespace
