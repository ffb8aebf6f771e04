/*
 * Drives a five-column table grid with synthetic mouse, menu and timer input, and checks which
 * callbacks arrive, in what order, and what selection, sort, width and scroll state results. The
 * fixture gives the data cells and the delegate one shared call list, so a single comparison
 * proves the order between cell, delegate and selection. Input goes to the content viewport or to
 * the header view, and results are read back from the grid, its views and the columns. Time is
 * virtual: click intervals and autoscroll ticks pass when a test advances the clock. Resize zones
 * come from the header's last paint, so a test that changes a width must repaint before relying on
 * the new border.
 */
#include "tests/uikit/grid/QZTableGridTestSupport.h"

#include "platform/QZVirtualTime.h"
#include "uikit/views/QZClickCounter.h"
#include "uikit/grid/QZTableGridContentView.h"
#include "uikit/grid/QZTableGridHeaderView.h"
#include "uikit/grid/QZTableGrideHeaderViewDelegate.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QMenu>
#include <QTest>

#include <gtest/gtest.h>

using namespace qz::test;

namespace {

// A cell that writes each press it is offered into a shared call list and
// takes it when told to.
class MousePressCell : public QZTableGridCell
{
public:
    // The list is borrowed and must outlive the cell. The fixture passes its delegate's list, and
    // one test passes a local list to tell two cells apart.
    explicit MousePressCell(QStringList *calls)
        : m_calls(calls)
    {
    }
    // This is the return value of trackMouse. True means the cell has used up the press, and the
    // delegate then gets no "click".
    bool takesPress = false;
    QRectF lastRect;
    QWidget *lastView = nullptr;
    // Every offer is recorded, whether or not the press is then taken, so a "track" entry proves
    // the grid asked this cell and says nothing about the answer.
    bool trackMouse(QMouseEvent *, qint64 column, qint64 row, const QRectF &cellRect, QWidget *view) override
    {
        *m_calls << QStringLiteral("track:%1:%2").arg(column).arg(row);
        lastRect = cellRect;
        lastView = view;
        return takesPress;
    }

private:
    QStringList *m_calls;
};

// Notes the selection the click callback sees.
class SelectionSeeingDelegate : public GridRecordingDelegate
{
public:
    // Both sets are overwritten by each click, so after several clicks they describe the last one.
    qz::QZIndexSet rowsAtClick;
    qz::QZIndexSet columnsAtClick;
    void didMouseClick(QZTableGrid *grid, QMouseEvent *event) override
    {
        // The selection is read inside the callback because the grid changes it afterwards.
        // Reading it once the click is over would give the new selection.
        rowsAtClick = grid->selectedRowIndexes();
        columnsAtClick = grid->selectedColumnIndexes();
        GridRecordingDelegate::didMouseClick(grid, event);
    }
};

class MenuRecordingDelegate : public QZTableGrideHeaderViewDelegate
{
public:
    std::vector<QZGridColumn *> columns;
    // A null column is recorded as well, so the vector's size counts the validations and its
    // entries tell which column each one was for.
    void validateMenu(QMenu *, QZGridColumn *column) override { columns.push_back(column); }
};

// The calls without the delegate's selection questions, which the
// selection setters ask.
QStringList gridMouseCallsWithoutQuestions(const QStringList &calls)
{
    // Order and repeats are kept. For example "willSelect…", "click", "selectionChanged",
    // "selectionChanged" becomes the last three entries, so a doubled notification still shows.
    QStringList out;
    for (const QString &call : calls)
        if (!call.startsWith(QStringLiteral("willSelect")))
            out << call;
    return out;
}

// For a move, button is NoButton and buttons holds what is down. For a release, button names the
// one let go and buttons no longer contains it. Fractional positions are possible here, which the
// threshold tests at 4.9 and 97.9 need and QTest's integer points cannot give.
void sendGridMouse(QWidget *widget, QEvent::Type type, const QPointF &pos, Qt::MouseButton button,
                   Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    QMouseEvent event(type, pos, widget->mapToGlobal(pos), button, buttons, modifiers);
    // sendEvent delivers at once, so the effects can be checked on the next line and the event may
    // live on the stack.
    QApplication::sendEvent(widget, &event);
}

class QZTableGridMouseTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The columns are 500 wide in total against a grid width of 400, so columns 0 to 3 are in
        // view and column 4 starts outside it.
        columns = makeGridColumns({100, 100, 100, 100, 100});
        for (auto &column : *columns) {
            // Each column gets its own cell, so lastRect, lastView and takesPress belong to one
            // column, while the shared list keeps the order across all of them.
            auto cell = std::make_shared<MousePressCell>(&delegate.calls);
            column->setDataCell(cell);
        }
        grid.setGridColumns(columns);
        grid.setDataSource(&source);
        grid.setDelegate(&delegate);
        grid.resize(400, 25 + 275);
        grid.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&grid));
        grid.reloadData();
        // The resize zones are those of the last paint.
        grid.columnHeaderView()->repaint();
        // Showing and reloading may already have produced callbacks. Clearing last lets a test
        // compare the whole list with what its own input caused.
        delegate.calls.clear();
    }
    // The pointer reader is static and outlives the grid. The autoscroll test installs one that
    // refers to its local variables, so it has to be removed before another test runs.
    void TearDown() override { QZTableGridContentView::setPointerReader({}); }

    QWidget *content() { return grid.viewport(); }
    QZTableGridHeaderView *header() { return grid.columnHeaderView(); }
    // The cast holds because SetUp puts a MousePressCell in every column. A test that replaces a
    // column's data cell with another type must not use this for that column.
    MousePressCell *cellOf(qint64 column) { return static_cast<MousePressCell *>((*columns)[column]->dataCell().get()); }
    // Gives the middle of a cell, with columns 100 wide and rows 24 high: cellPoint(1, 3) is (150,
    // 84), inside row 3, which spans 72 to 96. It holds while the grid is unscrolled and the
    // column widths are unchanged.
    static QPoint cellPoint(qint64 column, qint64 row) { return QPoint(int(column * 100 + 50), int(row * 24 + 12)); }
    static QPoint headerPoint(qint64 column) { return QPoint(int(column * 100 + 50), 12); }

    // A click that the next one cannot join into a double click.
    void click(QWidget *widget, const QPoint &point, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QTest::mouseClick(widget, Qt::LeftButton, modifiers, point);
        time.advance(1000);
    }
    // Sets a starting selection through a real click, then drops the calls it made, so that a test
    // sees just those of its next action.
    void selectCell(qint64 column, qint64 row)
    {
        click(content(), cellPoint(column, row));
        delegate.calls.clear();
    }

    // Members are destroyed in reverse order, so the grid goes first, while its columns, delegate,
    // source and the virtual clock still exist. Keep the grid last and the clock first when adding
    // members.
    QZVirtualTimeScope time;
    GridTestSource source;
    SelectionSeeingDelegate delegate;
    qz::QZGridColumnList columns;
    QZTableGrid grid;
};

