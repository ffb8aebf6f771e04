/*
 * Checks how the socket manager turns subscription calls into requests on its connections. A call
 * queues work; pump() runs it, the book returned by orderCounter() decides whether a request is
 * due, and the request lands in a fake transport whose written frames the tests decode. Socket
 * type 0 ends up on push() and type 1 on pt(). Nothing is written for a connection until it is
 * marked as initialised, but the book records the subscription anyway, and the resubscribe calls
 * replay it later.
 */
#include "tests/protocol/QZSocketTestFakes.h"

#include "common/CommonTools.h"

#include <QObject>

namespace {

using Pairs = QZSubscriptionBook::Pairs;

// The strings are copied out of the decoded message, so an entry stays valid after the transport's
// written frames are cleared.
struct QZSubscriptionSent
{
    int requestMsgType;
    std::string topicId;
    std::string relatedParam;
};

// Requests 9 and 10 written on a connection, in order.
std::vector<QZSubscriptionSent> qzSubscriptionSent(const QZFakeSocketTransport &sock)
{
    std::vector<QZSubscriptionSent> out;
    // Other request types are skipped, so the sizes the tests compare count subscriptions and
    // withdrawals alone.
    for (const auto &r : sock.requests()) {
        if (r->requestmsgtype() == 9) {
            PushsubscribeRequest p;
            r->payload().UnpackTo(&p);
            out.push_back({9, p.topicid(), p.relatedparam()});
        } else if (r->requestmsgtype() == 10) {
            PushunsubscribeRequest p;
            r->payload().UnpackTo(&p);
            out.push_back({10, p.topicid(), p.relatedparam()});
        }
    }
    return out;
}

} // namespace

class QZSubscriptionManagerTest : public QZSocketFakeFixture
{
protected:
    // All three connections up and initialised.
    void initialiseAll()
    {
        // Being connected is not enough for subscriptions to go out; the three flags below open
        // the way for them.
        connectAll();
        manager->setPtInited(true);
        manager->setHqInited(true);
        manager->setHqPushInited(true);
    }

    // Screens are told apart by the text that addressingString makes from the object, so two plain
    // QObjects serve as two subscribers.
    QObject screenA;
    QObject screenB;
};

TEST_F(QZSubscriptionManagerTest, SubscribeAndCancelKeepTheirOrder)
{
    initialiseAll();
    const Pairs tencent = {{"00700.HK", "10000"}};
    // Issued back to back, before either has run: the cancel may not overtake.
    manager->subscribePbPushWithSocketType(0, "17", tencent, "rid-1", &screenA);
    manager->cancelPbSubscribeWithSocketType(0, "17", tencent, "rid-2", &screenA);
    manager->subscribePbPushWithSocketType(0, "17", tencent, "rid-3", &screenA);
    EXPECT_TRUE(qzSubscriptionSent(push()).empty()) << "the work is queued, not run inline";
    pump();

    const auto sent = qzSubscriptionSent(push());
    // All three calls reach the wire as 9, 10, 9. The queue does not fold a subscription and its
    // cancel into nothing, and the book ends up holding the last one.
    ASSERT_EQ(sent.size(), 3u);
    EXPECT_EQ(sent[0].requestMsgType, 9);
    EXPECT_EQ(sent[1].requestMsgType, 10);
    EXPECT_EQ(sent[2].requestMsgType, 9);
    EXPECT_TRUE(manager->orderCounter().hasEntry(QZSubscriptionBook::Service::HqPush, "17",
                                                 "00700.HK"));
    const auto requests = push().requests(9);
    // The caller's own request id travels with the frame.
    EXPECT_EQ(requests.front()->requestid(), "rid-1");
}

