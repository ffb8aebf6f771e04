/*
 * Drives a SandboxBroker over real loopback sockets and checks both the bytes clients receive and
 * the state the broker records. A test usually connects a SandboxTcpTestClient to one of three
 * channels (Platform, Quote, QuotePush), sends the init request, then sends requests and compares
 * the answers with the broker's counters, request records and subscriptions. Push timing and init
 * delays run on a virtual clock that the test advances, while socket traffic still needs the event
 * loop to run. That is why a check that something did not arrive follows a drain(), a round trip
 * that lets earlier traffic come in first.
 */
#include "platform/QZVirtualTime.h"
#include "protocol/wire/QZFrameAssembler.h"
#include "protocol/wire/QZFrameCodec.h"
#include "sandbox/SandboxBroker.h"
#include "sandbox/SandboxConnection.h"
#include "sandbox/SandboxMarket.h"
#include "sandbox/SandboxMembers.h"
#include "sandbox/SandboxOrderBook.h"
#include "tests/sandbox/SandboxTcpTestClient.h"

#include "ConnectionAndPushMessages.pb.h"
#include "PBEnvelope.pb.h"
#include "QuoteSnapshotMessages.pb.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

namespace {

// Gives a test its own started broker with one open session. The fixture outlives the test body,
// so clients held in local variables are gone before the broker is destroyed.
class SandboxTcpBrokerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // HTTP is left out because these tests speak the socket protocol; the HTTP list has a
        // separate test at the end. The ports keep their defaults, which yield ephemeral ones, so
        // parallel runs do not compete for fixed numbers. A failed ASSERT in SetUp makes gtest
        // skip the test body, so no test runs against a broker that did not start.
        SandboxBroker::Ports ports;
        ports.withHttp = false;
        QString error;
        ASSERT_TRUE(broker.start(QHostAddress(QHostAddress::LocalHost), ports, &error))
            << error.toStdString();
        // The clients' session is the demo member with the Level-2 right, who
        // is served Hong Kong order books.
        ASSERT_TRUE(SandboxMembers::of(&broker)->openSession(QStringLiteral("QZ80000001"), QStringLiteral("sid-1")));
    }

    // Opens a socket without initialising it. EXPECT is used because gtest's ASSERT macros return
    // void and cannot stand in a function that returns a value; the client is therefore returned
    // even when connecting failed, and the test goes on to fail at its next check.
    std::unique_ptr<SandboxTcpTestClient> connect(SandboxChannel channel)
    {
        auto client = std::make_unique<SandboxTcpTestClient>();
        EXPECT_TRUE(client->connectTo(broker.port(channel)));
        return client;
    }

    // A client whose initialisation was answered with code 0.
    std::unique_ptr<SandboxTcpTestClient> initialised(SandboxChannel channel)
    {
        auto client = connect(channel);
        // An EXPECT does not stop the function, so the null check below is still needed before the
        // answer is read.
        const PBResponse *answer = client->answer(client->init());
        EXPECT_NE(answer, nullptr);
        if (answer) {
            EXPECT_EQ(answer->responsecode(), 0);
        }
        return client;
    }

    // Members are built in declaration order and destroyed in reverse, so the virtual clock is in
    // force before the broker is constructed and until after it is destroyed. Keep it above
    // broker.
    QZVirtualTimeScope time;
    SandboxBroker broker;
};

TEST_F(SandboxTcpBrokerTest, StartsThreeListenersOnDistinctEphemeralPorts)
{
    EXPECT_NE(broker.platformPort(), 0);
    EXPECT_NE(broker.quotePort(), 0);
    EXPECT_NE(broker.pushPort(), 0);
    EXPECT_NE(broker.platformPort(), broker.quotePort());
    EXPECT_NE(broker.quotePort(), broker.pushPort());
    for (const SandboxChannel channel : kSandboxChannels)
        EXPECT_TRUE(broker.isListening(channel));
}

TEST_F(SandboxTcpBrokerTest, InitialisationIsAnsweredWithCodeZeroAndTheIdentifierOnEveryServer)
{
    for (const SandboxChannel channel : kSandboxChannels) {
        SCOPED_TRACE(sandboxChannelName(channel).toStdString());
        auto client = connect(channel);
        const QString id = client->init();
        const PBResponse *answer = client->answer(id);
        ASSERT_NE(answer, nullptr);
        EXPECT_EQ(answer->responsecode(), 0);
        EXPECT_EQ(QString::fromStdString(answer->requestid()), id);
        EXPECT_EQ(answer->requestmsgtype(), 5);
        // The client can have its answer before this thread looks at the count, so the count is
        // polled. It is 1 in each round because each round uses a different channel.
        EXPECT_TRUE(QTest::qWaitFor([&] { return broker.initialisedConnectionCount(channel) == 1; },
                                    kSandboxTcpWaitMs));
        // The second argument filters the records by request number; 5 is the number the init
        // answer above carried back.
        const QList<SandboxRequestRecord> inits = broker.requests(channel, 5);
        ASSERT_EQ(inits.size(), 1);
        EXPECT_EQ(inits.first().payloadType, QStringLiteral("SocketInitRequest"));
        EXPECT_EQ(inits.first().sid, QStringLiteral("sid-1"));
        EXPECT_EQ(inits.first().responseCode, 0);
    }
}

