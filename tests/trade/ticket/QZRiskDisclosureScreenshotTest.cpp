// Pictures of the grey-market risk disclosure in each skin: the text with
// its two links and the read box ticked, then with the password pane over
// the text.

#include "common/QZSkinThemeManager.h"
#include "session/member/UserModel.h"
#include "tests/support/QZScreenshotFixture.h"
#include "trade/signin/QZTradePwdVC.h"
#include "trade/ticket/QZRiskDisclosureWC.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QTest>

namespace {

class QZRiskDisclosureScreenshot : public qz::test::ScreenshotFixture<::testing::Test>
{
protected:
    void TearDown() override
    {
        QZSkinThemeManager::shareSkinManager()->switchThemeStyleByID(0);
        UserModel::currentUser()->setStockAccount(m_savedAccount);
    }

    void shoot(qint64 skinID, const QString &suffix)
    {
        QZSkinThemeManager::shareSkinManager()->switchThemeStyleByID(skinID);
        m_savedAccount = UserModel::currentUser()->stockAccount();
        UserModel::currentUser()->setStockAccount(QStringLiteral("SB80000001"));
        QZRiskDisclosureWC window;
        window.setNeedLink(true);
        window.updateTips(QZRiskDisclosureWC::tipsResource(QString::fromUtf8(QZRiskDisclosureWC::kGreyMarketTips)));
        window.showWindow();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        window.btnHasReaded()->click();
        QTest::qWait(100);
        EXPECT_TRUE(window.grab().save(screenshotPath(QStringLiteral("risk-disclosure-%1.png").arg(suffix))));
        window.sureAction();
        // Two digits typed: nothing is checked yet.
        QTest::keyClicks(window.tradePwdVc()->tempTextFied(), QStringLiteral("12"));
        QTest::qWait(100);
        EXPECT_TRUE(
            window.grab().save(screenshotPath(QStringLiteral("risk-disclosure-password-%1.png").arg(suffix))));
        window.setCancelBlock({});
    }

    QString m_savedAccount;
};

TEST_F(QZRiskDisclosureScreenshot, GreyMarketDisclosureInEachSkin)
{
    shoot(0, QStringLiteral("white"));
    shoot(1, QStringLiteral("dark"));
}

} // namespace
