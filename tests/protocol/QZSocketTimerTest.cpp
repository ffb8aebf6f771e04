/*
 * Runs the manager's connection timer in virtual time and checks on which tick it dials, sends
 * heartbeats, gives up or cuts. buildSocketConnect() fires tick 1 at once, and each tick() then
 * advances one interval and runs the queued connects and server-list answers. Tick numbers in the
 * tests therefore count from connectAll(), which already includes the first. The fakes' attempts,
 * cuts and heartbeat counts show what the manager did.
 */
#include "tests/protocol/QZSocketTestFakes.h"

#include "common/QZAppSettings.h"
#include "protocol/QZSocketNotificationNames.h"

namespace {

using Names = QZSocketNotificationNames;

} // namespace

class QZSocketTimerTest : public QZSocketFakeFixture
{
protected:
    // Without these flags a connection is cut on its eleventh connected tick, long before the
    // later heartbeats are due.
    void initialiseAll()
    {
        manager->setPtInited(true);
        manager->setHqInited(true);
        manager->setHqPushInited(true);
    }
    // The tick numbers (counting the immediate first firing as 1) on which f
    // changed, for ticks up to `last`.
    template <typename F>
    std::vector<int> ticksWhere(int first, int last, F changed)
    {
        // `first` only labels the ticks and skips none, so the caller must already have run first
        // - 1 of them. changed() is called once per tick and may keep state between calls.
        std::vector<int> out;
        for (int n = first; n <= last; ++n) {
            tick();
            if (changed())
                out.push_back(n);
        }
        return out;
    }
};

TEST_F(QZSocketTimerTest, WithoutServerListTheFirstTickFetchesAndDialsNothing)
{
    manager->buildSocketConnect();
    // The answers are queued on the event loop, so during tick 1 there is no list to dial from
    // yet.
    EXPECT_EQ(source->fetches, 3) << "one fetch per connection that is down";
    EXPECT_TRUE(pt().attempts.isEmpty());
    EXPECT_EQ(QStringLiteral("%1:%2").arg(manager->ptIpObj().host()).arg(manager->ptIpObj().port()),
              QZAppSettings::value(QStringLiteral("servers/platform")))
        << "the default server from the settings";
    EXPECT_EQ(manager->hqPushIpObj().host(), "127.0.0.1");
    pump();
    // The answer put the lists in place; the next tick dials the first servers.
    tick();
    ASSERT_EQ(pt().attempts.size(), 1);
    EXPECT_EQ(pt().attempts[0], qMakePair(QString("10.0.0.1"), quint16(8888)));
    EXPECT_EQ(hq().attempts[0], qMakePair(QString("10.0.0.2"), quint16(8889)));
    EXPECT_EQ(pt().lastTimeoutMs, QZSocketManager::kConnectTimeoutMs);
    EXPECT_EQ(manager->hqIpObj().host(), "10.0.0.2");
}

TEST_F(QZSocketTimerTest, UnansweredHeartbeatsGoOutOnTicks30And60And90AndCutOn120)
{
    connectAll(); // tick 1
    initialiseAll();
    int beats = 0;
    // The range runs past tick 120 to show that the cut comes in place of a fourth heartbeat, and
    // that it happens once.
    const auto sent = ticksWhere(2, 125, [&] {
        const int now = hq().heartbeats();
        const bool changed = now != beats;
        beats = now;
        return changed;
    });
    EXPECT_EQ(sent, (std::vector<int>{30, 60, 90}));
    EXPECT_EQ(hq().cuts, 1);
    EXPECT_EQ(pt().heartbeats(), 3);
    EXPECT_EQ(push().heartbeats(), 3);
}

TEST_F(QZSocketTimerTest, CutFallsOnTick120)
{
    connectAll();
    initialiseAll();
    // 1 + 118 = 119, the last tick before the cut.
    tick(118); // up to tick 119
    EXPECT_TRUE(pt().isConnected());
    EXPECT_EQ(pt().cuts, 0);
    tick(); // tick 120
    EXPECT_EQ(pt().cuts, 1);
    EXPECT_EQ(pt().heartbeats(), 3);
}