TEST_F(SandboxTcpBrokerTest, RequestsBeforeInitialisationAreAnsweredMustInitialise)
{
    auto client = connect(SandboxChannel::Quote);
    // No handler is registered for 66 here, yet the code is not kCodeUnsupportedRequest: the check
    // for initialisation comes before the look-up of the request number.
    const PBResponse *answer = client->answer(client->request(66));
    ASSERT_NE(answer, nullptr);
    EXPECT_EQ(answer->responsecode(), SandboxBroker::kCodeMustInitialise);
    EXPECT_EQ(answer->requestmsgtype(), 66);
}

TEST_F(SandboxTcpBrokerTest, InitialisationWithoutItsMessageIsRefused)
{
    auto client = connect(SandboxChannel::Platform);
    // Request 5 is the init number, sent here without a payload. It gets a parameter error and
    // must not count as an initialisation.
    const PBResponse *answer = client->answer(client->request(5));
    ASSERT_NE(answer, nullptr);
    EXPECT_EQ(answer->responsecode(), SandboxBroker::kCodeBadParameters);
    EXPECT_EQ(broker.initialisedConnectionCount(SandboxChannel::Platform), 0);
}

TEST_F(SandboxTcpBrokerTest, HeartbeatsAreAnsweredWithTheHeartbeatFrame)
{
    auto client = initialised(SandboxChannel::QuotePush);
    // Drops the bytes of the init answer, so that raw can be compared below as a whole and not
    // just searched.
    client->raw.clear();
    client->send(QZFrameCodec::heartbeatFrame());
    ASSERT_TRUE(QTest::qWaitFor([&] { return client->count(QZDecodedFrame::Kind::Heartbeat) == 1; },
                                kSandboxTcpWaitMs));
    // A heartbeat is a bare four-byte header whose length part is zero, so nothing may follow it.
    EXPECT_EQ(client->raw, QByteArray::fromHex("40000000"));
    EXPECT_EQ(broker.heartbeatCount(SandboxChannel::QuotePush), 1);
}

TEST_F(SandboxTcpBrokerTest, SilencedHeartbeatsAreCountedButNotAnswered)
{
    broker.setHeartbeatsAnswered(SandboxChannel::Platform, false);
    auto client = initialised(SandboxChannel::Platform);
    client->send(QZFrameCodec::heartbeatFrame());
    client->send(QZFrameCodec::heartbeatFrame());
    // Bytes of one connection are read in order. Once the drain is answered, both heartbeats have
    // been handled, and an answer to them would already have come in.
    ASSERT_TRUE(client->drain());
    EXPECT_EQ(client->count(QZDecodedFrame::Kind::Heartbeat), 0);
    EXPECT_EQ(broker.heartbeatCount(SandboxChannel::Platform), 2);
}

TEST_F(SandboxTcpBrokerTest, UnknownRequestsGetAnErrorAnswerNotSilence)
{
    auto client = initialised(SandboxChannel::Quote);
    const QString id = client->request(153);
    const PBResponse *answer = client->answer(id);
    ASSERT_NE(answer, nullptr);
    EXPECT_EQ(answer->responsecode(), SandboxBroker::kCodeUnsupportedRequest);
    EXPECT_EQ(answer->requestmsgtype(), 153);
    EXPECT_FALSE(answer->responsemsg().empty());
}

TEST_F(SandboxTcpBrokerTest, SubscriptionRequestsAreCheckedPerServer)
{
    // One subscription attempt: the channel, the topic and related text sent, and the response
    // code expected.
    struct Case
    {
        SandboxChannel channel;
        const char *topic;
        QString relatedParam;
        qint32 code;
    };
    const QString tencent = sandboxTcpRelated({{"00700.HK", "10000"}});
    // QuotePush takes topics 11 and 17 with a list of securities, and Platform takes 21 with no
    // related text. Swapping them gives a parameter error, as do an empty topic, an entry without
    // securityCode and text that is not JSON. Quote answers kCodeUnsupportedRequest even for a
    // pair that QuotePush accepts.
    const QList<Case> cases = {
        {SandboxChannel::QuotePush, "11", tencent, 0},
        {SandboxChannel::QuotePush, "17", tencent, 0},
        {SandboxChannel::QuotePush, "21", QString(), SandboxBroker::kCodeBadParameters},
        {SandboxChannel::QuotePush, "", tencent, SandboxBroker::kCodeBadParameters},
        {SandboxChannel::QuotePush, "11",
         QStringLiteral("{\"securityCodes\":[{\"dataType\":\"1\"}]}"),
         SandboxBroker::kCodeBadParameters},
        {SandboxChannel::QuotePush, "11", QStringLiteral("not json"),
         SandboxBroker::kCodeBadParameters},
        {SandboxChannel::Platform, "21", QString(), 0},
        {SandboxChannel::Platform, "11", tencent, SandboxBroker::kCodeBadParameters},
        {SandboxChannel::Quote, "11", tencent, SandboxBroker::kCodeUnsupportedRequest},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(sandboxChannelName(c.channel).toStdString() + " topic " + c.topic + " " +
                     c.relatedParam.toStdString());
        // A fresh connection per case starts with no subscriptions, so a result left by an earlier
        // row cannot hide a wrong one.
        auto client = initialised(c.channel);
        const PBResponse *answer =
            client->answer(client->subscribe(9, QString::fromLatin1(c.topic), c.relatedParam));
        ASSERT_NE(answer, nullptr);
        EXPECT_EQ(answer->responsecode(), c.code);
        EXPECT_EQ(answer->requestmsgtype(), 9);
        const QList<SandboxConnection *> open = broker.connections(c.channel);
        ASSERT_FALSE(open.isEmpty());
        // The newest connection is last in the list, so this is the client of the current case.
        // Both directions are checked: code 0 must have stored something, even for topic 21
        // without securities, and an error code must have stored nothing.
        EXPECT_EQ(open.last()->subscriptions().isEmpty(), c.code != 0);
    }
}

