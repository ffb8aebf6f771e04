/*
 * Checks the bookkeeping of the tab strip without any widgets: the name a new card gets, where the
 * selection goes after a close, which changes are refused and where the frames lie. A
 * QZTradeTabLogic is built from a list of names and the number of fixed cards at its front, which
 * is 2 throughout. Refused calls return an empty optional or false and leave the names and the
 * selection alone. The layout functions are static and work from sizes and a tab count.
 */
#include "trade/cards/QZTradeTabLogic.h"

#include <gtest/gtest.h>

namespace {

const QStringList kTabLogicFixed{QStringLiteral("港股交易"), QStringLiteral("美股交易")};

QStringList tabLogicNames(const QStringList &custom)
{
    return kTabLogicFixed + custom;
}

} // namespace

// The new name takes the smallest number from 1 up that no custom card uses: with 1 and 3 present
// it is 2, with 2 and 1 present it is 3. The order of the cards does not matter.
TEST(QZTradeTabLogic, AddNamesTheLeastFreeCustomNumber)
{
    struct Case
    {
        const char *what;
        QStringList names;
        QString expected;
    };
    // In the last two cases the names at positions 0 and 1 look like custom ones. They are not
    // searched, so number 1 counts as free even though the list then holds it twice.
    const Case cases[] = {
        {"only the two fixed cards", tabLogicNames({}), "自定义1"},
        {"1 and 3 present", tabLogicNames({"自定义1", "自定义3"}), "自定义2"},
        {"only 2 present", tabLogicNames({"自定义2"}), "自定义1"},
        {"a member-named 自定义1 makes the next skip 1", tabLogicNames({"我的", "自定义1"}), "自定义2"},
        {"all taken: the next number", tabLogicNames({"自定义2", "自定义1"}), "自定义3"},
        {"fixed names never block", QStringList{"自定义1", "自定义2"}, "自定义1"},
        {"fixed names never block, with a custom", QStringList{"自定义1", "自定义2", "自定义2"}, "自定义1"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        QZTradeTabLogic logic(c.names, 2);
        const std::optional<qint64> added = logic.add();
        ASSERT_TRUE(added.has_value());
        // The card is appended, so its index is the old size of the list, and it is selected at
        // once.
        EXPECT_EQ(*added, c.names.size());
        EXPECT_EQ(logic.titleNameArray().last(), c.expected);
        EXPECT_EQ(logic.selectIndex(), c.names.size());
        EXPECT_EQ(logic.titleNameArray().mid(0, c.names.size()), c.names);
    }
}

// With 0 or 1 names for 2 fixed cards there is no valid place for a custom card, so add() returns
// no value.
TEST(QZTradeTabLogic, AddWithFewerThanTheFixedCardsDoesNothing)
{
    for (const QStringList &names : {QStringList{}, QStringList{"港股交易"}}) {
        QZTradeTabLogic logic(names, 2);
        EXPECT_FALSE(logic.add().has_value());
        EXPECT_EQ(logic.titleNameArray(), names);
        EXPECT_EQ(logic.selectIndex(), 0);
    }
}

// Closing left of the selection lowers it by one; closing the selected card keeps the index unless
// that falls off the end. With 5 cards and 4 selected, closing 4 leaves indices 0 to 3, so 3 is
// selected; with 3 selected, closing 3 keeps 3, now the card that was at 4.
TEST(QZTradeTabLogic, CloseMovesTheSelection)
{
    struct Case
    {
        const char *what;
        qint64 count;
        qint64 selected;
        qint64 closed;
        qint64 expected;
    };
    const Case cases[] = {
        {"the selected last card: the one before", 5, 4, 4, 3},
        {"the selected middle card: the one that moves in", 5, 3, 3, 3},
        {"left of the selection: same card, one lower", 5, 4, 2, 3},
        {"right of the selection: unchanged", 5, 2, 4, 2},
        {"the only custom card, selected: the US card", 3, 2, 2, 1},
        {"a custom card while Hong Kong is selected", 4, 0, 3, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        QStringList names = kTabLogicFixed;
        // The names carry their positions, so removing the wrong card would show in the list
        // comparison below.
        for (qint64 i = 2; i < c.count; ++i)
            names.append(QStringLiteral("C%1").arg(i));
        QZTradeTabLogic logic(names, 2);
        logic.setSelectIndex(c.selected);
        const auto closed = logic.close(c.closed);
        ASSERT_TRUE(closed.has_value());
        EXPECT_EQ(closed->selectIndex, c.expected);
        // This is the position the card had before it was removed.
        EXPECT_EQ(closed->removeIndex, c.closed);
        EXPECT_EQ(logic.selectIndex(), c.expected);
        QStringList left = names;
        left.removeAt(int(c.closed));
        EXPECT_EQ(logic.titleNameArray(), left);
    }
}

TEST(QZTradeTabLogic, FixedCardsAndPositionsOutsideAreNeitherClosedNorRenamed)
{
    QZTradeTabLogic logic(tabLogicNames({"A"}), 2);
    logic.setSelectIndex(2);
    // With one custom card just position 2 can be changed: -1 is below the list, 0 and 1 are
    // fixed, and 3 is one past the end.
    for (qint64 p : {-1, 0, 1, 3}) {
        SCOPED_TRACE(p);
        EXPECT_FALSE(logic.close(p).has_value());
        EXPECT_FALSE(logic.rename(p, "B"));
    }
    // An empty name is refused even at a position that may be renamed.
    EXPECT_FALSE(logic.rename(2, QString()));
    EXPECT_EQ(logic.titleNameArray(), tabLogicNames({"A"}));
    EXPECT_EQ(logic.selectIndex(), 2);
    EXPECT_TRUE(logic.rename(2, "B"));
    EXPECT_EQ(logic.titleNameArray(), tabLogicNames({"B"}));
}

TEST(QZTradeTabLogic, AClickOnTheSelectedTabChangesNothing)
{
    QZTradeTabLogic logic(tabLogicNames({"A"}), 2);
    // A new logic starts with card 0 selected, so this click moves nothing. The return value tells
    // whether the selection changed.
    EXPECT_FALSE(logic.click(0));
    EXPECT_TRUE(logic.click(2));
    EXPECT_EQ(logic.selectIndex(), 2);
    EXPECT_FALSE(logic.click(2));
}

// Tabs are 150 pt wide while they fit into the strip's width less 110. Otherwise they share that
// room and each edge is cut to whole points: 500 - 110 = 390, a quarter is 97.5, so the tabs start
// at 0, 97, 195 and 292 and are 97 wide. The add button sits at the uncut end, 390. In 410 pt two
// tabs need exactly the 300 available and stay full.
TEST(QZTradeTabLogic, LayoutKeepsFullTabsWhileTheyFitAndSharesTheRoomOtherwise)
{
    struct Case
    {
        const char *what;
        double width;
        int tabs;
        QList<double> x;
        double tabWidth;
        double add;
    };
    const Case cases[] = {
        {"1000 pt, 3 tabs", 1000, 3, {0, 150, 300}, 150, 450},
        {"500 pt, 4 tabs: w = 97.5", 500, 4, {0, 97, 195, 292}, 97, 390},
        {"exactly full: 2 tabs in 410 pt", 410, 2, {0, 150}, 150, 300},
        {"no lower bound: 20 tabs in 300 pt", 300, 20, {0, 9, 19, 28}, 9, 190},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const auto frames = QZTradeTabLogic::layout(QSizeF(c.width, 30), c.tabs);
        ASSERT_EQ(frames.tabs.size(), c.tabs);
        // Runs over the listed positions, not over the tabs: of the 20 narrow tabs the first four
        // are checked.
        for (int i = 0; i < c.x.size(); ++i) {
            EXPECT_EQ(frames.tabs.at(i).x(), c.x.at(i)) << i;
            EXPECT_EQ(frames.tabs.at(i).width(), c.tabWidth) << i;
            EXPECT_EQ(frames.tabs.at(i).height(), 30);
        }
        // The add button follows the last tab, while the line and the toggles are placed from the
        // right edge.
        EXPECT_EQ(frames.addButton, QRectF(c.add, 0, 30, 30));
        EXPECT_EQ(frames.toolBarLine, QRectF(c.width - 80, 0, 1, 30));
        EXPECT_EQ(frames.tabBottomLine, QRectF(0, 0, c.width, 1));
        // The toggles: the toolbox 8 pt inside the right edge, the magnet left of it.
        EXPECT_EQ(frames.toolBarBtn, QRectF(c.width - 38, 0, 30, 30));
        EXPECT_EQ(frames.adsorbBtn, QRectF(c.width - 68, 0, 30, 30));
    }
}

// The label is 10 pt wider than its text, and its frame is cut to whole points. For 48.4 in 150:
// the width 58.4 gives 58, x is (150 - 58.4) / 2 = 45.8 and gives 45, y is (30 - 17) / 2 = 6.5 and
// gives 6. The text without the 10 pt decides whether it fits, so a text of 60 in a tab of 60 is
// still centred and x becomes -5.
TEST(QZTradeTabLogic, TheLabelIsCentredOrStartsAtTheLeftEdge)
{
    struct Case
    {
        const char *what;
        QSizeF tab;
        QSizeF text;
        QRectF expected;
    };
    const Case cases[] = {
        {"centred, 10 pt wider than the text", {150, 30}, {48.4, 17}, {45, 6, 58, 17}},
        {"just fits", {60, 30}, {60, 16}, {-5, 7, 70, 16}},
        {"wider than the tab: from the left edge", {97, 30}, {120.6, 17}, {0, 6, 130, 17}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(QZTradeTabLogic::labelFrame(c.tab, c.text), c.expected);
    }
    // A 20 pt square at the tab's left edge, centred in height: (30 - 20) / 2 = 5.
    EXPECT_EQ(QZTradeTabLogic::closeButtonFrame(QSizeF(150, 30)), QRectF(0, 5, 20, 20));
}
