// Pictures of the main window's menu commands, one per skin: the skin menu
// open over the top bar, the application menu open, the disclaimer window
// and the shortcut list opened from the menu.

#include "tests/shell/mainwindow/QZMainWindowCtrTestFixture.h"

#include "shell/QZAppDelegate.h"
#include "shell/QZStatusBarView.h"
#include "tests/support/QZScreenshotFixture.h"

#include "shell/mainwindow/QZDisclaimertWinCtrl.h"

#include <QDialog>
#include <QGuiApplication>
#include <QMenuBar>
#include <QScreen>
#include <QTest>

// Each shoot helper builds a main window in the given skin, opens one thing through the
// controller, waits until it is exposed, saves the picture and closes everything again. The
// helpers return void because the ASSERT macros need that.
class QZMainWindowCommandsScreenshot
    : public qz::test::ScreenshotFixture<qz::test::MainWindowCtrFixture>
{
protected:
    void TearDown() override
    {
        // The skin manager is shared between tests, so skin 0 is put back last; otherwise the dark
        // skin of the final picture would carry over.
        qz::test::MainWindowCtrFixture::TearDown();
        QZSkinThemeManager::shareSkinManager()->switchThemeStyleByID(0);
    }

    QWidget *showMainWindow(qint64 skinID)
    {
        // The sid is set before the window is built, and closeMainWindow clears it again.
        UserModel::currentUser()->setSid(QStringLiteral("screenshot"));
        QWidget *window = showBuiltWindow(skinID, QRect(60, 60, 1000, 640), recordingModules());
        // Runs the event loop for 150 ms so that pending layout and painting can finish.
        QTest::qWait(150);
        return window;
    }

    void closeMainWindow()
    {
        m_ctr->window()->close();
        // Dropping the controller lets the same test build a fresh window in the next skin.
        m_ctr.reset();
        UserModel::currentUser()->setSid(QString());
    }

    // The screen around an open pop-up menu: the pop-up is a window of its
    // own, so only the screen shows both.
    void shootScreen(QRect area, const QString &fileName)
    {
        QScreen *screen = QGuiApplication::primaryScreen();
        // Clipped to the primary screen, since a menu can reach past its edge.
        area = area.intersected(screen->geometry());
        // Window id 0 grabs the screen itself, including the separate pop-up window.
        const QPixmap shot = screen->grabWindow(0, area.x(), area.y(), area.width(), area.height());
        EXPECT_TRUE(shot.save(screenshotPath(fileName)));
    }

    void shootThemeMenu(qint64 skinID, const QString &fileName)
    {
        QWidget *window = showMainWindow(skinID);
        QMenu *menu = m_ctr->changeThemeMenu();
        // popup() returns at once, whereas a blocking exec() would hold the helper here until the
        // menu closed. The popper has to be in place before the click that uses it.
        m_ctr->setMenuPopper([](QMenu *popup, const QPoint &point) { popup->popup(point); });
        m_ctr->changeThemeBtnClick(m_ctr->changeThemeBtn());
        ASSERT_TRUE(QTest::qWaitForWindowExposed(menu));
        QTest::qWait(150);
        const QRect frame = window->geometry();
        const QRect menuRect = menu->geometry();
        // Takes the strip at the window's right edge, down to 16 pixels below the menu. For a
        // window at x 60 and 1000 wide, right() is 1059, so the strip starts at x 739.
        shootScreen(QRect(QPoint(frame.right() - 320, frame.top()),
                          QPoint(frame.right(), menuRect.bottom() + 16)),
                    fileName);
        menu->close();
        closeMainWindow();
    }

    void shootAppMenu(qint64 skinID, const QString &fileName)
    {
        QWidget *window = showMainWindow(skinID);
        // The application's own item at the menu's head, as the program has it.
        QZAppDelegate delegate;
        delegate.setMainWindowCtr(m_ctr.get());
        QMenu *menu = m_ctr->winMenuMain();
        QMenuBar *bar = m_ctr->mainMenuBar();
        // Activating the menu's own action in the bar makes it drop down, as a click on its title
        // would.
        bar->setActiveAction(menu->menuAction());
        ASSERT_TRUE(QTest::qWaitForWindowExposed(menu));
        QTest::qWait(150);
        const QRect frame = window->geometry();
        // The menu is a top-level window, so its geometry is in screen coordinates like the
        // frame's and the two can be combined.
        shootScreen(QRect(frame.topLeft(), QPoint(frame.left() + 360, menu->geometry().bottom() + 16)),
                    fileName);
        menu->close();
        closeMainWindow();
    }

    void shootDisclaimer(qint64 skinID, const QString &fileName)
    {
        showMainWindow(skinID);
        // The action is found by its object name, which must stay in step with the menu; findChild
        // gives null for an unknown name.
        m_ctr->winMenuMain()->findChild<QAction *>(QStringLiteral("menuDisclaimer"))->trigger();
        // Read only after the trigger, which runs the menu command before returning.
        QWidget *window = m_ctr->disclaimertWebWinCtrl()->window();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
        QTest::qWait(150);
        // The text takes the upper part; the rest is white.
        EXPECT_TRUE(window->grab(QRect(0, 0, window->width(), 400)).save(screenshotPath(fileName)));
        window->close();
        closeMainWindow();
    }

    void shootShortcutList(qint64 skinID, const QString &fileName)
    {
        showMainWindow(skinID);
        m_ctr->winMenuMain()->findChild<QAction *>(QStringLiteral("menuShortcutKeyHelp"))->trigger();
        QDialog *window = m_ctr->shortcutKeyWindow();
        // Stops before the pointer is used if the command opened no window.
        ASSERT_NE(window, nullptr);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
        QTest::qWait(150);
        // grab() renders the widget itself, so other windows on the screen can't show up in the
        // picture.
        EXPECT_TRUE(window->grab().save(screenshotPath(fileName)));
        window->close();
        closeMainWindow();
    }
};

// Skin 0 gives the white picture and skin 1 the dark one, in this test and the ones below.
TEST_F(QZMainWindowCommandsScreenshot, ThemeMenuInEachSkin)
{
    shootThemeMenu(0, QStringLiteral("main-window-theme-menu-white.png"));
    shootThemeMenu(1, QStringLiteral("main-window-theme-menu-dark.png"));
}

TEST_F(QZMainWindowCommandsScreenshot, ApplicationMenuInEachSkin)
{
    shootAppMenu(0, QStringLiteral("main-window-app-menu-white.png"));
    shootAppMenu(1, QStringLiteral("main-window-app-menu-dark.png"));
}

TEST_F(QZMainWindowCommandsScreenshot, DisclaimerInEachSkin)
{
    shootDisclaimer(0, QStringLiteral("disclaimer-window-white.png"));
    shootDisclaimer(1, QStringLiteral("disclaimer-window-dark.png"));
}

TEST_F(QZMainWindowCommandsScreenshot, ShortcutListFromTheMenuInEachSkin)
{
    shootShortcutList(0, QStringLiteral("main-window-shortcut-list-white.png"));
    shootShortcutList(1, QStringLiteral("main-window-shortcut-list-dark.png"));
}
