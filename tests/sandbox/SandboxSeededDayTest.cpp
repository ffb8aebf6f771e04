// The sandbox's day so far at a seeding: each price has moved from its open
// by as much as the time traded and its volatility make likely, and the
// quote, the tape and its minutes tell the same day.

#include "sandbox/SandboxBroker.h"
#include "sandbox/SandboxDayTape.h"
#include "sandbox/SandboxMarket.h"
#include "sandbox/SandboxMarketClock.h"
#include "tests/sandbox/SandboxChildPrint.h"
#include "tests/support/SandboxBrokerFixture.h"

#include <QDateTime>
#include <QTimeZone>

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>

namespace {

qint64 seededDayAt(const char *zone, int day, int hour, int minute)
{
    return QDateTime(QDate(2024, 1, day), QTime(hour, minute), QTimeZone(zone)).toMSecsSinceEpoch();
}

bool seededDayIsStock(const SandboxSecurity &s)
{
    return !s.isIndex() && !SandboxMarket::isFuture(s) && s.underlying.isEmpty() &&
           s.dataType != QLatin1String("10003") && s.dataType != QLatin1String("10004");
}

// 2024-01-02 is a Tuesday; New York was shut on the 1st.
TEST(SandboxSeededDay, TheDaySoFarHasMovedFromTheOpenOnTheGridAndWithinTheLimits)
{
    struct Case
    {
        const char *name;
        int marketDigit;
        qint64 at;
        double done; // the part of the trading day traded
    };
    const Case cases[] = {
        {"Hong Kong at 10:03", 1, seededDayAt("Asia/Hong_Kong", 2, 10, 3), 33.0 / 330.0},
        {"A shares at 10:03", 3, seededDayAt("Asia/Shanghai", 2, 10, 3), 33.0 / 240.0},
        {"New York at 11:00", 2, seededDayAt("America/New_York", 2, 11, 0), 90.0 / 390.0},
        {"New York closed", 2, seededDayAt("America/New_York", 2, 18, 0), 1.0},
        {"Hong Kong closed", 1, seededDayAt("Asia/Hong_Kong", 2, 17, 0), 1.0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        SandboxMarket market;
        SandboxDayTape::seedMarket(market, c.at);
        const SandboxDayTape tape(market, c.at);
        tape.carryInto(market);
        int stocks = 0;
        int moved = 0;
        int fine = 0;
        int fineMoved = 0;
        double sizes = 0;
        int sized = 0;
        for (const SandboxSecurity &s : market.securities()) {
            if (s.marketDigit() != c.marketDigit)
                continue;
            SCOPED_TRACE(s.securityCode.toStdString());
            const SandboxQuote q = *market.quote(s.securityCode);
            ASSERT_GT(q.last, 0);
            ASSERT_EQ(q.last % SandboxMarket::gridStep(s, q.last), 0) << q.last;
            if (SandboxMarket::hasPriceLimit(s)) {
                ASSERT_LE(q.last, q.preClose * 11 / 10);
                ASSERT_GE(q.last, q.preClose * 9 / 10);
            }
            ASSERT_GE(q.high, std::max(q.open, q.last));
            ASSERT_LE(q.low, std::min(q.open, q.last));
            if (tape.hasTape(s.securityCode)) {
                const QList<SandboxTrade> trades = tape.trades(s.securityCode);
                const QList<SandboxMinute> minutes = tape.minutes(s.securityCode);
                ASSERT_FALSE(trades.isEmpty());
                ASSERT_FALSE(minutes.isEmpty());
                EXPECT_EQ(trades.constFirst().price, q.open);
                EXPECT_EQ(trades.constLast().price, q.last);
                EXPECT_EQ(minutes.constLast().price, q.last);
                // New York's first minute holds more than its opening trade.
                if (c.marketDigit != 2) {
                    EXPECT_EQ(minutes.constFirst().price, q.open);
                }
                const SandboxDayTotals totals = *tape.totals(s.securityCode);
                EXPECT_EQ(totals.high, q.high);
                EXPECT_EQ(totals.low, q.low);
            }
            if (!seededDayIsStock(s))
                continue;
            ++stocks;
            moved += q.last != q.open ? 1 : 0;
            if (q.open / SandboxMarket::gridStep(s, q.open) >= 1000) {
                ++fine;
                fineMoved += q.last != q.open ? 1 : 0;
            }
            // The move's size against a day's: the normal's mean deviation
            // (0.8), where neither the grid nor the pull-back band tells.
            const double sigma = market.dailyVolatility(s.securityCode) * std::sqrt(c.done);
            if (q.open / SandboxMarket::gridStep(s, q.open) >= 1000 && sigma <= 0.015) {
                sizes += std::abs(double(q.last - q.open)) / (double(q.open) * sigma);
                ++sized;
            }
        }
        ASSERT_GT(stocks, 5);
        EXPECT_GT(moved, stocks * 7 / 10) << moved << " of " << stocks;
        EXPECT_GT(fineMoved, fine * 9 / 10) << fineMoved << " of " << fine;
        ASSERT_GT(sized, 5);
        EXPECT_GT(sizes / sized, 0.6);
        EXPECT_LT(sizes / sized, 1.0);
    }
}

// Before the open nothing has traded: each price stands at its previous
// close, with no open, high or low, as after a day's roll. It once stood at
// the price the day would open at, and the pages showed a change before any
// trade. The first trade goes on from that open, and a seeding in the session
// opens the day there, as a process seeded then does.
TEST(SandboxSeededDay, BeforeTheOpenThePriceIsThePreviousClose)
{
    const SandboxMarket unseeded;
    SandboxMarket market;
    SandboxDayTape::seedMarket(market, seededDayAt("Asia/Hong_Kong", 2, 9, 15));
    int stood = 0;
    for (const SandboxSecurity &s : market.securities()) {
        if (s.marketDigit() != 1 && s.marketDigit() != 3)
            continue;
        const SandboxQuote &q = *market.quote(s.securityCode);
        if (SandboxMarket::isFuture(s))
            continue;
        SCOPED_TRACE(q.securityCode.toStdString());
        ASSERT_EQ(q.last, q.preClose);
        ASSERT_EQ(q.open, 0);
        ASSERT_EQ(q.high, 0);
        ASSERT_EQ(q.low, 0);
        ++stood;
    }
    EXPECT_GT(stood, 100);
    // New York's pre-market, every security of it; Hong Kong's day is on.
    SandboxMarket newYork;
    SandboxDayTape::seedMarket(newYork, seededDayAt("America/New_York", 2, 8, 0));
    for (const SandboxSecurity &s : newYork.securities()) {
        if (s.marketDigit() != 2)
            continue;
        SCOPED_TRACE(s.securityCode.toStdString());
        ASSERT_EQ(newYork.quote(s.securityCode)->last, newYork.quote(s.securityCode)->preClose);
    }

    // The first trade of a stock that gapped goes on from the drawn open.
    market.step();
    int gapped = 0;
    int nearer = 0;
    for (const SandboxSecurity &s : market.securities()) {
        if (s.marketDigit() != 1 || !seededDayIsStock(s))
            continue;
        const qint64 drawn = unseeded.quote(s.securityCode)->open;
        const qint64 preClose = market.quote(s.securityCode)->preClose;
        const qint64 open = market.quote(s.securityCode)->open;
        if (std::abs(drawn - preClose) < 3 * SandboxMarket::priceStep(1, preClose) || open <= 0)
            continue;
        ++gapped;
        nearer += std::abs(open - drawn) < std::abs(open - preClose) ? 1 : 0;
    }
    ASSERT_GT(gapped, 10);
    EXPECT_GT(nearer * 10, gapped * 9) << nearer << " of " << gapped;

    // Seeded again in the session, the day opens at that price.
    SandboxMarket standing;
    SandboxDayTape::seedMarket(standing, seededDayAt("Asia/Hong_Kong", 2, 9, 15));
    SandboxDayTape::seedMarket(standing, seededDayAt("Asia/Hong_Kong", 2, 10, 3));
    SandboxMarket inSession;
    SandboxDayTape::seedMarket(inSession, seededDayAt("Asia/Hong_Kong", 2, 10, 3));
    for (const char *code : {"00700.HK", "HSI.HK", "600519.SH"}) {
        SCOPED_TRACE(code);
        EXPECT_EQ(standing.quote(QLatin1String(code))->open,
                  inSession.quote(QLatin1String(code))->open);
        EXPECT_EQ(standing.quote(QLatin1String(code))->last,
                  inSession.quote(QLatin1String(code))->last);
    }
    EXPECT_EQ(inSession.quote(QStringLiteral("00700.HK"))->open,
              unseeded.quote(QStringLiteral("00700.HK"))->open);
}

// A started broker seeds its market at its clock's moment, and again when
// the clock is set: the lists' quote and the security's tape agree.
TEST(SandboxSeededDay, ABrokerSeedsItsMarketAtItsClocksMoment)
{
    qz::test::SandboxBrokerFixture fixture;
    ASSERT_TRUE(fixture.start(nullptr, false));
    SandboxBroker &broker = fixture.broker;
    broker.setPushInterval(0);
    for (const qint64 at :
         {seededDayAt("Asia/Hong_Kong", 2, 10, 3), seededDayAt("Asia/Hong_Kong", 2, 15, 0)}) {
        SandboxMarketClock::of(&broker)->setPinnedMSecsSinceEpoch(at);
        const SandboxDayTape *tape = SandboxDayTape::of(&broker);
        ASSERT_NE(tape, nullptr);
        int moved = 0;
        for (const char *code :
             {"00700.HK", "09988.HK", "00005.HK", "01299.HK", "600519.SH", "HSI.HK", "HSIF.HK"}) {
            SCOPED_TRACE(code);
            const SandboxQuote q = *broker.market().quote(QString::fromLatin1(code));
            moved += q.last != q.open ? 1 : 0;
            EXPECT_EQ(tape->lastTrade(q.securityCode)->price, q.last);
            EXPECT_EQ(tape->trades(q.securityCode).constFirst().price, q.open);
            EXPECT_EQ(tape->totals(q.securityCode)->high, q.high);
            EXPECT_EQ(tape->totals(q.securityCode)->low, q.low);
        }
        EXPECT_GE(moved, 5);
    }
}

// A broker started before Hong Kong's open: its taped securities stand at
// their previous close, and once the market trades their tape and quote tell
// one day that opens near the open drawn for it.
TEST(SandboxSeededDay, ABrokerStartedBeforeTheOpenOpensTheTapedDayAtItsDrawnOpen)
{
    const SandboxMarket unseeded;
    qz::test::SandboxBrokerFixture fixture;
    ASSERT_TRUE(fixture.start(nullptr, false));
    SandboxBroker &broker = fixture.broker;
    broker.setPushInterval(0);
    SandboxMarketClock *clock = SandboxMarketClock::of(&broker);
    clock->setPinnedMSecsSinceEpoch(seededDayAt("Asia/Hong_Kong", 2, 9, 15));
    const QStringList codes = {QStringLiteral("00700.HK"), QStringLiteral("09988.HK"),
                               QStringLiteral("00005.HK"), QStringLiteral("HSI.HK")};
    for (const QString &code : codes) {
        SCOPED_TRACE(code.toStdString());
        const SandboxQuote q = *broker.market().quote(code);
        EXPECT_EQ(q.last, q.preClose);
        EXPECT_EQ(q.open, 0);
    }
    clock->runFrom(seededDayAt("Asia/Hong_Kong", 2, 9, 30));
    for (int i = 0; i < 5; ++i)
        broker.pushNow();
    const SandboxDayTape *tape = SandboxDayTape::of(&broker);
    ASSERT_NE(tape, nullptr);
    for (const QString &code : codes) {
        SCOPED_TRACE(code.toStdString());
        const SandboxQuote q = *broker.market().quote(code);
        ASSERT_GT(q.open, 0);
        const qint64 drawn = unseeded.quote(code)->open;
        EXPECT_LE(std::abs(q.open - drawn), std::abs(q.open - q.preClose))
            << "opened at " << q.open << ", drawn " << drawn << ", closed " << q.preClose;
        if (tape->hasTape(code) && !tape->trades(code).isEmpty()) {
            EXPECT_EQ(tape->trades(code).constFirst().price, q.open);
            EXPECT_EQ(tape->lastTrade(code)->price, q.last);
        }
    }
}

QString seededDayPrices()
{
    SandboxMarket market;
    const qint64 at = seededDayAt("Asia/Hong_Kong", 2, 10, 3);
    SandboxDayTape::seedMarket(market, at);
    QString out;
    const QList<SandboxSecurity> securities = market.securities();
    for (qsizetype i = 0; i < securities.size(); i += 97) {
        const SandboxQuote q = *market.quote(securities.at(i).securityCode);
        out += QStringLiteral("%1 %2 %3\n").arg(q.securityCode).arg(q.open).arg(q.last);
    }
    return out;
}

// Run by the test below in processes of their own: prints the seeded prices.
TEST(SandboxSeededDay, PricesChild)
{
    if (qEnvironmentVariable("QZ_SEEDED_DAY_CHILD") != QLatin1String("1"))
        GTEST_SKIP() << "run by TheSameSeedSeedsTheSamePricesInEveryProcess";
    std::printf("seeded<<%s>>\n", seededDayPrices().toUtf8().constData());
}

TEST(SandboxSeededDay, TheSameSeedSeedsTheSamePricesInEveryProcess)
{
    const QString here = seededDayPrices();
    ASSERT_GT(here.count(QLatin1Char('\n')), 20);
    for (int run = 0; run < 2; ++run) {
        const std::optional<QString> out =
            sandboxChildPrint(QStringLiteral("SandboxSeededDay.PricesChild"),
                              QStringLiteral("QZ_SEEDED_DAY_CHILD"), QStringLiteral("seeded"));
        ASSERT_TRUE(out) << "child " << run;
        EXPECT_EQ(*out, here) << "child " << run;
    }
}

} // namespace