TEST_F(SandboxTcpBrokerTest, AHongKongOrderBookNeedsTheLevelTwoRight)
{
    // Ends the session opened in SetUp, and with it the Level-2 right. The initialisation below
    // still succeeds with code 0, so the refusals come from the order book check and not from a
    // failed init.
    ASSERT_TRUE(SandboxMembers::of(&broker)->closeSession(QStringLiteral("sid-1")));
    auto client = initialised(SandboxChannel::QuotePush);
    struct Case
    {
        QString relatedParam;
        qint32 code;
    };
    // A single gated security decides the answer for the whole request: AAPL alone gets 0, but
    // AAPL together with 00700.HK gets kCodeNoLevel2.
    const QList<Case> cases = {
        {sandboxTcpRelated({{"00700.HK", "10000"}}), SandboxOrderBook::kCodeNoLevel2},
        {sandboxTcpRelated({{"AAPL", "20000"}, {"00700.HK", "10000"}}), SandboxOrderBook::kCodeNoLevel2},
        {sandboxTcpRelated({{"AAPL", "20000"}}), 0},
        {sandboxTcpRelated({{"600519.SH", "30000"}}), 0},
    };
    for (const Case &c : cases) {
        const PBResponse *answer = client->answer(client->subscribe(9, QStringLiteral("17"), c.relatedParam));
        ASSERT_NE(answer, nullptr);
        EXPECT_EQ(answer->responsecode(), c.code) << c.relatedParam.toStdString();
    }
    // An error code alone would not prove the gate, since the subscription could have been stored
    // anyway and be pushed later.
    EXPECT_FALSE(broker.connections(SandboxChannel::QuotePush).last()->isSubscribed(QStringLiteral("17"),
                                                                                    QStringLiteral("00700.HK")));
    // Quotes of the same security are not gated.
    const PBResponse *quotes =
        client->answer(client->subscribe(9, QStringLiteral("11"), sandboxTcpRelated({{"00700.HK", "10000"}})));
    ASSERT_NE(quotes, nullptr);
    EXPECT_EQ(quotes->responsecode(), 0);
}

TEST_F(SandboxTcpBrokerTest, SubscriptionsAreKeptPerConnectionFromRelatedParam)
{
    auto first = initialised(SandboxChannel::QuotePush);
    auto second = initialised(SandboxChannel::QuotePush);
    // Written by hand with a space after the inner commas. Compact JSON output from Qt has no such
    // spaces, so the comparison with the recorded relatedParam below would fail if the broker
    // parsed the text and wrote it out again.
    const QString both = QStringLiteral(
        "{\"securityCodes\":[{\"securityCode\":\"00700.HK\", \"dataType\":\"10000\"},"
        "{\"securityCode\":\"HSI.HK\", \"dataType\":\"10001\"}]}");
    const PBResponse *answer = first->answer(first->subscribe(9, QStringLiteral("11"), both));
    ASSERT_NE(answer, nullptr);
    EXPECT_EQ(answer->responsecode(), 0);
    SubscribResponse counted;
    // The payload is a protobuf Any, and UnpackTo returns false when it holds another message
    // type, so this checks the type as well as reading the count.
    ASSERT_TRUE(answer->payload().UnpackTo(&counted));
    EXPECT_EQ(counted.successcnt(), 2);
    ASSERT_NE(second->answer(second->subscribe(9, QStringLiteral("17"),
                                               sandboxTcpRelated({{"AAPL", "20000"}}))),
              nullptr);

    // Connections are listed in the order they were accepted: index 0 is first and index 1 is
    // second. The pointers are used again after the cancel below, so both clients have to stay
    // connected until then.
    const QList<SandboxConnection *> open = broker.connections(SandboxChannel::QuotePush);
    ASSERT_EQ(open.size(), 2);
    const QList<SandboxSubscription> expectedFirst = {
        {QStringLiteral("11"), QStringLiteral("00700.HK"), QStringLiteral("10000")},
        {QStringLiteral("11"), QStringLiteral("HSI.HK"), QStringLiteral("10001")}};
    EXPECT_EQ(open.at(0)->subscriptions(), expectedFirst);
    // Pins the data type directly, whether or not the equality of two subscriptions takes it into
    // account.
    EXPECT_EQ(open.at(0)->subscriptions().at(1).dataType, QStringLiteral("10001"));
    EXPECT_TRUE(open.at(1)->isSubscribed(QStringLiteral("17"), QStringLiteral("AAPL")));
    // The broker-wide list joins the connections of the channel: two entries from first and one
    // from second make 3.
    EXPECT_EQ(broker.subscriptions(SandboxChannel::QuotePush).size(), 3);

    // The text is recorded as it came, for byte-exact checks of the client.
    const QList<SandboxRequestRecord> nines = broker.requests(SandboxChannel::QuotePush, 9);
    ASSERT_EQ(nines.size(), 2);
    EXPECT_EQ(nines.first().relatedParam, both);
    EXPECT_EQ(nines.first().topicId, QStringLiteral("11"));

    // Cancelling one of two keeps the other; cancelling the unknown is harmless.
    ASSERT_NE(first->answer(first->subscribe(
                  10, QStringLiteral("11"),
                  sandboxTcpRelated({{"00700.HK", "10000"}, {"09988.HK", "10000"}}))),
              nullptr);
    EXPECT_EQ(open.at(0)->subscriptions(),
              (QList<SandboxSubscription>{
                  {QStringLiteral("11"), QStringLiteral("HSI.HK"), QStringLiteral("10001")}}));
}

