// The sandbox's record of today's trading, and what its pushes and minutes
// say of it.

#include "sandbox/SandboxDayTape.h"
#include "platform/QZVirtualTime.h"
#include "sandbox/SandboxAppRoutes.h"
#include "sandbox/SandboxBroker.h"
#include "sandbox/SandboxChartHistory.h"
#include "sandbox/SandboxFundFlow.h"
#include "sandbox/SandboxHKBoards.h"
#include "sandbox/SandboxHotMarketLists.h"
#include "sandbox/SandboxHotRankings.h"
#include "sandbox/SandboxHotTiles.h"
#include "sandbox/SandboxHttpServer.h"
#include "sandbox/SandboxLeadBlocks.h"
#include "sandbox/SandboxMarket.h"
#include "sandbox/SandboxMarketClock.h"
#include "sandbox/SandboxMembers.h"
#include "sandbox/SandboxOptions.h"
#include "sandbox/SandboxPrePostMinutes.h"
#include "sandbox/SandboxTapePushes.h"
#include "sandbox/SandboxTicks.h"
#include "sandbox/SandboxTimeShare.h"
#include "sandbox/SandboxUSAShareLists.h"
#include "tests/sandbox/SandboxTcpTestClient.h"

#include "BasicReferenceDataMessages.pb.h"
#include "BlockFundFlowMessages.pb.h"
#include "ChartTickBrokerMessages.pb.h"
#include "MarketListMessages.pb.h"
#include "QuoteSnapshotMessages.pb.h"

#include <QDateTime>
#include <QHash>
#include <QMap>
#include <QSet>
#include <QSignalSpy>
#include <QTimeZone>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>

