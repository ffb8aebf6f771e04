/*
 * Checks how a table grid lays out, paints, scrolls and reports. Tests shape the answers of a data
 * source, install columns through useColumns, mostly show the grid and paint its content into an
 * image, then look at geometry, recorded draws, pixels or delegate calls. The fixture's grid is
 * 400 by 265, a header of 25 over ten rows of 24, and many expected numbers follow from that. New
 * counts in the source take effect with reloadData, and tests that count draws or calls clear the
 * counters after showing, since showing paints too.
 */
#include "tests/uikit/grid/QZTableGridTestSupport.h"

#include "platform/QZNotificationCenter.h"
#include "platform/QZVirtualTime.h"
#include "uikit/grid/QZTableGridContentView.h"
#include "uikit/grid/QZTableGridDelegate.h"
#include "uikit/grid/QZTableGridHeaderView.h"
#include "uikit/grid/QZTableGridScrollViewDelegate.h"

#include <QApplication>
#include <QPalette>
#include <QScrollBar>
#include <QTest>

#include <gtest/gtest.h>

using namespace qz::test;

namespace {

constexpr qint64 kGridNF = QZTableGrid::NotFound;

// Holds the data source, the grid and the columns for one test. The source is declared before the
// grid and so outlives it, as the grid is given a bare pointer; the virtual clock comes first of
// all, so it is in force before the grid is built.
class QZTableGridTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        grid.setDataSource(&source);
        grid.resize(400, 25 + 240);
    }

    // Columns of the given widths, the first one drawn by a recording cell.
    void useColumns(const std::vector<double> &widths)
    {
        columns = makeGridColumns(widths);
        (*columns)[0]->setDataCell(cell);
        // Column 0 alone gets the recording cell, so cell->draws holds no other column. The
        // columns must be set before the reload, which changes nothing in a grid without columns.
        grid.setGridColumns(columns);
        grid.reloadData();
    }

    QZVirtualTimeScope time;
    GridTestSource source;
    QZTableGrid grid;
    qz::QZGridColumnList columns;
    std::shared_ptr<RecordingGridCell> cell = std::make_shared<RecordingGridCell>();
};

TEST_F(QZTableGridTest, NewGridSelectsColumnAndRowZeroWithoutData)
{
    QZTableGrid fresh;
    EXPECT_EQ(fresh.selectedColumnIndexes(), qz::QZIndexSet(0));
    EXPECT_EQ(fresh.selectedRowIndexes(), qz::QZIndexSet(0));
    EXPECT_TRUE(fresh.allowsMultipleSelection());
    EXPECT_EQ(fresh.rowHeight(), 24.0);
    EXPECT_EQ(fresh.numberOfRows(), 0);
    EXPECT_TRUE(fresh.gridColumns() && fresh.gridColumns()->empty());
    EXPECT_EQ(fresh.headerRectOfCorner(), QRectF(0, 0, 0, 25));
}

TEST_F(QZTableGridTest, ReloadWithoutColumnsChangesNoCountAndNoSize)
{
    grid.show();
    // Taken after show, so that the layout done by showing is not mistaken for an effect of the
    // reload.
    const QSizeF before = grid.contentView()->frameSize();
    source.rows = 500;
    grid.reloadData();
    EXPECT_EQ(grid.numberOfRows(), 0);
    EXPECT_EQ(grid.numberOfColumns(), 0);
    EXPECT_EQ(grid.contentView()->frameSize(), before);
}

TEST_F(QZTableGridTest, ReloadReadsTheCountsAndSizesTheContent)
{
    source.rows = 3;
    useColumns({80, 90});
    EXPECT_EQ(grid.numberOfColumns(), 2);
    EXPECT_EQ(grid.numberOfFreezedColumns(), 0);
    // Shorter and narrower than the grid: the content fills the visible area.
    EXPECT_EQ(grid.contentView()->frameSize(), QSizeF(400, 240));
    source.rows = 100;
    source.frozen = 1;
    grid.setRowHeight(30); // stored only: the next reload sizes with it
    EXPECT_EQ(grid.contentView()->frameSize(), QSizeF(400, 240));
    grid.reloadData();
    EXPECT_EQ(grid.numberOfFreezedColumns(), 1);
    // 100 rows of 30 make 3000; the two columns add up to 170 and the width stays that of the
    // visible area.
    EXPECT_EQ(grid.contentView()->frameSize(), QSizeF(400, 3000));
}

