/*
 * Pins down when the subscription book wants a frame sent to the server and what that frame says.
 * The book maps a service, topic and security to the ids of its subscribers; subscribe and cancel
 * change it and return a frame only when the server has to hear of it. The last argument of
 * subscribe marks a repeat of what is already held, and a null id in cancel withdraws at the
 * server without touching the book. Order topics carry no securities and follow slightly different
 * counting rules. A fresh book per test means that no state is shared between them.
 */
#include "protocol/QZSubscriptionBook.h"

#include <gtest/gtest.h>

namespace {

using Service = QZSubscriptionBook::Service;
using Pairs = QZSubscriptionBook::Pairs;

// One pair of security code and data type, the shape that subscribe and cancel both take.
const Pairs kSubscriptionBookTencent = {{"00700.HK", "10000"}};

} // namespace

TEST(QZSubscriptionBook, RelatedParamIsByteForByteTheServersForm)
{
    QZSubscriptionBook book;
    const auto frame = book.subscribe(Service::HqPush, "17",
                                      {{"00700.HK", "10000"}, {"HSI.HK", "10001"}}, "0x1", false);
    ASSERT_TRUE(frame);
    EXPECT_EQ(frame->topicId, "17");
    // Compared as text and not as parsed JSON, so spacing counts: a space stands after the comma
    // between the two keys, but none between the objects or after the colons.
    EXPECT_EQ(frame->relatedParam.toStdString(),
              R"({"securityCodes":[{"securityCode":"00700.HK", "dataType":"10000"},)"
              R"({"securityCode":"HSI.HK", "dataType":"10001"}]})");
}

TEST(QZSubscriptionBook, OnlyTheFirstSubscriberAndTheLastCancelTalkToTheServer)
{
    QZSubscriptionBook book;
    EXPECT_TRUE(book.subscribe(Service::HqPush, "17", kSubscriptionBookTencent, "0xa", false));
    EXPECT_FALSE(book.subscribe(Service::HqPush, "17", kSubscriptionBookTencent, "0xb", false));
    EXPECT_EQ(book.subscribers(Service::HqPush, "17", "00700.HK"), QStringList({"0xa", "0xb"}));

    // "0xb" still holds the entry, so the server must go on pushing and no frame is returned.
    EXPECT_FALSE(book.cancel(Service::HqPush, "17", kSubscriptionBookTencent, "0xa"));
    EXPECT_TRUE(book.hasEntry(Service::HqPush, "17", "00700.HK"));
    const auto last = book.cancel(Service::HqPush, "17", kSubscriptionBookTencent, "0xb");
    ASSERT_TRUE(last);
    EXPECT_EQ(last->relatedParam,
              R"({"securityCodes":[{"securityCode":"00700.HK", "dataType":"10000"}]})");
    // The entry goes with its last subscriber, which is what leaves the whole book empty.
    EXPECT_FALSE(book.hasEntry(Service::HqPush, "17", "00700.HK"));
    EXPECT_TRUE(book.isEmpty());
}

TEST(QZSubscriptionBook, SubscribingTwiceKeepsOneId)
{
    QZSubscriptionBook book;
    EXPECT_TRUE(book.subscribe(Service::HqPush, "11", kSubscriptionBookTencent, "0xa", false));
    // The id is already listed. A second copy would need two cancels before the server heard of
    // it.
    EXPECT_FALSE(book.subscribe(Service::HqPush, "11", kSubscriptionBookTencent, "0xa", false));
    EXPECT_EQ(book.subscribers(Service::HqPush, "11", "00700.HK"), QStringList({"0xa"}));
}

