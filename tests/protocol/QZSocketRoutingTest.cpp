/*
 * Drives the connection manager over fake sockets and checks both directions of its traffic. Bytes
 * handed to a fake's receive() go through the manager's frame splitting and come out as
 * notifications, which a QZSocketNoteRecorder collects by name; session codes, heartbeats and bad
 * frames also change the per-connection state. The gate tests look the other way: what the manager
 * agrees to write depends on each connection's inited flag, on the message type and on the message
 * being complete. A recorder has to exist before the bytes arrive, since it sees only later posts.
 */
#include "tests/protocol/QZSocketTestFakes.h"

#include "common/CommonTools.h"
#include "protocol/QZSocketNotificationNames.h"
#include "protocol/wire/QZSocketPayloads.h"
#include "tests/support/QZTestMember.h"
#include "tests/support/QZZlibBomb.h"

#include "HqPublicQueryStockUpAvgDownRequest.pb.h"

#include <QJsonDocument>

namespace {

using Names = QZSocketNotificationNames;

} // namespace

// Starts each test with all three connections up and marked initialised, so a test can feed frames
// at once and can tell when a response code clears one of the flags.
class QZSocketRoutingTest : public QZSocketFakeFixture
{
protected:
    void SetUp() override
    {
        // The base SetUp() creates the manager and its fake sockets, so it has to run before
        // anything here touches them.
        QZSocketFakeFixture::SetUp();
        connectAll();
        manager->setPtInited(true);
        manager->setHqInited(true);
        manager->setHqPushInited(true);
    }
};

namespace {

std::string qzRoutingRequestId(const QZNotification &note)
{
    const auto response = QZSocketPayloads::response(note.object);
    return response ? response->requestid() : std::string("<none>");
}

StatisticsNotify qzRoutingStatistics(const char *code)
{
    StatisticsNotify s;
    s.set_stockcode(code);
    s.set_lastprice("388.2");
    return s;
}

} // namespace

TEST_F(QZSocketRoutingTest, AnswersAreNamedByConnectionAndRequestNumber)
{
    // Quote and QuotePush answers share the Hq prefix. Request number 5 is the exception: on the
    // push connection it has a name of its own, while on the other two it follows the numbered
    // pattern.
    const struct
    {
        Kind kind;
        int requestMsgType;
        const char *name;
    } cases[] = {
        {Kind::Platform, 66, "KSocketPtPbNotifyNamPrefix_66"},
        {Kind::Platform, 5, "KSocketPtPbNotifyNamPrefix_5"},
        {Kind::Quote, 66, "KSocketHqPbNotifyNamPrefix_66"},
        {Kind::Quote, 5, "KSocketHqPbNotifyNamPrefix_5"},
        {Kind::QuotePush, 74, "KSocketHqPbNotifyNamPrefix_74"},
        {Kind::QuotePush, 5, "QZHqPbPushSocketInitedNotifyName"},
        {Kind::Quote, 10043, "KSocketHqPbNotifyNamPrefix_10043"},
    };
    for (const auto &c : cases) {
        // Listens for the expected name only, so an answer posted under another name shows up as a
        // missing note.
        QZSocketNoteRecorder recorder({c.name});
        fake(c.kind).receive(answerFrame(c.requestMsgType, 0, "0x1_42"));
        ASSERT_EQ(recorder.notes.size(), 1) << c.name;
        EXPECT_EQ(qzRoutingRequestId(recorder.notes[0]), "0x1_42") << c.name;
    }
}

TEST_F(QZSocketRoutingTest, PushesOfEveryConnectionShareOneNamePerNumber)
{
    const StatisticsNotify stats = qzRoutingStatistics("00700.HK");
    // loginKicked() is watched as well, to show that neither number 12 nor number 0 is taken for
    // the session notice.
    QZSocketNoteRecorder recorder({Names::push(12), Names::push(0), Names::loginKicked()});
    pt().receive(pushFrame(12, &stats));
    push().receive(pushFrame(0, &stats));
    // No payload: nothing to post.
    push().receive(pushFrame(0, nullptr));
    // Number 12 came in on the platform connection and still carries the Hq push prefix. Three
    // frames give two names because the one without a payload is dropped.
    ASSERT_EQ(recorder.names(),
              QStringList({"KSocketHqPbPushNotifyNamPrefix_12", "KSocketHqPbPushNotifyNamPrefix_0"}));
    const auto payload = QZSocketPayloads::payload(recorder.notes[1].object);
    ASSERT_TRUE(payload);
    StatisticsNotify unpacked;
    // UnpackTo() fails when the packed type differs, so this checks the message type as well as
    // its bytes.
    ASSERT_TRUE(payload->UnpackTo(&unpacked));
    EXPECT_EQ(unpacked.stockcode(), "00700.HK");
}