TEST_F(QZTableGridTest, ColumnsBeyondTheModelsFallBackTo60PtAndALetter)
{
    // The source claims five columns while only two have models, so columns 2 to 4 live on
    // fallbacks; column 3 is named D, counting from A at 0.
    source.columns = 5;
    useColumns({80, 90});
    EXPECT_EQ(grid.widthForColumn(1), 90);
    EXPECT_EQ(grid.widthForColumn(3), 60);
    EXPECT_EQ(grid.headerStringForColumn(1), QStringLiteral("T1"));
    EXPECT_EQ(grid.headerStringForColumn(3), QStringLiteral("D"));
    source.headers[1] = QStringLiteral("from source");
    EXPECT_EQ(grid.headerStringForColumn(1), QStringLiteral("from source"));
    source.extraWidth = 45;
    EXPECT_EQ(grid.widthForColumn(3), 45);
    // An answer for a column that has a model is stored as its width.
    EXPECT_EQ(grid.setWidthForColumn(1), 45);
    EXPECT_EQ((*columns)[1]->currentWidth(), 45);
    EXPECT_EQ(grid.headerStringForRow(4), QStringLiteral("5"));
}

TEST_F(QZTableGridTest, GridGeometryFollowsTheScrollOffset)
{
    source.rows = 100;
    source.frozen = 1;
    useColumns({100, 150, 150, 150});
    grid.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&grid));
    // In grid coordinates, header included: the rect covers content y 72 to 144, which is rows 3
    // to 5 with the lower edge on the top of row 6. The closed interval takes that row in as well,
    // hence start 3 and length 4.
    EXPECT_EQ(grid.rowsInRect(QRectF(0, 25 + 3 * 24, 10, 3 * 24)), (qz::QZTableGridRowRange{3, 4}));
    grid.scrollRowToVisible(100); // equal to the row count: nothing
    EXPECT_EQ(grid.contentOffset(), QPointF(0, 0));
    grid.scrollRowToVisible(40);
    // Both rects are in the same coordinates, and the checks ask only that row 40 lies wholly
    // inside, not where the scroll stopped.
    const QRectF visible = grid.visibleRect();
    const QRectF row = grid.rectOfRow(40);
    EXPECT_GE(row.top(), visible.top());
    EXPECT_LE(row.bottom(), visible.bottom());
    EXPECT_EQ(grid.rowAtPoint(QPointF(5, row.center().y())), 40);
    // Column 1 covers 100 to 250 unscrolled and -20 to 130 after the move, so x 50 lies on both
    // columns and x 110 on column 1 alone.
    grid.setContentOffset(QPointF(120, grid.contentOffset().y()));
    // The frozen column wins over column 1 scrolled beneath it.
    EXPECT_EQ(grid.columnAtPoint(QPointF(50, 10)), 0);
    EXPECT_EQ(grid.columnAtPoint(QPointF(110, 10)), 1);
    EXPECT_EQ(grid.rectOfColumn(1).x(), 100 - 120);
}

