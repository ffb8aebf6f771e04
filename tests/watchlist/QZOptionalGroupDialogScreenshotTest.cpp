// Pictures of the group dialogs and the new-group window, one per skin.

#include "common/QZSkinThemeManager.h"
#include "session/member/UserModel.h"
#include "tests/support/QZScreenshotFixture.h"
#include "tests/support/QZWatchlistSeed.h"
#include "watchlist/QZOptionalAddGroupWindow.h"
#include "watchlist/QZOptionalGroupOperateVC.h"
#include "watchlist/QZOptionalGroupWindow.h"
#include "watchlist/QZOptionalSubWindow.h"

#include <QLineEdit>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// Serves as the base that ScreenshotFixture wraps; the tests use the wrapped alias, which also
// gives them screenshotPath.
class QZOptionalGroupDialogScreenshotBase : public ::testing::Test
{
protected:
    // The skin belongs to a shared manager, so a run that ends on dark would colour later tests.
    // TearDown also runs after a failed assertion.
    void TearDown() override { QZSkinThemeManager::shareSkinManager()->switchThemeStyleByID(0); }
};

using QZOptionalGroupDialogScreenshot = qz::test::ScreenshotFixture<QZOptionalGroupDialogScreenshotBase>;

TEST_F(QZOptionalGroupDialogScreenshot, AddDeleteAndNewGroupInEachSkin)
{
    const QZStockItem stock = QZStockItem::itemWithCode("00700.HK", "腾讯控股", "10000");
    // The last value is the starting tick: here just the head row has it, while in the delete rows
    // below the group is ticked too.
    const QList<QZOptionalGroupOperateModel> addRows = {
        {"添加自选", "-1", QString(), true}, {"科技", "21", "6", false}, {"长线", "22", "7", false},
        {"港股通", "23", "8", false}};
    const QList<QZOptionalGroupOperateModel> deleteRows = {
        {"删除自选", "-1", QString(), true}, {"科技", "21", "6", true}};
    for (const QString &skin : {QStringLiteral("white"), QStringLiteral("dark")}) {
        // The skin is set before the windows are built, so they are created under it.
        QZSkinThemeManager::shareSkinManager()->switchThemeStyleByID(skin == "dark" ? 1 : 0);
        for (qint64 type : {QZOptionalGroupOperateVC::kAdd, QZOptionalGroupOperateVC::kDelete}) {
            QZOptionalGroupWindow popup(QStringLiteral("QZOptionalGroupWindow"), QRectF(0, 0, 296, 274));
            QZOptionalGroupOperateVC dialog(QStringLiteral("QZOptionalGroupOperateVC"), type, {});
            dialog.setStockItem(stock);
            dialog.setMenuArr(type == QZOptionalGroupOperateVC::kAdd ? addRows : deleteRows);
            popup.setContentView(dialog.view());
            popup.window()->show();
            // Lets the pending show, layout and paint events run before the window is grabbed.
            QTest::qWait(50);
            const QString name = type == QZOptionalGroupOperateVC::kAdd ? "add" : "delete";
            // Gives names such as watchlist-group-dialog-add-white.png. The check is that the file
            // could be written; the pixels are not compared.
            EXPECT_TRUE(popup.window()->grab().save(screenshotPath(QStringLiteral("watchlist-group-dialog-%1-%2.png").arg(name, skin))));
        }
        QZOptionalAddGroupWindow window(QStringLiteral("QZOptionalAddGroupWindow"), QZOptionalAddGroupWindow::kNewGroup);
        window.showModal(nullptr);
        // Eleven letters are one more than a group name may have, so the picture shows the window
        // in its error state.
        QTest::keyClicks(window.textField(), "abcdefghijk");
        QTest::qWait(50);
        EXPECT_TRUE(window.window()->grab().save(screenshotPath(QStringLiteral("watchlist-new-group-%1.png").arg(skin))));
    }
}

} // namespace
