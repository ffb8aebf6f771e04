/*
 * Renders a six-column quote grid in the middle of a column drag and saves one picture per skin.
 * shoot() builds the grid, then hands it a lambda through setDragExecutor() that stands in for a
 * real drag. dragColumnsWithEvent() leads to that lambda, which sends the header view an enter and
 * a move event, grabs the grid and paints the drag pixmap on top. The skin is applied first
 * because the colours are looked up as the setters are called.
 */
#include "tests/common/settings/QZSetterTestFixture.h"
#include "tests/support/QZScreenshotFixture.h"

#include "common/QZSkinThemeManager.h"
#include "common/QZThemeKeys.h"
#include "uikit/grid/QZGridColumn.h"
#include "uikit/grid/QZTableGrid.h"
#include "uikit/grid/QZTableGridCell.h"
#include "uikit/grid/QZTableGridContentView.h"
#include "uikit/grid/QZTableGridDataSource.h"
#include "uikit/grid/QZTableGridHeaderCell.h"
#include "uikit/grid/QZTableGridHeaderView.h"

#include <QDrag>
#include <QDropEvent>
#include <QPainter>
#include <QTest>

namespace {

QColor dragShotColor(const char *key)
{
    return QZSkinThemeManager::shareSkinManager()->colorForName(key);
}

// A short quote list whose columns the member may move.
class DragShotSource : public QZTableGridDataSource
{
public:
    std::optional<qint64> numberOfRowsInTableGrid(QZTableGrid *) override { return 6; }
    std::optional<QVariant> objectValueForColumn(QZTableGrid *, qint64 column, qint64 row) override
    {
        static const char *const names[] = {"腾讯控股", "阿里巴巴-SW", "美团-W", "小米集团-W", "汇丰控股", "友邦保险"};
        const double price = 50 + row * 13.7;
        switch (column) {
        // Padded to five digits: row 0 gives 00700 and row 5 gives 01255.
        case 0: return QStringLiteral("%1").arg(700 + row * 111, 5, 10, QLatin1Char('0'));
        case 1: return QString::fromUtf8(names[row % 6]);
        case 2: return QString::number(price, 'f', 2);
        // Both signs occur: row 0 gives (0 - 5) * 0.83 = -4.15 and row 2 gives (74 % 11 - 5) *
        // 0.83 = 2.49. The last % stays as text because no digit follows it.
        case 3: return QStringLiteral("%1%").arg(((row * 37) % 11 - 5) * 0.83, 0, 'f', 2);
        case 4: return QStringLiteral("%1万").arg(1200 + row * 377);
        default: return QStringLiteral("%1亿").arg(3.2 + row * 0.7, 0, 'f', 2);
        }
    }
    std::optional<bool> writeColumnsWithIndexes(QZTableGrid *, const qz::QZIndexSet &, QMimeData *) override
    {
        return true;
    }
    std::optional<bool> canMoveColumns(QZTableGrid *, const qz::QZIndexSet &, qint64) override { return true; }
};

class QZTableGridDragScreenshot : public qz::test::ScreenshotFixture<QZSetterFixture>
{
protected:
    // A fatal assertion in here returns from this method only, so a failure in the first skin does
    // not keep the second from being shot.
    void shoot(qint64 skinID, const QString &fileName)
    {
        applySkin(skinID);
        // Declared before the grid and so destroyed after it, which keeps the pointer given to
        // setDataSource() valid for the grid's whole life.
        DragShotSource source;
        QZTableGrid grid;
        grid.setDataSource(&source);
        grid.setRowHeight(24);
        grid.setSelectedColor(dragShotColor(qz::kTheme_grid_selected));
        grid.setBackgroundColor(dragShotColor(qz::kTheme_grid_item));
        grid.setGridColor(dragShotColor(qz::kTheme_l_grid));
        QZTableGridHeaderView *header = grid.columnHeaderView();
        header->setArrowColor(dragShotColor(qz::kTheme_t_explain));
        header->setGridColor(dragShotColor(qz::kTheme_f_main));
        header->setTextColor(dragShotColor(qz::kTheme_t_explain));
        header->setBgColor(dragShotColor(qz::kTheme_kmain_bg2));

        const char *const titles[] = {"代码", "名称", "现价", "涨跌幅", "成交量", "成交额"};
        const double widths[] = {76, 110, 80, 80, 90, 90};
        auto columns = std::make_shared<qz::QZGridColumnArray>();
        for (int c = 0; c < 6; ++c) {
            auto column = std::make_shared<QZGridColumn>(QStringLiteral("col%1").arg(c));
            column->setTitle(QString::fromUtf8(titles[c]));
            column->setCurrentWidth(widths[c]);
            if (c >= 2) {
                column->headerCell()->setAlignment(1);
                column->dataCell()->setAlignment(1);
            }
            column->dataCell()->setTextColor(dragShotColor(qz::kTheme_t_main));
            columns->push_back(column);
        }
        grid.setGridColumns(columns);
        grid.registerForDraggedTypes({});
        grid.resize(560, 25 + 24 * 6);
        grid.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&grid));
        grid.reloadData();
        grid.setSelectedRowIndexes(qz::QZIndexSet(1));
        grid.setSelectedColumnIndexes(qz::QZIndexSet(2));

        // "现价" picked up by its header and held over the left half of "成交量",
        // so the drop bar stands left of the dragged picture.
        const QPoint pressAt(76 + 110 + 40, 10);
        // Column 4 starts at 346 and is 90 wide, so its middle is 391 and x 390 is only just in
        // the left half. A changed width or offset can move the drop bar to the other side.
        const QPoint pointer(76 + 110 + 80 + 80 + 44, 16);
        QImage shot;
        grid.setDragExecutor([&](QDrag *drag) {
            // Over the header strip, where a column drag stays.
            QWidget *content = grid.columnHeaderView();
            // The same point is a header position for the events and a grid position for the
            // painting, which agree only while both widgets share their top left corner.
            const QPoint at = pointer;
            QDragEnterEvent enter(at, Qt::MoveAction, drag->mimeData(), Qt::LeftButton, Qt::NoModifier);
            QCoreApplication::sendEvent(content, &enter);
            QDragMoveEvent move(at, Qt::MoveAction, drag->mimeData(), Qt::LeftButton, Qt::NoModifier);
            QCoreApplication::sendEvent(content, &move);
            QTest::qWait(20);
            shot = grid.grab().toImage();
            // The platform shows the drag image under the pointer.
            QPainter p(&shot);
            p.drawPixmap(pointer - drag->hotSpot(), drag->pixmap());
            // Reports that nothing was dropped. The painter ends on this return too, before
            // shoot() saves the image.
            return Qt::IgnoreAction;
        });
        // A move with the left button held, not a button press: button() is NoButton and buttons()
        // carries the left one. x 226 is the middle of column 2, which spans 186 to 266.
        QMouseEvent press(QEvent::MouseMove, pressAt, grid.mapToGlobal(pressAt), Qt::NoButton, Qt::LeftButton,
                          Qt::NoModifier);
        grid.dragColumnsWithEvent(&press);
        ASSERT_FALSE(shot.isNull());
        EXPECT_TRUE(shot.save(screenshotPath(fileName)));
    }
};

TEST_F(QZTableGridDragScreenshot, AColumnDragWithItsDropBarInEachSkin)
{
    shoot(0, QStringLiteral("grid-drag-white.png"));
    shoot(1, QStringLiteral("grid-drag-dark.png"));
}

} // namespace
