// Pictures of the main window's side bar with a member's avatar from the
// sandbox, one per skin.

#include "tests/shell/mainwindow/QZMainWindowCtrTestFixture.h"
#include "tests/support/QZScreenshotFixture.h"
#include "tests/support/SandboxBrokerFixture.h"

#include "sandbox/SandboxMembers.h"
#include "shell/QZSideBarVC.h"
#include "shell/QZStatusBarView.h"

#include <QTest>

// Grabs the side bar of a freshly built main window once the current user's avatar has finished
// loading, and saves the cropped picture. The test starts a sandbox and puts a member's avatar
// address on the shared user, which serves both shots; each shoot() call builds a window in its
// skin and drops the controller at the end. TearDown clears the avatar path and returns to skin 0,
// because user and skin manager are shared beyond this test.
class QZSideBarScreenshot : public qz::test::ScreenshotFixture<qz::test::MainWindowCtrFixture>
{
protected:
    void TearDown() override
    {
        UserModel::currentUser()->setAvatarPath(QString());
        qz::test::MainWindowCtrFixture::TearDown();
        QZSkinThemeManager::shareSkinManager()->switchThemeStyleByID(0);
    }

    void shoot(qint64 skinID, const QString &fileName)
    {
        QWidget *window = showBuiltWindow(skinID, QRect(60, 60, 960, 560));
        QZSideBarVC *sideBar = m_ctr->sideBarVc();
        ASSERT_NE(sideBar, nullptr);
        sideBar->refresUserIcon();
        // The avatar arrives asynchronously; a grab taken earlier would show the placeholder.
        ASSERT_TRUE(QTest::qWaitFor([&] { return !sideBar->isLoadingAvatar(); }, 20000));
        sideBar->selectTabAtIndex(1);
        QTest::qWait(150);
        // The bar and a strip of what lies beside it.
        const QWidget *bar = sideBar->view();
        // grab() takes window coordinates, so the bar's origin is mapped into the window first.
        const QRect crop(bar->mapTo(window, QPoint(0, 0)), QSize(bar->width() + 16, bar->height()));
        EXPECT_TRUE(window->grab(crop).save(screenshotPath(fileName)));
        window->close();
        m_ctr.reset();
    }
};

TEST_F(QZSideBarScreenshot, WithTheMembersAvatarInEachSkin)
{
    qz::test::SandboxBrokerFixture sandbox;
    QString error;
    ASSERT_TRUE(sandbox.start(&error)) << qPrintable(error);
    UserModel::currentUser()->setAvatarPath(
        SandboxMembers::of(&sandbox.broker)->member(QStringLiteral("QZ80000001"))->avatar);
    shoot(0, QStringLiteral("side-bar-white.png"));
    shoot(1, QStringLiteral("side-bar-dark.png"));
}
