// The alert settings tab's stock and quote header: quote mode, request 31,
// the subscription and the redraw throttle, on scripted quote answers in
// virtual time.

#include "alerts/QZStockWarningQuoteLogic.h"

#include "platform/QZVirtualTime.h"
#include "protocol/QZSocketNotificationNames.h"
#include "protocol/QZSocketNotifyCenter.h"
#include "protocol/Request.h"
#include "protocol/wire/QZSocketPayloads.h"
#include "session/member/QZBMPSwitchHandle.h"
#include "tests/protocol/QZSocketTestFakes.h"
#include "uikit/ScreenLifetime.h"

#include "BasicReferenceDataMessages.pb.h"
#include "ConnectionAndPushMessages.pb.h"
#include "PBEnvelope.pb.h"

#include <gtest/gtest.h>

namespace {

using Quote = qz::StockWarningQuoteLogic;

// The subscription checks below look under this topic only, so a pair filed under another topic
// would not be counted by them.
const qz::ScreenLifetime::Topic kQuoteTestTopic{0, QStringLiteral("11")};

// Members are built in declaration order and destroyed in reverse. quote takes a reference to
// lifetime and a raw pointer out of sockets, so it must stay declared after both and be the first
// of them to go.
class QZStockWarningQuoteLogicTest : public ::testing::Test
{
protected:
    void SetUp() override { lifetime.appear(); }
    // The list grows for the whole test and is not reset between steps: a size of 2 means one
    // request more than before, and at(1) is that newer request.
    QList<std::shared_ptr<const PBRequest>> basics() const
    {
        return qzFakeSocket(*sockets, QZSocketManager::SocketKind::Quote).requests(HqBasicDataQueryBasicRequestMsgType);
    }
    // Answers the i-th basic request already sent, so the test must have made that request first.
    // The answer is posted straight to the notification centre and is handled without any wait.
    void answerBasicFor(int i, const char *code, const char *last, const char *close)
    {
        HqQueryBasicResponse answer;
        answer.mutable_data()->set_securitycode(code);
        answer.mutable_data()->set_lastprice(last);
        answer.mutable_data()->set_precloseprice(close);
        auto response = std::make_shared<PBResponse>();
        // The id is taken from the recorded request, which ties this answer to that request and
        // not to an earlier one for another stock.
        response->set_requestid(basics().at(i)->requestid());
        response->set_responsecode(0);
        response->set_requestmsgtype(HqBasicDataQueryBasicRequestMsgType);
        response->mutable_payload()->PackFrom(answer);
        QZSocketNotifyCenter::defaultCenter()->postNotificationName(
            QZSocketNotificationNames::hqAnswer(HqBasicDataQueryBasicRequestMsgType),
            QZSocketPayloads::fromResponse(response));
    }
    // Needs no request before it: a push carries only its stock code, so a test can send one for a
    // stock that is no longer shown.
    static void pushPrice(const char *code, const char *last)
    {
        StatisticsNotify push;
        push.set_stockcode(code);
        push.set_lastprice(last);
        auto payload = std::make_shared<google::protobuf::Any>();
        payload->PackFrom(push);
        QZSocketNotifyCenter::defaultCenter()->postNotificationName(QZSocketNotificationNames::push(StatisticsMsgType),
                                                                    QZSocketPayloads::fromPayload(payload));
    }

