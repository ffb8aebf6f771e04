// Pictures of the margin fund summary of a Hong Kong card and of the
// fast-deal window (its title strip over the compact margin summary), in
// each skin, filled from the sandbox demo member's figures as answered.

#include "tests/support/QZScreenshotFixture.h"
#include "tests/trade/funds/QZFundsTestSender.h"

#include "common/QZSkinThemeManager.h"
#include "session/member/UserModel.h"
#include "trade/QZFastDealAccountInfoWC.h"
#include "trade/funds/QZAccountInfoVC.h"
#include "trade/funds/QZFastAccountInfoVC.h"
#include "uikit/views/FloatingWindow.h"

#include <QTest>

#include <memory>

namespace {

// Renders the fund panel and the fast-deal window once per skin and saves each as a PNG. The
// fixture sets up a Hong Kong margin user with a fixed account, and restores the user and skin 0
// afterwards. Both tests pass the same shotFunds() figures straight to marginAnswered, so the
// pictures agree with each other and wait for no server. In each pass the skin is switched before
// the widgets are built.
class QZFundsScreenshot : public qz::test::ScreenshotFixture<::testing::Test>
{
protected:
    void SetUp() override
    {
        qz::test::ScreenshotFixture<::testing::Test>::SetUp();
        // A skip in the base SetUp returns from that function only. Leaving here keeps saved
        // empty, which TearDown takes as a sign that there is nothing to restore.
        if (IsSkipped())
            return;
        UserModel *user = UserModel::currentUser();
        saved = {user->hkMarginStatus(), user->stockAccount(), user->status(), user->usStockStatus()};
        savedSignedIn = user->hasLoginStockAccount();
        user->setHkMarginStatus(QStringLiteral("1"));
        user->setStockAccount(QStringLiteral("SB80000001"));
        user->setStatus(QStringLiteral("6"));
        user->setUsStockStatus(QStringLiteral("2"));
        user->setHasLoginStockAccount(true);
    }
    void TearDown() override
    {
        QZSkinThemeManager::shareSkinManager()->switchThemeStyleByID(0);
        if (saved.size() == 4) {
            UserModel *user = UserModel::currentUser();
            user->setHkMarginStatus(saved.at(0));
            user->setStockAccount(saved.at(1));
            user->setStatus(saved.at(2));
            user->setUsStockStatus(saved.at(3));
            user->setHasLoginStockAccount(savedSignedIn);
        }
    }
    // The figures fit together, so change them as a set. The total 823456.7 is 412300 of stock,
    // 311156.7 available and 100000 frozen. The loan of 218000 exceeds the margin value of 206150
    // by the 11850 called, which gives the ratio of 105.74, and it is 21.80 percent of the 1000000
    // limit. At 105.74 the risk button shows the warning level.
    static FundInfoVo shotFunds()
    {
        FundInfoVo info;
        info.set_assetbalance("823456.7");
        info.set_marketvalue("412300");
        info.set_enablebalance("311156.7");
        info.set_gffetchbalancet("311156.7");
        info.set_frozenbalance("100000");
        info.set_loanlimit("1000000");
        info.set_loanvalue("218000");
        info.set_marginratio("105.74");
        info.set_marginvalue("206150");
        info.set_margincall("11850");
        info.set_credit_ratio("21.80");
        info.set_fineintegral("0.00");
        info.set_maxexposure("1000000");
        return info;
    }
    // Waits until the window is exposed and a little longer, so that the layout and first painting
    // are done before the picture is taken. A failed wait leaves only this helper; the test goes
    // on with its next skin.
    void grab(QWidget *widget, const QString &fileName)
    {
        widget->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(widget));
        QTest::qWait(100);
        EXPECT_TRUE(widget->grab().save(screenshotPath(fileName)));
    }

    QZFundsTestSender sender;
    QStringList saved;
    bool savedSignedIn = false;
};

TEST_F(QZFundsScreenshot, MarginSummaryInEachSkin)
{
    for (const qint64 skin : {0, 1}) {
        QZSkinThemeManager::shareSkinManager()->switchThemeStyleByID(skin);
        // The factory returns a bare pointer, and the panel has no parent here, so the test owns
        // it and releases it after each skin.
        std::unique_ptr<QZAccountInfoVC> panel(QZAccountInfoVC::initStcokMarketType(0, false, &sender));
        panel->setIsShowDelBtn(true);
        const FundInfoVo info = shotFunds();
        panel->logic()->marginAnswered(&info);
        panel->resize(760, 150);
        grab(panel.get(), skin == 0 ? QStringLiteral("funds-margin-summary-white.png")
                                    : QStringLiteral("funds-margin-summary-dark.png"));
    }
}

TEST_F(QZFundsScreenshot, FastDealWindowInEachSkin)
{
    for (const qint64 skin : {0, 1}) {
        QZSkinThemeManager::shareSkinManager()->switchThemeStyleByID(skin);
        QZFastDealAccountInfoWC controller;
        // The window controller and the summary inside it each keep a market, so both are set.
        controller.setMarketType(0);
        auto *summary = new QZFastAccountInfoVC(nullptr, &sender);
        summary->setMarketType(0);
        const FundInfoVo info = shotFunds();
        summary->logic()->marginAnswered(&info);
        controller.window()->setContentView(summary);
        grab(controller.window(), skin == 0 ? QStringLiteral("funds-fast-deal-window-white.png")
                                            : QStringLiteral("funds-fast-deal-window-dark.png"));
        // The window outlives the summary in this pass, as the controller is destroyed last. The
        // summary is therefore taken out of it before being deleted.
        controller.window()->setContentView(nullptr);
        delete summary;
    }
}

} // namespace
