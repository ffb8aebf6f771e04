// Pictures for people of the Level-2 offer and a Level-2 notice, per skin.

#include "tests/shell/mainwindow/QZMainWindowConnFixture.h"

#include "common/QZSkinThemeManager.h"
#include "tests/support/QZScreenshotFixture.h"

#include <QTest>

namespace {

class QZMainWindowLevel2Screenshot : public qz::test::ScreenshotFixture<QZMainWindowConnFixture>
{
protected:
    void TearDown() override
    {
        // Back to skin 0 before the base tears down, since the skin manager outlives this test.
        QZSkinThemeManager::shareSkinManager()->switchThemeStyleByID(0);
        QZMainWindowConnFixture::TearDown();
    }
    void grab(QWidget *window, const QString &fileName)
    {
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
        QTest::qWait(150);
        EXPECT_TRUE(window->grab().save(screenshotPath(fileName)));
        // Closed after each picture, so the next call has to show its window again.
        window->close();
    }
};

TEST_F(QZMainWindowLevel2Screenshot, OfferAndNoticeInEachSkin)
{
    for (const QString &skin : {QStringLiteral("white"), QStringLiteral("dark")}) {
        QZSkinThemeManager::shareSkinManager()->switchThemeStyleByID(skin == "dark" ? 1 : 0);
        // A window built in this skin.
        QZMainWindowCtr shown(qz::QZMainWindowModules(), manager.get());
        // The controller lives for one round of the loop and ends before the fixture's manager, to
        // which it holds a plain pointer.
        shown.showAlertForSwithToLv2();
        grab(shown.bmpAlertWc(), QStringLiteral("level2-offer-%1.png").arg(skin));
        shown.showBMPAlertWindow(QStringLiteral("lv2请求过于频繁"));
        // The fixture's clock is moved on by 10 first, so work due within that time has run when
        // the notice is grabbed.
        time.advance(10);
        grab(shown.bmpAlertWc(), QStringLiteral("level2-notice-%1.png").arg(skin));
    }
}

} // namespace
