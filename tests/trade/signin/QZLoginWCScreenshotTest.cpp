// Pictures of the sign-in window for people: the account drop-down open and
// an error tip, in each skin.

#include "tests/trade/signin/QZLoginTestFixture.h"

#include "common/QZRememberedPassword.h"
#include "common/QZSkinThemeManager.h"
#include "tests/support/QZScreenshotFixture.h"
#include "trade/signin/QZLoginListVC.h"

#include <QPainter>

namespace {

const struct
{
    qint64 skin;
    const char *name;
} kLoginShotSkins[] = {{0, "white"}, {1, "dark"}};

class QZLoginWCScreenshot : public qz::test::ScreenshotFixture<qz::test::QZLoginTestFixture>
{
protected:
    void TearDown() override
    {
        QZSkinThemeManager::shareSkinManager()->switchThemeStyleByID(0);
        QZLoginTestFixture::TearDown();
    }

    // The window with its drop-down (a window of its own) painted where it
    // stands on the screen.
    QImage grab()
    {
        QImage image = window->grab().toImage();
        if (window->isDropDownOpen()) {
            QWidget *pop = window->popWindow();
            const QPoint at = pop->mapToGlobal(QPoint()) - window->mapToGlobal(QPoint());
            QPainter painter(&image);
            painter.drawPixmap(at, pop->grab());
        }
        return image;
    }
};

TEST_F(QZLoginWCScreenshot, AccountDropDownAndErrorTipInEachSkin)
{
    for (const auto &skin : kLoginShotSkins) {
        QZSkinThemeManager::shareSkinManager()->switchThemeStyleByID(skin.skin);
        clearDefaults();
        QZUserDefaults::standardUserDefaults()->setObject(
            QVariantList{
                QVariantMap{{"account", "13800000001"},
                            {"password", qz::QZRememberedPassword::seal(QStringLiteral("demo1234"))}},
                QVariantMap{{"account", "13800000003"}, {"password", ""}},
                QVariantMap{{"account", "13912345678"}, {"password", ""}},
            },
            QStringLiteral("QZAccountListKey"));
        openWindow();
        window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
        window->moreAccount();
        ASSERT_TRUE(window->isDropDownOpen());
        QTest::qWait(150);
        EXPECT_TRUE(grab().save(screenshotPath(QStringLiteral("signin-accounts-%1.png").arg(skin.name))));
        window->closeDropDown();

        window->otherWayLoginBtnClick();
        window->otherWayLoginBtnClick(); // back to the mainland kind, fields empty
        time.advance(0);
        window->txtAccount()->setText(QStringLiteral("13800000001"));
        window->loginAction(); // no password
        QTest::qWait(150);
        EXPECT_TRUE(grab().save(screenshotPath(QStringLiteral("signin-error-%1.png").arg(skin.name))));
        window.reset();
    }
}

TEST_F(QZLoginWCScreenshot, MailCompletionOpenedAgainInEachSkin)
{
    for (const auto &skin : kLoginShotSkins) {
        QZSkinThemeManager::shareSkinManager()->switchThemeStyleByID(skin.skin);
        clearDefaults();
        QZUserDefaults::standardUserDefaults()->setInteger(2, QStringLiteral("QZLoginAccountType"));
        openWindow();
        window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
        window->txtAccount()->setFocus();
        // The drop-down once for the typed address, withdrawn, then again:
        // the list must still be in it once the put-off deletes have run.
        QTest::keyClicks(window->txtAccount(), QStringLiteral("demo1@"));
        QTest::keyClick(window->txtAccount(), Qt::Key_Backspace);
        QTest::keyClicks(window->txtAccount(), QStringLiteral("@"));
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
        ASSERT_TRUE(window->isDropDownOpen());
        EXPECT_TRUE(
            grab().save(screenshotPath(QStringLiteral("signin-mail-%1.png").arg(skin.name))));
        window->closeDropDown();
        window.reset();
    }
}

} // namespace