TEST_F(QZSubscriptionManagerTest, TwoSubscribersMakeOneRequestAndTheLastCancelTheOther)
{
    initialiseAll();
    const Pairs tencent = {{"00700.HK", "10000"}};
    manager->subscribePbPushWithSocketType(0, "17", tencent, "a", &screenA);
    manager->subscribePbPushWithSocketType(0, "17", tencent, "b", &screenB);
    manager->cancelPbSubscribeWithSocketType(0, "17", tencent, "c", &screenA);
    pump();
    // Three calls make one request: the first subscription sends, the second finds the security
    // already held, and the cancel of screenA leaves screenB subscribed.
    ASSERT_EQ(qzSubscriptionSent(push()).size(), 1u);
    manager->cancelPbSubscribeWithSocketType(0, "17", tencent, "d", &screenB);
    pump();
    const auto sent = qzSubscriptionSent(push());
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[1].requestMsgType, 10);
    EXPECT_TRUE(manager->orderCounter().isEmpty());
    // Type 0 must leave the other connection untouched.
    EXPECT_TRUE(qzSubscriptionSent(pt()).empty());
}

TEST_F(QZSubscriptionManagerTest, OrderTopicGoesOnThePlatformConnection)
{
    initialiseAll();
    manager->subscribePbPushWithSocketType(1, "21", {}, "a", &screenA);
    manager->subscribePbPushWithSocketType(1, "21", {}, "b", &screenB);
    pump();
    const auto sent = qzSubscriptionSent(pt());
    // Order topics do not share one request as securities do: the second screen sends its own,
    // again with an empty parameter.
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[1].topicId, "21");
    EXPECT_EQ(sent[1].relatedParam, "");
    EXPECT_TRUE(qzSubscriptionSent(push()).empty());
}

TEST_F(QZSubscriptionManagerTest, BeforeInitialisationTheBookKeepsWhatTheReplaySendsLater)
{
    // The connections are up but none is marked as initialised, so the work runs, fills the book
    // and writes nothing.
    connectAll();
    manager->subscribePbPushWithSocketType(0, "11", {{"00700.HK", "10000"}}, "a", &screenA);
    manager->subscribePbPushWithSocketType(0, "11", {{"AAPL", "20000"}}, "b", &screenB);
    manager->subscribePbPushWithSocketType(0, "17", {{"HSI.HK", "10001"}}, "c", &screenB);
    pump();
    EXPECT_TRUE(qzSubscriptionSent(push()).empty());
    EXPECT_EQ(manager->orderCounter().topicsWithEntries(QZSubscriptionBook::Service::HqPush).size(),
              2);

    // The tests call the replay themselves after raising the flag, and it has to come after it,
    // since a replay is held back by the same flag.
    manager->setHqPushInited(true);
    manager->resubScribedAllHQPush("replay");
    pump();
    const auto sent = qzSubscriptionSent(push());
    // Three recorded subscriptions become two requests, one per topic; the two securities of topic
    // "11" are merged although different screens asked for them.
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[0].topicId, "11");
    EXPECT_EQ(sent[0].relatedParam,
              R"({"securityCodes":[{"securityCode":"00700.HK", "dataType":"10000"},)"
              R"({"securityCode":"AAPL", "dataType":"20000"}]})");
    EXPECT_EQ(sent[1].topicId, "17");
    // The replay does not make the manager a subscriber of what screens hold.
    EXPECT_EQ(manager->orderCounter().subscribers(QZSubscriptionBook::Service::HqPush, "11",
                                                  "AAPL"),
              QStringList({CommonTools::addressingString(&screenB)}));
}

