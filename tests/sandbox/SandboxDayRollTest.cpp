// A market's new day as a trader sees it, over the quote servers: after the
// roll and before the open every answer and push has the last session's
// close as the previous close, no change and no volume, the day bars and
// the five days end on that session, and at the open the day's trades start
// from that close. The market clock is pinned; the machine's zone is Los
// Angeles.

#include "tests/support/SandboxBrokerFixture.h"
#include "tests/support/SandboxQuoteSession.h"

#include "platform/QZVirtualTime.h"
#include "sandbox/SandboxBroker.h"
#include "sandbox/SandboxChartHistory.h"
#include "sandbox/SandboxDayTape.h"
#include "sandbox/SandboxMarketClock.h"
#include "sandbox/SandboxMembers.h"
#include "sandbox/SandboxTapePushes.h"
#include "sandbox/SandboxTimeShare.h"
#include "sandbox/SandboxTradingCalendar.h"
#include "sandbox/SandboxUSAShareLists.h"

#include "SandboxTcpTestClient.h"

#include "ChartTickBrokerMessages.pb.h"
#include "BasicReferenceDataMessages.pb.h"
#include "PBEnvelope.pb.h"
#include "QuoteSnapshotMessages.pb.h"

#include <QDateTime>
#include <QTimeZone>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <optional>

namespace {

using Market = SandboxMarketClock::Market;

qint64 sandboxDayRollAt(Market market, const QDate &date, int hour, int minute)
{
    return QDateTime(date, QTime(hour, minute), SandboxMarketClock::zone(market))
        .toMSecsSinceEpoch();
}

// Each market's security the rolls are watched on, Tuesday 15 to Wednesday
// 16 December 2026.
struct SandboxDayRollCase
{
    const char *code;
    const char *dataType;
    Market market;
    int decimals;
    int closedHour;     // the finished day, after its close
    int smallHour;      // the new date before the roll, -1 none
    int beforeOpenHour; // the new day, before its open
};
constexpr SandboxDayRollCase kSandboxDayRollCases[] = {
    {"00700.HK", "10000", Market::HongKong, 3, 17, -1, 9},
    {"AAPL", "20000", Market::US, 2, 20, 3, 5},
    {"600519.SH", "30000", Market::AShare, 2, 16, -1, 8},
};
const QDate kSandboxDayRollFinished(2026, 12, 15);
const QDate kSandboxDayRollNext(2026, 12, 16);

std::string sandboxDayRollText(const SandboxDayRollCase &c, qint64 price)
{
    return SandboxMarket::priceText(price, c.decimals).toStdString();
}

// A broker of its own on loopback ports, with a quote and a quote-push client.
class SandboxDayRollScene
{
public:
    bool start()
    {
        QString error;
        if (!sandboxStartTcpBroker(broker, &error) ||
            !SandboxMembers::of(&broker)->openSession(QStringLiteral("QZ80000001"),
                                                      QStringLiteral("sid-1")))
            return false;
        push = std::make_unique<SandboxTcpTestClient>();
        return quote.connectAndInit(broker.quotePort()) && push->connectAndInit(broker.pushPort());
    }

    void pin(qint64 msecs) { SandboxMarketClock::of(&broker)->setPinnedMSecsSinceEpoch(msecs); }
    // Started with the case's quote pushes subscribed, its finished day
    // traded from 14:00 and closed: that session's quote in `session`.
    bool startTraded(const SandboxDayRollCase &c, SandboxQuote *session)
    {
        const QString related = sandboxTcpRelated({{c.code, c.dataType}});
        if (!start() || !push->answer(push->subscribe(9, QStringLiteral("11"), related)))
            return false;
        pin(sandboxDayRollAt(c.market, kSandboxDayRollFinished, 14, 0));
        for (int i = 0; i < 3; ++i)
            broker.pushNow();
        pin(sandboxDayRollAt(c.market, kSandboxDayRollFinished, c.closedHour, 0));
        *session = quoteOf(c.code);
        return true;
    }
    SandboxQuote quoteOf(const char *code) const
    {
        return *broker.market().quote(QLatin1String(code));
    }

    HqBasicDataVo basic(const char *code)
    {
        HqBasicDataQueryBasicRequest query;
        query.set_securitycode(code);
        HqQueryBasicResponse answer;
        const PBResponse *response =
            quote.answer(quote.request(SandboxTimeShare::kBasicRequest, &query));
        EXPECT_TRUE(response && response->payload().UnpackTo(&answer));
        return answer.data();
    }