TEST(QZClickCounterTest, CountsPressesWithinTheIntervalAndDistance)
{
    qz::QZClickCounter counter;
    counter.setInterval(400);
    counter.setDistance(4);
    EXPECT_EQ(counter.press(1000, QPointF(10, 10)), 1);
    EXPECT_EQ(counter.press(1300, QPointF(12, 10)), 2);
    // Exactly 400 after the previous press still counts, so the limit is inclusive. The interval
    // runs from the previous press and not from the first, which is already 700 back.
    EXPECT_EQ(counter.press(1700, QPointF(12, 10)), 3);
    EXPECT_EQ(counter.press(2101, QPointF(12, 10)), 1) << "beyond the interval";
    // Only 99 has passed since the last press, but the pointer moved 18 against an allowed 4, so
    // the count starts again at 1.
    EXPECT_EQ(counter.press(2200, QPointF(30, 10)), 1) << "beyond the distance";
    // With the flag set the count is 2 although 6800 has passed since the last press, far beyond
    // the interval.
    EXPECT_EQ(counter.press(9000, QPointF(30, 10), true), 2) << "the platform's double click counts two";
}

TEST_F(QZTableGridMouseTest, SingleClickReachesCellThenDelegateThenSelection)
{
    selectCell(0, 2);
    click(content(), cellPoint(1, 3));
    // Both the column (0 to 1) and the row (2 to 3) change here, and two selectionChanged calls
    // are expected, after the click.
    EXPECT_EQ(gridMouseCallsWithoutQuestions(delegate.calls),
              (QStringList{"track:1:3", "click", "selectionChanged", "selectionChanged"}));
    EXPECT_EQ(delegate.rowsAtClick, qz::QZIndexSet(2)) << "the click sees the selection as it was";
    EXPECT_EQ(delegate.columnsAtClick, qz::QZIndexSet(0));
    EXPECT_EQ(grid.selectedColumnIndexes(), qz::QZIndexSet(1));
    EXPECT_EQ(grid.selectedRowIndexes(), qz::QZIndexSet(3));
    EXPECT_EQ(cellOf(1)->lastView, content());
    // Column 1 starts at 1 * 100 and row 3 at 3 * 24 = 72.
    EXPECT_EQ(cellOf(1)->lastRect, QRectF(100, 72, 100, 24)) << "in the content view's coordinates";
}

TEST_F(QZTableGridMouseTest, ClickOnTheSelectedRowChangesColumnsAfterTheClick)
{
    selectCell(0, 3);
    click(content(), cellPoint(2, 3));
    const QStringList calls = gridMouseCallsWithoutQuestions(delegate.calls);
    ASSERT_GE(calls.size(), 3);
    // The row stays 3 and just the column changes. Only the first three calls are compared, so a
    // further selectionChanged would not fail the test.
    EXPECT_EQ(calls.mid(0, 3), (QStringList{"track:2:3", "click", "selectionChanged"}));
    EXPECT_EQ(grid.selectedColumnIndexes(), qz::QZIndexSet(2));
}

