#include "tests/uikit/grid/QZTableGridTestSupport.h"

#include "platform/QZVirtualTime.h"
#include "uikit/grid/QZTableGridCellGeometry.h"
#include "uikit/grid/QZTableGridContentView.h"
#include "uikit/grid/QZTableGridFrameWriter.h"

#include <QPainter>
#include <QScrollBar>
#include <QTest>

#include <gtest/gtest.h>

using namespace qz::test;

namespace {

using qz::QZTableGridGeometry;

// Notes the order of the paint's questions.
class OrderSource : public GridTestSource
{
public:
    std::vector<std::pair<char, qint64>> asked; // ('w', row) will draw, ('b', row) blink, ('v', row) value
    void tableGridWillDrawRow(QZTableGrid *, qint64 row) override { asked.emplace_back('w', row); }
    QColor blinkBgColorForColumn(QZTableGrid *grid, qint64 c, qint64 r) override
    {
        asked.emplace_back('b', r);
        return GridTestSource::blinkBgColorForColumn(grid, c, r);
    }
    std::optional<QVariant> objectValueForColumn(QZTableGrid *grid, qint64 c, qint64 r) override
    {
        asked.emplace_back('v', r);
        return GridTestSource::objectValueForColumn(grid, c, r);
    }
};

class QZTableGridBlockPaintTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        grid.setDataSource(&source);
        grid.resize(430, 25 + 250);
    }

    // The content painted one cell at a time, each its fill, borders and text:
    // scrolling columns, then the frozen ones over them; each block's data
    // rows, the empty cells below them and the filler right of the columns.
    QImage paintCellByCell()
    {
        const QZTableGridGeometry g = grid.geometrySnapshot();
        const qz::QZTableGridDrawRange range = grid.contentView()->drawRange();
        QImage image(grid.viewport()->size(), QImage::Format_ARGB32_Premultiplied);
        image.fill(QColor(255, 0, 255));
        QPainter p(&image);
        p.translate(-grid.contentOffset());
        const QColor background = grid.backgroundColor();
        const QColor border = grid.gridColor();
        const QRectF visible = g.visibleRect();
        const auto paintBlock = [&](qint64 first, qint64 last) {
            if (first > last || first == kNF)
                return;
            for (qint64 row = range.firstRow; row <= range.lastRow; ++row) {
                for (qint64 column = first; column <= last; ++column) {
                    QColor bg = source.blink.count({column, row}) ? source.blink[{column, row}] : QColor();
                    if (!bg.isValid() && grid.selectedRowIndexes().contains(row))
                        bg = grid.selectedColor();
                    if (!bg.isValid())
                        bg = background;
                    QZTableGridCell cell(source.value(column, row).toString());
                    cell.setAlignment(column % 2 ? 1 : 0);
                    cell.drawWithFrame(p, g.frameOfCell(column, row), nullptr, bg, border);
                }
            }
            qint64 stop = 0;
            for (qint64 column = first; column <= last; ++column) {
                qint64 row = range.lastRow + 1;
                for (QRectF frame = g.frameOfCell(column, row); QZTableGridGeometry::intersects(frame, visible);
                     frame = g.frameOfCell(column, ++row)) {
                    QZTableGridCell empty;
                    empty.drawWithFrame(p, frame, nullptr, background, border);
                }
                stop = row;
            }
            QRectF right = g.rectOfColumn(g.numberOfColumns());
            if (!QZTableGridGeometry::intersects(right, visible))
                return;
            right.setWidth(visible.right() - right.x());
            for (qint64 row = g.firstRowBelowVisibleTop(); row < stop; ++row) {
                const QRectF r = g.rectOfRow(row);
                QZTableGridCell empty;
                empty.drawWithFrame(p, QRectF(right.x(), r.y(), right.width(), r.height()), nullptr, background,
                                    border);
            }
        };
        paintBlock(range.firstColumn, range.lastColumn);
        paintBlock(range.firstFrezdCol, range.lastFrezdCol);
        return image;
    }

    // Columns of widths between pixels, aligned left and right in turn, in
    // colours of their own, the fourth row selected.
    void showColouredGrid()
    {
        auto columns = makeGridColumns({70.5, 64.25, 90, 61.75, 80, 75.5, 66});
        for (size_t i = 0; i < columns->size(); ++i)
            (*columns)[i]->dataCell()->setAlignment(i % 2 ? 1 : 0);
        grid.setGridColumns(columns);
        grid.setBackgroundColor(QColor(250, 250, 250));
        grid.setGridColor(QColor(200, 0, 0));
        grid.setSelectedColor(QColor(190, 210, 250));
        grid.setSelectedRowIndexes(qz::QZIndexSet(3));
        grid.reloadData();
        grid.show();
    }

    // The viewport rendered twice with the rows written into the frame and
    // twice through the painter, at pixel ratios 1 and 2 (the second render
    // of each draws the texts kept from the first): the same pixels.
    void expectWrittenRowsAsPainted()
    {
        struct WritesOn
        {
            ~WritesOn() { qz::QZTableGridFrameWriter::setDirectWrites(true); }
        } restore;
        for (const int ratio : {1, 2}) {
            SCOPED_TRACE(ratio);
            const auto render = [&] {
                QImage image(grid.viewport()->size() * ratio, QImage::Format_ARGB32_Premultiplied);
                image.setDevicePixelRatio(ratio);
                image.fill(QColor(255, 0, 255));
                grid.viewport()->render(&image);
                return image;
            };
            qz::QZTableGridFrameWriter::setDirectWrites(false);
            render();
            const qint64 before = qz::QZTableGridFrameWriter::rowsWritten();
            const QImage painted = render();
            EXPECT_EQ(qz::QZTableGridFrameWriter::rowsWritten(), before);
            qz::QZTableGridFrameWriter::setDirectWrites(true);
            render();
            const QImage written = render();
            EXPECT_GT(qz::QZTableGridFrameWriter::rowsWritten(), before);
            EXPECT_TRUE(written == painted);
        }
    }

    static constexpr qint64 kNF = QZTableGrid::NotFound;
    QZVirtualTimeScope time;
    OrderSource source;
    QZTableGrid grid;
};

