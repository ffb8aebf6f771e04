// Pictures for people of the sections window and the watchlist group dialog,
// per skin.

#include "tests/shell/mainwindow/QZMainWindowCtrTestFixture.h"

#include "common/QZSkinThemeManager.h"
#include "shell/QZShortcutKeyWC.h"
#include "shell/QZStatusBarView.h"
#include "tests/support/QZScreenshotFixture.h"
#include "watchlist/QZOptionalGroupWindow.h"

#include <QDialog>
#include <QTest>

namespace {

class QZMainWindowKeysScreenshot
    : public qz::test::ScreenshotFixture<qz::test::MainWindowCtrFixture>
{
protected:
    void TearDown() override
    {
        // The skin manager is shared by the whole process, so a dark skin left on would carry over
        // into later tests.
        QZSkinThemeManager::shareSkinManager()->switchThemeStyleByID(0);
        MainWindowCtrFixture::TearDown();
    }
    void grab(QWidget *window, const QString &fileName)
    {
        // A failed assertion leaves just this helper; the calling test goes on to its next
        // picture.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
        // Runs the event loop for 150 ms, so pending layout and painting are done before the grab.
        QTest::qWait(150);
        EXPECT_TRUE(window->grab().save(screenshotPath(fileName)));
        window->close();
    }
};

TEST_F(QZMainWindowKeysScreenshot, SectionsWindowAndGroupDialogInEachSkin)
{
    for (const QString &skin : {QStringLiteral("white"), QStringLiteral("dark")}) {
        QZSkinThemeManager::shareSkinManager()->switchThemeStyleByID(skin == "dark" ? 1 : 0);
        // The old controller goes before a new one is made, so every window in the pictures is
        // built after the skin switch.
        m_ctr.reset();
        QZMainWindowCtr *ctr = makeController();
        ctr->setUpMainWindow();
        ctr->setCurrentSelectedStockItem(hkStock());
        ctr->holdControlR();
        grab(ctr->specWindow()->window(), QStringLiteral("sections-window-%1.png").arg(skin));
        ctr->popOptionalGroupWindowWithStock(hkStock(), 0);
        grab(ctr->optionalGroupWindow()->window(),
             QStringLiteral("watchlist-group-add-%1.png").arg(skin));
        // Type 1 gives the remove dialog, type 0 above the add dialog.
        ctr->popOptionalGroupWindowWithStock(hkStock(), 1);
        grab(ctr->optionalGroupWindow()->window(),
             QStringLiteral("watchlist-group-remove-%1.png").arg(skin));
    }
}

} // namespace