TEST_F(QZSocketRoutingTest, KickedPushIsTheSessionNoticeWithItsPayload)
{
    const StatisticsNotify stats = qzRoutingStatistics("x");
    // The numbered name is watched too: the kicked push must replace it, not be posted in addition
    // to it.
    QZSocketNoteRecorder recorder({Names::loginKicked(), Names::push(11)});
    pt().receive(pushFrame(11, &stats));
    ASSERT_EQ(recorder.names(), QStringList({"QZLoginKickedNotification"}));
    EXPECT_TRUE(QZSocketPayloads::payload(recorder.notes[0].object));
}

TEST_F(QZSocketRoutingTest, SplitAndCoalescedReadsRouteEveryFrameOnce)
{
    // One recorder covers all three numbers, so its notes keep the order in which the frames were
    // routed.
    QZSocketNoteRecorder recorder({Names::hqAnswer(66), Names::hqAnswer(69), Names::hqAnswer(74)});
    const QByteArray a = answerFrame(66, 0, "first");
    const QByteArray b = answerFrame(69, 0, "second");
    const QByteArray c = answerFrame(74, 0, "third");

    // Header split 2 + 2, body over three reads.
    hq().receive(a.left(2));
    hq().receive(a.mid(2, 2));
    // The header is complete after four bytes, and bytes 4 to 6 and then 7 to 8 are only part of
    // the body. Nothing may be posted until the rest, from byte 9 on, has arrived.
    hq().receive(a.mid(4, 3));
    hq().receive(a.mid(7, 2));
    EXPECT_EQ(recorder.notes.size(), 0);
    hq().receive(a.mid(9));
    ASSERT_EQ(recorder.notes.size(), 1);

    // Three frames in one read, then a read ending right after a header.
    hq().receive(a + b + c + b.left(4));
    hq().receive(b.mid(4));
    // One note from the split frame, three from the joined read and one from the frame whose body
    // followed its header: 1 + 3 + 1 = 5.
    ASSERT_EQ(recorder.notes.size(), 5);
    std::vector<std::string> ids;
    for (const auto &n : recorder.notes)
        ids.push_back(qzRoutingRequestId(n));
    EXPECT_EQ(ids, (std::vector<std::string>{"first", "first", "second", "third", "second"}));
}

TEST_F(QZSocketRoutingTest, HeartbeatAnswerInTheSameReadResetsTheBeatCounter)
{
    // connectAll() already used tick 1, so 29 more end on tick 30.
    tick(29); // tick 30: one heartbeat
    ASSERT_EQ(hq().heartbeats(), 1);
    ASSERT_EQ(manager->state(Kind::Quote).beatCount, 1);
    QZSocketNoteRecorder recorder({Names::hqAnswer(66)});
    // Both frames arrive in one read, so the heartbeat is seen only if parsing goes on after the
    // answer.
    hq().receive(answerFrame(66) + heartbeatAnswer());
    EXPECT_EQ(recorder.notes.size(), 1);
    EXPECT_EQ(manager->state(Kind::Quote).beatCount, 0);
    // The counter is kept per connection: the platform heartbeat has had no answer, so its count
    // stays at 1.
    EXPECT_EQ(manager->state(Kind::Platform).beatCount, 1);
}