    QZVirtualTimeScope time;
    std::unique_ptr<QZSocketManager> sockets = qzConnectedFakeManager();
    QObject screen;
    qz::ScreenLifetime lifetime{&screen};
    // Read through the callback each time it is asked, so a test can change the right midway;
    // level2Changed then tells quote to look again.
    bool lv2 = true;
    Quote quote{lifetime, {sockets.get(), [this] { return lv2; }, [] { return 0.0; }}};
};

TEST_F(QZStockWarningQuoteLogicTest, TheSameStockAgainSendsNothingAndANewStockMovesTheSubscription)
{
    EXPECT_TRUE(quote.request(QZStockItem::itemWithCode("00700.HK", "腾讯控股", "10000")));
    ASSERT_EQ(basics().size(), 1);
    answerBasicFor(0, "00700.HK", "400", "390");
    EXPECT_EQ(quote.subscribedCode(), "00700.HK");
    EXPECT_EQ(lifetime.subscribedPairs(kQuoteTestTopic).size(), 1);

    EXPECT_FALSE(quote.request(QZStockItem::itemWithCode("00700.HK", "腾讯控股", "10000")));
    EXPECT_EQ(basics().size(), 1);

    EXPECT_TRUE(quote.request(QZStockItem::itemWithCode("AAPL", "苹果", "20000")));
    // The subscription follows the answer, not the request: between the two neither stock is
    // subscribed, and AAPL appears only after answerBasicFor(1).
    EXPECT_TRUE(quote.subscribedCode().isEmpty()) << "the old stock is cancelled first";
    EXPECT_TRUE(lifetime.subscribedPairs(kQuoteTestTopic).isEmpty());
    ASSERT_EQ(basics().size(), 2);
    // A late push of the old stock must not fill the new stock's snapshot, which stays empty until
    // its own answer comes.
    pushPrice("00700.HK", "401");
    EXPECT_EQ(quote.snapshot().price, "");
    answerBasicFor(1, "AAPL", "150", "140");
    EXPECT_EQ(quote.subscribedCode(), "AAPL");
    ASSERT_EQ(lifetime.subscribedPairs(kQuoteTestTopic).size(), 1);
    EXPECT_EQ(lifetime.subscribedPairs(kQuoteTestTopic).first().first, "AAPL");
}

TEST_F(QZStockWarningQuoteLogicTest,
       ShownAgainAfterHidingTheStockIsSubscribedAgainAndFollowsItsPushes)
{
    quote.request(QZStockItem::itemWithCode("AAPL", "苹果", "20000"));
    answerBasicFor(0, "AAPL", "185.40", "185.64");
    ASSERT_EQ(lifetime.subscribedPairs(kQuoteTestTopic).size(), 1);

    // The page hides (the alert list shown) and comes back, as its screen
    // lifetime tells it.
    lifetime.disappear();
    quote.disappeared();
    EXPECT_TRUE(lifetime.subscribedPairs(kQuoteTestTopic).isEmpty());
    lifetime.appear();
    // Hiding dropped the subscription, so coming back has to send a second basic request; its
    // answer is what subscribes the stock again.
    quote.appear();
    ASSERT_EQ(basics().size(), 2);
    answerBasicFor(1, "AAPL", "185.30", "185.64");
    ASSERT_EQ(lifetime.subscribedPairs(kQuoteTestTopic).size(), 1) << "not subscribed again";
    EXPECT_EQ(quote.subscribedCode(), "AAPL");
    // A price different from both answers (185.40 and 185.30) shows that the push itself reached
    // the snapshot.
    pushPrice("AAPL", "185.11");
    EXPECT_EQ(quote.snapshot().price, "185.11");
}

TEST_F(QZStockWarningQuoteLogicTest, ABasicQuoteMembersHongKongStockStaysManual)
{
    // Set before the request, since the request is what chooses between manual and live mode.
    lv2 = false;
    QStringList manual;
    QObject::connect(&quote, &Quote::manualQuoteWanted, [&manual](const QString &c, const QString &) { manual << c; });
    quote.request(QZStockItem::itemWithCode("00700.HK", "腾讯控股", "10000"));
    EXPECT_TRUE(quote.refreshButtonShown());
    EXPECT_EQ(manual, QStringList{"00700.HK"});
    // Three events that could each start live quotes. In manual mode none of them may send a basic
    // request.
    quote.connectionReturned();
    quote.appear();
    quote.level2Changed();
    EXPECT_TRUE(basics().isEmpty()) << "never live without the right";
    EXPECT_TRUE(quote.subscribedCode().isEmpty());
    // Push 1 through the notification.
    QZSocketNotifyCenter::defaultCenter()->postNotificationName(QZSocketNotificationNames::push(ToQueryBasicMsgType));
    EXPECT_TRUE(basics().isEmpty());

    // The second answer belongs to another stock, as if it came late; the snapshot must stay with
    // 00700.HK.
    quote.manualAnswer({{"securityCode", "00700.HK"}, {"lastPrice", "401"}});
    quote.manualAnswer({{"securityCode", "00005.HK"}, {"lastPrice", "60"}});
    EXPECT_EQ(quote.snapshot().stockcode(), "00700.HK");

    // A Hong Kong index is live without the right.
    quote.request(QZStockItem::itemWithCode("HSI", "恒生指数", "10001"));
    EXPECT_FALSE(quote.refreshButtonShown());
    EXPECT_EQ(basics().size(), 1);
    // The right granted: the stock goes live.
    quote.request(QZStockItem::itemWithCode("00700.HK", "腾讯控股", "10000"));
    // The request just above was made without the right and sent nothing, so the count is still 1
    // from the index. level2Changed brings it to 2.
    lv2 = true;
    quote.level2Changed();
    EXPECT_EQ(basics().size(), 2);
}

TEST_F(QZStockWarningQuoteLogicTest, ABurstInsideOneIntervalRedrawsOnceAtItsEnd)
{
    quote.request(QZStockItem::itemWithCode("00700.HK", "腾讯控股", "10000"));
    answerBasicFor(0, "00700.HK", "400", "390");
    // The count is taken after the answer's own redraw, so the checks below see only what the
    // pushes add.
    const int before = quote.redraws();
    time.advance(100);
    pushPrice("00700.HK", "401");
    pushPrice("00700.HK", "402");
    pushPrice("00700.HK", "403");
    EXPECT_EQ(quote.redraws(), before) << "inside 0.3 s of the answer";
    // Times from the answer: the pushes come at 100 ms, this step ends at 299 ms with no redraw,
    // and the next ends at 301 ms with one, which shows the last price, 403.
    time.advance(199);
    EXPECT_EQ(quote.redraws(), before);
    time.advance(2);
    EXPECT_EQ(quote.redraws(), before + 1);
    EXPECT_EQ(quote.snapshot().price, "403");
    time.advance(1000);
    EXPECT_EQ(quote.redraws(), before + 1) << "no second timer";
    pushPrice("00700.HK", "404");
    EXPECT_EQ(quote.redraws(), before + 2) << "after a whole interval: at once";
}

TEST(QZStockWarningQuoteHeaderTest, DecimalsAndHeaderTexts)
{
    // 0.5 gets 4 places although the second argument is 2, and 100000 gets 1 whether that argument
    // is 0 or 2. At 12 the other arguments decide: both zero give 3, a 1 in either gives 2.
    EXPECT_EQ(Quote::decimalsFor(0.5, 2, 0), 4);
    EXPECT_EQ(Quote::decimalsFor(1.5, 2, 0), 2);
    EXPECT_EQ(Quote::decimalsFor(100000, 0, 0), 1);
    EXPECT_EQ(Quote::decimalsFor(100000, 2, 0), 1);
    EXPECT_EQ(Quote::decimalsFor(12, 0, 0), 3);
    EXPECT_EQ(Quote::decimalsFor(12, 1, 0), 2);
    EXPECT_EQ(Quote::decimalsFor(12, 0, 1), 2);

    QZStockInfoEntity e = QZStockInfoEntity::entityWithSotck(QZStockItem::itemWithCode("AAPL", "苹果", "20000"));
    e.price = QStringLiteral("0.5");
    e.zd = QStringLiteral("0.1");
    e.zdf = QStringLiteral("25.00%");
    // A close of 0.4 under a price of 0.5 agrees with the change of 0.1 and the 25.00% set above,
    // and gives the up arrow. The change is padded to the price's 4 places.
    e.setYClose(QStringLiteral("0.4"));
    Quote::HeaderTexts t = Quote::headerTexts(e);
    EXPECT_EQ(t.decimals, 4);
    EXPECT_EQ(t.change, "+0.1000 +25.00%");
    EXPECT_TRUE(t.price.endsWith("↑"));

    // Only the close is cleared. The price is still 0.5, yet both texts must turn to dashes.
    e.setYClose(QString());
    t = Quote::headerTexts(e);
    EXPECT_EQ(t.change, "-- --") << "no previous close: no quote yet, no zero price";
    EXPECT_EQ(t.price, "--");
}

} // namespace
