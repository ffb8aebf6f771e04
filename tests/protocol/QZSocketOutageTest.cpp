// Outages in virtual time: servers that refuse for a while and come back, the
// rests between walks of the server lists, the 300 s refetch and a stalled
// frame.

#include "tests/protocol/QZSocketTestFakes.h"

#include "protocol/Request.h"

#include "TradingMessages.pb.h"

#include <google/protobuf/empty.pb.h>

#include <cstdio>

namespace {

using OutageKind = QZSocketManager::SocketKind;

} // namespace

class QZSocketOutageTest : public QZSocketFakeFixture
{
protected:
    void SetUp() override
    {
        QZSocketFakeFixture::SetUp();
        healthy = {Kind::Platform, Kind::Quote, Kind::QuotePush};
        connectAll();
        tick();
        for (Kind kind : healthy)
            ASSERT_TRUE(manager->inited(kind));
    }
    // Every server closes its connections and refuses new ones.
    void serversGoDown()
    {
        for (Kind kind : healthy) {
            fake(kind).dial = QZFakeSocketTransport::Dial::Refuse;
            fake(kind).peerCloses();
        }
    }
    void serversComeBack()
    {
        for (Kind kind : healthy)
            fake(kind).dial = QZFakeSocketTransport::Dial::Accept;
    }
    bool allInited() const
    {
        for (Kind kind : healthy)
            if (!manager->inited(kind))
                return false;
        return true;
    }
};

// For each outage: the first connect after the return within 30 s, the rests
// between walks within their bounds and growing to the cap, and the lists
// refetched every 300 s while the connections fail.
TEST_F(QZSocketOutageTest, ServersBackAfterAnOutageAreReconnectedWithinThirtySeconds)
{
    struct Case
    {
        qint64 outageMs;
    };
    const Case cases[] = {{5000}, {90000}, {600000}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.outageMs);
        const int fetchesBefore = source->fetches;
        const qsizetype attemptsBefore = pt().attempts.size();
        serversGoDown();
        const qint64 down = time.now();
        QList<qint64> attemptTimes;
        while (time.now() < down + c.outageMs) {
            const qsizetype before = pt().attempts.size();
            tick();
            if (pt().attempts.size() != before)
                attemptTimes.append(time.now());
        }
        ASSERT_FALSE(allInited());
        serversComeBack();
        const qint64 back = time.now();
        while (!allInited() && time.now() < back + 120000)
            tick();
        ASSERT_TRUE(allInited());
        const qint64 reconnectMs = time.now() - back;
        std::printf("outage %lld s: live again %lld ms after the servers' return\n",
                    static_cast<long long>(c.outageMs / 1000), static_cast<long long>(reconnectMs));
        EXPECT_LE(reconnectMs, QZSocketManager::kMaxWalkRestMs);
        EXPECT_GT(pt().attempts.size(), attemptsBefore);

        // A walk is five attempts on the one server; the gap before the next
        // walk is its rest, within [cap/2, cap] of the count of failed
        // walks. A refetch (300 s) starts a walk afresh, so only the rests
        // before it are counted by walk.
        QList<qint64> rests;
        for (qsizetype i = 5; i < attemptTimes.size(); i += 5) {
            if (attemptTimes[i] >= down + QZSocketManager::kServerListRefetchMs)
                break;
            rests.append(attemptTimes[i] - attemptTimes[i - 1]);
        }
        for (qsizetype i = 0; i < rests.size(); ++i) {
            const qint64 cap = QZSocketManager::walkRestCap(i + 1);
            EXPECT_GE(rests[i], cap / 2) << i;
            EXPECT_LE(rests[i], cap) << i;
        }
        for (qsizetype i = 1; i < attemptTimes.size(); ++i)
            EXPECT_LE(attemptTimes[i] - attemptTimes[i - 1], QZSocketManager::kMaxWalkRestMs);
        const int refetches = source->fetches - fetchesBefore;
        const int expected = int(c.outageMs / QZSocketManager::kServerListRefetchMs);
        EXPECT_GE(refetches, expected) << "the lists are asked again every 300 s of failing";
        EXPECT_LE(refetches, 3 * (expected + 1)) << "one per connection at most each time";
        if (c.outageMs >= QZSocketManager::kServerListRefetchMs) {
            ASSERT_GE(rests.size(), 8);
            QSet<qint64> atCap;
            for (qsizetype i = 4; i < rests.size(); ++i)
                atCap.insert(rests[i]);
            EXPECT_GT(atCap.size(), 1) << "the rests at the cap are jittered";
        }
    }
}

