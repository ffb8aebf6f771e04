// The underlying's quote line: its texts, then the line against the sandbox
// broker (the poll and push paths, the redraw throttle, late snapshots and
// the click through to the underlying's page).

#include "quote/detail/QZStockRelatedStockVC.h"

#include "tests/quote/DetailTestSupport.h"
#include "tests/quote/OrderBookTestSupport.h"

#include "quote/detail/QZStockRelatedStockText.h"

#include "BasicReferenceDataMessages.pb.h"
#include "ConnectionAndPushMessages.pb.h"
#include "PBEnvelope.pb.h"

#include <QLabel>
#include <QTest>

namespace related_stock_test {

using detailtest::snapshot;
using orderbooktest::kAlibaba;
using orderbooktest::kTencent;
using Text = qz::QZStockRelatedStockText;

// The name is left empty, so the label can only start with HSI by way of the code or an answer.
const QZStockItem kRelatedHsi = QZStockItem::itemWithCode("HSI.HK", "", "10001");

TEST(RelatedStockTextTest, QuoteLineRules)
{
    // Without a given change, a previous close of zero or an empty one yields a signed zero,
    // "+0.000 +0.00%", instead of a division. A given change is kept as it is: only a positive one
    // gains a plus, so a given "0.000" stays unsigned. A missing price reads 0.000.
    const struct
    {
        QVariantMap fields;
        const char *line;
    } cases[] = {
        {{{"price", "12.5"}, {"yClose", "0"}}, "12.5 +0.000 +0.00%"},
        {{{"yClose", ""}}, "0.000 +0.000 +0.00%"},
        {{{"price", "10.25"}, {"yClose", "10"}, {"zd", "0.25"}, {"zdf", "2.50%"}}, "10.25 +0.25 +2.50%"},
        {{{"price", "10"}, {"yClose", "10"}, {"zd", "0.000"}, {"zdf", "0.00%"}}, "10 0.000 0.00%"},
        {{{"price", "9.7"}, {"yClose", "10"}, {"zd", "-0.3"}, {"zdf", "-3.00%"}}, "9.7 -0.3 -3.00%"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(Text::quoteLine(snapshot("00700.HK", "10000", c.fields)), QString::fromUtf8(c.line)) << c.line;
    EXPECT_EQ(Text::nameLine(snapshot("00700.HK", "10000", {{"stockname", "腾讯控股"}})),
              QStringLiteral("00700 腾讯控股"));
    EXPECT_EQ(Text::nameLine(QZStockInfoEntity()), "--");
}

TEST(RelatedStockTextTest, OnlyAHongKongNonIndexWithoutLevel2IsPolled)
{
    // Polling needs all three arguments unset; each line below sets one of them and must turn it
    // off.
    EXPECT_TRUE(Text::isPolled(false, 0, 0));
    EXPECT_FALSE(Text::isPolled(true, 0, 0));
    EXPECT_FALSE(Text::isPolled(false, 2, 0));
    EXPECT_FALSE(Text::isPolled(false, 0, 1)); // an index
}

class RelatedStockLineTest : public orderbooktest::OrderBookSandboxFixture
{
protected:
    // The level 2 right is read through the fixture at each call, so a test sets lv2 before it
    // refreshes the line. openStock records "code/type" instead of opening a page. No page hosts
    // the line here, so appear() is called by hand.
    std::unique_ptr<QZStockRelatedStockVC> makeLine()
    {
        qz::QZStockRelatedStockServices s;
        s.sockets = quotes.manager();
        s.subscriptions = subscriptions.get();
        s.canReadLv2 = [this] { return lv2; };
        s.pushFrequencyNum = [] { return 0.0; };
        s.openStock = [this](const QZStockItem &stock) { openedStocks << stock.securityCode() + "/" + stock.dataType(); };
        auto line = std::unique_ptr<QZStockRelatedStockVC>(QZStockRelatedStockVC::relatedStockVc(s));
        line->lifetime().appear();
        return line;
    }
    // A running total of the requests the broker received, so a second poll shows as 2, not as 1
    // again.
    int asked(qint32 type) const { return int(sandbox.broker.requests(SandboxChannel::Quote, type).size()); }

    QStringList openedStocks;
};

TEST_F(RelatedStockLineTest, AHongKongStockWithoutLevel2IsPolledOncePerRefreshAndNeverSubscribed)
{
    lv2 = false;
    auto line = makeLine();
    line->refreshWithStock(kTencent, false);
    EXPECT_EQ(line->stockNameLabel()->text(), QStringLiteral("00700 腾讯控股"));
    // The request reaching the broker does not mean its answer was drawn; the text leaving its
    // zero state shows that it was.
    ASSERT_TRUE(waitFor([&] { return asked(61) == 1 && line->highAndLimitedLabel()->text() != "0.000 +0.000 +0.00%"; }));
    line->refreshWithStock(kTencent, true);
    ASSERT_TRUE(waitFor([&] { return asked(61) == 2; }));
    EXPECT_EQ(asked(31), 0);
    EXPECT_TRUE(subscriptions->events.isEmpty());
    EXPECT_TRUE(line->orderedItem().securityCode().isEmpty());
}

TEST_F(RelatedStockLineTest, AnIndexUnderlyingTakesASnapshotAndSubscribesTopic11)
{
    // Even without level 2 the index is subscribed to, since the polling rule leaves indexes out.
    lv2 = false;
    auto line = makeLine();
    line->refreshWithStock(kRelatedHsi, false);
    ASSERT_TRUE(waitFor([&] { return subscriptions->events.contains("sub 11 HSI.HK"); }));
    EXPECT_EQ(asked(31), 1);
    EXPECT_EQ(line->orderedItem().securityCode(), "HSI.HK");
    EXPECT_TRUE(line->stockNameLabel()->text().startsWith("HSI"));
    // The same underlying again with a live subscription asks nothing.
    line->refreshWithStock(kRelatedHsi, true);
    // Gives an unwanted request time to reach the broker before the count is read.
    QTest::qWait(20);
    EXPECT_EQ(asked(31), 1);
    // Disappearing cancels it.
    line->lifetime().disappear();
    EXPECT_TRUE(subscriptions->events.contains("cancel 11 HSI.HK"));
}

TEST_F(RelatedStockLineTest, PushesRedrawAtOnceAndOnceMoreAfterTheInterval)
{
    auto line = makeLine();
    line->refreshWithStock(kTencent, false);
    ASSERT_TRUE(waitFor([&] { return !line->orderedItem().securityCode().isEmpty(); }));
    // Lets any interval begun by the first draw run out, so the count below starts from rest and
    // the first push is drawn at once.
    m_scheduler.advance(1000);
    const int before = line->redrawCount();
    StatisticsNotify push;
    push.set_stockcode("00700.HK");
    // Pushes fall at 0, 40 and 80 ms and the clock stands at 120 after the loop. Only the first
    // has been drawn; the other two wait together for the end of the interval.
    const char *prices[] = {"400.2", "400.4", "400.6"};
    for (const char *price : prices) {
        push.set_lastprice(price);
        orderbooktest::postPush(StatisticsMsgType, push);
        m_scheduler.advance(40);
    }
    EXPECT_EQ(line->redrawCount(), before + 1);
    // 300 - 120 - 1 = 179 brings the clock to 299 ms, one short of the interval. The next
    // millisecond causes a single draw, with the newest price, 400.6.
    m_scheduler.advance(300 - 120 - 1);
    EXPECT_EQ(line->redrawCount(), before + 1);
    m_scheduler.advance(1);
    EXPECT_EQ(line->redrawCount(), before + 2);
    EXPECT_TRUE(line->highAndLimitedLabel()->text().startsWith("400.6"));
    // A push for another code changes nothing.
    push.set_stockcode("09988.HK");
    push.set_lastprice("1");
    orderbooktest::postPush(StatisticsMsgType, push);
    // Well past the interval, so a push wrongly accepted and merely waiting would show by now.
    m_scheduler.advance(1000);
    EXPECT_EQ(line->stockEntity().price, "400.6");
}

TEST_F(RelatedStockLineTest, ASnapshotForAnEarlierUnderlyingIsIgnoredAndAClickOpensTheUnderlying)
{
    auto line = makeLine();
    line->refreshWithStock(kAlibaba, false);
    ASSERT_TRUE(waitFor([&] { return line->orderedItem().securityCode() == "09988.HK"; }));
    const QString price = line->stockEntity().price;
    // Stands for a snapshot answer that arrives after the line moved on; its code 00700 does not
    // match the current 09988, so neither code nor price may change.
    HqQueryBasicResponse late;
    late.mutable_data()->set_securitycode("00700.HK");
    late.mutable_data()->set_lastprice("1.000");
    line->baseStockInfoCallback(late);
    EXPECT_EQ(line->stockEntity().stockcode(), "09988.HK");
    EXPECT_EQ(line->stockEntity().price, price);

    // The line gets a size and is shown so that the mouse click can land on its label.
    line->resize(400, 18);
    line->show();
    QTest::mouseClick(line->stockNameLabel(), Qt::LeftButton);
    // The click on the name label opens the underlying with its type as well as its code.
    EXPECT_EQ(openedStocks, QStringList{"09988.HK/10000"});
}

} // namespace related_stock_test
