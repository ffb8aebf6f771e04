/*
 * Pins the chart-facing helpers of KLineCommon: number, price and date texts, price colours, the
 * grey-market check and the minutes since a market opened. Several of them read shared state, so
 * the tests set it first: QZVirtualTimeScope fixes the present moment and the local zone, a
 * fixture prepares the shared skin and member, and the grey-market test swaps the config's list.
 * The market-clock tables repeat the same moments under several local zones, since the answer must
 * not depend on the zone.
 */
#include "charts/data/KLineCommon.h"

#include "common/QZSkinThemeManager.h"
#include "platform/QZUserDefaults.h"
#include "platform/QZVirtualTime.h"
#include "session/config/QZClientConfig.h"
#include "session/member/UserModel.h"

#include <QColor>
#include <QTimeZone>
#include <QVariant>

#include <gtest/gtest.h>

#include <array>

namespace {

// Spells a moment out in UTC, so the milliseconds depend neither on the machine's zone nor on a
// virtual time scope.
qint64 klcTestUtcMSecs(int year, int month, int day, int hour, int minute, int second = 0)
{
    return QDateTime(QDate(year, month, day), QTime(hour, minute, second), Qt::UTC)
        .toMSecsSinceEpoch();
}

// ---- The chart layer's names for the common texts ------------------------------------
//
// The texts themselves are tested in tests/common/text; these show each name
// reaches them.

TEST(KLineCommonTextTest, NumberAndPriceNamesForward)
{
    EXPECT_EQ(KLineCommon::changeValuePattern(123456789), QString::fromUtf8("1.23亿"));
    EXPECT_EQ(KLineCommon::changeValuePattern(123456, 3), QString::fromUtf8("12.346万"));
    QString unit;
    qint64 divisor = 0;
    // This overload returns the scaled number alone, 56789 / 10000 as 5.679, and hands the unit
    // and divisor back through the pointers.
    EXPECT_EQ(KLineCommon::changeValuePattern(56789, &unit, &divisor), QStringLiteral("5.679"));
    EXPECT_EQ(unit, QString::fromUtf8("万"));
    EXPECT_EQ(divisor, 10000);
    EXPECT_EQ(KLineCommon::fourSignificantFigures(12345), QString::fromUtf8("1.235万"));
    EXPECT_EQ(KLineCommon::fourSignificantFigures(10005), QString::fromUtf8("1.001万"));
    EXPECT_EQ(KLineCommon::significantFigureDecimals(12.5), 2);
    EXPECT_EQ(KLineCommon::floatPriceToString(12.3, 0, false), QStringLiteral("12.300"));
    EXPECT_EQ(KLineCommon::priceDecimalCount(0.5, 2, false), 4);
    EXPECT_EQ(KLineCommon::fixedDecimalText(2.5, 1), QStringLiteral("2.5"));
    EXPECT_TRUE(KLineCommon::isValueNull(QStringLiteral("--")));
    EXPECT_TRUE(KLineCommon::isValueNull(QVariant(1)));
    EXPECT_EQ(KLineCommon::_assignValue("null", "1"), QStringLiteral("1"));
}

TEST(KLineCommonTextTest, DateNamesForward)
{
    // This is 10:00 on 2 January in Shanghai. The scope must live until the end of the test,
    // because calls below depend on its zone and on its winter date.
    QZVirtualTimeScope time{klcTestUtcMSecs(2026, 1, 2, 2, 0), QTimeZone("Asia/Shanghai")};
    EXPECT_EQ(KLineCommon::convertDateString("20260102"), QStringLiteral("2026-01-02"));
    EXPECT_EQ(KLineCommon::convertDatestringMonthDay("20261231"), QStringLiteral("12-31"));
    EXPECT_EQ(KLineCommon::yyyyMMddInputFormatter().dateFormat(), QStringLiteral("yyyyMMdd"));
    EXPECT_EQ(KLineCommon::yyyyMMddHHmmSSFormatter1().dateFormat(),
              QStringLiteral("yyyy-MM-dd HH:mm:ss"));

    // Local parts become a text of UTC milliseconds: 09:10:11 in Shanghai is 01:10:11 UTC.
    const QString stamp = KLineCommon::timeStampFrome(2026, 7, 8, 9, 10, 11);
    EXPECT_EQ(stamp, QString::number(klcTestUtcMSecs(2026, 7, 8, 1, 10, 11)));
    EXPECT_EQ(KLineCommon::timestampSwitchTime(stamp), QStringLiteral("2026-07-08 09:10:11"));
    int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
    ASSERT_TRUE(
        KLineCommon::getDateFromeTimeStamp(stamp, &year, &month, &day, &hour, &minute, &second));
    EXPECT_EQ((std::array<int, 6>{year, month, day, hour, minute, second}),
              (std::array<int, 6>{2026, 7, 8, 9, 10, 11}));
    // This moment is in July, when New York is 12 hours behind Shanghai, yet convertDateToUS is
    // expected to shift it by 13. The offset follows the virtual present, not the date being
    // converted.
    const QDateTime moment = KLineCommon::timestampToDate(stamp);
    EXPECT_EQ(KLineCommon::dateToTimestamp(moment), stamp);
    EXPECT_EQ(KLineCommon::convertDateToYYYYMMddHHmmss(moment),
              QStringLiteral("2026-07-08 09:10:11"));
    // Winter now: New York is 13 hours behind Shanghai.
    EXPECT_EQ(moment.secsTo(KLineCommon::convertDateToUS(moment)), -13 * 3600);
    const QDateTime localMidnight(QDate(2026, 7, 4), QTime(0, 0), QTimeZone("Asia/Shanghai"));
    // The clock reading stays and the zone becomes UTC. Shanghai midnight on the 4th is 16:00 UTC
    // on the 3rd; the result is 00:00 UTC on the 4th, eight hours later.
    EXPECT_EQ(KLineCommon::_convertUTCTimeZone(localMidnight).toMSecsSinceEpoch(),
              klcTestUtcMSecs(2026, 7, 4, 0, 0));
    EXPECT_EQ(KLineCommon::getWeekBy(2026, 12, 14), 1);
    EXPECT_EQ(KLineCommon::numbString(7), QStringLiteral("07"));
    EXPECT_EQ(KLineCommon::_twoBitNumString(12), QStringLiteral("12"));
}

// ---- Price colours ------------------------------------------------------------------

// The shared skin, dressed for a signed-in member in the white skin with red
// rises, put back afterwards.
class KLineCommonColourTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        QZUserDefaults::standardUserDefaults()->setInteger(0, QStringLiteral("QZLoginAccountType"));
        // Must be read before the next line overwrites it, as TearDown puts the shared user back
        // from it.
        m_previousPhone = UserModel::currentUser()->phoneNum();
        UserModel::currentUser()->setPhoneNum(QStringLiteral("13900000778"));
        QZSkinThemeManager::shareSkinManager()->switchThemeStyleByID(0);
        QZSkinThemeManager::shareSkinManager()->updateRedGreenColor(false);
    }
    void TearDown() override { UserModel::currentUser()->setPhoneNum(m_previousPhone); }

    QString m_previousPhone;
};

