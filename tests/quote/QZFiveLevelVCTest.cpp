// The quote card's order book against the sandbox broker.

#include "quote/orderbook/QZFiveLevelVC.h"

#include "quote/orderbook/FiveLevelDelegate.h"
#include "tests/quote/OrderBookTestSupport.h"

#include "protocol/Request.h"
#include "session/member/QZBMPSwitchHandle.h"

#include "ChartTickBrokerMessages.pb.h"
#include "PBEnvelope.pb.h"

#include <QTest>

namespace {

using namespace orderbooktest;
using Side = QZFiveLevelVC::Side;


class CardDelegate : public FiveLevelDelegate
{
public:
    void fiveLevelView(QZFiveLevelVC *, qint64 type) override { types << type; }
    void fiveLevConvenientlyTrade(const QVariantMap &info) override { clicks << info; }
    QList<qint64> types;
    QList<QVariantMap> clicks;
};

class QZFiveLevelVCTest : public OrderBookSandboxFixture
{
protected:
    void SetUp() override
    {
        OrderBookSandboxFixture::SetUp();
        card.reset(QZFiveLevelVC::initWithIsVertical(true, 0, services()));
        card->setDelegate(&delegate);
        card->setIsDealPage(true);
        card->resize(260, 424);
        card->lifetime().appear();
    }
    void TearDown() override
    {
        card.reset();
        OrderBookSandboxFixture::TearDown();
    }
    void show(const QZStockItem &stock)
    {
        card->setStockItem(stock);
        ASSERT_TRUE(waitFor([this] { return card->reqBaseDataSuccess(); }));
    }
    void clickPrice(Side side, int row)
    {
        QZFiveLevelCell &c = card->cell(side, row);
        QTest::mouseClick(card.get(), Qt::LeftButton, {},
                          (card->rowRect(side, row).topLeft() + c.priceBtnRect().center()).toPoint());
    }

