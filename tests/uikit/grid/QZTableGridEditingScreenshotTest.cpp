/*
 * Shows a grid cell with its text editor open and saves one picture per skin. shoot() fills a
 * four-column grid from a test source, with a delegate that allows editing, and selects one cell.
 * A key press sent to the grid opens the editor, and more text then goes straight into the line
 * edit before the grab. The window, data, selection and focus are all set up before the key is
 * sent.
 */
#include "tests/common/settings/QZSetterTestFixture.h"
#include "tests/support/QZScreenshotFixture.h"
#include "tests/uikit/grid/QZTableGridTestSupport.h"

#include "common/QZSkinThemeManager.h"
#include "common/QZThemeKeys.h"
#include "uikit/grid/QZTableGridContentView.h"
#include "uikit/grid/QZTableGridHeaderView.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QTest>

namespace {

QColor gridEditShotColor(const char *key)
{
    return QZSkinThemeManager::shareSkinManager()->colorForName(key);
}

// A watchlist's note and target columns, a note being typed into row 2.
class QZTableGridEditingScreenshot : public qz::test::ScreenshotFixture<QZSetterFixture>
{
protected:
    void shoot(qint64 skinID, const QString &fileName)
    {
        applySkin(skinID);
        qz::test::GridTestSource source;
        source.rows = 6;
        source.storesValues = true;
        // The value lambda holds this array by reference. It is declared before the grid, as the
        // source and delegate are, so all three are still there when the grid is destroyed.
        const char *const names[] = {"腾讯控股", "阿里巴巴-SW", "美团-W", "小米集团-W", "汇丰控股", "友邦保险"};
        source.value = [&](qint64 c, qint64 r) -> QVariant {
            switch (c) {
            case 0: return QStringLiteral("%1").arg(700 + r * 111, 5, 10, QLatin1Char('0'));
            case 1: return QString::fromUtf8(names[r % 6]);
            case 2: return QString::number(50 + r * 13.7, 'f', 2);
            // Odd rows carry a note and even ones an empty string, so row 2, the one edited below,
            // starts out blank between two filled rows.
            default: return r % 2 ? QString::fromUtf8("等回调再加仓") : QString();
            }
        };
        qz::test::GridRecordingDelegate delegate;
        delegate.allowEditing = true;
        QZTableGrid grid;
        grid.setDataSource(&source);
        grid.setDelegate(&delegate);
        grid.setRowHeight(24);
        grid.setSelectedColor(gridEditShotColor(qz::kTheme_grid_selected));
        grid.setBackgroundColor(gridEditShotColor(qz::kTheme_grid_item));
        grid.setGridColor(gridEditShotColor(qz::kTheme_l_grid));
        QZTableGridHeaderView *header = grid.columnHeaderView();
        header->setGridColor(gridEditShotColor(qz::kTheme_f_main));
        header->setTextColor(gridEditShotColor(qz::kTheme_t_explain));
        header->setBgColor(gridEditShotColor(qz::kTheme_kmain_bg2));
        const char *const titles[] = {"代码", "名称", "现价", "备注"};
        auto columns = qz::test::makeGridColumns({76, 110, 70, 180});
        for (int c = 0; c < 4; ++c) {
            (*columns)[c]->setTitle(QString::fromUtf8(titles[c]));
            (*columns)[c]->dataCell()->setTextColor(gridEditShotColor(qz::kTheme_t_main));
        }
        (*columns)[2]->dataCell()->setAlignment(1);
        (*columns)[2]->headerCell()->setAlignment(1);
        grid.setGridColumns(columns);
        grid.resize(436, 25 + 24 * 6);
        grid.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&grid));
        grid.activateWindow();
        grid.reloadData();
        grid.setSelectedColumnIndexes(qz::QZIndexSet(3));
        grid.setSelectedRowIndexes(qz::QZIndexSet(2));
        grid.setFocus();
        // This key goes to the grid, not to an editor; the assertion below stops the shot if no
        // visible editor came of it.
        QTest::keyClick(&grid, Qt::Key_1, Qt::NoModifier);
        QLineEdit *editor = grid.contentView()->fieldEditor();
        ASSERT_TRUE(editor && editor->isVisible());
        // insert() writes at the cursor and replaces only selected text, so it adds to what the
        // line edit holds where setText() would start anew.
        editor->insert(QString::fromUtf8("8元止盈"));
        QTest::qWait(50);
        EXPECT_TRUE(grid.grab().save(screenshotPath(fileName)));
        // Editing ends while the source and the delegate are still attached; only then is the
        // delegate taken off.
        grid.endEditing();
        grid.setDelegate(nullptr);
    }
};

TEST_F(QZTableGridEditingScreenshot, ACellBeingEditedInEachSkin)
{
    shoot(0, QStringLiteral("grid-editing-white.png"));
    shoot(1, QStringLiteral("grid-editing-dark.png"));
}

} // namespace
