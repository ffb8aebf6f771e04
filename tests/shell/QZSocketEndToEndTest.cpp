// The connection manager on real sockets against the sandbox broker, on
// ephemeral loopback ports, with the timers in virtual time. After each
// virtual tick the event loop runs until the sockets are quiet.

#include "common/CommonTools.h"
#include "common/QZPreferenceManager.h"
#include "platform/QZNotificationCenter.h"
#include "platform/QZVirtualTime.h"
#include "protocol/QZSocketManager.h"
#include "protocol/QZSocketNotificationNames.h"
#include "protocol/QZSocketTransport.h"
#include "protocol/wire/QZSocketPayloads.h"
#include "sandbox/SandboxAppRoutes.h"
#include "sandbox/SandboxBroker.h"
#include "sandbox/SandboxHttpServer.h"
#include "sandbox/SandboxMembers.h"
#include "session/config/QZClientConfig.h"
#include "session/http/QZHttpServerListSource.h"
#include "session/member/QZMemberProviders.h"
#include "session/member/UserModel.h"
#include "shell/mainwindow/QZMainWindowCtr.h"
#include "tests/support/BrokerServerListSource.h"
#include "tests/support/QZRefusingPort.h"
#include "tests/support/SandboxBrokerFixture.h"

#include "ConnectionAndPushMessages.pb.h"
#include "PBEnvelope.pb.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QJsonArray>
#include <QThread>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

using Names = QZSocketNotificationNames;
using Kind = QZSocketManager::SocketKind;

} // namespace

// Runs the sandbox broker, the connection manager and the main window's controller in one thread.
// Timers move only when a test calls tick(), while socket traffic needs real passes of the event
// loop. The activity counter joins the two: posts and broker signals raise it, and settle()
// returns once it has stopped rising. Tests usually adjust the broker first, then call bringUp(),
// then tick() or waitFor().
class QZSocketEndToEndTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        QString error;
        ASSERT_TRUE(sandbox.start(&error, false))
            << error.toStdString();
        // Pushes on a timer would disturb the counts; the test that wants one calls pushNow().
        broker.setPushInterval(0);
        // Every post, and what the servers see, counts as activity.
        QZNotificationCenter::defaultCenter()->addObserver(
            &activityProbe, QString(), QVariant(), [this](const QZNotification &) { ++activity; });
        for (auto signal : {&SandboxBroker::clientConnected, &SandboxBroker::clientDisconnected})
            QObject::connect(&broker, signal, &activityProbe, [this] { ++activity; });
        QObject::connect(&broker, &SandboxBroker::requestReceived, &activityProbe,
                         [this] { ++activity; });
        QObject::connect(&broker, &SandboxBroker::heartbeatReceived, &activityProbe,
                         [this] { ++activity; });

        // The list is read from the broker when asked for, not copied here, so a list that a test
        // sets before bringUp() is the one the manager gets.
        source = std::make_shared<qz::test::BrokerServerListSource>(
            [this] { return broker.serverList(); });
        QZSocketManager::Dependencies deps;
        deps.serverListSource = source;
        manager = std::make_unique<QZSocketManager>(std::move(deps));
        // The shell is handed a plain pointer to the manager, so it is built after it and released
        // before it.
        shell = std::make_unique<QZMainWindowCtr>(qz::QZMainWindowModules(), manager.get());
    }
    void TearDown() override
    {
        shell.reset();
        // When the sandbox fails to start, SetUp returns before the manager exists, and TearDown
        // still runs.
        if (manager)
            manager->cutOffSocket();
        // Lets both ends handle the closing sockets before the manager, and then the broker, goes
        // away.
        settle();
        manager.reset();
        broker.stop();
        settle();
        // The user is shared by all tests in the process, so a session set by one must not reach
        // the next.
        UserModel::currentUser()->setSid(QString());
    }

    // Runs the event loop until several passes in a row and a few
    // milliseconds have gone by with nothing happening (three seconds at most).
    void settle()
    {
        // Both timers measure real time. The virtual clock stands still in here, so settling does
        // not bring a tick any nearer.
        QElapsedTimer total;
        total.start();
        QElapsedTimer quiet;
        quiet.start();
        quint64 seen = activity;
        int idlePasses = 0;
        while (total.elapsed() < 3000) {
            QCoreApplication::processEvents(QEventLoop::AllEvents);
            QCoreApplication::sendPostedEvents();
            // Any activity starts both counts afresh. If something happens on the fifth pass, the
            // thirteenth is the earliest that can return, and only if 3 ms have also gone by.
            if (activity != seen) {
                seen = activity;
                idlePasses = 0;
                quiet.restart();
            } else if (++idlePasses >= 8 && quiet.elapsed() >= 3) {
                return;
            }
        }
    }
    // Runs the event loop until pred holds (at most three seconds).
    bool waitFor(const std::function<bool()> &pred)
    {
        QElapsedTimer total;
        total.start();
        // The condition is tested before any event is processed, so one that already holds returns
        // at once.
        while (!pred()) {
            if (total.elapsed() > 3000)
                return false;
            QCoreApplication::processEvents(QEventLoop::AllEvents);
            QCoreApplication::sendPostedEvents();
            // A short real sleep gives the sockets time to deliver without keeping the processor
            // busy.
            QThread::usleep(200);
        }
        return true;
    }
    void tick(int n = 1)
    {
        // Advances one timer interval at a time and settles after each. A single jump over n
        // intervals would leave no room for the servers' answers to arrive between ticks.
        for (int i = 0; i < n; ++i) {
            time.advance(QZSocketManager::kTimerIntervalMs);
            settle();
        }
    }
    bool allInited() const
    {
        return manager->ptInited() && manager->hqInited() && manager->hqPushInited();
    }
    // Lists in, timer started (tick 1), the three connections up and initialised.
    void bringUp()
    {
        // The addresses must be in before connections are built, hence the settle() between the
        // two calls.
        manager->getServerIpList();
        settle();
        manager->buildSocketConnect();
        settle();
    }

    // Declared first, so virtual time is in force before the members below are built and until the
    // last of them is gone.
    QZVirtualTimeScope time;
    qz::test::SandboxBrokerFixture sandbox;
    SandboxBroker &broker = sandbox.broker;
    // Context object for the observer and signal connections that raise the activity counter.
    QObject activityProbe;
    quint64 activity = 0;
    std::shared_ptr<qz::test::BrokerServerListSource> source;
    std::unique_ptr<QZSocketManager> manager;
    std::unique_ptr<QZMainWindowCtr> shell;
};