TEST_F(SandboxTcpBrokerTest, SubscribedSecuritiesArePushedInVirtualTimeAndCancelStopsThem)
{
    auto client = initialised(SandboxChannel::QuotePush);
    const QString tencent = sandboxTcpRelated({{"00700.HK", "10000"}});
    for (const char *topic : {"11", "14", "16", "17"})
        ASSERT_NE(client->answer(client->subscribe(9, QString::fromLatin1(topic), tencent)),
                  nullptr);

    // One interval gives one round of pushes for the four topics: 1 + 1 + 2 + 2, six messages in
    // all. The advance triggers the pushes in virtual time, and the drain then lets their bytes
    // reach the client.
    time.advance(SandboxBroker::kDefaultPushIntervalMs);
    ASSERT_TRUE(client->drain());
    EXPECT_EQ(client->pushes(0).size(), 1);
    EXPECT_EQ(client->pushes(2).size(), 1);
    EXPECT_EQ(client->pushes(7).size(), 2); // one per side
    EXPECT_EQ(client->pushes(9).size(), 2);

    StatisticsNotify statistics;
    ASSERT_TRUE(client->pushes(0).first()->payload().UnpackTo(&statistics));
    EXPECT_EQ(statistics.stockcode(), "00700.HK");
    EXPECT_EQ(statistics.datatype(), "10000");
    // Read after the push, yet it must give the same price, because the virtual clock has not
    // moved since the round was sent.
    const SandboxQuote quote = broker.market().quote(QStringLiteral("00700.HK")).value();
    EXPECT_EQ(QString::fromStdString(statistics.lastprice()),
              SandboxMarket::priceText(quote.last, 3));
    // An exact match is possible for the same reason; with a real clock the two readings could
    // differ by some milliseconds.
    EXPECT_EQ(statistics.timestamp(), std::to_string(time.now()));

    OrderBookFullNotify bids;
    ASSERT_TRUE(client->pushes(9).first()->payload().UnpackTo(&bids));
    EXPECT_EQ(bids.side(), "0");
    EXPECT_EQ(bids.orderbookitemnotifylist_size(), 10);
    BrokerQueueNotify queue;
    ASSERT_TRUE(client->pushes(7).first()->payload().UnpackTo(&queue));
    EXPECT_EQ(queue.stockcode(), "00700.HK");
    EXPECT_GT(queue.brokerqueueitemnotify_size(), 0);

    for (const char *topic : {"11", "14", "16", "17"})
        ASSERT_NE(client->answer(client->subscribe(10, QString::fromLatin1(topic), tencent)),
                  nullptr);
    EXPECT_TRUE(broker.subscriptions(SandboxChannel::QuotePush).isEmpty());
    // Taken after the cancels were answered. Virtual time stands still in between, so a later
    // increase could only come from the advance below, which spans five intervals to give a
    // leftover subscription several chances to show up.
    const qsizetype before = client->pushes().size();
    time.advance(5 * SandboxBroker::kDefaultPushIntervalMs);
    ASSERT_TRUE(client->drain());
    EXPECT_EQ(client->pushes().size(), before);
}