TEST_F(QZSocketTimerTest, AnsweredHeartbeatsNeverCut)
{
    connectAll();
    initialiseAll();
    for (int n = 2; n <= 400; ++n) {
        tick();
        if (pt().heartbeats() > 0)
            pt().receive(heartbeatAnswer());
    }
    EXPECT_EQ(pt().cuts, 0);
    // Heartbeats fall on every thirtieth tick, and 390 = 13 * 30 is the last one within 400.
    EXPECT_EQ(pt().heartbeats(), 13);
    EXPECT_GE(hq().cuts, 1) << "the unanswered quote connection is cut all the same";
}

TEST_F(QZSocketTimerTest, ConnectionNeverInitialisedIsCutOnItsEleventhTick)
{
    connectAll(); // connected during tick 1's event loop pass
    ASSERT_TRUE(pt().isConnected());
    // The other two connections are marked initialised, so only the platform one counts towards
    // this cut.
    manager->setHqInited(true);
    manager->setHqPushInited(true);
    tick(10); // ticks 2 .. 11: ten ticks spent connected
    EXPECT_EQ(pt().cuts, 0);
    EXPECT_EQ(manager->state(Kind::Platform).initTimes, 10);
    tick(); // the eleventh
    EXPECT_EQ(pt().cuts, 1);
    EXPECT_EQ(manager->state(Kind::Platform).initTimes, 0);
    EXPECT_EQ(hq().cuts, 0);
    // Redialled at once; the new connection sends its initialisation again.
    EXPECT_EQ(pt().attempts.size(), 2);
    EXPECT_EQ(pt().requests(5).size(), 2);
}

TEST_F(QZSocketTimerTest, TwoRefusingServersGetFiveAttemptsEachThenAShortRestAndAWalkFromTheFirst)
{
    source->setServers({{"10.0.0.1", 1}, {"10.0.0.9", 2}}, {{"10.0.0.2", 8889}},
                       {{"10.0.0.3", 8889}});
    manager->getServerIpList();
    pump();
    pt().dial = QZFakeSocketTransport::Dial::Refuse;
    // These two get their answers on each tick, so they stay up and add no fetches to the count
    // compared below.
    healthy = {Kind::Quote, Kind::QuotePush};
    fixedJitter = 0.0; // the shortest rest: half the first cap
    const int fetchesBefore = source->fetches;
    manager->buildSocketConnect(); // tick 1
    pump();
    QList<qint64> attemptTimes;
    for (int n = 2; n <= 40; ++n) {
        const auto attemptsBefore = pt().attempts.size();
        tick();
        if (pt().attempts.size() != attemptsBefore)
            attemptTimes.append(time.now());
    }
    // Two full walks of ten attempts and the first attempt of a third.
    ASSERT_GE(pt().attempts.size(), 21);
    for (int i = 0; i < 20; ++i)
        EXPECT_EQ(pt().attempts[i].second, i % 10 < 5 ? 1 : 2) << i;
    // The first walk's last attempt (the tenth, counting tick 1's) and the
    // second walk's first are one rest apart.
    EXPECT_EQ(attemptTimes[9] - attemptTimes[8], QZSocketManager::walkRestCap(1) / 2);
    // Tick 1's attempt has no recorded time, so index 18 is the twentieth attempt and index 19 the
    // first of the third walk.
    EXPECT_EQ(attemptTimes[19] - attemptTimes[18], QZSocketManager::walkRestCap(2) / 2);
    EXPECT_EQ(source->fetches, fetchesBefore) << "no refetch before 300 s of failing";
}

TEST_F(QZSocketTimerTest, FailedFetchKeepsTheListsAndPostponesTheRefetch)
{
    manager->getServerIpList();
    pump();
    // The first fetch has filled the lists; the failing second one must leave them alone and set
    // the date to now.
    source->failing = true;
    pt().dial = QZFakeSocketTransport::Dial::Refuse;
    manager->getServerIpList();
    pump();
    EXPECT_EQ(manager->ptHostList().size(), 1);
    EXPECT_TRUE(manager->state(Kind::Platform).lastConectDate);
    EXPECT_EQ(*manager->state(Kind::Platform).lastConectDate, time.now());
}

