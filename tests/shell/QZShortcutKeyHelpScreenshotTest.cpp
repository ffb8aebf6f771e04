#include "shell/QZShortcutKeyHelpVC.h"
#include "shell/QZShortcutKeyWC.h"
#include "shell/ShortcutKeyHelp.h"
#include "tests/support/QZScreenshotFixture.h"

#include "common/QZSkinThemeManager.h"
#include "uikit/views/QZAlertRowColorTbView.h"

#include <QDialog>
#include <QTest>

#include <gtest/gtest.h>

namespace {

class ShortcutHelpShotBase : public ::testing::Test
{
};

// Pictures of the shortcut help window for people, one per skin, with a row
// of each table selected.
class QZShortcutKeyHelpScreenshot : public qz::test::ScreenshotFixture<ShortcutHelpShotBase>
{
protected:
    void TearDown() override { QZSkinThemeManager::shareSkinManager()->switchThemeStyleByID(0); }

    void shoot(qint64 skinID, const QString &fileName)
    {
        QZSkinThemeManager::shareSkinManager()->switchThemeStyleByID(skinID);
        qz::ShortcutKeyHelp help;
        help.showShortcutKeyHelp();
        QDialog *window = help.shortcutKeyWindow()->window();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
        QZShortcutKeyHelpVC *vc = help.shortcutHelpVC();
        for (QZTableView *table : {static_cast<QZTableView *>(vc->tableView()),
                                   static_cast<QZTableView *>(vc->numsTableView())}) {
            const int row = table == vc->tableView() ? 11 : 2;
            QTest::mouseClick(table, Qt::LeftButton, {}, table->rectOfRow(row).center().toPoint());
        }
        QTest::qWait(100);
        EXPECT_TRUE(window->grab().save(screenshotPath(fileName)));
        window->close();
    }
};

TEST_F(QZShortcutKeyHelpScreenshot, InEachSkin)
{
    shoot(0, QStringLiteral("shortcut-help-white.png"));
    shoot(1, QStringLiteral("shortcut-help-dark.png"));
}

} // namespace