TEST_F(KLineCommonColourTest, PriceAgainstReferenceTakesRiseFallOrUnchanged)
{
    QZSkinThemeManager *skin = QZSkinThemeManager::shareSkinManager();
    const QColor rise = skin->colorForName(QStringLiteral("kTheme_main_rise"));
    const QColor fall = skin->colorForName(QStringLiteral("kTheme_main_fall"));
    const QColor stop = skin->colorForName(QStringLiteral("kTheme_main_stop"));
    // If the rise colour equalled one of the others, the table below could pass with the wrong
    // branch taken.
    ASSERT_NE(rise, fall);
    ASSERT_NE(rise, stop);

    struct Case
    {
        double value;
        double compare;
        QColor expected;
    };
    // The comparison is exact: 1e-9 above the reference is already a rise, while 0.0 and -0.0
    // compare equal and take the unchanged colour.
    const Case cases[] = {
        {10.01, 10.0, rise}, {9.99, 10.0, fall}, {10.0, 10.0, stop}, {-1.0, 0.0, fall},
        {0.0, -0.0, stop},   {1e-9, 0.0, rise},
    };
    for (const Case &c : cases)
        EXPECT_EQ(KLineCommon::colorWithPrice(c.value, c.compare), c.expected)
            << c.value << " against " << c.compare;
}

TEST(KLineCommonQuoteGreyMarketTest, GreyMarketNameForwards)
{
    QZClientConfig *config = QZClientConfig::shareClientConfig();
    // The config is shared, so its list is put back at the end. The checks are EXPECT, which carry
    // on after a failure, so the restore is still reached.
    const QStringList saved = config->preIpoList();
    config->setPreIpoList({QStringLiteral("02888.HK")});
    EXPECT_TRUE(KLineCommon::isGreyMarketStock(QStringLiteral("02888.HK")));
    EXPECT_FALSE(KLineCommon::isGreyMarketStock(QStringLiteral("00700.HK")));
    config->setPreIpoList(saved);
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
    // Started minutes round up: 10:00:00 is 30, 10:00:01 is 31. Around the open there is no 0, as
    // 9:29:30 and 9:30:00 both give 1. The count rests at 150 from 12:00 to 13:00, then goes on to
    // 150 + 180 = 330 at 16:00 and stays there. Before the open it is negative: 0:05 is 565
    // minutes early.
    const Case cases[] = {
        {9, 0, 0, -30},   {9, 29, 30, 1},   {9, 30, 0, 1},    {9, 30, 1, 1},    {9, 31, 0, 1},
        {10, 0, 0, 30},   {10, 0, 1, 31},   {12, 0, 0, 150},  {12, 0, 1, 150},  {12, 30, 0, 150},
        {12, 59, 0, 150}, {13, 0, 0, 150},  {13, 0, 1, 151},  {13, 30, 0, 180}, {15, 59, 0, 329},
        {16, 0, 0, 330},  {16, 30, 0, 330}, {23, 59, 0, 330}, {0, 5, 0, -565},
    };
    // Hong Kong is UTC+8 all year.
    for (const char *zone : {"Asia/Hong_Kong", "UTC", "America/New_York"}) {
        for (const Case &c : cases) {
            // Reads the Hong Kong clock time as if it were UTC, then goes back 8 hours: 10:00
            // becomes 02:00 UTC.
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
    // The 9:30 open falls at 14:30 UTC under EST and 13:30 UTC under EDT, so a fixed offset would
    // fail one side of the change. Unlike Hong Kong, the open itself gives 0, and the count runs
    // on past the close: 390 at 16:00, 810 at 23:00.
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
