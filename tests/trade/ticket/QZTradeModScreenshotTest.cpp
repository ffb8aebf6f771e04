// Pictures of the modify-order window for a live Hong Kong buy with its
// maxima from the sandbox, in each skin, and of a live sell.

#include "tests/support/QZScreenshotFixture.h"
#include "tests/trade/ticket/QZTradeModWindowFixture.h"

#include "common/QZSkinThemeManager.h"

#include <QLabel>
#include <QPushButton>

namespace {

// Saves pictures of the modify window under skins 0 and 1 for someone to look at. The tests check
// only that the window filled and the file was saved, not what the picture shows.
class QZTradeModScreenshot : public qz::test::ScreenshotFixture<QZTradeModWindowFixture>
{
protected:
    void TearDown() override
    {
        // The base closes the window first. The skin then goes back to 0 because the manager is
        // shared, and a later test would otherwise start in the last skin used.
        QZTradeModWindowFixture::TearDown();
        QZSkinThemeManager::shareSkinManager()->switchThemeStyleByID(0);
    }

    void shoot(const OrderVo &order, qint64 skinID, const QString &fileName)
    {
        // Switched before the window is built, so the pane is created under the skin it is
        // pictured in.
        QZSkinThemeManager::shareSkinManager()->switchThemeStyleByID(skinID);
        pane = nullptr;
        window.reset();
        QZTradeModVC *vc = openLiveOrder(order);
        // An early grab would show "--" for the maxima. A failed ASSERT leaves only this helper,
        // so the test goes on to its next picture.
        ASSERT_TRUE(waitFor([vc] {
            return vc->buyOrSellTxt()->text() != QLatin1String("--") && vc->logic().tempStep() > 0;
        }));
        QTest::qWait(100);
        EXPECT_TRUE(window->window()->grab().save(screenshotPath(fileName)));
    }
};

TEST_F(QZTradeModScreenshot, ModifyWindowForALiveOrderInEachSkin)
{
    OrderVo buy = tencentBuy();
    shoot(buy, 0, QStringLiteral("modify-pane-live-buy-white.png"));
    shoot(buy, 1, QStringLiteral("modify-pane-live-buy-dark.png"));
    OrderVo sell = tencentBuy();
    sell.set_entrustbs("2");
    // A partly filled sell: 100 of its 500 shares are already dealt.
    sell.set_entrustamount("500");
    sell.set_businessamount("100");
    shoot(sell, 0, QStringLiteral("modify-pane-live-sell-white.png"));
    shoot(sell, 1, QStringLiteral("modify-pane-live-sell-dark.png"));
}

TEST_F(QZTradeModScreenshot, ModifyWindowForAConditionOrderInEachSkin)
{
    CondOrder order;
    order.set_id("C1");
    order.set_exchangetype("K");
    order.set_securitycode("00700.HK");
    order.set_stockname("腾讯控股");
    order.set_buyorsell(1);
    order.set_condprice("298.000");
    order.set_condpricetype(1);
    order.set_volume(200);
    // A price trigger the form shows and the validity the order holds.
    order.set_cond1type("1");
    order.set_cond1value("300.000");
    order.set_endtime("2026-12-31 16:00:00");
    for (const qint64 skinID : {0, 1}) {
        QZSkinThemeManager::shareSkinManager()->switchThemeStyleByID(skinID);
        pane = nullptr;
        // The old window takes its pane with it, so each skin gets a newly built form.
        window.reset();
        QZTradeModVC *vc = openCondOrder(order);
        ASSERT_TRUE(waitFor([vc] { return vc->buyOrSellTxt()->text() != QLatin1String("--"); }));
        QTest::qWait(100);
        EXPECT_TRUE(window->window()->grab().save(screenshotPath(
            skinID == 0 ? QStringLiteral("modify-pane-condition-white.png")
                        : QStringLiteral("modify-pane-condition-dark.png"))));
    }
}

} // namespace
