/*
 * Drives the grid with keys and setters in a real, active window and checks the selection, the
 * scroll position, the delegate's calls and in-place editing. press() sends a key to the grid and
 * reports whether it travelled on to GridKeysParent, which is how a test tells the grid's own keys
 * from the others. Most tests begin with select(), which sets a known starting cell and then
 * empties both logs. The delegate's call list counts selection changes, and source.stored collects
 * the values that finished edits hand over.
 */
#include "tests/uikit/grid/QZTableGridTestSupport.h"

#include "platform/QZVirtualTime.h"
#include "uikit/grid/QZTableGridContentView.h"

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QScrollBar>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <functional>

using namespace qz::test;

namespace {

// Notes the keys the grid let travel on.
class GridKeysParent : public QWidget
{
public:
    QList<int> keys;

protected:
    // The event is not ignored, so the key's journey ends here and each key is noted once.
    void keyPressEvent(QKeyEvent *event) override { keys << event->key(); }
};

class QZTableGridKeysTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        auto *layout = new QVBoxLayout(&parent);
        layout->setContentsMargins(0, 0, 0, 0);
        grid = new QZTableGrid(&parent);
        other = new QLineEdit(&parent);
        other->setObjectName(QStringLiteral("otherField"));
        layout->addWidget(grid);
        layout->addWidget(other);
        source.rows = 20;
        grid->setDataSource(&source);
        grid->setDelegate(&delegate);
        // Six columns of 100 in a width of 400, and 20 rows of 24 in roughly half the height they
        // need: the content overflows both ways, so moves can scroll. Tests that need the exact
        // height ask the content view.
        parent.resize(400, 25 + 240 + other->sizeHint().height());
        columns = makeGridColumns({100, 100, 100, 100, 100, 100});
        (*columns)[0]->setDataCell(cell);
        grid->setGridColumns(columns);
        parent.show();
        // Focus and real key clicks need a shown and active window; if either wait fails, the test
        // body does not run.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&parent));
        parent.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&parent));
        grid->reloadData();
        grid->setFocus();
    }

    // The parent owns the grid and is declared before the source and the delegate, so it is
    // destroyed after them. The grid has to let go of both pointers while they are still alive.
    void TearDown() override
    {
        grid->setDelegate(nullptr);
        grid->setDataSource(nullptr);
    }

    // Sets the start cell and the edges that hold still when shift extends the selection. The logs
    // are cleared last, because the setters themselves make delegate calls.
    void select(qint64 column, qint64 row)
    {
        grid->setSelectedColumnIndexes(qz::QZIndexSet(column));
        grid->setSelectedRowIndexes(qz::QZIndexSet(row));
        grid->setStickyColumnRow(QZTableGrid::StickyLeft, QZTableGrid::StickyTop);
        delegate.calls.clear();
        parent.keys.clear();
    }

    // Counts the selection changes since the call list was last cleared.
    int posts() const { return static_cast<int>(delegate.calls.count(QStringLiteral("selectionChanged"))); }

    // Returns true when the grid left the key alone and the parent received it, false when the
    // grid kept it.
    bool press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier, const QString &text = QString())
    {
        const qsizetype before = parent.keys.size();
        QKeyEvent event(QEvent::KeyPress, key, modifiers, text);
        // Unaccepted keys travel on to the parents, as the application sends them.
        QApplication::sendEvent(grid, &event);
        return parent.keys.size() > before;
    }

    // Declared first, so virtual time is in force before the widgets are built and lasts until
    // they are gone.
    QZVirtualTimeScope time;
    GridKeysParent parent;
    // Both widgets belong to the parent and are deleted with it.
    QZTableGrid *grid = nullptr;
    QLineEdit *other = nullptr;
    GridTestSource source;
    GridRecordingDelegate delegate;
    qz::QZGridColumnList columns;
    // Data cell of column 0. It records its draws, which lets a test ask whether a given cell was
    // painted.
    std::shared_ptr<RecordingGridCell> cell = std::make_shared<RecordingGridCell>();
};

// Takes both ends as included, while range() wants a start and a count: 5 to 7 becomes range(5,
// 3).
qz::QZIndexSet gridKeysSpan(qint64 first, qint64 last)
{
    return qz::QZIndexSet::range(first, last - first + 1);
}

