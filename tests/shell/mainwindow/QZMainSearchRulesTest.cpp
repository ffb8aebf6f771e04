/*
 * Table-driven checks pin down the decisions behind the main window's search: where a key moves
 * the highlight, which page a ranking code or block opens, and where the pop-up is placed. The
 * tests pass plain values to QZMainSearchRules functions and compare what comes back, with no
 * fixture or shared state. Checks use EXPECT, so a failing table row doesn't stop the later ones,
 * and the text or code streamed after it names the row.
 */
#include "shell/mainwindow/QZMainSearchRules.h"

#include <gtest/gtest.h>

namespace {

using qz::QZMainSearchJump;
using qz::QZMainSearchMove;
using qz::QZMainSearchRules;
using Scroll = QZMainSearchMove::Scroll;

TEST(QZMainSearchRulesTest, ArrowAndPageKeysMoveTheHighlightWithinTheMatches)
{
    using Rule = QZMainSearchMove (*)(int, int);
    // Paging steps 11 rows: 18 of 30 lands exactly on 29 and scrolls by 220, while 19 would reach
    // 30, so it is held at 29 and scrolls to the bottom. Page up from the last row is a case of
    // its own: 29 goes to 8 with -215, while 20 goes to 9 with -220.
    const struct
    {
        const char *what;
        // A plain function pointer, so the rules must stay static and share one signature to fit
        // in the table.
        Rule rule;
        int row;
        int count;
        bool moves;
        int to;
        Scroll scroll;
        double dy;
    } cases[] = {
        {"up on the first row", &QZMainSearchRules::moveUp, 0, 5, false, -1, Scroll::None, 0},
        {"up", &QZMainSearchRules::moveUp, 3, 5, true, 2, Scroll::RowToVisible, 0},
        {"up from no row", &QZMainSearchRules::moveUp, -1, 5, false, -1, Scroll::None, 0},
        {"up past the matches", &QZMainSearchRules::moveUp, 5, 5, false, -1, Scroll::None, 0},
        {"down on the last row", &QZMainSearchRules::moveDown, 4, 5, false, -1, Scroll::None, 0},
        {"down", &QZMainSearchRules::moveDown, 0, 5, true, 1, Scroll::RowToVisible, 0},
        {"down from no row", &QZMainSearchRules::moveDown, -1, 5, false, -1, Scroll::None, 0},
        {"down without matches", &QZMainSearchRules::moveDown, 0, 0, false, -1, Scroll::None, 0},
        {"page down with 5", &QZMainSearchRules::pageDown, 0, 5, true, 4, Scroll::ToBottom, 0},
        {"page down with 30", &QZMainSearchRules::pageDown, 0, 30, true, 11, Scroll::ByOffset, 220},
        {"page down to exactly the last", &QZMainSearchRules::pageDown, 18, 30, true, 29,
         Scroll::ByOffset, 220},
        {"page down near the end", &QZMainSearchRules::pageDown, 19, 30, true, 29,
         Scroll::ToBottom, 0},
        {"page down without matches", &QZMainSearchRules::pageDown, 0, 0, false, -1, Scroll::None, 0},
        {"page up from the last of 30", &QZMainSearchRules::pageUp, 29, 30, true, 8,
         Scroll::ByOffset, -215},
        {"page up from the middle", &QZMainSearchRules::pageUp, 20, 30, true, 9, Scroll::ByOffset,
         -220},
        {"page up near the top", &QZMainSearchRules::pageUp, 10, 30, true, 0, Scroll::ToTop, 0},
        {"page up from the last of 5", &QZMainSearchRules::pageUp, 4, 5, true, 0, Scroll::ToTop, 0},
        {"page up from no row", &QZMainSearchRules::pageUp, -1, 30, false, -1, Scroll::None, 0},
    };
    for (const auto &c : cases) {
        const QZMainSearchMove move = c.rule(c.row, c.count);
        EXPECT_EQ(move.moves, c.moves) << c.what;
        // A refused move is judged by its flag alone; the -1 in those rows is filler.
        if (!c.moves)
            continue;
        EXPECT_EQ(move.row, c.to) << c.what;
        EXPECT_EQ(move.scroll, c.scroll) << c.what;
        EXPECT_DOUBLE_EQ(move.dy, c.dy) << c.what;
    }
}

TEST(QZMainSearchRulesTest, RankingCodesOpenTheirPageAndList)
{
    using R = QZMainSearchJump::Reload;
    // The second menu counts up within a range: 0x55534155 gives 1 and 0x5553415D, 8 further on,
    // gives 9. The range from 0x48534C49 starts at 0 instead. Codes one past a range, such as 10
    // or 0x5553415E, give None with menus 1 and 0.
    const struct
    {
        qint64 code;
        R reload;
        int first;
        int second;
    } cases[] = {
        {1, R::Market, 1, 1},           {9, R::Market, 1, 9},
        {0x55534155, R::Market, 2, 1},  {0x5553415D, R::Market, 2, 9},
        {0x48534C49, R::Market, 3, 0},  {0x48534C4A, R::Market, 3, 1},
        {0x48534C50, R::Market, 3, 7},  {0x57726E74, R::Strategy, 1, 0},
        {0x57726E77, R::Strategy, 1, 0}, {0, R::None, 1, 0},
        {10, R::None, 1, 0},            {0x5553415E, R::None, 1, 0},
        {0x48534C51, R::None, 1, 0},    {0x57726E78, R::None, 1, 0},
    };
    for (const auto &c : cases) {
        const QZMainSearchJump jump = QZMainSearchRules::rankingJump(c.code);
        EXPECT_EQ(jump.reload, c.reload) << std::hex << c.code;
        // For a strategy code only the reload kind is compared, not the menu columns.
        if (c.reload == R::Strategy)
            continue;
        EXPECT_EQ(jump.firstMenu, c.first) << std::hex << c.code;
        EXPECT_EQ(jump.secondMenu, c.second) << std::hex << c.code;
    }
}

TEST(QZMainSearchRulesTest, BlocksOpenByMarketAndKind)
{
    // 10006 and 20006 differ only in the first menu, 10006 and 10007 only in the second.
    const struct
    {
        const char *dataType;
        int first;
        int second;
    } cases[] = {
        {"10006", 1, 8}, {"10007", 1, 9}, {"20006", 2, 8}, {"30007", 2, 9}, {"", 2, 9},
    };
    for (const auto &c : cases) {
        const QZMainSearchJump jump = QZMainSearchRules::blockJump(QString::fromLatin1(c.dataType));
        EXPECT_EQ(jump.firstMenu, c.first) << c.dataType;
        EXPECT_EQ(jump.secondMenu, c.second) << c.dataType;
    }
}

TEST(QZMainSearchRulesTest, PopUpHangsUnderTheBoxOrAboveTheContentInFullScreen)
{
    // The box's top plus its height gives 40 + 26 = 66. In full screen y is 80 - 8 = 72, and x
    // stays at the box's left edge.
    const QRect box(300, 40, 200, 26);
    EXPECT_EQ(QZMainSearchRules::popTopLeft(box, false, 80), QPoint(300, 66));
    EXPECT_EQ(QZMainSearchRules::popTopLeft(box, true, 80), QPoint(300, 72));
}

} // namespace