TEST_F(QZSocketRoutingTest, ResponseCodesEndTheSessionOnlyWhileSignedIn)
{
    // Code 10014 clears the inited flag without a notice; 10006 and 10007 post the time-out and
    // 10016 the kicked notice, leaving the flag set. With no session id, 10007 and 10016 post
    // nothing.
    const struct
    {
        int code;
        bool signedIn;
        const char *posted; // nullptr: nothing
        bool staysInited;
    } cases[] = {
        {0, true, nullptr, true},
        {10014, true, nullptr, false},
        {10007, true, "QZLoginTimeOutNotification", true},
        {10006, true, "QZLoginTimeOutNotification", true},
        {10016, true, "QZLoginKickedNotification", true},
        {10007, false, nullptr, true},
        {10016, false, nullptr, true},
        {10001, true, nullptr, true},
    };
    for (const auto &c : cases) {
        qz::test::TestMember::installed().sid = c.signedIn ? "sid-1" : "";
        // The 10014 row clears this flag, so each row sets it again to start from the same state.
        manager->setHqInited(true);
        QZSocketNoteRecorder recorder({Names::loginTimeOut(), Names::loginKicked()});
        hq().receive(answerFrame(66, c.code));
        if (c.posted) {
            EXPECT_EQ(recorder.names(), QStringList({c.posted})) << c.code;
            // The notice raised by a response code carries no object, unlike the kicked push,
            // which hands on its payload.
            EXPECT_FALSE(recorder.notes[0].object.isValid()) << c.code;
        } else {
            EXPECT_TRUE(recorder.notes.isEmpty()) << c.code;
        }
        EXPECT_EQ(manager->hqInited(), c.staysInited) << c.code;
        EXPECT_TRUE(manager->ptInited()) << "only the answering connection is muted";
    }
}

TEST_F(QZSocketRoutingTest, JsonFramesPostTheirOwnNames)
{
    // The head decides the kind of frame: one with serviceName is routed as an answer, one with
    // topicId as a push.
    const auto jsonFrame = [](const QVariantMap &head) {
        return QZFrameCodec::encodeJsonFrame({{"head", head}, {"body", QVariantMap{{"k", 1}}}})
            .value();
    };
    QZSocketNoteRecorder recorder(
        {Names::ptJsonAnswer("svc"), Names::hqJsonAnswer("svc"), Names::hqJsonPush("11"),
         Names::ptJsonPush("21")});
    pt().receive(jsonFrame({{"serviceName", "svc"}, {"responseCode", "0"}}));
    hq().receive(jsonFrame({{"serviceName", "svc"}, {"responseCode", "0"}}));
    // Five frames give four notes: a JSON answer on the push connection is not posted under any of
    // the watched names.
    push().receive(jsonFrame({{"serviceName", "svc"}, {"responseCode", "0"}}));
    push().receive(jsonFrame({{"topicId", "11"}}));
    pt().receive(jsonFrame({{"topicId", "21"}}));
    EXPECT_EQ(recorder.names(),
              QStringList({"KSocketPtNotifynamePrefix_svc", "KSocketHqNotifynamePrefix_svc",
                           "KSocketHqPushNotifyNamPrefix_11", "KSocketPtPushNotifyNamPrefix_21"}));
    EXPECT_EQ(recorder.notes[0].object.toMap().value("body").toMap().value("k").toInt(), 1);

    // The code is a number here and text in the frames above. As with protobuf answers, 10014
    // closes the quote connection's gate.
    hq().receive(jsonFrame({{"serviceName", "svc"}, {"responseCode", 10014}}));
    EXPECT_FALSE(manager->hqInited());
}

TEST_F(QZSocketRoutingTest, InitialisationAnswerResetsTheWatchdogAndTheWalk)
{
    QZSocketChannelState before = manager->state(Kind::Quote);
    // Tick 1 dialled once, which leaves a count and a date for the answer to clear.
    ASSERT_EQ(before.connectTimes, 1);
    ASSERT_TRUE(before.lastConectDate);
    // The reset follows from request number 5 alone; it happens even though the response code is
    // 10014.
    hq().receive(answerFrame(5, 10014));
    const QZSocketChannelState &after = manager->state(Kind::Quote);
    EXPECT_EQ(after.connectTimes, 0);
    EXPECT_EQ(after.currentIpIdx, 0);
    EXPECT_FALSE(after.lastConectDate);
    EXPECT_EQ(after.initTimes, 0);
}