// One key and the state expected right after it. Columns and rows are given by their first and
// last index, both included.
struct GridKeyStep
{
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    qint64 firstColumn, lastColumn;
    qint64 firstRow, lastRow;
    // Selection changes from this step alone. A plain vertical move makes 2, as setting the
    // unchanged column posts once and the new row once. A plain horizontal move makes 1, as an
    // unchanged row posts nothing.
    int posts;
    bool reachesParent;
};

struct GridKeyCase
{
    const char *name;
    // May be empty. It runs after the common reset and before the start cell is selected.
    std::function<void(QZTableGrid &, GridTestSource &)> setup;
    qint64 column, row;
    std::vector<GridKeyStep> steps;
};

const Qt::KeyboardModifiers kGridKeyNone = Qt::NoModifier;
const Qt::KeyboardModifiers kGridKeyShift = Qt::ShiftModifier;

TEST_F(QZTableGridKeysTest, KeySequencesMoveAndExtendTheSelection)
{
    // Shift moves the edge opposite the sticky one. From row 4, two shift-ups give 2 to 4 with the
    // bottom edge holding, so shift-down takes row 2 off again and leaves 3 to 4. A plain arrow
    // starts from the sticky edge: after 5 to 8 with the top sticky, down goes to 6 and not to 9.
    const std::vector<GridKeyCase> cases = {
        {"shift-down extends from the top row, a plain down steps from it",
         {},
         0,
         5,
         {{Qt::Key_Down, kGridKeyShift, 0, 0, 5, 6, 1, false},
          {Qt::Key_Down, kGridKeyShift, 0, 0, 5, 7, 1, false},
          {Qt::Key_Down, kGridKeyShift, 0, 0, 5, 8, 1, false},
          {Qt::Key_Down, kGridKeyNone, 0, 0, 6, 6, 2, false}}},
        {"shift-up grows upwards, shift-down then shrinks from above",
         {},
         0,
         4,
         {{Qt::Key_Up, kGridKeyShift, 0, 0, 3, 4, 1, false},
          {Qt::Key_Up, kGridKeyShift, 0, 0, 2, 4, 1, false},
          {Qt::Key_Down, kGridKeyShift, 0, 0, 3, 4, 1, false}}},
        {"shift-up at row 0 with the bottom edge sticky does nothing",
         {},
         0,
         3,
         {{Qt::Key_Up, kGridKeyShift, 0, 0, 2, 3, 1, false},
          {Qt::Key_Up, kGridKeyShift, 0, 0, 1, 3, 1, false},
          {Qt::Key_Up, kGridKeyShift, 0, 0, 0, 3, 1, false},
          {Qt::Key_Up, kGridKeyShift, 0, 0, 0, 3, 0, true}}},
        {"shift-arrows extend without multiple selection",
         [](QZTableGrid &g, GridTestSource &) { g.setAllowsMultipleSelection(false); },
         2,
         5,
         {{Qt::Key_Down, kGridKeyShift, 2, 2, 5, 6, 1, false}, {Qt::Key_Left, kGridKeyShift, 1, 2, 5, 6, 1, false}}},
        {"shift-left grows to column 0 and stops, shift-right shrinks from the left",
         {},
         2,
         0,
         {{Qt::Key_Left, kGridKeyShift, 1, 2, 0, 0, 1, false},
          {Qt::Key_Left, kGridKeyShift, 0, 2, 0, 0, 1, false},
          {Qt::Key_Left, kGridKeyShift, 0, 2, 0, 0, 0, true},
          {Qt::Key_Right, kGridKeyShift, 1, 2, 0, 0, 1, false}}},
        {"shift-right stops at the last column",
         {},
         4,
         0,
         {{Qt::Key_Right, kGridKeyShift, 4, 5, 0, 0, 1, false}, {Qt::Key_Right, kGridKeyShift, 4, 5, 0, 0, 0, true}}},
        {"up on row 0 and down on the last row change nothing and travel on",
         {},
         1,
         0,
         {{Qt::Key_Up, kGridKeyNone, 1, 1, 0, 0, 0, true},
          {Qt::Key_Down, kGridKeyNone, 1, 1, 1, 1, 2, false},
          {Qt::Key_Up, kGridKeyNone, 1, 1, 0, 0, 2, false}}},
        {"down on the last row travels on",
         {},
         1,
         19,
         {{Qt::Key_Down, kGridKeyNone, 1, 1, 19, 19, 0, true}}},
        {"tab steps right of the visible columns and is always the grid's",
         {},
         0,
         2,
         {{Qt::Key_Tab, kGridKeyNone, 4, 4, 2, 2, 1, false}, {Qt::Key_Right, kGridKeyNone, 5, 5, 2, 2, 1, false},
          {Qt::Key_Tab, kGridKeyNone, 5, 5, 2, 2, 0, false}}},
        {"every column frozen: the plain horizontal moves do nothing",
         [](QZTableGrid &g, GridTestSource &s) {
             // The change is followed by a reload, as is the reset of the same field at the start
             // of each case.
             s.frozen = 6;
             g.reloadData();
         },
         2,
         2,
         {{Qt::Key_Left, kGridKeyNone, 2, 2, 2, 2, 0, true}, {Qt::Key_Right, kGridKeyNone, 2, 2, 2, 2, 0, true},
          {Qt::Key_Down, kGridKeyNone, 2, 2, 3, 3, 2, false}}},
        {"select-all is ctrl+shift+a and sets the edges left and top; ctrl+a travels on",
         {},
         3,
         7,
         {{Qt::Key_A, Qt::ControlModifier, 3, 3, 7, 7, 0, true},
          {Qt::Key_A, Qt::ControlModifier | Qt::ShiftModifier, 0, 5, 0, 19, 2, false},
          {Qt::Key_Down, kGridKeyNone, 0, 0, 1, 1, 2, false}}},
        {"delete and backspace are the grid's and do nothing",
         {},
         1,
         1,
         {{Qt::Key_Delete, kGridKeyNone, 1, 1, 1, 1, 0, false}, {Qt::Key_Backspace, kGridKeyNone, 1, 1, 1, 1, 0, false},
          {Qt::Key_Escape, kGridKeyNone, 1, 1, 1, 1, 0, true}, {Qt::Key_Return, kGridKeyNone, 1, 1, 1, 1, 0, true}}},
    };
    // All cases share one grid, so whatever an earlier case may have changed is put back before
    // the next one starts.
    for (const GridKeyCase &c : cases) {
        SCOPED_TRACE(c.name);
        grid->setAllowsMultipleSelection(true);
        source.frozen.reset();
        grid->reloadData();
        grid->setContentOffset(QPointF(0, 0));
        // A flag left set by a backtab would make the next shift-arrow move instead of extend.
        grid->setShouldOverrideModifiers(false);
        if (c.setup)
            c.setup(*grid, source);
        select(c.column, c.row);
        // The steps build on each other: each starts from the selection and the sticky edges the
        // one before left behind.
        for (size_t i = 0; i < c.steps.size(); ++i) {
            const GridKeyStep &s = c.steps[i];
            SCOPED_TRACE(testing::Message() << "step " << i);
            // Cleared for every step, so that posts() counts this key's changes and no earlier
            // ones.
            delegate.calls.clear();
            EXPECT_EQ(press(s.key, s.modifiers), s.reachesParent);
            EXPECT_EQ(grid->selectedColumnIndexes(), gridKeysSpan(s.firstColumn, s.lastColumn));
            EXPECT_EQ(grid->selectedRowIndexes(), gridKeysSpan(s.firstRow, s.lastRow));
            EXPECT_EQ(posts(), s.posts);
        }
    }
}

