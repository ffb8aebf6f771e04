/*
 * Saves four pictures of the SMS pane, sign-in and trade mode each in skins 0 and 1, part way
 * through the countdown. The countdown runs on a virtual clock, so the pictures show the same
 * second on each run.
 */
#include "tests/trade/QZPairsFactorVCTest.h"

#include "common/QZSkinThemeManager.h"
#include "tests/support/QZScreenshotFixture.h"

#include <QLineEdit>

namespace {

// Pictures of the SMS pane counting down, in each skin.
class QZPairsFactorVCScreenshot : public qz::test::ScreenshotFixture<QZPairsFactorVCFixture>
{
protected:
    void TearDown() override
    {
        // The skin manager is shared by the process, so skin 0 is put back even when an assertion
        // ended a picture early.
        QZSkinThemeManager::shareSkinManager()->switchThemeStyleByID(0);
        QZPairsFactorVCFixture::TearDown();
    }

    void shoot(bool tradeLogin, qint64 skinID, const QString &fileName)
    {
        QZSkinThemeManager::shareSkinManager()->switchThemeStyleByID(skinID);
        QZVirtualTimeScope time;
        makePane(tradeLogin);
        pane->resize(tradeLogin ? 340 : 360, tradeLogin ? 160 : 150);
        pane->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(pane.get()));
        // Earlier pictures of the same test have already sent requests, so the wait is for one
        // more than before.
        const int before = http->requestCount(QStringLiteral("/passport/sms/auth-code/send"));
        pane->gainAuthCode();
        ASSERT_TRUE(waitForRequests("/passport/sms/auth-code/send", before + 1));
        ASSERT_TRUE(waitFor([&] { return pane->isClick(); }));
        // The countdown starts at 59S, so 17 seconds later the button reads 42S.
        time.advance(17000);
        QTest::keyClicks(pane->codeField(), QStringLiteral("4821"));
        QTest::qWait(100);
        EXPECT_TRUE(pane->grab().save(screenshotPath(fileName)));
        pane.reset();
    }
};

TEST_F(QZPairsFactorVCScreenshot, CountdownInEachSkin)
{
    shoot(false, 0, QStringLiteral("sms-signin-countdown-white.png"));
    shoot(false, 1, QStringLiteral("sms-signin-countdown-dark.png"));
    shoot(true, 0, QStringLiteral("sms-trade-countdown-white.png"));
    shoot(true, 1, QStringLiteral("sms-trade-countdown-dark.png"));
}

} // namespace
