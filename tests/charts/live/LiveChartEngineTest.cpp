// The live charts' life cycle against the sandbox broker: its subscriptions,
// snapshots, minutes and push rounds, in virtual time.

#include "charts/data/KLineChartEntity.h"
#include "charts/data/KLineCommon.h"
#include "charts/data/KLineValueText.h"
#include "charts/kline/QZKlineChart.h"
#include "charts/kline/QZKlineChartLive.h"
#include "charts/live/LiveChartEngine.h"
#include "charts/timeshare/QZFiveDayTimeChart.h"
#include "charts/timeshare/QZTimeShareLive.h"
#include "charts/timeshare/QZKlineTimeDrawObj.h"
#include "charts/timeshare/QZTimeChart.h"
#include "platform/QZNotificationCenter.h"
#include "platform/QZVirtualTime.h"
#include "protocol/Push.h"
#include "protocol/QZSocketNotificationNames.h"
#include "protocol/QZSocketNotifyCenter.h"
#include "protocol/Request.h"
#include "sandbox/SandboxConnection.h"
#include "sandbox/SandboxDayTape.h"
#include "sandbox/SandboxMarket.h"
#include "session/member/QZBMPSwitchHandle.h"
#include "session/records/QZStockItem.h"
#include "tests/support/SandboxBrokerFixture.h"
#include "tests/support/QZQtPrinters.h"
#include "tests/support/SandboxQuoteSession.h"
#include "uikit/PushSubscriptionService.h"
#include "uikit/ScreenLifetime.h"

#include "ChartTickBrokerMessages.pb.h"
#include "ConnectionAndPushMessages.pb.h"
#include "PBEnvelope.pb.h"

#include <gtest/gtest.h>

#include <QTest>
#include <QDateTime>
#include <QStringList>
#include <QTimeZone>

#include <memory>
#include <optional>