namespace {

// 2024-01-02 is a Tuesday, the 6th a Saturday.
qint64 at(const char *zone, int day, int hour, int minute, int second = 0)
{
    // The day, hour and minute are local to the zone, and the result is UTC milliseconds, so times
    // of different markets compare as plain numbers. For example, 10:00 in Hong Kong on the 2nd is
    // 02:00 UTC.
    return QDateTime(QDate(2024, 1, day), QTime(hour, minute, second), QTimeZone(zone)).toMSecsSinceEpoch();
}
qint64 hk(int day, int hour, int minute, int second = 0) { return at("Asia/Hong_Kong", day, hour, minute, second); }

// Shanghai keeps the same offset from UTC as Hong Kong, so the tests read A-share trades through
// this too.
QTime hkTime(qint64 msecs) { return QDateTime::fromMSecsSinceEpoch(msecs, QTimeZone("Asia/Hong_Kong")).time(); }

std::tuple<qint64, qint64, qint64, qint64, QChar> tradeFields(const SandboxTrade &t)
{
    // A tuple compares field by field in one EXPECT_EQ, and the side is part of it. The amount is
    // left out, so two trades equal here may still differ in it.
    return {t.number, t.msecs, t.price, t.quantity, t.side};
}

QList<qint64> numbers(const QList<SandboxTrade> &trades)
{
    // Keeps the order of the trades, so comparing two such lists checks the order as well as the
    // choice of trades.
    QList<qint64> n;
    for (const SandboxTrade &t : trades)
        n.append(t.number);
    return n;
}

// The lunch break trades nothing: the afternoon's first minute trades at the
// day's rate, not an hour's volume in one minute.
TEST(SandboxDayTape, TheFirstMinuteAfterTheLunchBreakTradesAtTheDaysRate)
{
    const SandboxMarket market;
    // One stock of each market that breaks for lunch, and an index, whose volume is made up
    // differently from a stock's.
    for (const char *code : {"00700.HK", "600519.SH", "HSI.HK"}) {
        SCOPED_TRACE(code);
        // At 14:00 an hour of the afternoon has passed in both markets, so the minutes on either
        // side of the break are there.
        const SandboxDayTape tape(market, hk(2, 14, 0));
        const QList<SandboxMinute> minutes = tape.minutes(QString::fromLatin1(code));
        ASSERT_GT(minutes.size(), 60);
        QList<qint64> volumes;
        for (const SandboxMinute &m : minutes)
            volumes.append(m.volume);
        std::sort(volumes.begin(), volumes.end());
        // The median stands for the day's rate because a single block trade would pull a mean up
        // but hardly moves the middle value.
        const qint64 median = volumes.at(volumes.size() / 2);
        ASSERT_GT(median, 0);
        // 12:30 lies inside both markets' breaks (12:00 to 13:00 and 11:30 to 13:00), so one
        // threshold finds the first afternoon row of either.
        const auto afterLunch = std::find_if(minutes.cbegin(), minutes.cend(), [](const SandboxMinute &m) {
            return m.minuteOfDay > 12 * 60 + 30;
        });
        ASSERT_NE(afterLunch, minutes.cend());
        // A minute carries the time of its end, so trading from 13:00:00 on falls in the row of
        // 13:01, minute 781 of the day.
        EXPECT_EQ(afterLunch->minuteOfDay, 13 * 60 + 1);
        // A block trade may fall in it: a few times the median, not sixty.
        EXPECT_LT(afterLunch->volume, 8 * median) << "median " << median;
    }
}

// Nor does the price walk on over it: the move from the morning's last
// minute to the afternoon's first is a minute's move, not the hour and a
// half's the walk once took there (the Shanghai index's chart fell 1.2 % in
// that one minute).
TEST(SandboxDayTape, ThePriceDoesNotWalkOnOverTheLunchBreak)
{
    // Digit 1 is Hong Kong and 3 the A-shares. They are averaged apart because their mornings end
    // at different minutes, 720 and 690.
    for (const int digit : {1, 3}) {
        SCOPED_TRACE(digit);
        const int morningEnd = digit == 1 ? 12 * 60 : 11 * 60 + 30;
        double overLunch = 0;
        double aMinute = 0;
        int days = 0;
        int minutes = 0;
        // Each day walks anew: nine weekdays of the built-in securities.
        for (const int date : {2, 3, 4, 5, 8, 9, 10, 11, 12}) {
            SandboxMarket market;
            // 17:00 is after both closes, so each tape holds a whole day with its lunch break.
            const qint64 closed = hk(date, 17, 0);
            // The market is seeded to the very moment the tape is then built for, so that the two
            // describe the same day. Seeding changes the market, hence a fresh one for each date.
            SandboxDayTape::seedMarket(market, closed);
            const SandboxDayTape tape(market, closed);
            const QList<SandboxSecurity> securities = market.securities();
            for (int i = 0; i < market.builtInCount(); ++i) {
                const SandboxSecurity &security = securities.at(i);
                if (security.marketDigit() != digit || !tape.hasTape(security.securityCode))
                    continue;
                // Rows exist only for trading minutes, so the row after the morning's last is
                // 13:01. The pair of those two is the one that spans the break.
                const QList<SandboxMinute> day = tape.minutes(security.securityCode);
                for (qsizetype m = 1; m < day.size(); ++m) {
                    // Moves are relative to the earlier price, so that dear and cheap securities
                    // weigh alike in the averages.
                    const double move = std::abs(double(day[m].price - day[m - 1].price)) /
                                        double(day[m - 1].price);
                    if (day[m - 1].minuteOfDay == morningEnd) {
                        overLunch += move;
                        ++days;
                    } else {
                        aMinute += move;
                        ++minutes;
                    }
                }
            }
        }
        // Nine days need at least five taped securities to pass: 9 × 5 = 45 moves over lunch,
        // where four would give 36. The floor keeps the average from resting on a handful of
        // moves.
        ASSERT_GT(days, 40);
        ASSERT_GT(minutes, 0);
        // A random walk's typical move grows with the square root of time, so one walked through
        // 90 minutes would come to about nine times a minute's move. A factor of three separates
        // that from chance.
        EXPECT_LT(overLunch / days, 3 * aMinute / minutes) << days << " days";
    }
}

// Large-trade marks need trades worth 2,000,000 or more now and then, and
// only now and then.
TEST(SandboxDayTape, SeedsABlockTradeNowAndThen)
{
    const SandboxMarket market;
    const SandboxDayTape tape(market, hk(2, 11, 0));
    for (const char *code : {"00700.HK", "00005.HK"}) {
        SCOPED_TRACE(code);
        const QList<SandboxTrade> trades = tape.trades(QString::fromLatin1(code));
        // With more than 200 trades, a share of one in ten further down is a meaningful bound.
        ASSERT_GT(trades.size(), 200);
        qsizetype large = 0;
        // Prices are in thousandths, so a price of 300000 is 300.000, and 10,000 shares at it are
        // worth 3,000,000, which counts as large. The product is taken in doubles to stay clear of
        // integer overflow.
        for (const SandboxTrade &t : trades)
            large += double(t.quantity) * double(t.price) / 1000.0 >= 2000000.0 ? 1 : 0;
        EXPECT_GE(large, 1);
        // Fewer than a tenth of the trades may be large: of 201 trades, at most 20.
        EXPECT_LT(large * 10, trades.size());
    }
    // An index trades its members' money, not its points times their shares.
    const QList<SandboxTrade> index = tape.trades(QStringLiteral("HSI.HK"));
    ASSERT_FALSE(index.isEmpty());
    double amount = 0;
    for (const SandboxTrade &t : index) {
        EXPECT_GT(t.amount, 0);
        // The product is the index's points times its volume. The trade's own amount must stay
        // under a hundredth of that, which it could not if it were worked out as a stock's is.
        EXPECT_LT(t.amount, double(t.quantity) * double(t.price) / 1000.0 / 100.0);
        amount += t.amount;
    }
    EXPECT_LT(amount, 2e11);
    // The total has to be the sum of the trades' amounts, index or not, since readers take either
    // one for the day's turnover.
    EXPECT_DOUBLE_EQ(tape.totals(QStringLiteral("HSI.HK"))->amount, amount);
}

// Tests elsewhere compare separately built tapes and fixed counts, so the seeding may depend on
// nothing but the market's seed and the moment given. Both tapes here are built from the same
// market and moment, and the third differs in the seed alone.
TEST(SandboxDayTape, SeedsTheDaySoFarTheSameForTheSameSeedAndClock)
{
    const SandboxMarket market;
    const SandboxDayTape first(market, hk(2, 10, 30));
    const SandboxDayTape second(market, hk(2, 10, 30));
    const SandboxMarket otherSeed(7);
    const SandboxDayTape third(otherSeed, hk(2, 10, 30));

    for (const char *code : {"00700.HK", "600519.SH", "HSI.HK"}) {
        SCOPED_TRACE(code);
        const QString c = QString::fromLatin1(code);
        const QList<SandboxTrade> a = first.trades(c);
        const QList<SandboxTrade> b = second.trades(c);
        ASSERT_GT(a.size(), 100);
        ASSERT_EQ(a.size(), b.size());
        for (qsizetype i = 0; i < a.size(); ++i)
            ASSERT_EQ(tradeFields(a[i]), tradeFields(b[i])) << i;
        const QList<SandboxTrade> other = third.trades(c);
        // A different number of trades already makes another day. Otherwise the first differing
        // field ends the comparison, so the two lists are never indexed past their common length.
        bool same = other.size() == a.size();
        for (qsizetype i = 0; same && i < a.size(); ++i)
            same = tradeFields(other[i]) == tradeFields(a[i]);
        EXPECT_FALSE(same) << "another seed trades another day";
    }
}

// Walks the whole seeded tape of each built-in security and recomputes from its trades what the
// totals claim, so the trades, the totals and the market's quote are held to the same figures.
TEST(SandboxDayTape, TheSeededDayOpensAtTheOpenAndEndsOnTheMarketsPrice)
{
    const SandboxMarket market;
    // Both Hong Kong and the A-shares are trading at 14:10 and have had their break, so the lunch
    // check at the end has an afternoon to look at.
    const qint64 now = hk(2, 14, 10);
    const SandboxDayTape tape(market, now);
    // The built-in securities come first in the market's list and the generated ones after them,
    // so the first builtInCount() entries are the ones taped from the start.
    for (const SandboxSecurity &s : market.securities().mid(0, market.builtInCount())) {
        SCOPED_TRACE(s.securityCode.toStdString());
        const QList<SandboxTrade> trades = tape.trades(s.securityCode);
        if (s.marketDigit() == 2) {
            // 14:10 in Hong Kong is 01:10 in New York, before its pre-market:
            // the last session (after New Year's day) in full.
            EXPECT_EQ(tape.tradeDate(s.securityCode), QDate(2023, 12, 29));
            EXPECT_FALSE(trades.isEmpty());
            continue;
        }
        ASSERT_FALSE(trades.isEmpty());
        const SandboxQuote quote = *market.quote(s.securityCode);
        // The day is seeded backwards from this requirement's point of view: however the price
        // moved, the last trade must stand at the quote's last price, or the first live step would
        // jump.
        EXPECT_EQ(trades.constLast().price, quote.last);
        qint64 volume = 0;
        double amount = 0;
        qint64 high = 0;
        // The low starts at the largest value so that the first trade replaces it. The high can
        // start at zero because prices are positive.
        qint64 low = std::numeric_limits<qint64>::max();
        for (qsizetype i = 0; i < trades.size(); ++i) {
            const SandboxTrade &t = trades[i];
            // Numbers run from 1 without gaps, which is what lets the paging by trade number work.
            EXPECT_EQ(t.number, i + 1);
            if (i > 0) {
                // Times rise strictly, so a page cut at a trade's moment neither splits nor
                // repeats trades that share it.
                EXPECT_GT(t.msecs, trades[i - 1].msecs);
                // The side follows from the price alone: A when it rose against the trade before,
                // V when it fell, O when it stayed. From 300000 to 300200 is an A. The first trade
                // has nothing to compare with and is left out.
                const QChar side = t.price > trades[i - 1].price   ? QLatin1Char('A')
                                   : t.price < trades[i - 1].price ? QLatin1Char('V')
                                                                   : QLatin1Char('O');
                EXPECT_EQ(t.side, side);
            }
            EXPECT_LE(t.msecs, now);
            // The step depends on the price itself, so it is looked up for each trade and not once
            // for the security.
            EXPECT_EQ(t.price % SandboxMarket::gridStep(s, t.price), 0) << t.price;
            // An index is not dealt in lots, so its quantities need not be whole ones.
            if (!s.isIndex()) {
                EXPECT_EQ(t.quantity % s.lotSize, 0);
            }
            if (SandboxMarket::hasPriceLimit(s)) {
                // The limits are a tenth either way of the previous close: with 100000, from 90000
                // to 110000.
                EXPECT_LE(t.price, quote.preClose * 11 / 10);
                EXPECT_GE(t.price, quote.preClose * 9 / 10);
            }
            volume += t.quantity;
            // A future's contract is worth 50 a point.
            if (!s.isIndex()) {
                // Worked out, a stock's 200 shares at 300000 are 60,000. A future's 2 contracts at
                // 17000000, which is 17,000 points, are 2 × 17,000 × 50 = 1,700,000.
                EXPECT_DOUBLE_EQ(t.amount, double(t.quantity) * double(t.price) / 1000.0
                                               * (SandboxMarket::isFuture(s) ? 50.0 : 1.0));
            }
            amount += t.amount;
            high = std::max(high, t.price);
            low = std::min(low, t.price);
        }
        const SandboxDayTotals totals = *tape.totals(s.securityCode);
        EXPECT_EQ(totals.volume, volume);
        EXPECT_DOUBLE_EQ(totals.amount, amount);
        EXPECT_EQ(totals.open, trades.constFirst().price);
        // The market's quote must give the same open as the tape, as pages read one or the other.
        EXPECT_EQ(totals.open, quote.open);
        EXPECT_EQ(totals.high, high);
        EXPECT_EQ(totals.low, low);
        EXPECT_EQ(totals.trades, trades.size());
        // The comparison includes milliseconds, so the opening trade is stamped at exactly
        // 09:30:00.000. The minute rule has a special case for that moment.
        EXPECT_EQ(hkTime(trades.constFirst().msecs), QTime(9, 30));
        // Nothing trades over lunch.
        const QTime lunch = s.marketDigit() == 1 ? QTime(12, 0) : QTime(11, 30);
        // The break is open at its far end: a trade at 13:00:00 is allowed, one at the first
        // moment of the break is not.
        for (const SandboxTrade &t : trades) {
            const QTime time = hkTime(t.msecs);
            EXPECT_FALSE(time >= lunch && time < QTime(13, 0)) << time.toString().toStdString();
        }
    }
    EXPECT_FALSE(tape.hasTape(market.securities().constLast().securityCode)); // the generated universe
}

// Before the open the day has no trades, and callers must cope with empty lists and with totals
// that hold no value. On a day without trading the tape steps back to the last trading day and
// shows it complete.
TEST(SandboxDayTape, BeforeTheOpenNothingAndAtTheWeekendTheFridayInFull)
{
    const SandboxMarket market;
    const SandboxDayTape early(market, hk(2, 9, 15));
    EXPECT_TRUE(early.trades(QStringLiteral("00700.HK")).isEmpty());
    EXPECT_FALSE(early.totals(QStringLiteral("00700.HK")));
    EXPECT_TRUE(early.minutes(QStringLiteral("00700.HK")).isEmpty());

    const SandboxDayTape weekend(market, hk(6, 11, 0));
    EXPECT_EQ(weekend.tradeDate(QStringLiteral("00700.HK")), QDate(2024, 1, 5));
    const SandboxTrade last = *weekend.lastTrade(QStringLiteral("00700.HK"));
    // The seeded day runs right up to the close: its last trade lies in the final minute before
    // 16:00.
    EXPECT_GT(hkTime(last.msecs), QTime(15, 59));
    // 151 rows from 09:30 to 12:00, both included, and 180 from 13:01 to 16:00 make 331.
    EXPECT_EQ(weekend.minutes(QStringLiteral("00700.HK")).size(), 331);
    // 121 rows from 09:30 to 11:30 and 120 from 13:01 to 15:00 make 241.
    EXPECT_EQ(weekend.minutes(QStringLiteral("600519.SH")).size(), 241);
    // New York has no row of its own for the opening moment and no break, so 09:31 to 16:00 gives
    // 390.
    EXPECT_EQ(weekend.minutes(QStringLiteral("AAPL")).size(), 390);
    EXPECT_EQ(weekend.minutes(QStringLiteral("AAPL")).constLast().minuteOfDay, 16 * 60);
    EXPECT_EQ(weekend.minutes(QStringLiteral("AAPL")).constFirst().minuteOfDay, 9 * 60 + 31);
}

// Drives the tape by hand as a running sandbox would: the market steps first, then the tape
// records what the step left in the quotes. The clock is passed in, so one tape can be taken
// through a morning, a lunch break and the next day.
TEST(SandboxDayTape, RecordsTheMarketsMovesWhileItsMarketTrades)
{
    QZVirtualTimeScope time(hk(2, 10, 30));
    SandboxMarket market;
    SandboxDayTape tape(market, hk(2, 10, 30));
    // The spy is attached after the day so far was seeded in the constructor, so it counts the
    // trades of the steps alone.
    QSignalSpy traded(&tape, &SandboxDayTape::traded);
    const QString tencent = QStringLiteral("00700.HK");
    const qint64 before = tape.trades(tencent).size();
    const qint64 volumeBefore = tape.totals(tencent)->volume;

    // The step has to come before the recording, because the recorded trade takes its price and
    // quantity from the quote the step produced.
    market.step();
    tape.recordStep(market, hk(2, 10, 30, 1));
    const SandboxQuote quote = *market.quote(tencent);
    const SandboxTrade last = *tape.lastTrade(tencent);
    EXPECT_EQ(last.number, before + 1);
    EXPECT_EQ(last.msecs, hk(2, 10, 30, 1));
    EXPECT_EQ(last.price, quote.last);
    EXPECT_EQ(last.quantity, quote.lastQuantity);
    // The totals grow by the step's quantity on top of the seeded volume. The seeded and the live
    // part make one day.
    EXPECT_EQ(tape.totals(tencent)->volume, volumeBefore + quote.lastQuantity);
    EXPECT_EQ(tradeFields(*tape.tradeOfLastStep(tencent)), tradeFields(last));
    // Hong Kong's eight and its index future, and the A-shares' five trade;
    // New York is closed.
    EXPECT_EQ(traded.size(), 14);
    // A step leaves no trade for a closed market, and the answer then is empty, not the last trade
    // of an earlier step.
    EXPECT_FALSE(tape.tradeOfLastStep(QStringLiteral("AAPL")));

    // Lunch: nothing.
    market.step();
    // At 12:30 both Hong Kong and the A-shares are on their break. The market has stepped, but
    // none of that step reaches the tape, and the signal count stays at 14.
    tape.recordStep(market, hk(2, 12, 30));
    EXPECT_EQ(traded.size(), 14);
    EXPECT_FALSE(tape.tradeOfLastStep(tencent));
    EXPECT_EQ(tape.lastTrade(tencent)->number, before + 1);

    // The next morning begins an empty day.
    market.step();
    // A new date drops the old day's trades: numbering starts at 1 again and the volume is this
    // step's quantity alone, without the step that fell into lunch.
    tape.recordStep(market, hk(3, 9, 31));
    EXPECT_EQ(tape.tradeDate(tencent), QDate(2024, 1, 3));
    ASSERT_EQ(tape.trades(tencent).size(), 1);
    EXPECT_EQ(tape.trades(tencent).constFirst().number, 1);
    EXPECT_EQ(tape.totals(tencent)->volume, market.quote(tencent)->lastQuantity);
}

// The paging functions return the trades nearest before a bound, oldest first, and leave the bound
// itself out. Charts and tick lists page back with them by passing the first trade they already
// hold.
TEST(SandboxDayTape, PagesBackByTradeNumberAndByTime)
{
    const SandboxMarket market;
    const SandboxDayTape tape(market, hk(2, 10, 0));
    const QString code = QStringLiteral("00700.HK");
    const QList<SandboxTrade> all = tape.trades(code);
    ASSERT_GT(all.size(), 20);
    // Numbers run from 1 to the count, so the list's size is also the number of the latest trade.
    const qint64 n = all.size();
    struct Case
    {
        const char *name;
        QList<SandboxTrade> got;
        QList<qint64> want;
    };
    // Before 10 with three asked gives 7, 8, 9. Before 3 with five asked gives only 1, 2, since
    // the day has no more. A bound past the end acts like the end. At the fifth trade's own moment
    // that trade is excluded, and one millisecond later it is included.
    const Case cases[] = {
        {"latest 3", tape.latestTrades(code, 3), {n - 2, n - 1, n}},
        {"latest more than all", tape.latestTrades(code, int(n) + 5), numbers(all)},
        {"latest none", tape.latestTrades(code, 0), {}},
        {"before 10", tape.tradesBeforeNumber(code, 10, 3), {7, 8, 9}},
        {"before 3, five asked", tape.tradesBeforeNumber(code, 3, 5), {1, 2}},
        {"before the first", tape.tradesBeforeNumber(code, 1, 5), {}},
        {"before a number past the end", tape.tradesBeforeNumber(code, n + 100, 2), {n - 1, n}},
        {"before the 5th's moment", tape.tradesBeforeTime(code, all[4].msecs, 2), {3, 4}},
        {"just after the 5th's moment", tape.tradesBeforeTime(code, all[4].msecs + 1, 2), {4, 5}},
        {"before the open", tape.tradesBeforeTime(code, hk(2, 9, 0), 5), {}},
        {"an unknown code", tape.latestTrades(QStringLiteral("NOPE.HK"), 5), {}},
    };
    for (const Case &c : cases)
        EXPECT_EQ(numbers(c.got), c.want) << c.name;
}

// The label is the end of the minute: 10:14:40 belongs to 10:15, and a trade at exactly 10:15:00
// already belongs to 10:16. The exception is the opening moment, which has its own minute 09:30 in
// Hong Kong and the A-shares but counts towards 09:31 in New York.
TEST(SandboxDayTape, ATradeBelongsToTheMinuteThatEndsAfterIt)
{
    const SandboxMarket market;
    const SandboxSecurity &tencent = *market.security(QStringLiteral("00700.HK"));
    const SandboxSecurity &moutai = *market.security(QStringLiteral("600519.SH"));
    const SandboxSecurity &apple = *market.security(QStringLiteral("AAPL"));
    struct Case
    {
        const char *name;
        // The cases refer to the market's own securities and do not copy them, so the market must
        // live as long as they do.
        const SandboxSecurity &security;
        qint64 msecs;
        int minute;
    };
    // The last second of a session must land on the closing minute and not beyond it: 11:59:59
    // gives 720, which is 12:00, and 15:59:59 gives 960, which is 16:00.
    const Case cases[] = {
        {"the opening trade", tencent, hk(2, 9, 30), 9 * 60 + 30},
        {"just after the open", tencent, hk(2, 9, 30) + 1, 9 * 60 + 31},
        {"10:14:40", tencent, hk(2, 10, 14, 40), 10 * 60 + 15},
        {"10:15:00", tencent, hk(2, 10, 15), 10 * 60 + 16},
        {"Hong Kong's last morning trade", tencent, hk(2, 11, 59, 59), 12 * 60},
        {"13:00:05", tencent, hk(2, 13, 0, 5), 13 * 60 + 1},
        {"Hong Kong's close", tencent, hk(2, 15, 59, 59), 16 * 60},
        {"A-shares' last morning trade", moutai, hk(2, 11, 29, 30), 11 * 60 + 30},
        {"New York's morning, by the minute's end", apple, at("America/New_York", 2, 9, 45, 10), 9 * 60 + 46},
        {"New York's opening trade", apple, at("America/New_York", 2, 9, 30), 9 * 60 + 31},
        {"New York's first minute", apple, at("America/New_York", 2, 9, 30, 20), 9 * 60 + 31},
        {"New York's close", apple, at("America/New_York", 2, 15, 59, 59), 16 * 60},
    };
    for (const Case &c : cases)
        EXPECT_EQ(SandboxDayTape::minuteOf(c.security, c.msecs), c.minute) << c.name;
}

// Folds the trades into minutes a second time, in the test, and compares. It relies on minuteOf
// for the assignment, which has its own test.
TEST(SandboxDayTape, MinutesAreFoldedFromTheTrades)
{
    const SandboxMarket market;
    // Half past a minute, so the last row is one still running: 13:20:30 falls in 13:21, and that
    // row's time lies ahead of the clock.
    const SandboxDayTape tape(market, hk(2, 13, 20, 30));
    const QString code = QStringLiteral("00700.HK");
    const SandboxSecurity &security = *market.security(code);
    const QList<SandboxMinute> minutes = tape.minutes(code);
    // 09:30 to 12:00, then 13:01 to 13:21.
    ASSERT_EQ(minutes.size(), 151 + 21);
    EXPECT_EQ(minutes.constFirst().minuteOfDay, 9 * 60 + 30);
    // Rows start at 09:30 with index 0, so index 150 is 12:00. The next row is 13:01 with nothing
    // between them, and code that turns a row into a time cannot simply add minutes.
    EXPECT_EQ(minutes.at(150).minuteOfDay, 12 * 60);
    EXPECT_EQ(minutes.at(151).minuteOfDay, 13 * 60 + 1);
    EXPECT_EQ(minutes.constLast().minuteOfDay, 13 * 60 + 21);
    EXPECT_EQ(minutes.constLast().msecs, hk(2, 13, 21));

    QMap<int, qint64> volumes;
    QMap<int, qint64> lastPrices;
    for (const SandboxTrade &t : tape.trades(code)) {
        volumes[SandboxDayTape::minuteOf(security, t.msecs)] += t.quantity;
        // Trades come in time order, so the last assignment for a minute leaves its closing price.
        lastPrices[SandboxDayTape::minuteOf(security, t.msecs)] = t.price;
    }
    qint64 sum = 0;
    qint64 price = 0;
    for (const SandboxMinute &m : minutes) {
        sum += m.volume;
        // A minute without trades keeps the price of the row before and has a volume of zero. The
        // fallback value passes that price on.
        price = lastPrices.value(m.minuteOfDay, price);
        EXPECT_EQ(m.volume, volumes.value(m.minuteOfDay)) << m.minuteOfDay;
        EXPECT_EQ(m.price, price) << m.minuteOfDay;
        EXPECT_EQ(m.sumVolume, sum);
    }
    EXPECT_EQ(sum, tape.totals(code)->volume);
    // Adding doubles in another grouping may change the last digits, hence a tolerance here and
    // none for the integer volume.
    EXPECT_NEAR(minutes.constLast().sumAmount, tape.totals(code)->amount, 1e-3);
    // The average is in thousandths like the prices: an amount of 600,000 over 2,000 shares is
    // 300, kept as 300000.
    EXPECT_NEAR(minutes.constLast().average, tape.totals(code)->amount * 1000.0 / double(sum), 1e-6);
    EXPECT_EQ(minutes.constLast().price, tape.totals(code)->last);
}

// By default the market clock is the platform's clock plus an offset that puts it into hours when
// Hong Kong and the A-shares both trade. The test checks the offset alone first, then a clock that
// lives through time passing and changes of mode.
TEST(SandboxMarketClock, RunsInHongKongAndAShareTradingHoursByDefault)
{
    struct Case
    {
        const char *name;
        qint64 platform;
        qint64 runsAt;
    };
    // The offset is zero while both markets trade and otherwise leads to 10:00 on a trading day.
    // From 08:00 it is plus two hours, from 15:30 minus five and a half, and from Saturday 14:00
    // minus 28, to Friday.
    const Case cases[] = {
        {"a trading morning follows the platform", hk(2, 10, 45), hk(2, 10, 45)},
        {"an afternoon both trade in", hk(2, 14, 0), hk(2, 14, 0)},
        {"before the open", hk(2, 8, 0), hk(2, 10, 0)},
        {"Hong Kong's lunch", hk(2, 12, 30), hk(2, 10, 0)},
        {"after A-shares close", hk(2, 15, 30), hk(2, 10, 0)},
        {"a Saturday", hk(6, 14, 0), hk(5, 10, 0)},
    };
    for (const Case &c : cases)
        EXPECT_EQ(c.platform + SandboxMarketClock::tradingSessionOffset(c.platform), c.runsAt) << c.name;

    QZVirtualTimeScope time(hk(6, 14, 0));
    SandboxMarketClock clock;
    EXPECT_EQ(clock.currentMSecsSinceEpoch(), hk(5, 10, 0));
    // The clock runs on from 10:00 with the platform. It is shifted, not stopped, so a minute
    // there is a minute here.
    time.clock().advance(60000);
    EXPECT_EQ(clock.currentMSecsSinceEpoch(), hk(5, 10, 1));
    EXPECT_EQ(clock.phase(SandboxMarketClock::Market::HongKong), SandboxMarketClock::Phase::Trading);
    EXPECT_EQ(clock.phase(SandboxMarketClock::Market::AShare), SandboxMarketClock::Phase::Trading);

    // Attached after the readings above. Passing time must not emit the signal, and the three
    // settings below must emit it once each, which the count at the end confirms.
    QSignalSpy changed(&clock, &SandboxMarketClock::changed);
    clock.setMode(SandboxMarketClock::Mode::WallClock);
    // The wall clock shows the platform's own time, by now a minute past 14:00 on the Saturday.
    EXPECT_EQ(clock.currentMSecsSinceEpoch(), hk(6, 14, 1));
    // runFrom sets a moment and lets the clock run on from it, while a pinned clock stands still.
    // The same one-second advance tells the two apart: 09:45:01 here, still 11:00:00 below.
    clock.runFrom(hk(2, 9, 45));
    time.clock().advance(1000);
    EXPECT_EQ(clock.currentMSecsSinceEpoch(), hk(2, 9, 45, 1));
    clock.setPinnedMSecsSinceEpoch(hk(2, 11, 0));
    time.clock().advance(1000);
    EXPECT_EQ(clock.currentMSecsSinceEpoch(), hk(2, 11, 0));
    EXPECT_EQ(changed.size(), 3);
}

TEST(SandboxMarketClock, TheCommandLineChoosesTheTradingHoursOrTheWallClock)
{
    struct Case
    {
        QStringList arguments;
        bool wall;
        bool error;
    };
    const Case cases[] = {
        {{}, false, false},
        {{"--market-clock", "session"}, false, false},
        {{"--market-clock", "wall"}, true, false},
        {{"--market-clock", "sometimes"}, false, true},
    };
    for (const Case &c : cases) {
        QString error;
        // The program's name comes first, as in a command line, so the parser sees the arguments
        // where it expects them.
        const SandboxOptions options = SandboxOptions::parse(QStringList{"lanzhou-sandbox"} + c.arguments, &error);
        EXPECT_EQ(!error.isEmpty(), c.error) << c.arguments.join(' ').toStdString();
        // After an error only the message counts. The parsed options are not looked at.
        if (!c.error) {
            EXPECT_EQ(options.wallClockMarket, c.wall) << c.arguments.join(' ').toStdString();
        }
    }
}

// A client that takes the time from the server must see the market's time. Otherwise it would
// believe it is Saturday while the quotes are those of a trading morning.
TEST(SandboxMarketClock, TheServerTimeIsTheMarketClocks)
{
    QZVirtualTimeScope time(hk(6, 14, 0)); // a Saturday
    SandboxBroker broker;
    SandboxBroker::Ports ports;
    QString error;
    // The HTTP server is asked for only after a successful start, and checked for null before use.
    ASSERT_TRUE(broker.start(QHostAddress(QHostAddress::LocalHost), ports, &error)) << error.toStdString();
    ASSERT_NE(broker.httpServer(), nullptr);
    EXPECT_EQ(broker.httpServer()->appRoutes().serverTime(), hk(5, 10, 0));
    SandboxMarketClock::of(&broker)->setMode(SandboxMarketClock::Mode::WallClock);
    // The route reads the clock at each call, so a change of mode shows at once without a restart.
    EXPECT_EQ(broker.httpServer()->appRoutes().serverTime(), hk(6, 14, 0));
}

// Over the wire: the pushes of a subscribed security against the tape and a
// fresh request 67.
class SandboxDayTapeTcpTest : public ::testing::Test
{
protected:
    // A failed ASSERT here keeps the test body from running, so the tests may use the broker and
    // both clients without checking them again.
    void SetUp() override
    {
        SandboxBroker::Ports ports;
        // These tests speak only to the quote and push ports, so the HTTP server is left out.
        ports.withHttp = false;
        QString error;
        ASSERT_TRUE(broker.start(QHostAddress(QHostAddress::LocalHost), ports, &error)) << error.toStdString();
        ASSERT_TRUE(SandboxMembers::of(&broker)->openSession(QStringLiteral("QZ80000001"), QStringLiteral("sid-1")));
        quote = std::make_unique<SandboxTcpTestClient>();
        push = std::make_unique<SandboxTcpTestClient>();
        ASSERT_TRUE(quote->connectTo(broker.quotePort()));
        ASSERT_TRUE(push->connectTo(broker.pushPort()));
        // Both connections finish their init exchange before a test sends anything else on them.
        ASSERT_NE(quote->answer(quote->init()), nullptr);
        ASSERT_NE(push->answer(push->init()), nullptr);
    }

