/*
 * Drives sandbox markets step by step and compares their quotes, books, broker queues and push
 * messages with what the steps must have produced. Prices are integers in thousandths, so price
 * grids and limits are checked exactly. With the same seed and the same calls two markets give the
 * same values, which lets the tests run one market beside another or beside a copy of itself. A
 * fresh market stands at its opening prices and has no trade to push, so most tests step it before
 * they read it. Where dates matter, the time comes from a QZVirtualTimeScope or from a clock set
 * on the market.
 */
#include "sandbox/SandboxMarket.h"
#include "platform/QZVirtualTime.h"
#include "sandbox/SandboxPushBuilder.h"

#include "ConnectionAndPushMessages.pb.h"

#include <QDateTime>
#include <QTimeZone>

#include <gtest/gtest.h>

namespace {

// Collects the last price of every security after every step, so two runs compare equal only if
// they agree all the way and not just at the end. The market passed in stays moved by that many
// steps.
QList<qint64> sandboxMarketTestPrices(SandboxMarket &market, int steps)
{
    QList<qint64> prices;
    for (int i = 0; i < steps; ++i) {
        market.step();
        for (const SandboxSecurity &s : market.securities())
            prices.append(market.quote(s.securityCode)->last);
    }
    return prices;
}

TEST(SandboxMarketTest, UniverseCoversTheThreeMarketsWithTheirDataTypes)
{
    const SandboxMarket market;
    struct Case
    {
        const char *code;
        const char *dataType;
        int lotSize;
    };
    // The first digit of the data type is the market: 1 for Hong Kong, 2 for the US, 3 for the A
    // shares. Lot sizes differ by security within a market, as 100 and 400 do for two Hong Kong
    // stocks.
    for (const Case &c :
         {Case{"00700.HK", "10000", 100}, Case{"09988.HK", "10000", 100},
          Case{"00005.HK", "10000", 400}, Case{"18888.HK", "10003", 5000},
          Case{"55555.HK", "10004", 10000}, Case{"HSI.HK", "10001", 1}, Case{"AAPL", "20000", 1},
          Case{"TSLA", "20000", 1}, Case{"QQQ", "20000", 1}, Case{"IXIC", "20001", 1},
          Case{"600519.SH", "30000", 100}, Case{"000001.SZ", "30000", 100},
          Case{"000001.SH", "30001", 1}}) {
        SCOPED_TRACE(c.code);
        const SandboxSecurity *s = market.security(QString::fromLatin1(c.code));
        // Fatal, because an unknown code gives a null pointer and s is read on the next line.
        ASSERT_NE(s, nullptr);
        EXPECT_EQ(s->dataType, QLatin1String(c.dataType));
        EXPECT_EQ(s->lotSize, c.lotSize);
        EXPECT_FALSE(s->name.isEmpty());
        EXPECT_GT(s->previousClose, 0);
        const SandboxQuote q = market.quote(s->securityCode).value();
        // No step has been taken, so the last price is still the open. The previous close is a
        // price of its own and need not equal it.
        EXPECT_EQ(q.last, q.open);
        EXPECT_EQ(q.preClose, s->previousClose);
    }
    EXPECT_EQ(market.security(QStringLiteral("00700.HK"))->name, QStringLiteral("腾讯控股"));
    // A warrant names its stock by code; pushes for the warrant use it to carry the stock's price.
    EXPECT_EQ(market.security(QStringLiteral("18888.HK"))->underlying, QStringLiteral("00700.HK"));
    EXPECT_EQ(market.security(QStringLiteral("NOSUCH")), nullptr);
    EXPECT_FALSE(market.quote(QStringLiteral("NOSUCH")).has_value());
}

TEST(SandboxMarketTest, SameSeedGivesSamePricesAndAnotherSeedDiffers)
{
    SandboxMarket a(7);
    SandboxMarket b(7);
    SandboxMarket c(8);
    // This moves a by 200 steps, so b and c have to be walked just as far before the lists can be
    // compared.
    const QList<qint64> pa = sandboxMarketTestPrices(a, 200);
    EXPECT_EQ(pa, sandboxMarketTestPrices(b, 200));
    EXPECT_NE(pa, sandboxMarketTestPrices(c, 200));

    // Prices do not depend on when the steps happen.
    QZVirtualTimeScope time;
    // The same seed once more, now with uneven pauses of 0, 137, 274 and more milliseconds before
    // the steps. The prices are also collected one step at a time, which must join up to the same
    // list as 200 in one go.
    SandboxMarket d(7);
    QList<qint64> pd;
    for (int i = 0; i < 200; ++i) {
        time.advance(137 * i);
        pd.append(sandboxMarketTestPrices(d, 1));
    }
    EXPECT_EQ(pa, pd);

    // A reset has to restore the prices and the random draws together: with the draws left
    // running, the second walk would differ from the first.
    a.reset(7);
    EXPECT_EQ(a.stepCount(), 0);
    EXPECT_EQ(sandboxMarketTestPrices(a, 200), pa);
}

TEST(SandboxMarketTest, StepsOfOneSecurityWalkItAsWholeStepsDo)
{
    SandboxMarket whole;
    QStringList codes{QStringLiteral("00700.HK"), QStringLiteral("AAPL"), QStringLiteral("600519.SH"),
                      QStringLiteral("IXIC"), QStringLiteral("HSI.HK")};
    // The first generated security of each market, which draws from its own stream.
    const QList<SandboxSecurity> all = whole.securities();
    // Takes one generated security for each market by the leading digit of its data type. The
    // search starts after the built-in ones, which come first in the list.
    for (const QChar market : {QLatin1Char('1'), QLatin1Char('2'), QLatin1Char('3')}) {
        for (int i = whole.builtInCount(); i < all.size(); ++i) {
            if (all.at(i).dataType.startsWith(market)) {
                codes.append(all.at(i).securityCode);
                break;
            }
        }
    }
    for (const QString &code : std::as_const(codes)) {
        SCOPED_TRACE(code.toStdString());
        // whole is used for each code in turn, so it goes back to the start that the freshly made
        // alone has.
        whole.reset(SandboxMarket::kDefaultSeed);
        SandboxMarket alone;
        // A whole step falls on the 100th, 200th and 300th round. Both markets are compared after
        // each round, so the first draw out of line is reported with its step.
        for (int i = 0; i < 300; ++i) {
            whole.step();
            // Now and then a whole step between, which must go on from the same draws.
            if (i % 100 == 99)
                alone.step();
            else
                alone.stepOnly(code);
            ASSERT_EQ(alone.quote(code)->last, whole.quote(code)->last) << i;
            ASSERT_EQ(alone.quote(code)->volume, whole.quote(code)->volume) << i;
        }
        // A step of one security counts as a step like any other.
        EXPECT_EQ(alone.stepCount(), whole.stepCount());
    }
    // The others keep their prices.
    SandboxMarket alone;
    // Stepping one stock must leave the rest where they were: AAPL still stands at its open while
    // 00700.HK has moved.
    for (int i = 0; i < 50; ++i)
        alone.stepOnly(QStringLiteral("00700.HK"));
    EXPECT_EQ(alone.quote(QStringLiteral("AAPL"))->last, alone.quote(QStringLiteral("AAPL"))->open);
    EXPECT_NE(alone.quote(QStringLiteral("00700.HK"))->last, alone.quote(QStringLiteral("00700.HK"))->open);
}

// A market's speed is the change over the past minutes of steps, against
// the price at the newest minute mark that far back; a young run compares
// with the open, and a closed market's speed falls to nothing.
TEST(SandboxMarketTest, TheSpeedIsTheChangeOverThePastFiveMinutesOfSteps)
{
    const QString code = QStringLiteral("00700.HK");
    // The change is measured against the older price, and the test repeats the market's order of
    // operations closely enough for ASSERT_DOUBLE_EQ.
    const auto percent = [](qint64 now, qint64 then) { return double(now - then) * 100.0 / double(then); };
    SandboxMarket market;
    // At the open nothing has changed yet. An unknown code gives 0 as well, so the caller cannot
    // tell the two apart.
    EXPECT_EQ(market.speedPercent(code), 0.0);
    EXPECT_EQ(market.speedPercent(QStringLiteral("NOPE")), 0.0);
    const qint64 open = market.quote(code)->open;

    // One step a second: a minute mark every 60 steps.
    QHash<qint64, qint64> lastAt;
    bool moved = false;
    for (int i = 1; i <= 1000; ++i) {
        market.step();
        lastAt.insert(market.stepCount(), market.quote(code)->last);
        const qint64 last = market.quote(code)->last;
        // The newest mark at or before five minutes back.
        const qint64 back = market.stepCount() - 300;
        // Integer division rounds down to the minute mark: at step 400, back is 100 and the price
        // after step 60 is used. At step 310, back is 10 and the mark is 0, which was never
        // recorded, so the lookup falls back to the open.
        const double expected = back < 0 ? percent(last, open) : percent(last, lastAt.value(back / 60 * 60, open));
        ASSERT_DOUBLE_EQ(market.speedPercent(code), expected) << "step " << i;
        // The same rule with one minute: step 130 looks back to 70 and so to the mark at 60, while
        // step 90 looks back to 30 and still uses the open.
        ASSERT_DOUBLE_EQ(market.speedPercent(code, 1), percent(last, lastAt.value((market.stepCount() - 60) / 60 * 60,
                                                                                  open)))
            << "step " << i;
        moved = moved || expected != 0;
    }
    EXPECT_TRUE(moved);

    // Half-second steps: a minute is 120 steps, counted from the change.
    market.setStepInterval(500);
    // With the new interval the minute marks start over from here. The 200 steps that follow are
    // only 100 seconds, so no mark is five minutes old and this price is the one compared with.
    const qint64 atChange = market.quote(code)->last;
    for (int i = 0; i < 200; ++i)
        market.step();
    EXPECT_DOUBLE_EQ(market.speedPercent(code), percent(market.quote(code)->last, atChange));

    // Hong Kong closes: five minutes later its prices have not moved in them.
    market.setTrading(1, false);
    // The extra minute is needed because the reference sits on a minute mark. Counted from the
    // interval change, the close falls at step 200: after 600 more steps the mark would be 120,
    // still before it, while after 720 steps it is 240 and lies in the standstill.
    for (int i = 0; i < 5 * 120 + 120; ++i)
        market.step();
    EXPECT_EQ(market.speedPercent(code), 0.0);
    // AAPL's market was not closed, so its speed shows that the steps themselves went on.
    EXPECT_NE(market.speedPercent(QStringLiteral("AAPL")), 0.0);

    // A reset starts from the open again.
    market.reset(SandboxMarket::kDefaultSeed);
    // The reset also has to forget the old minute marks, or this would compare with a price of the
    // earlier run.
    EXPECT_EQ(market.speedPercent(code), 0.0);
}

TEST(SandboxMarketTest, PricesStayPositiveOnTheirGridAndWithinLimits)
{
    SandboxMarket market(99);
    for (int i = 0; i < 3000; ++i) {
        market.step();
        for (const SandboxSecurity &s : market.securities()) {
            const SandboxQuote q = market.quote(s.securityCode).value();
            ASSERT_GT(q.last, 0) << s.securityCode.toStdString();
            ASSERT_LE(q.low, q.last);
            ASSERT_GE(q.high, q.last);
            // An index is a computed value and is not held to a trading grid.
            if (!s.isIndex()) {
                // The grid depends on the price itself, so it is asked again for each price and
                // not once per security.
                const qint64 step = SandboxMarket::gridStep(s, q.last);
                ASSERT_EQ(q.last % step, 0) << s.securityCode.toStdString() << " " << q.last;
            }
            // The limit is ten per cent either way, written without division so that nothing is
            // rounded: a previous close of 1000 allows 900 to 1100, as 1100 * 10 equals 1000 * 11.
            if (SandboxMarket::hasPriceLimit(s)) {
                ASSERT_LE(q.last * 10, q.preClose * 11) << s.securityCode.toStdString();
                ASSERT_GE(q.last * 10, q.preClose * 9) << s.securityCode.toStdString();
            }
        }
    }
    const SandboxQuote tencent = market.quote(QStringLiteral("00700.HK")).value();
    EXPECT_GT(tencent.volume, 0);
    EXPECT_EQ(tencent.volume % 100, 0); // whole lots
    EXPECT_GT(tencent.turnover, 0);
    // Each step counts for the quote, so the number equals the loop's length.
    EXPECT_EQ(tencent.steps, 3000);
}

TEST(SandboxMarketTest, PriceStepFollowsTheHongKongSpreadTable)
{
    struct Case
    {
        int market;
        qint64 price;
        qint64 step;
    };
    // Prices are in thousandths, so 250 is 0.250. The upper edge belongs to the finer band: 250
    // steps by 1, while 251 already steps by 5. In the US cases the edge lies the other way, with
    // 1.000 stepping by a cent and 0.999 by a tenth of one.
    for (const Case &c :
         {Case{1, 250, 1}, Case{1, 251, 5}, Case{1, 500, 5}, Case{1, 501, 10}, Case{1, 10000, 10},
          Case{1, 10001, 20}, Case{1, 100000, 50}, Case{1, 200000, 100}, Case{1, 300000, 200},
          Case{1, 1000000, 500}, Case{1, 2000000, 1000}, Case{1, 5000000, 2000},
          Case{1, 9995000, 5000}, Case{2, 1000, 10}, Case{2, 999, 1}, Case{3, 1726000, 10}}) {
        EXPECT_EQ(SandboxMarket::priceStep(c.market, c.price), c.step)
            << c.market << " " << c.price;
    }
}

TEST(SandboxMarketTest, PriceTextKeepsTheDigitsAsked)
{
    // Digits beyond those asked for are cut, not rounded: 1500 with none gives "1", where rounding
    // would give "2".
    EXPECT_EQ(SandboxMarket::priceText(300200, 3), QStringLiteral("300.200"));
    EXPECT_EQ(SandboxMarket::priceText(300200, 2), QStringLiteral("300.20"));
    EXPECT_EQ(SandboxMarket::priceText(85, 3), QStringLiteral("0.085"));
    EXPECT_EQ(SandboxMarket::priceText(17047390, 2), QStringLiteral("17047.39"));
    EXPECT_EQ(SandboxMarket::priceText(-1500, 2), QStringLiteral("-1.50"));
    EXPECT_EQ(SandboxMarket::priceText(1500, 0), QStringLiteral("1"));
}

// Shortening begins at 100,000: 99,999 is still written out. At most two decimals are kept and the
// rest is cut, so 999,999 is "999.99K" and does not round up to "1M". Trailing zeros go, as in
// "23.5B".
TEST(SandboxMarketTest, TickQuantitiesAreShortenedAsTheServersWriteThem)
{
    const struct
    {
        qint64 quantity;
        const char *text;
    } cases[] = {
        {0, "0"},           {700, "700"},          {99'999, "99999"},        {100'000, "100K"},
        {580'000, "580K"},  {125'550, "125.55K"},  {999'999, "999.99K"},     {1'000'000, "1M"},
        {1'010'000, "1.01M"}, {1'019'999, "1.01M"}, {23'500'000'000, "23.5B"}, {2'000'000'000'000, "2T"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(SandboxMarket::tickQuantityText(c.quantity), QLatin1String(c.text)) << c.quantity;
}

TEST(SandboxMarketTest, OrderBookIsOrderedAroundTheLastPrice)
{
    SandboxMarket market;
    market.step();
    // The quote and the book are read after the same step; another step in between would move the
    // price that the book is built around.
    const SandboxQuote q = market.quote(QStringLiteral("00700.HK")).value();
    const SandboxMarket::OrderBook book = market.orderBook(QStringLiteral("00700.HK")).value();
    ASSERT_EQ(book.bids.size(), 10);
    ASSERT_EQ(book.asks.size(), 10);
    // The best bid stands at the last price itself and the asks begin above it, so the two sides
    // never meet.
    EXPECT_EQ(book.bids.first().price, q.last);
    EXPECT_GT(book.asks.first().price, book.bids.first().price);
    // Starts at 1 because each level is compared with the one before it. Bids fall and asks rise
    // away from the middle, and the levels are numbered from 1, not 0.
    for (int i = 1; i < 10; ++i) {
        EXPECT_LT(book.bids.at(i).price, book.bids.at(i - 1).price);
        EXPECT_GT(book.asks.at(i).price, book.asks.at(i - 1).price);
        EXPECT_EQ(book.bids.at(i).level, i + 1);
        EXPECT_EQ(book.bids.at(i).quantity % 100, 0);
        EXPECT_GT(book.asks.at(i).orders, 0);
    }
    // An index cannot be traded and has no book at all, which is different from an empty one. The
    // optional second argument below sets the depth, which is ten levels without it.
    EXPECT_FALSE(market.orderBook(QStringLiteral("HSI.HK")).has_value());
    EXPECT_EQ(market.orderBook(QStringLiteral("AAPL"), 5)->asks.size(), 5);
}

// A Hong Kong book stands on the spread table the orders are held to: a
// warrant at 0.010 shows no bid below it (it showed 0.009 to 0.006, which
// the same sandbox refused as orders).
TEST(SandboxMarketTest, AHongKongBookHasNoBidBelowTheSpreadTablesFloor)
{
    SandboxMarket market;
    for (int i = 0; i < 20; ++i)
        market.step();
    // Counts the securities at 0.020 or less, whose ten levels can come near the floor. At 0.012,
    // nine steps of 0.001 down would reach 0.003. Without such a security the loop would pass and
    // prove nothing, hence the check after it.
    int nearFloor = 0;
    for (const SandboxSecurity &s : market.securities()) {
        if (s.marketDigit() != 1)
            continue;
        const std::optional<SandboxMarket::OrderBook> book = market.orderBook(s.securityCode);
        // Hong Kong's indexes have no book and are passed over.
        if (!book)
            continue;
        if (market.quote(s.securityCode)->last <= 20)
            ++nearFloor;
        // A book near the floor may hold fewer bids than ten, so the loop takes the levels that
        // are there and does not count them.
        for (const auto &level : book->bids)
            ASSERT_GE(level.price, 10) << s.securityCode.toStdString() << " bid " << level.level;
    }
    EXPECT_GT(nearFloor, 0) << "no security trades near 0.01";
}

// The index future's book: its levels a point apart around its last price,
// in whole contracts. It once had no book, while its quote showed a bid
// and an ask.
TEST(SandboxMarketTest, TheIndexFuturesBookIsAPointALevel)
{
    SandboxMarket market;
    market.step();
    const QString code = QStringLiteral("HSIF.HK");
    const SandboxQuote q = market.quote(code).value();
    const std::optional<SandboxMarket::OrderBook> book = market.orderBook(code);
    ASSERT_TRUE(book);
    ASSERT_EQ(book->bids.size(), 10);
    ASSERT_EQ(book->asks.size(), 10);
    for (int i = 0; i < 10; ++i) {
        // A point is 1000 thousandths. With the last price at 17050 the bids run 17050, 17049 and
        // so on, and the asks start one point up at 17051.
        EXPECT_EQ(book->bids.at(i).price, q.last - 1000 * i) << i;
        EXPECT_EQ(book->asks.at(i).price, q.last + 1000 * (i + 1)) << i;
        // The future trades in single contracts, so one is enough here, unlike a stock whose
        // quantities are whole lots.
        EXPECT_GE(book->bids.at(i).quantity, 1) << i;
        EXPECT_GE(book->asks.at(i).quantity, 1) << i;
    }
}

TEST(SandboxMarketTest, BrokerQueueExistsForHongKongSecuritiesWithLevelSeparators)
{
    SandboxMarket market;
    const SandboxMarket::BrokerQueue queue = market.brokerQueue(QStringLiteral("00700.HK")).value();
    for (const QList<SandboxMarket::BrokerItem> *side : {&queue.bids, &queue.asks}) {
        ASSERT_FALSE(side->isEmpty());
        EXPECT_NE(side->first().type, QStringLiteral("S"));
        // In an item of type "S" the number counts the separators; in the others it has to be
        // positive. The separators are gathered apart so that their order and number are checked
        // in one comparison.
        QList<int> separators;
        for (const SandboxMarket::BrokerItem &item : *side) {
            if (item.type == QStringLiteral("S"))
                separators.append(item.item);
            else
                EXPECT_GT(item.item, 0);
        }
        EXPECT_EQ(separators, (QList<int>{1, 2, 3}));
    }
    // The queue is a Hong Kong feature of traded securities, so a US stock and a Hong Kong index
    // both give no value.
    EXPECT_FALSE(market.brokerQueue(QStringLiteral("AAPL")).has_value());
    EXPECT_FALSE(market.brokerQueue(QStringLiteral("HSI.HK")).has_value());
}

// The broker list reads the queues of the steps to come without moving the
// market; they must be the queues the market shows once it has moved.
TEST(SandboxMarketTest, BrokerQueueAheadIsTheQueueAfterThatManySteps)
{
    QZVirtualTimeScope time;
    SandboxMarket market;
    market.step();
    // A missing queue becomes an empty list. Two missing queues would therefore compare equal,
    // which is why the loop first checks that the moved market's list is not empty.
    const auto flat = [](const std::optional<SandboxMarket::BrokerQueue> &queue) {
        QStringList items;
        if (queue)
            for (const QList<SandboxMarket::BrokerItem> *side : {&queue->bids, &queue->asks})
                for (const SandboxMarket::BrokerItem &item : *side)
                    items << item.type + QString::number(item.item);
        return items;
    };
    // The copy takes over the whole state including the draws, so it can walk ahead while the
    // original stays put. Nothing it does may reach back into market.
    SandboxMarket moved = market;
    // The copy is stepped at the end of the round, so on entry it has moved exactly ahead steps.
    // The first round compares the present queue with ahead 0.
    for (qint64 ahead = 0; ahead < 4; ++ahead) {
        for (const QString &code : {QStringLiteral("00700.HK"), QStringLiteral("00005.HK")}) {
            SCOPED_TRACE(QString(code + QLatin1Char('+') + QString::number(ahead)).toStdString());
            EXPECT_FALSE(flat(moved.brokerQueue(code)).isEmpty());
            EXPECT_EQ(flat(market.brokerQueueAhead(code, ahead)), flat(moved.brokerQueue(code)));
        }
        moved.step();
    }
    // Shows that the queues do change from step to step; a queue that never moved would pass the
    // loop above as well.
    EXPECT_NE(flat(market.brokerQueueAhead(QStringLiteral("00700.HK"), 1)),
              flat(market.brokerQueueAhead(QStringLiteral("00700.HK"), 2)));
    EXPECT_FALSE(market.brokerQueueAhead(QStringLiteral("AAPL"), 3).has_value());
}

// A market's new day has no open, high or low (0) until it trades; its
// first trade opens it, and the other markets keep theirs.
TEST(SandboxMarketTest, ARolledDayHasNoOpenHighOrLowUntilItsFirstTrade)
{
    QZVirtualTimeScope time;
    SandboxMarket market;
    for (int i = 0; i < 3; ++i)
        market.step();
    const SandboxQuote hongKong = *market.quote(QStringLiteral("00700.HK"));
    // Rolls the US market alone, which is the market with digit 2.
    market.rollDay(2, QDate(2026, 12, 15));
    EXPECT_EQ(market.quote(QStringLiteral("00700.HK"))->open, hongKong.open);
    // A stock, an index after its members and a generated US stock.
    QStringList codes{QStringLiteral("AAPL"), QStringLiteral("IXIC")};
    for (const SandboxSecurity &s : market.securities())
        if (!market.isBuiltIn(s.securityCode) && s.marketDigit() == 2 && !s.isIndex()) {
            codes << s.securityCode;
            break;
        }
    // Fatal, since without a generated US stock the loops below would quietly check one kind less.
    ASSERT_EQ(codes.size(), 3);
    for (const QString &code : std::as_const(codes)) {
        SCOPED_TRACE(code.toStdString());
        const SandboxQuote q = *market.quote(code);
        // The last price of the old day becomes the previous close and stays as the last price
        // until a trade replaces it.
        EXPECT_EQ(q.preClose, q.last);
        EXPECT_EQ(q.open, 0);
        EXPECT_EQ(q.high, 0);
        EXPECT_EQ(q.low, 0);
        // The finished day is kept as a session with its own open and low, taken before the quote
        // was cleared to 0.
        ASSERT_EQ(market.sessions(code).size(), 1);
        EXPECT_GT(market.sessions(code).constFirst().quote.open, 0);
        EXPECT_GT(market.sessions(code).constFirst().quote.low, 0);
    }
    // One step is one trade, so open, high, low and last all have to be the same price here.
    market.step();
    for (const QString &code : std::as_const(codes)) {
        SCOPED_TRACE(code.toStdString());
        const SandboxQuote q = *market.quote(code);
        EXPECT_EQ(q.open, q.last) << "the first trade opens the day";
        EXPECT_EQ(q.high, q.last);
        EXPECT_EQ(q.low, q.last);
    }
    for (int i = 0; i < 20; ++i)
        market.step();
    for (const QString &code : std::as_const(codes)) {
        SCOPED_TRACE(code.toStdString());
        const SandboxQuote q = *market.quote(code);
        // Zero means no low yet and must not take part in the minimum: a low simply taken as the
        // smaller value would stay at 0 for good.
        EXPECT_GT(q.low, 0);
        EXPECT_LE(q.low, std::min(q.open, q.last));
        EXPECT_GE(q.high, std::max(q.open, q.last));
    }
}

// A closed market's books, Hong Kong broker queues and ticks stand still
// through the steps of the markets that trade, and move again once it trades.
TEST(SandboxMarketTest, AClosedMarketsBooksStandStillWhileTheOpenMarketsMove)
{
    QZVirtualTimeScope time;
    struct Case
    {
        const char *code;
        int closedMarket; // the market digit told not to trade
        bool moves;
    };
    // The last field is false where the code belongs to the closed market. The other rows show
    // that closing one market does not hold up the rest.
    const Case cases[] = {
        {"AAPL", 2, false},      {"00700.HK", 2, true},  {"600519.SH", 2, true},
        {"00700.HK", 1, false},  {"18888.HK", 1, false}, {"AAPL", 1, true},
        {"600519.SH", 3, false},
    };
    // Writes the book and the queue as one list of texts, so a change in any quantity, price or
    // order count shows in one comparison. Each code used here has a book, so that one is read
    // unchecked; a broker queue exists for the Hong Kong codes only.
    const auto flat = [](const SandboxMarket &market, const QString &code) {
        QStringList items;
        const std::optional<SandboxMarket::OrderBook> book = market.orderBook(code);
        for (const QList<SandboxMarket::BookLevel> *side : {&book->bids, &book->asks})
            for (const SandboxMarket::BookLevel &level : *side)
                items << QStringLiteral("%1@%2x%3")
                             .arg(level.quantity)
                             .arg(level.price)
                             .arg(level.orders);
        if (const std::optional<SandboxMarket::BrokerQueue> queue = market.brokerQueue(code))
            for (const QList<SandboxMarket::BrokerItem> *side : {&queue->bids, &queue->asks})
                for (const SandboxMarket::BrokerItem &item : *side)
                    items << item.type + QString::number(item.item);
        return items;
    };
    for (const Case &c : cases) {
        const QString code = QLatin1String(c.code);
        SCOPED_TRACE(
            QStringLiteral("%1, market %2 closed").arg(code).arg(c.closedMarket).toStdString());
        SandboxMarket market;
        // The market trades once before it is closed, so there is a real trade and a book that
        // have to stand still.
        market.step();
        market.setTrading(c.closedMarket, false);
        const QStringList before = flat(market, code);
        const SandboxQuote quote = *market.quote(code);
        int changed = 0;
        for (int i = 0; i < 5; ++i) {
            // Both ways of stepping are used, since neither may move a closed market.
            market.stepOnly(QStringLiteral("TSLA"));
            market.step();
            // Compared with the state at the close and not with the round before, so a slow drift
            // would be noticed too.
            changed += flat(market, code) != before ? 1 : 0;
        }
        // Only a market that traded in the step has a new trade to tick.
        EXPECT_EQ(SandboxPushBuilder::ticker(market, code).has_value(), c.moves);
        // For a code that moves, one changed round is enough. The checks below are for the closed
        // market only.
        if (c.moves) {
            EXPECT_GT(changed, 0);
            continue;
        }
        EXPECT_EQ(changed, 0);
        EXPECT_EQ(market.quote(code)->last, quote.last);
        EXPECT_EQ(market.quote(code)->volume, quote.volume);
        // Without this, a book frozen for good would pass the checks above.
        market.setTrading(c.closedMarket, true);
        market.step();
        EXPECT_NE(flat(market, code), before) << "the book moves again once its market trades";
    }
}

// A quote push names the session its quotes are of: a generated stock's
// page read "20270101" on Hong Kong's New Year holiday, 00700's "20261231".
TEST(SandboxMarketTest, AQuotePushNamesTheSessionItsQuotesAreOf)
{
    SandboxMarket market;
    struct Case
    {
        const char *code;
        QDateTime at;
        const char *day;
    };
    const QTimeZone hongKong("Asia/Hong_Kong");
    const QTimeZone newYork("America/New_York");
    // In 2027 the 1st of January is a Friday, so the holiday and the weekend after it still belong
    // to the session of the 31st. On Monday the 4th at 08:00 Hong Kong already names the new day,
    // although trading has not begun.
    const Case cases[] = {
        {"00700.HK", QDateTime(QDate(2026, 12, 31), QTime(10, 30), hongKong), "20261231"},
        {"00700.HK", QDateTime(QDate(2027, 1, 1), QTime(3, 0), hongKong), "20261231"},
        {"00700.HK", QDateTime(QDate(2027, 1, 2), QTime(12, 0), hongKong), "20261231"},
        {"00700.HK", QDateTime(QDate(2027, 1, 4), QTime(8, 0), hongKong), "20270104"},
        {"AAPL", QDateTime(QDate(2026, 12, 31), QTime(14, 0), newYork), "20261231"},
        {"AAPL", QDateTime(QDate(2027, 1, 1), QTime(10, 0), newYork), "20261231"},
        // Before the pre-market opens at 04:00: still the last session.
        {"AAPL", QDateTime(QDate(2027, 1, 5), QTime(2, 0), newYork), "20270104"},
        {"AAPL", QDateTime(QDate(2027, 1, 5), QTime(4, 0), newYork), "20270105"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.code) + " " + c.at.toString(Qt::ISODate).toStdString());
        const qint64 at = c.at.toMSecsSinceEpoch();
        // The clock captures the instant by value, so it stays valid after this round. All cases
        // share one market, and its time jumps back when they change from Hong Kong to New York.
        market.setClock([at] { return at; });
        market.step();
        const std::optional<StatisticsNotify> push =
            SandboxPushBuilder::statistics(market, QString::fromLatin1(c.code));
        ASSERT_TRUE(push);
        EXPECT_EQ(push->tradingday(), c.day);
    }
}

TEST(SandboxMarketTest, PushPayloadsCarryTheMarketState)
{
    QZVirtualTimeScope time;
    SandboxMarket market;
    // Before the first step there has been no trade, so there is no tick to push.
    EXPECT_FALSE(SandboxPushBuilder::ticker(market, QStringLiteral("00700.HK")).has_value());
    market.step();

    const StatisticsNotify warrant =
        SandboxPushBuilder::statistics(market, QStringLiteral("18888.HK")).value();
    // The warrant's push also carries the price of its stock, written with the three decimals of
    // Hong Kong prices.
    const SandboxQuote underlying = market.quote(QStringLiteral("00700.HK")).value();
    EXPECT_EQ(QString::fromStdString(warrant.stocklastprice()),
              SandboxMarket::priceText(underlying.last, 3));
    EXPECT_EQ(warrant.datatype(), "10003");
    EXPECT_EQ(warrant.tradingday(), "20240102");

    const StatisticsNotify apple =
        SandboxPushBuilder::statistics(market, QStringLiteral("AAPL")).value();
    const SandboxQuote q = market.quote(QStringLiteral("AAPL")).value();
    EXPECT_EQ(QString::fromStdString(apple.lastprice()), SandboxMarket::priceText(q.last, 2));
    EXPECT_EQ(QString::fromStdString(apple.preclose()), QStringLiteral("185.64"));
    EXPECT_EQ(apple.volume(), std::to_string(q.volume));
    // Monday evening in New York, New Year's Day: the quotes are Friday's session.
    EXPECT_EQ(apple.tradingday(), "20231229");
    EXPECT_FALSE(apple.totalmarketcap().empty());

    const TradeTickerNotify tick =
        SandboxPushBuilder::ticker(market, QStringLiteral("00700.HK")).value();
    // The Hong Kong tick carries only a time of day, here that of the virtual clock, while the US
    // tick below carries the date as well.
    EXPECT_EQ(tick.tradetime(), "10:00:00");
    EXPECT_TRUE(tick.side() == "A" || tick.side() == "V" || tick.side() == "O");
    EXPECT_EQ(SandboxMarket::tickQuantityText(std::stoll(tick.volume())).toStdString(), tick.quantity());
    EXPECT_FALSE(SandboxPushBuilder::ticker(market, QStringLiteral("HSI.HK")).has_value());
    // A US tick is pushed with its New York date and milliseconds, as its
    // answers carry it: the US lists read the time at characters 8 to 13.
    const TradeTickerNotify appleTick =
        SandboxPushBuilder::ticker(market, QStringLiteral("AAPL")).value();
    // The time is written in New York's zone: 10:00 on the 2nd in Hong Kong is 21:00 on the 1st
    // there, so the text starts with 20240101 and characters 8 to 13 read 210000.
    EXPECT_EQ(QString::fromStdString(appleTick.tradetime()),
              QDateTime::fromMSecsSinceEpoch(q.timestamp, QTimeZone("America/New_York"))
                  .toString(QStringLiteral("yyyyMMddHHmmsszzz")));

    const QList<OrderBookFullNotify> book =
        SandboxPushBuilder::orderBook(market, QStringLiteral("AAPL"));
    // A book is pushed as two messages, one for each side, and its levels are numbered from "1" as
    // text.
    ASSERT_EQ(book.size(), 2);
    EXPECT_EQ(book.at(0).side(), "0");
    EXPECT_EQ(book.at(1).side(), "1");
    EXPECT_EQ(book.at(0).orderbookitemnotifylist(0).pricelevel(), "1");

    const QList<BrokerQueueNotify> queue =
        SandboxPushBuilder::brokerQueue(market, QStringLiteral("00005.HK"));
    ASSERT_EQ(queue.size(), 2);
    EXPECT_EQ(queue.at(0).side(), "0");
    // A security without a broker queue gives an empty list, whereas an unknown code gives no
    // statistics value at all.
    EXPECT_TRUE(SandboxPushBuilder::brokerQueue(market, QStringLiteral("600519.SH")).isEmpty());
    EXPECT_FALSE(SandboxPushBuilder::statistics(market, QStringLiteral("NOSUCH")).has_value());
}

} // namespace

// A change smaller than the digits shown is written as no change, never as
// a fall of "-0.00".
TEST(SandboxMarketTest, PriceTextsOfChangesBelowTheShownDigitsHaveNoMinus)
{
    // The sign is settled after the digits are cut. -4 is -0.004 with three digits but "0.00" with
    // two, and -400 with none is "0". -10 still shows a digit and keeps its minus, and -1500 with
    // none is cut towards zero to "-1".
    const struct
    {
        qint64 price;
        int decimals;
        const char *text;
    } cases[] = {{-4, 2, "0.00"}, {-4, 3, "-0.004"}, {-10, 2, "-0.01"}, {-1500, 0, "-1"},
                 {-400, 0, "0"},  {0, 2, "0.00"},    {1234, 2, "1.23"}};
    for (const auto &c : cases)
        EXPECT_EQ(SandboxMarket::priceText(c.price, c.decimals), QLatin1String(c.text))
            << c.price << " " << c.decimals;
}