namespace {

// Runs live charts against a sandbox broker and checks what they subscribe, draw and drop. The
// fixture connects a quote session, and show asks for the day's minutes, draws them, hands the
// engine a screen lifetime and starts its push logic; a Hong Kong stock's ticks are subscribed at
// once and its quotes after the snapshot answer. From then on pushRound makes the broker send and
// waits until the client has counted those pushes, while scheduler().advance fires timers. Time
// therefore has two parts: tests advance the virtual clock by hand, and waitFor lets socket
// traffic arrive in between.
qint64 liveHk(int hour, int minute, int second = 0)
{
    return QDateTime(QDate(2024, 1, 2), QTime(hour, minute, second), QTimeZone("Asia/Hong_Kong")).toMSecsSinceEpoch();
}

// 2024-01-02 10:15:00 in Hong Kong, a trading morning.
constexpr qint64 kLiveStart = QZVirtualClock::kDefaultStartMSecs + 15 * 60 * 1000;
// 10:02:30, so the five-day chart's today ends on 10:03.
constexpr qint64 kFiveDayStart = QZVirtualClock::kDefaultStartMSecs + (2 * 60 + 30) * 1000;
// 11:29:30, just before the A-shares' lunch, with Hong Kong trading on.
constexpr qint64 kBeforeAShareLunch = QZVirtualClock::kDefaultStartMSecs + (89 * 60 + 30) * 1000;

// Logs each call and passes it on, so the real subscription work still reaches the sandbox. The
// log shows what the chart asked for and in which order, while subscribedAtTheSandbox shows what
// has arrived at the server.
class LiveRecordingSubscriptions : public qz::PushSubscriptionService
{
public:
    explicit LiveRecordingSubscriptions(QZSocketManager *manager) : qz::PushSubscriptionService(manager) {}
    void subscribe(qint64 socketType, const QString &topicID, const QZSubscriptionBook::Pairs &pairs,
                   const void *handler) override
    {
        // One entry for each security, such as "sub 11 00700.HK", written before the base class
        // acts.
        for (const auto &pair : pairs)
            events << QStringLiteral("sub %1 %2").arg(topicID, pair.first);
        qz::PushSubscriptionService::subscribe(socketType, topicID, pairs, handler);
    }
    void cancel(qint64 socketType, const QString &topicID, const QZSubscriptionBook::Pairs &pairs,
                const void *handler) override
    {
        for (const auto &pair : pairs)
            events << QStringLiteral("cancel %1 %2").arg(topicID, pair.first);
        qz::PushSubscriptionService::cancel(socketType, topicID, pairs, handler);
    }
    // Grows over the whole test; a test that cares about later calls clears it first.
    QStringList events;
};

// The intraday strategy with its redraws counted.
class CountingTimeChartLive : public qz::QZTimeChartLive
{
public:
    using qz::QZTimeChartLive::QZTimeChartLive;
    // Counts first and then draws as usual, so the chart behaves the same with the counter in
    // place.
    void redraw() override
    {
        ++redraws;
        qz::QZTimeChartLive::redraw();
    }
    int redraws = 0;
};

// lv2 stays a pointer so that a test can change the right while the chart is live; the flag must
// outlive the services. Each day counts as a trading day, so no calendar decides a result.
qz::LiveChartServices liveServices(QZSocketManager *sockets, const bool *lv2)
{
    qz::LiveChartServices services;
    services.sockets = sockets;
    services.canReadLv2 = [lv2] { return *lv2; };
    services.pushFrequencyNum = [] { return 0.2; };
    services.isTradingDayForMarket = [](qint64) { return true; };
    // Server time is the virtual clock's, as milliseconds in text, so that it moves with the
    // engine's timers.
    services.serverTimestamp = [] { return QString::number(QZClock::shared()->currentMSecsSinceEpoch()); };
    return services;
}

// Start is the virtual time at which the fixture's clock is set. It is a template argument because
// the clock is a member built before SetUp runs, so a test body could not choose it later.
template <qint64 Start>
class LiveSandboxTest : public ::testing::Test
{
protected:
    // Order matters here: the observers are in place before connect, or the first initialisation
    // answers would pass unseen. Subscriptions need the connected session's manager, the lifetime
    // needs the subscriptions, and the live strategy needs the chart.
    void SetUp() override
    {
        QString error;
        ASSERT_TRUE(sandbox.start(&error, false)) << error.toStdString();
        // Each round is run by the test, so bursts are exact.
        sandbox.broker.setPushInterval(0);
        // What the program's main window does with the initialisation
        // answers: the push connection replays the subscription book, and a
        // quote connection back after a cut tells every module (push 1).
        qz::Request::observeAnswers(&reactions, qz::Request::Connection::QuotePush, SocketInitRequestMsgType,
                                    [this](const PBResponse &answer) {
                                        if (answer.responsecode() != 0 || !quotes.manager())
                                            return;
                                        // The flag goes up before the replay, so the connection
                                        // already counts as ready when the book is sent again.
                                        quotes.manager()->setHqPushInited(true);
                                        quotes.manager()->resubScribedAllHQPush(QStringLiteral("live-test"));
                                    });
        qz::Request::observeAnswers(&reactions, qz::Request::Connection::Quote, SocketInitRequestMsgType,
                                    [this](const PBResponse &answer) {
                                        if (answer.responsecode() != 0 || !quotes.manager())
                                            return;
                                        quotes.manager()->setHqInited(true);
                                        // The connect in SetUp brings the count to 1 and posts
                                        // nothing; the answer after a cut brings it to 2 and
                                        // posts.
                                        if (++quoteInits > 1)
                                            QZNotificationCenter::defaultCenter()->post(
                                                QZSocketNotificationNames::push(ToQueryBasicMsgType));
                                    });
        // Both push observers feed one counter, which pushRound compares with the number of pushes
        // it expects.
        qz::Push::observe<StatisticsNotify>(&reactions, StatisticsMsgType,
                                            [this](const StatisticsNotify &) { ++pushesArrived; });
        qz::Push::observe<TradeTickerNotify>(&reactions, TradeTickerMsgType,
                                             [this](const TradeTickerNotify &) { ++pushesArrived; });
        ASSERT_TRUE(quotes.connect());
        ASSERT_TRUE(waitFor([this] { return quotes.manager()->hqPushInited(); }));
        subscriptions = std::make_unique<LiveRecordingSubscriptions>(quotes.manager());
        lifetime = std::make_unique<qz::ScreenLifetime>(&screen, subscriptions.get());
        lifetime->appear();
        chart = std::make_unique<QZTimeChart>();
        live = std::make_unique<CountingTimeChartLive>(chart.get(), liveServices(quotes.manager(), &lv2));
    }

    // Everything goes in the reverse order of SetUp, because later objects are built on earlier
    // ones. A test may have reset live or chart already; resetting an empty pointer does nothing.
    void TearDown() override
    {
        live.reset();
        chart.reset();
        lifetime.reset();
        subscriptions.reset();
        quotes.disconnect();
        sandbox.stop();
    }

    // The sandbox's answer to a request, through the typed request path.
    template <class Answer>
    Answer ask(RequestMsgType number, const google::protobuf::Message &query)
    {
        std::optional<Answer> got;
        qz::Request::Options options;
        options.sockets = quotes.manager();
        qz::Request::send<Answer>(&asker, qz::Request::Connection::Quote, number, &query,
                                  [&got](const Answer &answer) { got = answer; }, options);
        EXPECT_TRUE(waitFor([&got] { return got.has_value(); }));
        // After a timeout the failure is already recorded, and the caller gets a default answer
        // instead of reading an empty optional.
        return got.value_or(Answer());
    }

    // A security's day so far as the sandbox answers request 67, read as
    // the chart reads it.
    KLineChartEntity minutes(const QString &code, const QString &dataType)
    {
        // Asking again later gives a fresh reading of the same day, which a test compares with a
        // chart that followed the pushes.
        HqRealTimeQueryMinuteTimeRequest query;
        query.set_securitycode(code.toStdString());
        query.set_datatype(dataType.toStdString());
        const auto answer = ask<HqMinuteLineDataResponse>(HqRealTimeQueryMinuteTimeRequestMsgType, query);
        KLineChartEntity entity = KLineChartEntity::kEntityWithSotck(QZStockItem::itemWithCode(code, QString(), dataType));
        entity.entityType = 0;
        const QString yClose = QString::fromStdString(answer.precloseprice());
        entity.setYClose(yClose);
        KLineCommon::_parseTimeChartTradeData(answer.data(), &entity, false, yClose);
        return entity;
    }