    QList<HqKlineDataVo> dayBars(const char *code, const char *dataType, const char *fqType)
    {
        HqHistoryQueryKlineRequest query;
        query.set_securitycode(code);
        query.set_datatype(dataType);
        query.set_type("2");
        query.set_fqtype(fqType);
        query.set_offset("0");
        query.set_limit("5");
        HqHistoryQueryKlineResponse answer;
        const PBResponse *response =
            quote.answer(quote.request(SandboxChartHistory::kKlineRequest, &query));
        EXPECT_TRUE(response && response->payload().UnpackTo(&answer));
        return QList<HqKlineDataVo>(answer.data().begin(), answer.data().end());
    }

    HqFiveDayDataResponse fiveDay(const char *code, const char *dataType)
    {
        HqRealTimeQueryFiveDayRequest query;
        query.set_securitycode(code);
        query.set_datatype(dataType);
        HqFiveDayDataResponse answer;
        const PBResponse *response =
            quote.answer(quote.request(SandboxChartHistory::kFiveDayRequest, &query));
        EXPECT_TRUE(response && response->payload().UnpackTo(&answer));
        return answer;
    }

    // The quote pushes of one round for the security, the newest.
    std::optional<StatisticsNotify> pushedQuote(const char *code)
    {
        push->frames.clear();
        broker.pushNow();
        if (!push->drain())
            return std::nullopt;
        std::optional<StatisticsNotify> newest;
        for (const PBNotify *n : push->pushes(SandboxTapePushes::kQuotePush)) {
            StatisticsNotify m;
            if (n->payload().UnpackTo(&m) && m.stockcode() == code)
                newest = m;
        }
        return newest;
    }

    QZVirtualTimeScope time; // before the broker, gone after it
    SandboxBroker broker;
    SandboxTcpTestClient quote;
    std::unique_ptr<SandboxTcpTestClient> push;
};

std::string sandboxDayRollDate(const QDate &day, const char *format)
{
    return day.toString(QLatin1String(format)).toStdString();
}

// Each case's broker after a traded day, with the session it traded.
template <class Check> void sandboxDayRollEachTraded(Check check)
{
    for (const SandboxDayRollCase &c : kSandboxDayRollCases) {
        SCOPED_TRACE(c.code);
        SandboxDayRollScene scene;
        SandboxQuote session;
        ASSERT_TRUE(scene.startTraded(c, &session));
        check(c, scene, session);
    }
}

} // namespace

