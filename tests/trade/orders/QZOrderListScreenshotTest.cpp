// Pictures of the orders panel and the positions panel with rows, in each
// skin.

#include "common/QZSkinThemeManager.h"
#include "session/member/UserModel.h"
#include "tests/support/QZScreenshotFixture.h"
#include "trade/orders/QZOrderListVC.h"
#include "trade/orders/QZOrderListView.h"
#include "trade/positions/QZAccountsListView.h"

#include <QTest>
#include <QVBoxLayout>

namespace {

// Satisfies the interface without opening a dialog, which would block the picture; a confirmation
// counts as refused.
class OrderShotPrompts : public QZTradeListPrompts
{
public:
    bool confirm(const QString &, const QString &, bool *) override { return false; }
    void fail(const QString &, const QString &) override {}
    bool isSuppressed(const QString &) override { return false; }
    void setSuppressed(const QString &) override {}
};

// One time serves for both entrust and business time. No id is set, since nothing here cancels or
// looks up an order.
OrderVo shotOrder(const char *code, const char *name, const char *side, const char *status,
                  const char *desc, int cancellable, const char *price, const char *amount,
                  const char *dealt, const char *dealPrice, const char *time, const char *typeNum)
{
    OrderVo order;
    order.set_stockcode(code);
    order.set_stockname(name);
    order.set_entrustbs(side);
    order.set_status(status);
    order.set_statusdesc(desc);
    order.set_canbecanceled(cancellable);
    order.set_entrustprice(price);
    order.set_entrustamount(amount);
    order.set_businessamount(dealt);
    order.set_businessprice(dealPrice);
    order.set_entrusttime(time);
    order.set_businesstime(time);
    order.set_entrusttypenum(typeNum);
    // Type number "2" gets the enhanced limit text and other numbers the special limit text. The
    // pointer must not be null.
    order.set_entrusttype(typeNum[0] == '2' ? "增强限价盘" : "特别限价盘");
    // A rejected order gets remark type "1" and a remark, which together with status "9" meet the
    // condition of hasRemarkTip, so the picture includes such a row.
    if (QByteArray(status) == "9") {
        order.set_remarktype("1");
        order.set_remark("价格偏离过大");
    }
    return order;
}

HoldsVo shotHolding(const char *code, const char *name, const char *amount, const char *cost,
                    const char *last, const char *value)
{
    HoldsVo hold;
    hold.set_stockcode(code);
    hold.set_stockname(name);
    hold.set_currentamount(amount);
    hold.set_enableamount(amount);
    hold.set_costprice(cost);
    hold.set_lastprice(last);
    hold.set_marketvalue(value);
    return hold;
}

// Real time unless told otherwise; passing "0" gives the picture one quote that is not.
SimpleBysecurityCodesVO shotQuote(const char *code, const char *last, const char *realTime = "1")
{
    SimpleBysecurityCodesVO quote;
    quote.set_securitycode(code);
    quote.set_lastprice(last);
    quote.set_isrealtime(realTime);
    quote.set_status("0");
    return quote;
}

class QZOrderListScreenshot : public qz::test::ScreenshotFixture<::testing::Test>
{
protected:
    // The skin manager is shared by the whole process, so the default skin is put back for the
    // tests that run afterwards.
    void TearDown() override { QZSkinThemeManager::shareSkinManager()->switchThemeStyleByID(0); }

    void shoot(qint64 skinID, const QString &fileName)
    {
        // The skin has to be switched before the widgets are built: the card's background below is
        // read once and would not follow a later change.
        QZSkinThemeManager::shareSkinManager()->switchThemeStyleByID(skinID);
        UserModel::currentUser()->setHasLoginStockAccount(false);
        QWidget card;
        card.resize(900, 620);
        card.setAutoFillBackground(true);
        QPalette palette = card.palette();
        palette.setColor(QPalette::Window,
                         QZSkinThemeManager::shareSkinManager()->colorForName("kTheme_kmain_bg2"));
        card.setPalette(palette);
        auto *layout = new QVBoxLayout(&card);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->setSpacing(4);
        // Adding it to the layout makes the card its parent too. Declared after the card, the
        // pointer destroys the view first, and Qt then removes it from its parent, so it is not
        // deleted twice. The positions view has no such pointer and is left to the card.
        std::unique_ptr<QZOrderListVC> orders(QZOrderListVC::createOrderInfoVCWithMarketType(0, false, {}));
        orders->setIsShowDelBtn(true);
        layout->addWidget(orders.get(), 3);
        auto *positions = new QZAccountsListView(QRect(0, 0, 900, 220), 0, false, {}, &card);
        positions->setIsShowDelBtn(true);
        layout->addWidget(positions, 2);

        QZOrderListLogic *logic = orders->orderListView()->logic();
        // Rows are fed straight into the logic, with no server involved. The exchange must be "K"
        // to match market 0, as an answer for another market is dropped.
        logic->ordersAnswered(
            "K", {shotOrder("00700.HK", "腾讯控股", "1", "2", "已报", 1, "280.000", "1000", "0", "", "10:31:02", "2"),
                  shotOrder("00700.HK", "腾讯控股", "1", "7", "部分成交", 1, "281.000", "2000", "500", "281.000",
                            "10:32:15", "2"),
                  shotOrder("09988.HK", "阿里巴巴-W", "2", "8", "已成交", 0, "73.050", "1200", "1200", "73.050",
                            "10:35:40", "2"),
                  shotOrder("00005.HK", "汇丰控股", "2", "6", "已撤单", 0, "60.050", "800", "0", "", "10:40:01",
                            "6"),
                  shotOrder("01299.HK", "友邦保险", "1", "9", "已拒绝", 0, "90.000", "200", "0", "", "10:41:09",
                            "2")});
        OrderVo deal = shotOrder("09988.HK", "阿里巴巴-W", "2", "8", "已成交", 0, "73.050", "1200", "1200", "73.050",
                                 "10:35:40", "2");
        // Matches the row's own figures: 1200 shares at 73.050 make 87660.
        deal.set_businessbalance("87660");
        logic->dealsAnswered("K", {deal});

        positions->logic()->setCodeTable({{"00700.HK", "10000"}});
        // The values agree with amount times last price, for example 200000 at 350.600 makes
        // 70120000.
        positions->logic()->holdingsAnswered(
            "K", {shotHolding("00700.HK", "腾讯控股", "200000", "350.600", "350.600", "70120000.00"),
                  shotHolding("09988.HK", "阿里巴巴-W", "1200", "80.000", "73.050", "87660.00"),
                  shotHolding("00005.HK", "汇丰控股", "400", "60.050", "60.050", "24020.00")});
        // The quote of 388.200 lies above the 350.600 in the first holding, while 09988.HK stays
        // below its cost of 80.000, so the rows cover a gain and a loss.
        positions->logic()->quotesAnswered({shotQuote("00700.HK", "388.200"), shotQuote("09988.HK", "73.050", "0"),
                                            shotQuote("00005.HK", "60.050")});
        card.show();
        // The grab has to wait until the window is really on screen, and the short wait after it
        // lets pending layout and painting finish.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&card));
        QTest::qWait(100);
        EXPECT_TRUE(card.grab().save(screenshotPath(fileName)));
    }
};

TEST_F(QZOrderListScreenshot, OrdersAndPositionsInEachSkin)
{
    // Each skin has its own file name, so the second picture does not overwrite the first. A
    // failed ASSERT in shoot leaves just that call, and the other skin is still tried.
    shoot(0, QStringLiteral("orders-positions-white.png"));
    shoot(1, QStringLiteral("orders-positions-dark.png"));
}

} // namespace