TEST_F(QZTableGridMouseTest, DoubleClickSendsOneDoubleClickAndKeepsTheSelection)
{
    // The clock is not advanced between these events, so the double click falls within the
    // interval of the first press. That first press also selects row 4, which the later check
    // expects to survive.
    QTest::mousePress(content(), Qt::LeftButton, Qt::NoModifier, cellPoint(1, 4));
    QTest::mouseRelease(content(), Qt::LeftButton, Qt::NoModifier, cellPoint(1, 4));
    delegate.calls.clear();
    QTest::mouseDClick(content(), Qt::LeftButton, Qt::NoModifier, cellPoint(1, 4));
    QTest::mouseRelease(content(), Qt::LeftButton, Qt::NoModifier, cellPoint(1, 4));
    // The unfiltered list is compared, so the double click must not even ask the delegate a
    // willSelect question.
    EXPECT_EQ(delegate.calls, (QStringList{"track:1:4", "doubleClick"}));
    EXPECT_EQ(grid.selectedRowIndexes(), qz::QZIndexSet(4));

    // A third press within the interval does nothing at all.
    delegate.calls.clear();
    QTest::mousePress(content(), Qt::LeftButton, Qt::NoModifier, cellPoint(1, 4));
    QTest::mouseRelease(content(), Qt::LeftButton, Qt::NoModifier, cellPoint(1, 4));
    EXPECT_TRUE(delegate.calls.isEmpty()) << delegate.calls.join(',').toStdString();
}

TEST_F(QZTableGridMouseTest, DoubleClickAfterItsOwnPressIsNotCountedTwice)
{
    // Platforms that send the double click right after the second press.
    QTest::mousePress(content(), Qt::LeftButton, Qt::NoModifier, cellPoint(1, 4));
    QTest::mouseRelease(content(), Qt::LeftButton, Qt::NoModifier, cellPoint(1, 4));
    delegate.calls.clear();
    QTest::mousePress(content(), Qt::LeftButton, Qt::NoModifier, cellPoint(1, 4));
    QTest::mouseDClick(content(), Qt::LeftButton, Qt::NoModifier, cellPoint(1, 4));
    QTest::mouseRelease(content(), Qt::LeftButton, Qt::NoModifier, cellPoint(1, 4));
    // The second press already counts as two, and the double click event that follows it at the
    // same place and time must add nothing. Hence one "track" and one "doubleClick" from two
    // events.
    EXPECT_EQ(delegate.calls, (QStringList{"track:1:4", "doubleClick"}));
}

TEST_F(QZTableGridMouseTest, PressTakenByTheCellSendsNoClickYetSelectsTheRow)
{
    cellOf(2)->takesPress = true;
    click(content(), cellPoint(2, 6));
    const QStringList calls = gridMouseCallsWithoutQuestions(delegate.calls);
    // value(0) gives an empty string for an empty list, so a missing call fails the comparison and
    // does not read out of range.
    EXPECT_EQ(calls.value(0), QStringLiteral("track:2:6"));
    EXPECT_FALSE(calls.contains("click"));
    EXPECT_EQ(grid.selectedRowIndexes(), qz::QZIndexSet(6));
    EXPECT_EQ(grid.selectedColumnIndexes(), qz::QZIndexSet(2));
}

TEST_F(QZTableGridMouseTest, RightPressReachesTheDelegateWithoutSelecting)
{
    selectCell(0, 1);
    QTest::mouseClick(content(), Qt::RightButton, Qt::NoModifier, cellPoint(3, 5));
    EXPECT_EQ(delegate.calls, QStringList{"rightMouseDown"});
    EXPECT_EQ(grid.selectedRowIndexes(), qz::QZIndexSet(1));
    // A right press must not start autoscrolling, which a left press does.
    EXPECT_FALSE(grid.contentView()->isScrollTimerActive());

    // Below the rows there is no cell to right-click.
    delegate.calls.clear();
    // The source's row count takes effect through reloadData. Three rows end at y = 72, and the
    // press for row 8 lands at y = 204.
    source.rows = 3;
    grid.reloadData();
    QTest::mouseClick(content(), Qt::RightButton, Qt::NoModifier, cellPoint(3, 8));
    EXPECT_TRUE(delegate.calls.isEmpty());
}

TEST_F(QZTableGridMouseTest, ClickBelowTheLastRowReachesTheDelegateOnly)
{
    source.rows = 3;
    grid.reloadData();
    selectCell(1, 1);
    click(content(), cellPoint(1, 8));
    // There is no cell at y = 204, so no "track" comes first. The unfiltered list also shows that
    // no selection question was asked, and row 1 stays selected.
    EXPECT_EQ(delegate.calls, QStringList{"click"});
    EXPECT_EQ(grid.selectedRowIndexes(), qz::QZIndexSet(1));
}

TEST_F(QZTableGridMouseTest, ShiftClickExtendsToARectangleAndRecordsStickyEdges)
{
    selectCell(3, 5);
    click(content(), cellPoint(1, 2), Qt::ShiftModifier);
    // range takes a first index and a count. From cell (3, 5) to (1, 2) the columns are 1 to 3,
    // three of them, and the rows 2 to 5, four of them.
    EXPECT_EQ(grid.selectedColumnIndexes(), qz::QZIndexSet::range(1, 3));
    EXPECT_EQ(grid.selectedRowIndexes(), qz::QZIndexSet::range(2, 4));
    EXPECT_EQ(grid.stickyColumn(), 1);
    EXPECT_EQ(grid.stickyRow(), 4);

    // Now anchored on the last column and row.
    click(content(), cellPoint(2, 7), Qt::ShiftModifier);
    EXPECT_EQ(grid.selectedColumnIndexes(), qz::QZIndexSet::range(2, 2));
    EXPECT_EQ(grid.selectedRowIndexes(), qz::QZIndexSet::range(5, 3));
    EXPECT_EQ(grid.stickyColumn(), 1);
    // Cell (3, 5) stays the fixed corner for both clicks. The column value stays 1 while column 3
    // remains the last of the range, and the row value goes from 4 to 3 as row 5 turns from the
    // last row into the first.
    EXPECT_EQ(grid.stickyRow(), 3);
}