// Each market rolls at its own new day (New York's at 04:00), Tuesday 15 to
// Wednesday 16 December 2026.
TEST(SandboxDayRoll,
     AfterTheRollTheLastSessionsCloseIsThePreviousCloseEverywhereAndTheOpenStartsFromIt)
{
    const QDate &finished = kSandboxDayRollFinished;
    const QDate &next = kSandboxDayRollNext;
    sandboxDayRollEachTraded([&](const SandboxDayRollCase &c, SandboxDayRollScene &scene,
                                 const SandboxQuote &session) {
        const auto text = [&c](qint64 price) { return sandboxDayRollText(c, price); };
        // The finished day: traded, then closed.
        ASSERT_GT(session.volume, 0);
        ASSERT_NE(session.last, session.preClose) << "a day that moved, so a carried close shows";

        if (c.smallHour >= 0) {
            // New York after midnight, before its pre-market: still the last session.
            scene.pin(sandboxDayRollAt(c.market, next, c.smallHour, 0));
            EXPECT_EQ(scene.quoteOf(c.code).preClose, session.preClose);
            EXPECT_EQ(scene.quoteOf(c.code).volume, session.volume);
        }

        scene.pin(sandboxDayRollAt(c.market, next, c.beforeOpenHour, 0));
        ASSERT_EQ(SandboxMarketClock::of(&scene.broker)->phase(c.market),
                  SandboxMarketClock::Phase::BeforeOpen);
        const SandboxQuote rolled = scene.quoteOf(c.code);
        EXPECT_EQ(rolled.preClose, session.last);
        EXPECT_EQ(rolled.last, session.last);
        EXPECT_EQ(rolled.volume, 0);
        EXPECT_EQ(rolled.turnover, 0);

        // The snapshot and the detail page's basic data.
        const HqBasicDataVo basic = scene.basic(c.code);
        EXPECT_EQ(basic.precloseprice(), text(session.last));
        EXPECT_EQ(basic.lastprice(), text(session.last));
        EXPECT_EQ(basic.volume(), "0");
        EXPECT_EQ(basic.turnover(), "0");

        // The statistics push.
        const std::optional<StatisticsNotify> pushed = scene.pushedQuote(c.code);
        ASSERT_TRUE(pushed);
        EXPECT_EQ(pushed->preclose(), text(session.last));
        EXPECT_EQ(pushed->lastprice(), text(session.last));
        EXPECT_EQ(pushed->volume(), "0");

        // The day bars end on the finished session, as the quotes had it, in
        // every adjustment but the backward one (the newest prices as they are).
        for (const char *fq : {"0", "1"}) {
            SCOPED_TRACE(fq);
            const QList<HqKlineDataVo> bars = scene.dayBars(c.code, c.dataType, fq);
            ASSERT_EQ(bars.size(), 5);
            const HqKlineDataVo &last = bars.constLast();
            EXPECT_EQ(last.klinedate(), sandboxDayRollDate(finished, "yyyy-MM-dd"));
            EXPECT_EQ(last.close(), text(session.last));
            EXPECT_EQ(last.preclose(), text(session.preClose));
            EXPECT_EQ(last.high(), text(session.high));
            EXPECT_EQ(last.low(), text(session.low));
            EXPECT_EQ(last.volume(), std::to_string(session.volume));
            EXPECT_EQ(bars.at(bars.size() - 2).close(), text(session.preClose))
                << "the day before still ends on the seeded previous close";
        }

        // The dividend the pages tell is the one the history adjusts by.
        const SandboxMarket &market = scene.broker.market();
        const SandboxSecurity &security = *market.security(QLatin1String(c.code));
        const qint64 now = SandboxMarketClock::of(&scene.broker)->currentMSecsSinceEpoch();
        const QList<SandboxChartHistory::Bar> none =
            SandboxChartHistory::bars(market, security, 2, 0, now);
        const QList<SandboxChartHistory::Bar> forward =
            SandboxChartHistory::bars(market, security, 2, 1, now);
        const qsizetype ex = none.size() - SandboxChartHistory::kExDividendAgo;
        EXPECT_EQ(SandboxChartHistory::dividend(security, now, &market),
                  none.at(ex - 1).close - forward.at(ex - 1).close);

        // The five days: the finished session is the newest past day, ending
        // on its close, and the new day opens from it with no minutes yet.
        const HqFiveDayDataResponse five = scene.fiveDay(c.code, c.dataType);
        ASSERT_EQ(five.data_size(), 5);
        const HqFiveDayDataVO &past = five.data(3);
        EXPECT_EQ(past.date(), sandboxDayRollDate(finished, "yyyyMMdd"));
        EXPECT_EQ(past.zsj(), text(session.preClose));
        ASSERT_GT(past.data_size(), 0);
        EXPECT_EQ(past.data(past.data_size() - 1).price(), text(session.last));
        qint64 pastVolume = 0;
        for (const HqMinuteLineDataVO &row : past.data())
            pastVolume += std::stoll(row.volume());
        EXPECT_EQ(pastVolume, session.volume);
        EXPECT_EQ(five.data(4).date(), sandboxDayRollDate(next, "yyyyMMdd"));
        EXPECT_EQ(five.data(4).zsj(), text(session.last));
        EXPECT_EQ(five.data(4).data_size(), 0);

        // At the open the day's first trade is at the close, and the moves go on from it.
        scene.pin(sandboxDayRollAt(c.market, next, 9, 31));
        const SandboxDayTape *tape = SandboxDayTape::of(&scene.broker);
        const QList<SandboxTrade> trades = tape->trades(QLatin1String(c.code));
        ASSERT_FALSE(trades.isEmpty());
        EXPECT_EQ(trades.constFirst().price, session.last);
        for (int i = 0; i < 5; ++i)
            scene.broker.pushNow();
        const SandboxQuote opened = scene.quoteOf(c.code);
        EXPECT_EQ(opened.preClose, session.last);
        EXPECT_EQ(opened.open, session.last);
        EXPECT_GT(opened.volume, 0);
        const QList<HqKlineDataVo> today = scene.dayBars(c.code, c.dataType, "1");
        ASSERT_FALSE(today.isEmpty());
        EXPECT_EQ(today.constLast().klinedate(), sandboxDayRollDate(next, "yyyy-MM-dd"));
        EXPECT_EQ(today.constLast().preclose(), text(session.last));
        EXPECT_EQ(today.at(today.size() - 2).close(), text(session.last));
    });
}

