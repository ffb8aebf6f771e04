// The seeded history trades what a day of the sandbox trades: its day bars'
// volumes and turnovers stand at the scale of a full day of the day tape (or
// of the market's steps where nothing tapes the security), today's bar is
// the tape's day so far, and the week and minute bars add up to their days.

#include "sandbox/SandboxChartHistory.h"
#include "sandbox/SandboxDayTape.h"
#include "sandbox/SandboxHKBlocks.h"
#include "sandbox/SandboxMarket.h"
#include "sandbox/SandboxSecurity.h"

#include "ChartTickBrokerMessages.pb.h"

#include <QDateTime>
#include <QTimeZone>

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace {

using Bar = SandboxChartHistory::Bar;

// Saturday 2024-01-13 at noon in Hong Kong: every market's tape holds its
// Friday in full (New York's Friday has just closed).
qint64 historyVolumeSaturday()
{
    return QDateTime(QDate(2024, 1, 13), QTime(12, 0), QTimeZone("Asia/Hong_Kong"))
        .toMSecsSinceEpoch();
}

// Wednesday 2024-01-10, 10:15 in Hong Kong.
qint64 historyVolumeHkMorning()
{
    return QDateTime(QDate(2024, 1, 10), QTime(10, 15), QTimeZone("Asia/Hong_Kong"))
        .toMSecsSinceEpoch();
}

struct HistoryVolumeDay
{
    double volume = 0;
    double amount = 0;
};

// A full day of the security: its tape's Friday, or, without a tape, a run
// of the market's steps taken to a trading day's length.
HistoryVolumeDay historyVolumeFullDay(SandboxMarket &market, const SandboxDayTape &tape,
                                      const SandboxSecurity &s)
{
    if (const std::optional<SandboxDayTotals> t = tape.totals(s.securityCode))
        return {double(t->volume), t->amount};
    const SandboxQuote before = market.quote(s.securityCode).value();
    constexpr int kSteps = 600;
    for (int i = 0; i < kSteps; ++i)
        market.step();
    const SandboxQuote after = market.quote(s.securityCode).value();
    const double perDay = double(SandboxMarket::tradingDayMSecs(s.marketDigit())) /
                          double(market.stepInterval()) / kSteps;
    return {double(after.volume - before.volume) * perDay,
            (after.turnover - before.turnover) * perDay};
}

TEST(SandboxHistoryVolumeTest, DayBarsTradeAtTheScaleOfADayOfTheTape)
{
    SandboxMarket market;
    const qint64 now = historyVolumeSaturday();
    const SandboxDayTape tape(market, now);
    const QString block = SandboxHKBlocks::blocks().first().securityCode;
    for (const QString &code :
         {QStringLiteral("00700.HK"), QStringLiteral("HSI.HK"), QStringLiteral("AAPL"),
          QStringLiteral("QQQ"), QStringLiteral("600519.SH"), QStringLiteral("000001.SH"), block}) {
        SCOPED_TRACE(code.toStdString());
        const SandboxSecurity *s = market.security(code);
        ASSERT_NE(s, nullptr);
        EXPECT_EQ(tape.hasTape(code), code != block) << "the blocks are of the generated universe";
        const HistoryVolumeDay day = historyVolumeFullDay(market, tape, *s);
        ASSERT_GT(day.volume, 0);
        ASSERT_GT(day.amount, 0);

        const QList<Bar> bars = SandboxChartHistory::bars(market, *s, 2, 0, now);
        ASSERT_GE(bars.size(), 20);
        double volume = 0;
        double amount = 0;
        qint64 least = bars.last().volume;
        qint64 most = bars.last().volume;
        for (qsizetype i = bars.size() - 20; i < bars.size(); ++i) {
            volume += double(bars[i].volume) / 20;
            amount += bars[i].turnover / 20;
            least = std::min(least, bars[i].volume);
            most = std::max(most, bars[i].volume);
        }
        EXPECT_GT(volume / day.volume, 0.3);
        EXPECT_LT(volume / day.volume, 3.0);
        EXPECT_GT(amount / day.amount, 0.3);
        EXPECT_LT(amount / day.amount, 3.0);
        // Busier and quieter days, not one figure repeated.
        EXPECT_GT(double(most) / double(least), 1.3);
        EXPECT_LT(double(most) / double(least), 10.0);
    }
}

TEST(SandboxHistoryVolumeTest, PriceOnlyBarsCarryNoVolume)
{
    const SandboxMarket market;
    const SandboxSecurity &tencent = *market.security(QStringLiteral("00700.HK"));
    const qint64 now = historyVolumeHkMorning();
    const QList<Bar> prices = SandboxChartHistory::bars(tencent, 2, 0, now);
    const QList<Bar> traded = SandboxChartHistory::bars(market, tencent, 2, 0, now);
    ASSERT_EQ(prices.size(), traded.size());
    EXPECT_EQ(prices.last().close, traded.last().close);
    EXPECT_EQ(prices.last().high, traded.last().high);
    EXPECT_EQ(prices.last().volume, 0);
    EXPECT_GT(traded.last().volume, 0);
}

// Today's day bar is the tape's day so far, and the week of today holds the
// days before it plus today.
TEST(SandboxHistoryVolumeTest, TodaysBarIsTheTapesDayAndTheWeekSumsItsDays)
{
    SandboxMarket market;
    const qint64 now = historyVolumeHkMorning();
    SandboxDayTape tape(market, now);
    tape.carryInto(market);
    for (int i = 0; i < 5; ++i) {
        market.step();
        tape.recordStep(market, now + (i + 1) * 1000);
    }
    for (const QString &code : {QStringLiteral("00700.HK"), QStringLiteral("HSI.HK")}) {
        SCOPED_TRACE(code.toStdString());
        const SandboxDayTotals totals = tape.totals(code).value();
        const auto days = SandboxChartHistory::kline(market, code, 2, 0, 0, 3, now, &tape);
        ASSERT_TRUE(days);
        ASSERT_EQ(days->data_size(), 3);
        const HqKlineDataVo &today = days->data(2);
        EXPECT_EQ(today.klinedate(), "2024-01-10");
        EXPECT_EQ(today.volume(), std::to_string(totals.volume));
        EXPECT_EQ(today.turnover(), std::to_string(std::llround(totals.amount)));
        const int decimals = market.security(code)->decimals;
        EXPECT_EQ(today.close(), SandboxMarket::priceText(totals.last, decimals).toStdString());
        EXPECT_EQ(today.high(), SandboxMarket::priceText(totals.high, decimals).toStdString());

        // Monday 8th to Wednesday 10th: the week holds three days.
        const auto weeks = SandboxChartHistory::kline(market, code, 3, 0, 0, 1, now, &tape);
        ASSERT_TRUE(weeks);
        ASSERT_EQ(weeks->data_size(), 1);
        const HqKlineDataVo &week = weeks->data(0);
        qint64 volume = 0;
        qint64 turnover = 0;
        for (const HqKlineDataVo &day : days->data()) {
            volume += std::stoll(day.volume());
            turnover += std::stoll(day.turnover());
        }
        EXPECT_EQ(std::stoll(week.volume()), volume);
        EXPECT_NEAR(double(std::stoll(week.turnover())), double(turnover), 2.0);
        EXPECT_EQ(std::stoll(week.volume()) - std::stoll(week.volumenotcurrent()), totals.volume);
    }
}

// A past day's minute bars share out its volume and turnover: an index's
// turnover (its members', not volume times points) as well as a stock's.
TEST(SandboxHistoryVolumeTest, MinuteBarsShareOutTheirDaysTurnover)
{
    const SandboxMarket market;
    const qint64 now = historyVolumeHkMorning();
    for (const char *code : {"00700.HK", "HSI.HK"}) {
        SCOPED_TRACE(code);
        const SandboxSecurity &s = *market.security(QString::fromLatin1(code));
        const QList<Bar> days = SandboxChartHistory::bars(market, s, 2, 0, now);
        const QList<Bar> minutes = SandboxChartHistory::minuteBars(market, s, 5, 0, now, 0, 1);
        ASSERT_FALSE(minutes.isEmpty());
        qint64 volume = 0;
        double turnover = 0;
        for (const Bar &m : minutes) {
            volume += m.volume;
            turnover += m.turnover;
        }
        EXPECT_EQ(volume, days.last().volume);
        EXPECT_NEAR(turnover / days.last().turnover, 1.0, 0.02);
    }
}

} // namespace