TEST_F(QZSocketOutageTest, TheJitterSpansHalfTheCapToTheCap)
{
    for (const double draw : {0.0, 0.999}) {
        SCOPED_TRACE(draw);
        fixedJitter = draw;
        serversGoDown();
        QList<qint64> attemptTimes;
        while (attemptTimes.size() < 40) {
            const qsizetype before = pt().attempts.size();
            tick();
            if (pt().attempts.size() != before)
                attemptTimes.append(time.now());
        }
        QList<qint64> rests;
        for (qsizetype i = 5; i < attemptTimes.size(); i += 5)
            rests.append(attemptTimes[i] - attemptTimes[i - 1]);
        ASSERT_GE(rests.size(), 6);
        // 2 s, 4 s, 8 s, 16 s, then 30 s for good; ticks round a rest up to
        // the next second, and the normal spacing of attempts is one.
        const QList<qint64> caps = {2000, 4000, 8000, 16000, 30000, 30000};
        for (qsizetype i = 0; i < caps.size(); ++i) {
            const qint64 expected = draw == 0.0 ? caps[i] / 2 : caps[i];
            ASSERT_GE(expected, QZSocketManager::kTimerIntervalMs);
            EXPECT_EQ(rests[i], expected) << i;
        }
        serversComeBack();
        while (!allInited())
            tick();
        // Initialised again: the next outage starts from the shortest rest.
        EXPECT_EQ(manager->state(Kind::Platform).failedWalks, 0);
    }
}

TEST_F(QZSocketOutageTest, ServerChangePushDuringAnOutageCutsOnlyTheConnectionWhoseServerLeft)
{
    hq().dial = QZFakeSocketTransport::Dial::Refuse;
    hq().peerCloses();
    tick(12); // two failed walks of the quote server
    source->setServers({{"10.0.0.1", 8888}}, {{"10.0.0.2", 8889}}, {{"10.0.0.5", 7000}});
    const int ptCuts = pt().cuts;
    pt().receive(pushFrame(8, nullptr));
    pump();
    EXPECT_EQ(pt().cuts, ptCuts);
    EXPECT_EQ(push().cuts, 1) << "its server left the list";
    EXPECT_EQ(push().attempts.last(), qMakePair(QString("10.0.0.5"), quint16(7000)));
    EXPECT_TRUE(manager->ptInited());
    hq().dial = QZFakeSocketTransport::Dial::Accept;
    tick(QZSocketManager::kMaxWalkRestMs / QZSocketManager::kTimerIntervalMs);
    EXPECT_TRUE(allInited());
}

TEST_F(QZSocketOutageTest, AFrameLeftHalfWayCutsTheConnectionAFewSecondsAfterItsFirstByte)
{
    const QByteArray frame = answerFrame(66);
    // A whole frame and the start of the next in one read: the clock starts
    // at that read.
    pt().receive(frame + frame.left(6));
    tick(2);
    // More of the same frame keeps coming, never the end of it.
    pt().receive(frame.mid(6, 2));
    tick(2);
    EXPECT_TRUE(pt().isConnected());
    const int cuts = pt().cuts;
    tick(2);
    EXPECT_EQ(pt().cuts, cuts + 1) << "cut 5 s after the frame's first byte";
    tick();
    EXPECT_TRUE(manager->ptInited()) << "redialled and initialised afresh";

    // A frame completed in time cuts nothing.
    pt().receive(frame.left(3));
    tick(3);
    pt().receive(frame.mid(3));
    tick(10);
    EXPECT_EQ(pt().cuts, cuts + 1);
}

// ---- A request's life cut at every point ---------------------------------------------------

namespace {

struct QZSocketOutageEnds
{
    int answers = 0;
    QList<qz::RequestFailure> failures;
    int ends() const { return answers + int(failures.size()); }
};

} // namespace

class QZSocketOutageRequestTest : public QZSocketOutageTest
{
protected:
    static constexpr RequestMsgType kOrder = StockEntrustRequestMsgType;

    void order(QZSocketOutageEnds &ends, bool waitsForConnection)
    {
        StockEntrustRequest message;
        message.set_stockcode("00700");
        message.set_entrustamount("100");
        qz::Request::Options options;
        options.sockets = manager.get();
        options.waitsForConnection = waitsForConnection;
        options.onFailure = [&ends](const qz::RequestFailure &f) { ends.failures.append(f); };
        qz::Request::send<google::protobuf::Empty>(
            &owner, qz::Request::Connection::Platform, kOrder, &message,
            [&ends](const google::protobuf::Empty &) { ++ends.answers; }, std::move(options));
    }
    QByteArray answerToLast() const
    {
        const auto sent = const_cast<QZSocketOutageRequestTest *>(this)->pt().requests(kOrder);
        return sent.isEmpty() ? QByteArray() : answerFrame(kOrder, 0, sent.last()->requestid());
    }
    void reconnect()
    {
        pt().dial = QZFakeSocketTransport::Dial::Accept;
        for (int i = 0; i < 40 && !manager->ptInited(); ++i)
            tick();
        ASSERT_TRUE(manager->ptInited());
    }