// Between the roll and the day's first trade a security has no open, high
// or low: the answers and pushes send them as 0, which the pages show as
// "--", and no day bar of the new day shows. The clock then runs through the
// open: the first trades open the day.
TEST(SandboxDayRoll, UntilItsFirstTradeTheNewDayHasNoOpenHighOrLowNorADayBar)
{
    const QDate &finished = kSandboxDayRollFinished;
    const QDate &next = kSandboxDayRollNext;
    sandboxDayRollEachTraded([&](const SandboxDayRollCase &c, SandboxDayRollScene &scene,
                                 const SandboxQuote &session) {
        const auto text = [&c](qint64 price) { return sandboxDayRollText(c, price); };
        scene.pin(sandboxDayRollAt(c.market, next, c.beforeOpenHour, 0));
        scene.broker.pushNow();

        const SandboxQuote rolled = scene.quoteOf(c.code);
        EXPECT_EQ(rolled.open, 0);
        EXPECT_EQ(rolled.high, 0);
        EXPECT_EQ(rolled.low, 0);
        const HqBasicDataVo basic = scene.basic(c.code);
        EXPECT_EQ(basic.openprice(), text(0));
        EXPECT_EQ(basic.highprice(), text(0));
        EXPECT_EQ(basic.lowprice(), text(0));
        EXPECT_EQ(basic.lastprice(), text(session.last));
        const std::optional<StatisticsNotify> pushed = scene.pushedQuote(c.code);
        ASSERT_TRUE(pushed);
        EXPECT_EQ(pushed->open(), text(0));
        EXPECT_EQ(pushed->high(), text(0));
        EXPECT_EQ(pushed->low(), text(0));
        EXPECT_EQ(scene.dayBars(c.code, c.dataType, "1").constLast().klinedate(),
                  sandboxDayRollDate(finished, "yyyy-MM-dd"));

        // The running clock to just before the open, then through it.
        SandboxMarketClock::of(&scene.broker)
            ->runFrom(sandboxDayRollAt(c.market, next, 9, 30) -
                      3 * SandboxBroker::kDefaultPushIntervalMs);
        scene.broker.setPushInterval(SandboxBroker::kDefaultPushIntervalMs);
        scene.time.advance(2 * SandboxBroker::kDefaultPushIntervalMs);
        EXPECT_EQ(scene.basic(c.code).openprice(), text(0)) << "nothing traded before the open";
        EXPECT_EQ(scene.dayBars(c.code, c.dataType, "1").constLast().klinedate(),
                  sandboxDayRollDate(finished, "yyyy-MM-dd"));
        // Past New York's first minute, 09:31.
        scene.time.advance(65 * SandboxBroker::kDefaultPushIntervalMs);
        const SandboxQuote opened = scene.quoteOf(c.code);
        ASSERT_GT(opened.volume, 0);
        EXPECT_GT(opened.open, 0);
        EXPECT_GT(opened.low, 0);
        EXPECT_LE(opened.low, std::min(opened.open, opened.last));
        EXPECT_GE(opened.high, std::max(opened.open, opened.last));
        // A push round steps the market: the totals are read after it.
        const std::optional<StatisticsNotify> live = scene.pushedQuote(c.code);
        ASSERT_TRUE(live);
        const SandboxDayTotals totals =
            SandboxDayTape::of(&scene.broker)->totals(QLatin1String(c.code)).value();
        EXPECT_EQ(live->open(), text(totals.open));
        const HqBasicDataVo traded = scene.basic(c.code);
        EXPECT_EQ(traded.openprice(), text(totals.open));
        EXPECT_EQ(traded.highprice(), text(totals.high));
        EXPECT_EQ(traded.lowprice(), text(totals.low));
        EXPECT_NE(traded.openprice(), text(0));
        const QList<HqKlineDataVo> today = scene.dayBars(c.code, c.dataType, "1");
        ASSERT_FALSE(today.isEmpty());
        EXPECT_EQ(today.constLast().klinedate(), sandboxDayRollDate(next, "yyyy-MM-dd"));
        EXPECT_EQ(today.constLast().open(), text(totals.open));
    });
}