TEST_F(SandboxTcpBrokerTest, EachConnectionGetsOnlyWhatItSubscribed)
{
    auto hk = initialised(SandboxChannel::QuotePush);
    auto us = initialised(SandboxChannel::QuotePush);
    // Both clients use the same topic, so what separates their pushes is the security each one
    // named.
    ASSERT_NE(hk->answer(hk->subscribe(9, QStringLiteral("11"),
                                       sandboxTcpRelated({{"00700.HK", "10000"}}))),
              nullptr);
    ASSERT_NE(
        us->answer(us->subscribe(9, QStringLiteral("11"),
                                 sandboxTcpRelated({{"AAPL", "20000"}, {"NOSUCH", "20000"}}))),
        nullptr);
    time.advance(SandboxBroker::kDefaultPushIntervalMs);
    ASSERT_TRUE(hk->drain());
    ASSERT_TRUE(us->drain());
    ASSERT_EQ(hk->pushes(0).size(), 1);
    ASSERT_EQ(us->pushes(0).size(), 1); // an unknown security is kept but never pushed
    StatisticsNotify n;
    ASSERT_TRUE(us->pushes(0).first()->payload().UnpackTo(&n));
    EXPECT_EQ(n.stockcode(), "AAPL");
}

TEST_F(SandboxTcpBrokerTest, PushRateIsSettable)
{
    auto client = initialised(SandboxChannel::QuotePush);
    ASSERT_NE(client->answer(client->subscribe(9, QStringLiteral("11"),
                                               sandboxTcpRelated({{"HSI.HK", "10001"}}))),
              nullptr);
    // Set after the subscription was made, so the new interval has to take effect for connections
    // that already exist.
    broker.setPushInterval(250);
    time.advance(1000);
    ASSERT_TRUE(client->drain());
    // Rounds fall due at 250, 500, 750 and 1000 ms; the one exactly at the end of the advance is
    // included, which makes 4.
    EXPECT_EQ(client->pushes(0).size(), 4);

    // An interval of 0 switches timed pushes off; it does not mean pushing without pause. The
    // count stays at 4 over 5000 ms.
    broker.setPushInterval(0);
    time.advance(5000);
    ASSERT_TRUE(client->drain());
    EXPECT_EQ(client->pushes(0).size(), 4);

    // A push by hand works even while the timer is off, and adds exactly one round: 4 becomes 5.
    broker.pushNow();
    ASSERT_TRUE(client->drain());
    EXPECT_EQ(client->pushes(0).size(), 5);
}

TEST_F(SandboxTcpBrokerTest, InitialisationCanBeRefusedDelayedOrAnsweredWithACode)
{
    {
        SCOPED_TRACE("unanswered");
        broker.setInitAnswered(SandboxChannel::Platform, false);
        auto client = connect(SandboxChannel::Platform);
        const QString id = client->init();
        ASSERT_TRUE(client->drain()); // answered 10014, so the init answer would be here
        EXPECT_EQ(client->findAnswer(id), nullptr);
        EXPECT_EQ(broker.initialisedConnectionCount(SandboxChannel::Platform), 0);
    }
    {
        SCOPED_TRACE("delayed");
        broker.setInitDelay(SandboxChannel::Quote, 5000);
        auto client = connect(SandboxChannel::Quote);
        const QString id = client->init();
        // The delay runs from when the server read the request.
        ASSERT_TRUE(
            QTest::qWaitFor([&] { return broker.requests(SandboxChannel::Quote, 5).size() == 1; },
                            kSandboxTcpWaitMs));
        // Stops one millisecond short of the 5000 ms delay, and the next advance completes it, so
        // both sides of the boundary are tested. The drain in between is answered at once, which
        // shows that the delay holds back the init answer and not other traffic.
        time.advance(4999);
        ASSERT_TRUE(client->drain());
        EXPECT_EQ(client->findAnswer(id), nullptr);
        time.advance(1);
        const PBResponse *answer = client->answer(id);
        ASSERT_NE(answer, nullptr);
        EXPECT_EQ(answer->responsecode(), 0);
    }
    for (const qint32 code : {10014, 10006, 10007, 10016}) {
        SCOPED_TRACE(code);
        // This setting stays with the channel, unlike answerNextRequestWithCode, so the loop
        // overwrites it in each round.
        broker.setInitResponseCode(SandboxChannel::QuotePush, code);
        auto client = connect(SandboxChannel::QuotePush);
        const PBResponse *answer = client->answer(client->init());
        ASSERT_NE(answer, nullptr);
        EXPECT_EQ(answer->responsecode(), code);
        // With any of these four codes the connection stays uninitialised. Request 9 carries no
        // payload here, but the missing initialisation is reported first, not the missing
        // parameters.
        const PBResponse *after = client->answer(client->request(9));
        ASSERT_NE(after, nullptr);
        EXPECT_EQ(after->responsecode(), SandboxBroker::kCodeMustInitialise);
    }
}

TEST_F(SandboxTcpBrokerTest, NextRequestCanBeAnsweredWithASessionCode)
{
    for (const qint32 code : {10014, 10006, 10007, 10016}) {
        SCOPED_TRACE(code);
        auto client = initialised(SandboxChannel::Platform);
        // Armed after the initialisation, so that the next request on the channel is the
        // subscription below. Topic 21 without related text is normally accepted on Platform, so
        // an error code can only come from this call.
        broker.answerNextRequestWithCode(SandboxChannel::Platform, code);
        const PBResponse *first =
            client->answer(client->subscribe(9, QStringLiteral("21"), QString()));
        ASSERT_NE(first, nullptr);
        EXPECT_EQ(first->responsecode(), code);
        EXPECT_TRUE(broker.connections(SandboxChannel::Platform).last()->subscriptions().isEmpty());
        // One shot; 10014 also leaves the connection uninitialised.
        const PBResponse *second =
            client->answer(client->subscribe(9, QStringLiteral("21"), QString()));
        ASSERT_NE(second, nullptr);
        // For 10006 the two answers are 10006 and then 0; for 10014 they are 10014 both times,
        // because the connection would have to initialise again.
        EXPECT_EQ(second->responsecode(), code == 10014 ? 10014 : 0);
    }
}