TEST(QZSubscriptionBook, OnlyNewSecuritiesAreAskedForInTheCallersOrder)
{
    QZSubscriptionBook book;
    book.subscribe(Service::HqPush, "11", {{"HSI.HK", "10001"}}, "0xa", false);
    // Of the three securities "HSI.HK" is already held by "0xa", so the frame names the other two,
    // in the order given and not sorted: "AAPL" before "00005.HK".
    const auto frame = book.subscribe(
        Service::HqPush, "11", {{"AAPL", "20000"}, {"HSI.HK", "10001"}, {"00005.HK", "10000"}},
        "0xb", false);
    ASSERT_TRUE(frame);
    EXPECT_EQ(frame->relatedParam, R"({"securityCodes":[{"securityCode":"AAPL", "dataType":"20000"},)"
                                   R"({"securityCode":"00005.HK", "dataType":"10000"}]})");
    // Although left out of the frame, the held security still gains the new subscriber; otherwise
    // the cancel of "0xa" would end the pushes for "0xb".
    EXPECT_EQ(book.subscribers(Service::HqPush, "11", "HSI.HK"), QStringList({"0xa", "0xb"}));
    EXPECT_EQ(book.dataType(Service::HqPush, "11", "AAPL"), "20000");
}

TEST(QZSubscriptionBook, ResubscribingListsEverySecurityAndLeavesTheBook)
{
    QZSubscriptionBook book;
    book.subscribe(Service::HqPush, "11", kSubscriptionBookTencent, "0xa", false);
    // With the flag set, the frame lists "00700.HK" again even though the book already has it.
    const auto frame = book.subscribe(Service::HqPush, "11",
                                      {{"00700.HK", "10000"}, {"AAPL", "20000"}}, "0xm", true);
    ASSERT_TRUE(frame);
    EXPECT_EQ(frame->relatedParam,
              R"({"securityCodes":[{"securityCode":"00700.HK", "dataType":"10000"},)"
              R"({"securityCode":"AAPL", "dataType":"20000"}]})");
    // An existing entry is kept as it is; a missing one is made for the caller.
    EXPECT_EQ(book.subscribers(Service::HqPush, "11", "00700.HK"), QStringList({"0xa"}));
    EXPECT_EQ(book.subscribers(Service::HqPush, "11", "AAPL"), QStringList({"0xm"}));
}

TEST(QZSubscriptionBook, CancellingWhatWasNeverSubscribedSendsNothing)
{
    QZSubscriptionBook book;
    EXPECT_FALSE(book.cancel(Service::HqPush, "17", kSubscriptionBookTencent, "0xa"));
    EXPECT_FALSE(book.cancel(Service::HqPush, "17", kSubscriptionBookTencent, QString()));

    // Another screen's subscription is not touched by a stranger's cancel.
    book.subscribe(Service::HqPush, "17", kSubscriptionBookTencent, "0xa", false);
    // An id that is not on the list must not count as the last cancel while "0xa" still holds the
    // entry.
    EXPECT_FALSE(book.cancel(Service::HqPush, "17", kSubscriptionBookTencent, "0xz"));
    EXPECT_EQ(book.subscribers(Service::HqPush, "17", "00700.HK"), QStringList({"0xa"}));
}

TEST(QZSubscriptionBook, CancelWithoutSubscriberWithdrawsAndKeepsTheBook)
{
    QZSubscriptionBook book;
    book.subscribe(Service::HqPush, "14", {{"00700.HK", "10000"}, {"AAPL", "20000"}}, "0xa",
                   false);
    // The null id asks for a withdrawal of both securities, while "0xa" stays subscribed so that a
    // later replay can ask again.
    const auto frame =
        book.cancel(Service::HqPush, "14", {{"00700.HK", "10000"}, {"AAPL", "20000"}}, QString());
    ASSERT_TRUE(frame);
    EXPECT_EQ(frame->topicId, "14");
    // Looks for the codes alone, so the order of securities in this frame is left open.
    EXPECT_TRUE(frame->relatedParam.contains("AAPL"));
    EXPECT_TRUE(frame->relatedParam.contains("00700.HK"));
    EXPECT_EQ(book.subscribers(Service::HqPush, "14", "AAPL"), QStringList({"0xa"}));
}