// The clock running through New York's 04:00 with the push rounds, as the
// sandbox runs: a built-in and a generated US stock (whose day the tape makes
// only when first asked) both start the new day from the carried close.
TEST(SandboxDayRoll, ARunningClockRollsNewYorkAtFourForBuiltInAndGeneratedStocksAlike)
{
    SandboxDayRollScene scene;
    ASSERT_TRUE(scene.start());
    const SandboxMarket &market = scene.broker.market();
    const QString generated =
        SandboxUSAShareLists::usMembers(market, SandboxUSAShareLists::UsList::Nasdaq)
            .constLast()
            ->securityCode;
    const QDate finished(2026, 12, 15);
    const QDate next(2026, 12, 16);
    scene.pin(sandboxDayRollAt(Market::US, finished, 14, 0));
    for (int i = 0; i < 3; ++i)
        scene.broker.pushNow();
    SandboxMarketClock::of(&scene.broker)
        ->runFrom(sandboxDayRollAt(Market::US, next, 4, 0) -
                  2 * SandboxBroker::kDefaultPushIntervalMs);
    const SandboxQuote apple = scene.quoteOf("AAPL");
    const SandboxQuote other = *market.quote(generated);
    ASSERT_GT(other.volume, 0);
    scene.broker.setPushInterval(SandboxBroker::kDefaultPushIntervalMs);
    scene.time.advance(3 * SandboxBroker::kDefaultPushIntervalMs);
    ASSERT_EQ(SandboxMarketClock::of(&scene.broker)->tradingDay(Market::US), next);

    const SandboxDayTape *tape = SandboxDayTape::of(&scene.broker);
    for (const auto &[code, session] :
         {std::pair(QStringLiteral("AAPL"), apple), std::pair(generated, other)}) {
        SCOPED_TRACE(code.toStdString());
        const SandboxQuote rolled = *market.quote(code);
        EXPECT_EQ(rolled.preClose, session.last);
        EXPECT_EQ(rolled.volume, 0);
        EXPECT_EQ(tape->tradeDate(code), next);
        EXPECT_FALSE(tape->totals(code)) << "no trades of the new day yet";
        const int decimals = market.security(code)->decimals;
        const std::optional<HqQueryBasicResponse> basic =
            SandboxTimeShare::basicQuote(market, code, tape);
        ASSERT_TRUE(basic);
        EXPECT_EQ(basic->data().volume(), "0");
        EXPECT_EQ(basic->data().lastprice(),
                  SandboxMarket::priceText(session.last, decimals).toStdString());
        EXPECT_EQ(basic->data().precloseprice(),
                  SandboxMarket::priceText(session.last, decimals).toStdString());
        const QList<SandboxChartHistory::Bar> days = SandboxChartHistory::bars(
            market, *market.security(code), 2, 1,
            SandboxMarketClock::of(&scene.broker)->currentMSecsSinceEpoch());
        EXPECT_EQ(days.constLast().day, finished);
        EXPECT_EQ(days.constLast().close, session.last);
        EXPECT_EQ(days.constLast().volume, session.volume);
    }
}

// A clock moved on over days the market never traded does not make up a
// session: the day starts afresh and the history still ends on the seeded
// previous close.
TEST(SandboxDayRoll, AClockMovedOnOverDaysKeepsTheSeededPreviousClose)
{
    SandboxDayRollScene scene;
    ASSERT_TRUE(scene.start());
    scene.pin(sandboxDayRollAt(Market::HongKong, QDate(2026, 12, 15), 14, 0));
    const SandboxQuote before = scene.quoteOf("00700.HK");
    scene.pin(sandboxDayRollAt(Market::HongKong, QDate(2026, 12, 18), 9, 0));
    const SandboxQuote after = scene.quoteOf("00700.HK");
    EXPECT_EQ(after.preClose, before.preClose);
    EXPECT_EQ(after.volume, 0);
    EXPECT_TRUE(scene.broker.market().sessions(QStringLiteral("00700.HK")).isEmpty());
    const QList<HqKlineDataVo> bars = scene.dayBars("00700.HK", "10000", "1");
    ASSERT_FALSE(bars.isEmpty());
    EXPECT_EQ(bars.constLast().klinedate(), "2026-12-17");
    EXPECT_EQ(bars.constLast().close(), SandboxMarket::priceText(before.preClose, 3).toStdString());
}