TEST_F(SandboxTcpBrokerTest, OverlongHeaderIsWrittenToEveryConnectionOfTheServer)
{
    auto client = initialised(SandboxChannel::Quote);
    auto other = initialised(SandboxChannel::Platform);
    client->raw.clear();
    // The result is the number of connections written to. It is 1 although two clients are
    // connected, since the other one belongs to Platform.
    EXPECT_EQ(broker.sendOverlongHeader(SandboxChannel::Quote), 1);
    ASSERT_TRUE(QTest::qWaitFor([&] { return client->raw.size() >= 4; }, kSandboxTcpWaitMs));
    // The last three bytes are the announced length: 0x07a121 is 500001. No body of that size has
    // to follow, so the client must judge by the header alone.
    EXPECT_EQ(client->raw.left(4), QByteArray::fromHex("4807a121"));
    ASSERT_TRUE(other->drain());
    EXPECT_FALSE(other->raw.contains(QByteArray::fromHex("4807a121")));
}

TEST_F(SandboxTcpBrokerTest, ClosedListenerRefusesAndCutsThenReopensOnTheSamePort)
{
    auto client = initialised(SandboxChannel::QuotePush);
    // Remembered before closing, because the test needs the number both for the refused attempt
    // and to check that reopening brings back the same port.
    const quint16 port = broker.pushPort();
    broker.closeListener(SandboxChannel::QuotePush);
    EXPECT_FALSE(broker.isListening(SandboxChannel::QuotePush));
    EXPECT_TRUE(client->waitForDisconnected());

    QTcpSocket refused;
    refused.connectToHost(QHostAddress(QHostAddress::LocalHost), port);
    EXPECT_FALSE(refused.waitForConnected(kSandboxTcpWaitMs));

    ASSERT_TRUE(broker.reopenListener(SandboxChannel::QuotePush));
    EXPECT_EQ(broker.pushPort(), port);
    auto again = initialised(SandboxChannel::QuotePush);
    // The connection that was cut must have left the count, otherwise this would be 2.
    EXPECT_EQ(broker.connectionCount(SandboxChannel::QuotePush), 1);
}

TEST_F(SandboxTcpBrokerTest, SuspendCutsAndRefusesAllThreeUntilResumeOnTheSamePorts)
{
    const SandboxChannel channels[] = {SandboxChannel::Platform, SandboxChannel::Quote,
                                       SandboxChannel::QuotePush};
    // decltype does not evaluate its operand, so this names the smart pointer type without opening
    // a connection.
    std::vector<decltype(initialised(SandboxChannel::Quote))> clients;
    for (SandboxChannel channel : channels)
        clients.push_back(initialised(channel));
    // Runs parallel to channels: the same index means the same server in the loops below, so keep
    // both arrays in the same order.
    const quint16 ports[] = {broker.platformPort(), broker.quotePort(), broker.pushPort()};

    broker.suspend();
    for (auto &client : clients)
        EXPECT_TRUE(client->waitForDisconnected());
    for (int i = 0; i < 3; ++i) {
        EXPECT_FALSE(broker.isListening(channels[i]));
        QTcpSocket refused;
        refused.connectToHost(QHostAddress(QHostAddress::LocalHost), ports[i]);
        EXPECT_FALSE(refused.waitForConnected(kSandboxTcpWaitMs));
    }

    ASSERT_TRUE(broker.resume());
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(broker.port(channels[i]), ports[i]);
        auto again = initialised(channels[i]);
        EXPECT_EQ(broker.connectionCount(channels[i]), 1);
    }
}

// A parallel test's server could otherwise take a port of the outage, and
// the client would reach it, or the resume would fail.
TEST_F(SandboxTcpBrokerTest, AClosedListenersPortStaysTheBrokersUntilItReopens)
{
    const quint16 port = broker.quotePort(); // no connection made: no TIME_WAIT on it
    broker.closeListener(SandboxChannel::Quote);
    QTcpSocket other;
    // DontShareAddress asks for exclusive use of the port, so the bind fails as long as the broker
    // holds on to it, even though it accepts no connections there.
    EXPECT_FALSE(
        other.bind(QHostAddress(QHostAddress::LocalHost), port, QAbstractSocket::DontShareAddress))
        << "the port was free for anyone during the outage";
    ASSERT_TRUE(broker.reopenListener(SandboxChannel::Quote));
    auto again = initialised(SandboxChannel::Quote);
    EXPECT_EQ(broker.connectionCount(SandboxChannel::Quote), 1);
}

