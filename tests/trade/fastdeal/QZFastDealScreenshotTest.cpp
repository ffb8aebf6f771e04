// Pictures of the fast-deal window with its content, unlocked and locked, in
// both skins.

#include "tests/support/QZScreenshotFixture.h"
#include "tests/trade/cards/QZTradeMemberFixture.h"

#include "common/QZSkinThemeManager.h"
#include "trade/QZFastDealAccountInfoWC.h"
#include "trade/fastdeal/QZFastDealVC.h"
#include "trade/ticket/QZBuyAndSellTradeVC.h"
#include "uikit/views/FloatingWindow.h"

#include <QTest>

namespace {

// Renders the fast-deal window in the white and the dark skin and saves each picture as a PNG.
// Each test hands a lock state and a name to shootFastDeal, which sets the member's login flag,
// then builds, shows and grabs a fresh window for each skin. The skin lives in a shared manager
// and outlasts the test, so TearDown switches it back to 0 before the base fixture cleans up.
class QZFastDealScreenshot : public qz::test::ScreenshotFixture<QZTradeMemberFixture>
{
protected:
    void TearDown() override
    {
        QZSkinThemeManager::shareSkinManager()->switchThemeStyleByID(0);
        qz::test::ScreenshotFixture<QZTradeMemberFixture>::TearDown();
    }
    // With `condition` the ticket is on 条件单, its form over the order book.
    void shootFastDeal(bool unlocked, const char *name, bool condition = false)
    {
        UserModel::currentUser()->setHasLoginStockAccount(unlocked);
        for (const qint64 skin : {0, 1}) {
            QZSkinThemeManager::shareSkinManager()->switchThemeStyleByID(skin);
            QZFastDealAccountInfoWC controller;
            QZFastDealVC content(QZStockItem::itemWithCode("00700.HK", "腾讯控股", "10000"));
            content.dealTypeChange(0);
            controller.setMarketType(0);
            controller.window()->setContentView(content.view());
            content.setStockItem(QZStockItem::itemWithCode("00700.HK", "腾讯控股", "10000"));
            controller.window()->show();
            content.viewDidAppear();
            if (condition) {
                // The callback is called directly, and the form must exist right after it. A
                // failed ASSERT leaves this helper at once, so the remaining skin is not shot.
                content.dealVC()->logic().dealTypeChangeAction(3);
                content.dealVC()->logic().getConditionSingleStateCallBack(true);
                ASSERT_NE(content.dealVC()->conditionFormView(), nullptr);
            }
            ASSERT_TRUE(QTest::qWaitForWindowExposed(controller.window()));
            QTest::qWait(150);
            // With the name "locked", skin 0 is saved as fast-deal-locked-white.png and skin 1 as
            // fast-deal-locked-dark.png.
            const QString file = QStringLiteral("fast-deal-%1-%2.png")
                                     .arg(QLatin1String(name), skin == 0 ? QStringLiteral("white")
                                                                         : QStringLiteral("dark"));
            EXPECT_TRUE(controller.window()->grab().save(screenshotPath(file)));
            content.viewDidDisappear();
            // The window gives up the view first, because content is declared after controller and
            // so is destroyed before it.
            controller.window()->setContentView(nullptr);
        }
    }
};

TEST_F(QZFastDealScreenshot, TheWindowUnlockedInEachSkin)
{
    shootFastDeal(true, "unlocked");
}

TEST_F(QZFastDealScreenshot, TheWindowWithItsConditionFormInEachSkin)
{
    shootFastDeal(true, "condition", true);
}

TEST_F(QZFastDealScreenshot, TheWindowLockedInEachSkin)
{
    shootFastDeal(false, "locked");
}

} // namespace