TEST_F(QZTableGridMouseTest, ShiftClickWithoutMultipleSelectionSelectsOneCell)
{
    grid.setAllowsMultipleSelection(false);
    selectCell(3, 5);
    // With multiple selection off, Shift is ignored: the result is the clicked cell alone and not
    // the rectangle from (3, 5).
    click(content(), cellPoint(1, 2), Qt::ShiftModifier);
    EXPECT_EQ(grid.selectedColumnIndexes(), qz::QZIndexSet(1));
    EXPECT_EQ(grid.selectedRowIndexes(), qz::QZIndexSet(2));
}

TEST_F(QZTableGridMouseTest, MouseMoveSetsTheHoverRowThenReachesTheCell)
{
    grid.setAllowHoverState(true);
    qint64 hoverAtCallback = -1;
    std::vector<std::pair<qint64, qint64>> cells;
    QRectF rect;
    cellOf(2)->gridCellMouseMovedBlock = [&](qint64 c, qint64 r, QMouseEvent *, const QRectF &cellRect) {
        // The hover row is read inside the callback because the order matters: a cell that draws
        // its hover look from here must already find row 4, not the previous value.
        hoverAtCallback = grid.contentView()->lastMouseHoverRow();
        cells.emplace_back(c, r);
        rect = cellRect;
    };
    // y = 101 lies in row 4, which spans 96 to 120, and x = 250 in column 2.
    sendGridMouse(content(), QEvent::MouseMove, QPointF(250, 4 * 24 + 5), Qt::NoButton, Qt::NoButton);
    ASSERT_EQ(cells.size(), 1u);
    EXPECT_EQ(cells[0], std::make_pair(qint64(2), qint64(4)));
    EXPECT_EQ(hoverAtCallback, 4);
    EXPECT_EQ(rect, QRectF(200, 96, 100, 24));
}

TEST_F(QZTableGridMouseTest, RowDragStartsAtFivePointsOncePerPress)
{
    int starts = 0;
    grid.contentView()->setRowDragStart([&](QMouseEvent *) { ++starts; });
    const QPointF press(150, 2 * 24 + 12);
    sendGridMouse(content(), QEvent::MouseButtonPress, press, Qt::LeftButton, Qt::LeftButton);
    sendGridMouse(content(), QEvent::MouseMove, press + QPointF(4.9, 0), Qt::NoButton, Qt::LeftButton);
    // Distance is measured from the press and not from the previous move. Between these two moves
    // the pointer travels about 6.9, yet it is 4.9 from the press both times, so no drag starts.
    sendGridMouse(content(), QEvent::MouseMove, press + QPointF(0, -4.9), Qt::NoButton, Qt::LeftButton);
    EXPECT_EQ(starts, 0);
    sendGridMouse(content(), QEvent::MouseMove, press + QPointF(0, 5.0), Qt::NoButton, Qt::LeftButton);
    EXPECT_EQ(starts, 1);
    // A start is reported once, and further movement with the button still down does not repeat
    // it. The release then clears the pressed row and location.
    sendGridMouse(content(), QEvent::MouseMove, press + QPointF(0, 9.0), Qt::NoButton, Qt::LeftButton);
    EXPECT_EQ(starts, 1);
    sendGridMouse(content(), QEvent::MouseButtonRelease, press, Qt::LeftButton, Qt::NoButton);
    EXPECT_EQ(grid.contentView()->mouseDownRow(), QZTableGrid::NotFound);
    EXPECT_EQ(grid.contentView()->mouseDownLocation(), QPointF(0, 0));
}

TEST_F(QZTableGridMouseTest, PressBelowTheRowsStartsNoRowDrag)
{
    source.rows = 2;
    grid.reloadData();
    int starts = 0;
    grid.contentView()->setRowDragStart([&](QMouseEvent *) { ++starts; });
    // Two rows end at y = 48, so this press at y = 200 hits no row. The move of 20 is well past
    // the threshold of 5, which leaves the missing row as the reason that nothing starts.
    const QPointF press(150, 200);
    sendGridMouse(content(), QEvent::MouseButtonPress, press, Qt::LeftButton, Qt::LeftButton);
    sendGridMouse(content(), QEvent::MouseMove, press + QPointF(0, 20), Qt::NoButton, Qt::LeftButton);
    EXPECT_EQ(starts, 0);
}

