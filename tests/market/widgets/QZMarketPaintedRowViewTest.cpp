/*
 * Checks table rows that paint their cells themselves instead of holding a widget per cell. The
 * source hands the table a row view from a registered maker and fills it when the table reports
 * the row view as added. The tests set the source's rows, show and reload the table, wait until
 * the window is exposed, and then read the row's picture, its mark rectangles or the table's
 * selection. Their pixel areas and click points rest on the column widths 100, 120 and 80 from
 * SetUp.
 */
#include "tests/common/settings/QZSetterTestFixture.h"

#include "market/widgets/QZBaseMarketTableVc.h"
#include "market/widgets/QZMarketPaintedRowView.h"
#include "uikit/views/QZScrollView.h"
#include "uikit/views/QZTableDataSource.h"
#include "uikit/views/QZTableDelegate.h"
#include "uikit/views/QZTableView.h"

#include <QImage>
#include <QTest>

namespace {

using Row = QZMarketPaintedRowView;
using Cell = QZMarketPaintedRowView::Cell;

// Three columns of painted rows, each row's cells set by the test.
class PaintedRowsSource : public qz::QZTableDataSource, public qz::QZTableDelegate
{
public:
    explicit PaintedRowsSource(QZTableView *table) : m_table(table)
    {
        table->registerViewMaker(QStringLiteral("paintedRow"), [table] {
            auto *view = new Row(QRectF(0, 0, table->width(), 24), 24);
            QZTableView::setIdentifier(view, QStringLiteral("paintedRow"));
            return view;
        });
    }
    int numberOfRowsInTableView(QZTableView *) override { return int(rows.size()); }
    // No cell widgets: the row view paints its columns.
    QWidget *viewForTableColumn(QZTableView *, int, int) override { return nullptr; }
    QWidget *rowViewForRow(QZTableView *table, int) override
    {
        return table->makeViewWithIdentifier(QStringLiteral("paintedRow"));
    }
    // The row's content is set here and not in rowViewForRow, which ignores the row number. A view
    // that comes back for another row thus gets that row's cells and a bell callback with its
    // number, in place of the old ones.
    void tableViewDidAddRowView(QZTableView *, QWidget *rowView, int row) override
    {
        auto *view = qobject_cast<Row *>(rowView);
        view->setDefBgColor(QColor(Qt::white));
        view->setCells(rows.at(row));
        view->setBellClick([this, row] { bells.append(row); });
    }
    QList<QList<Cell>> rows;
    QList<int> bells;

private:
    QZTableView *m_table;
};

class QZMarketPaintedRowViewTest : public QZSetterFixture
{
protected:
    void SetUp() override
    {
        QZSetterFixture::SetUp();
        table = std::make_unique<QZBaseMarketTableVc>(QRectF(0, 0, 400, 25 + 24 * 4),
                                                      QStringList{"securityCode", "name", "lastPrice"},
                                                      QStringList{"代码", "名称", "最新价"}, 86, nullptr, nullptr, 711);
        // The columns span 0 to 100, 100 to 220 and 220 to 300, and the last 100 points of the 400
        // stay free.
        table->setColumnWidths({100, 120, 80});
        source = std::make_unique<PaintedRowsSource>(table->tableView());
        table->tableView()->setRowHeight(24);
        table->tableView()->setDataSource(source.get());
        table->tableView()->setDelegate(source.get());
    }
    void TearDown() override
    {
        // The table was given plain pointers to the source, and source, declared after table,
        // would be destroyed before it. So the table is detached and destroyed here, while the
        // source is still alive.
        table->tableView()->setDataSource(nullptr);
        table->tableView()->setDelegate(nullptr);
        table.reset();
        QZSetterFixture::TearDown();
    }
    Row *rowView(int row) { return qobject_cast<Row *>(table->tableView()->rowViewAtRow(row, false)); }
    // How many pixels of the area in the row's picture are near the colour.
    static int inked(const QImage &image, const QRect &area, const QColor &colour)
    {
        int count = 0;
        // QRect's bottom() and right() are the last row and column inside the area, hence the <=:
        // an area at x 220 of width 30 is read from 220 to 249.
        for (int y = area.top(); y <= area.bottom(); ++y)
            for (int x = area.left(); x <= area.right(); ++x) {
                const QColor c = image.pixelColor(x, y);
                // The channel differences are added up: the red (220, 0, 0) against white gives 35
                // + 255 + 255 = 545 and against the blue 440, both far above 90, while slightly
                // blended edge pixels still count.
                if (std::abs(c.red() - colour.red()) + std::abs(c.green() - colour.green())
                        + std::abs(c.blue() - colour.blue())
                    < 90)
                    ++count;
            }
        return count;
    }
    std::unique_ptr<QZBaseMarketTableVc> table;
    std::unique_ptr<PaintedRowsSource> source;
};

TEST_F(QZMarketPaintedRowViewTest, CellsAreDrawnInTheirColumnsAlignedAndNeverPastThem)
{
    const QColor red(220, 0, 0);
    const QColor blue(0, 0, 220);
    source->rows = {
        {Cell{"00700", blue, qz::TextAlignment::Left, Row::Mark::None},
         Cell{"一个很长很长很长很长很长的名称", red, qz::TextAlignment::Left, Row::Mark::None},
         Cell{"1.5", blue, qz::TextAlignment::Right, Row::Mark::None}},
    };
    table->show();
    table->tableView()->reloadData();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(table.get()));
    Row *row = rowView(0);
    ASSERT_NE(row, nullptr);
    const QImage picture = row->grab().toImage();
    const int h = picture.height() - 1;
    // The code at the left of its column, the price at the right of its own.
    EXPECT_GT(inked(picture, QRect(0, 0, 50, h), blue), 0);
    EXPECT_GT(inked(picture, QRect(260, 0, 40, h), blue), 0);
    // The left 30 points of the price column stay empty, which shows that the text is right
    // aligned.
    EXPECT_EQ(inked(picture, QRect(220, 0, 30, h), blue), 0);
    // The long name is cut inside its column: nothing red in the next one.
    EXPECT_GT(inked(picture, QRect(100, 0, 120, h), red), 0);
    EXPECT_EQ(inked(picture, QRect(220, 0, 80, h), red), 0);
    // The column comes first, then the row. Column 3 and row 1 do not exist here and give an empty
    // result.
    EXPECT_EQ(table->shownCell(1, 0)->text, source->rows[0][1].text);
    EXPECT_FALSE(table->shownCell(3, 0));
    EXPECT_FALSE(table->shownCell(0, 1));
}