TEST_F(SandboxTcpBrokerTest, DisconnectClientsKeepsListening)
{
    auto a = initialised(SandboxChannel::Quote);
    auto b = initialised(SandboxChannel::Quote);
    EXPECT_EQ(broker.disconnectClients(SandboxChannel::Quote), 2);
    EXPECT_TRUE(a->waitForDisconnected());
    EXPECT_TRUE(b->waitForDisconnected());
    EXPECT_TRUE(broker.isListening(SandboxChannel::Quote));
    auto c = initialised(SandboxChannel::Quote);
    // acceptedCount is a running total that cuts do not reduce: a, b and c make 3, although a and
    // b are already gone.
    EXPECT_EQ(broker.acceptedCount(SandboxChannel::Quote), 3);
}

TEST_F(SandboxTcpBrokerTest, ServerListDefaultsToOwnListenersAndSwapAnnouncesPush8)
{
    const QJsonObject own = broker.serverList();
    // Pairs each key of the document with the port of the listener it has to name. By default a
    // key holds one entry, the broker's own.
    for (const auto &[key, port] :
         {std::pair{"platform", broker.platformPort()}, std::pair{"hq", broker.quotePort()},
          std::pair{"pcHqPush", broker.pushPort()}}) {
        SCOPED_TRACE(key);
        const QJsonArray bgp = own.value(QLatin1String(key)).toObject().value("bgp").toArray();
        ASSERT_EQ(bgp.size(), 1);
        const QJsonObject entry = bgp.first().toObject();
        EXPECT_EQ(entry.value("ip").toString(), QStringLiteral("127.0.0.1"));
        EXPECT_EQ(entry.value("port").toInt(), port);
        EXPECT_TRUE(entry.value("text").isString());
        EXPECT_TRUE(entry.value("tc_text").isString());
    }

    auto platform = initialised(SandboxChannel::Platform);
    auto push = initialised(SandboxChannel::QuotePush);
    int changes = 0;
    QObject::connect(&broker, &SandboxBroker::serverListChanged, [&] { ++changes; });
    // Differs from the broker's own list in the quote port and in a second push port, so the
    // comparison below cannot pass with the old document still in place.
    const QJsonObject swapped = SandboxBroker::serverListDocument(
        QStringLiteral("127.0.0.1"), {broker.platformPort()}, {1}, {broker.pushPort(), 2});
    // Returns how many connections were told. Push 8 goes to the Platform client; the QuotePush
    // client gets none, hence 1.
    EXPECT_EQ(broker.swapServerList(swapped), 1);
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(broker.serverList(), swapped);
    ASSERT_TRUE(platform->drain());
    ASSERT_TRUE(push->drain());
    EXPECT_EQ(platform->pushes(8).size(), 1);
    EXPECT_TRUE(push->pushes(8).isEmpty());
}

// Stands outside the fixture because it needs the HTTP server, which start() without arguments
// opens along with the socket listeners.
TEST(SandboxTcpBrokerHttpTest, HttpServesTheCurrentServerList)
{
    SandboxBroker broker;
    ASSERT_TRUE(broker.start());
    ASSERT_NE(broker.httpPort(), 0);
    QNetworkAccessManager manager;
    // Sends a new request on each call, so the second call shows that a swapped list is served
    // without a restart. The reply is owned here and is deleted when the call returns.
    auto fetch = [&] {
        std::unique_ptr<QNetworkReply> reply(manager.get(QNetworkRequest(QUrl(
            QStringLiteral("http://127.0.0.1:%1/pc_all_ip_list.json").arg(broker.httpPort())))));
        EXPECT_TRUE(QTest::qWaitFor([&] { return reply->isFinished(); }, kSandboxTcpWaitMs));
        return QJsonDocument::fromJson(reply->readAll()).object();
    };
    EXPECT_EQ(fetch(), broker.ownServerList());
    const QJsonObject swapped =
        SandboxBroker::serverListDocument(QStringLiteral("127.0.0.1"), {1}, {2}, {3});
    broker.swapServerList(swapped);
    EXPECT_EQ(fetch(), swapped);
    broker.stop();
    EXPECT_EQ(broker.httpPort(), 0);
}

