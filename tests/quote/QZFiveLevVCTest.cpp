// The order ticket's order book against the sandbox broker.

#include "quote/orderbook/QZFiveLevVC.h"

#include "quote/orderbook/FiveLevDelegate.h"
#include "tests/quote/OrderBookTestSupport.h"

#include "common/CommonTools.h"
#include "protocol/Request.h"
#include "session/member/QZBMPSwitchHandle.h"

#include "ChartTickBrokerMessages.pb.h"
#include "PBEnvelope.pb.h"

#include <QTest>

namespace {

using namespace orderbooktest;
using Side = QZFiveLevVC::Side;

// One level handed to the ticket, as the delegate received it; bid is true for the buy side.
struct TicketClick
{
    QString code;
    bool bid = false;
    QString price;
    QString number;
};

// Records the two callbacks apart, because a mouse press can be reported without a level being
// handed over.
class TicketDelegate : public FiveLevDelegate
{
public:
    void fiveLevMouseDownClick() override { ++mouseDowns; }
    void fiveLevelClickStockItem(const QZStockItem &stock, bool tradeDire, const QString &tradePrice,
                                 const QString &tradeNum) override
    {
        clicks.append({stock.securityCode(), tradeDire, tradePrice, tradeNum});
    }
    int mouseDowns = 0;
    QList<TicketClick> clicks;
};

// Puts the ticket's order book over the sandbox and drives it with answers, with pushes posted by
// hand and with clicks. Time that decides about redraws comes from m_scheduler, so a test moves it
// with advance() and does not wait.
class QZFiveLevVCTest : public OrderBookSandboxFixture
{
protected:
    void SetUp() override
    {
        OrderBookSandboxFixture::SetUp();
        // init() returns a raw pointer, and the unique_ptr becomes its owner.
        ticket.reset(QZFiveLevVC::init(services()));
        ticket->setDelegate(&delegate);
        // The size gives the rows real rectangles, which clickRow() needs to hit them.
        ticket->resize(240, 226);
        ticket->lifetime().appear();
    }
    void TearDown() override
    {
        // The ticket goes before the base is taken down, since it was built on the base's
        // services.
        ticket.reset();
        OrderBookSandboxFixture::TearDown();
    }
    void set(const QZStockItem &stock)
    {
        qint64 market = 0;
        CommonTools::judgeMarket(&market, nullptr, stock.dataType());
        // The market type is derived from the data type and set before the stock.
        ticket->setMarketType(market);
        ticket->setStockItem(stock);
    }
    // Waits for both answers, as ladder and header are asked for separately and arrive in no fixed
    // order.
    void show(const QZStockItem &stock)
    {
        set(stock);
        ASSERT_TRUE(waitFor([this] { return ticket->ladderReady() && ticket->headerReady(); }))
            << stock.securityCode().toStdString();
    }
    // Rows 0 to 4 are asks five to one and bids start at row 5. A cell's rectangles are relative
    // to its row, so the row's corner is added. The column matters: the price hands over a price
    // alone, the count a quantity as well.
    void clickRow(int row, bool onPrice)
    {
        QZFiveLevelCell &c = ticket->cell(row);
        const QPointF at = onPrice ? c.priceTxtRect().center() : c.countTxtRect().center();
        QTest::mouseClick(ticket.get(), Qt::LeftButton, {}, (ticket->rowRect(row).topLeft() + at).toPoint());
    }