    // Sends one minute request and unpacks its answer. The check is an EXPECT because an ASSERT
    // cannot be used in a function that returns a value. On failure the test is marked failed and
    // an empty answer comes back.
    HqMinuteLineDataResponse minutes(const char *code, const char *dataType)
    {
        HqRealTimeQueryMinuteTimeRequest query;
        query.set_securitycode(code);
        query.set_datatype(dataType);
        const PBResponse *response = quote->answer(quote->request(SandboxTimeShare::kMinuteRequest, &query));
        HqMinuteLineDataResponse answer;
        EXPECT_TRUE(response && response->payload().UnpackTo(&answer));
        return answer;
    }

    // Picks out of all pushes received so far those of one number and one security, in the order
    // of arrival. Call drain() on the push client first, or pushes still in the socket are missed.
    template <typename Message>
    QList<Message> pushed(int number, const char *code) const
    {
        QList<Message> list;
        for (const PBNotify *n : push->pushes(number)) {
            Message m;
            if (n->payload().UnpackTo(&m) && m.stockcode() == code)
                list.append(m);
        }
        return list;
    }

    // Declared before the broker so that the virtual time is in force when the broker is built and
    // until it is gone. The clients come last and so are destroyed first.
    QZVirtualTimeScope time; // 2024-01-02 10:00 in Hong Kong and Shanghai
    SandboxBroker broker;
    std::unique_ptr<SandboxTcpTestClient> quote;
    std::unique_ptr<SandboxTcpTestClient> push;
};

// A taped stock of each market, a generated one of each, taped from the
// first ask of its minutes, and the index future, whose drawn minutes take
// its tape's steps once answered: before, their minutes since an earlier ask
// were drawn anew and a generated stock's pushed ticks were in no answer, so
// a page opened again showed another recent past than it had.
TEST_F(SandboxDayTapeTcpTest, TicksAddUpToTheQuotesVolumeAndAFollowedChartMatchesAFresh67)
{
    struct Case
    {
        const char *code;
        const char *dataType;
    };
    const SandboxMarket &market = broker.market();
    // Looks only past the built-in securities and returns the first of the data type, or an empty
    // array if there is none.
    const auto generated = [&market](const char *dataType) {
        for (qsizetype i = market.builtInCount(); i < market.securities().size(); ++i)
            if (market.securities().at(i).dataType == QLatin1String(dataType))
                return market.securities().at(i).securityCode.toLatin1();
        return QByteArray();
    };
    // The arrays are kept in named variables because the cases below hold bare pointers into them.
    const QByteArray generatedHK = generated("10000");
    const QByteArray generatedAShare = generated("30000");
    ASSERT_FALSE(generatedHK.isEmpty() || generatedAShare.isEmpty());
    const Case cases[] = {{"00700.HK", "10000"},
                          {"600519.SH", "30000"},
                          {generatedHK.constData(), "10000"},
                          {generatedAShare.constData(), "30000"},
                          {"HSIF.HK", "10009"}};
    const SandboxDayTape *tape = SandboxDayTape::of(&broker);
    ASSERT_NE(tape, nullptr);
    // Guards the starting point: if the stock had a tape already, the test would no longer cover
    // taping on the first ask.
    ASSERT_FALSE(tape->hasTape(QString::fromLatin1(generatedHK)));
    const QString related = sandboxTcpRelated({{cases[0].code, cases[0].dataType},
                                               {cases[1].code, cases[1].dataType},
                                               {cases[2].code, cases[2].dataType},
                                               {cases[3].code, cases[3].dataType},
                                               {cases[4].code, cases[4].dataType}});
    // Subscribed before the minutes are asked. Time is virtual and does not pass between these
    // calls, so no round slips in between the charts' start and the first push.
    ASSERT_NE(push->answer(push->subscribe(9, QStringLiteral("11"), related)), nullptr);
    ASSERT_NE(push->answer(push->subscribe(9, QStringLiteral("14"), related)), nullptr);

    QMap<QString, HqMinuteLineDataResponse> followed;
    QMap<QString, qint64> volumeAtStart;
    for (const Case &c : cases) {
        followed[c.code] = minutes(c.code, c.dataType);
        // Read after the minutes, because that request is what tapes a generated stock. The sums
        // below start from the volume as it stands then.
        volumeAtStart[c.code] = market.quote(QString::fromLatin1(c.code))->volume;
    }

    // Two and a half minutes of rounds, across two minute boundaries.
    for (int i = 0; i < 150; ++i)
        time.advance(SandboxBroker::kDefaultPushIntervalMs);
    ASSERT_TRUE(push->drain());

    for (const Case &c : cases) {
        SCOPED_TRACE(c.code);
        const QString code = QString::fromLatin1(c.code);
        const SandboxSecurity &security = *broker.market().security(code);
        const QList<TradeTickerNotify> ticks = pushed<TradeTickerNotify>(SandboxTapePushes::kTickPush, c.code);
        const QList<StatisticsNotify> quotes = pushed<StatisticsNotify>(SandboxTapePushes::kQuotePush, c.code);
        // One tick and one quote for each round, which lets the loops below pair them by index.
        ASSERT_EQ(ticks.size(), 150);
        ASSERT_EQ(quotes.size(), 150);

        // Each quote's cumulative volume is the day before the rounds plus
        // the ticks so far, stamped in ms by the market clock.
        qint64 volume = volumeAtStart[c.code];
        for (int i = 0; i < 150; ++i) {
            volume += std::stoll(ticks[i].volume());
            // A tick carries its size twice, as a plain number and as display text, and the two
            // must agree.
            EXPECT_EQ(SandboxMarket::tickQuantityText(std::stoll(ticks[i].volume())).toStdString(), ticks[i].quantity());
            EXPECT_EQ(quotes[i].volume(), std::to_string(volume)) << i;
            // The tick and the quote of a round are stamped with the same moment and price, so a
            // client may apply them in either order.
            EXPECT_EQ(quotes[i].timestamp(), ticks[i].timestamp());
            EXPECT_EQ(quotes[i].lastprice(), ticks[i].price());
        }
        EXPECT_EQ(quotes.constLast().timestamp(), std::to_string(hk(2, 10, 2, 30)));
        EXPECT_EQ(volume, market.quote(code)->volume);
        // The day's ticks end on the ones pushed.
        const QList<SandboxTrade> day =
            SandboxTicks::dayTrades(market, tape, code, broker.market().now());
        EXPECT_GE(day.size(), ticks.size());
        // Aligns the two lists at their ends: with 500 trades in the day and 150 ticks, tick 0 is
        // trade 350. The starting index keeps the position from going negative if the day were
        // shorter, since the size check above does not stop the test.
        for (qsizetype i = std::max<qsizetype>(0, ticks.size() - day.size()); i < ticks.size();
             ++i) {
            const SandboxTrade &trade = day.at(day.size() - ticks.size() + i);
            EXPECT_EQ(std::to_string(trade.msecs), ticks[i].timestamp()) << i;
            EXPECT_EQ(SandboxMarket::priceText(trade.price, security.decimals).toStdString(),
                      ticks[i].price())
                << i;
            EXPECT_EQ(std::to_string(trade.quantity), ticks[i].volume()) << i;
            EXPECT_EQ(QString(trade.side).toStdString(), ticks[i].side()) << i;
        }

        // A chart that followed the ticks: each adds its volume to the
        // minute that ends after it and sets that minute's price.
        HqMinuteLineDataResponse &chart = followed[c.code];
        // Repeats what a client does with an open chart. A tick at 10:00:01 belongs to minute 601
        // and so to the row "1001".
        for (const TradeTickerNotify &t : ticks) {
            const int minute = SandboxDayTape::minuteOf(security, std::stoll(t.timestamp()));
            const std::string label = QStringLiteral("%1%2")
                                          .arg(minute / 60, 2, 10, QLatin1Char('0'))
                                          .arg(minute % 60, 2, 10, QLatin1Char('0'))
                                          .toStdString();
            // The first tick of a new minute opens a row with volume zero, so the addition below
            // works the same for a new row and an old one.
            if (chart.data(chart.data_size() - 1).klinedatetime() != label) {
                HqMinuteLineDataVO *point = chart.add_data();
                point->set_klinedatetime(label);
                point->set_volume("0");
            }
            HqMinuteLineDataVO *point = chart.mutable_data(chart.data_size() - 1);
            point->set_price(t.price());
            point->set_volume(std::to_string(std::stoll(point->volume()) + std::stoll(t.volume())));
        }
        // Asked only now, after all the ticks, so it covers the same time as the chart that
        // followed them.
        const HqMinuteLineDataResponse fresh = minutes(c.code, c.dataType);
        // Request 68's today is the same day in 4-minute points: each point
        // is the minute of its time, carrying the volume of the minutes since
        // the point before, and the running minute is the last.
        HqRealTimeQueryFiveDayRequest fiveDayQuery;
        fiveDayQuery.set_securitycode(c.code);
        fiveDayQuery.set_datatype(c.dataType);
        const PBResponse *fiveDayResponse = quote->answer(quote->request(68, &fiveDayQuery));
        HqFiveDayDataResponse fiveDay;
        ASSERT_TRUE(fiveDayResponse && fiveDayResponse->payload().UnpackTo(&fiveDay));
        ASSERT_EQ(fiveDay.data_size(), 5);
        // The days are ordered from the oldest on, so index 4 is today.
        ASSERT_GT(fiveDay.data(4).data_size(), 0);
        int row = 0;
        // Walks both lists once. The row index stays where the last point left it, so the minutes
        // skipped on the way to the next point are summed into that point and none is counted
        // twice.
        for (const HqMinuteLineDataVO &point : fiveDay.data(4).data()) {
            qint64 sum = 0;
            while (row < fresh.data_size() && fresh.data(row).klinedatetime() != point.klinedatetime())
                sum += std::stoll(fresh.data(row++).volume());
            // Stops before the row is read if a point's time is not among the minutes.
            ASSERT_LT(row, fresh.data_size()) << point.klinedatetime();
            sum += std::stoll(fresh.data(row).volume());
            EXPECT_EQ(point.price(), fresh.data(row).price()) << point.klinedatetime();
            EXPECT_EQ(point.timestamp(), fresh.data(row).timestamp()) << point.klinedatetime();
            EXPECT_EQ(point.volume(), std::to_string(sum)) << point.klinedatetime();
            ++row;
        }
        // No minute is left over, so the points together carry the whole day's volume.
        EXPECT_EQ(row, fresh.data_size());
        ASSERT_EQ(fresh.data_size(), chart.data_size());
        // The clock stands at 10:02:30, inside the minute that ends at 10:03.
        EXPECT_EQ(fresh.data(fresh.data_size() - 1).klinedatetime(), "1003");
        for (int i = 0; i < fresh.data_size(); ++i) {
            EXPECT_EQ(fresh.data(i).klinedatetime(), chart.data(i).klinedatetime()) << i;
            EXPECT_EQ(fresh.data(i).price(), chart.data(i).price()) << i;
            EXPECT_EQ(fresh.data(i).volume(), chart.data(i).volume()) << i;
        }
    }
}

// Having a quote and having ticks are separate matters. An index is quoted in each round without a
// tick, and so is a stock whose market is closed. Clients must not wait for a tick before showing
// a price.
TEST_F(SandboxDayTapeTcpTest, IndexesAndClosedMarketsGetQuotesButNoTicksAndTheSnapshotAgreesWithTheTape)
{
    const QString related = sandboxTcpRelated({{"HSI.HK", "10001"}, {"AAPL", "20000"}});
    ASSERT_NE(push->answer(push->subscribe(9, QStringLiteral("11"), related)), nullptr);
    ASSERT_NE(push->answer(push->subscribe(9, QStringLiteral("14"), related)), nullptr);
    // A single advance over three intervals still makes three rounds, as the counts below show.
    time.advance(3 * SandboxBroker::kDefaultPushIntervalMs);
    ASSERT_TRUE(push->drain());
    EXPECT_EQ(pushed<StatisticsNotify>(SandboxTapePushes::kQuotePush, "HSI.HK").size(), 3);
    EXPECT_TRUE(pushed<TradeTickerNotify>(SandboxTapePushes::kTickPush, "HSI.HK").isEmpty());

    // New York is closed at 10:00 in Hong Kong: its day stands still, and a
    // US quote carries the day's volume as its current volume.
    const QList<StatisticsNotify> apple = pushed<StatisticsNotify>(SandboxTapePushes::kQuotePush, "AAPL");
    ASSERT_EQ(apple.size(), 3);
    EXPECT_TRUE(pushed<TradeTickerNotify>(SandboxTapePushes::kTickPush, "AAPL").isEmpty());
    const SandboxDayTotals appleDay = *SandboxDayTape::of(&broker)->totals(QStringLiteral("AAPL"));
    EXPECT_EQ(apple.constLast().volume(), std::to_string(appleDay.volume));
    EXPECT_EQ(apple.constLast().currentvolume(), std::to_string(appleDay.volume));
    // The last argument is the number of decimals: two for this US stock, three for the Hong Kong
    // one below.
    EXPECT_EQ(apple.constLast().lastprice(), SandboxMarket::priceText(appleDay.last, 2).toStdString());

    HqBasicDataQueryBasicRequest query;
    query.set_securitycode("00700.HK");
    const PBResponse *response = quote->answer(quote->request(SandboxTimeShare::kBasicRequest, &query));
    HqQueryBasicResponse basic;
    ASSERT_TRUE(response && response->payload().UnpackTo(&basic));
    // Read after the snapshot with no time passing between, so both belong to the same moment.
    const SandboxDayTotals totals = *SandboxDayTape::of(&broker)->totals(QStringLiteral("00700.HK"));
    EXPECT_EQ(basic.data().volume(), std::to_string(totals.volume));
    EXPECT_EQ(basic.data().lastprice(), SandboxMarket::priceText(totals.last, 3).toStdString());
    EXPECT_EQ(basic.data().openprice(), SandboxMarket::priceText(totals.open, 3).toStdString());
}

// The lists read the market's counters, the security's page and charts the
// tape: both tell one day, from the start, after the pushes and after the
// clock is set, for a trading and a closed market and an index.
TEST_F(SandboxDayTapeTcpTest, TheListsTellTheDayTheTapeTells)
{
    // Compares a list row, built from the market, with the tape's totals. Both sides go through
    // the same text functions, so rounding cannot make them differ.
    const auto agree = [this](const char *when) {
        for (const char *code : {"00700.HK", "00005.HK", "AAPL", "HSI.HK", "600519.SH"}) {
            SCOPED_TRACE(testing::Message() << when << " " << code);
            const SandboxSecurity *security = broker.market().security(QString::fromLatin1(code));
            // An ASSERT in a lambda leaves only the lambda. The later calls with other moments
            // still run.
            ASSERT_NE(security, nullptr);
            const SandboxDayTotals day = *SandboxDayTape::of(&broker)->totals(security->securityCode);
            ASSERT_GT(day.volume, 0);
            const HqDetailBySecurityCodesVO row = SandboxHKBoards::record(broker.market(), *security);
            EXPECT_EQ(QString::fromStdString(row.volume()), SandboxHKBoards::volumeText(double(day.volume)));
            EXPECT_EQ(QString::fromStdString(row.turnover()), SandboxHKBoards::volumeText(day.amount));
            EXPECT_EQ(row.highprice(), SandboxMarket::priceText(day.high, security->decimals).toStdString());
            EXPECT_EQ(row.lowprice(), SandboxMarket::priceText(day.low, security->decimals).toStdString());
            EXPECT_EQ(row.lastprice(), SandboxMarket::priceText(day.last, security->decimals).toStdString());
        }
    };
    agree("at the start");
    time.advance(5 * SandboxBroker::kDefaultPushIntervalMs);
    agree("after five pushes");
    // Setting the clock seeds the day again up to the new moment. The market's counters and the
    // tape both have to follow, or the lists would still tell the old day.
    SandboxMarketClock::of(&broker)->setPinnedMSecsSinceEpoch(hk(2, 11, 15));
    agree("with the clock set");
}

// The answer depends on the market clock's date, not the platform's. The two flags are joined into
// one string, Hong Kong first, so "11" means both trade that day and "00" neither.
TEST_F(SandboxDayTapeTcpTest, TheTradingDayFollowsTheMarketClock)
{
    auto tradeDate = [this] {
        const PBResponse *response = quote->answer(quote->request(10013));
        HqPublicQueryTradeDateResponse answer;
        EXPECT_TRUE(response && response->payload().UnpackTo(&answer));
        return answer.data().istradedatehk() + answer.data().istradedateashare();
    };
    EXPECT_EQ(tradeDate(), "11");
    SandboxMarketClock::of(&broker)->setPinnedMSecsSinceEpoch(hk(6, 11, 0));
    EXPECT_EQ(tradeDate(), "00");
}

// The fixture starts at 10:00 and the clock is set back to 09:40, so trades already on the tape
// lie in the future. They must be gone and not merely hidden.
TEST_F(SandboxDayTapeTcpTest, SettingTheClockSeedsTheDaySoFarAgain)
{
    SandboxMarketClock::of(&broker)->setPinnedMSecsSinceEpoch(hk(2, 9, 40));
    const HqMinuteLineDataResponse early = minutes("00700.HK", "10000");
    // The open's minute, 09:31 to 09:40, and the minute to 09:41 begun.
    EXPECT_EQ(early.data_size(), 12);
    EXPECT_EQ(early.data(early.data_size() - 1).klinedatetime(), "0941");
    EXPECT_LE(SandboxDayTape::of(&broker)->lastTrade(QStringLiteral("00700.HK"))->msecs, hk(2, 9, 40));
}

// A few generated US securities: the first of each exchange, a Chinese
// company, one under a dollar and an ETF.
QList<const SandboxSecurity *> generatedUsSample(const SandboxMarket &market)
{
    using Lists = SandboxUSAShareLists;
    // The order matters to the caller, which slices the list by position: the three exchanges
    // first, then the Chinese company, the cheap stock and the fund. The list only points to
    // securities and does not own them.
    QList<const SandboxSecurity *> out;
    for (const Lists::UsList list : {Lists::UsList::Nyse, Lists::UsList::Amex,
                                     Lists::UsList::Nasdaq, Lists::UsList::ChinaConcept})
        out.append(Lists::usMembers(market, list).constLast());
    for (const SandboxSecurity *s : Lists::usMembers(market, Lists::UsList::All)) {
        // Prices are in thousandths, so under 1000 is under a dollar. Without such a stock the
        // sample has five entries, and the caller's check for six fails.
        if (s->previousClose < 1000) {
            out.append(s);
            break;
        }
    }
    out.append(Lists::etfMembers(market, QString(), QString()).constLast());
    return out;
}

// A generated US security's list row, snapshot, minutes and day totals tell
// one day: while New York trades (asked at the seeding, and first asked
// after the market has moved on) and after its close, when its minutes are
// the whole session's.
TEST_F(SandboxDayTapeTcpTest, AGeneratedUsSecurityTellsOneDayInItsRowSnapshotAndMinutes)
{
    const QList<const SandboxSecurity *> sample = generatedUsSample(broker.market());
    ASSERT_EQ(sample.size(), 6);
    // The slots are the number of minute rows expected at the moment of the call, as the day is
    // longer each time.
    const auto agree = [this](const QList<const SandboxSecurity *> &securities, const char *when,
                              int slots) {
        for (const SandboxSecurity *security : securities) {
            const QString code = security->securityCode;
            SCOPED_TRACE(testing::Message() << when << " " << code.toStdString());
            const SandboxDayTotals day = *SandboxDayTape::of(&broker)->totals(code);
            ASSERT_GT(day.volume, 0);
            // A day whose high and low coincide would mean that its extremes were never taken from
            // a walk of prices.
            EXPECT_LT(day.low, day.high);
            const HqDetailBySecurityCodesVO row =
                SandboxHKBoards::record(broker.market(), *security);
            EXPECT_EQ(QString::fromStdString(row.volume()),
                      SandboxHKBoards::volumeText(double(day.volume)));
            EXPECT_EQ(QString::fromStdString(row.turnover()),
                      SandboxHKBoards::volumeText(day.amount));
            EXPECT_EQ(row.openprice(),
                      SandboxMarket::priceText(day.open, security->decimals).toStdString());
            EXPECT_EQ(row.highprice(),
                      SandboxMarket::priceText(day.high, security->decimals).toStdString());
            EXPECT_EQ(row.lowprice(),
                      SandboxMarket::priceText(day.low, security->decimals).toStdString());
            EXPECT_EQ(row.lastprice(),
                      SandboxMarket::priceText(day.last, security->decimals).toStdString());

            HqBasicDataQueryBasicRequest query;
            query.set_securitycode(code.toStdString());
            const PBResponse *response =
                quote->answer(quote->request(SandboxTimeShare::kBasicRequest, &query));
            HqQueryBasicResponse basic;
            ASSERT_TRUE(response && response->payload().UnpackTo(&basic));
            EXPECT_EQ(basic.data().volume(), std::to_string(day.volume));
            EXPECT_EQ(basic.data().lastprice(),
                      SandboxMarket::priceText(day.last, security->decimals).toStdString());

            // The list row's intraday chart: the day's minutes, adding up to it.
            const HqMinuteLineDataResponse chart = minutes(code.toLatin1().constData(), "20000");
            // Checked before the rows are read, since the last one is addressed by this count
            // below.
            ASSERT_EQ(chart.data_size(), slots);
            qint64 volume = 0;
            qint64 busy = 0;
            for (const HqMinuteLineDataVO &m : chart.data()) {
                volume += std::stoll(m.volume());
                busy += m.volume() != "0" ? 1 : 0;
            }
            EXPECT_EQ(volume, day.volume);
            // More than nine in ten minutes need a volume: at 390 rows at least 352 of them, at 91
            // rows at least 82.
            EXPECT_GT(busy * 10, qint64(slots) * 9) << "nearly every minute trades";
            EXPECT_EQ(chart.data(0).klinedatetime(), "0931");
            EXPECT_EQ(chart.data(slots - 1).price(),
                      SandboxMarket::priceText(day.last, security->decimals).toStdString());
        }
    };
    // 11:00 in New York: 90 minutes of its day and the one to 11:01 begun,
    // the clock running on.
    SandboxMarketClock::of(&broker)->runFrom(at("America/New_York", 2, 11, 0));
    // Only the first three are asked at this point. The other three get their first request after
    // 70 rounds, so both ways of starting a tape are covered. Rows from 09:31 to 11:01 make 91.
    agree(sample.mid(0, 3), "at the seeding", 91);
    time.advance(70 * SandboxBroker::kDefaultPushIntervalMs);
    agree(sample, "after the market moved on", 92); // 11:01:10, in the minute to 11:02
    // After the close the last session in full, standing still.
    SandboxMarketClock::of(&broker)->runFrom(at("America/New_York", 2, 17, 30));
    agree(sample.mid(3), "after the close", 390);
    // Its after-hours chart goes on from the session's close.
    for (const SandboxSecurity *security : sample) {
        SCOPED_TRACE(security->securityCode.toStdString());
        const auto after = SandboxPrePostMinutes::minutes(
            broker.market(), security->securityCode,
            SandboxMarketClock::of(&broker)->currentMSecsSinceEpoch());
        ASSERT_TRUE(after);
        EXPECT_EQ(after->data_size(), 91); // 16:00 ... 17:30
        // The after-hours chart measures its changes against the session's last price, so that
        // price must be the tape's and not the close of the day before.
        const qint64 close = SandboxDayTape::of(&broker)->totals(security->securityCode)->last;
        EXPECT_EQ(after->pdate().precloseprice(),
                  SandboxMarket::priceText(close, security->decimals).toStdString());
    }
    // A copy of the totals, kept to show that neither the rounds after the close nor the hours
    // after midnight change them.
    const SandboxDayTotals closed =
        *SandboxDayTape::of(&broker)->totals(sample.constFirst()->securityCode);
    time.advance(5 * SandboxBroker::kDefaultPushIntervalMs);
    agree(sample, "after the close and five pushes", 390);
    EXPECT_EQ(SandboxDayTape::of(&broker)->totals(sample.constFirst()->securityCode)->volume,
              closed.volume);
    // Past New York's midnight, until its pre-market opens at 04:00, the
    // same session in full: its rows do not fall to no volume.
    SandboxMarketClock::of(&broker)->runFrom(at("America/New_York", 3, 1, 30));
    agree(sample, "in the small hours", 390);
    EXPECT_EQ(SandboxDayTape::of(&broker)->totals(sample.constFirst()->securityCode)->volume,
              closed.volume);
    // At 04:00 the new day starts, with nothing traded yet.
    SandboxMarketClock::of(&broker)->runFrom(at("America/New_York", 3, 4, 30));
    for (const SandboxSecurity *security : sample)
        EXPECT_EQ(broker.market().quote(security->securityCode)->volume, 0) << security->securityCode.toStdString();
}

// While New York trades, a subscribed generated US stock's ticks are its
// tape's new trades, and its quote pushes carry the tape's day.
TEST_F(SandboxDayTapeTcpTest, AGeneratedUsStocksTicksAreItsTapesTrades)
{
    SandboxMarketClock::of(&broker)->runFrom(at("America/New_York", 2, 11, 0));
    // Three rounds pass without a subscriber. The ticks that follow must fit a day that had moved
    // on by itself.
    time.advance(3 * SandboxBroker::kDefaultPushIntervalMs); // moved on before anyone asks
    const SandboxSecurity *stock = generatedUsSample(broker.market()).constFirst();
    const QByteArray code = stock->securityCode.toLatin1();
    const QString related = sandboxTcpRelated({{code.constData(), "20000"}});
    ASSERT_NE(push->answer(push->subscribe(9, QStringLiteral("11"), related)), nullptr);
    ASSERT_NE(push->answer(push->subscribe(9, QStringLiteral("14"), related)), nullptr);
    time.advance(4 * SandboxBroker::kDefaultPushIntervalMs);
    ASSERT_TRUE(push->drain());
    const QList<TradeTickerNotify> ticks =
        pushed<TradeTickerNotify>(SandboxTapePushes::kTickPush, code);
    // Four rounds pass and three ticks are enough. The number received then decides how many of
    // the tape's latest trades are fetched, so the two lists line up index by index.
    ASSERT_GE(ticks.size(), 3);
    const SandboxDayTape *tape = SandboxDayTape::of(&broker);
    const QList<SandboxTrade> last = tape->latestTrades(stock->securityCode, int(ticks.size()));
    for (qsizetype i = 0; i < ticks.size(); ++i) {
        EXPECT_EQ(ticks.at(i).quantity(), SandboxMarket::tickQuantityText(last.at(i).quantity).toStdString());
        EXPECT_EQ(ticks.at(i).price(),
                  SandboxMarket::priceText(last.at(i).price, stock->decimals).toStdString());
    }
    const QList<StatisticsNotify> quotes =
        pushed<StatisticsNotify>(SandboxTapePushes::kQuotePush, code);
    ASSERT_FALSE(quotes.isEmpty());
    const SandboxDayTotals day = *tape->totals(stock->securityCode);
    // The last quote push and the totals describe the same moment, because no time passes after
    // the push client was drained.
    EXPECT_EQ(quotes.constLast().volume(), std::to_string(day.volume));
    EXPECT_EQ(day.volume, broker.market().quote(stock->securityCode)->volume);
    qint64 traded = 0;
    // Adds up the whole day, the part before the subscription too, so trades missing from the
    // morning would show as a difference.
    for (const SandboxTrade &t : tape->trades(stock->securityCode))
        traded += t.quantity;
    EXPECT_EQ(traded, day.volume);
}

// A US index or block trades its members' day: its volume and turnover are
// their sums, its open, high, low and last their weighted change, in its
// list row, its tape and its minutes; while New York trades too.
TEST_F(SandboxDayTapeTcpTest, AUsIndexOrBlockTellsItsMembersDay)
{
    // Two kinds of blocks and two indexes, so that securities made up of few and of many members
    // go through the same check.
    const QStringList codes = {
        SandboxUSAShareLists::blocksOfType("20006").constFirst().securityCode,
        SandboxUSAShareLists::blocksOfType("20007").constLast().securityCode, QStringLiteral("DJI"),
        QStringLiteral("IXIC")};
    const auto agree = [this, &codes](const char *when) {
        const SandboxMarket &market = broker.market();
        const SandboxDayTape *tape = SandboxDayTape::of(&broker);
        for (const QString &code : codes) {
            SCOPED_TRACE(testing::Message() << when << " " << code.toStdString());
            // Pairs of a member's code and its weight. The expected values below are computed from
            // the members' own tapes.
            const QList<std::pair<QString, double>> weights = market.indexWeights(code);
            ASSERT_FALSE(weights.isEmpty());
            qint64 volume = 0;
            double amount = 0;
            double openChange = 0;
            for (const auto &[member, weight] : weights) {
                const SandboxDayTotals m = *tape->totals(member);
                volume += m.volume;
                amount += m.amount;
                // The open follows from the members' opens as weighted changes. With weights 0.6
                // and 0.4 and members opening 1 % up and 0.5 % down, the change is 0.006 - 0.002 =
                // 0.004, so a previous close of 1000000 opens at 1004000.
                openChange +=
                    weight * (double(m.open) / double(market.quote(member)->preClose) - 1.0);
            }
            const SandboxQuote q = *market.quote(code);
            const SandboxDayTotals day = *tape->totals(code);
            EXPECT_EQ(day.volume, volume);
            // The tolerance is relative, a billionth of the amount, because sums of doubles taken
            // in another order differ by more the larger they are.
            EXPECT_NEAR(day.amount, amount, amount * 1e-9);
            EXPECT_EQ(q.volume, volume);
            EXPECT_NEAR(q.turnover, amount, amount * 1e-9);
            EXPECT_EQ(day.open, q.open);
            // Ten thousandths, or 0.01 of a point, leave room for rounding the price to a whole
            // step.
            EXPECT_NEAR(double(day.open), double(q.preClose) * (1.0 + openChange), 10.0);
            EXPECT_EQ(day.last, q.last);
            EXPECT_EQ(q.high, day.high);
            EXPECT_EQ(q.low, day.low);
            EXPECT_LT(day.low, day.high);
            const QList<SandboxMinute> points = tape->minutes(code);
            ASSERT_FALSE(points.isEmpty());
            // The last minute's running sum must reach the members' total, so the chart and the
            // row show the same volume.
            EXPECT_EQ(points.constLast().sumVolume, volume);
            const SandboxSecurity *s = market.security(code);
            const HqDetailBySecurityCodesVO row = SandboxHKBoards::record(market, *s);
            EXPECT_EQ(QString::fromStdString(row.volume()),
                      SandboxHKBoards::volumeText(double(volume)));
            // Compared as text, the way a reader sees them. An open equal to the high, or a low
            // equal to it, would be the sign of a flat, unfilled day.
            EXPECT_NE(row.openprice(), row.highprice());
            EXPECT_NE(row.lowprice(), row.highprice());
        }
    };
    // The fixture's 10:00 in Hong Kong is evening in New York, so this first call sees the last
    // session in full.
    agree("after the close");
    SandboxMarketClock::of(&broker)->runFrom(at("America/New_York", 2, 11, 0));
    agree("while New York trades");
    time.advance(5 * SandboxBroker::kDefaultPushIntervalMs);
    agree("after five pushes");
}

// Every ranking is read from both ends (risers and fallers, inflow and
// outflow): neither end repeats a row, and the two ends share none, even
// where every row ties, as a closed market's five-minute speeds do.
TEST(SandboxRankings, NoRankingRepeatsARowFromEitherEnd)
{
    const SandboxMarket market;
    using Page = std::function<QStringList(const QString &order)>;
    // Generic, as the answers are of different message types that share only rows with a security
    // code. The lambda after it does the same for rows that carry an industry code.
    const auto codesOf = [](const auto &answer) {
        QStringList codes;
        for (const auto &row : answer.data())
            codes.append(QString::fromStdString(row.securitycode()));
        return codes;
    };
    const auto blocksOf = [](const auto &answer) {
        QStringList codes;
        for (const auto &row : answer.data())
            codes.append(QString::fromStdString(row.industrycode()));
        return codes;
    };
    // Kept in a variable for the whole test because the first case below refers to it whenever it
    // is called.
    const QList<const SandboxSecurity *> usMain =
        SandboxUSAShareLists::usMembers(market, SandboxUSAShareLists::UsList::All)
            .mid(0, SandboxHotMarketLists::kUsMainCount);
    const auto simple = [&](const char *key) -> Page {
        // The returned function outlives this call, so the key and the helper are captured by
        // value. Only the market, which lives to the end of the test, is taken by reference.
        return [&market, codesOf, key](const QString &order) {
            return codesOf(
                SandboxHotRankings::simplePage(market, QLatin1String(key), order, 0, 10));
        };
    };
    const auto blocks = [&](const char *dataType) -> Page {
        return [&market, blocksOf, dataType](const QString &order) {
            return blocksOf(
                SandboxHotTiles::blockPage(market, QLatin1String(dataType), order, 0, 10));
        };
    };
    const QList<std::pair<const char *, Page>> cases = {
        {"US five-minute speed",
         [&](const QString &order) {
             return codesOf(SandboxHKBoards::sortedPage(market, usMain, QStringLiteral("speed"),
                                                        order, 0, 10));
         }},
        {"Hong Kong speed", simple("speed")},
        {"Hong Kong change", simple("highAndLowLimited")},
        {"Hong Kong turnover", simple("turnOver")},
        {"Hong Kong swing",
         [&](const QString &order) {
             return codesOf(SandboxHotRankings::swingPage(market, order, 0, 10));
         }},
        {"US pre/after-hours",
         [&](const QString &order) {
             return codesOf(SandboxHotMarketLists::prePostPage(market, order, 0, 10));
         }},
        {"US fund flow",
         [&](const QString &order) {
             return codesOf(SandboxHotTiles::fundFlowPage(market, 2, order, 0, 10));
         }},
        {"US industries", blocks("20006")},
        {"US concepts", blocks("20007")},
        {"US industry list",
         [&](const QString &order) {
             return blocksOf(
                 SandboxLeadBlocks::industryPage(market, QStringLiteral("20000"), order, 0, 10));
         }},
    };
    for (const auto &[name, page] : cases) {
        SCOPED_TRACE(name);
        // The first ten rows from each end. A ranking needs at least twenty rows for the two pages
        // to have nothing in common.
        const QStringList desc = page(QStringLiteral("DESC"));
        const QStringList asc = page(QStringLiteral("ASC"));
        ASSERT_EQ(desc.size(), 10);
        ASSERT_EQ(asc.size(), 10);
        // A set drops repeated codes, so a size of ten means that the ten rows were all different.
        const QSet<QString> top(desc.cbegin(), desc.cend());
        const QSet<QString> bottom(asc.cbegin(), asc.cend());
        EXPECT_EQ(top.size(), 10);
        EXPECT_EQ(bottom.size(), 10);
        // Ties need an order that turns round with the direction. If tied rows kept the same order
        // both ways, a ranking where all rows tie would show the same ten at either end.
        EXPECT_FALSE(top.intersects(bottom))
            << desc.join(u',').toStdString() << " / " << asc.join(u',').toStdString();
    }
}

// A generated stock first asked ten seconds into a minute: the trade of the
// minute still running is stamped by then, not at the minute's middle, so
// no tick is ahead of the clock and the ticks pushed after it follow it.
TEST_F(SandboxDayTapeTcpTest, AGeneratedStockTapedInTheMiddleOfAMinuteHasNoTradeAheadOfTheClock)
{
    const SandboxMarket &market = broker.market();
    const SandboxDayTape *tape = SandboxDayTape::of(&broker);
    for (const char *dataType : {"30000", "10000"}) {
        QByteArray code;
        for (qsizetype i = market.builtInCount(); i < market.securities().size() && code.isEmpty();
             ++i)
            if (market.securities().at(i).dataType == QLatin1String(dataType))
                code = market.securities().at(i).securityCode.toLatin1();
        ASSERT_FALSE(code.isEmpty()) << dataType;
        SCOPED_TRACE(code.constData());
        // The first stock is asked at 10:00:10. The second, after 30 more rounds and another ten,
        // is asked at 10:00:50, so two different places within a minute are tried.
        time.advance(10 * SandboxBroker::kDefaultPushIntervalMs);
        const qint64 asked = market.now();
        // The answer is not used. The request is made because it is what tapes the stock.
        minutes(code.constData(), dataType);
        ASSERT_TRUE(tape->hasTape(QString::fromLatin1(code)));
        const QList<SandboxTrade> taped =
            SandboxTicks::dayTrades(market, tape, QString::fromLatin1(code), asked);
        ASSERT_FALSE(taped.isEmpty());
        EXPECT_LE(taped.constLast().msecs, asked);
        // The tape made at the request must end on the price the market already quotes, or the
        // next tick would jump.
        EXPECT_EQ(taped.constLast().price, market.quote(QString::fromLatin1(code))->last);

        for (int i = 0; i < 30; ++i)
            time.advance(SandboxBroker::kDefaultPushIntervalMs);
        const QList<SandboxTrade> day =
            SandboxTicks::dayTrades(market, tape, QString::fromLatin1(code), market.now());
        ASSERT_GT(day.size(), taped.size());
        // Neighbours may share a moment but not run backwards. The seeded trades and the live ones
        // are checked as one list, with the seam between them.
        for (qsizetype i = 1; i < day.size(); ++i)
            ASSERT_LE(day.at(i - 1).msecs, day.at(i).msecs) << "trade " << day.at(i).number;
        EXPECT_LE(day.constLast().msecs, market.now());
    }
}

// An earlier day's net inflow stays what it was while today trades, a share
// of that day's own turnover (it grew with today's, so yesterday's bar of the
// five days rose all day).
TEST_F(SandboxDayTapeTcpTest, TheEarlierDaysNetInflowsStayPutWhileTodayTrades)
{
    for (const char *code : {"00700.HK", "600519.SH"}) {
        SCOPED_TRACE(code);
        const QString c = QString::fromLatin1(code);
        const std::optional<HqPublicQueryMultiFundFlowResponse> before =
            SandboxFundFlow::multiDay(broker, c, 5);
        // A minute of trading between two readings of the same figures. The second stock simply
        // starts from where the first left the clock.
        for (int i = 0; i < 60; ++i)
            time.advance(SandboxBroker::kDefaultPushIntervalMs);
        const std::optional<HqPublicQueryMultiFundFlowResponse> after =
            SandboxFundFlow::multiDay(broker, c, 5);
        ASSERT_TRUE(before && after);
        ASSERT_EQ(before->data_size(), 5);
        ASSERT_EQ(after->data_size(), 5);
        // Shows that time really had an effect, since otherwise the equal figures of the earlier
        // days would prove nothing.
        EXPECT_NE(before->data(4).fundflow(), after->data(4).fundflow()) << "today trades on";
        QHash<QString, double> turnovers;
        for (const SandboxChartHistory::Bar &bar : SandboxChartHistory::bars(
                 broker.market(), *broker.market().security(c), 2, 0, broker.market().now()))
            turnovers.insert(bar.day.toString(QStringLiteral("yyyy-MM-dd")), bar.turnover);
        for (int i = 0; i < 4; ++i) {
            SCOPED_TRACE(after->data(i).date());
            EXPECT_EQ(after->data(i).date(), before->data(i).date());
            EXPECT_EQ(after->data(i).fundflow(), before->data(i).fundflow());
            const double turnover = turnovers.value(QString::fromStdString(after->data(i).date()));
            // A date without a bar gives a turnover of zero from the lookup, so this catches a
            // missing day as well as an empty one.
            ASSERT_GT(turnover, 0);
            // The net may be negative, hence the absolute value. For a turnover of 1,000,000 it
            // may reach 300,000, and the extra 0.01 allows for rounding in the text.
            EXPECT_LE(std::abs(std::stod(after->data(i).fundflow())), turnover * 0.3 + 0.01);
        }
    }
}

// A generated stock's first ask of its fund flow of the day tapes it, so the
// page's figures count its morning's trades (they answered zeros until its
// minutes had been asked), and the fund-flow ranking then tells the page's net.
TEST_F(SandboxDayTapeTcpTest, AGeneratedStocksFundFlowCountsItsMorningAndTheRankingTellsTheSame)
{
    const SandboxMarket &market = broker.market();
    const SandboxDayTape *tape = SandboxDayTape::of(&broker);
    // A minute of rounds first, so that untaped stocks have traded before anyone asks for them.
    time.advance(60 * SandboxBroker::kDefaultPushIntervalMs);
    for (const auto &[dataType, digit] : {std::pair{"10000", 1}, std::pair{"30000", 3}}) {
        QString code;
        // Wants a stock that has no tape yet but does have volume. With a tape the first ask would
        // test nothing, and without volume there would be no morning to count.
        for (qsizetype i = market.builtInCount(); i < market.securities().size() && code.isEmpty();
             ++i)
            if (market.securities().at(i).dataType == QLatin1String(dataType) &&
                !tape->hasTape(market.securities().at(i).securityCode) &&
                market.quote(market.securities().at(i).securityCode)->volume > 0)
                code = market.securities().at(i).securityCode;
        ASSERT_FALSE(code.isEmpty()) << dataType;
        SCOPED_TRACE(code.toStdString());
        // This call must come before the check of the tape below, because it is what creates it.
        const std::optional<HqPublicFundDistributionResponse> split =
            SandboxFundFlow::distribution(broker, code);
        ASSERT_TRUE(split);
        ASSERT_TRUE(tape->hasTape(code));
        // The split is read from the tape directly and serves as the reference for the page, the
        // five days and the ranking.
        const double net = SandboxFundFlow::todaySplit(*tape, code).net();
        EXPECT_NE(std::stod(split->data().retailbuy()) + std::stod(split->data().retailsell()),
                  0.0);
        EXPECT_EQ(split->data().fundflow(), SandboxFundFlow::amountText(net).toStdString());
        const std::optional<HqPublicQueryMultiFundFlowResponse> days =
            SandboxFundFlow::multiDay(broker, code, 5);
        ASSERT_TRUE(days && days->data_size() == 5);
        EXPECT_EQ(days->data(4).fundflow(), split->data().fundflow());
        bool ranked = false;
        // The limit is large enough to bring the whole ranking in one answer, so the stock is
        // found wherever it ranks. The tape is passed in so that taped stocks are ranked by their
        // own trades.
        const HqPublicQueryFundFlowListResponse ranking =
            SandboxHotTiles::fundFlowPage(market, digit, QStringLiteral("DESC"), 0, 100000, tape);
        for (const HqFundFlowListVO &row : ranking.data())
            if (row.securitycode() == code.toStdString()) {
                ranked = true;
                EXPECT_EQ(row.fundflow(), split->data().fundflow());
            }
        // Without this flag a stock missing from the ranking would pass, as the comparison inside
        // the loop would never run.
        EXPECT_TRUE(ranked);
    }
    // The US ranking makes no seeded stock's trades: its steps would then
    // append to every one of them.
    QList<QString> seeded;
    for (qsizetype i = market.builtInCount(); i < market.securities().size(); ++i) {
        const QString code = market.securities().at(i).securityCode;
        // These have a tape with the day's figures but no list of trades made for it yet. That is
        // the state the ranking must leave alone.
        if (market.securities().at(i).marketDigit() == 2 && tape->hasTape(code) &&
            !tape->hasTrades(code))
            seeded.append(code);
    }
    ASSERT_GT(seeded.size(), 100);
    // Called only for what it might do to the tapes, so the page itself is thrown away. All
    // securities are checked afterwards, not just the ten on the page, because ranking has to look
    // at each candidate.
    SandboxHotTiles::fundFlowPage(market, 2, QStringLiteral("DESC"), 0, 10, tape);
    for (const QString &code : seeded)
        ASSERT_FALSE(tape->hasTrades(code)) << code.toStdString();
}

} // namespace