TEST_F(QZTableGridMouseTest, AutoscrollTicksScrollTowardAPointerHeldBelow)
{
    // A hundred rows are 2400 high against about 275 visible, so the offsets checked below are not
    // cut short by the end of the content.
    source.rows = 100;
    grid.reloadData();
    QPoint pointer = content()->mapToGlobal(QPoint(150, content()->height() + 30));
    Qt::MouseButtons buttons = Qt::LeftButton;
    // The reader captures by reference, so changing pointer or buttons below alters what the next
    // tick sees without any mouse event.
    QZTableGridContentView::setPointerReader([&] {
        return QZTableGridContentView::PointerState{pointer, buttons};
    });

    // Other timers may be pending, so the test counts relative to this number and not from zero.
    const int otherTimers = time.scheduler().pendingTimerCount();
    QTest::mousePress(content(), Qt::LeftButton, Qt::NoModifier, cellPoint(1, 1));
    EXPECT_TRUE(grid.contentView()->isScrollTimerActive());
    EXPECT_EQ(time.scheduler().pendingTimerCount(), otherTimers + 1);
    EXPECT_EQ(grid.contentOffset().y(), 0);
    time.advance(99);
    EXPECT_EQ(grid.contentOffset().y(), 0);
    time.advance(1);
    // The first tick comes after a full 100 ms. The step equals the pointer's distance past the
    // last visible pixel row: (height + 30) - (height - 1) = 31. A second tick adds the same
    // again, giving 62.
    EXPECT_EQ(grid.contentOffset().y(), 31);
    time.advance(100);
    EXPECT_EQ(grid.contentOffset().y(), 62);

    // Inside the visible area, or without the button, nothing moves.
    pointer = content()->mapToGlobal(QPoint(150, 100));
    time.advance(100);
    EXPECT_EQ(grid.contentOffset().y(), 62);
    pointer = content()->mapToGlobal(QPoint(150, -10));
    buttons = Qt::NoButton;
    time.advance(100);
    EXPECT_EQ(grid.contentOffset().y(), 62);
    buttons = Qt::LeftButton;
    time.advance(100);
    // The pointer is 10 above the top edge, so one tick takes 62 back to 52.
    EXPECT_EQ(grid.contentOffset().y(), 52) << "toward a pointer above";

    QTest::mouseRelease(content(), Qt::LeftButton, Qt::NoModifier, cellPoint(1, 1));
    EXPECT_FALSE(grid.contentView()->isScrollTimerActive());
    // The reader still reports a held button and a pointer above the view. That the offset stays
    // at 52 over five periods therefore shows that the release stopped the timer.
    time.advance(500);
    EXPECT_EQ(grid.contentOffset().y(), 52);
}

TEST_F(QZTableGridMouseTest, AutoscrollTimerIsOneTimerAndStopsWhenTheViewIsGone)
{
    auto owned = std::make_unique<QZTableGrid>();
    // Taken after the grid is built, so any timers its construction starts are part of the
    // baseline.
    const int otherTimers = time.scheduler().pendingTimerCount();
    owned->contentView()->enableScrollTimer();
    owned->contentView()->enableScrollTimer();
    EXPECT_EQ(time.scheduler().pendingTimerCount(), otherTimers + 1);
    owned.reset();
    // One full period passes after the grid is gone, so a tick still due at that moment would run
    // here. It must not touch the destroyed view, and the timer must not be renewed.
    time.advance(100);
    EXPECT_EQ(time.scheduler().pendingTimerCount(), otherTimers);
}

// ---- Sorting -------------------------------------------------------------------

TEST_F(QZTableGridMouseTest, HeaderClicksPutFlipAndReuseTheColumnsDescriptor)
{
    (*columns)[0]->setSortDescriptor(qz::QZSortDescriptor{"c0", true});
    (*columns)[1]->setSortDescriptor(qz::QZSortDescriptor{"c1", false});
    using List = std::vector<qz::QZSortDescriptor>;
    const qz::QZSortDescriptor c0Up{"c0", true}, c0Down{"c0", false}, c1Down{"c1", false};

    struct Step
    {
        // The steps share one grid and build on each other: the old list of a step is the new list
        // of the step before. A new step has to be appended with that in mind.
        qint64 column;
        List old;
        List now;
    };
    const std::vector<Step> steps = {
        {0, {}, {c0Up}},
        {0, {c0Up}, {c0Down}},
        {1, {c0Down}, {c1Down, c0Down}},
        {0, {c1Down, c0Down}, {c0Down, c1Down}},
    };
    for (size_t i = 0; i < steps.size(); ++i) {
        delegate.calls.clear();
        click(header(), headerPoint(steps[i].column));
        const QStringList calls = gridMouseCallsWithoutQuestions(delegate.calls);
        // A click may also report selection changes, depending on what was selected before, so
        // just the last two calls are compared.
        EXPECT_EQ(calls.mid(calls.size() - 2),
                  (QStringList{QStringLiteral("sortChanged:%1").arg(steps[i].column), "clickedColumn"}))
            << "step " << i;
        EXPECT_EQ(delegate.lastOldDescriptors, steps[i].old) << "step " << i;
        EXPECT_EQ(grid.sortDescriptors(), steps[i].now) << "step " << i;
    }
    // The flip is written back to the column's own descriptor, which began ascending. In the last
    // step column 0 moves back to the front without flipping, because it was not the leading entry
    // when clicked.
    EXPECT_EQ((*columns)[0]->sortDescriptor(), c0Down);
}

