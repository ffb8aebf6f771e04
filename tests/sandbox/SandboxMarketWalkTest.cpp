/*
 * Steps a simulated market in virtual time and measures what its prices, turnovers and volumes do.
 * The tests that call step() first open a QZVirtualTimeScope and then build the market, while
 * those that look at drawn volatilities or opening quotes use a market as constructed. A shared
 * helper tells securities that walk on their own from indexes with members and futures, because
 * the two groups are held to different rules. Prices are compared as integers in thousandths, so a
 * previous close of 780 is a 0.780 stock. Population guards such as a minimum number of walkers
 * keep a ratio from passing on a handful of securities.
 */
#include "sandbox/SandboxMarket.h"

#include "platform/QZVirtualTime.h"

#include <gtest/gtest.h>

#include <vector>

#include <cmath>

namespace {

// Indexes with members and the index future move with others, not on a
// walk of their own.
bool sandboxWalkTestFollows(const SandboxMarket &market, const SandboxSecurity &s)
{
    // An index with an empty weight list has no members to follow, so it counts as a walker like a
    // stock does.
    return !market.indexWeights(s.securityCode).isEmpty() || SandboxMarket::isFuture(s);
}

// One simulated trading day of every market at the default interval: each
// security's realised volatility (root of its summed squared step returns
// over its own market's day) against the volatility drawn for it.
TEST(SandboxMarketWalkTest, ADayRealisesTheDrawnVolatilityInSmallStepsOnTheGrid)
{
    // Declared before the market, so the market is built, stepped and destroyed inside the virtual
    // time scope.
    QZVirtualTimeScope time;
    SandboxMarket market;
    // The loop below advances 1000 ms a step and turns day lengths into step counts by dividing by
    // 1000, so it holds just for this interval.
    ASSERT_EQ(market.stepInterval(), 1000);
    const QList<SandboxSecurity> securities = market.securities();
    std::vector<double> squares(size_t(securities.size()), 0.0);
    std::vector<qint64> before(size_t(securities.size()), 0);
    std::vector<bool> follows(size_t(securities.size()));
    std::vector<qint64> dayLength(size_t(securities.size()));
    for (int i = 0; i < securities.size(); ++i) {
        // Quotes and securities share their index, here and in the loop below.
        before[i] = market.quotes().at(i).last;
        follows[i] = sandboxWalkTestFollows(market, securities.at(i));
        dayLength[i] = SandboxMarket::tradingDayMSecs(securities.at(i).marketDigit()) / 1000;
    }
    // Market 2's day is taken as the longest and sets the number of steps; shorter days are cut
    // off by dayLength when the squares are summed.
    const int longestDay = int(SandboxMarket::tradingDayMSecs(2) / 1000);
    for (int step = 1; step <= longestDay; ++step) {
        time.advance(1000);
        market.step();
        for (int i = 0; i < securities.size(); ++i) {
            const SandboxSecurity &s = securities.at(i);
            const SandboxQuote &q = market.quotes().at(i);
            const qint64 move = std::abs(q.last - before[i]);
            // An unchanged price has a log return of zero and adds nothing to the sum, and
            // before[i] already equals it.
            if (move == 0)
                continue;
            // A generated warrant moves as its underlying does, geared.
            const bool warrant = i >= market.builtInCount() && !s.underlying.isEmpty();
            // Warrants at or past builtInCount() are held to the price grid but not to the one
            // percent bound, as gearing may carry them further. A built-in security with an
            // underlying goes on to the next branch and must keep both.
            if (warrant) {
                ASSERT_EQ(q.last % SandboxMarket::gridStep(s, q.last), 0) << s.securityCode.toStdString();
            } else if (!s.isIndex()) {
                ASSERT_EQ(q.last % SandboxMarket::gridStep(s, q.last), 0) << s.securityCode.toStdString();
                // The grid step can change at the price itself, so the larger of the steps just
                // above and just below it is allowed.
                const qint64 oneStep = std::max(SandboxMarket::gridStep(s, before[i] + 1),
                                                SandboxMarket::gridStep(s, before[i] - 1));
                // Integer division makes one percent of 780 just 7, so with a grid step of 10 a
                // single tick would break the bound if the step were not the floor.
                ASSERT_LE(move, std::max(before[i] / 100, oneStep)) << s.securityCode.toStdString() << " step " << step;
            } else if (!follows[i]) {
                // One percent of an index below 1000 is less than 10, so 10 is the floor there.
                // Followers have no bound of their own, since they move as others do.
                ASSERT_LE(move, std::max<qint64>(before[i] / 100, 10)) << s.securityCode.toStdString();
            }
            if (SandboxMarket::hasPriceLimit(s)) {
                // Ten percent either way, multiplied out to stay in integers: a previous close of
                // 1000 allows 900 to 1100.
                ASSERT_LE(q.last * 10, q.preClose * 11) << s.securityCode.toStdString();
                ASSERT_GE(q.last * 10, q.preClose * 9) << s.securityCode.toStdString();
            }
            // The drawn volatility is for one day of the security's own market, so later steps
            // still pass the checks above but stay out of the sum.
            if (step <= dayLength[i]) {
                const double r = std::log(double(q.last) / double(before[i]));
                squares[i] += r * r;
            }
            before[i] = q.last;
        }
    }
    int walkers = 0;
    int within = 0;
    for (int i = 0; i < securities.size(); ++i) {
        const SandboxSecurity &s = securities.at(i);
        if (sandboxWalkTestFollows(market, s))
            continue;
        // Generated warrants are counted here too, since the helper leaves out just indexes with
        // members and futures.
        ++walkers;
        const double drawn = market.dailyVolatility(s.securityCode);
        const double realised = std::sqrt(squares.at(i));
        // A random walk scatters around its volatility, hence the factor of two: a drawn 0.02
        // accepts 0.01 to 0.04.
        if (realised >= drawn / 2 && realised <= drawn * 2)
            ++within;
    }
    ASSERT_GT(walkers, 3000);
    // One walker in twenty may fall outside, so 4000 walkers need 3800 within.
    EXPECT_GE(double(within), 0.95 * double(walkers)) << within << " of " << walkers;
}

TEST(SandboxMarketWalkTest, VolatilityIsDrawnByKindOfSecurity)
{
    const SandboxMarket market;
    struct Case
    {
        const char *code;
        double low;
        double high;
    };
    // Volatilities are fractions of the price, so 0.01 to 0.02 is one to two percent a day.
    for (const Case &c : {Case{"00700.HK", 0.01, 0.02}, Case{"AAPL", 0.01, 0.02}, Case{"IXIC", 0.008, 0.015},
                          Case{"000001.SH", 0.008, 0.015}, Case{"18888.HK", 0.05, 0.08}}) {
        SCOPED_TRACE(c.code);
        const double v = market.dailyVolatility(QString::fromLatin1(c.code));
        EXPECT_GE(v, c.low);
        EXPECT_LE(v, c.high);
    }
    // Every penny stock of the Hong Kong universe is a volatile one.
    for (const SandboxSecurity &s : market.securities()) {
        if (s.marketDigit() == 1 && s.dataType == QLatin1String("10000") &&
            s.previousClose < 1000) {
            ASSERT_GE(market.dailyVolatility(s.securityCode), 0.03) << s.securityCode.toStdString();
        }
    }
    // Drawn from the seed, so another seed draws others.
    EXPECT_NE(SandboxMarket(5).dailyVolatility(QStringLiteral("00700.HK")),
              SandboxMarket(6).dailyVolatility(QStringLiteral("00700.HK")));
}

TEST(SandboxMarketWalkTest, APennyStockMovesAStepOnlyEverySeveralSeconds)
{
    QZVirtualTimeScope time;
    SandboxMarket market;
    // Main Board stocks under a dollar, on the 0.005 and 0.01 grids, as a
    // 0.780 stock is.
    QStringList pennies;
    // Takes the first 200 that match; the assertion after the loop fails if the universe has
    // fewer, as the counts below would then mean something else.
    for (const SandboxSecurity &s : market.securities())
        if (s.marketDigit() == 1 && s.dataType == QLatin1String("10000") && s.previousClose > 250
            && s.previousClose <= 1000 && pennies.size() < 200)
            pennies.append(s.securityCode);
    ASSERT_EQ(pennies.size(), 200);
    int moves = 0;
    int seconds = 0;
    QList<qint64> last;
    for (const QString &code : pennies)
        last.append(market.quote(code)->last);
    for (int step = 0; step < 600; ++step) {
        market.step();
        for (int i = 0; i < pennies.size(); ++i) {
            const qint64 now = market.quote(pennies.at(i))->last;
            moves += now != last[i];
            last[i] = now;
            // Counts seconds per stock, 200 stocks times 600 steps making 120000.
            ++seconds;
        }
    }
    EXPECT_GT(moves, 0);
    // Fewer than one move in four seconds on average, so under 30000 moves in 120000; a single
    // stock may still move more often.
    EXPECT_LT(moves * 4, seconds) << "a move in " << seconds / std::max(1, moves) << " s";
}

TEST(SandboxMarketWalkTest, IndexesFollowTheirMembersAndTradeTheirSums)
{
    QZVirtualTimeScope time;
    SandboxMarket market;
    // The helper also counts the future, which is taken out again below because the sums checked
    // here run over index members.
    QStringList followers;
    for (const SandboxSecurity &s : market.securities())
        if (sandboxWalkTestFollows(market, s))
            followers.append(s.securityCode);
    // The two built-in Hang Seng indexes, the US ones, the generated ones and the blocks.
    followers.removeAll(QStringLiteral("HSIF.HK"));
    ASSERT_TRUE(followers.contains(QStringLiteral("HSI.HK")));
    ASSERT_TRUE(followers.contains(QStringLiteral("DJI")));
    ASSERT_TRUE(followers.contains(QStringLiteral("HSCEI.HK")));
    ASSERT_TRUE(followers.contains(QStringLiteral("HSTECH.HK")));
    ASSERT_GT(followers.size(), 100);
    // Checking after each 400 steps shows that the sums hold along the way and not just at the
    // end. The 1200 steps in total are what the day's size below is scaled from.
    for (int round = 0; round < 3; ++round) {
        for (int i = 0; i < 400; ++i)
            market.step();
        for (const QString &code : std::as_const(followers)) {
            SCOPED_TRACE(code.toStdString());
            const SandboxQuote index = *market.quote(code);
            double change = 0;
            double weights = 0;
            double turnover = 0;
            qint64 volume = 0;
            for (const auto &[member, weight] : market.indexWeights(code)) {
                const SandboxQuote m = *market.quote(member);
                // A member that went from 1000 to 1020 with a weight of 0.25 adds 0.005 to the
                // expected change.
                change += weight * (double(m.last) / double(m.preClose) - 1.0);
                weights += weight;
                turnover += m.turnover;
                volume += m.volume;
            }
            EXPECT_NEAR(weights, 1.0, 1e-9);
            const double indexChange = double(index.last) / double(index.preClose) - 1.0;
            // The index price is an integer, so its change can differ a little from the exact
            // weighted sum.
            EXPECT_NEAR(indexChange, change, 0.0005);
            // Turnover and volume are plain sums over the members; the weights apply to the price
            // change alone.
            EXPECT_DOUBLE_EQ(index.turnover, turnover);
            EXPECT_EQ(index.volume, volume);
        }
    }
    // A Hong Kong main index trades a believable day's size, not 10^17.
    const SandboxQuote hsi = *market.quote(QStringLiteral("HSI.HK"));
    // Scales what was traded in 1200 steps of 1000 ms up to a full day, so it must change along
    // with the rounds above.
    const double day = hsi.turnover * double(SandboxMarket::tradingDayMSecs(1)) / (1200.0 * 1000.0);
    EXPECT_GT(day, 1e10);
    EXPECT_LT(day, 1.5e11);
}

TEST(SandboxMarketWalkTest, WalkingIndexesTradeTheirMarketsSize)
{
    QZVirtualTimeScope time;
    SandboxMarket market;
    for (int i = 0; i < 600; ++i)
        market.step();
    struct Case
    {
        const char *code;
        double low;  // a day's turnover
        double high;
    };
    for (const Case &c : {Case{"399001.SZ", 1e11, 8e11}, Case{"000001.SH", 1e11, 8e11}}) {
        SCOPED_TRACE(c.code);
        const QString code = QString::fromLatin1(c.code);
        const SandboxQuote q = *market.quote(code);
        // The first digit of the data type is the market digit, which selects the day length;
        // 600000 is the 600 steps in milliseconds.
        const double day = q.turnover * double(SandboxMarket::tradingDayMSecs(q.dataType.at(0).digitValue())) / 600000.0;
        EXPECT_GT(day, c.low);
        EXPECT_LT(day, c.high);
        EXPECT_GT(q.volume, 0);
    }
}

TEST(SandboxMarketWalkTest, OpensGapFromThePreviousCloseOnTheGrid)
{
    const SandboxMarket market;
    int gapped = 0;
    int stocks = 0;
    for (const SandboxSecurity &s : market.securities()) {
        const SandboxQuote q = *market.quote(s.securityCode);
        // Before the first step the opening price is also the last, the high and the low.
        ASSERT_EQ(q.preClose, s.previousClose);
        ASSERT_EQ(q.last, q.open);
        ASSERT_EQ(q.high, q.open);
        ASSERT_EQ(q.low, q.open);
        if (s.isIndex())
            continue;
        // Generated warrants take this check as well; it is the gap bound below they are spared.
        // They are told apart by address, which relies on security() pointing into the list that
        // securities() gives.
        ASSERT_EQ(q.open % SandboxMarket::gridStep(s, q.open), 0) << s.securityCode.toStdString();
        // A generated warrant opens where its underlying's open puts it.
        if (!s.underlying.isEmpty() && market.security(s.securityCode) >= &market.securities().at(market.builtInCount()))
            continue;
        // A gap of at most ten percent: a previous close of 1000 allows opens from 900 to 1100.
        ASSERT_LE(std::abs(q.open - q.preClose) * 100, q.preClose * 10) << s.securityCode.toStdString();
        ++stocks;
        gapped += q.open != q.preClose;
    }
    // More than half of the stocks must open away from their previous close, so a few opening
    // unchanged is fine.
    EXPECT_GT(gapped * 2, stocks);
    EXPECT_NE(market.quote(QStringLiteral("HSI.HK"))->open, market.quote(QStringLiteral("HSI.HK"))->preClose);
}

} // namespace