TEST_F(QZSocketRoutingTest, OverlongFrameCutsTheConnectionAfterRoutingWhatCameBefore)
{
    QZSocketNoteRecorder recorder({Names::hqAnswer(66), Names::hqDisconnected()});
    // This header is one higher in its last byte than the accepted 4807A120 used below, so the two
    // mark both sides of the limit.
    const QByteArray overlong = QByteArray::fromHex("4807A121") + QByteArray(64, 'x');
    // The good frame after the overlong one must be dropped with the connection; routed, it would
    // add a second KSocketHqPbNotifyNamPrefix_66.
    hq().receive(answerFrame(66) + overlong + answerFrame(66));
    EXPECT_EQ(recorder.names(),
              QStringList({"KSocketHqPbNotifyNamPrefix_66", "KSocketHqDidDisConnectedNotification"}));
    EXPECT_FALSE(hq().isConnected());
    EXPECT_TRUE(pt().isConnected());

    // The largest accepted length does not cut.
    const QByteArray largest = QByteArray::fromHex("4807A120");
    // Fed to the platform connection, because the quote one has just been cut.
    pt().receive(largest + QByteArray(100, 'y'));
    EXPECT_TRUE(pt().isConnected());

    // The next ticks bring the quote connection back.
    const int attempts = int(hq().attempts.size());
    tick(2);
    EXPECT_TRUE(hq().isConnected());
    // Exactly one new dial over the two ticks: a connection that is up again is not dialled a
    // second time.
    EXPECT_EQ(hq().attempts.size(), attempts + 1);
}

TEST_F(QZSocketRoutingTest, BodyInflatingPastTheCeilingCutsTheConnection)
{
    QZSocketNoteRecorder recorder({Names::hqAnswer(66), Names::hqDisconnected()});
    // One byte past the ceiling, the smallest size that has to be refused.
    const QByteArray bomb = qz::zlibBomb(QZFrameHeader::kMaxInflatedLength + 1);
    // The header states the compressed length, while the ceiling applies to the inflated body. As
    // with an overlong header, the frame before is routed and the one after is lost.
    hq().receive(answerFrame(66)
                 + QZFrameCodec::protocBufHeaderDataForProtocol(1, 2, 0, quint32(bomb.size()))
                 + bomb + answerFrame(66));
    EXPECT_EQ(recorder.names(),
              QStringList({"KSocketHqPbNotifyNamPrefix_66", "KSocketHqDidDisConnectedNotification"}));
    EXPECT_FALSE(hq().isConnected());
    EXPECT_TRUE(pt().isConnected());
}

TEST(QZSocketRoutingNames, NumberedNamesMatchTheirFormats)
{
    EXPECT_EQ(Names::hqAnswer(9), "KSocketHqPbNotifyNamPrefix_9");
    EXPECT_EQ(Names::ptAnswer(300), "KSocketPtPbNotifyNamPrefix_300");
    // The number is written as signed decimal, so -1 keeps its minus sign after the underscore.
    EXPECT_EQ(Names::push(-1), "KSocketHqPbPushNotifyNamPrefix_-1");
    EXPECT_EQ(Names::push(255), "KSocketHqPbPushNotifyNamPrefix_255");
}

// Does not connect or set any inited flag in advance, so each test decides when the gate of a
// connection opens.
class QZSocketGateTest : public QZSocketFakeFixture
{
};

TEST_F(QZSocketGateTest, NothingButInitialisationLeavesBeforeTheAnswer)
{
    // Set before any request is made, so that the request sent later can be checked for this
    // session id.
    qz::test::TestMember::installed().sid = "sid-gate";
    connectAll();
    ASSERT_TRUE(pt().isConnected());
    // Each connection sent its initialisation request on connecting.
    for (Kind kind : {Kind::Platform, Kind::Quote, Kind::QuotePush})
        ASSERT_EQ(fake(kind).requests(5).size(), 1);

    SocketInitRequest query;
    // With the flag unset, both the request (type 1) and the heartbeat (type 0) are held back; the
    // one frame written remains the initialisation request. Neither is queued: only q2 turns up
    // once the gate is open.
    manager->getPbDataWithHost(manager->socket(), 1, 1, 66, &query, "q1");
    manager->getPbDataWithHost(manager->socket(), 1, 0, 0, nullptr, "");
    EXPECT_EQ(pt().written.size(), 1);

    manager->setPtInited(true);
    manager->getPbDataWithHost(manager->socket(), 1, 1, 66, &query, "q2");
    manager->getPbDataWithHost(manager->socket(), 1, 0, 0, nullptr, "");
    // The initialisation request, q2 and one heartbeat make three frames.
    ASSERT_EQ(pt().written.size(), 3);
    EXPECT_EQ(pt().heartbeats(), 1);
    const auto sent = pt().requests(66);
    ASSERT_EQ(sent.size(), 1);
    EXPECT_EQ(sent[0]->requestid(), "q2");
    EXPECT_EQ(sent[0]->sid(), "sid-gate");
    // Virtual time does not move between sending and checking, so the two values can be compared
    // exactly.
    EXPECT_EQ(sent[0]->requesttime(), time.now());
    EXPECT_TRUE(sent[0]->payload().Is<SocketInitRequest>());

    // Another message type is refused outright; an unknown socket passes the gate.
    manager->getPbDataWithHost(manager->socket(), 1, 7, 66, &query, "q3");
    EXPECT_EQ(pt().written.size(), 3);
    QZFakeSocketTransport stray;
    // Marks the socket connected without a dial; the fake drops writes while it is not connected.
    stray.acceptConnect();
    manager->getPbDataWithHost(&stray, 1, 1, 66, &query, "q4");
    EXPECT_EQ(stray.written.size(), 1);
}