TEST_F(QZTableGridMouseTest, ColumnWithoutDescriptorStillSendsBothCallbacks)
{
    grid.setSortDescriptors({qz::QZSortDescriptor{"c0", true}});
    click(header(), headerPoint(2));
    const QStringList calls = gridMouseCallsWithoutQuestions(delegate.calls);
    EXPECT_EQ(calls.mid(calls.size() - 2), (QStringList{"sortChanged:2", "clickedColumn"}));
    // With no descriptor of its own, column 2 has nothing to sort by, so the existing order by c0
    // stays as it was.
    EXPECT_EQ(grid.sortDescriptors(), (std::vector<qz::QZSortDescriptor>{{"c0", true}}));
}

TEST_F(QZTableGridMouseTest, HeaderReleaseBeyondTheModelsSortsNothing)
{
    // More columns reported than the screen gave models for.
    source.columns = 6;
    // The fixture made models for columns 0 to 4, so index 5 exists for the source alone. The
    // header is scrolled and the click position taken from the column's rectangle afterwards,
    // because column 5 starts beyond the visible width.
    grid.reloadData();
    grid.setContentOffset(QPointF(1000, 0));
    const double x = grid.headerRectOfColumn(5).center().x();
    click(header(), QPoint(int(x), 12));
    EXPECT_FALSE(gridMouseCallsWithoutQuestions(delegate.calls).contains("clickedColumn"));
}

// ---- Column resizing -----------------------------------------------------------

TEST_F(QZTableGridMouseTest, ResizeZonesStraddleTheBorder)
{
    struct Case
    {
        double x;
        bool resizes;
    };
    // The border between columns 0 and 1 is at 100. Its zone runs from 98 inclusive to 103
    // exclusive, so it reaches 2 to the left and 3 to the right.
    for (const Case &c : {Case{97.9, false}, Case{98.0, true}, Case{101.0, true}, Case{102.9, true},
                          Case{103.0, false}, Case{104.0, false}}) {
        sendGridMouse(header(), QEvent::MouseMove, QPointF(c.x, 12), Qt::NoButton, Qt::NoButton);
        EXPECT_EQ(header()->canResize(), c.resizes) << c.x;
        EXPECT_EQ(header()->cursor().shape(), c.resizes ? Qt::SizeHorCursor : Qt::ArrowCursor) << c.x;
    }
}

TEST_F(QZTableGridMouseTest, PressRightOfABorderResizesLeftOrSelectsRight)
{
    // 1 pt right of the border: the left column's zone.
    sendGridMouse(header(), QEvent::MouseMove, QPointF(101, 12), Qt::NoButton, Qt::NoButton);
    // The move before the press matters: hovering decides whether resizing is possible, and the
    // press acts on that.
    sendGridMouse(header(), QEvent::MouseButtonPress, QPointF(101, 12), Qt::LeftButton, Qt::LeftButton);
    EXPECT_TRUE(header()->isResizing());
    EXPECT_TRUE(delegate.calls.isEmpty()) << "a resize press selects nothing";
    sendGridMouse(header(), QEvent::MouseMove, QPointF(106, 12), Qt::NoButton, Qt::LeftButton);
    // The width follows the pointer's travel since the press, 106 - 101 = 5, so it becomes 105 and
    // not 106. Grabbing the border slightly off centre therefore causes no jump.
    EXPECT_EQ((*columns)[0]->currentWidth(), 105.0);
    sendGridMouse(header(), QEvent::MouseMove, QPointF(111, 12), Qt::NoButton, Qt::LeftButton);
    EXPECT_EQ((*columns)[0]->currentWidth(), 110.0);
    EXPECT_EQ((*columns)[1]->currentWidth(), 100.0);
    EXPECT_EQ(delegate.calls, (QStringList{"resized:0", "resized:0"}));
    // The neighbour keeps its 100, so the total grows from 500 to 510.
    EXPECT_EQ(grid.contentView()->frameSize().width(), 510.0);
    sendGridMouse(header(), QEvent::MouseButtonRelease, QPointF(111, 12), Qt::LeftButton, Qt::NoButton);
    EXPECT_FALSE(header()->isResizing());
    time.advance(1000);

    // 4 pt right of the (new) border is outside every zone.
    header()->repaint();
    delegate.calls.clear();
    // After the repaint the border lies at 110 and its zone ends before 113, so 114 belongs to
    // column 1 and the click selects it.
    sendGridMouse(header(), QEvent::MouseMove, QPointF(114, 12), Qt::NoButton, Qt::NoButton);
    EXPECT_FALSE(header()->canResize());
    QTest::mouseClick(header(), Qt::LeftButton, Qt::NoModifier, QPoint(114, 12));
    EXPECT_EQ(grid.selectedColumnIndexes(), qz::QZIndexSet(1));
    EXPECT_FALSE(delegate.calls.contains("resized:0"));
}

