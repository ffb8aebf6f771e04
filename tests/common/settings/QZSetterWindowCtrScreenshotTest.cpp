/*
 * Saves pictures of the settings window and of the colour well's palette to the paths
 * screenshotPath gives. The window is pictured twice for each skin: grabbed as a widget, then cut
 * out of the screen with a popup list open. The tests check that each picture was saved and do not
 * compare its contents.
 */
#include "tests/common/settings/QZSetterTestFixture.h"
#include "tests/support/QZScreenshotFixture.h"

#include "common/settings/QZColorPickerView.h"
#include "common/settings/QZColorPopover.h"
#include "common/settings/QZBaseSettingVC.h"
#include "common/settings/QZColorWell.h"
#include "common/settings/QZSetterWindowCtr.h"

#include <QDir>
#include <QPixmap>
#include <QScreen>

// Pictures of the settings window for people, one per skin.
class QZSetterWindowCtrScreenshot : public qz::test::ScreenshotFixture<QZSetterFixture>
{
protected:
    void shoot(qint64 skinID, const QString &fileName, const QString &openListFileName)
    {
        // The skin is switched before the controller exists, so the window and its pages are built
        // under it.
        applySkin(skinID);
        QZSetterWindowCtr controller;
        controller.baseSettingClick();
        QWidget *window = controller.window();
        window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
        QTest::qWait(100);
        EXPECT_TRUE(window->grab().save(screenshotPath(fileName)));

        // The push frequency list open over the page, taken from the screen so
        // the list window shows.
        auto *page = qobject_cast<QZBaseSettingVC *>(controller.currentViewController());
        // A failed ASSERT leaves only this helper, so a failure for the white skin does not stop
        // the call for the dark one.
        ASSERT_NE(page, nullptr);
        QTest::mouseClick(page->offerFrequencyBtn(), Qt::LeftButton);
        QTest::qWait(150);
        const QRect frame = window->frameGeometry();
        // Window id 0 stands for the whole screen; the frame rectangle cuts out the settings
        // window with its title bar.
        const QPixmap screen = window->screen()->grabWindow(0, frame.x(), frame.y(), frame.width(),
                                                            frame.height());
        EXPECT_TRUE(screen.save(screenshotPath(openListFileName)));
        // The list is a window of its own, so it is closed before the settings window.
        page->offerFrequencyBtn()->hidePopup();
        window->close();
    }

};

TEST_F(QZSetterWindowCtrScreenshot, BasicPageInEachSkin)
{
    shoot(0, QStringLiteral("settings-white.png"), QStringLiteral("settings-white-list.png"));
    shoot(1, QStringLiteral("settings-dark.png"), QStringLiteral("settings-dark-list.png"));
}

TEST_F(QZSetterWindowCtrScreenshot, ColourWellPalette)
{
    QWidget host;
    host.resize(260, 60);
    QZColorWell well(&host);
    well.setGeometry(108, 8, 44, 23);
    well.setColor(QZColorWell::colorsForPopover().at(2));
    host.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&host));
    QTest::mouseClick(&well, Qt::LeftButton);
    ASSERT_TRUE(well.isPopoverShown());
    QTest::qWait(100);
    EXPECT_TRUE(well.popover()->grab().save(screenshotPath(QStringLiteral("color-well-palette.png"))));
    // The popover is closed while the well and its host still exist; both are locals that end with
    // the test.
    well.popover()->close();
}