TEST_F(QZSocketGateTest, AMessageLackingARequiredFieldIsNotSent)
{
    connectAll();
    manager->setHqInited(true);
    // The data type is still unset, so the message cannot be sent as it stands. The manager
    // reports false, writes nothing and leaves the connection up.
    HqPublicQueryStockUpAvgDownRequest incomplete;
    const qsizetype before = hq().written.size();
    EXPECT_FALSE(manager->getPbDataWithHost(manager->hqSocket(), 1, 1, 10034, &incomplete, "u1"));
    EXPECT_EQ(hq().written.size(), before);
    EXPECT_TRUE(hq().isConnected());

    incomplete.set_datatype("1");
    EXPECT_TRUE(manager->getPbDataWithHost(manager->hqSocket(), 1, 1, 10034, &incomplete, "u2"));
    const auto sent = hq().requests(10034);
    // Only u2 was written; the failed u1 left no frame behind.
    ASSERT_EQ(sent.size(), 1);
    EXPECT_EQ(sent[0]->requestid(), "u2");
    // A closed gate and a bad message type report "not sent" too.
    manager->setHqInited(false);
    EXPECT_FALSE(manager->getPbDataWithHost(manager->hqSocket(), 1, 1, 10034, &incomplete, "u3"));
    EXPECT_FALSE(manager->getPbDataWithHost(manager->hqSocket(), 1, 7, 10034, &incomplete, "u4"));
}

TEST_F(QZSocketGateTest, InitialisationRequestCarriesTheClientFields)
{
    connectAll();
    const auto sent = hq().requests(5);
    ASSERT_EQ(sent.size(), 1);
    SocketInitRequest init;
    ASSERT_TRUE(sent[0]->payload().UnpackTo(&init));
    EXPECT_EQ(init.sellclient(), "8");
    EXPECT_EQ(init.sellchannel(), "600004");
    EXPECT_EQ(init.apptype(), 1);
    // This is what the fake's localHost() returns, and it returns it only while connected.
    EXPECT_EQ(init.clientip(), "127.0.0.1");
    EXPECT_EQ(init.version(), QCoreApplication::applicationVersion().toStdString());
    EXPECT_EQ(init.requirecompress(), "YES");
    EXPECT_EQ(init.deviceno(), CommonTools::currentEnthernetMACAddress().toStdString());
    EXPECT_TRUE(init.lang().empty());
    EXPECT_TRUE(init.acceptalgorithm().empty());
    EXPECT_TRUE(CommonTools::judgeRequestID(QString::fromStdString(sent[0]->requestid()),
                                            manager.get()));
}

TEST_F(QZSocketGateTest, ConnectAndDisconnectAreAnnouncedPerConnection)
{
    // Created before connectAll(), or the three connect notices would be missed.
    QZSocketNoteRecorder recorder({Names::ptConnected(), Names::hqConnected(),
                                   Names::hqPushConnected(), Names::ptDisconnected(),
                                   Names::hqDisconnected(), Names::hqPushDisconnected()});
    connectAll();
    EXPECT_EQ(recorder.names(),
              QStringList({"KSocketPtDidConnectedNotification", "KSocketHqDidConnectedNotification",
                           "KSocketHqPushDidConnectedNotification"}));
    manager->setHqPushInited(true);
    // A close by the peer also clears the inited flag, so the gate is shut until the next
    // initialisation.
    push().peerCloses();
    EXPECT_EQ(recorder.names().last(), "KSocketHqPushDidDisConnectedNotification");
    EXPECT_FALSE(manager->hqPushInited());
    // A cut reports once, and only for a connection that was up.
    manager->cutOffPtSocket();
    // The socket is already down, so the second cut must not announce another disconnect.
    manager->cutOffPtSocket();
    EXPECT_EQ(recorder.count("KSocketPtDidDisConnectedNotification"), 1);
}
