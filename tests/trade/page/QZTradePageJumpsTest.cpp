#include "tests/trade/page/QZTradeVCTest.h"

#include "platform/QZNotificationCenter.h"
#include "trade/cards/QZTradeCardPanel.h"
#include "trade/cards/QZTradeCardTicket.h"
#include "trade/cards/QZTradeCardVC.h"
#include "trade/cards/QZTradePanelKinds.h"
#include "quote/card/QZQuoteVC.h"
#include "trade/chartpanel/QZTradeChartsVC.h"
#include "trade/funds/QZAccountInfoLogic.h"
#include "trade/funds/QZAccountInfoVC.h"
#include "trade/orders/QZOrderListVC.h"
#include "trade/positions/QZAccountsListView.h"
#include "trade/positions/QZPositionsLogic.h"
#include "trade/ticket/QZBuyAndSellTradeVC.h"

#include <QLabel>

namespace {

using QZTradePageJumps = QZTradePageFixture;

template <class Panel>
Panel *jumpsFirst(const QZTradeCardVC *card)
{
    for (QZTradeCardPanel *panel : card->subViewArray()) {
        if (auto *p = qobject_cast<Panel *>(panel ? panel->panelView() : nullptr))
            return p;
    }
    return nullptr;
}

QZBuyAndSellTradeVC *jumpsFirstTicket(const QZTradeCardVC *card)
{
    for (QZTradeCardPanel *panel : card->subViewArray()) {
        if (auto *t = dynamic_cast<QZTradeCardTicket *>(panel))
            return t->ticket();
    }
    return nullptr;
}

QList<QZOrderListVC *> jumpsOrders(const QZTradeCardVC *card)
{
    QList<QZOrderListVC *> out;
    for (QZTradeCardPanel *panel : card->subViewArray()) {
        if (auto *o = qobject_cast<QZOrderListVC *>(panel ? panel->panelView() : nullptr))
            out.append(o);
    }
    return out;
}

} // namespace

TEST_F(QZTradePageJumps, AHongKongStockFromAnotherModuleReachesTheFirstTicketChartAndQuote)
{
    UserModel::currentUser()->setHasLoginStockAccount(true);
    QZTradeVC page;
    showPage(page);
    page.tradeTabViewDidSelectIndex(1);
    QZHkTradeVC *hk = page.HKTradeVC();
    QZBuyAndSellTradeVC *ticket = jumpsFirstTicket(hk);
    ASSERT_TRUE(ticket && jumpsFirst<QZTradeChartsVC>(hk) && jumpsFirst<QZQuoteVC>(hk));
    ticket->logic().positionListChangeDealDireAction(1, QZStockItem::itemWithCode("00005.HK", "汇丰控股", "10000"));
    ASSERT_FALSE(ticket->isBuy());

    page.refreshJumpTradeData(QZStockItem::itemWithCode("00700.HK", "腾讯控股", "10000"));
    EXPECT_EQ(page.curentIndex(), 0);
    EXPECT_EQ(page.currentView(), hk);
    ASSERT_TRUE(ticket->logic().stockItem());
    EXPECT_EQ(ticket->logic().stockItem()->securityCode(), "00700.HK");
    EXPECT_TRUE(ticket->isBuy());
    EXPECT_EQ(jumpsFirst<QZTradeChartsVC>(hk)->stockItem().securityCode(), "00700.HK");
    EXPECT_EQ(jumpsFirst<QZQuoteVC>(hk)->stockItem().securityCode(), "00700.HK");
    EXPECT_FALSE(hk->isJumpDeal());

    // An index is no trade: no card, no panel changes.
    page.tradeTabViewDidSelectIndex(1);
    page.refreshJumpTradeData(QZStockItem::itemWithCode("800000.HK", "恒生指数", "10001"));
    EXPECT_EQ(page.curentIndex(), 1);
    EXPECT_EQ(jumpsFirst<QZTradeChartsVC>(hk)->stockItem().securityCode(), "00700.HK");
    EXPECT_EQ(ticket->logic().stockItem()->securityCode(), "00700.HK");
}

TEST_F(QZTradePageJumps, AnOrderNoticeOpensTheOrdersTabOfItsMarketsCard)
{
    UserModel::currentUser()->setHasLoginStockAccount(true);
    QZTradeVC page;
    showPage(page);
    page.tradeTabViewDidSelectIndex(1);
    QZUsTradeVC *us = page.USATradeVC();
    // Without an orders panel the US card gets one (module 10).
    for (QZOrderListVC *orders : jumpsOrders(us))
        us->removeSubViewAction(orders->identifier());
    ASSERT_TRUE(jumpsOrders(us).isEmpty());
    page.tradeTabViewDidSelectIndex(0);

    const QZStockItem aapl = QZStockItem::itemWithCode("AAPL", "Apple", "20000");
    page.refreshJumpTradeData(aapl);
    page.orderPushJumpTab(2, "0");
    EXPECT_EQ(page.curentIndex(), 1);
    const QList<QZOrderListVC *> orders = jumpsOrders(us);
    ASSERT_EQ(orders.size(), 1);
    EXPECT_EQ(orders.first()->markType(), 2);
    EXPECT_EQ(orders.first()->selectedTab(), 0);
    EXPECT_EQ(us->logic().slots().constLast().className, QZTradePanelKinds::kOrders);

    // Any other notice: the condition orders, on the panel already there.
    page.orderPushJumpTab(2, "2");
    EXPECT_EQ(jumpsOrders(us).size(), 1);
    EXPECT_EQ(orders.first()->selectedTab(), 1);

    // Market 0: the Hong Kong card's own orders panel.
    page.orderPushJumpTab(0, "1");
    EXPECT_EQ(page.curentIndex(), 0);
    QZOrderListVC *hkOrders = jumpsOrders(page.HKTradeVC()).value(0);
    ASSERT_TRUE(hkOrders);
    EXPECT_EQ(hkOrders->markType(), 0);
    EXPECT_EQ(hkOrders->selectedTab(), 1);
}

TEST_F(QZTradePageJumps, ALockedTickMasksTheFundsAndEmptiesThePositionsOfTheShownCard)
{
    UserModel::currentUser()->setHasLoginStockAccount(true);
    QZTradeVC page;
    showPage(page);
    QZAccountInfoVC *funds = jumpsFirst<QZAccountInfoVC>(page.HKTradeVC());
    ASSERT_TRUE(funds);
    FundInfoVo info;
    info.set_assetbalance("12345.6");
    funds->logic()->marginAnswered(&info);
    ASSERT_NE(funds->valueLabel(0)->text(), QStringLiteral("******"));
    QZAccountsListView *positions = jumpsFirst<QZAccountsListView>(page.HKTradeVC());
    ASSERT_TRUE(positions);
    HoldsVo hold;
    hold.set_stockcode("00700.HK");
    hold.set_stockname("腾讯控股");
    hold.set_currentamount("100");
    hold.set_enableamount("100");
    positions->logic()->holdingsAnswered(positions->logic()->exchangeType(), {hold});
    ASSERT_EQ(positions->logic()->rows().size(), 1);
    UserModel::currentUser()->setHasLoginStockAccount(false);
    page.refreshJumpTradeData(std::nullopt);
    EXPECT_TRUE(positions->logic()->rows().isEmpty());
    for (int slot = 0; slot < QZAccountInfoLogic::kSlotCount; ++slot)
        EXPECT_EQ(funds->valueLabel(slot)->text(), QStringLiteral("******")) << slot;
    EXPECT_NE(page.tradePwdVC(), nullptr);
}