TEST_F(QZTableGridKeysTest, BacktabThenShiftUpMovesLeftOnceAndThenExtendsUpwards)
{
    // One frozen column and the content scrolled so column 3 is the first
    // scrolling column in view.
    source.frozen = 1;
    grid->reloadData();
    grid->setContentOffset(QPointF(250, 0));
    // The frozen column covers the first 100 of the view, so scrolling columns begin at content x
    // 250 + 100 = 350, which lies in column 3.
    ASSERT_EQ(grid->contentView()->firstColumn(), 3);
    const double x = grid->contentOffset().x();
    select(4, 5);

    // Backtab goes by what is in view, not by the selection: it selects column 2, just left of the
    // first visible scrolling column 3, although column 4 was selected.
    EXPECT_FALSE(press(Qt::Key_Backtab, kGridKeyShift));
    EXPECT_TRUE(grid->shouldOverrideModifiers());
    EXPECT_EQ(grid->selectedColumnIndexes(), qz::QZIndexSet(2));
    EXPECT_EQ(grid->selectedRowIndexes(), qz::QZIndexSet(5));
    // Moved left by the width of column 2.
    EXPECT_EQ(grid->contentOffset().x(), x - 100);

    // The flag set by the backtab makes this shift-up another move to the left, from column 2 to
    // 1, with the row unchanged. It uses the flag up, so the next shift-up extends the rows as
    // usual.
    EXPECT_FALSE(press(Qt::Key_Up, kGridKeyShift));
    EXPECT_FALSE(grid->shouldOverrideModifiers());
    EXPECT_EQ(grid->selectedColumnIndexes(), qz::QZIndexSet(1));
    EXPECT_EQ(grid->selectedRowIndexes(), qz::QZIndexSet(5));
    EXPECT_EQ(grid->contentOffset().x(), x - 200);

    EXPECT_FALSE(press(Qt::Key_Up, kGridKeyShift));
    EXPECT_EQ(grid->selectedColumnIndexes(), qz::QZIndexSet(1));
    EXPECT_EQ(grid->selectedRowIndexes(), gridKeysSpan(4, 5));
}