TEST_F(QZSocketEndToEndTest, AllThreeConnectionsComeUpAndInitialise)
{
    int localPush1 = 0;
    QObject screen;
    // The observer must be in place before bringUp(), because the post comes during
    // initialisation. A post with an object adds 100 and one without adds 1, so a total of exactly
    // 1 rules out both a repeat and an unwanted object.
    QZNotificationCenter::defaultCenter()->addObserver(
        &screen, Names::push(ToQueryBasicMsgType), QVariant(),
        [&](const QZNotification &n) { localPush1 += n.object.isValid() ? 100 : 1; });
    bringUp();
    ASSERT_TRUE(waitFor([&] { return allInited(); }));
    for (SandboxChannel channel : kSandboxChannels) {
        // Request 5 is the one a connection sends to initialise itself, so one on each channel
        // means that none had to be redialled.
        EXPECT_EQ(broker.initialisedConnectionCount(channel), 1) << int(channel);
        EXPECT_EQ(broker.requests(channel, 5).size(), 1) << int(channel);
    }
    EXPECT_EQ(manager->ptIpObj().port(), broker.platformPort());
    EXPECT_EQ(manager->hqPushIpObj().port(), broker.pushPort());
    EXPECT_EQ(localPush1, 1) << "one local push 1, without an object";
    EXPECT_EQ(shell->hqiInitCount(), 1);
}