TEST_F(QZMarketPaintedRowViewTest, ABellPressIsTheBellsAndAnyOtherPressSelectsTheRow)
{
    const Cell plain{"x", Qt::black, qz::TextAlignment::Left, Row::Mark::None};
    const Cell named{"腾讯控股", Qt::black, qz::TextAlignment::Left, Row::Mark::Bell};
    source->rows = {{plain, named, plain}, {plain, {"汇丰控股", Qt::black}, plain}};
    table->show();
    table->tableView()->reloadData();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(table.get()));
    QZTableView *tableView = table->tableView();
    const QRectF bell = rowView(0)->markRect(1);
    ASSERT_FALSE(bell.isEmpty());
    EXPECT_LE(bell.right(), tableView->rectOfColumn(1).right());
    // The bell takes the press for itself: the callback gets row 0 and the selection stays at -1,
    // none.
    QTest::mouseClick(rowView(0), Qt::LeftButton, {}, bell.center().toPoint());
    EXPECT_EQ(source->bells, QList<int>{0});
    EXPECT_EQ(tableView->selectedRow(), -1);
    // Beside the bell, and on a name without one: the row is selected.
    QTest::mouseClick(rowView(0), Qt::LeftButton, {}, QPoint(110, 12));
    EXPECT_EQ(tableView->selectedRow(), 0);
    EXPECT_TRUE(rowView(1)->markRect(1).isEmpty());
    // The same point that hit the bell in row 0 is plain row here, because this cell has no mark.
    QTest::mouseClick(rowView(1), Qt::LeftButton, {}, bell.center().toPoint());
    EXPECT_EQ(tableView->selectedRow(), 1);
    EXPECT_EQ(source->bells, QList<int>{0});
}

TEST_F(QZMarketPaintedRowViewTest, AReusedRowShowsItsNewCellsAndTheDelayMark)
{
    const Cell delayed{"00005", Qt::black, qz::TextAlignment::Left, Row::Mark::Delay};
    for (int r = 0; r < 40; ++r)
        source->rows.append({r == 30 ? delayed : Cell{QString::number(r), Qt::black}, Cell{}, Cell{}});
    table->show();
    table->tableView()->reloadData();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(table.get()));
    EXPECT_EQ(table->shownCell(0, 0)->text, "0");
    // The offset 24 * 29 = 696 puts row 29 at the top, so rows 29 to 32 are in view and row 30,
    // the one with the delay mark, is among them.
    table->tableviewScrollView()->setContentOffset({0, 24.0 * 29});
    ASSERT_NE(rowView(30), nullptr);
    EXPECT_EQ(rowView(30)->cellAt(0), delayed);
    EXPECT_EQ(table->shownCell(0, 31)->text, "31");
    // The mark lies at the right end of the code's column.
    const QRectF mark = rowView(30)->markRect(0);
    EXPECT_EQ(mark.right(), table->tableView()->rectOfColumn(0).right());
    EXPECT_EQ(mark.width(), Row::kDelayMarkSize);
    EXPECT_TRUE(rowView(31)->markRect(0).isEmpty());
}

} // namespace

namespace {

// A row that paints all of itself is opaque, and where its own background is
// not solid it shows the backdrop, never what was drawn there before.
TEST_F(QZMarketPaintedRowViewTest, ARowWithABackdropPaintsEveryPixel)
{
    source->rows = {{Cell{"1", Qt::black}, Cell{}, Cell{}}};
    table->show();
    table->tableView()->reloadData();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(table.get()));
    Row *row = rowView(0);
    ASSERT_NE(row, nullptr);
    // WA_OpaquePaintEvent tells Qt not to clear the area before painting. That is right only while
    // the row covers every pixel itself, so the attribute must come and go with the backdrop.
    EXPECT_FALSE(row->testAttribute(Qt::WA_OpaquePaintEvent));
    const QColor backdrop(10, 200, 30);
    row->setBackdrop(backdrop);
    EXPECT_TRUE(row->testAttribute(Qt::WA_OpaquePaintEvent));
    row->setBackgroundColor(QColor(0, 0, 0, 0));
    const QImage picture = row->grab().toImage();
    // Point (250, 12) lies in the third column, whose cell is empty, so nothing but background is
    // painted there.
    EXPECT_EQ(picture.pixelColor(250, 12), backdrop);
    row->setBackgroundColor(Qt::white);
    EXPECT_EQ(row->grab().toImage().pixelColor(250, 12), QColor(Qt::white));
    // An invalid colour takes the backdrop away.
    row->setBackdrop(QColor());
    EXPECT_FALSE(row->testAttribute(Qt::WA_OpaquePaintEvent));
}

} // namespace
