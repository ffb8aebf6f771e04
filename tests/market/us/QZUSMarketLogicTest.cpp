/*
 * Exercises the logic of the US page without its widgets: choosing tabs, restoring a saved
 * position, drop-downs, sort jumps and the ETF menu. An action is judged by the logic's own state,
 * by the requests that reached the sandbox broker and by the entries in records, which hold the
 * menu position. The stock tabs share one view and tabs 7 to 9 share another, so a change of tab
 * may reload a view without swapping it. Answers arrive asynchronously, so tests settle the page
 * before they read loaded rows or take a baseline for a later count. The last test looks at the
 * fixed ETF table alone.
 */
#include "tests/market/lists/QZListPageTestFixture.h"

#include "market/us/QZUSETFMenuTable.h"
#include "market/us/QZUSMarketLogic.h"

#include <QSignalSpy>

namespace {

using Child = QZListPageLogic::Child;
// The last character picks the list a sort jump is meant for: 'U' gives USAU, all US stocks, and
// ']' gives USA], the concept list.
constexpr qint64 usCode(char last) { return qz::fourCharCode('U', 'S', 'A', last); }

class QZUSMarketLogicTest : public QZListPageTestFixture
{
protected:
    void SetUp() override
    {
        QZListPageTestFixture::SetUp();
        page = std::make_unique<QZUSMarketLogic>();
        page->setServices(services(true));
        shownPage = page.get();
    }
    void TearDown() override
    {
        // Cleared before the page is destroyed, so the base fixture is not left with a pointer to
        // a dead page.
        shownPage = nullptr;
        page.reset();
        QZListPageTestFixture::TearDown();
    }
    std::unique_ptr<QZUSMarketLogic> page;
};

TEST_F(QZUSMarketLogicTest, StockTabsShareOneViewAndEachEntryAsksItsListFromTheStart)
{
    // contentShown reports a change of the child view and not of the tab, so its count tells
    // whether two tabs share a view.
    QSignalSpy shown(page.get(), &QZListPageLogic::contentShown);
    page->selectSeg(2);
    ASSERT_TRUE(settlePage(*page));
    ASSERT_FALSE(page->stockVc()->nyseDataArrM().isEmpty());
    ASSERT_EQ(shown.size(), 1);

    page->selectSeg(4);
    // The grid's view stays; the Nasdaq array starts empty and is asked from 0.
    EXPECT_EQ(shown.size(), 1);
    EXPECT_EQ(page->stockVc()->stockListType, 19);
    EXPECT_TRUE(page->stockVc()->nasdaqDataArrM().isEmpty());
    const QZStockGridAsked last = pageAsked(SandboxUSAShareLists::kUsMarketRequest).last();
    // Tab 4 asks with market type 1. Offset 0 and limit 100 are the first page, although the tab
    // before it had already loaded rows into the same view.
    EXPECT_EQ(last.marketType, "1");
    EXPECT_EQ(last.offset, "0");
    EXPECT_EQ(last.limit, "100");
    EXPECT_EQ(records.last().value("secondMenu").toString(), "4");
    ASSERT_TRUE(settlePage(*page));
    EXPECT_FALSE(page->stockVc()->nasdaqDataArrM().isEmpty());
}

TEST_F(QZUSMarketLogicTest, SectionTabsShareOneViewAndLeavingThemSwapsItOut)
{
    QSignalSpy shown(page.get(), &QZListPageLogic::contentShown);
    // Three section tabs in a row give one signal, for the first entry. Tab 3 belongs to the stock
    // view and gives the second.
    page->selectSeg(8);
    page->selectSeg(9);
    page->selectSeg(7);
    ASSERT_EQ(shown.size(), 1);
    EXPECT_EQ(shown.at(0).at(0).value<Child>(), Child::Section);
    page->selectSeg(3);
    ASSERT_EQ(shown.size(), 2);
    EXPECT_EQ(shown.at(1).at(0).value<Child>(), Child::Stock);
    EXPECT_TRUE(shown.at(1).at(1).toBool()); // one point up
    page->selectSeg(0);
    EXPECT_EQ(shown.last().at(0).value<Child>(), Child::Hot);
    EXPECT_EQ(hotTicks, 1); // entering the dashboard refreshes it
}

TEST_F(QZUSMarketLogicTest, TheSelectedTabAgainDoesNothing)
{
    page->selectSeg(5);
    ASSERT_TRUE(settlePage(*page));
    // Baselines are taken after the page has settled, so nothing left over from the first
    // selection can change them.
    const qsizetype recorded = records.size();
    const qsizetype asks = countAsked(SandboxUSAShareLists::kChinaConceptRequest);
    page->selectSeg(5);
    // The tab view's own notification is tried as well as the direct call, and both must be
    // ignored.
    page->marketTabViewDidSelectIndex(5);
    EXPECT_EQ(records.size(), recorded);
    EXPECT_EQ(countAsked(SandboxUSAShareLists::kChinaConceptRequest), asks);
}

TEST_F(QZUSMarketLogicTest, RestoreCases)
{
    struct Case
    {
        // The middle fields are the arguments of the restore. tab is the index expected
        // afterwards, and records says whether the restore adds an entry.
        const char *what;
        qint64 second;
        const char *code, *name, *type;
        qint64 tab;
        bool records;
    };
    const Case cases[] = {
        {"ETF with no entry only selects", 6, "-1", "-1", "-1", 6, false},
        {"an index entry by name", 7, "0", "道琼斯成分股", "-1", 7, false},
        {"a block list", 8, "-1", "-1", "-1", 8, false},
        {"a concept block", 9, "USC001", "云计算", "-1", 9, true},
        {"an index beyond the tabs is the dashboard", 12, "-1", "-1", "-1", 0, true},
        {"a negative index is the dashboard", -3, "-1", "-1", "-1", 0, true},
        {"a stock list", 3, "-1", "-1", "-1", 3, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        page = std::make_unique<QZUSMarketLogic>();
        page->setServices(services(true));
        shownPage = page.get();
        // Choosing the tab already selected does nothing, so the cases that end on the dashboard
        // start from tab 2 to make the restore a real change.
        if (c.tab == 0)
            page->selectSeg(2);
        // Cleared after that move, whose own entry would otherwise pass for one made by the
        // restore.
        records.clear();
        page->jumpSecondMenu(c.second, c.code, c.name, c.type, true);
        EXPECT_EQ(page->curentIndex(), c.tab);
        // The flag must be down after every restore, including one that falls back to the
        // dashboard.
        EXPECT_FALSE(page->fromFirstLogin());
        EXPECT_EQ(!records.isEmpty(), c.records);
        ASSERT_TRUE(settlePage(*page));
    }
    EXPECT_EQ(page->tabBar().title(6), "ETF");
}

TEST_F(QZUSMarketLogicTest, RestoreOfTheSAndPListGoesByCodeWhateverTheName)
{
    // The code GSPC alone leads to list type 2, the same as entry 2 of the index menu. The tab
    // title comes from that list, so the name passed in does not show up anywhere.
    page->jumpSecondMenu(7, "GSPC", "whatever", "specifiedSection", true);
    EXPECT_EQ(page->sectionVc()->listType(), 2);
    EXPECT_EQ(page->tabBar().title(7), "标普500成分股");
    EXPECT_EQ(page->tmpMenuTag(), 2);
    EXPECT_FALSE(page->fromFirstLogin());
    ASSERT_TRUE(settlePage(*page));
}

TEST_F(QZUSMarketLogicTest, RestoreOfTheBlockAlreadyShownChangesNothing)
{
    page->jumpSecondMenu(8, "USI001", "软件", "-1", true);
    ASSERT_TRUE(settlePage(*page));
    EXPECT_EQ(page->sectionVc()->industryCode(), "USI001");
    EXPECT_EQ(page->tabBar().title(8), "软件");
    EXPECT_EQ(lastThird(), third("USI001", "软件", "-1"));
    // Taken once the first restore has settled. The second one passes the same block for the tab
    // already shown, so both counts must stay as they are.
    const qsizetype recorded = records.size();
    const qsizetype asks = countAsked(SandboxHKSections::kBlockRelationRequest);
    page->jumpSecondMenu(8, "USI001", "软件", "-1", true);
    EXPECT_EQ(records.size(), recorded);
    EXPECT_EQ(countAsked(SandboxHKSections::kBlockRelationRequest), asks);
}

TEST_F(QZUSMarketLogicTest, TheETFRestoreTakesTheSavedCategory)
{
    page->jumpSecondMenu(6, "100", "行业ETF", "1", true);
    ASSERT_TRUE(settlePage(*page));
    EXPECT_EQ(page->tabBar().title(6), "行业ETF");
    // The saved code and type go into the request unchanged, so the first list loaded is already
    // the saved category and not the whole ETF list.
    const QZStockGridAsked last = pageAsked(SandboxUSAShareLists::kUsEtfRequest).last();
    EXPECT_EQ(last.code, "100");
    EXPECT_EQ(last.type, "1");
}

TEST_F(QZUSMarketLogicTest, EscBackReturnsFromABlockToTheBlockList)
{
    for (const qint64 tab : {8, 9}) {
        SCOPED_TRACE(tab);
        // The data type decides the tab: 20006 opens an industry block on tab 8, 20007 a concept
        // block on tab 9.
        page->showViewDidSelectItem(tab == 8 ? "USI001" : "USC001", "某块", tab == 8 ? "20006" : "20007");
        ASSERT_TRUE(settlePage(*page));
        // Going back empties the block's code, restores the plain tab title and asks for the block
        // list of the same data type again.
        page->escBack(tab);
        EXPECT_EQ(tab == 8 ? page->sectionVc()->industryCode() : page->sectionVc()->conceptCode(), "");
        EXPECT_EQ(page->tabBar().title(tab), tab == 8 ? "行业" : "概念");
        EXPECT_EQ(blockListsAsked().last(), tab == 8 ? "20006" : "20007");
        ASSERT_TRUE(settlePage(*page));
    }
    // Tabs 7 and 3 have no block to leave, so going back there must not ask for a block list.
    const QStringList before = blockListsAsked();
    page->escBack(7);
    page->escBack(3);
    EXPECT_EQ(blockListsAsked(), before);
}

TEST_F(QZUSMarketLogicTest, SortJumpsReachOnlyTheirGrids)
{
    // The shown list is loaded first, so that the baselines below already include its request.
    page->selectSeg(1);
    ASSERT_TRUE(settlePage(*page));
    const qsizetype allAsks = countAsked(SandboxHKBoards::kAllListRequest);
    const qsizetype etfAsks = countAsked(SandboxUSAShareLists::kUsEtfRequest);
    const QStringList blocks = blockListsAsked();
    page->reloadTableBySort(usCode('T'), "highAndLowLimited", 1);
    page->reloadTableBySort(usCode('['), "highAndLowLimited", 1);
    // USAZ reaches the stock grid, which has no jump for the ETF list.
    page->reloadTableBySort(usCode('Z'), "highAndLowLimited", 1);
    EXPECT_EQ(countAsked(SandboxHKBoards::kAllListRequest), allAsks);
    EXPECT_EQ(countAsked(SandboxUSAShareLists::kUsEtfRequest), etfAsks);
    EXPECT_EQ(blockListsAsked(), blocks);
    // The grid still holds list type 16, that of tab 1: none of the three jumps changed what it
    // shows.
    EXPECT_EQ(page->stockVc()->stockListType, 16);

    // USA] re-sorts the concept list while tab 1 is shown.
    page->reloadTableBySort(usCode(']'), "highAndLowLimited", 1);
    EXPECT_EQ(page->sectionVc()->stockListType, 24);
    EXPECT_EQ(blockListsAsked().last(), "20007");
    // A sort jump reloads the section view behind the scenes and leaves the selected tab alone.
    // Changing the tab is the work of a separate jump.
    EXPECT_EQ(page->curentIndex(), 1);
    // USAU re-sorts all US stocks.
    page->reloadTableBySort(usCode('U'), "highAndLowLimited", 1);
    EXPECT_GT(countAsked(SandboxHKBoards::kAllListRequest), allAsks);
    ASSERT_TRUE(settlePage(*page));
}

TEST_F(QZUSMarketLogicTest, TheFirstLoadRunsOnceUntilTheNextConnectionReady)
{
    // The dashboard is the first tab, so a load shows up as a hot tick: the first request() counts
    // 1 and the second adds nothing.
    page->request();
    page->request();
    EXPECT_EQ(hotTicks, 1);
    // A ready connection loads by itself instead of just allowing the next load: the count goes
    // from 1 to 2 here, and the request() after it leaves it at 2.
    page->hqInitSuccess();
    EXPECT_EQ(hotTicks, 2);
    page->request();
    EXPECT_EQ(hotTicks, 2);

    page->selectSeg(4);
    ASSERT_TRUE(settlePage(*page));
    const qsizetype asks = countAsked(SandboxUSAShareLists::kUsMarketRequest);
    page->request();
    EXPECT_EQ(countAsked(SandboxUSAShareLists::kUsMarketRequest), asks);
    // With a stock tab selected, a new connection asks for that tab's list again, exactly once.
    page->hqInitSuccess();
    EXPECT_EQ(countAsked(SandboxUSAShareLists::kUsMarketRequest), asks + 1);
    ASSERT_TRUE(settlePage(*page));
}

// ---- Menus -----------------------------------------------------------------------------------

TEST_F(QZUSMarketLogicTest, TheIndexEntryInForceOnTab7DoesNothingAndFromElsewhereSelectsTab7)
{
    // Starts away from tab 7, so the click has to select the tab as well as the list.
    page->selectSeg(2);
    page->indexListClick(2, "标普500成分股");
    EXPECT_EQ(page->curentIndex(), 7);
    EXPECT_EQ(page->sectionVc()->listType(), 2);
    // The entry's number is kept as the menu code in text form, with "-1" as its type.
    EXPECT_EQ(page->indexListSelectedDic(), third("2", "标普500成分股", "-1"));
    ASSERT_TRUE(settlePage(*page));
    const qsizetype recorded = records.size();
    const qsizetype asks = countAsked(SandboxHKSections::kBlockRelationRequest);
    page->indexListClick(2, "标普500成分股");
    EXPECT_EQ(records.size(), recorded);
    EXPECT_EQ(countAsked(SandboxHKSections::kBlockRelationRequest), asks);
    // Another entry on tab 7 asks its list at once.
    page->indexListClick(0, "全部指数");
    EXPECT_EQ(page->sectionVc()->listType(), 0);
    // Entry 0 is a list of indexes, so it is asked for by the data type 20001.
    EXPECT_EQ(blockListsAsked().last(), "20001");
    ASSERT_TRUE(settlePage(*page));
}

TEST_F(QZUSMarketLogicTest, TheIndustryDropDownTwiceClosesAndItsWindowFollowsTheList)
{
    QSignalSpy down(page.get(), &QZListPageLogic::popDownWindow);
    // The return value is the new state: true means the drop-down is now open, false that this
    // click closed it. The closing click is the one that sends popDownWindow.
    EXPECT_TRUE(page->toggleShowView(QZListPageLogic::Industry));
    EXPECT_TRUE(page->isShowViewOpen(QZListPageLogic::Industry));
    EXPECT_FALSE(page->toggleShowView(QZListPageLogic::Industry));
    EXPECT_FALSE(page->isShowViewOpen(QZListPageLogic::Industry));
    EXPECT_EQ(down.size(), 1);
    // The width follows the number of blocks, 260 for 19 and 650 for 90, while the height stays at
    // 456.
    EXPECT_EQ(page->showViewSize(QZListPageLogic::Industry, 90), QSizeF(650, 456));
    EXPECT_EQ(page->showViewSize(QZListPageLogic::Concept, 19), QSizeF(260, 456));

    // Closing with the pointer on the fold button keeps the flag, so that
    // button's click then only closes.
    page->toggleShowView(QZListPageLogic::Concept);
    page->popWindowWillClose(true);
    EXPECT_TRUE(page->isShowViewOpen(QZListPageLogic::Concept));
    // The click arrives after the window has gone but finds the flag still set, so it returns
    // false and does not open the window again.
    EXPECT_FALSE(page->toggleShowView(QZListPageLogic::Concept));
    page->toggleShowView(QZListPageLogic::Concept);
    // With the pointer elsewhere no click on the button follows, so closing has to clear the flag
    // itself. Otherwise the next click would be lost on closing a window that is not there.
    page->popWindowWillClose(false);
    EXPECT_FALSE(page->isShowViewOpen(QZListPageLogic::Concept));
}

TEST_F(QZUSMarketLogicTest, TheAllRowRecordsMinusOneAndResetsTheTitle)
{
    page->showViewDidSelectItem("USI001", "软件", "20006");
    EXPECT_EQ(page->tabBar().title(8), "软件");
    EXPECT_EQ(page->curentIndex(), 8);
    ASSERT_TRUE(settlePage(*page));
    // An empty code is the row for the whole list. The section view keeps it as an empty code,
    // while the record stores "-1" in its place.
    page->showViewDidSelectItem("", "全部", "20006");
    EXPECT_EQ(page->tabBar().title(8), "行业");
    EXPECT_EQ(page->sectionVc()->industryCode(), "");
    EXPECT_EQ(lastThird(), third("-1", "全部", "-1"));
    const qsizetype recorded = records.size();
    // 30006 is neither of the block types this page handles, 20006 and 20007, so the choice is
    // dropped without a record.
    page->showViewDidSelectItem("X", "other", "30006");
    EXPECT_EQ(records.size(), recorded);
    ASSERT_TRUE(settlePage(*page));
}

TEST_F(QZUSMarketLogicTest, EnteringTab8RecordsTheSavedBlockOnlyWhenItIsOfTab8)
{
    // The saved position names the US page, first menu 2, and tab 8 with one block. Entering tab 8
    // records that block, while entering tab 9 must not borrow it and records an empty third menu.
    savedView = QVariantMap{{"module", "market"}, {"firstMenu", "2"}, {"secondMenu", "8"},
                            {"thirdMenuDic", third("USI002", "银行", "-1")}};
    page->selectSeg(8);
    EXPECT_EQ(lastThird(), third("USI002", "银行", "-1"));
    page->selectSeg(9);
    EXPECT_TRUE(lastThird().isEmpty());
    // The ETF tab without a pick records "全部" once a saved view exists.
    page->selectSeg(6);
    EXPECT_EQ(lastThird(), third("", "全部", "0"));
    // An invalid QVariant means that no view has been saved.
    savedView = QVariant();
    page->selectSeg(7);
    // Without a saved view no rule yields a third menu: the empty one.
    EXPECT_TRUE(lastThird().isEmpty());
    ASSERT_TRUE(settlePage(*page));
}

// ---- The ETF menu ------------------------------------------------------------------------------

TEST_F(QZUSMarketLogicTest, ETFPicksSendTheirCodeAndType)
{
    struct Case
    {
        qint64 tag;
        const char *title, *code, *type, *tabTitle;
    };
    // A category such as tag 100 is sent with type 1 and an entry below it such as 102 with type
    // 2. Tag 0 is the whole list: empty code, type 0, and the tab goes back to its plain title.
    const Case cases[] = {
        {100, "行业ETF", "100", "1", "行业ETF"},
        {102, "畜牧业", "102", "2", "畜牧业"},
        {0, "全部", "", "0", "ETF"},
    };
    page->selectSeg(6);
    ASSERT_TRUE(settlePage(*page));
    for (const Case &c : cases) {
        SCOPED_TRACE(c.title);
        // Tab 6 is already selected, yet a pick reloads the list from offset 0. The rule that the
        // selected tab does nothing holds for tabs, not for picks inside the ETF menu.
        page->etfMenuDidClickItem(c.tag, c.title);
        EXPECT_EQ(page->curentIndex(), 6);
        const QZStockGridAsked last = pageAsked(SandboxUSAShareLists::kUsEtfRequest).last();
        EXPECT_EQ(last.code, c.code);
        EXPECT_EQ(last.type, c.type);
        EXPECT_EQ(last.offset, "0");
        EXPECT_EQ(page->tabBar().title(6), c.tabTitle);
        EXPECT_EQ(page->etfSelectedItemDic(), third(c.code, c.title, c.type));
        EXPECT_EQ(lastThird(), third(c.code, c.title, c.type));
        ASSERT_TRUE(settlePage(*page));
    }
}

TEST_F(QZUSMarketLogicTest, ARegionFromAnotherTabSelectsTab6)
{
    page->selectSeg(1);
    ASSERT_TRUE(settlePage(*page));
    // The region grid's items carry no data type.
    page->showViewDidSelectItem("201", "阿根廷", "");
    // Without a data type the choice counts as an ETF pick and not as a block: it moves from tab 1
    // to tab 6 and is sent with type 2.
    EXPECT_EQ(page->curentIndex(), 6);
    EXPECT_EQ(page->tabBar().title(6), "阿根廷");
    const QZStockGridAsked last = pageAsked(SandboxUSAShareLists::kUsEtfRequest).last();
    EXPECT_EQ(last.code, "201");
    EXPECT_EQ(last.type, "2");
    EXPECT_EQ(last.offset, "0");
    EXPECT_EQ(page->etfSelectedItemDic().value("menuCode").toString(), "201");
    EXPECT_EQ(lastThird(), third("201", "阿根廷", "2"));
    ASSERT_TRUE(settlePage(*page));
}

TEST_F(QZUSMarketLogicTest, ThePointerLeavingTheRegionEntryClosesTheRegionWindow)
{
    QSignalSpy opened(page.get(), &QZUSMarketLogic::regionWindowRequested);
    QSignalSpy closed(page.get(), &QZUSMarketLogic::regionWindowClosed);
    // Both arguments have to fit before the window opens: a submenu row with the right name and a
    // main row with another name each leave it closed.
    page->etfMenuMoveIn(false, "区域ETF"); // a submenu's row
    page->etfMenuMoveIn(true, "指数ETF");
    EXPECT_EQ(opened.size(), 0);
    page->etfMenuMoveIn(true, "区域ETF");
    EXPECT_EQ(opened.size(), 1);
    // Leaving the row under the region entry's own name keeps the window open; the call with
    // another row's name closes it.
    page->etfMenuMoveOut(true, "区域ETF");
    EXPECT_TRUE(page->isRegionWindowOpen());
    page->etfMenuMoveOut(true, "指数ETF");
    EXPECT_EQ(closed.size(), 1);
    EXPECT_FALSE(page->isRegionWindowOpen());
    // The frame is placed relative to the entry's rectangle. With the entry at (500, 800) and 59
    // regions, the left edge is 500 + 114 - 20 = 594 and the top is 800 - 61 - 443 = 296.
    const QRectF frame = QZUSMarketLogic::regionWindowFrame(QRectF(500, 800, 20, 20), 59);
    EXPECT_EQ(frame.size(), QSizeF(390, 480));
    EXPECT_EQ(frame.topLeft(), QPointF(500 + 114 - 20, 800 - 61 - 443));
}

TEST(QZUSETFMenuTableTest, TheTableHoldsEightCategoriesAndFiftyNineRegions)
{
    const auto &categories = qz::usetf::categories();
    // The sizes are asserted before any element is read, since reading past the end of a list
    // would stop the whole run.
    ASSERT_EQ(categories.size(), 8);
    EXPECT_EQ(categories.at(1).entries.at(1), "畜牧业");
    EXPECT_EQ(categories.at(1).entries.size(), 14);
    EXPECT_EQ(categories.at(7).entries.size(), 3);
    const QVariantList regions = qz::usetf::regionTable();
    ASSERT_EQ(regions.size(), 59);
    EXPECT_EQ(regions.first().toMap().value("code").toString(), "201");
    EXPECT_EQ(regions.first().toMap().value("letters").toString(), "A");
    // The region codes span 201 to 259, which makes 59 numbers for 59 rows.
    EXPECT_EQ(regions.last().toMap().value("code").toString(), "259");
    EXPECT_EQ(regions.last().toMap().value("name").toString(), "中国");
    // Row 6 opens the group of its letter and carries it; row 7 follows with an empty string, so
    // the letter is not repeated.
    EXPECT_EQ(regions.at(6).toMap().value("letters").toString(), "B");
    EXPECT_EQ(regions.at(7).toMap().value("letters").toString(), "");
    // The same 390 that the window frame has for 59 regions.
    EXPECT_EQ(qz::usetf::regionWindowWidth(59), 390.0);
}

} // namespace