TEST_F(QZTableGridKeysTest, VerticalMovesScrollTheNewRowIntoView)
{
    select(0, 0);
    const double visibleHeight = grid->contentView()->height();
    for (int i = 0; i < 15; ++i)
        press(Qt::Key_Down);
    EXPECT_EQ(grid->selectedRowIndexes(), qz::QZIndexSet(15));
    // Row 15 ends at 16 * 24 = 384, and the grid scrolls just far enough to show that edge,
    // rounded up to a whole pixel. With 234 visible the offset would be 150.
    EXPECT_DOUBLE_EQ(grid->contentOffset().y(), std::ceil(16 * 24 - visibleHeight));
    for (int i = 0; i < 15; ++i)
        press(Qt::Key_Up);
    EXPECT_EQ(grid->contentOffset().y(), 0);
}

TEST_F(QZTableGridKeysTest, PageKeysScrollByScreenfulsWithinTheContent)
{
    select(0, 3);
    const double page = grid->contentView()->height();
    const double last = grid->verticalScrollBar()->maximum();
    // These two bounds carry the numbers below: one page down fits, the second is cut to the last
    // offset, and two pages up from there pass 0 and are cut to it.
    ASSERT_GT(last, page);
    ASSERT_LT(last, 2 * page);

    EXPECT_FALSE(press(Qt::Key_PageDown));
    EXPECT_EQ(grid->contentOffset().y(), page);
    // Near the end: the last screenful, and no further.
    EXPECT_FALSE(press(Qt::Key_PageDown));
    EXPECT_EQ(grid->contentOffset().y(), last);
    EXPECT_FALSE(press(Qt::Key_PageDown));
    EXPECT_EQ(grid->contentOffset().y(), last);

    EXPECT_FALSE(press(Qt::Key_PageUp));
    // A page up goes back a full page from where the content stands, so it does not land on the
    // offsets seen on the way down.
    EXPECT_EQ(grid->contentOffset().y(), last - page);
    EXPECT_FALSE(press(Qt::Key_PageUp));
    EXPECT_EQ(grid->contentOffset().y(), 0);
    EXPECT_FALSE(press(Qt::Key_PageUp));
    EXPECT_EQ(grid->contentOffset().y(), 0);
    // Scrolling only.
    EXPECT_EQ(grid->selectedRowIndexes(), qz::QZIndexSet(3));
    EXPECT_EQ(posts(), 0);
}

TEST_F(QZTableGridKeysTest, AltUpAndDownGoToTheTopAndTheBottom)
{
    select(0, 3);
    // A sideways offset of 30 shows that jumping to the top or the bottom leaves the horizontal
    // position alone.
    grid->setContentOffset(QPointF(30, 0));
    EXPECT_FALSE(press(Qt::Key_Down, Qt::AltModifier));
    EXPECT_EQ(grid->contentOffset(), QPointF(30, grid->verticalScrollBar()->maximum()));
    EXPECT_FALSE(press(Qt::Key_Up, Qt::AltModifier));
    EXPECT_EQ(grid->contentOffset(), QPointF(30, 0));
    // Alt with a horizontal arrow is no key of the grid.
    EXPECT_TRUE(press(Qt::Key_Left, Qt::AltModifier));
    EXPECT_EQ(grid->selectedRowIndexes(), qz::QZIndexSet(3));
    EXPECT_EQ(posts(), 0);
}