// Started on the wall clock, as scripts/run starts it, the clock is switched
// before the market's day is seeded: the day the trading-session clock stood
// on was never the market's. New York's day before today was kept as a
// session without a trade, flat and with no volume on the five-day chart.
TEST(SandboxDayRoll, StartedOnTheWallClockTheDayBeforeIsNoUntradedSession)
{
    // Thursday 31 December 2026 at 16:28 in New York; the trading-session
    // clock stands on Hong Kong's 31st at 10:00, New York's 30th.
    QZVirtualTimeScope time(sandboxDayRollAt(Market::US, QDate(2026, 12, 31), 16, 28));
    SandboxBroker broker;
    SandboxMarketClock::of(&broker)->setMode(SandboxMarketClock::Mode::WallClock);
    SandboxBroker::Ports ports;
    ports.withHttp = false;
    QString error;
    ASSERT_TRUE(broker.start(QHostAddress(QHostAddress::LocalHost), ports, &error))
        << error.toStdString();
    const SandboxMarket &market = broker.market();
    for (const char *code : {"AAPL", "MSFT"}) {
        SCOPED_TRACE(code);
        const QString security = QString::fromLatin1(code);
        EXPECT_TRUE(market.sessions(security).isEmpty());
        const auto fiveDay = SandboxChartHistory::fiveDay(
            market, security, SandboxMarketClock::of(&broker)->currentMSecsSinceEpoch(),
            SandboxDayTape::of(&broker));
        ASSERT_TRUE(fiveDay);
        ASSERT_EQ(fiveDay->data_size(), 5);
        EXPECT_EQ(fiveDay->data(3).date(), "20261230");
        std::string close;
        for (const HqFiveDayDataVO &day : fiveDay->data()) {
            SCOPED_TRACE(day.date());
            ASSERT_GT(day.data_size(), 1);
            qint64 volume = 0;
            bool moved = false;
            for (const HqMinuteLineDataVO &minute : day.data()) {
                volume += std::atoll(minute.volume().c_str());
                moved = moved || minute.price() != day.data(0).price();
            }
            EXPECT_GT(volume, 0);
            EXPECT_TRUE(moved);
            // Each day opens from the close before it.
            if (!close.empty()) {
                EXPECT_EQ(day.zsj(), close);
            }
            close = day.data(day.data_size() - 1).price();
        }
        EXPECT_EQ(fiveDay->data(4).zsj(),
                  SandboxMarket::priceText(market.quote(security)->preClose, 2).toStdString());
    }
}

// A half day's past trades the part of a day its session is: its minutes
// trade at a whole day's pace per minute, not twice it.
TEST(SandboxHalfDayHistory, AHalfDaysMinutesTradeAtAWholeDaysPace)
{
    const SandboxMarket market;
    struct Case
    {
        const char *code;
        Market market;
        SandboxTimeShare::Day kind;
    };
    const Case cases[] = {
        {"00700.HK", Market::HongKong, SandboxTimeShare::Day::HongKong},
        {"AAPL", Market::US, SandboxTimeShare::Day::US},
    };
    const qint64 now = sandboxDayRollAt(Market::HongKong, QDate(2026, 12, 29), 11, 0);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.code);
        const SandboxSecurity &security = *market.security(QLatin1String(c.code));
        const QList<SandboxChartHistory::Bar> days =
            SandboxChartHistory::bars(market, security, 2, 1, now);
        double halfPerMinute = 0;
        double fullPerMinute = 0;
        int halves = 0;
        int fulls = 0;
        for (const SandboxChartHistory::Bar &day : days) {
            const double perMinute =
                double(day.volume) / double(SandboxTimeShare::slotCount(c.kind, day.day));
            if (SandboxTradingCalendar::isEarlyClose(c.market, day.day)) {
                halfPerMinute += perMinute;
                ++halves;
            } else {
                fullPerMinute += perMinute;
                ++fulls;
            }
        }
        ASSERT_GE(halves, 10);
        const double ratio = (halfPerMinute / halves) / (fullPerMinute / fulls);
        EXPECT_GT(ratio, 0.7);
        EXPECT_LT(ratio, 1.4);

        // Christmas Eve among the five days: its minutes hold its day bar's volume.
        const std::optional<HqFiveDayDataResponse> five =
            SandboxChartHistory::fiveDay(market, QLatin1String(c.code), now);
        ASSERT_TRUE(five);
        const QDate eve(2026, 12, 24);
        const auto bar =
            std::find_if(days.begin(), days.end(),
                         [&eve](const SandboxChartHistory::Bar &b) { return b.day == eve; });
        ASSERT_NE(bar, days.end());
        for (const HqFiveDayDataVO &day : five->data()) {
            if (day.date() != sandboxDayRollDate(eve, "yyyyMMdd"))
                continue;
            qint64 volume = 0;
            for (const HqMinuteLineDataVO &row : day.data())
                volume += std::stoll(row.volume());
            EXPECT_EQ(volume, bar->volume);
        }
    }
}
