// The sandbox's one-day minutes: a past day of the seeded history (request
// 10006) with its previous close, no minutes for the gap days and the days
// older than the minute history, today's minutes for today's date; and
// today's minutes with a net capital flow each (request 10031), one security's
// flow list shorter than its minutes.

#include "sandbox/SandboxChartHistory.h"
#include "sandbox/SandboxDayMinutes.h"
#include "sandbox/SandboxDayTape.h"
#include "sandbox/SandboxFundFlow.h"
#include "sandbox/SandboxMarket.h"
#include "sandbox/SandboxSecurity.h"

#include "BlockFundFlowMessages.pb.h"
#include "ChartTickBrokerMessages.pb.h"

#include <QDateTime>
#include <QTimeZone>

#include <gtest/gtest.h>

namespace {

// Wednesday 2024-01-10, 17:00 in Hong Kong: the day is over.
qint64 dayMinutesEvening()
{
    return QDateTime(QDate(2024, 1, 10), QTime(17, 0), QTimeZone("Asia/Hong_Kong")).toMSecsSinceEpoch();
}

QString dayMinutesDate(const QDate &day)
{
    return day.toString(QStringLiteral("yyyy-MM-dd"));
}

TEST(SandboxDayMinutes, APastDayAnswersItsMinutesAndItsPreviousClose)
{
    SandboxMarket market;
    const SandboxSecurity &tencent = *market.security(QStringLiteral("00700.HK"));
    const QList<SandboxChartHistory::Bar> days = SandboxChartHistory::bars(tencent, 2, 0, dayMinutesEvening());
    int withMinutes = 0;
    int gaps = 0;
    for (qsizetype i = days.size() - 30; i < days.size(); ++i) {
        const auto answer = SandboxDayMinutes::pastDay(market, tencent.securityCode, dayMinutesDate(days[i].day),
                                                       dayMinutesEvening());
        ASSERT_TRUE(answer);
        EXPECT_EQ(answer->precloseprice(), SandboxMarket::priceText(days[i].preClose, tencent.decimals).toStdString());
        if (SandboxDayMinutes::isGapDay(days[i].day)) {
            EXPECT_EQ(answer->data_size(), 0) << dayMinutesDate(days[i].day).toStdString();
            ++gaps;
            continue;
        }
        ++withMinutes;
        ASSERT_EQ(answer->data_size(), 331);
        EXPECT_EQ(answer->data(0).klinedatetime(), "0930");
        EXPECT_EQ(answer->data(330).klinedatetime(), "1600");
        EXPECT_EQ(answer->data(330).price(), SandboxMarket::priceText(days[i].close, tencent.decimals).toStdString())
            << "the day ends on its bar's close";
    }
    EXPECT_GT(withMinutes, 20);
    EXPECT_GT(gaps, 0) << "a few days of a month have no minutes";

    const QDate old = days[days.size() - SandboxChartHistory::kMinuteDays - 5].day;
    const auto older = SandboxDayMinutes::pastDay(market, tencent.securityCode, dayMinutesDate(old), dayMinutesEvening());
    ASSERT_TRUE(older);
    EXPECT_EQ(older->data_size(), 0) << "older than the minute history";
    EXPECT_FALSE(older->precloseprice().empty());

    const auto today =
        SandboxDayMinutes::pastDay(market, tencent.securityCode, QStringLiteral("2024-01-10"), dayMinutesEvening());
    ASSERT_TRUE(today);
    EXPECT_EQ(today->data_size(), 331) << "today's date answers today's minutes";
    EXPECT_FALSE(SandboxDayMinutes::pastDay(market, QStringLiteral("NOPE"), QStringLiteral("2024-01-09"),
                                            dayMinutesEvening()));
    EXPECT_FALSE(SandboxDayMinutes::pastDay(market, tencent.securityCode, QStringLiteral("20240109"),
                                            dayMinutesEvening()));
}

TEST(SandboxDayMinutes, CapitalFlowFollowsTodaysMinutesAndOneSecurityStopsShort)
{
    SandboxMarket market;
    // A market that has traded for a while.
    for (int i = 0; i < 60; ++i)
        market.step();
    const SandboxDayTape tape(market, dayMinutesEvening());
    const auto tencent =
        SandboxDayMinutes::capitalFlow(market, QStringLiteral("00700.HK"), dayMinutesEvening(), &tape);
    ASSERT_TRUE(tencent);
    ASSERT_EQ(tencent->data_size(), 331);
    ASSERT_EQ(tencent->flowdata_size(), 331);
    EXPECT_EQ(tencent->flowdata(5).datetime(), tencent->data(5).klinedatetime());
    bool moved = false;
    for (const HqFundFlowMinuteLineDataVO &flow : tencent->flowdata())
        moved = moved || flow.fundflow() != "0";
    EXPECT_TRUE(moved);
    EXPECT_FALSE(tencent->precloseprice().empty());

    const auto alibaba = SandboxDayMinutes::capitalFlow(market, QLatin1String(SandboxDayMinutes::kShortFlowCode),
                                                        dayMinutesEvening(), &tape);
    ASSERT_TRUE(alibaba);
    EXPECT_EQ(alibaba->flowdata_size(), alibaba->data_size() - SandboxDayMinutes::kShortFlowMissing);
    EXPECT_FALSE(SandboxDayMinutes::capitalFlow(market, QStringLiteral("NOPE"), dayMinutesEvening()));
}

// The day line and the distribution's donut count the same classified
// trades: the line ends on the distribution's net, and each minute's step is
// that minute's trades' net.
TEST(SandboxDayMinutes, CapitalFlowEndsOnTheDistributionsNet)
{
    const SandboxMarket market;
    for (const qint64 moment : {dayMinutesEvening(), dayMinutesEvening() - 5 * 3600 * 1000}) {
        const SandboxDayTape tape(market, moment);
        for (const char *code : {"00700.HK", "00005.HK", "600519.SH"}) {
            SCOPED_TRACE(code);
            const QString c = QString::fromLatin1(code);
            const auto flow = SandboxDayMinutes::capitalFlow(market, c, moment, &tape);
            ASSERT_TRUE(flow);
            ASSERT_GT(flow->flowdata_size(), 0);
            const SandboxFundFlow::Split split = SandboxFundFlow::todaySplit(tape, c);
            EXPECT_NE(split.net(), 0.0);
            EXPECT_NEAR(std::atof(flow->flowdata(flow->flowdata_size() - 1).fundflow().c_str()), split.net(), 1.0);
            const QMap<int, double> byMinute = SandboxFundFlow::netByMinute(tape, *market.security(c));
            double sum = 0;
            for (const double v : byMinute)
                sum += v;
            EXPECT_NEAR(sum, split.net(), 1e-3);
        }
    }
    // Without a tape there are no classified trades and the line stays flat.
    const auto untaped = SandboxDayMinutes::capitalFlow(market, QStringLiteral("00700.HK"), dayMinutesEvening());
    ASSERT_TRUE(untaped);
    for (const HqFundFlowMinuteLineDataVO &row : untaped->flowdata())
        EXPECT_EQ(row.fundflow(), "0");
}

} // namespace