// Fills joined into runs of one colour and borders into long lines give the
// pixels of painting every cell on its own: blinking and selected cells,
// frozen columns over scrolled ones, widths between pixels, empty cells
// below the data and the filler right of it.
TEST_F(QZTableGridBlockPaintTest, JoinedFillsAndBordersGiveTheCellByCellPixels)
{
    struct Case
    {
        const char *name;
        qint64 rows;
        int scrollX;
        int scrollY;
    };
    for (const Case &c : {Case{"top", 40, 0, 0}, Case{"scrolled both ways", 40, 37, 24 * 5 + 7},
                          Case{"fewer rows than fit", 4, 0, 0}, Case{"at the right end", 40, 10000, 0}}) {
        SCOPED_TRACE(c.name);
        source.rows = c.rows;
        source.frozen = 2;
        source.blink = {{{0, 2}, QColor(250, 200, 200)}, {{3, 2}, QColor(250, 200, 200)},
                        {{4, 2}, QColor(200, 250, 200)}, {{5, 6}, QColor(200, 200, 250)}};
        showColouredGrid();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&grid));
        grid.horizontalScrollBar()->setValue(c.scrollX);
        grid.verticalScrollBar()->setValue(c.scrollY);
        const QImage joined = renderGridContent(grid);
        EXPECT_TRUE(joined == paintCellByCell());
    }
}

// Rows the grid writes straight into the frame come out as the painter
// paints them: blinking and selected rows, frozen columns, widths between
// pixels, texts kept from the paint before, at pixel ratios 1 and 2.
TEST_F(QZTableGridBlockPaintTest, RowsWrittenIntoTheFrameGiveThePaintersPixels)
{
    source.rows = 40;
    source.frozen = 2;
    source.blink = {{{0, 2}, QColor(250, 200, 200)}, {{4, 2}, QColor(200, 250, 200)}};
    showColouredGrid();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&grid));
    grid.horizontalScrollBar()->setValue(37);
    expectWrittenRowsAsPainted();
}

// Texts of other heights in one row (larger and smaller fonts) start and end
// on other scanlines than the rest: the row still comes out as painted.
TEST_F(QZTableGridBlockPaintTest, LinesOfOtherHeightsInARowAreWrittenAsPainted)
{
    source.rows = 40;
    source.frozen = 1;
    showColouredGrid();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&grid));
    QFont large = (*grid.gridColumns())[2]->dataCell()->font();
    large.setPixelSize(18);
    QFont small = large;
    small.setPixelSize(9);
    (*grid.gridColumns())[2]->dataCell()->setFont(large);
    (*grid.gridColumns())[4]->dataCell()->setFont(small);
    grid.horizontalScrollBar()->setValue(11);
    expectWrittenRowsAsPainted();
}

// A row's colours are asked after the data source heard it will be drawn,
// and its values after its colours.
TEST_F(QZTableGridBlockPaintTest, ARowIsAnnouncedBeforeItsColoursAndValues)
{
    source.rows = 5;
    grid.setGridColumns(makeGridColumns({100, 100, 100}));
    grid.reloadData();
    grid.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&grid));
    source.asked.clear();
    renderGridContent(grid);
    for (qint64 row = 0; row < 5; ++row) {
        SCOPED_TRACE(row);
        const auto first = [&](char kind) {
            for (size_t i = 0; i < source.asked.size(); ++i)
                if (source.asked[i] == std::make_pair(kind, row))
                    return i;
            return source.asked.size();
        };
        ASSERT_LT(first('v'), source.asked.size());
        EXPECT_LT(first('w'), first('b'));
        EXPECT_LT(first('b'), first('v'));
    }
}

} // namespace
