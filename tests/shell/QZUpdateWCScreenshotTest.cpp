/*
 * Renders the update prompt and the about window in two skins and saves each as a PNG. The base
 * class fills the shared client config before the test, then clears it and resets the skin. Its
 * grab helper gets the path through a virtual method, which the derived class answers from the
 * screenshot fixture wrapped around the base. Only exposure and saving are checked, not how the
 * pictures look.
 */
#include "common/QZSkinThemeManager.h"
#include "session/config/QZClientConfig.h"
#include "shell/QZAboutWinCtr.h"
#include "shell/QZUpdateWC.h"
#include "tests/support/QZScreenshotFixture.h"

#include <QTest>

#include <gtest/gtest.h>

namespace {

class QZUpdateScreenshotBase : public ::testing::Test
{
protected:
    void SetUp() override
    {
        QZClientConfig *config = QZClientConfig::shareClientConfig();
        config->setUpdateTitle(QStringLiteral("版本更新 2.1.0"));
        config->setUpdateContent(
            QStringLiteral("1. 行情推送更稳定\n2. 自选股同步更快\n3. 修复已知问题"));
    }
    void TearDown() override
    {
        QZClientConfig *config = QZClientConfig::shareClientConfig();
        config->setUpdateTitle(QString());
        config->setUpdateContent(QString());
        // The skin manager is shared and the test ends on skin 1, so later tests would otherwise
        // start dark.
        QZSkinThemeManager::shareSkinManager()->switchThemeStyleByID(0);
    }

    void grabWindow(QWidget *window, const QString &fileName)
    {
        window->show();
        // A failure returns from this helper alone; the caller's loop goes on to the next window.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
        QTest::qWait(100);
        EXPECT_TRUE(window->grab().save(screenshotPathFor(fileName)));
        window->close();
    }
    virtual QString screenshotPathFor(const QString &fileName) const = 0;
};

// Pictures of the update prompt and the about window for people, per skin.
class QZUpdateWCScreenshot : public qz::test::ScreenshotFixture<QZUpdateScreenshotBase>
{
protected:
    QString screenshotPathFor(const QString &fileName) const override
    {
        return screenshotPath(fileName);
    }
};

TEST_F(QZUpdateWCScreenshot, OptionalAndForcedPromptsAndTheAboutWindowInEachSkin)
{
    const struct
    {
        qint64 skin;
        const char *name;
    } skins[] = {{0, "white"}, {1, "dark"}};
    for (const auto &skin : skins) {
        QZSkinThemeManager::shareSkinManager()->switchThemeStyleByID(skin.skin);
        for (bool forced : {false, true}) {
            QZUpdateWC prompt;
            // grabWindow closes the prompt, and closing a forced one runs this handler; left
            // empty, it lets the test process carry on.
            prompt.setTerminateHandler([] {});
            prompt.setForceUpdate(forced);
            prompt.setTargetVerson(QStringLiteral("2.1.0"));
            grabWindow(&prompt, QStringLiteral("update-%1-%2.png")
                                    .arg(forced ? "forced" : "optional", skin.name));
        }
        QZAboutWinCtr about;
        grabWindow(&about, QStringLiteral("about-%1.png").arg(skin.name));
    }
}

} // namespace