TEST_F(QZTableGridTest, CellColourPrecedence)
{
    // The cases walk down the order blink, selection, source, grid, white. An invalid QColor
    // stands for no answer, and lower-ranked colours are mostly filled in too, so a wrong order
    // shows up as a wrong colour.
    struct Case
    {
        const char *name;
        QColor blink;
        bool selected;
        QColor selectedColor;
        QColor dataSource;
        QColor grid;
        QColor expected;
    };
    const QColor red(220, 0, 0), yellow(240, 220, 0), blue(0, 0, 200), grey(90, 90, 90);
    const Case cases[] = {
        {"blink wins in a selected row", red, true, yellow, blue, grey, red},
        {"selection over the source's colour", QColor(), true, yellow, blue, grey, yellow},
        {"source's colour over the grid's", QColor(), false, yellow, blue, grey, blue},
        {"grid's colour", QColor(), false, yellow, QColor(), grey, grey},
        {"white when all are nil", QColor(), false, QColor(), QColor(), QColor(), QColor(Qt::white)},
        {"nil selection colour falls through", QColor(), true, QColor(), blue, grey, blue},
    };
    useColumns({100, 100});
    grid.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&grid));
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one source, so the answers of the case before must go first.
        source.blink.clear();
        source.background.clear();
        if (c.blink.isValid())
            source.blink[{0, 2}] = c.blink;
        if (c.dataSource.isValid())
            source.background[{0, 2}] = c.dataSource;
        grid.setSelectedRowIndexes(c.selected ? qz::QZIndexSet(2) : qz::QZIndexSet());
        grid.setSelectedColor(c.selectedColor);
        grid.setBackgroundColor(c.grid);
        grid.setGridColor(QColor(0, 160, 0));
        // Repaints may have been recorded while the colours were being set; only the render below
        // counts.
        cell->draws.clear();
        renderGridContent(grid);
        const RecordingGridCell::Draw *draw = cell->drawAt(QRectF(0, 48, 100, 24));
        ASSERT_NE(draw, nullptr);
        EXPECT_EQ(draw->bg, c.expected);
        EXPECT_EQ(draw->border, QColor(0, 160, 0));
        EXPECT_EQ(draw->text, QStringLiteral("0:2"));
    }
}

TEST_F(QZTableGridTest, OnlyTheVisibleCellsAreAsked)
{
    source.rows = 50000;
    useColumns({100, 100, 100, 100, 100, 100});
    grid.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&grid));
    grid.setContentOffset(QPointF(0, 24 * 30000));
    // Showing and scrolling can paint and ask for values as well, so the count starts here. Of the
    // 300000 cells, between 40 and 44 may be asked for.
    source.valueCalls = 0;
    cell->draws.clear();
    renderGridContent(grid);
    // 11 rows meet the 240-pt view (the closed interval adds one), 4 columns.
    EXPECT_LE(source.valueCalls, 11 * 4);
    EXPECT_GE(source.valueCalls, 10 * 4);
    ASSERT_FALSE(cell->draws.empty());
    EXPECT_EQ(cell->draws.front().text, QStringLiteral("0:30000"));
}

TEST_F(QZTableGridTest, MissingValuesWarnOncePerPaint)
{
    // Static, because a message handler is a plain function pointer: the lambda cannot capture,
    // but it can reach a static. It is set back to 0 for repeated runs in one process.
    static int warnings = 0;
    warnings = 0;
    source.answersValues = false;
    useColumns({100, 100});
    grid.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&grid));
    // Installed only after the grid is shown, so the paints from showing add no warnings. The
    // handler is process-wide and swallows other messages while it is in place.
    const QtMessageHandler previous = qInstallMessageHandler([](QtMsgType, const QMessageLogContext &, const QString &text) {
        if (text.contains(QStringLiteral("does not implement tableGrid:objectValueForColumn:row:")))
            ++warnings;
    });
    cell->draws.clear();
    renderGridContent(grid);
    renderGridContent(grid);
    // Put back before the checks, since a failed ASSERT returns at once and would leave the
    // handler installed.
    qInstallMessageHandler(previous);
    EXPECT_EQ(warnings, 2);
    ASSERT_FALSE(cell->draws.empty());
    EXPECT_EQ(cell->draws.front().text, QString());
}