TEST_F(QZSocketEndToEndTest, QueryBeforeInitialisationIsDroppedWithoutAnswer)
{
    // The answer is held back until tick(3) below, which leaves the connection open but not
    // initialised. That is the state this test needs.
    broker.setInitDelay(SandboxChannel::Quote, 3000);
    bringUp();
    ASSERT_TRUE(waitFor([&] { return manager->hqSocket()->isConnected(); }));
    ASSERT_FALSE(manager->hqInited());
    ASSERT_EQ(broker.requests(SandboxChannel::Quote, 5).size(), 1);

    int answers = 0;
    QObject screen;
    QZNotificationCenter::defaultCenter()->addObserver(
        &screen, Names::hqAnswer(74), QVariant(), [&](const QZNotification &) { ++answers; });
    // The body is of no interest here; any message will do, since the checks go by the request
    // number 74.
    SocketInitRequest anyMessage;
    manager->getPbDataWithHost(manager->hqSocket(), 1, 1, 74, &anyMessage,
                               CommonTools::generalRequestID(&screen));
    settle();
    // The early query is dropped, not queued: after initialisation the broker has seen one request
    // 74, the second one, where a queue would have made it two.
    EXPECT_TRUE(broker.requests(SandboxChannel::Quote, 74).isEmpty());
    EXPECT_EQ(answers, 0);

    tick(3); // the delayed initialisation answer arrives
    ASSERT_TRUE(manager->hqInited());
    manager->getPbDataWithHost(manager->hqSocket(), 1, 1, 74, &anyMessage,
                               CommonTools::generalRequestID(&screen));
    settle();
    EXPECT_EQ(broker.requests(SandboxChannel::Quote, 74).size(), 1);
    EXPECT_EQ(answers, 1);
}

TEST_F(QZSocketEndToEndTest, UnansweredHeartbeatsOnTicks30And60And90ThenCutOn120)
{
    // The broker still counts the heartbeats it receives but leaves them unanswered.
    for (SandboxChannel channel : kSandboxChannels)
        broker.setHeartbeatsAnswered(channel, false);
    bringUp(); // tick 1
    ASSERT_TRUE(allInited());
    std::vector<int> beatTicks;
    int cutTick = 0;
    int beats = 0;
    // bringUp() was tick 1, so n is the tick number since the start. The loop ends at the redial,
    // or at 121 if none comes.
    for (int n = 2; n <= 121 && !cutTick; ++n) {
        tick();
        // A changed total means that a heartbeat went out during this tick, so its number is
        // noted.
        if (broker.heartbeatCount(SandboxChannel::Platform) != beats) {
            beats = broker.heartbeatCount(SandboxChannel::Platform);
            beatTicks.push_back(n);
        }
        // The first connection counts as 1, so a second accepted one shows that the manager cut
        // the line and dialled again.
        if (broker.acceptedCount(SandboxChannel::Platform) > 1)
            cutTick = n;
    }
    // Beats fall 30 ticks apart. On tick 120, where a fourth would be due, the connection is cut
    // instead.
    EXPECT_EQ(beatTicks, (std::vector<int>{30, 60, 90}));
    EXPECT_EQ(cutTick, 120) << "cut and redialled at once";
    EXPECT_EQ(broker.heartbeatCount(SandboxChannel::QuotePush), 3);
}

TEST_F(QZSocketEndToEndTest, UninitialisedConnectionIsCutOnItsEleventhTick)
{
    broker.setInitAnswered(SandboxChannel::Platform, false);
    bringUp(); // connected during tick 1
    ASSERT_TRUE(manager->socket()->isConnected());
    // Ten ticks without an answer to the initialisation still leave the first connection in place;
    // the next tick replaces it.
    tick(10);
    EXPECT_EQ(broker.acceptedCount(SandboxChannel::Platform), 1);
    EXPECT_TRUE(manager->hqInited());
    tick();
    EXPECT_EQ(broker.acceptedCount(SandboxChannel::Platform), 2);
    // The new connection sends an initialisation request of its own, which makes two in all.
    EXPECT_EQ(broker.requests(SandboxChannel::Platform, 5).size(), 2);
    EXPECT_EQ(broker.acceptedCount(SandboxChannel::Quote), 1);
}

