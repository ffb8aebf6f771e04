#include "charts/data/KLineCommon.h"

#include "platform/QZVirtualTime.h"

#include <QTimeZone>

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <limits>

namespace {

qint64 klcTestUtcMSecs(int year, int month, int day, int hour, int minute, int second = 0)
{
    return QDateTime(QDate(year, month, day), QTime(hour, minute, second), Qt::UTC)
        .toMSecsSinceEpoch();
}

// ---- Number text ----------------------------------------------------------------------

struct KlcTextCase
{
    double value;
    const char *expected;
};

TEST(KLineCommonNumberTest, ChangeValuePattern)
{
    const KlcTextCase cases[] = {
        {123456789, "1.23亿"}, {100000000, "10000.00万"},
        {100000001, "1.00亿"}, {2.5e11, "2500.0亿"},
        {9.99e10, "999.00亿"}, {-56789, "-5.68万"},
        {9999, "9999.00"},     {9999.999, "10000.00"}, // the unit is chosen before rounding
        {10000, "1.00万"},     {0, "0.00"},
        {-0.0, "0.00"},        {-0.001, "-0.00"},
        {0.125, "0.12"}, // printf rounds halves to even
        {std::nan(""), "nan"}, {-std::nan(""), "nan"},
    };
    for (const KlcTextCase &c : cases)
        EXPECT_EQ(KLineCommon::changeValuePattern(c.value), QString::fromUtf8(c.expected))
            << c.value;
}

TEST(KLineCommonNumberTest, ChangeValuePatternWithDigitCount)
{
    struct Case
    {
        double value;
        int digits;
        const char *expected;
    };
    const Case cases[] = {
        {123456, 3, "12.346万"},
        {2.5e11, 3, "2500.0亿"},
        {2.5e10, 3, "250.000亿"},
        {1234.5, 0, "1234"},
        {12.5, 0, "12"},
        {-7.25, 1, "-7.2"},
        {5, -2, "5"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(KLineCommon::changeValuePattern(c.value, c.digits), QString::fromUtf8(c.expected))
            << c.value << " " << c.digits;
}

TEST(KLineCommonNumberTest, ChangeValuePatternHandsBackUnitAndDivisor)
{
    struct Case
    {
        double value;
        const char *text;
        const char *unit;
        qint64 divisor;
    };
    const Case cases[] = {
        {56789, "5.679", "万", 10000}, {-56789, "-5.679", "万", 10000},
        {123, "123.0", "", 1},         {1.5e9, "15.00", "亿", 100000000},
        {0.5, "0.5000", "", 1},        {100000000, "10000", "万", 10000},
    };
    for (const Case &c : cases) {
        QString unit = QStringLiteral("unset");
        qint64 divisor = -1;
        EXPECT_EQ(KLineCommon::changeValuePattern(c.value, &unit, &divisor),
                  QString::fromUtf8(c.text))
            << c.value;
        EXPECT_EQ(unit, QString::fromUtf8(c.unit)) << c.value;
        EXPECT_EQ(divisor, c.divisor) << c.value;
    }
    EXPECT_EQ(KLineCommon::changeValuePattern(56789, nullptr, nullptr), QStringLiteral("5.679"));
}

TEST(KLineCommonNumberTest, FourSignificantFigures)
{
    const KlcTextCase cases[] = {
        {123456, "12.35万"},   {0.12345, "0.1235"},  {1234, "1234"}, {-1234567, "-123.5万"},
        {99999999, "10000万"}, {12.345678, "12.35"}, {1.5, "1.500"}, {3.21e9, "32.10亿"},
    };
    for (const KlcTextCase &c : cases)
        EXPECT_EQ(KLineCommon::fourSignificantFigures(c.value), QString::fromUtf8(c.expected))
            << c.value;
}

// ---- Prices -------------------------------------------------------------------------------

TEST(KLineCommonPriceTest, DecimalsFollowTheMarket)
{
    constexpr qint64 hk = 0, ashare = 1, us = 2, other = 3;
    const double inf = std::numeric_limits<double>::infinity();
    struct Case
    {
        double value;
        qint64 market;
        bool index;
        const char *expected;
    };
    const Case cases[] = {
        {12.3, hk, false, "12.300"},
        {0.5, us, false, "0.5000"},
        {12.5, us, false, "12.50"},
        {1.0, us, false, "1.00"},
        {0.9999, us, false, "0.9999"},
        {100000, ashare, false, "100000.0"},
        {12.345, ashare, false, "12.35"}, // 12.345 is stored just above the half
        {25000.12, hk, true, "25000.12"},
        {3210.5, us, true, "3210.50"},
        {0.5, us, true, "0.50"},
        {12.3, other, false, "12.300"},
        {99999.9999, hk, false, "100000.000"}, // the rule tests the value, not the rounded text
        {-0.5, us, false, "-0.5000"},          // negative US prices keep 4 decimals
        {-100000, hk, false, "-100000.000"},   // and negative values never get 1
        {std::nan(""), hk, false, "0.000"},
        {inf, us, false, "0.0000"},
        {-0.0, hk, false, "0.000"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(KLineCommon::floatPriceToString(c.value, c.market, c.index),
                  QString::fromLatin1(c.expected))
            << c.value << " market " << c.market << " index " << c.index;
}

// ---- Dates and timestamps -------------------------------------------------------------------

class KLineCommonDateTest : public ::testing::Test
{
protected:
    QZVirtualTimeScope time{klcTestUtcMSecs(2026, 1, 2, 2, 0), QTimeZone("Asia/Shanghai")};
};

TEST_F(KLineCommonDateTest, ConvertsInputDatesAndRefusesBadOnes)
{
    EXPECT_EQ(KLineCommon::convertDateString("20260102"), QStringLiteral("2026-01-02"));
    EXPECT_EQ(KLineCommon::convertDateString("20240229"), QStringLiteral("2024-02-29"));
    EXPECT_EQ(KLineCommon::convertDatestringMonthDay("20261231"), QStringLiteral("12-31"));
    for (const char *bad :
         {"", "2026010", "202601021", "2026010a", "20261301", "20230229", "2026-01-02"}) {
        EXPECT_TRUE(KLineCommon::convertDateString(QString::fromLatin1(bad)).isNull()) << bad;
        const QString monthDay = KLineCommon::convertDatestringMonthDay(QString::fromLatin1(bad));
        EXPECT_FALSE(monthDay.isNull()) << bad;
        EXPECT_TRUE(monthDay.isEmpty()) << bad;
    }
    EXPECT_TRUE(KLineCommon::convertDateString(QString()).isNull());
}

TEST_F(KLineCommonDateTest, FormattersReadAndWriteTheirPatterns)
{
    const auto &input = KLineCommon::yyyyMMddInputFormatter();
    const auto &dateTime = KLineCommon::yyyyMMddHHmmSSFormatter1();
    EXPECT_EQ(input.dateFormat(), QStringLiteral("yyyyMMdd"));
    EXPECT_EQ(dateTime.dateFormat(), QStringLiteral("yyyy-MM-dd HH:mm:ss"));

    const QDateTime parsed = dateTime.dateFromString(u"2026-01-02 03:04:05");
    ASSERT_TRUE(parsed.isValid());
    EXPECT_EQ(parsed.toMSecsSinceEpoch(), klcTestUtcMSecs(2026, 1, 1, 19, 4, 5));
    EXPECT_EQ(dateTime.stringFromDate(parsed), QStringLiteral("2026-01-02 03:04:05"));
    EXPECT_EQ(input.stringFromDate(parsed), QStringLiteral("20260102"));
    EXPECT_TRUE(dateTime.stringFromDate(QDateTime()).isNull());

    for (const char16_t *bad :
         {u"2026-01-02", u"2026-01-02 24:00:00", u"2026-01-02 03:04:05 ", u"2026/01/02 03:04:05",
          u"2026-02-30 00:00:00", u"26-01-02 03:04:05"})
        EXPECT_FALSE(dateTime.dateFromString(bad).isValid())
            << QStringView(bad).toString().toStdString();
}

TEST_F(KLineCommonDateTest, LastDaysOfDecemberKeepTheirCalendarYear)
{
    // 2025-12-29 already belongs to the first week of 2026.
    const QString timestamp = QString::number(klcTestUtcMSecs(2025, 12, 29, 2, 0));
    EXPECT_EQ(KLineCommon::timestampSwitchTime(timestamp), QStringLiteral("2025-12-29 10:00:00"));
    int year = 0;
    ASSERT_TRUE(KLineCommon::getDateFromeTimeStamp(timestamp, &year, nullptr, nullptr, nullptr,
                                                   nullptr, nullptr));
    EXPECT_EQ(year, 2025);
    EXPECT_EQ(KLineCommon::timestampSwitchTime(
                  QString::number(klcTestUtcMSecs(2026, 12, 31, 15, 59, 59))),
              QStringLiteral("2026-12-31 23:59:59"));
}

TEST_F(KLineCommonDateTest, TimestampFromFields)
{
    const QString stamp = KLineCommon::timeStampFrome(2026, 1, 2, 3, 4, 5);
    EXPECT_EQ(stamp, QString::number(klcTestUtcMSecs(2026, 1, 1, 19, 4, 5)));
    EXPECT_TRUE(stamp.endsWith(QStringLiteral("000")));

    EXPECT_TRUE(KLineCommon::timeStampFrome(999, 1, 2, 3, 4, 5).isNull());
    EXPECT_TRUE(KLineCommon::timeStampFrome(10000, 1, 2, 3, 4, 5).isNull());
    EXPECT_FALSE(KLineCommon::timeStampFrome(1000, 1, 1, 0, 0, 0).isNull());
    for (const auto &fields :
         {std::array<qint64, 5>{13, 1, 0, 0, 0}, std::array<qint64, 5>{2, 30, 0, 0, 0},
          std::array<qint64, 5>{1, 2, 24, 0, 0}, std::array<qint64, 5>{1, 2, 3, 60, 0},
          std::array<qint64, 5>{-1, 2, 3, 4, 5}, std::array<qint64, 5>{0, 2, 3, 4, 5}})
        EXPECT_EQ(KLineCommon::timeStampFrome(2026, fields[0], fields[1], fields[2], fields[3],
                                              fields[4]),
                  QStringLiteral("0"))
            << fields[0] << "-" << fields[1] << " " << fields[2] << ":" << fields[3];
}

TEST_F(KLineCommonDateTest, FieldsFromTimestamp)
{
    int year = -1, month = -1, day = -1, hour = -1, minute = -1, second = -1;
    EXPECT_FALSE(KLineCommon::getDateFromeTimeStamp(QString(), &year, &month, &day, &hour, &minute,
                                                    &second));
    EXPECT_FALSE(KLineCommon::getDateFromeTimeStamp(QStringLiteral("1e300"), &year, &month, &day,
                                                    &hour, &minute, &second));
    EXPECT_EQ(year, -1);
    EXPECT_EQ(second, -1);

    const QString stamp = KLineCommon::timeStampFrome(2026, 7, 8, 9, 10, 11);
    ASSERT_TRUE(
        KLineCommon::getDateFromeTimeStamp(stamp, &year, &month, &day, &hour, &minute, &second));
    EXPECT_EQ((std::array<int, 6>{year, month, day, hour, minute, second}),
              (std::array<int, 6>{2026, 7, 8, 9, 10, 11}));
}

TEST_F(KLineCommonDateTest, TimestampsAndDatesConvertBothWays)
{
    const QDateTime moment = QDateTime::fromMSecsSinceEpoch(1767290645123LL, Qt::UTC);
    EXPECT_EQ(KLineCommon::dateToTimestamp(moment), QStringLiteral("1767290645123"));
    EXPECT_EQ(KLineCommon::timestampToDate(QStringLiteral("1767290645123")), moment);
    EXPECT_EQ(KLineCommon::dateToTimestamp(QDateTime()), QStringLiteral("0"));
    EXPECT_EQ(KLineCommon::timestampToDate(QStringLiteral("abc")).toMSecsSinceEpoch(), 0);
    EXPECT_EQ(KLineCommon::convertDateToYYYYMMddHHmmss(moment),
              QStringLiteral("2026-01-02 02:04:05"));
    EXPECT_TRUE(KLineCommon::convertDateToYYYYMMddHHmmss(QDateTime()).isNull());
}

TEST(KLineCommonZoneTest, SystemZoneIsTheClocksZone)
{
    struct Case
    {
        const char *zone;
        const char *text;
    };
    const Case cases[] = {
        {"Asia/Shanghai", "1970-01-01 08:00:00"},
        {"UTC", "1970-01-01 00:00:00"},
        {"America/New_York", "1969-12-31 19:00:00"},
    };
    for (const Case &c : cases) {
        QZVirtualTimeScope time(0, QTimeZone(c.zone));
        EXPECT_EQ(KLineCommon::timestampSwitchTime(QStringLiteral("0")),
                  QString::fromLatin1(c.text))
            << c.zone;
    }
}

TEST(KLineCommonZoneTest, ConvertDateToUSUsesTheOffsetsInForceNow)
{
    const QDateTime winterDate(QDate(2026, 1, 15), QTime(22, 0), QTimeZone("Asia/Shanghai"));
    struct Case
    {
        qint64 now;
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
        EXPECT_EQ(winterDate.secsTo(KLineCommon::convertDateToUS(winterDate)), c.shiftHours * 3600)
            << c.now;
    }
}

TEST(KLineCommonZoneTest, ConvertUTCTimeZoneTurnsLocalMidnightIntoUtcMidnight)
{
    for (const char *zone : {"Asia/Shanghai", "America/New_York", "UTC"}) {
        QZVirtualTimeScope time(0, QTimeZone(zone));
        const QDateTime localMidnight(QDate(2026, 7, 4), QTime(0, 0), QTimeZone(zone));
        EXPECT_EQ(KLineCommon::_convertUTCTimeZone(localMidnight).toMSecsSinceEpoch(),
                  klcTestUtcMSecs(2026, 7, 4, 0, 0))
            << zone;
    }
}

TEST(KLineCommonCalendarTest, WeekdayFormulaMatchesTheCalendar)
{
    EXPECT_EQ(KLineCommon::getWeekBy(2026, 12, 14), 1);
    EXPECT_EQ(KLineCommon::getWeekBy(2026, 1, 1), 4);
    EXPECT_EQ(KLineCommon::getWeekBy(2024, 2, 29), 4);
    EXPECT_EQ(KLineCommon::getWeekBy(2000, 1, 1), 6);
    for (QDate d(2023, 1, 1); d < QDate(2029, 1, 1); d = d.addDays(1))
        ASSERT_EQ(KLineCommon::getWeekBy(d.year(), d.month(), d.day()), d.dayOfWeek())
            << d.toString().toStdString();
}

TEST(KLineCommonCalendarTest, TwoDigitNumbers)
{
    EXPECT_EQ(KLineCommon::numbString(7), QStringLiteral("07"));
    EXPECT_EQ(KLineCommon::numbString(0), QStringLiteral("00"));
    EXPECT_EQ(KLineCommon::numbString(10), QStringLiteral("10"));
    EXPECT_EQ(KLineCommon::_twoBitNumString(12), QStringLiteral("12"));
    EXPECT_EQ(KLineCommon::_twoBitNumString(123), QStringLiteral("123"));
}

// ---- Market clock ----------------------------------------------------------------------

TEST(KLineCommonMarketClockTest, HongKongMinutesFollowTheHongKongClockInAnyZone)
{
    struct Case
    {
        int hour;
        int minute;
        int second;
        int expected;
    };
    const Case cases[] = {
        {9, 0, 0, -30},   {9, 29, 30, 1},   {9, 30, 0, 1},    {9, 30, 1, 1},    {9, 31, 0, 1},
        {10, 0, 0, 30},   {10, 0, 1, 31},   {12, 0, 0, 150},  {12, 0, 1, 150},  {12, 30, 0, 150},
        {12, 59, 0, 150}, {13, 0, 0, 150},  {13, 0, 1, 151},  {13, 30, 0, 180}, {15, 59, 0, 329},
        {16, 0, 0, 330},  {16, 30, 0, 330}, {23, 59, 0, 330}, {0, 5, 0, -565},
    };
    // Hong Kong is UTC+8 all year.
    for (const char *zone : {"Asia/Hong_Kong", "UTC", "America/New_York"}) {
        for (const Case &c : cases) {
            const qint64 now =
                QDateTime(QDate(2026, 3, 9), QTime(c.hour, c.minute, c.second), Qt::UTC)
                    .addSecs(-8 * 3600)
                    .toMSecsSinceEpoch();
            QZVirtualTimeScope time(now, QTimeZone(zone));
            EXPECT_EQ(KLineCommon::getMinutesCountFromHKOpen(), c.expected)
                << zone << " " << c.hour << ":" << c.minute << ":" << c.second;
        }
    }
}

TEST(KLineCommonMarketClockTest, USMinutesFollowTheEasternClockAcrossDaylightSaving)
{
    struct Case
    {
        qint64 nowUtc;
        int expected;
    };
    const Case cases[] = {
        {klcTestUtcMSecs(2026, 3, 6, 15, 0), 30}, // Friday 10:00 EST (UTC-5)
        {klcTestUtcMSecs(2026, 3, 9, 14, 0), 30}, // Monday 10:00 EDT (UTC-4)
        {klcTestUtcMSecs(2026, 3, 9, 13, 30), 0}, // the open itself
        {klcTestUtcMSecs(2026, 3, 9, 13, 30) + 1, 1},
        {klcTestUtcMSecs(2026, 3, 9, 20, 0), 390}, // the close, 16:00 EDT
        {klcTestUtcMSecs(2026, 3, 9, 13, 0), -30},
        {klcTestUtcMSecs(2026, 3, 10, 3, 0), 810}, // 23:00 EDT is still the 9th in New York
        {klcTestUtcMSecs(2026, 11, 2, 15, 0), 30}, // back on EST
        {klcTestUtcMSecs(2026, 11, 2, 14, 0), -30},
    };
    for (const char *zone : {"Asia/Shanghai", "UTC"}) {
        for (const Case &c : cases) {
            QZVirtualTimeScope time(c.nowUtc, QTimeZone(zone));
            EXPECT_EQ(KLineCommon::getMinutesCountFromUSOpen(), c.expected)
                << zone << " " << c.nowUtc;
        }
    }
}

} // namespace