TEST_F(QZTableGridTest, HoverLineOrTintOnTheRowUnderThePointer)
{
    // Empty strings keep glyphs out of the sampled pixels.
    source.value = [](qint64, qint64) { return QVariant(QString()); };
    useColumns({100, 100});
    grid.setBackgroundColor(QColor(255, 255, 255));
    grid.setGridColor(QColor(0, 160, 0));
    grid.setAllowHoverState(true);
    grid.setHoverStateType(1);
    grid.setHoverColor(QColor(200, 0, 0));
    grid.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&grid));
    QWidget *view = grid.viewport();
    QTest::mouseMove(view, QPoint(50, 3 * 24 + 10));
    EXPECT_EQ(grid.contentView()->lastMouseHoverRow(), 3);

    QImage image = renderGridContent(grid);
    // The line is one pixel high and takes the place of the grid line: row 3 ends at y 95, and y
    // 94 is background again.
    EXPECT_EQ(image.pixelColor(50, 4 * 24 - 1), QColor(200, 0, 0));
    EXPECT_EQ(image.pixelColor(50, 4 * 24 - 2), QColor(255, 255, 255));

    // Type 0: the whole row tinted at 10 %.
    grid.setHoverStateType(0);
    image = renderGridContent(grid);
    const QColor tint = image.pixelColor(50, 3 * 24 + 10);
    // 10 % of (200, 0, 0) over white.
    EXPECT_NEAR(tint.red(), 0.9 * 255 + 0.1 * 200, 2);
    EXPECT_NEAR(tint.green(), 0.9 * 255, 2);
    EXPECT_NEAR(tint.blue(), 0.9 * 255, 2);
    EXPECT_EQ(image.pixelColor(50, 2 * 24 + 10), QColor(255, 255, 255));

    // No hover colour: the platform's selection colour.
    QPalette palette = QApplication::palette();
    // The application palette outlives the test, so it is restored right after the render, ahead
    // of the check.
    const QPalette saved = palette;
    palette.setColor(QPalette::Active, QPalette::Highlight, QColor(0, 0, 255));
    QApplication::setPalette(palette);
    grid.setHoverColor(QColor());
    grid.setHoverStateType(1);
    image = renderGridContent(grid);
    QApplication::setPalette(saved);
    EXPECT_EQ(image.pixelColor(50, 4 * 24 - 1), QColor(0, 0, 255));

    // Below the rows the hover ends; leaving the view keeps the last one.
    source.rows = 5;
    // Five rows end at y 120, so y 168 further down has no row under it.
    grid.reloadData();
    QTest::mouseMove(view, QPoint(50, 2 * 24 + 5));
    EXPECT_EQ(grid.contentView()->lastMouseHoverRow(), 2);
    QTest::mouseMove(view, QPoint(50, 7 * 24));
    EXPECT_EQ(grid.contentView()->lastMouseHoverRow(), kGridNF);
    QTest::mouseMove(view, QPoint(50, 1 * 24 + 5));
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(view, &leave);
    EXPECT_EQ(grid.contentView()->lastMouseHoverRow(), 1);
}

TEST_F(QZTableGridTest, EmptyBorderedCellsFillBelowAndRightOfTheData)
{
    source.value = [](qint64, qint64) { return QVariant(QString()); };
    const QColor bg(0, 200, 0), line(200, 0, 0);
    struct Case
    {
        const char *name;
        qint64 rows;
    };
    for (const Case &c : {Case{"three rows", 3}, Case{"no rows", 0}, Case{"more rows than fit", 100}}) {
        SCOPED_TRACE(c.name);
        source.rows = c.rows;
        useColumns({100, 120});
        grid.setBackgroundColor(bg);
        grid.setGridColor(line);
        grid.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&grid));
        const QImage image = renderGridContent(grid);
        // Taken from the image, not from the source: at a height of 240 this is row 9 even when
        // the source has three rows or none.
        const int lastVisibleRow = (image.height() - 1) / 24;
        for (int row = 0; row <= lastVisibleRow; ++row) {
            const int mid = row * 24 + 12;
            // The last pixel row of a cell carries its border. Row 9 has it at 239, just inside a
            // height of 240; the guards below skip what a smaller image cuts off.
            const int bottom = row * 24 + 23;
            for (int x : {50, 160, 300}) { // column 0, column 1, right of the data
                if (mid < image.height()) {
                    EXPECT_EQ(image.pixelColor(x, mid), bg) << "x " << x << " row " << row;
                }
                if (bottom < image.height()) {
                    EXPECT_EQ(image.pixelColor(x, bottom), line) << "x " << x << " row " << row;
                }
            }
        }
        // The right-hand border line of column 1 runs down the whole view.
        EXPECT_EQ(image.pixelColor(219, image.height() - 2), line);
    }
}