TEST_F(QZSubscriptionManagerTest, WithdrawAllKeepsTheBookForTheNextReplay)
{
    initialiseAll();
    manager->subscribePbPushWithSocketType(0, "11", {{"00700.HK", "10000"}}, "a", &screenA);
    manager->subscribePbPushWithSocketType(0, "16", {{"00700.HK", "10000"}}, "a", &screenA);
    manager->subscribePbPushWithSocketType(1, "21", {}, "a", &screenA);
    pump();
    // Dropping the subscription frames lets the counts below cover the withdrawals alone.
    push().written.clear();
    pt().written.clear();

    manager->UnsubscribedAllHQPush("w", true);
    manager->UnsubscribedAllPtPush("w", false);
    pump();
    auto sent = qzSubscriptionSent(push());
    // The same security is held under two topics, and each topic gets its own withdrawal.
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[0].requestMsgType, 10);
    EXPECT_EQ(sent[1].requestMsgType, 10);
    ASSERT_EQ(qzSubscriptionSent(pt()).size(), 1u);
    EXPECT_EQ(qzSubscriptionSent(pt())[0].requestMsgType, 10);
    // The withdrawals must not empty the book, or the replay below would have nothing to send.
    EXPECT_FALSE(manager->orderCounter().isEmpty());

    push().written.clear();
    manager->resubScribedAllHQPush("r");
    manager->resubScribedAllPtPush("r");
    pump();
    sent = qzSubscriptionSent(push());
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[0].requestMsgType, 9);
    EXPECT_EQ(sent[0].topicId, "11");
    EXPECT_EQ(sent[1].topicId, "16");
    // The frames of pt() were not cleared this time, so its withdrawal still comes first and the
    // replay is the last entry.
    EXPECT_EQ(qzSubscriptionSent(pt()).back().requestMsgType, 9);
}

TEST_F(QZSubscriptionManagerTest, ReplayRunsAfterTheCancelsQueuedBeforeIt)
{
    initialiseAll();
    const Pairs tencent = {{"00700.HK", "10000"}};
    manager->subscribePbPushWithSocketType(0, "11", tencent, "a", &screenA);
    manager->subscribePbPushWithSocketType(0, "11", {{"AAPL", "20000"}}, "a", &screenA);
    pump();
    push().written.clear();
    manager->cancelPbSubscribeWithSocketType(0, "11", tencent, "b", &screenA);
    // The replay has to read the book when its turn comes, not when it is called. At this moment
    // the book still holds "00700.HK", because the cancel is only queued.
    manager->resubScribedAllHQPush("r");
    pump();
    const auto sent = qzSubscriptionSent(push());
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[1].requestMsgType, 9);
    // The first request is the withdrawal of "00700.HK"; the replay after it names "AAPL" alone. A
    // list taken too early would have subscribed the cancelled security again.
    EXPECT_EQ(sent[1].relatedParam, R"({"securityCodes":[{"securityCode":"AAPL", "dataType":"20000"}]})");
}

TEST_F(QZSubscriptionManagerTest, CuttingFirstSendsWhatIsQueued)
{
    initialiseAll();
    manager->UnsubscribedAllHQPush("w", true); // nothing to withdraw yet
    manager->subscribePbPushWithSocketType(0, "11", {{"00700.HK", "10000"}}, "a", &screenA);
    // There is no pump() before the cut, so cutOffSocket has to run the queue while the connection
    // can still write.
    manager->cutOffSocket();
    ASSERT_EQ(qzSubscriptionSent(push()).size(), 1u);
    EXPECT_FALSE(push().isConnected());
}

TEST_F(QZSubscriptionManagerTest, MissingTopicOrSubscriberChangesNothing)
{
    initialiseAll();
    // An empty topic, a null subscriber and a null topic in turn; each call has to leave both the
    // book and the wire as they were.
    manager->subscribePbPushWithSocketType(0, "", {{"00700.HK", "10000"}}, "a", &screenA);
    manager->subscribePbPushWithSocketType(0, "11", {{"00700.HK", "10000"}}, "a", nullptr);
    manager->cancelPbSubscribeWithSocketType(0, QString(), {{"00700.HK", "10000"}}, "a", &screenA);
    pump();
    EXPECT_TRUE(manager->orderCounter().isEmpty());
    EXPECT_TRUE(qzSubscriptionSent(push()).empty());
}