TEST_F(QZSocketEndToEndTest, TwoRefusingServersFiveAttemptsEachThenShortRestsAndTheRefetch)
{
    // Both objects live to the end of the test, because their ports must go on refusing for as
    // long as the manager dials them.
    const QZRefusingPort refusingA;
    const QZRefusingPort refusingB;
    ASSERT_TRUE(refusingA.isHeld() && refusingB.isHeld());
    const quint16 closedA = refusingA.port();
    const quint16 closedB = refusingB.port();
    // Only the platform's servers refuse. The quote and push ports are the broker's real ones, so
    // those two connections must come up regardless.
    broker.setServerList(SandboxBroker::serverListDocument(
        "127.0.0.1", {closedA, closedB}, {broker.quotePort()}, {broker.pushPort()}));
    QList<quint16> refused;
    QList<qint64> refusedAt;
    QObject probe;
    QZNotificationCenter::defaultCenter()->addObserver(
        &probe, Names::ptDisconnected(), QVariant(), [&](const QZNotification &) {
            // The address is read while the notification is being delivered, when it still names
            // the server that has just refused.
            refused.append(manager->ptIpObj().port());
            refusedAt.append(time.now());
        });

    const qint64 start = time.now();
    bringUp();
    // Start-up fetches the lists too, so the refetch is counted from here.
    const int fetchesAfterStart = source->fetches;
    for (int n = 2; n <= 30; ++n)
        tick();
    // Index 10 is read below, so at least eleven refusals are needed.
    ASSERT_GT(refused.size(), 10);
    // Entries 0 to 4 belong to the first server and 5 to 9 to the second.
    for (int i = 0; i < 10; ++i)
        EXPECT_EQ(refused[i], i < 5 ? closedA : closedB) << i;
    EXPECT_EQ(refused[10], closedA) << "after a short rest the walk starts again from the first";
    EXPECT_TRUE(manager->hqInited() && manager->hqPushInited());

    // Walks go on, never more than the longest rest apart, and the lists
    // are asked again 300 s into the failure.
    while (source->fetches == fetchesAfterStart && time.now() < start + 400000)
        tick();
    // The loop above gives up after 400 virtual seconds, so a refetch that does not come fails
    // here instead of hanging the test.
    EXPECT_EQ(source->fetches, fetchesAfterStart + 1);
    EXPECT_GE(time.now() - start, QZSocketManager::kServerListRefetchMs);
    // Time moves in whole ticks, so the refetch may land a little after its due time; two seconds
    // are allowed.
    EXPECT_LE(time.now() - start, QZSocketManager::kServerListRefetchMs + 2000);
    for (qsizetype i = 1; i < refusedAt.size(); ++i)
        EXPECT_LE(refusedAt[i] - refusedAt[i - 1], QZSocketManager::kMaxWalkRestMs) << i;
    // The index of the next refusal, which is the first one after the fresh lists came in.
    const qsizetype before = refused.size();
    tick(2);
    ASSERT_GT(refused.size(), before);
    EXPECT_EQ(refused[before], closedA) << "the fresh lists walked from the first";
}

TEST_F(QZSocketEndToEndTest, ServerListPushCutsOnlyTheConnectionWhoseServerLeft)
{
    SandboxBroker other;
    SandboxBroker::Ports ports;
    ports.withHttp = false;
    if (!other.start(QHostAddress("127.0.0.2"), ports))
        GTEST_SKIP() << "127.0.0.2 is not available";
    other.setPushInterval(0);
    bringUp();
    ASSERT_TRUE(allInited());

    const QJsonObject mine = broker.ownServerList();
    QJsonObject moved = mine;
    // Only the "hq" entry is replaced. The empty platform and push lists of the helper document
    // are not taken over, so those two servers stay listed.
    moved["hq"] =
        SandboxBroker::serverListDocument("127.0.0.2", {}, {other.quotePort()}, {}).value("hq");
    // The new list travels over the one open platform connection, hence a count of 1.
    EXPECT_EQ(broker.swapServerList(moved, SandboxChannel::Platform), 1);
    ASSERT_TRUE(waitFor([&] { return manager->hqIpObj().host() == "127.0.0.2"; }));
    ASSERT_TRUE(waitFor([&] { return manager->hqInited(); }));
    settle();
    EXPECT_EQ(manager->hqIpObj().host(), "127.0.0.2");
    EXPECT_EQ(other.initialisedConnectionCount(SandboxChannel::Quote), 1);
    EXPECT_EQ(broker.connectionCount(SandboxChannel::Quote), 0);
    // Still one accepted connection on each of the other channels: neither was dropped and dialled
    // again.
    EXPECT_EQ(broker.acceptedCount(SandboxChannel::Platform), 1);
    EXPECT_EQ(broker.acceptedCount(SandboxChannel::QuotePush), 1);
    // The second broker is local to this test and is gone before TearDown runs, so the manager
    // lets go of it while it still exists.
    manager->cutOffSocket();
    settle();
}