TEST_F(QZTableGridTest, HeaderMovesWithHorizontalScrollOnly)
{
    source.rows = 200;
    source.frozen = 1;
    useColumns({80, 150, 150, 150, 150});
    auto frozenHeader = std::make_shared<RecordingHeaderCell>();
    auto scrolledHeader = std::make_shared<RecordingHeaderCell>();
    (*columns)[0]->setHeaderCell(frozenHeader);
    (*columns)[3]->setHeaderCell(scrolledHeader);
    // Set again, so that the header cells swapped in above are handed the header view.
    grid.setGridColumns(columns);
    grid.reloadData();
    grid.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&grid));

    // Column 3 starts at 80 + 2 * 150 = 380 and is seen at 250 after scrolling by 130.
    const QRectF before = grid.headerRectOfColumn(3);
    grid.setContentOffset(QPointF(130, 0));
    EXPECT_EQ(grid.headerRectOfColumn(3), before.translated(-130, 0));
    EXPECT_EQ(grid.headerRectOfColumn(0), QRectF(0, 0, 80, 25));
    // Every header above its column.
    for (qint64 c : {0, 3})
        EXPECT_EQ(grid.headerRectOfColumn(c).x(), grid.rectOfColumn(c).x());
    grid.setContentOffset(QPointF(130, 24 * 50));
    EXPECT_EQ(grid.headerRectOfColumn(3), before.translated(-130, 0));

    QWidget *header = grid.columnHeaderView();
    QImage image(header->size(), QImage::Format_ARGB32_Premultiplied);
    header->render(&image);
    ASSERT_FALSE(frozenHeader->frames.empty());
    ASSERT_FALSE(scrolledHeader->frames.empty());
    // In the header's coordinates, which are the content's x.
    EXPECT_EQ(frozenHeader->frames.back(), QRectF(130, 0, 80, 25));
    EXPECT_EQ(scrolledHeader->frames.back(), QRectF(80 + 300, 0, 150, 25));
    EXPECT_EQ(frozenHeader->titles.back(), QStringLiteral("T0"));
    // A resize zone per drawn header: 2 pt into the column, 3 into the next.
    const auto &zones = static_cast<QZTableGridHeaderView *>(header)->resizeZones();
    // Column 0 is drawn from 130 to 210, so its zone runs from 208 to 213.
    EXPECT_NE(std::find(zones.begin(), zones.end(), QRectF(130 + 78, 0, 5, 25)), zones.end());
}

TEST_F(QZTableGridTest, ScrollBeginAndEndReachTheScrollDelegate)
{
    struct ScrollDelegate : QZTableGridScrollViewDelegate
    {
        int begins = 0, ends = 0;
        void gridTableScrollViewBeginScroll(QZTableGrid *, QAbstractScrollArea *) override { ++begins; }
        void gridTableScrollViewScrollDidEnd(QZTableGrid *, QAbstractScrollArea *) override { ++ends; }
    } delegate;
    source.rows = 200;
    useColumns({100, 100});
    grid.setScrollViewDelegate(&delegate);
    grid.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&grid));
    grid.verticalScrollBar()->setValue(48);
    grid.verticalScrollBar()->setValue(96);
    EXPECT_EQ(delegate.begins, 1);
    EXPECT_EQ(delegate.ends, 0);
    // Two moves make one scroll. No further move follows, and running the virtual clock on by 600
    // brings the end without real waiting.
    time.advance(600);
    EXPECT_EQ(delegate.ends, 1);
    // The draw range followed the scroll.
    EXPECT_EQ(grid.contentView()->firstRow(), 3);
}

// A delegate whose registrations are set by the mask given to it; it counts selection notices and
// keeps the last sender.
class NotifiedDelegate : public QZTableGridDelegate
{
public:
    explicit NotifiedDelegate(unsigned implemented) : m_implemented(implemented) {}
    unsigned implementedNotifications() const override { return m_implemented; }
    void tableGridDidChangeSelection(const QZNotification &n) override
    {
        ++selectionChanges;
        lastObject = n.object.value<QObject *>();
    }
    int selectionChanges = 0;
    QObject *lastObject = nullptr;

private:
    unsigned m_implemented;
};