    // Market and stock type are set before drawing, and the engine gets its lifetime before the
    // push logic starts, since its subscriptions and timers are tied to that lifetime.
    // Superimposed stocks must be on the chart by then too.
    void show(const KLineChartEntity &entity)
    {
        chart->setMarketType(entity.marketType);
        chart->setStockType(entity.stockType);
        chart->drawTimeChart(entity, true, false);
        engine().setLifetime(lifetime.get());
        engine().handlePushLogic(true);
    }
    void show(const QString &code, const QString &dataType) { show(minutes(code, dataType)); }

    // Whether the sandbox's push server holds the subscription.
    bool subscribedAtTheSandbox(const char *topic, const char *code) const
    {
        for (const SandboxConnection *c : sandbox.broker.connections(SandboxChannel::QuotePush))
            if (c->isSubscribed(QString::fromLatin1(topic), QString::fromLatin1(code)))
                return true;
        return false;
    }

    // One push round of the sandbox, waited for until every push it sent
    // (a quote per topic "11" security, a tick per traded topic "14" one)
    // has been handled by the client.
    void pushRound()
    {
        int expected = 0;
        const SandboxDayTape *tape = SandboxDayTape::of(&sandbox.broker);
        // The round is sent before the count, because tradeOfLastStep speaks of the step just
        // made. One stock with both topics expects 2 pushes if it traded and 1 if it did not.
        sandbox.broker.pushNow();
        for (const SandboxSubscription &s : sandbox.broker.subscriptions(SandboxChannel::QuotePush)) {
            if (s.topic == QLatin1String("11"))
                ++expected;
            else if (s.topic == QLatin1String("14") && tape->tradeOfLastStep(s.securityCode))
                ++expected;
        }
        // Taken before waitFor lets the client read, so none of this round's pushes is in the
        // count yet.
        const int target = pushesArrived + expected;
        // ASSERT_TRUE returns from this helper only; the calling test goes on after a failure.
        ASSERT_TRUE(waitFor([&] { return pushesArrived >= target; })) << pushesArrived << " of " << target;
    }

    QZVirtualScheduler &scheduler() { return time.scheduler(); }
    qz::LiveChartEngine &engine() { return live->engine(); }
    // Reads the chart's own records, so each call shows their state at that moment.
    const QList<TimeChartRecordEntity> &points() { return *chart->timeChartEntity()->recordsOf<TimeChartRecordEntity>(); }
    static bool waitFor(const std::function<bool()> &pred) { return qz::test::SandboxQuoteSession::waitFor(pred); }
    SandboxTrade lastTrade(const char *code) const
    {
        // The security must have traded already, since the tape's answer is dereferenced here.
        return *SandboxDayTape::of(&sandbox.broker)->lastTrade(QString::fromLatin1(code));
    }
    static double priceOf(const QString &text) { return KLineValueText::floatValue(text); }
    // Tape prices are whole thousandths, so 380250 becomes 380.25; the step through float brings
    // it to the precision the float comparisons use.
    static double priceOf(const SandboxTrade &trade) { return double(float(double(trade.price) / 1000.0)); }

