// The panel board's grid and jump rules without widgets: the counts and
// frames for a screen size, the empty board, and which panel a jump fills.

#include "quote/panels/QZPanelGrid.h"

#include <gtest/gtest.h>

namespace {

using qz::QZPanelGrid;

// Checks the grid arithmetic and the jump rule as plain values. A visible screen size goes through
// documentSize into a grid, which is asked for its counts and for the frame of a cell by index;
// the jump rule takes only a list of filled flags and needs no grid.
TEST(QZPanelGrid, CountsAndCellsFollowTheScreen)
{
    struct Case
    {
        const char *what;
        QSizeF visibleFrame;
        qint64 clomns;
        qint64 rows;
        QRect first;
        QRect last;
    };
    // Laptop traced: 1440 - 60 = 1380 wide, and (1380 - 5) / 660 = 2.08 gives 2 columns. Each
    // takes 1375 / 2 = 687.5, of which 5 is the gap, leaving 682.5. The second starts at 5 + 687.5
    // = 692.5, and the frame drops the fractions: 692 and 682.
    const Case cases[] = {
        {"laptop", {1440, 877}, 2, 2, {5, 5, 682, 396}, {692, 406, 682, 396}},
        {"full HD", {1920, 1055}, 3, 2, {5, 5, 613, 485}, {1241, 495, 613, 485}},
        {"large", {2560, 1415}, 4, 3, {5, 5, 618, 441}, {1876, 898, 618, 441}},
        // (W - 5) / 660 = 2.5 goes away from zero; a point less stays at 2.
        {"half a column up", {1655 + 60, 877}, 3, 2, {5, 5, 545, 396}, {1105, 406, 545, 396}},
        {"just under half", {1654 + 60, 877}, 2, 2, {5, 5, 819, 396}, {829, 406, 819, 396}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const QZPanelGrid grid(QZPanelGrid::documentSize(c.visibleFrame));
        EXPECT_EQ(grid.clomns(), c.clomns);
        EXPECT_EQ(grid.rows(), c.rows);
        EXPECT_EQ(grid.subPanelNums(), c.clomns * c.rows);
        EXPECT_EQ(grid.frameAt(0), c.first);
        EXPECT_EQ(grid.frameAt(grid.subPanelNums() - 1), c.last);
        // Indexes run from 0 to the count less one; the next one gives a null rectangle.
        EXPECT_EQ(grid.frameAt(grid.subPanelNums()), QRect());
    }
    // Every cell of the laptop board, row by row.
    const QZPanelGrid laptop(QZPanelGrid::documentSize({1440, 877}));
    // The cell size keeps the half that the integer frames lose.
    EXPECT_DOUBLE_EQ(laptop.subPanelWith(), 682.5);
    EXPECT_DOUBLE_EQ(laptop.subPanelHeight(), 396);
    EXPECT_EQ(laptop.frameAt(1), QRect(692, 5, 682, 396));
    EXPECT_EQ(laptop.frameAt(2), QRect(5, 406, 682, 396));
}

TEST(QZPanelGrid, TooSmallAScreenMakesNoPanels)
{
    // 394 wide gives (394 - 60 - 5) / 660 = 0.498, which rounds to no column, while 395 gives
    // exactly 0.5 and one column. The second size fails on height alone. QSizeF() is -1 by -1, and
    // the count must still be 0, not negative.
    for (const QSizeF frame : {QSizeF(394, 877), QSizeF(1440, 294), QSizeF(), QSizeF(10, 10)}) {
        SCOPED_TRACE(frame.width());
        const QZPanelGrid grid(QZPanelGrid::documentSize(frame));
        EXPECT_EQ(grid.subPanelNums(), 0);
        EXPECT_EQ(grid.frameAt(0), QRect());
    }
    // One cell from a visible 395 by 295 on.
    EXPECT_EQ(QZPanelGrid(QZPanelGrid::documentSize({395, 295})).subPanelNums(), 1);
}

TEST(QZPanelGrid, JumpsFillEmptyPanelsInCellOrderThenReplaceTheFirst)
{
    struct Case
    {
        const char *what;
        QList<bool> holds;
        qint64 index;
        bool replacesFirst;
    };
    // Index 0 comes up both for a fresh board and for a full one; only replacesFirst tells filling
    // from replacing. With no panels the index is -1, so it must be checked before use.
    const Case cases[] = {
        {"fresh board", {false, false, false, false}, 0, false},
        {"second jump", {true, false, false, false}, 1, false},
        {"a gap is filled first", {true, false, true, false}, 1, false},
        {"all filled", {true, true, true, true}, 0, true},
        {"no panels", {}, -1, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const QZPanelGrid::Jump jump = QZPanelGrid::jumpTarget(c.holds);
        EXPECT_EQ(jump.index, c.index);
        EXPECT_EQ(jump.replacesFirst, c.replacesFirst);
    }
    const QZStockItem fallback = QZPanelGrid::defaultStock();
    EXPECT_EQ(fallback.securityCode(), "HSI.HK");
    EXPECT_EQ(fallback.name(), "恒生指数");
    EXPECT_EQ(fallback.dataType(), "10001");
}

} // namespace