TEST_F(QZSocketEndToEndTest, TwoSubscribersOneRequestAndOnlyTheLastCancelSends)
{
    // Hong Kong order books ("17") are served to a member with Level 2.
    UserModel::currentUser()->setSid(SandboxMembers::of(&broker)->openSession(QStringLiteral("QZ80000001")));
    bringUp();
    ASSERT_TRUE(allInited());
    QObject screenA;
    QObject screenB;
    const QZSubscriptionBook::Pairs pairs = {{"00700.HK", "10000"}, {"HSI.HK", "10001"}};
    manager->subscribePbPushWithSocketType(0, "17", pairs, CommonTools::generalRequestID(&screenA),
                                           &screenA);
    // Same topic and same securities for a second screen: the manager adds the subscriber to its
    // book and sends nothing more.
    manager->subscribePbPushWithSocketType(0, "17", pairs, CommonTools::generalRequestID(&screenB),
                                           &screenB);
    settle();
    const auto subscribes = broker.requests(SandboxChannel::QuotePush, 9);
    ASSERT_EQ(subscribes.size(), 1);
    EXPECT_EQ(subscribes[0].topicId, "17");
    // Compared as exact text, including the blank after each comma within a pair, because this
    // string goes over the wire.
    EXPECT_EQ(subscribes[0].relatedParam.toStdString(),
              R"({"securityCodes":[{"securityCode":"00700.HK", "dataType":"10000"},)"
              R"({"securityCode":"HSI.HK", "dataType":"10001"}]})");
    EXPECT_EQ(subscribes[0].responseCode, 0);
    // One request with two securities makes two subscriptions at the broker.
    EXPECT_EQ(broker.subscriptions(SandboxChannel::QuotePush).size(), 2);

    // Screen B still holds both securities, so this cancel changes only the manager's book. The
    // request id differs from the one used to subscribe and plays no part in the match.
    manager->cancelPbSubscribeWithSocketType(0, "17", pairs, "c", &screenA);
    settle();
    EXPECT_TRUE(broker.requests(SandboxChannel::QuotePush, 10).isEmpty());
    // With the last holder gone, a single request 10 goes out and clears both securities.
    manager->cancelPbSubscribeWithSocketType(0, "17", pairs, "d", &screenB);
    settle();
    EXPECT_EQ(broker.requests(SandboxChannel::QuotePush, 10).size(), 1);
    EXPECT_TRUE(broker.subscriptions(SandboxChannel::QuotePush).isEmpty());
}

TEST_F(QZSocketEndToEndTest, PushForASubscribedSecurityArrivesUnderItsNotifyNumber)
{
    bringUp();
    ASSERT_TRUE(allInited());
    QObject screen;
    QStringList codes;
    QZNotificationCenter::defaultCenter()->addObserver(
        &screen, Names::push(StatisticsMsgType), QVariant(), [&](const QZNotification &n) {
            StatisticsNotify stats;
            const auto payload = QZSocketPayloads::payload(n.object);
            // UnpackTo() fails when the payload is of another type, so only real statistics
            // messages are recorded.
            if (payload && payload->UnpackTo(&stats))
                codes.append(QString::fromStdString(stats.stockcode()));
        });
    manager->subscribePbPushWithSocketType(0, "11", {{"00700.HK", "10000"}},
                                           CommonTools::generalRequestID(&screen), &screen);
    settle();
    // The push below has a receiver only once the broker holds the subscription.
    ASSERT_EQ(broker.subscriptions(SandboxChannel::QuotePush).size(), 1);
    broker.pushNow();
    // Pushes come unasked, so they may wait for the client's delayed ACK.
    ASSERT_TRUE(waitFor([&] { return !codes.isEmpty(); }));
    // Settling once more gives a duplicate push the chance to arrive, which the exact comparison
    // would then show.
    settle();
    EXPECT_EQ(codes, QStringList({"00700.HK"}));
}

