// A sub-panel's price line feed against the sandbox broker (virtual time):
// what a search pick and a jump ask and subscribe by right and market, the
// quick-jump and double-subscription mends, the re-query after the quote
// connection comes back, the push throttle and the line's texts.

#include "quote/panels/QZSubPanelFeed.h"

#include "tests/quote/OrderBookTestSupport.h"

#include "protocol/Request.h"
#include "sandbox/SandboxFaults.h"
#include "uikit/ScreenLifetime.h"

#include "BasicReferenceDataMessages.pb.h"
#include "ConnectionAndPushMessages.pb.h"
#include "PBEnvelope.pb.h"

#include <QObject>

#include <memory>

namespace {

using namespace orderbooktest;
using qz::QZSubPanelFeed;
using FeedTone = qz::QZBaseInfoLogic::Tone;

// ---- The line's texts, no server ----------------------------------------------------------

TEST(QZSubPanelFeedLine, TextsSignsAndColour)
{
    QZStockInfoEntity e;
    e.setStockcode("00700.HK");
    e.stockname = "腾讯控股";
    e.price = "385.2";
    e.setYClose("380");
    e.zd = "0.35";
    e.zdf = "1.2";
    // priceLine() also changes the entity it is given: zdf gets its plus sign there, while the
    // percent sign is added only to the returned text.
    QZSubPanelFeed::PriceLine line = QZSubPanelFeed::priceLine(e);
    EXPECT_EQ(line.price, "385.2");
    EXPECT_EQ(line.zd, "+0.35");
    EXPECT_EQ(line.zdf, "+1.2%");
    EXPECT_EQ(e.zdf, "+1.2");  // written back once, not signed twice
    EXPECT_EQ(QZSubPanelFeed::priceLine(e).zdf, "+1.2%");
    EXPECT_EQ(line.tone, FeedTone::Rise);

    e.zd = "-1.00";
    // Here the percent sign is already in the value and must not be doubled. The previous close is
    // still 380, so a price of 379 lies below it.
    e.zdf = "-0.26%";
    e.price = "379";
    line = QZSubPanelFeed::priceLine(e);
    EXPECT_EQ(line.zd, "-1.00");
    EXPECT_EQ(line.zdf, "-0.26%");
    EXPECT_EQ(line.tone, FeedTone::Fall);

    QZStockInfoEntity empty;
    line = QZSubPanelFeed::priceLine(empty);
    EXPECT_EQ(line.price, "----");
    EXPECT_EQ(line.zd, "----");
    // With no data the change in percent has a placeholder of its own, unlike the dashes of the
    // other two texts.
    EXPECT_EQ(line.zdf, "000.000");
    EXPECT_EQ(line.tone, FeedTone::Same);
}

TEST(QZSubPanelFeedLine, OneRuleForJumpAndAnswer)
{
    // Any one of the three conditions is enough: either flag, or market type 2, which is what the
    // quote tab reports for AAPL. With none of them nothing is subscribed.
    EXPECT_FALSE(QZSubPanelFeed::shouldSubscribe(false, false, 0));
    EXPECT_TRUE(QZSubPanelFeed::shouldSubscribe(true, false, 0));
    EXPECT_TRUE(QZSubPanelFeed::shouldSubscribe(false, true, 0));
    EXPECT_TRUE(QZSubPanelFeed::shouldSubscribe(false, false, 2));
}

// ---- Against the sandbox ----------------------------------------------------------------------

class QZSubPanelFeedTest : public OrderBookSandboxFixture
{
protected:
    void SetUp() override
    {
        OrderBookSandboxFixture::SetUp();
        // Tests start without Level-2, and those that need it set the flag themselves.
        lv2 = false;
    }
    // Taken down in the reverse order of building: the feed refers to the lifetime, and the
    // lifetime was given pointers to the screen and the subscriptions, which the base class tears
    // down last.
    void TearDown() override
    {
        feed.reset();
        lifetime.reset();
        screen.reset();
        OrderBookSandboxFixture::TearDown();
    }