// Qt widgets normally turn Tab and Backtab into focus moves, which here would lead to the line
// edit. The focus has to stay, and the grid has to act on both keys.
TEST_F(QZTableGridKeysTest, RealTabKeysReachTheGridInsteadOfMovingTheFocus)
{
    select(0, 2);
    ASSERT_TRUE(grid->hasFocus());
    QTest::keyClick(grid, Qt::Key_Tab);
    EXPECT_TRUE(grid->hasFocus());
    // Columns 0 to 3 fill the width of 400, so Tab goes on to column 4 and not to column 1.
    EXPECT_EQ(grid->selectedColumnIndexes(), qz::QZIndexSet(4));
    QTest::keyClick(grid, Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_TRUE(grid->hasFocus());
    // This flag shows that the backtab was acted on by the grid and not merely swallowed.
    EXPECT_TRUE(grid->shouldOverrideModifiers());
}

// ---- Setters ------------------------------------------------------------------

TEST_F(QZTableGridKeysTest, AnEqualRowSetPostsNothingAnEqualColumnSetPostsOnce)
{
    // Setting equal rows stops before the delegate is asked, while setting equal columns goes
    // through the whole round. The post counts in the key table rest on this difference.
    select(2, 4);
    grid->setSelectedRowIndexes(qz::QZIndexSet(4));
    EXPECT_TRUE(delegate.calls.isEmpty());
    grid->setSelectedColumnIndexes(qz::QZIndexSet(2));
    EXPECT_EQ(delegate.calls, QStringList({"willSelectColumns", "selectionChanged"}));
    delegate.calls.clear();
    grid->setSelectedRowIndexes(qz::QZIndexSet(5));
    EXPECT_EQ(delegate.calls, QStringList({"willSelectRows", "selectionChanged"}));
}

TEST_F(QZTableGridKeysTest, TheDelegatesAnswerIsStoredInPlaceOfTheProposal)
{
    select(0, 0);
    // The answer ignores the proposal: the move proposes column 0, and column 3 is what gets
    // stored.
    delegate.columnAnswer = [](const qz::QZIndexSet &) { return qz::QZIndexSet(3); };
    // Adds to the proposal, so the proposed row 1 becomes rows 1 and 9. The stored set may
    // therefore have gaps.
    delegate.rowAnswer = [](const qz::QZIndexSet &proposed) {
        qz::QZIndexSet answer = proposed;
        answer.addIndex(9);
        return answer;
    };
    EXPECT_FALSE(press(Qt::Key_Down));
    EXPECT_EQ(grid->selectedColumnIndexes(), qz::QZIndexSet(3));
    qz::QZIndexSet rows(1);
    rows.addIndex(9);
    EXPECT_EQ(grid->selectedRowIndexes(), rows);
    // Each move sets the columns before the rows.
    EXPECT_EQ(delegate.calls,
              QStringList({"willSelectColumns", "selectionChanged", "willSelectRows", "selectionChanged"}));
}

TEST_F(QZTableGridKeysTest, AnEmptyAnswerLeavesNoSelectionAndTheMovesDoNothing)
{
    select(2, 4);
    // Turns every proposed row set into an empty one, so setting row 6 below leaves no row
    // selected while the column stays.
    delegate.rowAnswer = [](const qz::QZIndexSet &) { return qz::QZIndexSet(); };
    grid->setSelectedRowIndexes(qz::QZIndexSet(6));
    EXPECT_TRUE(grid->selectedRowIndexes().isEmpty());
    delegate.calls.clear();
    for (Qt::Key key : {Qt::Key_Up, Qt::Key_Down, Qt::Key_Left, Qt::Key_Right}) {
        SCOPED_TRACE(key);
        EXPECT_TRUE(press(key));
        // The press comes first in the condition, so the key is sent in every case. With shift, up
        // and down have to travel on; for left and right the outcome is left open.
        EXPECT_TRUE(press(key, kGridKeyShift) || key == Qt::Key_Left || key == Qt::Key_Right);
    }
    EXPECT_TRUE(grid->selectedRowIndexes().isEmpty());
    // With no row to start from, the moves must not even propose a new row to the delegate.
    EXPECT_EQ(delegate.calls.count(QStringLiteral("willSelectRows")), 0);
}

// ---- Editing in place ---------------------------------------------------------

TEST_F(QZTableGridKeysTest, TypingStartsNoEditWithoutTheStoreMethodOrTheDelegatesYes)
{
    // One reason for refusing an edit. An empty allow means that the delegate gives no answer,
    // which counts as a no.
    struct Refusal
    {
        const char *name;
        bool stores;
        std::optional<bool> allow;
    };
    for (const Refusal &r : {Refusal{"no store method", false, true}, Refusal{"delegate says no", true, false},
                             Refusal{"delegate does not answer", true, std::nullopt}}) {
        SCOPED_TRACE(r.name);
        source.storesValues = r.stores;
        delegate.allowEditing = r.allow;
        select(0, 2);
        // A refused edit leaves the typed key unused, so it goes on to the parent.
        EXPECT_TRUE(press(Qt::Key_7, kGridKeyNone, QStringLiteral("7")));
        EXPECT_FALSE(grid->contentView()->isEditingInPlace());
        EXPECT_EQ(grid->contentView()->editedColumn(), QZTableGrid::NotFound);
        // The editor may not have been created yet, or may exist and be hidden; both are fine
        // here.
        EXPECT_TRUE(!grid->contentView()->fieldEditor() || !grid->contentView()->fieldEditor()->isVisible());
        EXPECT_TRUE(source.stored.empty());
    }
}

TEST_F(QZTableGridKeysTest, TypedTextStartsTheEditAndReturnHandsItToTheDataSource)
{
    source.storesValues = true;
    delegate.allowEditing = true;
    // Starts with a block of two columns by three rows. The edit has to pick its first cell,
    // column 0 and row 2, and shrink the selection to it.
    grid->setSelectedColumnIndexes(gridKeysSpan(0, 1));
    grid->setSelectedRowIndexes(gridKeysSpan(2, 4));
    delegate.calls.clear();

    // The key that started the edit went into the editor, not further.
    EXPECT_FALSE(press(Qt::Key_7, kGridKeyNone, QStringLiteral("7")));
    QZTableGridContentView *view = grid->contentView();
    ASSERT_TRUE(view->isEditingInPlace());
    EXPECT_TRUE(delegate.calls.contains(QStringLiteral("shouldEdit:0:2")));
    EXPECT_EQ(grid->selectedColumnIndexes(), qz::QZIndexSet(0));
    EXPECT_EQ(grid->selectedRowIndexes(), qz::QZIndexSet(2));
    QLineEdit *editor = view->fieldEditor();
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->objectName(), QStringLiteral("gridFieldEditor"));
    EXPECT_TRUE(editor->isVisible());
    // The typed character takes the place of the cell's value instead of being added to it.
    EXPECT_EQ(editor->text(), QStringLiteral("7"));
    EXPECT_EQ(QRectF(editor->geometry()), view->frameOfCellAtColumn(0, 2));

    // The cell under the editor is left to it; its neighbours are painted.
    cell->draws.clear();
    renderGridContent(*grid);
    EXPECT_EQ(cell->drawAt(view->frameOfCellAtColumn(0, 2)), nullptr);
    EXPECT_NE(cell->drawAt(view->frameOfCellAtColumn(0, 1)), nullptr);

    // Follows the "7" that opened the editor, so "75" is what gets stored.
    QTest::keyClicks(editor, QStringLiteral("5"));
    // Keys the editor leaves alone neither move the selection nor reach the screen.
    QTest::keyClick(editor, Qt::Key_Down);
    EXPECT_EQ(grid->selectedRowIndexes(), qz::QZIndexSet(2));
    EXPECT_TRUE(source.stored.empty());

    parent.keys.clear();
    // Return ends the edit and is used up by it: the value is stored once, the editor is hidden
    // and the focus goes back to the grid.
    QTest::keyClick(editor, Qt::Key_Return);
    EXPECT_TRUE(parent.keys.isEmpty());
    ASSERT_EQ(source.stored.size(), 1u);
    EXPECT_EQ(source.stored[0].value.toString(), QStringLiteral("75"));
    EXPECT_EQ(source.stored[0].column, 0);
    EXPECT_EQ(source.stored[0].row, 2);
    EXPECT_FALSE(view->isEditingInPlace());
    EXPECT_FALSE(editor->isVisible());
    EXPECT_EQ(QApplication::focusWidget(), grid);

    // With the editor gone, the cell it covered has to be painted again.
    cell->draws.clear();
    renderGridContent(*grid);
    EXPECT_NE(cell->drawAt(view->frameOfCellAtColumn(0, 2)), nullptr);
    // Arrows are the grid's again.
    EXPECT_FALSE(press(Qt::Key_Down));
    EXPECT_EQ(grid->selectedRowIndexes(), qz::QZIndexSet(3));
}