TEST_F(QZTableGridTest, SetDelegateMovesTheRegistrations)
{
    QZNotificationCenter *center = QZNotificationCenter::defaultCenter();
    const unsigned all = QZTableGridDelegate::DidChangeSelection | QZTableGridDelegate::DidMoveColumns
        | QZTableGridDelegate::DidMoveRows;
    NotifiedDelegate first(all);
    NotifiedDelegate second(QZTableGridDelegate::DidChangeSelection);
    NotifiedDelegate none(0);

    grid.setDelegate(&first);
    EXPECT_EQ(center->observationCount(first.notificationObserver()), 3);
    // Setting the same delegate again must not add up to six registrations, or one selection would
    // be reported twice.
    grid.setDelegate(&first);
    EXPECT_EQ(center->observationCount(first.notificationObserver()), 3);
    grid.setSelectedRowIndexes(qz::QZIndexSet(4));
    EXPECT_EQ(first.selectionChanges, 1);
    EXPECT_EQ(first.lastObject, &grid);

    grid.setDelegate(&second);
    EXPECT_EQ(center->observationCount(first.notificationObserver()), 0);
    EXPECT_EQ(center->observationCount(second.notificationObserver()),
              1);
    grid.setSelectedColumnIndexes(qz::QZIndexSet(1));
    EXPECT_EQ(first.selectionChanges, 1);
    EXPECT_EQ(second.selectionChanges, 1);

    // Another grid's selection does not reach this grid's delegate.
    QZTableGrid other;
    // Posts with another sender; the count stays at 1 only if the registrations are tied to the
    // fixture's grid as sender.
    other.setSelectedRowIndexes(qz::QZIndexSet(2));
    EXPECT_EQ(second.selectionChanges, 1);

    grid.setDelegate(&none);
    EXPECT_EQ(center->observationCount(second.notificationObserver()), 0);
    EXPECT_EQ(center->observationCount(none.notificationObserver()), 0);
    // The fixture's grid outlives these delegates.
    grid.setDelegate(nullptr);
}

TEST_F(QZTableGridTest, DropIndicatorForAColumnMoveAfterTheLastColumn)
{
    source.value = [](qint64, qint64) { return QVariant(QString()); };
    useColumns({100, 120});
    grid.setBackgroundColor(QColor(255, 255, 255));
    grid.setGridColor(QColor(255, 255, 255));
    grid.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&grid));
    QZTableGridContentView *content = grid.contentView();
    content->setDraggingColumnOrRow(true);
    // A drop position equal to the column count means behind the last column.
    content->setDropColumn(2);
    const QImage image = renderGridContent(grid);
    // At the right edge of column 1 (x 220), stroked half a point to the left.
    const QColor atEdge = image.pixelColor(219, 100);
    EXPECT_GT(atEdge.blue(), 200);
    EXPECT_LT(atEdge.red(), 128);
    EXPECT_EQ(image.pixelColor(110, 100), QColor(255, 255, 255));
}

TEST_F(QZTableGridTest, ColumnsHandTheirHeaderCellsTheHeaderView)
{
    useColumns({100, 100});
    for (const auto &column : *columns)
        EXPECT_EQ(column->headerCell()->myControlView(), grid.columnHeaderView());
    // The very list the screen holds, not a copy.
    EXPECT_EQ(grid.gridColumns().get(), columns.get());
}

TEST_F(QZTableGridTest, MoreFrozenColumnsThanColumnsDrawOnlyTheColumns)
{
    qint64 widest = -1;
    source.value = [&widest](qint64 c, qint64) {
        widest = std::max(widest, c);
        return QVariant(QString());
    };
    source.frozen = 5;
    useColumns({100, 100});
    grid.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&grid));
    renderGridContent(grid);
    // Five frozen columns against two that exist: the highest column asked for must be 1, and the
    // last frozen index is cut down to 1 as well.
    EXPECT_EQ(widest, 1);
    EXPECT_EQ(grid.contentView()->lastFrezdCol(), 1);
}

} // namespace