TEST(QZSubscriptionBook, OrderTopicCountsSubscribersWithoutSecurities)
{
    QZSubscriptionBook book;
    EXPECT_FALSE(book.hasOrderTopic(Service::Pt));
    const auto first = book.subscribe(Service::Pt, "21", {}, "0xa", false);
    ASSERT_TRUE(first);
    EXPECT_EQ(first->relatedParam, QString(""));
    // The comparison above would also accept a null string, since QString treats null and empty as
    // equal; this check tells them apart.
    EXPECT_FALSE(first->relatedParam.isNull());
    // A second subscriber asks again; the same one does not.
    EXPECT_TRUE(book.subscribe(Service::Pt, "21", {}, "0xb", false));
    EXPECT_FALSE(book.subscribe(Service::Pt, "21", {}, "0xb", false));
    // The repeat flag yields a frame but does not add "0xm", as the list below shows.
    EXPECT_TRUE(book.subscribe(Service::Pt, "21", {}, "0xm", true));
    EXPECT_EQ(book.orderedObjs(Service::Pt), QStringList({"0xa", "0xb"}));

    // Subscribing sends for every new id, but cancelling sends only for the last one: "0xb" is
    // still there.
    EXPECT_FALSE(book.cancel(Service::Pt, "21", {}, "0xa"));
    EXPECT_TRUE(book.cancel(Service::Pt, "21", {}, QString()));
    EXPECT_EQ(book.orderedObjs(Service::Pt), QStringList({"0xb"}));
    EXPECT_TRUE(book.cancel(Service::Pt, "21", {}, "0xb"));
    // The list stays, empty, so the replay still knows the topic.
    EXPECT_TRUE(book.hasOrderTopic(Service::Pt));
    EXPECT_TRUE(book.orderedObjs(Service::Pt).isEmpty());
}

TEST(QZSubscriptionBook, WalksTopicsWithEntriesOnly)
{
    QZSubscriptionBook book;
    book.subscribe(Service::HqPush, "17", {{"HSI.HK", "10001"}, {"00700.HK", "10000"}}, "0xa",
                   false);
    book.subscribe(Service::HqPush, "11", {{"AAPL", "20000"}}, "0xa", false);
    book.subscribe(Service::HqPush, "14", {{"AAPL", "20000"}}, "0xa", false);
    // This removes the sole subscriber of topic "14", so the walk below has to skip that topic.
    book.cancel(Service::HqPush, "14", {{"AAPL", "20000"}}, "0xa");
    book.subscribe(Service::Pt, "21", {}, "0xa", false);

    const auto topics = book.topicsWithEntries(Service::HqPush);
    ASSERT_EQ(topics.size(), 2);
    // Topics come out as "11" then "17" although "17" was subscribed first, and the securities of
    // "17" are likewise sorted. The replay therefore does not depend on the order of subscribing.
    EXPECT_EQ(topics[0].topic, "11");
    EXPECT_EQ(topics[0].pairs, Pairs({{"AAPL", "20000"}}));
    EXPECT_EQ(topics[1].topic, "17");
    EXPECT_EQ(topics[1].pairs, Pairs({{"00700.HK", "10000"}, {"HSI.HK", "10001"}}));
    // The order topic has a subscriber but no securities, so it has to be looked up through
    // hasOrderTopic and orderedObjs instead.
    EXPECT_TRUE(book.topicsWithEntries(Service::Pt).isEmpty());

    book.removeAll();
    EXPECT_TRUE(book.isEmpty());
    // Unlike a last cancel, removeAll also forgets that the order topic was ever used.
    EXPECT_FALSE(book.hasOrderTopic(Service::Pt));
}

TEST(QZSubscriptionBook, SocketTypeZeroIsTheQuotePushService)
{
    // Only 0 selects the quote push service. Other values, negative ones included, fall through to
    // Pt, so 1, 2 and -1 share one key.
    const struct
    {
        qint64 socketType;
        Service service;
        const char *key;
    } cases[] = {
        {0, Service::HqPush, "/_server_/_hqPush_"},
        {1, Service::Pt, "/_server_/_push_"},
        {2, Service::Pt, "/_server_/_push_"},
        {-1, Service::Pt, "/_server_/_push_"},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(QZSubscriptionBook::serviceForSocketType(c.socketType), c.service) << c.socketType;
        EXPECT_EQ(QZSubscriptionBook::serviceKey(c.service), c.key);
    }
}