TEST_F(QZTableGridKeysTest, TheEditorShowsTheCellsValueUntilTextIsTyped)
{
    source.storesValues = true;
    delegate.allowEditing = true;
    select(1, 3);
    // Starts the edit without a typed character, so the editor opens with the source's text for
    // column 1, row 3.
    grid->contentView()->editSelectedCell();
    ASSERT_TRUE(grid->contentView()->isEditingInPlace());
    EXPECT_EQ(grid->contentView()->fieldEditor()->text(), QStringLiteral("1:3"));
}

TEST_F(QZTableGridKeysTest, LosingTheFocusOrAPressInTheGridEndsTheEdit)
{
    source.storesValues = true;
    delegate.allowEditing = true;
    select(1, 3);
    press(Qt::Key_A, kGridKeyNone, QStringLiteral("a"));
    QLineEdit *editor = grid->contentView()->fieldEditor();
    ASSERT_TRUE(editor && editor->isVisible());
    // Taking the focus away finishes the edit at once; the value is already stored when this call
    // returns.
    other->setFocus(Qt::MouseFocusReason);
    ASSERT_EQ(source.stored.size(), 1u);
    EXPECT_EQ(source.stored[0].value.toString(), QStringLiteral("a"));
    EXPECT_FALSE(grid->contentView()->isEditingInPlace());

    // The focus went to the line edit above and is given back before the next edit.
    grid->setFocus();
    press(Qt::Key_B, kGridKeyNone, QStringLiteral("b"));
    ASSERT_TRUE(grid->contentView()->isEditingInPlace());
    // The test calls endEditing() directly in place of a mouse press. The selection has not moved,
    // so the value goes to column 1, row 3 again.
    grid->endEditing();
    ASSERT_EQ(source.stored.size(), 2u);
    EXPECT_EQ(source.stored[1].value.toString(), QStringLiteral("b"));
    EXPECT_EQ(source.stored[1].column, 1);
    EXPECT_EQ(source.stored[1].row, 3);
    // Nothing is handed twice.
    grid->endEditing();
    EXPECT_EQ(source.stored.size(), 2u);
}