TEST_F(QZTableGridMouseTest, ResizeStopsAtMinWidthAndTheContentShrinksByTheChange)
{
    const double contentWidth = grid.contentView()->frameSize().width();
    const double headerWidth = header()->documentWidth();
    sendGridMouse(header(), QEvent::MouseMove, QPointF(101, 12), Qt::NoButton, Qt::NoButton);
    sendGridMouse(header(), QEvent::MouseButtonPress, QPointF(101, 12), Qt::LeftButton, Qt::LeftButton);
    sendGridMouse(header(), QEvent::MouseMove, QPointF(1, 12), Qt::NoButton, Qt::LeftButton);
    // The pointer moved 100 to the left, which would leave a width of 0. The minimum holds it at
    // 25, and the content and header shrink by the actual change of 75, not by the pointer's 100.
    EXPECT_EQ((*columns)[0]->currentWidth(), 25.0);
    EXPECT_EQ(grid.contentView()->frameSize().width(), contentWidth - 75);
    EXPECT_EQ(header()->documentWidth(), headerWidth - 75);

    // Past maxWidth on the way back, and maxWidth wins when the bounds cross.
    (*columns)[0]->setMaxWidth(60);
    // The same drag goes on, so limits changed meanwhile apply to the next move. The pointer asks
    // for 100 + (200 - 101) = 199 and gets 60.
    sendGridMouse(header(), QEvent::MouseMove, QPointF(200, 12), Qt::NoButton, Qt::LeftButton);
    EXPECT_EQ((*columns)[0]->currentWidth(), 60.0);
    (*columns)[0]->setMinWidth(80);
    sendGridMouse(header(), QEvent::MouseMove, QPointF(150, 12), Qt::NoButton, Qt::LeftButton);
    EXPECT_EQ((*columns)[0]->currentWidth(), 60.0);
}

TEST_F(QZTableGridMouseTest, ResizeEndingOutsideTheZonesLeavesTheNextPressSelecting)
{
    sendGridMouse(header(), QEvent::MouseMove, QPointF(101, 12), Qt::NoButton, Qt::NoButton);
    sendGridMouse(header(), QEvent::MouseButtonPress, QPointF(101, 12), Qt::LeftButton, Qt::LeftButton);
    sendGridMouse(header(), QEvent::MouseMove, QPointF(1, 12), Qt::NoButton, Qt::LeftButton);
    // Column 0 is now 25 wide. The repaint moves the zone to the new border before the release,
    // which happens at x = 1 and so outside it. The release has to drop the resize state, or the
    // next press would resize again.
    header()->repaint();
    sendGridMouse(header(), QEvent::MouseButtonRelease, QPointF(1, 12), Qt::LeftButton, Qt::NoButton);
    EXPECT_FALSE(header()->canResize());
    EXPECT_EQ(header()->cursor().shape(), Qt::ArrowCursor);
    time.advance(1000);

    delegate.calls.clear();
    // With column 0 at 25, x = 60 falls in column 1, which now spans 25 to 125.
    QTest::mouseClick(header(), Qt::LeftButton, Qt::NoModifier, QPoint(60, 12));
    EXPECT_FALSE(header()->isResizing());
    EXPECT_EQ(grid.selectedColumnIndexes(), qz::QZIndexSet(1));
    EXPECT_FALSE(delegate.calls.contains("resized:0"));
    EXPECT_TRUE(delegate.calls.contains("clickedColumn"));
}

TEST_F(QZTableGridMouseTest, ResizeOfAColumnBeyondTheModelsDoesNothing)
{
    // Valid indexes are 0 to 4. One past the end and a negative one are both ignored without a
    // callback.
    grid.resizeColumnWithIndex(5, 10);
    grid.resizeColumnWithIndex(-1, 10);
    EXPECT_TRUE(delegate.calls.isEmpty());
}

// ---- Header clicks and drags -----------------------------------------------------

TEST_F(QZTableGridMouseTest, HeaderClickSelectsOnPressAndAgainOnRelease)
{
    QTest::mousePress(header(), Qt::LeftButton, Qt::NoModifier, headerPoint(2));
    EXPECT_EQ(grid.selectedColumnIndexes(), qz::QZIndexSet(2));
    EXPECT_EQ(header()->mouseDownItem(), 2);
    // The selection is changed between press and release so that the release's own selecting
    // becomes visible. Without this, column 2 would still be selected from the press and the check
    // would prove nothing.
    grid.setSelectedColumnIndexes(qz::QZIndexSet(0));
    delegate.calls.clear();
    QTest::mouseRelease(header(), Qt::LeftButton, Qt::NoModifier, headerPoint(2));
    EXPECT_EQ(grid.selectedColumnIndexes(), qz::QZIndexSet(2));
    EXPECT_EQ(gridMouseCallsWithoutQuestions(delegate.calls),
              (QStringList{"selectionChanged", "sortChanged:2", "clickedColumn"}));
    EXPECT_EQ(header()->mouseDownItem(), -1);
}