    QObject owner;
};

TEST_F(QZSocketOutageRequestTest, EachRequestEndsOnceAndNoOrderGoesTwiceWhereverTheConnectionDrops)
{
    enum class Drop { BeforeSend, AfterSend, MidAnswer, AfterAnswer, Never };
    const struct
    {
        Drop drop;
        bool answered;
        qz::RequestFailure::Kind failure;
    } cases[] = {
        {Drop::BeforeSend, false, qz::RequestFailure::Kind::NotSent},
        {Drop::AfterSend, false, qz::RequestFailure::Kind::TimedOut},
        {Drop::MidAnswer, false, qz::RequestFailure::Kind::TimedOut},
        {Drop::AfterAnswer, true, {}},
        {Drop::Never, false, qz::RequestFailure::Kind::TimedOut}, // a hung server
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(int(c.drop));
        // The rest of a cut frame read on the new connection stalls it in turn.
        reconnect();
        const qsizetype sentBefore = pt().requests(kOrder).size();
        QZSocketOutageEnds ends;
        const qint64 start = time.now();
        if (c.drop == Drop::BeforeSend) {
            pt().dial = QZFakeSocketTransport::Dial::Refuse;
            pt().peerCloses();
        }
        order(ends, false);
        const QByteArray answer = answerToLast();
        if (c.drop == Drop::MidAnswer)
            pt().receive(answer.left(answer.size() / 2));
        if (c.drop == Drop::AfterAnswer)
            pt().receive(answer);
        if (c.drop != Drop::Never && c.drop != Drop::BeforeSend) {
            pt().dial = QZFakeSocketTransport::Dial::Refuse;
            pt().peerCloses();
        }
        // Told at once, not after the time-out (a hung server: at it).
        if (c.drop != Drop::Never) {
            EXPECT_EQ(ends.ends(), 1);
        }
        reconnect();
        // The late answer, or the rest of the cut one, on the new connection.
        if (!answer.isEmpty() && c.drop != Drop::Never)
            pt().receive(c.drop == Drop::MidAnswer ? answer.mid(answer.size() / 2) : answer);
        healthy = {Kind::Quote, Kind::QuotePush};
        while (time.now() < start + qz::Request::kDefaultTimeoutMs - 1000)
            tick();
        if (c.drop == Drop::Never) {
            EXPECT_EQ(ends.ends(), 0) << "waits for its time-out, no longer";
        }
        while (time.now() < start + qz::Request::kDefaultTimeoutMs + 1000)
            tick();
        if (c.drop == Drop::Never)
            pt().receive(answer); // far too late
        healthy = {Kind::Platform, Kind::Quote, Kind::QuotePush};
        EXPECT_EQ(ends.ends(), 1) << "an answer or a failure, once";
        EXPECT_EQ(ends.answers, c.answered ? 1 : 0);
        if (!c.answered) {
            ASSERT_EQ(ends.failures.size(), 1);
            EXPECT_EQ(ends.failures[0].kind, c.failure);
            EXPECT_EQ(ends.failures[0].connectionDown, c.drop == Drop::BeforeSend);
        }
        EXPECT_EQ(pt().requests(kOrder).size() - sentBefore, c.drop == Drop::BeforeSend ? 0 : 1)
            << "never sent twice, never sent late";
        EXPECT_EQ(qz::Request::pendingCount(&owner), 0);
    }
}

TEST_F(QZSocketOutageRequestTest, AQueryAskedWhileTheConnectionIsDownGoesOnceItIsBack)
{
    pt().dial = QZFakeSocketTransport::Dial::Refuse;
    pt().peerCloses();
    QZSocketOutageEnds ends;
    order(ends, true); // a query may wait for the connection
    EXPECT_EQ(ends.ends(), 0);
    reconnect();
    ASSERT_EQ(pt().requests(kOrder).size(), 1);
    pt().receive(answerToLast());
    EXPECT_EQ(ends.answers, 1);
    EXPECT_TRUE(ends.failures.isEmpty());
}