    std::unique_ptr<QZFiveLevVC> ticket;
    TicketDelegate delegate;
};

TEST_F(QZFiveLevVCTest, FourAsksFillRowsOneToFour)
{
    // An index future the sandbox does not list: an empty book.
    const QZStockItem unlisted = QZStockItem::itemWithCode("HHIF.HK", "国指期货", "10009");
    set(unlisted);
    // Just the ladder is awaited, since show() would also wait for a header answer.
    ASSERT_TRUE(waitFor([this] { return ticket->ladderReady(); }));
    // "1" marks the ask side; the pushes with "0" in the other tests are bids.
    postPush(OrderBookerFullMsgType, bookPush("HHIF.HK", "1",
                                              {{1, "24567", "10", "1"},
                                               {2, "24568", "20", "1"},
                                               {3, "24569", "30", "1"},
                                               {4, "24570", "40", "1"}}));
    // Asks are laid out upwards from row 4, level n in row 5 - n. Four levels fill rows 4 to 1 and
    // leave row 0 empty.
    EXPECT_EQ(ticket->cell(0).levTxt, "卖5");
    EXPECT_EQ(ticket->cell(0).priceTxt, "--");
    EXPECT_EQ(ticket->cell(1).levTxt, "卖4");
    EXPECT_EQ(ticket->cell(1).priceTxt, "24570");
    EXPECT_EQ(ticket->cell(4).priceTxt, "24567");
    EXPECT_EQ(ticket->cell(4).levTxt, "卖1");
    // The longest bar is the largest quantity on either side.
    EXPECT_DOUBLE_EQ(ticket->cell(1).postWidth, ticket->cell(1).bgViewRect().width());
    // The largest quantity is 40, so 10 gets a quarter of the width.
    EXPECT_DOUBLE_EQ(ticket->cell(4).postWidth, ticket->cell(4).bgViewRect().width() / 4);
    // An index future's levels are not handed to the ticket.
    clickRow(4, true);
    EXPECT_EQ(delegate.mouseDowns, 1);
    EXPECT_TRUE(delegate.clicks.isEmpty());
}

TEST_F(QZFiveLevVCTest, AUsStockShowsOnlyRowsFourAndFive)
{
    // Set before the stock is shown, so the ladder is asked for without the Level 2 right.
    lv2 = false;
    show(kApple);
    // Rows 4 and 5 are best ask and best bid; the comparison also fails if one of those two is
    // empty.
    for (int row = 0; row < QZFiveLevVC::kRows; ++row)
        EXPECT_EQ(ticket->cell(row).priceTxt == "--", row != 4 && row != 5) << row;
    EXPECT_EQ(ticket->cell(5).priceTxt, ticket->buyDataArray().at(0).price);
    postPush(OrderBookerFullMsgType, bookPush("AAPL", "0", {{1, "185.00", "1500", ""}}));
    EXPECT_EQ(ticket->cell(5).priceTxt, "185.00");
    EXPECT_EQ(ticket->cell(5).countTxt, "1.5K");
}

TEST_F(QZFiveLevVCTest, ABurstDrawsItsFirstPushAtOnceAndTheRestAnIntervalAfterTheLast)
{
    // In seconds: 0.3 is the 300 ms that the advances below add up to.
    pushFrequency = 0.3;
    show(kTencent);
    // Lets any redraw left over from the opening run out, so that start is a settled count.
    m_scheduler.advance(5000);
    const int start = ticket->tableReloads();
    postPush(OrderBookerFullMsgType, bookPush("00700.HK", "0", {{1, "", "100", ""}}));
    // The first push after a quiet time is drawn at once.
    EXPECT_EQ(ticket->tableReloads(), start + 1);
    m_scheduler.advance(100);
    postPush(OrderBookerFullMsgType, bookPush("00700.HK", "0", {{1, "", "200", ""}}));
    m_scheduler.advance(100);
    // The pushes fall at 0, 100 and 200 ms, and each one restarts the interval. The redraw is due
    // at 500, so 299 ms more bring nothing and the last one brings it.
    postPush(OrderBookerFullMsgType, bookPush("00700.HK", "0", {{2, "", "300", ""}, {1, "", "400", ""}}));
    EXPECT_EQ(ticket->buyDataArray().at(0).aggregateQuantity, "400"); // stored at once
    m_scheduler.advance(299);
    EXPECT_EQ(ticket->tableReloads(), start + 1);
    m_scheduler.advance(1);
    // One redraw covers both waiting pushes, showing their latest values.
    EXPECT_EQ(ticket->tableReloads(), start + 2);
    EXPECT_EQ(ticket->cell(5).countTxt, "400");
    EXPECT_EQ(ticket->cell(6).countTxt, "300");
}

TEST_F(QZFiveLevVCTest, AfterAStockChangeNothingOfTheOldLadderOrHeaderRemains)
{
    show(kTencent);
    ASSERT_FALSE(ticket->buyDataArray().isEmpty());
    ASSERT_NE(ticket->priceText(), "--");
    set(kAlibaba);
    // Gone at once, before either answer of the new stock.
    EXPECT_TRUE(ticket->buyDataArray().isEmpty());
    // A row of the old stock left standing could be clicked into an order for the new one.
    EXPECT_EQ(ticket->cell(5).priceTxt, "--");
    EXPECT_EQ(ticket->priceText(), "--");
    EXPECT_EQ(ticket->zdText(), "--");
    EXPECT_EQ(ticket->zdfText(), "--");
    clickRow(5, true);
    EXPECT_TRUE(delegate.clicks.isEmpty());
    // The header answer does not open the ladder to pushes.
    ASSERT_TRUE(waitFor([this] { return ticket->headerReady() || ticket->ladderReady(); }));
    // The answers' order is not fixed, so the push is tried only if the header came first.
    if (!ticket->ladderReady()) {
        // The made-up price must be ignored: without a snapshot there is no ladder for a push to
        // change.
        postPush(OrderBookerFullMsgType, bookPush("09988.HK", "0", {{1, "1.000", "100", "1"}}));
        EXPECT_TRUE(ticket->buyDataArray().isEmpty());
    }
    ASSERT_TRUE(waitFor([this] { return ticket->ladderReady(); }));
    const HqLevelListDataResponse alibaba = SandboxOrderBook::snapshot(sandbox.broker.market(), "09988.HK");
    // The expected price is read straight from the sandbox's market, not from the ticket.
    EXPECT_EQ(ticket->buyDataArray().at(0).price, QString::fromStdString(alibaba.data().bidlevellist(0).price()));
    clickRow(5, false);
    ASSERT_EQ(delegate.clicks.size(), 1);
    EXPECT_EQ(delegate.clicks[0].code, "09988.HK");
    EXPECT_TRUE(delegate.clicks[0].bid);
    EXPECT_EQ(delegate.clicks[0].price, ticket->buyDataArray().at(0).price);
    // The displayed quantity may be shortened, so the number handed over is made from the stored
    // one.
    EXPECT_EQ(delegate.clicks[0].number,
              QString::number(CommonTools::convertNumber(ticket->buyDataArray().at(0).aggregateQuantity)));
}

TEST_F(QZFiveLevVCTest, ADeferredRedrawNeverPutsAnOlderPushOverANewerSnapshot)
{
    pushFrequency = 1.0;
    show(kTencent);
    // Ends the quiet interval after opening, so the first push is drawn at once and the second is
    // the one that waits.
    m_scheduler.advance(5000);
    postPush(OrderBookerFullMsgType, bookPush("00700.HK", "0", {{1, "1.111", "", ""}}));
    m_scheduler.advance(100);
    postPush(OrderBookerFullMsgType, bookPush("00700.HK", "0", {{1, "2.222", "", ""}})); // deferred
    // The connection was initialised again: a fresh snapshot arrives.
    postPush(ToQueryBasicMsgType, google::protobuf::Empty());
    const QString snapshotPrice =
        QString::fromStdString(SandboxOrderBook::snapshot(sandbox.broker.market(), "00700.HK").data().bidlevellist(0).price());
    // The snapshot replaces the pushed 2.222 while its redraw is still pending.
    ASSERT_TRUE(waitFor([&] { return ticket->buyDataArray().at(0).price == snapshotPrice; }));
    // Runs out the full interval of the waiting redraw. It must draw what is stored by then; had
    // it kept its own copy of the push, 2.222 would return.
    m_scheduler.advance(1000);
    EXPECT_EQ(ticket->buyDataArray().at(0).price, snapshotPrice);
    EXPECT_EQ(ticket->cell(5).priceTxt, snapshotPrice);
}

TEST_F(QZFiveLevVCTest, EmptyDataReloadThenTheSameStockReloadsEverything)
{
    show(kTencent);
    ticket->emptyDataReload();
    EXPECT_TRUE(ticket->buyDataArray().isEmpty());
    EXPECT_EQ(ticket->priceText(), "--");
    EXPECT_EQ(ticket->zdText(), "--");
    EXPECT_EQ(ticket->headerColorKey(), "kTheme_main_stop");
    // The remembered stocks are cleared too, so setting the same stock again counts as a change
    // and loads everything.
    EXPECT_TRUE(ticket->levItem().securityCode().isEmpty());
    EXPECT_TRUE(ticket->orderedItem().securityCode().isEmpty());
    show(kTencent);
    EXPECT_EQ(ticket->buyDataArray().size(), 10);
    EXPECT_NE(ticket->priceText(), "--");
    // One subscription per show(), which proves that the second was not skipped.
    EXPECT_EQ(subscriptions->events.count("sub 17 00700.HK"), 2);
}

TEST_F(QZFiveLevVCTest, AUsStockStaysShownWhenTheTicketAppearsAgainWithoutLevelTwo)
{
    lv2 = false;
    show(kApple);
    ticket->lifetime().disappear();
    ticket->lifetime().appear();
    // Without Level 2 the US stock keeps its one bid level, and appearing again subscribes once
    // more.
    EXPECT_EQ(ticket->buyDataArray().size(), 1);
    EXPECT_EQ(subscriptions->events.count("sub 17 AAPL"), 2);
    // Announces the switch as off; a US stock does not depend on it and must keep its ladder.
    QZBMPSwitchHandle::postLev2Switch(false);
    EXPECT_EQ(ticket->buyDataArray().size(), 1);
    // A Hong Kong stock without the right is refused and its ladder emptied.
    set(kTencent);
    EXPECT_TRUE(ticket->buyDataArray().isEmpty());
    // Refused before subscribing, so no request was made for the stock at all.
    EXPECT_EQ(subscriptions->events.count("sub 17 00700.HK"), 0);
}

TEST_F(QZFiveLevVCTest, TheHeaderShowsTheChangeWithItsSignAndArrow)
{
    show(kTencent);
    ASSERT_TRUE(waitFor([this] { return ticket->priceText() != "--"; }));
    const QString price = ticket->priceText();
    // The direction is read from the arrow and the other texts must agree with it, so the test
    // holds whichever way the sandbox's price moved. An unchanged price has neither arrow nor plus
    // sign.
    const bool up = price.endsWith(QStringLiteral("↑"));
    const bool down = price.endsWith(QStringLiteral("↓"));
    EXPECT_EQ(ticket->zdText().startsWith('+'), up);
    EXPECT_EQ(ticket->zdfText().startsWith('+'), up);
    EXPECT_EQ(ticket->headerColorKey(), up ? "kTheme_main_rise" : down ? "kTheme_main_fall" : "kTheme_main_stop");
    EXPECT_EQ(subscriptions->events.count("sub 11 00700.HK"), 1);
}

TEST_F(QZFiveLevVCTest, ClickingAskOnePassesItsPriceAndThenItsQuantity)
{
    show(kTencent);
    clickRow(4, true);
    // Asserted before the list is indexed.
    ASSERT_EQ(delegate.clicks.size(), 1);
    EXPECT_FALSE(delegate.clicks[0].bid);
    EXPECT_EQ(delegate.clicks[0].price, ticket->sellDataArray().at(0).price);
    // A click on the price leaves the quantity empty, so it cannot replace one already entered.
    EXPECT_EQ(delegate.clicks[0].number, "");
    clickRow(4, false);
    EXPECT_EQ(delegate.clicks[1].number,
              QString::number(CommonTools::convertNumber(ticket->sellDataArray().at(0).aggregateQuantity)));
    // Each click is also reported as a mouse press.
    EXPECT_EQ(delegate.mouseDowns, 2);
}

} // namespace