TEST_F(QZTableGridMouseTest, ReleaseAfterAHeaderDragNeitherSelectsNorReachesTheGrid)
{
    int starts = 0;
    header()->setItemDragStart([&](QMouseEvent *) { ++starts; });
    sendGridMouse(header(), QEvent::MouseButtonPress, QPointF(150, 12), Qt::LeftButton, Qt::LeftButton);
    sendGridMouse(header(), QEvent::MouseMove, QPointF(154.9, 12), Qt::NoButton, Qt::LeftButton);
    EXPECT_EQ(starts, 0);
    // The header uses the same threshold as the rows: 4.9 from the press is not a drag, 5 is, and
    // the later move to 180 does not report a second start.
    sendGridMouse(header(), QEvent::MouseMove, QPointF(155, 12), Qt::NoButton, Qt::LeftButton);
    sendGridMouse(header(), QEvent::MouseMove, QPointF(180, 12), Qt::NoButton, Qt::LeftButton);
    EXPECT_EQ(starts, 1);
    EXPECT_TRUE(header()->isInDrag());
    delegate.calls.clear();
    sendGridMouse(header(), QEvent::MouseButtonRelease, QPointF(180, 12), Qt::LeftButton, Qt::NoButton);
    // The unfiltered list must be empty: a release that ends a drag asks no selection question and
    // sends neither a sort nor a click callback.
    EXPECT_TRUE(delegate.calls.isEmpty()) << delegate.calls.join(',').toStdString();
    EXPECT_FALSE(header()->isInDrag());
}

TEST_F(QZTableGridMouseTest, ShiftHeaderClickWithMultipleSelectionOnlyReachesTheGrid)
{
    grid.setSelectedColumnIndexes(qz::QZIndexSet(0));
    delegate.calls.clear();
    click(header(), headerPoint(1), Qt::ShiftModifier);
    EXPECT_EQ(grid.selectedColumnIndexes(), qz::QZIndexSet(0));
    // The header leaves the selection alone here, but the click still sorts and reaches the
    // delegate.
    EXPECT_EQ(gridMouseCallsWithoutQuestions(delegate.calls), (QStringList{"sortChanged:1", "clickedColumn"}));

    // Without multiple selection Shift does not matter.
    grid.setAllowsMultipleSelection(false);
    click(header(), headerPoint(1), Qt::ShiftModifier);
    EXPECT_EQ(grid.selectedColumnIndexes(), qz::QZIndexSet(1));
}

TEST_F(QZTableGridMouseTest, HeaderMenuIsValidatedWithTheColumnUnderThePointer)
{
    QMenu menu;
    MenuRecordingDelegate menuDelegate;
    std::vector<QMenu *> shown;
    header()->setRightClickMenu(&menu);
    header()->setDelegate(&menuDelegate);
    // The recorder takes the place of showing the menu, so the test needs no user to close a
    // popup.
    header()->setMenuExec([&](QMenu *m, const QPoint &) { shown.push_back(m); });

    // Two models are left, covering x up to 200. The second point, at x = 350, therefore lies
    // beyond them and yields a null column, yet the menu is still validated and shown.
    columns->resize(2);
    grid.reloadData();
    for (const QPoint &point : {headerPoint(1), headerPoint(3)}) {
        QContextMenuEvent event(QContextMenuEvent::Mouse, point, header()->mapToGlobal(point));
        QApplication::sendEvent(header(), &event);
    }
    // The size is asserted, not just expected, because the next lines index into the vector.
    ASSERT_EQ(menuDelegate.columns.size(), 2u);
    EXPECT_EQ(menuDelegate.columns[0], (*columns)[1].get());
    EXPECT_EQ(menuDelegate.columns[1], nullptr) << "beyond the models";
    EXPECT_EQ(shown, (std::vector<QMenu *>{&menu, &menu}));

    header()->setRightClickMenu(nullptr);
    QContextMenuEvent event(QContextMenuEvent::Mouse, headerPoint(1), header()->mapToGlobal(headerPoint(1)));
    QApplication::sendEvent(header(), &event);
    EXPECT_EQ(shown.size(), 2u) << "no menu, nothing shown";
}

TEST_F(QZTableGridMouseTest, PressesAndMovesReachTheCellThatDrewTheRow)
{
    // The source draws row 3 of column 1 with a cell of its own (an order
    // row's action icons): that cell takes its presses and moves, the
    // column's cell those of the other rows.
    QStringList rowCalls;
    // A separate list tells the two cells apart: an entry here came from the row's own cell, one
    // in delegate.calls from the column's cell.
    auto rowCell = std::make_shared<MousePressCell>(&rowCalls);
    rowCell->takesPress = true;
    std::vector<qint64> movedRows;
    rowCell->gridCellMouseMovedBlock = [&](qint64, qint64 r, QMouseEvent *, const QRectF &) { movedRows.push_back(r); };
    // The key is column first, then row, so this cell serves column 1 in row 3 alone.
    source.rowCells[{1, 3}] = rowCell;
    click(content(), cellPoint(1, 3));
    EXPECT_EQ(rowCalls, QStringList{"track:1:3"});
    EXPECT_FALSE(gridMouseCallsWithoutQuestions(delegate.calls).contains("track:1:3"));
    EXPECT_FALSE(gridMouseCallsWithoutQuestions(delegate.calls).contains("click"));
    delegate.calls.clear();
    click(content(), cellPoint(1, 4));
    EXPECT_EQ(gridMouseCallsWithoutQuestions(delegate.calls).value(0), QStringLiteral("track:1:4"));
    // The count is still 1, so the press on row 4 went to the column's cell and was not offered to
    // the row's cell as well.
    EXPECT_EQ(rowCalls.size(), 1);

    sendGridMouse(content(), QEvent::MouseMove, QPointF(cellPoint(1, 3)), Qt::NoButton, Qt::NoButton);
    EXPECT_EQ(movedRows, std::vector<qint64>{3});
}

} // namespace