TEST_F(QZSocketTimerTest, AttemptTooSoonAfterTheLastStartsNothing)
{
    pt().dial = QZFakeSocketTransport::Dial::Hang;
    connectAll();
    ASSERT_EQ(pt().attempts.size(), 1);
    manager->buildSocketConnect(); // right after the tick: less than 1 s
    pump();
    EXPECT_EQ(pt().attempts.size(), 1);
    tick();
    EXPECT_EQ(pt().attempts.size(), 2) << "an attempt that did not connect is abandoned";
    // Dropping the hanging attempt counts as a cut in the fake, although the socket never
    // connected.
    EXPECT_EQ(pt().cuts, 1);
}

TEST_F(QZSocketTimerTest, AfterCutOffSocketNothingReconnects)
{
    connectAll();
    initialiseAll();
    pt().dial = QZFakeSocketTransport::Dial::Hang;
    pt().peerCloses();
    // Time moves without pump(), so the timer fires but its deferred connect has not run when
    // cutOffSocket() is called. That connect must be dropped, which leaves the attempts at one.
    time.advance(QZSocketManager::kTimerIntervalMs); // an attempt whose connect is still queued
    manager->cutOffSocket();
    pump();
    EXPECT_FALSE(manager->hasConnectTimer());
    tick(20);
    EXPECT_EQ(pt().attempts.size(), 1);
    EXPECT_FALSE(hq().isConnected());
    EXPECT_FALSE(manager->hqInited());

    // The cut is not final: an explicit build starts the connections again.
    manager->buildSocketConnect();
    pump();
    EXPECT_TRUE(hq().isConnected());
}

TEST_F(QZSocketTimerTest, ServerChangePushMovesOnlyConnectionsWhoseServerLeft)
{
    connectAll();
    initialiseAll();
    source->setServers({{"10.0.0.1", 8888}}, {{"10.0.0.7", 9000}, {"10.0.0.8", 9001}},
                       {{"10.0.0.3", 8889}});
    QZSocketNoteRecorder recorder({Names::push(8)});
    // Number 8 needs no payload and is handled inside the manager: it refetches the lists and is
    // not posted.
    pt().receive(pushFrame(8, nullptr));
    pump();
    EXPECT_TRUE(recorder.notes.isEmpty());
    EXPECT_EQ(pt().cuts, 0);
    EXPECT_EQ(push().cuts, 0);
    EXPECT_EQ(hq().cuts, 1);
    ASSERT_EQ(hq().attempts.size(), 2);
    EXPECT_EQ(hq().attempts.last(), qMakePair(QString("10.0.0.7"), quint16(9000)));
    EXPECT_TRUE(manager->ptInited());
    EXPECT_TRUE(manager->isIpExistInHqList("10.0.0.8"));
    EXPECT_FALSE(manager->isIpExistInHqList("10.0.0.2"));
}

TEST_F(QZSocketTimerTest, ReachabilityCutsAndRebuildsForASignedInMember)
{
    connectAll();
    const auto post = [](int status) {
        QZNotificationCenter::defaultCenter()->post(Names::localNetworkChange(), QVariant(status));
    };
    // Statuses 0 and -1 both stop the timer and cut the connections. 1 and 2 rebuild them, but
    // only with a session id, which is why the same kind of post has no effect further down until
    // sid is set.
    post(0);
    EXPECT_FALSE(manager->hasConnectTimer());
    EXPECT_FALSE(pt().isConnected());

    post(2); // nobody signed in
    pump();
    EXPECT_FALSE(manager->hasConnectTimer());

    qz::test::TestMember::installed().sid = "sid-r";
    post(1);
    pump();
    EXPECT_TRUE(manager->hasConnectTimer());
    EXPECT_TRUE(pt().isConnected());
    EXPECT_TRUE(push().isConnected());

    post(-1);
    EXPECT_FALSE(manager->hasConnectTimer());
    EXPECT_FALSE(push().isConnected());
}

TEST_F(QZSocketTimerTest, TimerCountCyclesThroughThirty)
{
    manager->getServerIpList();
    pump();
    manager->buildSocketConnect();
    EXPECT_EQ(manager->timerCount(), 1);
    // The count is 1 after the immediate firing, so 28 more ticks give 29; the thirtieth wraps it
    // to 0.
    tick(28);
    EXPECT_EQ(manager->timerCount(), 29);
    tick();
    EXPECT_EQ(manager->timerCount(), 0);
    tick();
    EXPECT_EQ(manager->timerCount(), 1);
}
