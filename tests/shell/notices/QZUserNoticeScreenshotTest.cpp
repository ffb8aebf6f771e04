// Pictures for people: a fill notice, and a price-alert notice with its buy
// and sell menu open, in each skin.

#include "common/QZSkinThemeManager.h"
#include "platform/QZUserNotificationCenter.h"
#include "shell/notices/QZUserNoticePresenter.h"
#include "shell/notices/QZUserNoticeWindow.h"
#include "tests/support/QZScreenshotFixture.h"

#include <QCoreApplication>
#include <QMenu>
#include <QPainter>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace {

class NoticeShotBase : public ::testing::Test
{
};

class QZUserNoticeScreenshot : public qz::test::ScreenshotFixture<NoticeShotBase>
{
protected:
    // Clears notices that an ASSERT in shoot may have left behind, deletes their windows and
    // returns to skin 0, as centre and skin manager are shared with the tests that follow.
    void TearDown() override
    {
        QZUserNotificationCenter::defaultUserNotificationCenter()->removeAllDeliveredNotifications();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QZSkinThemeManager::shareSkinManager()->switchThemeStyleByID(0);
    }

    // Takes both pictures in one skin. The skin is switched before any window is made, and the
    // presenter lives only for this call, so each skin starts with new windows. An ASSERT that
    // fails here ends this call alone; the other skin is still tried.
    void shoot(qint64 skinID, const QString &suffix)
    {
        QZSkinThemeManager::shareSkinManager()->switchThemeStyleByID(skinID);
        QZUserNotificationCenter *center = QZUserNotificationCenter::defaultUserNotificationCenter();
        qz::QZUserNoticePresenter presenter;

        QZUserNotification fill;
        fill.title = QStringLiteral("成交提醒");
        fill.informativeText = QStringLiteral("买入腾讯控股(00700),成交价格350.2,成交数量200股.");
        fill.actionButtonTitle = QStringLiteral("关闭");
        center->deliverNotification(fill);
        // The newest notice is last in the list, so this is the one just delivered.
        qz::QZUserNoticeWindow *fillWindow = presenter.windows().last();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(fillWindow));
        QTest::qWait(50);
        EXPECT_TRUE(fillWindow->grab().save(screenshotPath("notice-fill-" + suffix + ".png")));
        // The fill leaves before the alert arrives, so the alert stands alone at the top of the
        // screen.
        center->removeAllDeliveredNotifications();

        QZUserNotification alert;
        alert.title = QStringLiteral("2024-12-30 23:59:00");
        alert.subtitle = QStringLiteral("00700.HK 腾讯控股");
        alert.informativeText =
            QStringLiteral("腾讯控股(00700.HK)最新价350.20,已涨到您设置的预警价350.00.");
        alert.hasActionButton = true;
        alert.actionButtonTitle = QStringLiteral("交易");
        alert.otherButtonTitle = QStringLiteral("关闭");
        alert.alternateActionButtonTitles = {QStringLiteral("买入"), QStringLiteral("卖出")};
        alert.alwaysShowAlternateActionMenu = true;
        center->deliverNotification(alert);
        qz::QZUserNoticeWindow *alertWindow = presenter.windows().last();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(alertWindow));
        QTest::mouseClick(alertWindow->actionButton(), Qt::LeftButton);
        // The menu is a window of its own and does not appear in a grab of the notice, so it is
        // awaited and grabbed separately.
        QMenu *menu = alertWindow->actionMenu();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(menu));
        QTest::qWait(50);
        // The window and its open menu in one picture, the menu where it
        // drops from the button.
        const QPixmap windowShot = alertWindow->grab();
        const QPixmap menuShot = menu->grab();
        // The button's lower left corner in the window's coordinates, which is where the menu's
        // picture is placed.
        const QPoint menuAt = alertWindow->actionButton()->mapTo(
            alertWindow, QPoint(0, alertWindow->actionButton()->height()));
        // The picture grows when the menu reaches past the window: with a window 300 wide and a
        // menu 120 wide at x 220, it becomes 340.
        const int width = qMax(windowShot.width(), menuAt.x() + menuShot.width());
        const int height = qMax(windowShot.height(), menuAt.y() + menuShot.height());
        QPixmap picture(width, height);
        // A new QPixmap has undefined contents, so the area covered by neither picture must be
        // cleared.
        picture.fill(Qt::transparent);
        {
            // The inner block ends the painter before the pixmap is saved.
            QPainter painter(&picture);
            painter.drawPixmap(0, 0, windowShot);
            painter.drawPixmap(menuAt, menuShot);
        }
        EXPECT_TRUE(picture.save(screenshotPath("notice-alert-menu-" + suffix + ".png")));
        menu->close();
    }
};

TEST_F(QZUserNoticeScreenshot, InEachSkin)
{
    shoot(0, QStringLiteral("white"));
    shoot(1, QStringLiteral("dark"));
}

} // namespace
