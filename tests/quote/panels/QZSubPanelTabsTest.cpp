// A sub-panel's tabs without widgets: the board's default lists, the menu,
// the shown tab across list changes, the content slots and what the
// refreshes touch.

#include "quote/panels/QZSubPanelTabs.h"

#include <gtest/gtest.h>

namespace {

using qz::QZPanelTabEntry;
using qz::QZSubPanelTabs;

// A title's place here is its controller number, so 日K is 2, 120分 is 10 and 报价1 is 11; the tests
// below lean on that.
const QStringList kPanelTabsAllTitles{"分时", "五日", "日K", "周K", "月K", "1分", "5分",
                                      "15分", "30分", "60分", "120分", "报价1", "报价2"};

TEST(QZSubPanelTabs, DefaultListsAndTheMenu)
{
    EXPECT_EQ(QZSubPanelTabs::defaultShowTitles(), kPanelTabsAllTitles);
    const QList<qint64> controllers = QZSubPanelTabs::defaultShowControllers();
    ASSERT_EQ(controllers.size(), 13);
    for (qint64 i = 0; i < 13; ++i)
        EXPECT_EQ(controllers.at(i), i);

    // The preference list: the seven shown first, the minute K-lines hidden.
    const QList<QZPanelTabEntry> list = QZSubPanelTabs::defaultTabList();
    // Both lists fill in one pass, so comparing the shown titles with the first seven of the order
    // proves the flags and also that no hidden entry stands among the shown ones.
    QStringList order;
    QStringList shown;
    for (const QZPanelTabEntry &e : list) {
        order << e.title;
        if (e.isShow)
            shown << e.title;
    }
    EXPECT_EQ(order, (QStringList{"分时", "五日", "日K", "周K", "月K", "报价1", "报价2", "1分", "5分", "15分",
                                  "30分", "60分", "120分"}));
    EXPECT_EQ(shown, order.mid(0, 7));
    // Place and controller part ways in this list: 报价1 stands sixth but keeps controller 11, so a
    // place must not be used as a controller number.
    EXPECT_EQ(list.at(5).controller, 11);
    EXPECT_EQ(QZPanelTabEntry::fromMap(list.at(5).toMap()), list.at(5));

    QZSubPanelTabs tabs;
    tabs.setTabs(QZSubPanelTabs::defaultShowTitles(), controllers);
    tabs.setCurrentIndex(2);
    const QList<QZSubPanelTabs::MenuItem> menu = tabs.menu();
    ASSERT_EQ(menu.size(), 13);
    for (qsizetype i = 0; i < menu.size(); ++i) {
        EXPECT_EQ(menu.at(i).title, kPanelTabsAllTitles.at(i));
        EXPECT_EQ(menu.at(i).tag, i);
        EXPECT_EQ(menu.at(i).checked, i == 2);
    }
}

TEST(QZSubPanelTabs, ShownListsComeFromTheFlagsAndStayValid)
{
    QList<QZPanelTabEntry> list = QZSubPanelTabs::defaultTabList();
    // One tab goes and one comes, so seven remain. Index 8 is 5分, whose controller is 6, and it
    // lands last because the result follows the list's order.
    list[3].isShow = false;  // 周K
    list[8].isShow = true;   // 5分
    // Controllers run from 0 to 12, so 13 is one too many, and 0 is already taken by 分时. Both
    // entries are flagged as shown, so the flag alone would let them in.
    list.append({"bad", 13, true});
    list.append({"twice", 0, true});
    QStringList titles;
    QList<qint64> controllers;
    QZSubPanelTabs::showListsFrom(list, titles, controllers);
    EXPECT_EQ(titles, (QStringList{"分时", "五日", "日K", "月K", "报价1", "报价2", "5分"}));
    EXPECT_EQ(controllers, (QList<qint64>{0, 1, 2, 4, 11, 12, 6}));

    // A panel keeps its lists parallel whatever it is handed.
    QZSubPanelTabs tabs;
    // The -1 takes "x" out with it and the second 2 takes "y": a title leaves with its controller,
    // and the first holder of a number keeps it.
    tabs.setTabs({"分时", "x", "日K", "y"}, {0, -1, 2, 2});
    EXPECT_EQ(tabs.titles(), (QStringList{"分时", "日K"}));
    EXPECT_EQ(tabs.controllers(), (QList<qint64>{0, 2}));
}

TEST(QZSubPanelTabs, TheShownTabSurvivesChangesAndEmptyLists)
{
    QZSubPanelTabs tabs;
    EXPECT_EQ(tabs.currentController(), -1);
    EXPECT_TRUE(tabs.menu().isEmpty());
    tabs.setTabs(QZSubPanelTabs::defaultShowTitles(), QZSubPanelTabs::defaultShowControllers());
    tabs.setCurrentIndex(2);
    // The same lists again (a new stock) keep 日K.
    tabs.setTabs(QZSubPanelTabs::defaultShowTitles(), QZSubPanelTabs::defaultShowControllers());
    // Dropping the contents leaves the selection alone.
    tabs.dropContents();
    EXPECT_EQ(tabs.currentTitle(), "日K");
    // A shorter list shows its first tab, and the index comes back with a longer one.
    tabs.setTabs({"分时", "五日"}, {0, 1});
    // Index 2 does not fit two tabs, so 0 is reported, yet the chosen 2 is remembered: thirteen
    // tabs later it gives controller 2 again.
    EXPECT_EQ(tabs.currentIndex(), 0);
    EXPECT_EQ(tabs.currentController(), 0);
    tabs.setTabs(QZSubPanelTabs::defaultShowTitles(), QZSubPanelTabs::defaultShowControllers());
    EXPECT_EQ(tabs.currentController(), 2);
}

TEST(QZSubPanelTabs, EachSlotIsMadeOnceUntilTheContentsGo)
{
    QZSubPanelTabs tabs;
    tabs.setTabs({"分时", "日K", "报价1"}, {0, 2, 11});
    EXPECT_EQ(tabs.createMissing(), (QList<qint64>{0, 2, 11}));
    EXPECT_TRUE(tabs.createMissing().isEmpty());
    // Slots go by controller, not by place: 日K moves from second to third and keeps its content,
    // so only 3 is new. Slot 11 stays although its tab has left the list.
    tabs.setTabs({"分时", "周K", "日K"}, {0, 3, 2});
    EXPECT_EQ(tabs.createMissing(), QList<qint64>{3});
    EXPECT_TRUE(tabs.hasContent(11));
    tabs.dropContents();
    EXPECT_FALSE(tabs.hasContent(0));
    // After a drop only the current tabs are made again, in their order; 11 is no longer among
    // them.
    EXPECT_EQ(tabs.createMissing(), (QList<qint64>{0, 3, 2}));
}

TEST(QZSubPanelTabs, WhatEachControllerIsAndRefreshes)
{
    struct Case
    {
        qint64 n;
        bool timer;
        bool inPlace;
        bool marketKlineInHotPage;
        // The quote page's layout number, or -1 for a controller that has none.
        qint64 quoteLayout;
    };
    const Case cases[] = {
        {0, true, true, false, -1},  {1, true, true, false, -1},   {2, false, false, true, -1},
        {10, false, false, true, -1}, {11, false, true, false, 0}, {12, false, true, false, 1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.n);
        EXPECT_EQ(QZSubPanelTabs::refreshesOnTimer(c.n), c.timer);
        EXPECT_EQ(QZSubPanelTabs::refreshesInPlace(c.n), c.inPlace);
        EXPECT_EQ(QZSubPanelTabs::isMarketKline(c.n, true), c.marketKlineInHotPage);
        // Outside the hot page no controller counts as a market K-line, whatever the table says.
        EXPECT_FALSE(QZSubPanelTabs::isMarketKline(c.n, false));
        EXPECT_EQ(QZSubPanelTabs::quoteLayout(c.n), c.quoteLayout);
    }
}

} // namespace
