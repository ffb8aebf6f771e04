// Pictures of the basic/Level-2 bar as a strip and as a block, and of its
// open-account lead, one set per skin.

#include "tests/common/settings/QZSetterTestFixture.h"
#include "tests/support/QZScreenshotFixture.h"

#include "common/QZThemeKeys.h"
#include "session/member/UserModel.h"
#include "uikit/QZBMPSwithVC.h"
#include "uikit/views/QZAlertWindow.h"
#include "uikit/views/QZBaseView.h"
#include "uikit/views/QZButton.h"

#include <QScreen>
#include <QTest>

// A failed assertion inside shoot() ends only that call, so the white set failing still leaves the
// dark set to be tried.
class QZBMPSwithVCScreenshot : public qz::test::ScreenshotFixture<QZSetterFixture>
{
protected:
    void TearDown() override
    {
        // shoot() leaves status "1" on the shared current user, which outlives this fixture, so it
        // is cleared before the base fixture tears down.
        UserModel::currentUser()->setStatus(QString());
        QZSetterFixture::TearDown();
    }

    void shoot(qint64 skinID, const QString &suffix)
    {
        applySkin(skinID);
        QZBaseView page;
        page.setBackgroundColor(skin()->colorForName(qz::kTheme_bgView));
        page.setGeometry(100, 100, 760, 400);
        QZBMPSwithVC *strip = QZBMPSwithVC::BMPSwitchViewWithType(0, &page);
        strip->setGeometry(0, 0, 760, 40);
        QZBMPSwithVC *block = QZBMPSwithVC::BMPSwitchViewWithType(1, &page);
        block->setGeometry(180, 70, 400, 300);
        page.show();
        // Both grabs and the simulated press need a page that is really on screen, so a page that
        // is not exposed ends the shoot here.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&page));
        // The strip's refresh button held down, to show the pressed look.
        QTest::mousePress(strip->btnRefresh(), Qt::LeftButton);
        QTest::qWait(100);
        EXPECT_TRUE(strip->grab().save(screenshotPath(QStringLiteral("bmp-switch-strip-%1.png").arg(suffix))));
        EXPECT_TRUE(block->grab().save(screenshotPath(QStringLiteral("bmp-switch-block-%1.png").arg(suffix))));
        QTest::mouseRelease(strip->btnRefresh(), Qt::LeftButton);

        // The lead for a member without a securities account, over the page.
        UserModel::currentUser()->setStatus(QStringLiteral("1"));
        // The status is set before this click because it decides the outcome: "1" brings up the
        // lead instead of a request.
        QTest::mouseClick(block->btnSwitch(), Qt::LeftButton);
        ASSERT_NE(block->alertWc(), nullptr);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(block->alertWc()));
        QTest::qWait(150);
        const QRect frame = block->alertWc()->frameGeometry();
        // The lead is cut out of the screen by its frame rectangle rather than grabbed as a
        // widget, so the picture also holds the window frame and whatever shows behind it.
        EXPECT_TRUE(page.screen()
                        ->grabWindow(0, frame.x(), frame.y(), frame.width(), frame.height())
                        .save(screenshotPath(QStringLiteral("bmp-switch-lead-%1.png").arg(suffix))));
        block->alertWc()->close();
        page.close();
    }
};

TEST_F(QZBMPSwithVCScreenshot, BothLayoutsAndTheLeadInEachSkin)
{
    shoot(0, QStringLiteral("white"));
    shoot(1, QStringLiteral("dark"));
}
