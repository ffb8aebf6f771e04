/*
 * Checks how live ticks, quotes and a timer are folded into chart data already loaded, first for
 * minute charts through LiveMinuteMerge, then for K-line bars through LiveBarMerge. The small
 * builders make an entity, a tick or a quote with fixed numbers; a test passes them to a merge,
 * which edits the entity in place, and then reads the records back as text. A moment inside a
 * minute belongs to the point stamped at that minute's end, so 10:14:40 counts towards 10:15.
 * Stamps depend on one shared zone name, which a US test must switch before it builds its first
 * stamp.
 */
#include "charts/data/KLineChartEntity.h"
#include "charts/data/KLineCommon.h"
#include "charts/live/LiveBarMerge.h"
#include "charts/live/LiveClockTime.h"
#include "charts/live/LiveMinuteMerge.h"
#include "platform/QZVirtualTime.h"

#include "ChartTickBrokerMessages.pb.h"

#include <gtest/gtest.h>

#include <optional>

#include <QTimeZone>

#include <string>

using qz::LiveBarMerge;
using qz::LiveClockTime;
using qz::LiveMinuteMerge;

namespace {

// The market whose wall clock lmStamp reads: Hong Kong's, which the A-share
// market shares, unless a US test says otherwise.
const char *g_lmZone = "Asia/Hong_Kong";

// A US test's stamps are New York moments, as the server sends them.
struct LmUSTimes
{
    // Has to be constructed before any lmStamp or lmPoint call of the test, since the zone is read
    // at the moment a stamp is made. The destructor puts Hong Kong back even when an ASSERT leaves
    // the test early, so the next test is not affected.
    LmUSTimes() { g_lmZone = "America/New_York"; }
    ~LmUSTimes() { g_lmZone = "Asia/Hong_Kong"; }
};

// Gives the epoch milliseconds as text, the form the entities and ticks carry. The day is a day of
// January 2024 and defaults to the 2nd, the same day lmChart uses. The same wall time differs by
// zone: 10:15 in New York is 13 hours after 10:15 in Hong Kong.
QString lmStamp(int hour, int minute, int seconds = 0, int day = 2)
{
    return QString::number(
        QDateTime(QDate(2024, 1, day), QTime(hour, minute, seconds), QTimeZone(g_lmZone))
            .toMSecsSinceEpoch());
}

// Comparing std::string values lets gtest print readable text when an expectation fails.
std::string lmText(const QString &text)
{
    return text.toStdString();
}

// Numbers are passed as text because the records store text, so a test can also tell "480000.0"
// from "480000". The stamp falls on day 2 whatever the test, and the label is zero-padded: hour 9,
// minute 31 gives "09:31".
TimeChartRecordEntity lmPoint(int hour, int minute, const char *price, const char *volume,
                              const char *amount, const char *sumVol, const char *sumAmount,
                              const char *sumAvg)
{
    TimeChartRecordEntity p;
    p.date = QStringLiteral("%1:%2").arg(hour, 2, 10, QLatin1Char('0')).arg(minute, 2, 10, QLatin1Char('0'));
    p.timestamp = lmStamp(hour, minute);
    p.price = QString::fromLatin1(price);
    p.volume = QString::fromLatin1(volume);
    p.amount = QString::fromLatin1(amount);
    p.sumVol = QString::fromLatin1(sumVol);
    p.sumAmount = QString::fromLatin1(sumAmount);
    p.sumAvg = QString::fromLatin1(sumAvg);
    return p;
}

// Across these tests market 0 is Hong Kong, 1 the A-share market and 2 the US; stock type 1 is an
// index, 2 a stock and 8 a future. The code matches lmTick's default, without which a tick would
// be ignored.
KLineChartEntity lmMinutes(qint64 market, qint64 stockType, QList<TimeChartRecordEntity> points)
{
    KLineChartEntity e;
    e.setStockcode(QStringLiteral("00700"));
    e.marketType = market;
    e.stockType = stockType;
    e.entityType = 0;
    e.records = std::move(points);
    return e;
}

// An empty trade type counts as an ordinary trade, so tests that don't care about the type leave
// it out.
HqTradeDataVO lmTick(const QString &timestamp, const char *price, const char *volume,
                     const char *tp = "", const char *code = "00700")
{
    HqTradeDataVO tick;
    tick.set_securitycode(code);
    tick.set_price(price);
    tick.set_volume(volume);
    tick.set_tp(tp);
    tick.set_timestamp(timestamp.toStdString());
    return tick;
}

// The market here is the chart's own and may differ from the entity's, as when a Hong Kong
// security is laid over an A-share chart. The date must match the day of the stamps; the night
// session test moves it on to day 3.
LiveMinuteMerge::Chart lmChart(qint64 market, bool isIndex = false)
{
    LiveMinuteMerge::Chart c;
    c.marketType = market;
    c.isIndexPage = isIndex;
    c.year = 2024;
    c.month = 1;
    c.day = 2;
    return c;
}

// Returns a reference into the entity, so a later merge shows through it, and one that appends may
// invalidate references to single points. The entity must hold minute points, because the result
// is dereferenced without a check.
const QList<TimeChartRecordEntity> &lmPoints(const KLineChartEntity &e)
{
    return *e.recordsOf<TimeChartRecordEntity>();
}

// With the machine in Los Angeles, a merge that read local time would place 10:14 Hong Kong time
// at 18:14 on the previous day, and the minute checks would fail.
class LiveMergeTest : public ::testing::Test
{
protected:
    // A machine in a zone no market uses: the merges read the market's time.
    QZVirtualTimeScope time{QZVirtualClock::kDefaultStartMSecs, QTimeZone("America/Los_Angeles")};
};

// The tick is worth 10.0 * 1000 = 10000, which goes on the point's amount (20000 to 30000), on
// sumAmount (490000 to 500000) and on sumAvg (500000 to 510000). The average is then 510000 /
// 51000 = 10.000, with three decimals for Hong Kong. The 10:14 point must stay equal in every
// compared field, although the tick's own clock reads 10:14.
TEST_F(LiveMergeTest, HongKongTickAddsToItsMinuteAndRunningTotals)
{
    auto data = lmMinutes(0, 2,
                          {lmPoint(10, 14, "9.9", "1000", "9900", "48000", "470000", "480000.0"),
                           lmPoint(10, 15, "10.1", "2000", "20000", "50000", "490000", "500000.0")});
    ASSERT_TRUE(LiveMinuteMerge::mergeTick(lmTick(lmStamp(10, 14, 40), "10.0", "1000"), data, lmChart(0)));
    const auto &points = lmPoints(data);
    ASSERT_EQ(points.size(), 2);
    const auto &p = points[1];
    EXPECT_EQ(lmText(p.price), "10.0");
    EXPECT_EQ(lmText(p.volume), "3000");
    EXPECT_EQ(lmText(p.amount), "30000");
    EXPECT_EQ(lmText(p.sumVol), "51000");
    EXPECT_EQ(lmText(p.sumAvg), "510000");
    EXPECT_EQ(lmText(p.sumAmount), "500000");
    EXPECT_EQ(lmText(p.averagePrice), "10.000");
    EXPECT_EQ(points[0], lmPoint(10, 14, "9.9", "1000", "9900", "48000", "470000", "480000.0"));
}

// The price follows the tick for each of the four types, but volume and amount grow just for "U"
// and for an empty type. The data is rebuilt in each round, so one type's volume cannot leak into
// the next.
TEST_F(LiveMergeTest, TradeTypesOtherThanUOnlyMoveThePrice)
{
    for (const char *tp : {"D", "P", "U", ""}) {
        auto data = lmMinutes(0, 2, {lmPoint(10, 15, "10.1", "2000", "20000", "50000", "490000", "500000")});
        ASSERT_TRUE(LiveMinuteMerge::mergeTick(lmTick(lmStamp(10, 14, 40), "10.0", "1000", tp), data,
                                               lmChart(0)));
        const auto &p = lmPoints(data)[0];
        EXPECT_EQ(lmText(p.price), "10.0") << tp;
        const bool counts = std::string(tp).empty() || std::string(tp) == "U";
        EXPECT_EQ(lmText(p.volume), counts ? "3000" : "2000") << tp;
        EXPECT_EQ(lmText(p.amount), counts ? "30000" : "20000") << tp;
    }
}

// The tick carries 1000 shares, which are 10 lots of 100, so the volume goes from 20 to 30. The
// amount uses the shares: 10000 + 5.00 * 1000 = 15000. Multiplying by lots would add just 50. The
// average has two decimals here, against three for Hong Kong.
TEST_F(LiveMergeTest, AShareTickCountsLotsButAmountInShares)
{
    auto data = lmMinutes(1, 2, {lmPoint(10, 15, "5.0", "20", "10000", "20", "10000", "100")});
    ASSERT_TRUE(LiveMinuteMerge::mergeTick(lmTick(lmStamp(10, 14, 5), "5.00", "1000"), data, lmChart(1)));
    const auto &p = lmPoints(data)[0];
    EXPECT_EQ(lmText(p.volume), "30");
    EXPECT_EQ(lmText(p.amount), "15000");
    EXPECT_EQ(lmText(p.sumVol), "30");
    EXPECT_EQ(lmText(p.averagePrice), "5.00");
}

// 10:16:10 belongs to 10:17, and no 10:16 point is made to fill the gap. The new point starts with
// the tick's own 1000 as volume while sumVol carries on from the last point, 50000 + 1000. Adding
// the tick both when opening the point and when merging into it would give 2000.
TEST_F(LiveMergeTest, LaterTickOpensOnePointAndIsCountedOnce)
{
    auto data = lmMinutes(0, 2, {lmPoint(10, 15, "10.1", "2000", "20000", "50000", "490000", "500000")});
    ASSERT_TRUE(LiveMinuteMerge::mergeTick(lmTick(lmStamp(10, 16, 10), "10.2", "1000"), data, lmChart(0)));
    const auto &points = lmPoints(data);
    ASSERT_EQ(points.size(), 2);
    EXPECT_EQ(lmText(points[0].price), "10.1");
    EXPECT_EQ(lmText(points[1].date), "10:17");
    EXPECT_EQ(points[1].timestamp, lmStamp(10, 17));
    EXPECT_EQ(lmText(points[1].price), "10.2");
    EXPECT_EQ(lmText(points[1].volume), "1000");
    EXPECT_EQ(lmText(points[1].sumVol), "51000");
}

// 10:05:30 finds the 10:06 point and doubles its volume, leaving the newest point alone. 10:09:30
// would need 10:10, which does not exist, and a late tick does not insert a point in the middle of
// the list.
TEST_F(LiveMergeTest, EarlierTickReachesOnlyAnExistingPoint)
{
    auto data = lmMinutes(0, 2,
                          {lmPoint(10, 6, "10", "100", "1000", "100", "1000", "1000"),
                           lmPoint(10, 15, "10.1", "2000", "20000", "50000", "490000", "500000")});
    ASSERT_TRUE(LiveMinuteMerge::mergeTick(lmTick(lmStamp(10, 5, 30), "9.8", "100"), data, lmChart(0)));
    EXPECT_EQ(lmText(lmPoints(data)[0].volume), "200");
    EXPECT_EQ(lmText(lmPoints(data)[1].volume), "2000");
    // Plain auto drops the reference, so this is a copy. With a reference the comparison below
    // would set the list against itself and always pass.
    const auto before = lmPoints(data);
    // The merge still returns true here: the result does not say that a point changed.
    ASSERT_TRUE(LiveMinuteMerge::mergeTick(lmTick(lmStamp(10, 9, 30), "9.8", "100"), data, lmChart(0)));
    EXPECT_EQ(lmPoints(data), before);
}

// The first tick has a readable time but another code than the entity's 00700. The second has the
// right code but an empty timestamp, so no minute can be found for it, and the merge reports
// false.
TEST_F(LiveMergeTest, TickOfAnotherSecurityOrUnreadableTimeChangesNothing)
{
    auto data = lmMinutes(0, 2, {lmPoint(10, 15, "10.1", "2000", "20000", "50000", "490000", "500000")});
    const auto before = lmPoints(data);
    LiveMinuteMerge::mergeTick(lmTick(lmStamp(10, 14, 40), "10.0", "1000", "", "00005"), data, lmChart(0));
    EXPECT_EQ(lmPoints(data), before);
    EXPECT_FALSE(LiveMinuteMerge::mergeTick(lmTick(QString(), "10.0", "1000"), data, lmChart(0)));
    EXPECT_EQ(lmPoints(data), before);
}

// Quotes carry totals for the day, so the point gets the total less the sum at the point before:
// 1500000 - 1000000 = 500000. For an index the turnover fills both volume and amount; the trading
// count of 7 must not show up anywhere.
TEST_F(LiveMergeTest, HongKongIndexQuoteTakesTurnoverAsVolume)
{
    auto data = lmMinutes(0, 1,
                          {lmPoint(10, 14, "20000", "1000", "1000", "1000000", "1000000", "0"),
                           lmPoint(10, 15, "20010", "0", "0", "1000000", "1000000", "0")});
    data.price = QStringLiteral("20020");
    data.tradingAmount = QStringLiteral("1500000");
    data.tradingCount = QStringLiteral("7");
    data.timestamp = lmStamp(10, 14, 30);
    ASSERT_TRUE(LiveMinuteMerge::adjustLastRecordData(data, lmChart(0, true)));
    const auto &p = lmPoints(data)[1];
    EXPECT_EQ(lmText(p.price), "20020");
    EXPECT_EQ(lmText(p.volume), "500000");
    EXPECT_EQ(lmText(p.amount), "500000");
    EXPECT_EQ(lmText(p.sumVol), "1500000");
    EXPECT_EQ(lmText(p.sumAmount), "1500000");
}

TEST_F(LiveMergeTest, USQuoteUsesCurrentVolumeAndWritesNoAmount)
{
    // Declared first because lmMinutes below already makes stamps.
    const LmUSTimes us;
    auto data = lmMinutes(2, 2,
                          {lmPoint(10, 14, "100", "10", "1000", "900", "90000", "90000"),
                           lmPoint(10, 15, "100", "0", "0", "900", "90000", "90000")});
    data.price = QStringLiteral("101");
    // The US path reads currentVolume and currentTurnOver instead of the trading fields. Volume is
    // 1000 - 900 = 100 from the previous point's sumVol, sumAvg takes the turnover total as it is,
    // and the point's amount stays "0".
    data.currentVolume = QStringLiteral("1000");
    data.currentTurnOver = QStringLiteral("100100");
    data.timestamp = lmStamp(10, 14, 30);
    ASSERT_TRUE(LiveMinuteMerge::adjustLastRecordData(data, lmChart(2)));
    const auto &p = lmPoints(data)[1];
    EXPECT_EQ(lmText(p.volume), "100");
    EXPECT_EQ(lmText(p.amount), "0");
    EXPECT_EQ(lmText(p.sumVol), "1000");
    EXPECT_EQ(lmText(p.sumAvg), "100100");
}

// The day's first point holds all of the day so far: it once took only the
// growth since its last update, so its volume was the last push's and its
// average a fraction of the price, dragging every later minute's with it.
TEST_F(LiveMergeTest, QuotesOnTheDaysFirstPointCountTheWholeDaySoFar)
{
    struct Case
    {
        const char *name;
        qint64 market;
        qint64 stockType;
        bool isIndex;
        const char *price;
        // The point as the last answer left it, then two cumulative quotes.
        const char *stored;
        const char *firstTotal;
        const char *secondTotal;
        const char *average;
    };
    const Case cases[] = {
        {"US stock", 2, 2, false, "185.47", "41249", "42010", "43000", "185.47"},
        {"Hong Kong index", 0, 1, true, "17050.10", "900000", "1200000", "1500000", "17050.10"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // The optional switches the zone for the US case alone, and its end with each round
        // restores Hong Kong time for the case that follows.
        std::optional<LmUSTimes> us;
        if (c.market == 2)
            us.emplace();
        // 09:30:40 lands in the first minute, 09:31.
        auto data = lmMinutes(c.market, c.stockType,
                              {lmPoint(9, 31, c.price, c.stored, "0", c.stored, c.stored, "0")});
        data.price = QString::fromLatin1(c.price);
        data.timestamp = lmStamp(9, 30, 40);
        for (const char *total : {c.firstTotal, c.secondTotal}) {
            SCOPED_TRACE(total);
            // Volume and turnover get the same total, so dividing one by the other would give 1.
            // The expected average is the quoted price, which shows that the first point does not
            // use that quotient.
            data.currentVolume = data.currentTurnOver = data.tradingAmount = data.tradingCount =
                QString::fromLatin1(total);
            ASSERT_TRUE(LiveMinuteMerge::adjustLastRecordData(data, lmChart(c.market, c.isIndex)));
            const auto &p = lmPoints(data)[0];
            // With 41249 stored and a first total of 42010, the point must show 42010, not the
            // growth of 761. The second quote replaces that with 43000 and must not add to it.
            EXPECT_EQ(lmText(p.volume), total);
            EXPECT_EQ(lmText(p.sumVol), total);
            EXPECT_EQ(lmText(p.averagePrice), c.average);
        }
    }
}

// A quote at 10:16:01 opens 10:17 at the new price. Writing the price before choosing the point
// would also move the 10:15 point to 5.1. The quote has no volume set, so the new point starts at
// "0".
TEST_F(LiveMergeTest, QuoteOpeningAPointLeavesTheOneBeforeAtItsPrice)
{
    auto data = lmMinutes(1, 2, {lmPoint(10, 15, "5.0", "20", "10000", "20", "10000", "100")});
    data.price = QStringLiteral("5.1");
    data.timestamp = lmStamp(10, 16, 1);
    ASSERT_TRUE(LiveMinuteMerge::adjustLastRecordData(data, lmChart(1)));
    const auto &points = lmPoints(data);
    ASSERT_EQ(points.size(), 2);
    EXPECT_EQ(lmText(points[0].price), "5.0");
    EXPECT_EQ(lmText(points[1].date), "10:17");
    EXPECT_EQ(lmText(points[1].price), "5.1");
    EXPECT_EQ(lmText(points[1].volume), "0");
}

// By the clock alone 00:11 is earlier than 23:59, so the tick would look like a late one and open
// nothing. The tick comes at exactly 00:10:00 and still belongs to 00:11: second zero opens the
// next minute.
TEST_F(LiveMergeTest, FuturesNightTickAfterMidnightOpensTheNextMinute)
{
    auto data = lmMinutes(0, 8, {lmPoint(23, 59, "16000", "5", "80000", "500", "8000000", "8000000")});
    auto chart = lmChart(0);
    chart.day = 3;
    ASSERT_TRUE(LiveMinuteMerge::mergeTick(lmTick(lmStamp(0, 10, 0, 3), "16010", "2"), data, chart));
    const auto &points = lmPoints(data);
    ASSERT_EQ(points.size(), 2);
    EXPECT_EQ(lmText(points[1].date), "00:11");
    EXPECT_EQ(points[1].timestamp, lmStamp(0, 11, 0, 3));
    EXPECT_EQ(lmText(points[1].volume), "2");
}

// At 10:15:00 the timer adds 10:16, a flat point that keeps the last price and running volume but
// has no trades of its own. Further calls within 10:15 find that point already there and return
// false.
TEST_F(LiveMergeTest, TimerAddsOnePointPerMinute)
{
    auto data = lmMinutes(0, 2, {lmPoint(10, 15, "10.1", "2000", "20000", "50000", "490000", "500000")});
    const auto chart = lmChart(0);
    EXPECT_TRUE(LiveMinuteMerge::localComplementPoints(data, 10, 15, 0, chart));
    ASSERT_EQ(lmPoints(data).size(), 2);
    // This refers to an element of the list, so its checks are done before the next call that
    // appends.
    const auto &added = lmPoints(data)[1];
    EXPECT_EQ(lmText(added.date), "10:16");
    EXPECT_EQ(lmText(added.volume), "0");
    EXPECT_EQ(lmText(added.amount), "0");
    EXPECT_EQ(lmText(added.price), "10.1");
    EXPECT_EQ(lmText(added.sumVol), "50000");
    for (int s : {1, 30, 59})
        EXPECT_FALSE(LiveMinuteMerge::localComplementPoints(data, 10, 15, s, chart));
    EXPECT_TRUE(LiveMinuteMerge::localComplementPoints(data, 10, 16, 0, chart));
    EXPECT_EQ(lmText(lmPoints(data).last().date), "10:17");
}

// The entity is from Hong Kong but the chart's market is 1, and the chart decides which minutes
// exist. Nothing is added from 11:30 through the sampled minutes up to 11:58, nor from 15:00 on,
// although Hong Kong trades at some of those times.
TEST_F(LiveMergeTest, SuperimposedHongKongSecurityFollowsTheAShareDay)
{
    auto data = lmMinutes(0, 2, {lmPoint(11, 29, "10", "0", "0", "0", "0", "0")});
    const auto chart = lmChart(1);
    EXPECT_TRUE(LiveMinuteMerge::localComplementPoints(data, 11, 29, 0, chart));
    EXPECT_EQ(lmText(lmPoints(data).last().date), "11:30");
    for (int m : {30, 40, 58})
        EXPECT_FALSE(LiveMinuteMerge::localComplementPoints(data, 11, m, 0, chart)) << m;
    // The first point after the break is labelled 12:00 rather than 12:04, the minute that would
    // follow 12:03.
    EXPECT_TRUE(LiveMinuteMerge::localComplementPoints(data, 12, 3, 0, chart));
    EXPECT_EQ(lmText(lmPoints(data).last().date), "12:00");
    EXPECT_TRUE(LiveMinuteMerge::localComplementPoints(data, 14, 59, 0, chart));
    EXPECT_EQ(lmText(lmPoints(data).last().date), "15:00");
    EXPECT_FALSE(LiveMinuteMerge::localComplementPoints(data, 15, 0, 0, chart));
    EXPECT_FALSE(LiveMinuteMerge::localComplementPoints(data, 15, 30, 0, chart));
    EXPECT_EQ(lmText(lmPoints(data).last().date), "15:00");
}

// The newest day is the last of five, at index 4; the other four stay empty. The first point is
// fixed at 10:01 and the caller picks the last one, whose minute decides whether the timer keeps
// or replaces it.
KLineChartEntity lmFiveDays(const TimeChartRecordEntity &last)
{
    KLineChartEntity e;
    e.setStockcode(QStringLiteral("00700"));
    e.marketType = 0;
    e.stockType = 2;
    e.entityType = 1;
    QList<FiveDayTimeChartRecordEntity> days(5);
    days[4].records = {lmPoint(10, 1, "10", "0", "0", "0", "0", "0"), last};
    e.records = days;
    return e;
}

QStringList lmFiveDayDates(const KLineChartEntity &e)
{
    QStringList dates;
    for (const auto &p : (*e.recordsOf<FiveDayTimeChartRecordEntity>())[4].records)
        dates << p.date;
    return dates;
}

// 10:04:00 and 10:05:00 add nothing, while 10:05:01 adds 10:06, labelled with the month and day
// passed in (1 and 2 give "01/02"). A last point at 10:02 is kept and the new one goes after it; a
// last point at 10:03 gives way to the new one, so the list stays at two.
TEST_F(LiveMergeTest, FiveDayTimerKeepsKeyPointsAndReplacesOthers)
{
    auto keyed = lmFiveDays(lmPoint(10, 2, "10", "0", "0", "0", "0", "0"));
    const auto chart = lmChart(0);
    EXPECT_FALSE(LiveMinuteMerge::localComplementFiveDayPoints(keyed, 1, 2, 10, 4, 0, chart));
    EXPECT_FALSE(LiveMinuteMerge::localComplementFiveDayPoints(keyed, 1, 2, 10, 5, 0, chart));
    EXPECT_TRUE(LiveMinuteMerge::localComplementFiveDayPoints(keyed, 1, 2, 10, 5, 1, chart));
    EXPECT_EQ(lmFiveDayDates(keyed),
              QStringList({QStringLiteral("10:01"), QStringLiteral("10:02"), QStringLiteral("01/02 10:06")}));

    auto plain = lmFiveDays(lmPoint(10, 3, "10", "0", "0", "0", "0", "0"));
    EXPECT_TRUE(LiveMinuteMerge::localComplementFiveDayPoints(plain, 1, 2, 10, 5, 1, chart));
    EXPECT_EQ(lmFiveDayDates(plain), QStringList({QStringLiteral("10:01"), QStringLiteral("01/02 10:06")}));
}

// ---- K-line bars ------------------------------------------------------------------

KLineChartRecordEntity lmBar(const QString &timestamp, const char *price, const char *volume,
                             const char *amount, const char *volumeNotCurrent = "",
                             const char *turnOverNotCurrent = "")
{
    KLineChartRecordEntity b;
    b.timestamp = timestamp;
    b.price = b.open = QString::fromLatin1(price);
    b.high = QStringLiteral("10.6");
    b.low = QStringLiteral("10.2");
    b.volume = QString::fromLatin1(volume);
    b.amount = QString::fromLatin1(amount);
    b.volumeNotCurrent = QString::fromLatin1(volumeNotCurrent);
    b.turnOverNotCurrent = QString::fromLatin1(turnOverNotCurrent);
    b.floatShare = QStringLiteral("1000000");
    return b;
}

// The entity type sets the period: 2 is day, 3 week, 4 month, 5 one minute and 6 five minutes. It
// decides whether ticks, quotes or the timer may touch the bars.
KLineChartEntity lmBars(qint64 entityType, qint64 market, qint64 stockType,
                        QList<KLineChartRecordEntity> bars)
{
    KLineChartEntity e;
    e.setStockcode(QStringLiteral("00700"));
    e.marketType = market;
    e.stockType = stockType;
    e.entityType = entityType;
    e.records = std::move(bars);
    return e;
}

const QList<KLineChartRecordEntity> &lmBarList(const KLineChartEntity &e)
{
    return *e.recordsOf<KLineChartRecordEntity>();
}

void lmQuote(KLineChartEntity &e, const char *price, const char *high, const char *low,
             const char *volume, const char *turnover)
{
    e.price = QString::fromLatin1(price);
    e.high = QString::fromLatin1(high);
    e.low = QString::fromLatin1(low);
    e.tradingCount = QString::fromLatin1(volume);
    e.tradingAmount = QString::fromLatin1(turnover);
    e.timestamp = lmStamp(10, 30);
}

// A day bar takes the quote's totals, and the Hong Kong index takes turnover for both fields. A
// week bar is built from the part before today plus today, 5000000 + 1200000 = 6200000, so its
// stored 900 is not counted in. A month bar keeps its 900 and 9000 while price, high and low still
// move.
TEST_F(LiveMergeTest, DayWeekAndMonthQuotes)
{
    struct Case
    {
        const char *name;
        qint64 entityType;
        qint64 stockType;
        const char *volume;
        const char *amount;
    };
    const Case cases[] = {
        {"day", 2, 2, "1200000", "12600000"},
        {"Hong Kong index day", 2, 1, "12600000", "12600000"},
        {"week", 3, 2, "6200000", "62600000"},
        {"month", 4, 2, "900", "9000"},
    };
    for (const auto &c : cases) {
        auto data = lmBars(c.entityType, 0, c.stockType,
                           {lmBar(lmStamp(0, 0), "10.3", "900", "9000", "5000000", "50000000.0")});
        lmQuote(data, "10.5", "10.8", "10.1", "1200000", "12600000");
        const auto result = LiveBarMerge::adjustLastDayKlineRecord(data, {0, c.stockType});
        EXPECT_TRUE(result.changed) << c.name;
        EXPECT_FALSE(result.created) << c.name;
        const auto &b = lmBarList(data)[0];
        EXPECT_EQ(lmText(b.price), "10.5") << c.name;
        EXPECT_EQ(lmText(b.high), "10.8") << c.name;
        EXPECT_EQ(lmText(b.low), "10.1") << c.name;
        EXPECT_EQ(lmText(b.volume), c.volume) << c.name;
        EXPECT_EQ(lmText(b.amount), c.amount) << c.name;
    }
    // The numbers of a week with five million before today and one today.
    auto week = lmBars(3, 1, 2, {lmBar(lmStamp(0, 0), "10.3", "0", "0", "5000000", "50000000.0")});
    lmQuote(week, "10.5", "10.4", "10.3", "1000000", "10000000");
    LiveBarMerge::adjustLastDayKlineRecord(week, {1, 2});
    EXPECT_EQ(lmText(lmBarList(week)[0].volume), "6000000");
    EXPECT_EQ(lmText(lmBarList(week)[0].amount), "60000000");
    // A high not above the bar's and a zero low leave them.
    EXPECT_EQ(lmText(lmBarList(week)[0].high), "10.6");
    // A low of "0" stands for no value; taken as a number it would be below 10.2 and pull the bar
    // down to zero.
    lmQuote(week, "10.5", "10.4", "0", "1000000", "10000000");
    LiveBarMerge::adjustLastDayKlineRecord(week, {1, 2});
    EXPECT_EQ(lmText(lmBarList(week)[0].low), "10.2");
}

// The tick has the right code and a readable time, so it is the period alone that rules it out.
// These charts move through quotes, whose totals already include each trade.
TEST_F(LiveMergeTest, DayChartsTakeNoTicks)
{
    for (qint64 type : {2, 3, 4}) {
        auto data = lmBars(type, 0, 2, {lmBar(lmStamp(0, 0), "10.3", "900", "9000")});
        const auto before = lmBarList(data);
        const auto result = LiveBarMerge::mergeTick(lmTick(lmStamp(10, 30), "10.5", "1000"), data, {0, 2});
        EXPECT_FALSE(result.changed);
        EXPECT_EQ(lmBarList(data), before);
    }
}

// 10:07:40 falls in the bar stamped 10:10, whose amount becomes 1040 + 10.5 * 200 = 3140. 10:10:20
// is past that bar's end, so it opens 10:15 with all four prices at 10.7 and an amount of 10.7 *
// 50 = 535. The previous close is 10.5, the price left by the first tick and not the 10.4 the bar
// was loaded with.
TEST_F(LiveMergeTest, FiveMinuteTicksAndTheBarTheyOpen)
{
    auto data = lmBars(6, 0, 2, {lmBar(lmStamp(10, 10), "10.4", "100", "1040")});
    auto result = LiveBarMerge::mergeTick(lmTick(lmStamp(10, 7, 40), "10.5", "200"), data, {0, 2});
    EXPECT_TRUE(result.changed);
    EXPECT_FALSE(result.created);
    ASSERT_EQ(lmBarList(data).size(), 1);
    EXPECT_EQ(lmText(lmBarList(data)[0].volume), "300");
    EXPECT_EQ(lmText(lmBarList(data)[0].amount), "3140");

    result = LiveBarMerge::mergeTick(lmTick(lmStamp(10, 10, 20), "10.7", "50"), data, {0, 2});
    EXPECT_TRUE(result.created);
    const auto &bars = lmBarList(data);
    ASSERT_EQ(bars.size(), 2);
    const auto &n = bars[1];
    EXPECT_EQ(n.timestamp, lmStamp(10, 15));
    EXPECT_EQ(lmText(n.date), "2024-01-02 10:15");
    for (const QString v : {n.open, n.high, n.low, n.price})
        EXPECT_EQ(lmText(v), "10.7");
    EXPECT_EQ(lmText(n.yClose), "10.5");
    EXPECT_EQ(lmText(n.volume), "50");
    EXPECT_EQ(lmText(n.amount), "535");
    EXPECT_EQ(lmText(n.floatShare), "1000000");
}

// 500 shares are 5 lots, so volume goes from 10 to 15, while the amount adds 8.0 * 500 = 4000 to
// 8000. Bars follow the same lot rule as minute points.
TEST_F(LiveMergeTest, AShareMinuteTickInLots)
{
    auto data = lmBars(5, 1, 2, {lmBar(lmStamp(10, 15), "8.0", "10", "8000")});
    LiveBarMerge::mergeTick(lmTick(lmStamp(10, 14, 30), "8.0", "500"), data, {1, 2});
    EXPECT_EQ(lmText(lmBarList(data)[0].volume), "15");
    EXPECT_EQ(lmText(lmBarList(data)[0].amount), "12000");
}

// On a US minute chart volumeNotCurrent holds the running total up to the bar, unlike the week
// chart, where it is the part before today. The bar gets 2000000 - 1900000 = 100000 and then
// stores 2000000 as its own total. Volume comes from quotes alone, so adding the tick's 500 as
// well would count it twice.
TEST_F(LiveMergeTest, USMinuteQuotesFromCumulativeVolume)
{
    const LmUSTimes us;
    auto data = lmBars(5, 2, 2,
                       {lmBar(lmStamp(10, 14), "100", "10", "0", "1900000", "190000000"),
                        lmBar(lmStamp(10, 15), "100", "0", "0", "1900000", "190000000")});
    data.price = QStringLiteral("101");
    data.currentVolume = QStringLiteral("2000000");
    data.currentTurnOver = QStringLiteral("200000000");
    data.timestamp = lmStamp(10, 14, 30);
    EXPECT_TRUE(LiveBarMerge::adjustLastDayKlineRecord(data, {2, 2}).changed);
    const auto &b = lmBarList(data)[1];
    EXPECT_EQ(lmText(b.volume), "100000");
    EXPECT_EQ(lmText(b.amount), "0");
    EXPECT_EQ(lmText(b.volumeNotCurrent), "2000000");
    EXPECT_EQ(lmText(b.price), "101");
    // A tick changes nothing on a US chart's volumes.
    LiveBarMerge::mergeTick(lmTick(lmStamp(10, 14, 40), "101", "500"), data, {2, 2});
    EXPECT_EQ(lmText(lmBarList(data)[1].volume), "100000");

    // The first bar of a day gets the whole day so far and keeps it.
    auto day = lmBars(5, 2, 2,
                      {lmBar(lmStamp(15, 59, 0, 1), "100", "10", "0", "5000000", "500000000"),
                       lmBar(lmStamp(9, 31), "100", "0", "0", "0", "0")});
    day.price = QStringLiteral("101");
    day.currentVolume = QStringLiteral("30000");
    day.currentTurnOver = QStringLiteral("3000000");
    day.timestamp = lmStamp(9, 30, 20);
    LiveBarMerge::adjustLastDayKlineRecord(day, {2, 2});
    EXPECT_EQ(lmText(lmBarList(day)[1].volume), "30000");
    EXPECT_EQ(lmText(lmBarList(day)[1].volumeNotCurrent), "30000");
}

// The tick belongs to 09:31 of day 2, which has no bar, while day 1 has one at the same clock
// time. Matching by clock alone would put the trade there. As with minute points, a late tick
// inserts nothing, yet changed is still true.
TEST_F(LiveMergeTest, LateTickNeverLandsInAnEarlierDaysBar)
{
    auto data = lmBars(5, 0, 2,
                       {lmBar(lmStamp(9, 31, 0, 1), "10.3", "100", "1030"),
                        lmBar(lmStamp(16, 0, 0, 1), "10.3", "100", "1030"),
                        lmBar(lmStamp(9, 32), "10.4", "100", "1040"),
                        lmBar(lmStamp(9, 33), "10.4", "100", "1040")});
    const auto before = lmBarList(data);
    const auto result = LiveBarMerge::mergeTick(lmTick(lmStamp(9, 30, 10), "10.5", "1000"), data, {0, 2});
    EXPECT_TRUE(result.changed);
    EXPECT_EQ(lmBarList(data), before);
}

// A bar ends at its stamp: 10:09:59 is still inside the 10:10 bar, while 10:10:00 opens 10:15. At
// 10:12 the last bar already covers the moment, so nothing is added. The clock times are
// dereferenced directly, which needs stamps that can be read. A day chart gets no bar from the
// timer.
TEST_F(LiveMergeTest, TimerOpensTheNextBarOnce)
{
    auto data = lmBars(6, 0, 2, {lmBar(lmStamp(10, 10), "10.4", "100", "1040")});
    EXPECT_FALSE(LiveBarMerge::openTimerBar(data, *LiveClockTime::fromTimestamp(lmStamp(10, 9, 59), 0),
                                            {0, 2}));
    EXPECT_TRUE(LiveBarMerge::openTimerBar(data, *LiveClockTime::fromTimestamp(lmStamp(10, 10, 0), 0),
                                           {0, 2}));
    EXPECT_FALSE(LiveBarMerge::openTimerBar(data, *LiveClockTime::fromTimestamp(lmStamp(10, 12, 0), 0),
                                            {0, 2}));
    const auto &bars = lmBarList(data);
    ASSERT_EQ(bars.size(), 2);
    EXPECT_EQ(bars[1].timestamp, lmStamp(10, 15));
    EXPECT_EQ(lmText(bars[1].yClose), "10.4");
    EXPECT_EQ(lmText(bars[1].volume), "0");
    auto day = lmBars(2, 0, 2, {lmBar(lmStamp(0, 0), "10.4", "100", "1040")});
    EXPECT_FALSE(LiveBarMerge::openTimerBar(day, *LiveClockTime::fromTimestamp(lmStamp(10, 10, 0), 0),
                                            {0, 2}));
}

// firstChanged is the index from which a caller has to refresh. 10:06:30 belongs to the 10:10 bar,
// index 1, so the bars after it are included; an opened bar reports its own new index.
TEST_F(LiveMergeTest, MergesTellTheFirstBarTheyChanged)
{
    // 5-minute bars 10:05, 10:10 and 10:15 of one day.
    auto data = lmBars(6, 0, 2,
                       {lmBar(lmStamp(10, 5), "10.3", "100", "1030"),
                        lmBar(lmStamp(10, 10), "10.4", "100", "1040"),
                        lmBar(lmStamp(10, 15), "10.4", "100", "1040")});
    struct Case
    {
        const char *what;
        QString timestamp;
        qsizetype firstChanged;
        bool created;
    };
    const Case cases[] = {
        {"a tick of the newest bar", lmStamp(10, 14, 5), 2, false},
        {"a late tick of an earlier bar", lmStamp(10, 6, 30), 1, false},
        {"a tick that opens a bar", lmStamp(10, 16, 0), 3, true},
    };
    // The cases share one entity and run in order: the last appends a fourth bar, which is why it
    // expects index 3.
    for (const Case &c : cases) {
        const auto result =
            LiveBarMerge::mergeTick(lmTick(c.timestamp, "10.5", "200"), data, {0, 2});
        EXPECT_TRUE(result.changed) << c.what;
        EXPECT_EQ(result.created, c.created) << c.what;
        EXPECT_EQ(result.firstChanged, c.firstChanged) << c.what;
    }
    // A quote on a day chart moves its last bar.
    auto day = lmBars(2, 0, 2,
                      {lmBar(lmStamp(0, 0, 0, 1), "10.3", "100", "1030"),
                       lmBar(lmStamp(0, 0), "10.4", "100", "1040")});
    day.price = QStringLiteral("10.6");
    day.tradingCount = QStringLiteral("300");
    day.tradingAmount = QStringLiteral("3180");
    const auto quote = LiveBarMerge::adjustLastDayKlineRecord(day, {0, 2});
    EXPECT_TRUE(quote.changed);
    EXPECT_EQ(quote.firstChanged, 1);
}

} // namespace