    std::unique_ptr<QZFiveLevelVC> card;
    CardDelegate delegate;
};

TEST_F(QZFiveLevelVCTest, TheSameCodeWithAnotherDataTypeSendsNothing)
{
    show(kTencent);
    card->setStockItem(QZStockItem::itemWithCode("00700.HK", "腾讯控股", "10003"));
    EXPECT_EQ(subscriptions->events, QStringList({"sub 17 00700.HK"}));
    EXPECT_EQ(qz::Request::pendingCount(card->lifetime().owner()), 0);
}

TEST_F(QZFiveLevelVCTest, WithFiveLevelsShownAPushForLevelSevenIsDropped)
{
    card->selectLevTypeAction(0);
    show(kTencent);
    ASSERT_EQ(card->sellDataArray().size(), 10);
    const FiveLevModel level7 = card->sellDataArray().at(6);
    const int draws = card->rowDraws(Side::Ask);
    postPush(OrderBookerFullMsgType, bookPush("00700.HK", "1", {{7, "999.000", "1", "1"}}));
    EXPECT_EQ(card->sellDataArray().at(6), level7);
    EXPECT_EQ(card->rowDraws(Side::Ask), draws);
    card->selectLevTypeAction(1);
    EXPECT_EQ(delegate.types, QList<qint64>({0, 1}));
    // Ask level 7 stands in row 10 - 7 of the ten-level table.
    EXPECT_EQ(card->cell(Side::Ask, 3).priceBtnTitle, level7.price);
}

TEST_F(QZFiveLevelVCTest, ASecondPushWithinTheIntervalDrawsWhenTheIntervalSinceTheFirstEnds)
{
    show(kTencent);
    const int draws = card->rowDraws(Side::Bid);
    postPush(OrderBookerFullMsgType, bookPush("00700.HK", "0", {{2, "", "100", ""}}));
    EXPECT_EQ(card->rowDraws(Side::Bid), draws + 1); // one row only
    m_scheduler.advance(100);
    postPush(OrderBookerFullMsgType, bookPush("00700.HK", "0", {{2, "", "200", ""}}));
    EXPECT_EQ(card->rowDraws(Side::Bid), draws + 1);
    m_scheduler.advance(199);
    EXPECT_EQ(card->rowDraws(Side::Bid), draws + 1);
    m_scheduler.advance(1);
    EXPECT_EQ(card->rowDraws(Side::Bid), draws + 2);
    EXPECT_EQ(card->cell(Side::Bid, 1).countBtnTitle, "200");
}

TEST_F(QZFiveLevelVCTest, TheTopAskRowOfTenLevelsIsAskLevelTen)
{
    card->selectLevTypeAction(1);
    show(kTencent);
    clickPrice(Side::Ask, 0);
    ASSERT_EQ(delegate.clicks.size(), 1);
    EXPECT_EQ(delegate.clicks[0].value("price").toString(), card->sellDataArray().at(9).price);
    EXPECT_EQ(delegate.clicks[0].value("number").toString(), "");
    EXPECT_FALSE(delegate.clicks[0].value("isBuyLev").toBool());
    EXPECT_TRUE(delegate.clicks[0].value("isClickPrice").toBool());
    clickPrice(Side::Bid, 0);
    EXPECT_TRUE(delegate.clicks[1].value("isBuyLev").toBool());
    EXPECT_EQ(delegate.clicks[1].value("price").toString(), card->buyDataArray().at(0).price);
}

TEST_F(QZFiveLevelVCTest, AUsLadderShowsOneLevelAndAnyAskRowPassesAskLevelOne)
{
    lv2 = false;
    show(kApple);
    const int rows = card->numberOfRows();
    EXPECT_EQ(card->cell(Side::Ask, 0).priceBtnTitle, "--");
    EXPECT_EQ(card->cell(Side::Ask, rows - 1).priceBtnTitle, card->sellDataArray().at(0).price);
    EXPECT_TRUE(card->cell(Side::Ask, rows - 1).countBtnHidden);
    clickPrice(Side::Ask, 0);
    ASSERT_EQ(delegate.clicks.size(), 1);
    EXPECT_EQ(delegate.clicks[0].value("price").toString(), card->sellDataArray().at(0).price);
}

TEST_F(QZFiveLevelVCTest, AGrowingQuantityAndShrinkingOrderCountFlashAndClearTogether)
{
    show(kTencent);
    postPush(OrderBookerFullMsgType, bookPush("00700.HK", "0", {{1, "", "100", "10"}}));
    m_scheduler.advance(1000);
    postPush(OrderBookerFullMsgType, bookPush("00700.HK", "0", {{1, "", "300", "4"}}));
    QZFiveLevelCell &c = card->cell(Side::Bid, 0);
    EXPECT_EQ(c.countBtnBg(), "kTheme_rise_highlight");
    EXPECT_EQ(c.volumeTxtBg(), "kTheme_fall_highlight");
    m_scheduler.advance(399);
    EXPECT_EQ(card->cell(Side::Bid, 0).countBtnBg(), "kTheme_rise_highlight");
    m_scheduler.advance(1);
    EXPECT_TRUE(card->cell(Side::Bid, 0).countBtnBg().isEmpty());
    EXPECT_TRUE(card->cell(Side::Bid, 0).volumeTxtBg().isEmpty());
}

TEST_F(QZFiveLevelVCTest, AUsLadderComesBackAfterALevelTwoSwitch)
{
    lv2 = false;
    show(kApple);
    QZBMPSwitchHandle::postLev2Switch(false);
    EXPECT_TRUE(card->sellDataArray().isEmpty());
    EXPECT_EQ(subscriptions->events, QStringList({"sub 17 AAPL", "cancel 17 AAPL", "sub 17 AAPL"}));
    ASSERT_TRUE(waitFor([this] { return card->reqBaseDataSuccess(); }));
    EXPECT_EQ(card->sellDataArray().size(), 1);
}

TEST_F(QZFiveLevelVCTest, AHongKongStockWithoutTheRightStaysEmptyAndSendsNothing)
{
    lv2 = false;
    card->setStockItem(kTencent);
    EXPECT_TRUE(subscriptions->events.isEmpty());
    EXPECT_EQ(qz::Request::pendingCount(card->lifetime().owner()), 0);
    EXPECT_EQ(card->cell(Side::Bid, 0).priceBtnTitle, "--");
}

TEST_F(QZFiveLevelVCTest, AStockChangeTakesTheOldLadderAwayAtOnce)
{
    show(kTencent);
    card->setStockItem(QZStockItem::itemWithCode("09988.HK", "阿里巴巴-W", "10000"));
    EXPECT_TRUE(card->buyDataArray().isEmpty());
    clickPrice(Side::Bid, 0);
    EXPECT_TRUE(delegate.clicks.isEmpty());
    // A late push of the old stock does not land either.
    postPush(OrderBookerFullMsgType, bookPush("00700.HK", "0", {{1, "1.000", "1", "1"}}));
    EXPECT_TRUE(card->buyDataArray().isEmpty());
    ASSERT_TRUE(waitFor([this] { return card->reqBaseDataSuccess(); }));
    EXPECT_EQ(card->buyDataArray().size(), 10);
}

} // namespace