TEST_F(SandboxTcpBrokerTest, GarbageFromAClientNeverTakesTheServerDown)
{
    // The announced lengths are chosen to reach different stages of the decoder. 0x44000008
    // announces 8 bytes and "notzlib!" is 8 long, so that frame is complete and fails on
    // inflating, not by waiting for more input; 0x46000004 likewise comes with its 4 bytes.
    const QList<QByteArray> garbage = {
        QByteArray::fromHex("ffffffff"),                       // over-long, bit 24 set
        QByteArray::fromHex("4807a121") + QByteArray(64, 'x'), // 500001 bytes announced
        QByteArray::fromHex("44000008") +
            QByteArray("notzlib!"), // request body that fails to inflate
        QByteArray::fromHex("46000004") + QByteArray("\x0a\xff\xff\xff", 4), // plain, bad protobuf
        QByteArray::fromHex("48000000"),                      // an answer from a client
        QByteArray::fromHex("00000004") + QByteArray("Pong"), // the older form
        QByteArray::fromHex("44"),                            // a header cut short, then hang up
    };
    for (const QByteArray &bytes : garbage) {
        SCOPED_TRACE(bytes.toHex().toStdString());
        {
            auto client = connect(SandboxChannel::Quote);
            client->send(bytes);
            // Runs the event loop so that the broker can read the bytes before the client goes out
            // of scope and hangs up. The new client after the block then proves that the server
            // still accepts and answers.
            QTest::qWait(20);
        }
        auto healthy = initialised(SandboxChannel::Quote);
        EXPECT_TRUE(healthy->drain());
    }
    // Random bytes in many small reads.
    auto client = connect(SandboxChannel::QuotePush);
    // A fixed seed makes the stream the same in every run, so a failure can be repeated. The
    // unsigned product wraps modulo 2^32, and the top byte is taken: the first step gives
    // 87628868, whose top byte is 5. In all, 200 chunks of 37 bytes make 7400 bytes.
    quint32 x = 12345;
    for (int i = 0; i < 200; ++i) {
        QByteArray chunk;
        for (int j = 0; j < 37; ++j) {
            x = x * 1664525u + 1013904223u;
            chunk.append(char(x >> 24));
        }
        client->send(chunk);
    }
    QTest::qWait(50);
    auto healthy = initialised(SandboxChannel::QuotePush);
    EXPECT_TRUE(healthy->drain());
}

TEST_F(SandboxTcpBrokerTest, RequestRecordsAreBoundedAndStillTakeTheirCodes)
{
    auto client = initialised(SandboxChannel::Quote);
    for (int i = 0; i < SandboxBroker::kKeptRequests + 5; ++i)
        client->request(153);
    // A thousand round trips: on a loaded machine they take longer than one.
    ASSERT_TRUE(client->drain(60000));
    // The init, the kKeptRequests + 5 requests of the loop and the drain's own request make
    // kKeptRequests + 7, so the oldest seven have been dropped, the init among them. That is why
    // the newest identifier ends in that number and why one code can be expected for all that
    // remain.
    const QList<SandboxRequestRecord> kept = broker.requests(SandboxChannel::Quote);
    ASSERT_EQ(kept.size(), SandboxBroker::kKeptRequests);
    EXPECT_EQ(kept.last().requestId,
              QStringLiteral("0x7e57_%1").arg(SandboxBroker::kKeptRequests + 7));
    for (const SandboxRequestRecord &r : kept)
        ASSERT_EQ(r.responseCode, SandboxBroker::kCodeUnsupportedRequest);
}

TEST_F(SandboxTcpBrokerTest, RegisteredHandlersAnswerTheirRequestNumber)
{
    // The handler fills in the code and the payload but no identifier; the check of requestid
    // below shows that the broker adds it. An ASSERT inside the lambda leaves only the lambda, not
    // the test.
    broker.setRequestHandler(
        SandboxChannel::Quote, 66,
        [](SandboxConnection &, const PBRequest &request, PBResponse *response) {
            HqRealTimeQueryDetailRequest query;
            ASSERT_TRUE(request.payload().UnpackTo(&query));
            HqDetailBySecurityCodesResponse answer;
            answer.add_data()->set_securitycode("00700.HK");
            response->set_responsecode(0);
            response->mutable_payload()->PackFrom(answer);
        });
    auto client = initialised(SandboxChannel::Quote);
    HqRealTimeQueryDetailRequest query;
    query.set_securitycodes("[{\"securityCode\":\"00700.HK\",\"dataType\":\"10000\"}]");
    const QString id = client->request(66, &query);
    const PBResponse *answer = client->answer(id);
    ASSERT_NE(answer, nullptr);
    EXPECT_EQ(answer->responsecode(), 0);
    EXPECT_EQ(QString::fromStdString(answer->requestid()), id);
    HqDetailBySecurityCodesResponse rows;
    ASSERT_TRUE(answer->payload().UnpackTo(&rows));
    ASSERT_EQ(rows.data_size(), 1);
    // Other servers do not see the handler.
    auto platform = initialised(SandboxChannel::Platform);
    // The same request on Platform gets the unsupported code, so handlers are looked up by channel
    // as well as by number.
    const PBResponse *unsupported = platform->answer(platform->request(66, &query));
    ASSERT_NE(unsupported, nullptr);
    EXPECT_EQ(unsupported->responsecode(), SandboxBroker::kCodeUnsupportedRequest);
}

TEST_F(SandboxTcpBrokerTest, StartFailsCleanlyWhenAPortIsTaken)
{
    // Holds the port for the whole test, so the second broker cannot get it for its push listener.
    QTcpServer taken;
    ASSERT_TRUE(taken.listen(QHostAddress(QHostAddress::LocalHost), 0));
    SandboxBroker other;
    SandboxBroker::Ports ports;
    ports.withHttp = false;
    ports.push = taken.serverPort();
    QString error;
    EXPECT_FALSE(other.start(QHostAddress(QHostAddress::LocalHost), ports, &error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_FALSE(other.isStarted());
    // Starting is all or nothing: one port that cannot be had must leave none of the three
    // channels listening, including those whose own port was free.
    for (const SandboxChannel channel : kSandboxChannels)
        EXPECT_FALSE(other.isListening(channel));
}

} // namespace
