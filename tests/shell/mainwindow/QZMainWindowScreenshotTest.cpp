// Pictures of the main window on the market module, one per skin.

#include "tests/shell/mainwindow/QZMainWindowCtrTestFixture.h"
#include "tests/support/QZScreenshotFixture.h"

#include <QTest>

class QZMainWindowScreenshot : public qz::test::ScreenshotFixture<qz::test::MainWindowCtrFixture>
{
protected:
    void TearDown() override
    {
        // The skin manager is shared by the whole process, so skin 0 goes back on after the window
        // fixture is torn down. Otherwise the dark skin of the last shot would carry over into
        // later tests.
        qz::test::MainWindowCtrFixture::TearDown();
        QZSkinThemeManager::shareSkinManager()->switchThemeStyleByID(0);
    }

    void shoot(qint64 skinID, const QString &fileName)
    {
        QWidget *window = showBuiltWindow(skinID, QRect(60, 60, 960, 560));
        QTest::qWait(150);
        EXPECT_TRUE(window->grab().save(screenshotPath(fileName)));
        window->close();
        // Dropping the controller here means the second skin's shot does not reuse the first
        // one's.
        m_ctr.reset();
    }
};

TEST_F(QZMainWindowScreenshot, MarketModuleInEachSkin)
{
    shoot(0, QStringLiteral("main-window-market-white.png"));
    shoot(1, QStringLiteral("main-window-market-dark.png"));
}
