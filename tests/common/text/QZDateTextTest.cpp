/*
 * Checks the conversions between date strings, millisecond timestamps and calendar fields. Most
 * expected values come from a helper that works in UTC, so they do not depend on the zone under
 * test, and Beijing time is eight hours ahead of them. QZVirtualTimeScope sets the current time
 * and the machine's zone for as long as it lives; the zone tests create one per case to show which
 * results must not depend on either. Failures are reported differently by each function, as a null
 * string, an empty string, "0" or false, and the tests pin down which.
 */
#include "common/text/QZDateFormatter.h"
#include "common/text/QZDateText.h"

#include "platform/QZVirtualTime.h"

#include <QTimeZone>

#include <gtest/gtest.h>

#include <array>

namespace {

// Milliseconds since 1970 for a UTC date and time. Beijing's 10:00 is written as hour 2 here, and
// a Beijing time before 08:00 falls on the previous UTC day.
qint64 klcTestUtcMSecs(int year, int month, int day, int hour, int minute, int second = 0)
{
    return QDateTime(QDate(year, month, day), QTime(hour, minute, second), Qt::UTC)
        .toMSecsSinceEpoch();
}

// ---- Dates and timestamps -------------------------------------------------------------------

class QZDateTextTest : public ::testing::Test
{
protected:
    // The time is 10:00 on 2 January 2026 in Shanghai. The scope is a member, so each test starts
    // with a new one.
    QZVirtualTimeScope time{klcTestUtcMSecs(2026, 1, 2, 2, 0), QTimeZone("Asia/Shanghai")};
};

TEST_F(QZDateTextTest, ConvertsInputDatesAndRefusesBadOnes)
{
    EXPECT_EQ(qz::QZDateText::dashedDate("20260102"), QStringLiteral("2026-01-02"));
    EXPECT_EQ(qz::QZDateText::dashedDate("20240229"), QStringLiteral("2024-02-29"));
    EXPECT_EQ(qz::QZDateText::monthDay("20261231"), QStringLiteral("12-31"));
    // In order: empty, too short, too long, a letter, month 13, 29 February in a common year, and
    // a date that already has dashes.
    for (const char *bad :
         {"", "2026010", "202601021", "2026010a", "20261301", "20230229", "2026-01-02"}) {
        // The two functions refuse differently: dashedDate gives a null string, monthDay an empty
        // one that is not null. isEmpty() is true for both, so only isNull() tells them apart.
        EXPECT_TRUE(qz::QZDateText::dashedDate(QString::fromLatin1(bad)).isNull()) << bad;
        const QString monthDay = qz::QZDateText::monthDay(QString::fromLatin1(bad));
        EXPECT_FALSE(monthDay.isNull()) << bad;
        EXPECT_TRUE(monthDay.isEmpty()) << bad;
    }
    EXPECT_TRUE(qz::QZDateText::dashedDate(QString()).isNull());
}

TEST_F(QZDateTextTest, FormattersReadAndWriteTheirPatterns)
{
    const auto &input = qz::QZDateFormatter::inputDate();
    const auto &dateTime = qz::QZDateFormatter::dateTime();
    EXPECT_EQ(input.dateFormat(), QStringLiteral("yyyyMMdd"));
    EXPECT_EQ(dateTime.dateFormat(), QStringLiteral("yyyy-MM-dd HH:mm:ss"));

    const QDateTime parsed = dateTime.dateFromString(u"2026-01-02 03:04:05");
    ASSERT_TRUE(parsed.isValid());
    // The text is read as Beijing time: 03:04:05 less eight hours is 19:04:05 UTC on the day
    // before.
    EXPECT_EQ(parsed.toMSecsSinceEpoch(), klcTestUtcMSecs(2026, 1, 1, 19, 4, 5));
    EXPECT_EQ(dateTime.stringFromDate(parsed), QStringLiteral("2026-01-02 03:04:05"));
    // Writing uses Beijing time as well. The UTC date of this moment is still 1 January, but the
    // text says 20260102.
    EXPECT_EQ(input.stringFromDate(parsed), QStringLiteral("20260102"));
    EXPECT_TRUE(dateTime.stringFromDate(QDateTime()).isNull());

    // Parsing is strict: a missing time, hour 24, a trailing space, slashes, 30 February and a
    // two-digit year each give an invalid date instead of a corrected one.
    for (const char16_t *bad :
         {u"2026-01-02", u"2026-01-02 24:00:00", u"2026-01-02 03:04:05 ", u"2026/01/02 03:04:05",
          u"2026-02-30 00:00:00", u"26-01-02 03:04:05"})
        EXPECT_FALSE(dateTime.dateFromString(bad).isValid())
            << QStringView(bad).toString().toStdString();
}

TEST_F(QZDateTextTest, LastDaysOfDecemberKeepTheirCalendarYear)
{
    // 2025-12-29 already belongs to the first week of 2026.
    const QString timestamp = QString::number(klcTestUtcMSecs(2025, 12, 29, 2, 0));
    // A pattern with the week-based year would print 2026 here.
    EXPECT_EQ(qz::QZDateText::timestampDateTimeText(timestamp), QStringLiteral("2025-12-29 10:00:00"));
    int year = 0;
    // Outputs the caller does not need may be null.
    ASSERT_TRUE(qz::QZDateText::timestampFields(timestamp, &year, nullptr, nullptr, nullptr,
                                                   nullptr, nullptr));
    EXPECT_EQ(year, 2025);
    // 15:59:59 UTC is the last second of the year in Beijing.
    EXPECT_EQ(qz::QZDateText::timestampDateTimeText(
                  QString::number(klcTestUtcMSecs(2026, 12, 31, 15, 59, 59))),
              QStringLiteral("2026-12-31 23:59:59"));
}

TEST_F(QZDateTextTest, TimestampFromFields)
{
    const QString stamp = qz::QZDateText::timestampFromFields(2026, 1, 2, 3, 4, 5);
    EXPECT_EQ(stamp, QString::number(klcTestUtcMSecs(2026, 1, 1, 19, 4, 5)));
    // The fields stop at seconds, so the millisecond part is zero.
    EXPECT_TRUE(stamp.endsWith(QStringLiteral("000")));

    // A year outside 1000 to 9999 gives a null string, while the other bad fields below give "0".
    // A caller that tests for only one of them misses the other.
    EXPECT_TRUE(qz::QZDateText::timestampFromFields(999, 1, 2, 3, 4, 5).isNull());
    EXPECT_TRUE(qz::QZDateText::timestampFromFields(10000, 1, 2, 3, 4, 5).isNull());
    EXPECT_FALSE(qz::QZDateText::timestampFromFields(1000, 1, 1, 0, 0, 0).isNull());
    // The rows hold month, day, hour, minute and second: month 13, 30 February, hour 24, minute
    // 60, month -1 and month 0. None of them rolls over into a neighbouring date.
    for (const auto &fields :
         {std::array<qint64, 5>{13, 1, 0, 0, 0}, std::array<qint64, 5>{2, 30, 0, 0, 0},
          std::array<qint64, 5>{1, 2, 24, 0, 0}, std::array<qint64, 5>{1, 2, 3, 60, 0},
          std::array<qint64, 5>{-1, 2, 3, 4, 5}, std::array<qint64, 5>{0, 2, 3, 4, 5}})
        EXPECT_EQ(qz::QZDateText::timestampFromFields(2026, fields[0], fields[1], fields[2], fields[3],
                                              fields[4]),
                  QStringLiteral("0"))
            << fields[0] << "-" << fields[1] << " " << fields[2] << ":" << fields[3];
}

TEST_F(QZDateTextTest, FieldsFromTimestamp)
{
    // -1 is no valid value for any of these fields, so it shows whether a refused call wrote to
    // them.
    int year = -1, month = -1, day = -1, hour = -1, minute = -1, second = -1;
    EXPECT_FALSE(qz::QZDateText::timestampFields(QString(), &year, &month, &day, &hour, &minute,
                                                    &second));
    // 1e300 reads as a number but is far beyond 64-bit milliseconds, so it must be refused rather
    // than converted.
    EXPECT_FALSE(qz::QZDateText::timestampFields(QStringLiteral("1e300"), &year, &month, &day,
                                                    &hour, &minute, &second));
    EXPECT_EQ(year, -1);
    EXPECT_EQ(second, -1);

    const QString stamp = qz::QZDateText::timestampFromFields(2026, 7, 8, 9, 10, 11);
    ASSERT_TRUE(
        qz::QZDateText::timestampFields(stamp, &year, &month, &day, &hour, &minute, &second));
    // Writing and reading use the same zone, so the fields come back unchanged.
    EXPECT_EQ((std::array<int, 6>{year, month, day, hour, minute, second}),
              (std::array<int, 6>{2026, 7, 8, 9, 10, 11}));
}

TEST_F(QZDateTextTest, TimestampsAndDatesConvertBothWays)
{
    // 18:04:05.123 UTC on 1 January 2026. The 123 milliseconds survive the way to a timestamp and
    // back, but dateTimeText drops them and gives 02:04:05 on the next day in Beijing.
    const QDateTime moment = QDateTime::fromMSecsSinceEpoch(1767290645123LL, Qt::UTC);
    EXPECT_EQ(qz::QZDateText::timestampText(moment), QStringLiteral("1767290645123"));
    EXPECT_EQ(qz::QZDateText::dateFromTimestamp(QStringLiteral("1767290645123")), moment);
    // An invalid date becomes "0", and text that is no number becomes the moment 0. Both therefore
    // look like the start of 1970, unlike dateTimeText, which returns null for an invalid date.
    EXPECT_EQ(qz::QZDateText::timestampText(QDateTime()), QStringLiteral("0"));
    EXPECT_EQ(qz::QZDateText::dateFromTimestamp(QStringLiteral("abc")).toMSecsSinceEpoch(), 0);
    EXPECT_EQ(qz::QZDateText::dateTimeText(moment),
              QStringLiteral("2026-01-02 02:04:05"));
    EXPECT_TRUE(qz::QZDateText::dateTimeText(QDateTime()).isNull());
}

// The machines of the team and of CI sit in any zone; a server time reads
// as Beijing's wall clock on all of them.
const char *const kQZDateTextMachineZones[] = {"Asia/Shanghai", "UTC", "America/New_York",
                                               "America/Los_Angeles", "Pacific/Kiritimati"};

TEST(QZDateTextZoneTest, ServerTimesReadInBeijingTimeWhateverTheMachinesZone)
{
    for (const char *zone : kQZDateTextMachineZones) {
        // Made anew in each round, so the zone is in place before the first conversion and ends
        // with the round.
        QZVirtualTimeScope time(0, QTimeZone(zone));
        EXPECT_EQ(qz::QZDateText::timestampDateTimeText(QStringLiteral("0")),
                  QStringLiteral("1970-01-01 08:00:00"))
            << zone;
        // 10:00 in Beijing is 02:00 UTC, both ways.
        const QString tenInBeijing = QString::number(klcTestUtcMSecs(2026, 12, 18, 2, 0));
        EXPECT_EQ(qz::QZDateText::timestampFromFields(2026, 12, 18, 10, 0, 0), tenInBeijing) << zone;
        // Read in the machine's zone, this moment would be 18:00 on the 17th in Los Angeles and
        // 16:00 on the 18th in Kiritimati.
        int day = 0, hour = 0;
        ASSERT_TRUE(qz::QZDateText::timestampFields(tenInBeijing, nullptr, nullptr, &day, &hour,
                                                    nullptr, nullptr));
        EXPECT_EQ(std::pair(day, hour), std::pair(18, 10)) << zone;
        EXPECT_EQ(qz::QZDateFormatter::dateTime().dateFromString(u"2026-12-18 10:00:00")
                      .toMSecsSinceEpoch(),
                  klcTestUtcMSecs(2026, 12, 18, 2, 0))
            << zone;
    }
}

TEST(QZDateTextZoneTest, ConvertDateToUSUsesTheOffsetsInForceNow)
{
    // The same winter date is used in each case, so a differing shift can only come from the
    // current time.
    const QDateTime winterDate(QDate(2026, 1, 15), QTime(22, 0), QTimeZone("Asia/Shanghai"));
    struct Case
    {
        // The current moment, which decides the offsets used.
        qint64 now;
        // Hours from the given date to the result; negative because New York is behind.
        int shiftHours;
    };
    // New York is 13 hours behind Shanghai in winter and 12 in summer; the
    // date's own season does not matter.
    const Case cases[] = {
        {klcTestUtcMSecs(2026, 1, 15, 14, 0), -13},
        {klcTestUtcMSecs(2026, 7, 1, 14, 0), -12},
        {klcTestUtcMSecs(2026, 3, 8, 6, 59), -13}, // one minute before the spring change
        {klcTestUtcMSecs(2026, 3, 8, 7, 0), -12},
    };
    for (const Case &c : cases) {
        QZVirtualTimeScope time(c.now, QTimeZone("Asia/Shanghai"));
        // secsTo compares moments, so the result really lies earlier. With -13, 22:00 on 15
        // January becomes 09:00 the same day in Beijing time, which is what a New York clock shows
        // at the original moment.
        EXPECT_EQ(winterDate.secsTo(qz::QZDateText::toUSWallClock(winterDate)), c.shiftHours * 3600)
            << c.now;
    }
}

TEST(QZDateTextZoneTest, ConvertUTCTimeZoneTurnsBeijingMidnightIntoUtcMidnight)
{
    for (const char *zone : kQZDateTextMachineZones) {
        QZVirtualTimeScope time(0, QTimeZone(zone));
        const QDateTime localMidnight(QDate(2026, 7, 4), QTime(0, 0), QTimeZone("Asia/Shanghai"));
        // Midnight on 4 July in Beijing is 16:00 UTC on 3 July. The result keeps the calendar date
        // and moves the moment eight hours later, to 00:00 UTC on the 4th.
        EXPECT_EQ(qz::QZDateText::localMidnightToUtc(localMidnight).toMSecsSinceEpoch(),
                  klcTestUtcMSecs(2026, 7, 4, 0, 0))
            << zone;
    }
}

TEST(QZDateTextZoneTest, FieldsMatchTheZonesWallClockAcrossItsTransitions)
{
    // Steps of 7 minutes 13 seconds over two years, back and forth across the
    // changes of daylight saving (Lord Howe moves by half an hour), and
    // before 1970.
    for (const char *id : {"Asia/Shanghai", "America/New_York", "Europe/London",
                           "Australia/Lord_Howe", "UTC", "Asia/Kolkata"}) {
        const QTimeZone zone(id);
        ASSERT_TRUE(zone.isValid()) << id;
        // Compares one moment with Qt's own conversion for the zone. The ASSERTs leave only this
        // lambda, so the loops go on after a failure and the message names the zone and moment.
        const auto check = [&](qint64 msecs) {
            const QDateTime expected = QDateTime::fromMSecsSinceEpoch(msecs, zone);
            std::array<int, 6> fields{};
            const QString stamp = QString::number(msecs);
            ASSERT_TRUE(qz::QZDateText::timestampFields(stamp, zone, &fields[0], &fields[1], &fields[2],
                                                        &fields[3], &fields[4], &fields[5]));
            ASSERT_EQ(fields, (std::array<int, 6>{expected.date().year(), expected.date().month(),
                                                  expected.date().day(), expected.time().hour(),
                                                  expected.time().minute(),
                                                  expected.time().second()}))
                << id << " " << msecs;
        };
        const qint64 start = klcTestUtcMSecs(2025, 1, 1, 0, 0);
        // 730 days cover 2025 and 2026, neither a leap year. The step of 433 seconds is no divisor
        // of an hour or a day, so the minutes and seconds keep changing from one check to the
        // next.
        for (qint64 msecs = start; msecs < start + 730LL * 86400000; msecs += 433000)
            check(msecs);
        for (qint64 msecs = start; msecs > start - 30LL * 86400000; msecs -= 433000)
            check(msecs);
        // Three days on each side of 1970. Negative timestamps need rounding down: -1 is 23:59:59
        // on the day before in UTC, where plain integer division would give 00:00:00 of the next
        // day.
        for (qint64 msecs = -86400000LL * 3; msecs < 86400000LL * 3; msecs += 433000)
            check(msecs);
        // Each side of every change in those years, to the millisecond.
        for (const QTimeZone::OffsetData &change : zone.transitions(
                 QDateTime::fromMSecsSinceEpoch(start, Qt::UTC),
                 QDateTime::fromMSecsSinceEpoch(start + 730LL * 86400000, Qt::UTC))) {
            // The first millisecond with the new offset; at - 1 is the last one with the old. A
            // zone that has no change in these years gives an empty list, and this loop does
            // nothing.
            const qint64 at = change.atUtc.toMSecsSinceEpoch();
            for (qint64 msecs : {at - 1000, at - 1, at, at + 1, at + 1000})
                check(msecs);
        }
    }
}

TEST(QZDateTextZoneTest, FieldsStayBeijingsWhenTheMachinesZoneChanges)
{
    // 20:00 on 2 January in Beijing, but already 02:00 on the 3rd in Kiritimati, so a reading in
    // the machine's zone would get both the day and the hour wrong.
    const qint64 noonUtc = klcTestUtcMSecs(2026, 1, 2, 12, 0);
    const QString stamp = QString::number(noonUtc);
    // Shanghai stands at both ends, so the zone also changes back. An offset kept from an earlier
    // round would show up in a later one.
    for (const char *zone : {"Asia/Shanghai", "Pacific/Kiritimati", "America/New_York",
                             "America/Los_Angeles", "Asia/Shanghai"}) {
        QZVirtualTimeScope time(noonUtc, QTimeZone(zone));
        int day = 0, hour = 0;
        ASSERT_TRUE(
            qz::QZDateText::timestampFields(stamp, nullptr, nullptr, &day, &hour, nullptr, nullptr));
        EXPECT_EQ(day, 2) << zone;
        EXPECT_EQ(hour, 20) << zone;
    }
}

TEST(QZDateTextCalendarTest, WeekdayFormulaMatchesTheCalendar)
{
    // Days are numbered as in QDate::dayOfWeek, from Monday as 1 to Sunday as 7.
    EXPECT_EQ(qz::QZDateText::weekday(2026, 12, 14), 1);
    EXPECT_EQ(qz::QZDateText::weekday(2026, 1, 1), 4);
    EXPECT_EQ(qz::QZDateText::weekday(2024, 2, 29), 4);
    EXPECT_EQ(qz::QZDateText::weekday(2000, 1, 1), 6);
    // Each day of six years, including 29 February in 2024 and 2028.
    for (QDate d(2023, 1, 1); d < QDate(2029, 1, 1); d = d.addDays(1))
        ASSERT_EQ(qz::QZDateText::weekday(d.year(), d.month(), d.day()), d.dayOfWeek())
            << d.toString().toStdString();
}

TEST(QZDateTextCalendarTest, TwoDigitNumbers)
{
    EXPECT_EQ(qz::QZDateText::twoDigits(7), QStringLiteral("07"));
    EXPECT_EQ(qz::QZDateText::twoDigits(0), QStringLiteral("00"));
    EXPECT_EQ(qz::QZDateText::twoDigits(10), QStringLiteral("10"));
    EXPECT_EQ(qz::QZDateText::twoDigits(12), QStringLiteral("12"));
    // Two digits are a minimum: longer numbers are not cut.
    EXPECT_EQ(qz::QZDateText::twoDigits(123), QStringLiteral("123"));
}

} // namespace