TEST_F(QZSocketEndToEndTest, EverySubscriptionIsBackAfterCuttingAndRebuilding)
{
    // Hong Kong order books ("17") are served to a member with Level 2.
    UserModel::currentUser()->setSid(SandboxMembers::of(&broker)->openSession(QStringLiteral("QZ80000001")));
    bringUp();
    ASSERT_TRUE(allInited());
    QObject list;
    QObject detail;
    QObject mainWindow;
    // Socket type 0 leads to the quote push connection and 1 to the platform. Topic "11" counts
    // twice for its two securities, and "17" and "14" once each, which makes four; "21" names no
    // security and counts as one on the platform.
    manager->subscribePbPushWithSocketType(0, "11", {{"00700.HK", "10000"}, {"AAPL", "20000"}},
                                           "a", &list);
    manager->subscribePbPushWithSocketType(0, "17", {{"HSI.HK", "10001"}}, "b", &detail);
    manager->subscribePbPushWithSocketType(0, "14", {{"00700.HK", "10000"}}, "b", &detail);
    manager->subscribePbPushWithSocketType(1, "21", {}, "c", &mainWindow);
    settle();
    const auto quoteBefore = broker.subscriptions(SandboxChannel::QuotePush);
    const auto platformBefore = broker.subscriptions(SandboxChannel::Platform);
    ASSERT_EQ(quoteBefore.size(), 4);
    ASSERT_EQ(platformBefore.size(), 1);

    manager->cutOffSocket();
    settle();
    EXPECT_FALSE(manager->hqPushInited());
    EXPECT_TRUE(broker.subscriptions(SandboxChannel::QuotePush).isEmpty());

    // No screen subscribes again after this. What the broker holds afterwards can only come from
    // the manager's own book.
    manager->buildSocketConnect();
    settle();
    ASSERT_TRUE(waitFor([&] { return allInited(); }));
    settle();
    // The whole content is compared, not just the count, so a lost or altered security would show.
    EXPECT_EQ(broker.subscriptions(SandboxChannel::QuotePush), quoteBefore);
    EXPECT_EQ(broker.subscriptions(SandboxChannel::Platform), platformBefore);
    EXPECT_EQ(broker.acceptedCount(SandboxChannel::QuotePush), 2);
}

TEST_F(QZSocketEndToEndTest, OverlongHeaderCutsTheConnectionAndReconnectionBringsItBack)
{
    bringUp();
    ASSERT_TRUE(allInited());
    ASSERT_EQ(broker.sendOverlongHeader(SandboxChannel::Quote), 1);
    ASSERT_TRUE(waitFor([&] { return broker.connectionCount(SandboxChannel::Quote) == 0; }));
    // Only the quote connection received the bad header; the platform one must stay initialised.
    EXPECT_FALSE(manager->hqInited());
    EXPECT_TRUE(manager->ptInited());
    // A single tick is enough to redial a connection that the manager has cut itself.
    tick();
    ASSERT_TRUE(waitFor([&] { return manager->hqInited(); }));
    EXPECT_EQ(broker.acceptedCount(SandboxChannel::Quote), 2);
}