    // Builds a new feed with its own lifetime and owner object. With shown false the lifetime has
    // not appeared, which stands for a panel on a page nobody has opened yet. The redraws counter
    // carries on from one call to the next.
    QZSubPanelFeed &make(bool shown = true)
    {
        // The old feed and lifetime go first. Assigning the new screen destroys the old one, which
        // they would otherwise still point to.
        feed.reset();
        lifetime.reset();
        screen = std::make_unique<QObject>();
        lifetime = std::make_unique<qz::ScreenLifetime>(screen.get(), subscriptions.get());
        feed = std::make_unique<QZSubPanelFeed>(*lifetime, services(), [this] { ++redraws; });
        // Both handlers are in place before appear() is called below, otherwise the feed would not
        // hear of its first appearance.
        lifetime->setAppearHandler([this] { feed->appeared(); });
        lifetime->setDisappearHandler([this] { feed->released(); });
        if (shown)
            lifetime->appear();
        return *feed;
    }
    // The code is checked along with the flag, so an answer for the stock before does not pass for
    // this one.
    bool answered(const QString &code)
    {
        return waitFor([&] { return feed->reqBaseDataSuccess() && feed->stockEntity().stockcode() == code; });
    }
    // This is a total over the whole log, so callers compare two readings.
    qsizetype basicRequests() const
    {
        return sandbox.broker.requests(SandboxChannel::Quote, HqBasicDataQueryBasicRequestMsgType).size();
    }
    // Just the code and the last price are set, the two values the tests need to match a push and
    // see it drawn.
    static StatisticsNotify feedPush(const QString &code, const char *price)
    {
        StatisticsNotify n;
        n.set_stockcode(code.toStdString());
        n.set_lastprice(price);
        return n;
    }