TEST_F(QZTableGridKeysTest, TheEditorScrollsWithItsCell)
{
    source.storesValues = true;
    delegate.allowEditing = true;
    select(1, 5);
    press(Qt::Key_X, kGridKeyNone, QStringLiteral("x"));
    QZTableGridContentView *view = grid->contentView();
    ASSERT_TRUE(view->isEditingInPlace());
    grid->setContentOffset(QPointF(40, 48));
    // The cell's frame is in content coordinates and the editor's geometry is in view coordinates,
    // so the offset is subtracted: a cell at 100, 120 puts the editor at 60, 72.
    EXPECT_EQ(QRectF(view->fieldEditor()->geometry()), view->frameOfCellAtColumn(1, 5).translated(-40, -48));
}

// The clicks go through QTest because Qt's shortcut handling has to take part; an event sent
// straight to the grid, as press() does, would pass it by.
TEST_F(QZTableGridKeysTest, SelectAllWinsOverAWindowShortcutAndCtrlAStaysTheWindows)
{
    // Declared before the actions, whose handlers refer to both counters.
    int windowSelectAll = 0;
    int addToWatchlist = 0;
    QAction selectAllAction(&parent);
    selectAllAction.setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_A));
    QObject::connect(&selectAllAction, &QAction::triggered, [&] { ++windowSelectAll; });
    QAction addAction(&parent);
    addAction.setShortcut(QKeySequence(Qt::CTRL | Qt::Key_A));
    QObject::connect(&addAction, &QAction::triggered, [&] { ++addToWatchlist; });
    // A shortcut works once its action belongs to a widget in the window, so both are added to the
    // parent.
    parent.addAction(&selectAllAction);
    parent.addAction(&addAction);
    select(2, 2);

    QTest::keyClick(grid, Qt::Key_A, Qt::ControlModifier | Qt::ShiftModifier);
    // The window's action must not fire for the same combination; the grid takes the key and
    // selects rows 0 to 19.
    EXPECT_EQ(windowSelectAll, 0);
    EXPECT_EQ(grid->selectedRowIndexes(), gridKeysSpan(0, 19));
    QTest::keyClick(grid, Qt::Key_A, Qt::ControlModifier);
    EXPECT_EQ(addToWatchlist, 1);
}

} // namespace