TEST_F(QZSocketEndToEndTest, SessionCodesOfTheServersReachTheShell)
{
    // Set before connecting so that the requests carry it, which the check after the loop reads
    // back from the broker.
    UserModel::currentUser()->setSid("sandbox-sid");
    bringUp();
    ASSERT_TRUE(allInited());
    const struct
    {
        qint32 code;
        const char *posted;
    } cases[] = {
        {10006, "QZLoginTimeOutNotification"},
        {10007, "QZLoginTimeOutNotification"},
        {10016, "QZLoginKickedNotification"},
    };
    SocketInitRequest anyMessage;
    for (const auto &c : cases) {
        QObject shellProbe;
        QStringList seen;
        // Both names are watched in every round, so a wrong notification or an additional one
        // would spoil the exact comparison below.
        for (const QString &name : {Names::loginTimeOut(), Names::loginKicked()})
            QZNotificationCenter::defaultCenter()->addObserver(
                &shellProbe, name, QVariant(), [&](const QZNotification &n) { seen.append(n.name); });
        // The code applies to the next request on the channel, so it has to be set before the
        // query is sent.
        broker.answerNextRequestWithCode(SandboxChannel::Platform, c.code);
        manager->getPbDataWithHost(manager->socket(), 1, 1, 11, &anyMessage, "x");
        settle();
        EXPECT_EQ(seen, QStringList({c.posted})) << c.code;
    }
    EXPECT_EQ(broker.requests(SandboxChannel::Platform, 11).front().sid, "sandbox-sid");

    // 10014 mutes the connection until the watchdog redials it.
    broker.answerNextRequestWithCode(SandboxChannel::Quote, 10014);
    manager->getPbDataWithHost(manager->hqSocket(), 1, 1, 74, &anyMessage, "y");
    settle();
    EXPECT_FALSE(manager->hqInited());
    // The same eleven ticks after which a connection that stays uninitialised is cut in the test
    // above.
    tick(11);
    ASSERT_TRUE(waitFor([&] { return manager->hqInited(); }));
    EXPECT_EQ(broker.acceptedCount(SandboxChannel::Quote), 2);
}

TEST_F(QZSocketEndToEndTest, ServerListComesOverHttp)
{
    SandboxHttpServer http;
    ASSERT_TRUE(http.listen());
    // The broker's list is served over HTTP without the manager taking part; bringUp() is not
    // called in this test.
    http.appRoutes().setServerListProvider([this] { return broker.serverList(); });
    QZHttpServerListSource httpSource(http.baseUrl());
    std::optional<QZServerListDocument> got;
    // The error callback fails the test at once, with the reason, instead of leaving only a
    // timeout to go by.
    httpSource.fetchServerList([&](const QZServerListDocument &d) { got = d; },
                               [](const QString &e) { ADD_FAILURE() << e.toStdString(); });
    ASSERT_TRUE(waitFor([&] { return got.has_value(); }));
    ASSERT_EQ(got->platform().size(), 1);
    EXPECT_EQ(got->platform()[0].port(), broker.platformPort());
    EXPECT_EQ(got->hqPush()[0].host(), "127.0.0.1");
    EXPECT_EQ(http.requestCount(QZHttpServerListSource::path()), 1);

    // A path that is not served is a failure, and the lists stay.
    QZHttpServerListSource nowhere(http.baseUrl() + "/missing");
    bool failed = false;
    // Success sets nothing here, so a wrongly accepted answer would end in the timeout below.
    nowhere.fetchServerList([](const QZServerListDocument &) {}, [&](const QString &) { failed = true; });
    EXPECT_TRUE(waitFor([&] { return failed; }));
}

// ---- the main window's readiness work ------------------------------------------