    std::unique_ptr<QObject> screen;
    std::unique_ptr<qz::ScreenLifetime> lifetime;
    std::unique_ptr<QZSubPanelFeed> feed;
    int redraws = 0;
};

TEST_F(QZSubPanelFeedTest, PicksAndJumpsSubscribeByRightAndMarket)
{
    // fromOutside separates a jump (true) from a pick in the search box (false). events is the
    // full list expected after the answer, so an empty one means no subscription at all.
    struct Case
    {
        const char *what;
        QZStockItem stock;
        bool lv2;
        bool fromOutside;
        QStringList events;
    };
    const Case cases[] = {
        {"entitled pick", kTencent, true, false, {"sub 11 00700.HK"}},
        {"entitled jump: one subscription for jump and answer", kTencent, true, true, {"sub 11 00700.HK"}},
        {"pick of a HK stock without Level-2", kTencent, false, false, {}},
        {"jump to a HK stock without Level-2", kTencent, false, true, {}},
        {"pick of a US stock without Level-2", kApple, false, false, {"sub 11 AAPL"}},
        {"jump to a US stock without Level-2", kApple, false, true, {"sub 11 AAPL"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        lv2 = c.lv2;
        make();
        // Cleared after make(), so whatever was recorded while the feed was replaced does not
        // count in this case.
        subscriptions->events.clear();
        const qsizetype before = basicRequests();
        feed->takeStock(c.stock, c.fromOutside);
        ASSERT_TRUE(answered(c.stock.securityCode()));
        // One stock change costs one request, whichever way it came in.
        EXPECT_EQ(basicRequests() - before, 1);
        EXPECT_EQ(subscriptions->events, c.events);
        EXPECT_NE(feed->line().price, "----");
        // One cancel ends it.
        feed->clear();
        const QStringList cancels = subscriptions->events.filter("cancel");
        // Cancels must match subscriptions one for one: one for an entitled or US case, and none
        // where nothing was subscribed.
        EXPECT_EQ(cancels.size(), c.events.size());
        EXPECT_TRUE(feed->orderedItem().securityCode().isEmpty());
        EXPECT_EQ(feed->line().price, "----");
    }
}

TEST_F(QZSubPanelFeedTest, TwoQuickJumpsShowOnlyTheSecond)
{
    lv2 = true;
    make();
    SandboxFaults held = sandbox.broker.faults(SandboxChannel::Quote);
    held.heldRequest = HqBasicDataQueryBasicRequestMsgType;
    // The first answer is kept back for a second of virtual time, long enough for the second jump
    // to overtake it.
    held.holdMs = 1000;
    sandbox.broker.setFaults(SandboxChannel::Quote, held);
    feed->takeStock(kTencent, true);
    // The fault may be lifted only when the first request is under way, or that request would not
    // be the one held.
    ASSERT_TRUE(waitFor([&] { return qz::Request::isPending(lifetime->owner(), QZSubPanelFeed::kChannel); }));
    sandbox.broker.setFaults(SandboxChannel::Quote, SandboxFaults());
    feed->takeStock(kAlibaba, true);
    ASSERT_TRUE(answered(kAlibaba.securityCode()));
    // 1500 ms goes past the 1000 ms hold, so the late Tencent answer has had its chance to arrive.
    m_scheduler.advance(1500);
    // The expected outcome is a timeout: the shown security must not change during the whole wait.
    EXPECT_FALSE(waitFor([&] { return feed->stockEntity().stockcode() != kAlibaba.securityCode(); }));
    EXPECT_EQ(feed->orderedItem().securityCode(), kAlibaba.securityCode());
    // The jump subscribes before its answer is in, so Tencent appears here although its answer was
    // overtaken. Its cancel comes before the next subscription.
    EXPECT_EQ(subscriptions->events, (QStringList{"sub 11 00700.HK", "cancel 11 00700.HK", "sub 11 09988.HK"}));

    // An answer naming another security, whoever delivers it, changes nothing.
    HqQueryBasicResponse late;
    late.mutable_data()->set_securitycode("00700.HK");
    late.mutable_data()->set_lastprice("1.000");
    const QString price = feed->line().price;
    // Calling the handler directly goes round the request's own bookkeeping, so the feed itself
    // has to compare the code in the answer with its current stock.
    feed->baseStockInfoCallback(late);
    EXPECT_EQ(feed->line().price, price);
    EXPECT_EQ(subscriptions->events.size(), 3);
}

TEST_F(QZSubPanelFeedTest, JumpThenAnswerThenChangeLeavesNothingOfTheFirst)
{
    lv2 = true;
    make();
    feed->takeStock(kTencent, true);
    ASSERT_TRUE(answered(kTencent.securityCode()));
    feed->takeStock(kApple, false);
    ASSERT_TRUE(answered(kApple.securityCode()));
    // The change of stock gives one cancel and one subscription, in that order, so the panel does
    // not follow two securities at once.
    EXPECT_EQ(subscriptions->events, (QStringList{"sub 11 00700.HK", "cancel 11 00700.HK", "sub 11 AAPL"}));
    // The same security again asks once more and subscribes nothing new.
    feed->takeStock(kApple, true);
    ASSERT_TRUE(answered(kApple.securityCode()));
    EXPECT_EQ(subscriptions->events.size(), 3);
}

// A change of security whose answer does not come: the panel is drawn with
// no price at once, rather than left on the price of the one before.
TEST_F(QZSubPanelFeedTest, AChangeWhoseAnswerDoesNotComeLeavesNoPriceOfTheFirst)
{
    lv2 = true;
    make();
    feed->takeStock(kTencent, true);
    ASSERT_TRUE(answered(kTencent.securityCode()));
    ASSERT_NE(feed->line().price, "----");
    SandboxFaults silent;
    // The broker leaves this type of request unanswered, so whatever is drawn next comes from the
    // change of stock itself.
    silent.silentRequest = HqBasicDataQueryBasicRequestMsgType;
    sandbox.broker.setFaults(SandboxChannel::Quote, silent);
    const int drawn = redraws;
    feed->takeStock(kApple, false);
    // There is no wait before this check, so the redraw has to happen inside takeStock().
    EXPECT_GT(redraws, drawn);
    EXPECT_EQ(feed->line().price, "----");
    EXPECT_EQ(feed->line().zdf, QZSubPanelFeed::emptyLine().zdf);
    sandbox.broker.setFaults(SandboxChannel::Quote, SandboxFaults());
}

// A dashboard behind another market fills its panel (the first row of its
// ranking) before it is ever shown: it shows the answer but follows no
// pushes until its page appears, and none after it is hidden again.
TEST_F(QZSubPanelFeedTest, APanelNotShownFollowsNoPushesUntilItAppears)
{
    // Level-2 is on, so the missing subscriptions below come from the page being hidden and not
    // from the right.
    lv2 = true;
    for (const bool fromOutside : {true, false}) {
        SCOPED_TRACE(fromOutside ? "jump" : "pick");
        make(false);
        subscriptions->events.clear();
        // The counter and the event list are both reset, so the second round does not inherit the
        // first one's numbers.
        redraws = 0;
        feed->takeStock(kTencent, fromOutside);
        ASSERT_TRUE(answered(kTencent.securityCode()));
        EXPECT_TRUE(subscriptions->events.isEmpty());
        // orderedItem() is the security subscribed to, not the one displayed: it stays empty
        // although the answer for Tencent is already shown.
        EXPECT_TRUE(feed->orderedItem().securityCode().isEmpty());
        const int drawn = redraws;
        postPush(StatisticsMsgType, feedPush(kTencent.securityCode(), "1.0"));
        // The wait is longer than the push throttle, so a delayed draw would have shown up by now.
        m_scheduler.advance(1000);
        EXPECT_EQ(redraws, drawn);

        lifetime->appear();
        // Appearing must catch up on the subscription for the stock already loaded, with no new
        // takeStock() call.
        ASSERT_TRUE(waitFor([&] { return !subscriptions->events.isEmpty(); }));
        EXPECT_EQ(subscriptions->events, QStringList{"sub 11 00700.HK"});
        postPush(StatisticsMsgType, feedPush(kTencent.securityCode(), "2.0"));
        m_scheduler.advance(1000);
        EXPECT_EQ(feed->line().price, "2.0");

        lifetime->disappear();
        // Hiding cancels at once. The stock stays in the panel, but its pushes stop.
        EXPECT_EQ(subscriptions->events, (QStringList{"sub 11 00700.HK", "cancel 11 00700.HK"}));
        // A jump while hidden again subscribes nothing.
        feed->takeStock(kAlibaba, true);
        ASSERT_TRUE(answered(kAlibaba.securityCode()));
        // The hidden jump still asks for and gets its basic data, but the list stays at two
        // events.
        EXPECT_EQ(subscriptions->events.size(), 2);
    }
}

TEST_F(QZSubPanelFeedTest, TheQuoteConnectionBackAsksOnceAndAnEmptyPanelNothing)
{
    make();
    feed->takeStock(kApple, false);
    ASSERT_TRUE(answered(kApple.securityCode()));
    qsizetype before = basicRequests();
    // This push tells the feed to ask again for the stock it holds.
    postPush(ToQueryBasicMsgType, google::protobuf::Empty());
    ASSERT_TRUE(waitFor([&] { return basicRequests() == before + 1; }));
    ASSERT_TRUE(answered(kApple.securityCode()));
    // Counted again after the answer, because a second request could have followed the first one
    // noticed above.
    EXPECT_EQ(basicRequests(), before + 1);

    feed->clear();
    before = basicRequests();
    postPush(ToQueryBasicMsgType, google::protobuf::Empty());
    m_scheduler.advance(500);
    // Again a timeout is the wanted result: with no stock there is nothing to ask for.
    EXPECT_FALSE(waitFor([&] { return basicRequests() != before; }));
}

TEST_F(QZSubPanelFeedTest, PushesMergeAtMostOncePerInterval)
{
    lv2 = true;
    // Set before make(), so the feed is built with it. If 0.1 s were taken as it is, nearly all of
    // the 20 pushes below would be drawn.
    pushFrequency = 0.1; // still throttled at 0.3 s
    make();
    // A push before the answer is not drawn: only the new stock's empty line is.
    feed->takeStock(kTencent, true);
    EXPECT_EQ(redraws, 1);
    postPush(StatisticsMsgType, feedPush(kTencent.securityCode(), "1.0"));
    EXPECT_EQ(redraws, 1);
    ASSERT_TRUE(answered(kTencent.securityCode()));
    // Lets the answer's own drawing and any running interval finish before the count starts.
    m_scheduler.advance(1000);
    const int before = redraws;
    // Twenty pushes 100 ms apart cover 2 s, and 2 / 0.3 is about 6.7, so six or seven draws are
    // right depending on where the interval starts.
    for (int i = 0; i < 20; ++i) {
        postPush(StatisticsMsgType, feedPush(kTencent.securityCode(), QByteArray::number(390 + i).constData()));
        m_scheduler.advance(100);
    }
    EXPECT_GE(redraws - before, 6);
    EXPECT_LE(redraws - before, 7);
    // 400 ms outlasts one more interval, so the last push is drawn even though none follows it:
    // 390 + 19 = 409. Merging may drop values in between, but not the final one.
    m_scheduler.advance(400);
    EXPECT_EQ(feed->line().price, "409");
    // A push for another security reaches the same handler and must leave the line as it was.
    postPush(StatisticsMsgType, feedPush("09988.HK", "1"));
    m_scheduler.advance(400);
    EXPECT_EQ(feed->line().price, "409");
}

} // namespace