    // Declared first, so it is built before the sandbox and the session and destroyed after them;
    // they live wholly under the virtual clock.
    QZVirtualTimeScope time{Start, QTimeZone("Asia/Hong_Kong")};
    qz::test::SandboxBrokerFixture sandbox;
    qz::test::SandboxQuoteSession quotes{sandbox};
    QObject reactions;
    QObject asker;
    int quoteInits = 0;
    int pushesArrived = 0;
    std::unique_ptr<LiveRecordingSubscriptions> subscriptions;
    QObject screen;
    std::unique_ptr<qz::ScreenLifetime> lifetime;
    std::unique_ptr<QZTimeChart> chart;
    std::unique_ptr<CountingTimeChartLive> live;
    // liveServices keeps its address; a test changes it to grant or withhold Level-2.
    bool lv2 = true;
};

using LiveChartEngineTest = LiveSandboxTest<kLiveStart>;
using LiveFiveDayTest = LiveSandboxTest<kFiveDayStart>;
using LiveCrossMarketTest = LiveSandboxTest<kBeforeAShareLunch>;

// Comparing the dates as one list also catches a missing, doubled or misplaced minute.
QStringList liveDates(const QList<TimeChartRecordEntity> &records)
{
    QStringList dates;
    for (const TimeChartRecordEntity &p : records)
        dates << p.date;
    return dates;
}

TEST_F(LiveChartEngineTest, HongKongStockWithoutLevel2GetsNothingUntilTheRightComes)
{
    lv2 = false;
    show(QStringLiteral("00700.HK"), QStringLiteral("10000"));
    EXPECT_TRUE(subscriptions->events.isEmpty());
    EXPECT_FALSE(engine().timerRunning());
    EXPECT_FALSE(engine().orderedItem());
    // Queued subscription work is carried out first, so the empty list at the broker is not just a
    // matter of timing.
    quotes.manager()->runPendingSubscriptionWork();
    EXPECT_TRUE(sandbox.broker.subscriptions(SandboxChannel::QuotePush).isEmpty());

    // The flag changes before the notification, because the engine asks for the right again when
    // it hears it.
    lv2 = true;
    QZNotificationCenter::defaultCenter()->post(QZBMPSwitchHandle::lev2SwitchNotification());
    EXPECT_TRUE(subscriptions->events.contains(QStringLiteral("sub 14 00700.HK")));
    EXPECT_TRUE(engine().timerRunning());
    // orderedItem is set by the snapshot answer, and the topic 11 subscription comes with it.
    ASSERT_TRUE(waitFor([&] { return bool(engine().orderedItem()); }));
    EXPECT_TRUE(subscriptions->events.contains(QStringLiteral("sub 11 00700.HK")));
    EXPECT_TRUE(waitFor([&] { return subscribedAtTheSandbox("11", "00700.HK") && subscribedAtTheSandbox("14", "00700.HK"); }));
}

TEST_F(LiveChartEngineTest, QuoteTopicOnlyAfterTheSnapshotAnswer)
{
    QStringList seen;
    QObject::connect(&sandbox.broker, &SandboxBroker::requestReceived, &asker, [&seen](const SandboxRequestRecord &r) {
        // Requests are logged as they reach the broker: 31 is the snapshot and 9 a subscription
        // with its topic.
        if (r.requestMsgType == 31 || r.requestMsgType == 9)
            seen << QStringLiteral("%1 %2").arg(r.requestMsgType).arg(r.topicId);
    });
    show(QStringLiteral("00700.HK"), QStringLiteral("10000"));
    // Ticks at once; quotes wait for the snapshot.
    EXPECT_EQ(subscriptions->events, QStringList{QStringLiteral("sub 14 00700.HK")});
    ASSERT_TRUE(waitFor([&] { return bool(engine().orderedItem()); }));
    EXPECT_EQ(subscriptions->events,
              QStringList({QStringLiteral("sub 14 00700.HK"), QStringLiteral("sub 11 00700.HK")}));
    ASSERT_TRUE(waitFor([&] { return seen.contains(QStringLiteral("9 11")); }));
    // The snapshot request carries no topic, which leaves its entry as 31 with a trailing space.
    EXPECT_LT(seen.indexOf(QStringLiteral("31 ")), seen.indexOf(QStringLiteral("9 11"))) << seen.join(", ").toStdString();
    EXPECT_TRUE(seen.contains(QStringLiteral("9 14")));
}

TEST_F(LiveChartEngineTest, AChartThatFollowedThePushesShowsWhatAFresh67Shows)
{
    show(QStringLiteral("00700.HK"), QStringLiteral("10000"));
    ASSERT_TRUE(waitFor([&] { return subscribedAtTheSandbox("11", "00700.HK") && subscribedAtTheSandbox("14", "00700.HK"); }));
    // Two minutes and ten seconds of rounds, one a second.
    for (int i = 0; i < 130; ++i) {
        // 130 seconds from 10:15:00 lead to 10:17:10, whose minute under way is labelled 10:18.
        scheduler().advance(1000);
        pushRound();
    }
    // Asked right after the last round, with no virtual time passing, so both sides describe the
    // same tape.
    const KLineChartEntity fresh = minutes(QStringLiteral("00700.HK"), QStringLiteral("10000"));
    const QList<TimeChartRecordEntity> &expected = *fresh.recordsOf<TimeChartRecordEntity>();
    const QList<TimeChartRecordEntity> &followed = points();
    ASSERT_EQ(liveDates(followed), liveDates(expected));
    EXPECT_EQ(followed.last().date.toStdString(), "10:18");
    for (qsizetype i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE(expected[i].date.toStdString());
        EXPECT_FLOAT_EQ(priceOf(followed[i].price), priceOf(expected[i].price));
        EXPECT_EQ(followed[i].volume, expected[i].volume);
        EXPECT_EQ(followed[i].sumVol, expected[i].sumVol);
    }
    // The running total must equal the tape's, so a tick lost or counted twice shows here even if
    // both lists agree.
    EXPECT_EQ(followed.last().sumVol.toLongLong(),
              SandboxDayTape::of(&sandbox.broker)->totals(QStringLiteral("00700.HK"))->volume);
}

TEST_F(LiveChartEngineTest, ABurstOfThreeRoundsWithin200MsRedrawsOnceHalfASecondAfterThePreviousRedraw)
{
    show(QStringLiteral("00700.HK"), QStringLiteral("10000"));
    ASSERT_TRUE(waitFor([&] { return subscribedAtTheSandbox("11", "00700.HK") && subscribedAtTheSandbox("14", "00700.HK"); }));
    scheduler().advance(2000); // the snapshot's redraw is long past
    const int before = live->redraws;
    // With the first redraw at 0, the later rounds fall at 100, 150 and 200 ms. All are held back:
    // 200 plus 299 is 499 with nothing drawn, and one more millisecond reaches 500 and draws once.
    pushRound();
    EXPECT_EQ(live->redraws, before + 1); // at once, with the round's quote and tick
    scheduler().advance(100);
    pushRound();
    scheduler().advance(50);
    pushRound();
    scheduler().advance(50);
    pushRound();
    EXPECT_EQ(live->redraws, before + 1);
    scheduler().advance(299);
    EXPECT_EQ(live->redraws, before + 1);
    scheduler().advance(1);
    EXPECT_EQ(live->redraws, before + 2);
    // Drawing late must not lose data: the last point has the last round's price.
    EXPECT_FLOAT_EQ(priceOf(points().last().price), priceOf(lastTrade("00700.HK")));
}

TEST_F(LiveChartEngineTest, TimerAddsTheNextMinuteOnceWhileTheRoundsGoOn)
{
    show(QStringLiteral("00700.HK"), QStringLiteral("10000"));
    const qsizetype drawn = points().size();
    // At 10:15 the answer ends on the minute under way, to 10:16; the timer
    // adds it no second time.
    ASSERT_EQ(points().last().date.toStdString(), "10:16");
    // Advancing by 0 runs what is due now without moving the clock.
    scheduler().advance(0);
    ASSERT_EQ(points().size(), drawn);
    EXPECT_EQ(points().last().date.toStdString(), "10:16");
    ASSERT_TRUE(waitFor([&] { return subscribedAtTheSandbox("14", "00700.HK"); }));
    // 59 steps end at 10:15:59, still in the minute labelled 10:16; the next second begins the
    // minute to 10:17.
    for (int i = 0; i < 59; ++i) {
        scheduler().advance(1000);
        pushRound();
    }
    EXPECT_EQ(points().size(), drawn);
    scheduler().advance(1000);
    ASSERT_EQ(points().size(), drawn + 1);
    EXPECT_EQ(points().last().date.toStdString(), "10:17");
}

// A half day's afternoon lies in the fixed trading hours: the snapshot's
// closed status keeps the clock from adding untraded minutes after noon.
TEST_F(LiveChartEngineTest, TheClockAddsNoMinuteToAMarketItsSnapshotTellsClosed)
{
    show(QStringLiteral("00700.HK"), QStringLiteral("10000"));
    ASSERT_TRUE(waitFor([&] { return bool(engine().orderedItem()); }));
    ASSERT_TRUE(waitFor([&] { return subscribedAtTheSandbox("11", "00700.HK"); }));
    const qsizetype drawn = points().size();
    ASSERT_EQ(points().last().date.toStdString(), "10:16");
    // The engine works on this entity, so changing its status here has the effect of a snapshot
    // that brought it.
    KLineChartEntity *own = live->dataSet();
    ASSERT_NE(own, nullptr);
    EXPECT_EQ(own->tradeStatusCode().toStdString(), "3");
    ASSERT_EQ(own->time.toStdString(), "20240102");
    // Told closed today: neither the clock nor the quotes, which still come
    // dated now, open a minute.
    own->setTradeStatusCode(QStringLiteral("5"));
    // 125 seconds lead to 10:17:05, well past the next minute's start. Every fifth second has a
    // round, so quotes are tested along with the clock.
    for (int i = 0; i < 125; ++i) {
        scheduler().advance(1000);
        if (i % 5 == 0)
            pushRound();
    }
    EXPECT_EQ(points().size(), drawn) << points().last().date.toStdString();
    // Trading again (a new session's snapshot): the minute under way comes.
    own->setTradeStatusCode(QStringLiteral("3"));
    // At 10:17:06 the minute labelled 10:18 is added alone; the 10:17 skipped while closed is not
    // filled in afterwards.
    scheduler().advance(1000);
    ASSERT_EQ(points().size(), drawn + 1);
    EXPECT_EQ(points().last().date.toStdString(), "10:18");

    // Same date as the entity's time, so the closed status applies.
    const qz::LiveClockTime today{2024, 1, 2, 10, 30, 0};
    own->setTradeStatusCode(QStringLiteral("5"));
    EXPECT_TRUE(qz::LiveTradingTime::closedForTheDay(*own, today));
    // Yesterday's close says nothing of today's session.
    const qz::LiveClockTime nextDay{2024, 1, 3, 9, 30, 0};
    EXPECT_FALSE(qz::LiveTradingTime::closedForTheDay(*own, nextDay));
    // An index future's evening trades past its market's close.
    own->stockType = 8;
    EXPECT_FALSE(qz::LiveTradingTime::closedForTheDay(*own, today));
}

TEST_F(LiveChartEngineTest, EverySubscriptionComesBackAfterTheQuoteConnectionsAreCut)
{
    show(QStringLiteral("00700.HK"), QStringLiteral("10000"));
    ASSERT_TRUE(waitFor([&] { return subscribedAtTheSandbox("11", "00700.HK") && subscribedAtTheSandbox("14", "00700.HK"); }));
    subscriptions->events.clear();

    // Both calls return the number of clients cut; the fixture has one connection on each channel.
    EXPECT_EQ(sandbox.broker.disconnectClients(SandboxChannel::Quote), 1);
    EXPECT_EQ(sandbox.broker.disconnectClients(SandboxChannel::QuotePush), 1);
    ASSERT_TRUE(waitFor([&] { return !quotes.manager()->hqInited() || !quotes.manager()->hqPushInited(); }));
    // The connection layer redials on its timer; virtual time moves only
    // until both connections are back, so no answer waits past its timeout.
    auto back = [&] { return quoteInits >= 2 && quotes.manager()->hqInited() && quotes.manager()->hqPushInited(); };
    // Each pass moves time by one timer interval and then gives the sockets a chance; 30 passes
    // bound the wait.
    for (int i = 0; i < 30 && !back(); ++i) {
        scheduler().advance(QZSocketManager::kTimerIntervalMs);
        int spins = 0;
        // The counter ends this wait after about 50 looks, so the loop can advance time again
        // instead of waiting out the full timeout. The result is not needed.
        waitFor([&] { return back() || ++spins > 50; });
    }
    ASSERT_TRUE(back());
    EXPECT_EQ(quoteInits, 2);
    ASSERT_TRUE(waitFor([&] { return subscribedAtTheSandbox("11", "00700.HK") && subscribedAtTheSandbox("14", "00700.HK"); }));
    // The quote connection's return renewed the chart's own subscriptions.
    EXPECT_TRUE(subscriptions->events.contains(QStringLiteral("cancel 11 00700.HK")));
    EXPECT_TRUE(subscriptions->events.contains(QStringLiteral("sub 11 00700.HK")));
    EXPECT_TRUE(subscriptions->events.contains(QStringLiteral("sub 14 00700.HK")));

    pushRound();
    EXPECT_FLOAT_EQ(priceOf(points().last().price), priceOf(lastTrade("00700.HK")));
}

TEST_F(LiveChartEngineTest, DisappearingScreenTakesEverythingAlong)
{
    show(QStringLiteral("00700.HK"), QStringLiteral("10000"));
    ASSERT_TRUE(waitFor([&] { return bool(engine().orderedItem()); }));
    // The lifetime drops subscriptions and timers itself; the engine is not told to cancel.
    lifetime->disappear();
    EXPECT_FALSE(lifetime->hasSubscriptions());
    EXPECT_EQ(lifetime->activeTimerCount(), 0);
    EXPECT_TRUE(waitFor([&] { return sandbox.broker.subscriptions(SandboxChannel::QuotePush).isEmpty(); }));
    lifetime->appear();
    // The test starts the push logic again itself after the screen returns.
    engine().handlePushLogic(false);
    ASSERT_TRUE(waitFor([&] { return bool(engine().orderedItem()); }));
    EXPECT_TRUE(lifetime->hasSubscriptions());
}

TEST_F(LiveChartEngineTest, OwnQuotesStillArriveAfterTheSuperimposedAreUnsubscribed)
{
    // Indexes: quotes only, so the price can move by the quote push alone.
    KLineChartEntity hscei = minutes(QStringLiteral("HSCEI.HK"), QStringLiteral("10001"));
    chart->setArrSuperimpose(qz::QZTimeChartModel::Superimpose{QZKlineTimeDrawObj::klineTimeDrawObjWithStock(hscei)});
    show(QStringLiteral("HSI.HK"), QStringLiteral("10001"));
    ASSERT_TRUE(waitFor([&] { return engine().orderedItem() && engine().orderedItems().size() == 1; }));
    ASSERT_TRUE(waitFor([&] { return subscribedAtTheSandbox("11", "HSCEI.HK") && subscribedAtTheSandbox("11", "HSI.HK"); }));
    EXPECT_FALSE(subscribedAtTheSandbox("14", "HSI.HK"));

    // Only the superimposed code may be cancelled; the chart's own security uses the same topic 11
    // and must keep it.
    engine().unSubscribeSuperimposeStocks();
    EXPECT_TRUE(subscriptions->events.contains(QStringLiteral("cancel 11 HSCEI.HK")));
    EXPECT_FALSE(subscriptions->events.contains(QStringLiteral("cancel 11 HSI.HK")));
    EXPECT_TRUE(engine().orderedItems().isEmpty());
    ASSERT_TRUE(waitFor([&] { return !subscribedAtTheSandbox("11", "HSCEI.HK"); }));
    EXPECT_TRUE(subscribedAtTheSandbox("11", "HSI.HK"));

    for (int i = 0; i < 3; ++i) {
        scheduler().advance(1000);
        pushRound();
        EXPECT_FLOAT_EQ(priceOf(points().last().price), priceOf(lastTrade("HSI.HK"))) << i;
    }
}

TEST_F(LiveChartEngineTest, ChartGoneWhileTheScreenStaysShownHearsNothing)
{
    show(QStringLiteral("00700.HK"), QStringLiteral("10000"));
    ASSERT_TRUE(waitFor([&] { return bool(engine().orderedItem()); }));
    // live goes while screen, lifetime and subscriptions stay, so what it ordered has to be
    // withdrawn with it.
    live.reset();
    EXPECT_FALSE(lifetime->hasSubscriptions());
    // Neither a reconnection nor a Level-2 change nor a round reaches the
    // gone chart.
    QZSocketNotifyCenter::defaultCenter()->postNotificationName(QZSocketNotificationNames::push(ToQueryBasicMsgType),
                                                                QVariant());
    QZNotificationCenter::defaultCenter()->post(QZBMPSwitchHandle::lev2SwitchNotification());
    sandbox.broker.pushNow();
    // Two seconds give a timer left behind time to fire.
    scheduler().advance(2000);
    EXPECT_FALSE(lifetime->hasSubscriptions());
    EXPECT_TRUE(waitFor([&] { return sandbox.broker.subscriptions(SandboxChannel::QuotePush).isEmpty(); }));
}

// The snapshot's answer may come after the chart is gone (a tab switch
// removes it while the stock module stays shown): it must reach nobody.
TEST_F(LiveChartEngineTest, ASnapshotAnswerAfterTheChartIsGoneReachesNobody)
{
    int snapshotsAsked = 0;
    QObject::connect(&sandbox.broker, &SandboxBroker::requestReceived, &asker, [&](const SandboxRequestRecord &r) {
        snapshotsAsked += r.requestMsgType == 31 ? 1 : 0;
    });
    show(QStringLiteral("00700.HK"), QStringLiteral("10000"));
    // Both go before the test waits for traffic, so the answer has not been handled yet. live goes
    // first because it was built with a pointer to the chart.
    live.reset();
    chart.reset();
    // Proves that the request was really sent; otherwise a silent test would say nothing about the
    // answer.
    ASSERT_TRUE(waitFor([&] { return snapshotsAsked == 1; }));
    // Time for the answer to come back and be dropped.
    QTest::qWait(100);
    EXPECT_FALSE(lifetime->hasSubscriptions());
    EXPECT_TRUE(waitFor([&] { return sandbox.broker.subscriptions(SandboxChannel::QuotePush).isEmpty(); }));
}

TEST_F(LiveChartEngineTest, USStocksAndIndexesTakeQuotesButNoTicks)
{
    show(QStringLiteral("AAPL"), QStringLiteral("20000"));
    ASSERT_TRUE(waitFor([&] { return bool(engine().orderedItem()); }));
    // The list must match whole, so a topic 14 entry would fail as well.
    EXPECT_EQ(subscriptions->events, QStringList{QStringLiteral("sub 11 AAPL")});
}

TEST_F(LiveChartEngineTest, KLineOnBackwardAdjustedPricesStaysStillUntilSwitched)
{
    QZKlineChart kline(true, false);
    // Declared after kline, so it is destroyed first, while the chart it was given still exists.
    qz::QZKlineChartLive klineLive(&kline, liveServices(quotes.manager(), &lv2));
    KLineChartEntity entity = KLineChartEntity::kEntityWithSotck(
        QZStockItem::itemWithCode(QStringLiteral("00700.HK"), QString(), QStringLiteral("10000")));
    entity.entityType = 6; // 5 minutes
    // Type 2 leaves the chart without push logic; type 1 below, drawn again, lets it start.
    entity.klineFqType = 2;
    KLineChartRecordEntity bar;
    bar.timestamp = KLineCommon::timeStampFrome(2024, 1, 2, 10, 15, 0);
    bar.price = bar.open = bar.high = bar.low = QStringLiteral("380");
    entity.records = QList<KLineChartRecordEntity>{bar};
    kline.drawKLineChart(entity, false, false);
    klineLive.engine().setLifetime(lifetime.get());
    klineLive.engine().handlePushLogic(true);
    EXPECT_TRUE(subscriptions->events.isEmpty());
    EXPECT_FALSE(klineLive.engine().timerRunning());

    entity.klineFqType = 1;
    kline.drawKLineChart(entity, false, false);
    klineLive.engine().handlePushLogic(false);
    EXPECT_EQ(subscriptions->events, QStringList{QStringLiteral("sub 14 00700.HK")});
    EXPECT_TRUE(klineLive.engine().timerRunning());
    ASSERT_TRUE(waitFor([&] { return bool(klineLive.engine().orderedItem()); }));
    EXPECT_TRUE(subscriptions->events.contains(QStringLiteral("sub 11 00700.HK")));
    // The lifetime belongs to the fixture and outlives this local chart, so its subscriptions are
    // taken back here.
    klineLive.engine().cancelPushLogic();
    EXPECT_FALSE(lifetime->hasSubscriptions());
}

TEST_F(LiveFiveDayTest, TheTimerKeepsTheFourMinuteKeyPointAndReplacesTheMinuteAfterIt)
{
    QZFiveDayTimeChart five;
    qz::QZFiveDayTimeChartLive fiveLive(&five, liveServices(quotes.manager(), &lv2));
    HqRealTimeQueryFiveDayRequest query;
    query.set_securitycode("00700.HK");
    query.set_datatype("10000");
    const auto answer = ask<HqFiveDayDataResponse>(HqRealTimeQueryFiveDayRequestMsgType, query);
    ASSERT_EQ(answer.data_size(), 5);
    KLineChartEntity entity = KLineChartEntity::kEntityWithSotck(
        QZStockItem::itemWithCode(QStringLiteral("00700.HK"), QString(), QStringLiteral("10000")));
    entity.entityType = 1;
    KLineCommon::_parseFiveDayTimeChartTradeData(answer.data(), &entity, false);
    five.setMarketType(entity.marketType);
    five.setStockType(entity.stockType);
    five.drawFiveDayTimeChart(entity, true, false);
    fiveLive.engine().setLifetime(lifetime.get());
    fiveLive.engine().handlePushLogic(true);
    // Index 4 is the last of the five days, today. The lambda reads the entity anew on each call,
    // so the result is a picture of that moment.
    auto today = [&five] { return liveDates((*five.timeChartEntity()->recordsOf<FiveDayTimeChartRecordEntity>())[4].records); };
    ASSERT_GE(today().size(), 2);
    ASSERT_EQ(today().mid(today().size() - 2),
              QStringList({QStringLiteral("01/02 10:02"), QStringLiteral("01/02 10:03")}));

    // The five-day chart subscribes nothing of its own and moves by its
    // timer, from 10:05:01 on, while the market moves.
    quotes.manager()->runPendingSubscriptionWork();
    EXPECT_TRUE(sandbox.broker.subscriptions(SandboxChannel::QuotePush).isEmpty());
    const QStringList drawn = today();
    while (QZClock::shared()->currentMSecsSinceEpoch() < liveHk(10, 5, 0)) {
        scheduler().advance(1000);
        // With nothing subscribed this round expects no pushes and returns at once; it just moves
        // the market.
        pushRound();
    }
    EXPECT_EQ(today(), drawn);
    // At 10:05:01 the last point changes from 10:03 to 10:06 while the count stays the same, so
    // the minute is replaced and not appended.
    scheduler().advance(1000);
    const QStringList rolled = today();
    ASSERT_EQ(rolled.size(), drawn.size());
    EXPECT_EQ(rolled.mid(0, rolled.size() - 1), drawn.mid(0, drawn.size() - 1)) << "10:02 kept";
    EXPECT_EQ(rolled.last().toStdString(), "01/02 10:06");
}

TEST_F(LiveCrossMarketTest, ASuperimposedHongKongSecurityOnAnAShareChartGetsNoPointOverTheAShareLunch)
{
    KLineChartEntity tencent = minutes(QStringLiteral("00700.HK"), QStringLiteral("10000"));
    chart->setArrSuperimpose(qz::QZTimeChartModel::Superimpose{QZKlineTimeDrawObj::klineTimeDrawObjWithStock(tencent)});
    show(QStringLiteral("600519.SH"), QStringLiteral("30000"));
    ASSERT_TRUE(waitFor([&] { return subscribedAtTheSandbox("11", "00700.HK") && subscribedAtTheSandbox("11", "600519.SH"); }));
    // The reference stays with the chart's superimposed records, so the checks below read their
    // current state.
    const auto &superimposed = *chart->arrSuperimpose().constFirst()->chartEntity.recordsOf<TimeChartRecordEntity>();
    // Before the A-shares' lunch the superimposed security follows its quotes.
    scheduler().advance(20000);
    pushRound();
    EXPECT_FLOAT_EQ(priceOf(superimposed.last().price), priceOf(lastTrade("00700.HK")));
    // Hong Kong trades on to 12:00; the A-share chart rests from 11:30.
    while (QZClock::shared()->currentMSecsSinceEpoch() < liveHk(11, 50)) {
        scheduler().advance(20000);
        pushRound();
    }
    // Shows that Hong Kong really traded on; without later trades the missing points would prove
    // nothing.
    EXPECT_GT(SandboxDayTape::minuteOf(*sandbox.broker.market().security(QStringLiteral("00700.HK")),
                                       lastTrade("00700.HK").msecs),
              11 * 60 + 45);
    // Texts of hours and minutes in equal length compare like times. 11:30 itself is allowed, as
    // it is the last label before the rest.
    for (const TimeChartRecordEntity &p : superimposed)
        EXPECT_FALSE(p.date > QStringLiteral("11:30") && p.date < QStringLiteral("12:00")) << p.date.toStdString();
    EXPECT_EQ(superimposed.last().date.toStdString(), "11:30");
    EXPECT_EQ(points().last().date.toStdString(), "11:30");
}

} // namespace