TEST_F(QZSocketEndToEndTest, ReadyPlatformAsksTheMembersStateAgainAfterEveryReconnect)
{
    QZClientConfig *config = QZClientConfig::shareClientConfig();
    // The configuration is shared by the process, so both switches are put back at the end.
    const qint64 savedAShare = config->pcAshareHqSwitch();
    const qint64 savedPicker = config->pcStockPickerSwitch();
    config->setPcAshareHqSwitch(2);
    config->setPcStockPickerSwitch(2);
    // The user holds a plain pointer to this fixture's manager, so it is set back to null before
    // TearDown destroys the manager.
    UserModel::currentUser()->setSocketManager(manager.get());
    // Starts as true so that the server's answer, which denies Level 2, shows as a change.
    UserModel::currentUser()->setCanReadLv2(true);
    // The member's session and account, as start-up installs them;
    // preferences are kept per account.
    qz::MemberProviders::install();
    UserModel::currentUser()->setPhoneNum(QStringLiteral("13800000092"));
    // The key is removed after the account is set, since preferences belong to the account. A
    // value found later must then come from the server's answer.
    QZPreferenceManager::removePreferenceValueByKey(QStringLiteral("QZSetterWarningTypeKey"));
    const QString sid = SandboxMembers::of(&broker)->openSession(QStringLiteral("QZ80000002"));
    UserModel::currentUser()->setSid(sid);
    QObject screen;
    // Subscribed before there is a connection: the manager keeps it and sends it once the platform
    // is initialised.
    manager->subscribePbPushWithSocketType(1, "21", {}, "a", &screen);

    bringUp();
    ASSERT_TRUE(waitFor([&] { return allInited(); }));
    settle();
    EXPECT_EQ(shell->ptiInitCount(), 1);
    EXPECT_EQ(shell->hqPushInitCount(), 1);
    // Counts requests since the broker started, not per connection, so a full second round doubles
    // the figures: 1 becomes 2, and 2 becomes 4.
    const auto asked = [this](qint32 number) {
        return broker.requests(SandboxChannel::Platform, number).size();
    };
    for (qint32 number : {8, 11, 110})
        EXPECT_EQ(asked(number), 1) << number;
    EXPECT_EQ(asked(131), 2) << "both white lists";
    ASSERT_EQ(broker.subscriptions(SandboxChannel::Platform).size(), 1);
    // The sandbox's answers reached the member and the window.
    EXPECT_FALSE(UserModel::currentUser()->canReadLv2()) << "the second member holds no Level 2";
    EXPECT_EQ(shell->msgInfoArray(), (QList<qint64>{0, 2, 0, 0, 0}));
    EXPECT_EQ(
        QZPreferenceManager::getPreferenceValueByKey(QStringLiteral("QZSetterWarningTypeKey")),
        QVariant(QVariantMap{{"alertWindow", "1"}, {"sound", "0"}, {"phone", "1"}}));

    // Here the server's side ends the connection, so the manager has to notice the loss and
    // recover by itself.
    ASSERT_EQ(broker.disconnectClients(SandboxChannel::Platform), 1);
    ASSERT_TRUE(waitFor([&] { return !manager->ptInited(); }));
    settle();
    // The count falls back to 0 with the connection, so the 1 expected later stands for the new
    // connection alone.
    EXPECT_EQ(shell->ptiInitCount(), 0);
    // The redial may take several ticks; twenty is the limit before the test fails.
    for (int i = 0; i < 20 && !manager->ptInited(); ++i)
        tick();
    ASSERT_TRUE(manager->ptInited());
    settle();
    EXPECT_EQ(shell->ptiInitCount(), 1);
    for (qint32 number : {8, 11, 110})
        EXPECT_EQ(asked(number), 2) << number;
    EXPECT_EQ(asked(131), 4);
    ASSERT_EQ(broker.subscriptions(SandboxChannel::Platform).size(), 1)
        << "the subscription was replayed on the new connection";
    EXPECT_EQ(broker.subscriptions(SandboxChannel::Platform).first().topic, "21");

    UserModel::currentUser()->setSocketManager(nullptr);
    UserModel::currentUser()->setPhoneNum(QString());
    UserModel::currentUser()->setCanReadLv2(false);
    config->setPcAshareHqSwitch(savedAShare);
    config->setPcStockPickerSwitch(savedPicker);
}

TEST_F(QZSocketEndToEndTest, PlatformInitialisationRefusedLeavesItUninitialised)
{
    broker.setInitResponseCode(SandboxChannel::Platform, 10014);
    bringUp();
    // The other two connections do not depend on the platform and must initialise even though it
    // is refused.
    ASSERT_TRUE(waitFor([&] { return manager->hqInited() && manager->hqPushInited(); }));
    settle();
    EXPECT_FALSE(manager->ptInited());
    EXPECT_EQ(shell->ptiInitCount(), 0);
    // Request 8 belongs to the work done once the platform is ready, so none may be sent here.
    EXPECT_TRUE(broker.requests(SandboxChannel::Platform, 8).isEmpty());
    EXPECT_EQ(shell->timer(), nullptr) << "the tick starts with the platform";
}
