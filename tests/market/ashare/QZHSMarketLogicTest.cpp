/*
 * Runs the page logic for eight tabs, numbered 0 to 7, on the fixture's services and checks what
 * it asks, emits and records. Tab 0 is the dashboard, the board tabs share a stock list, and 6 and
 * 7 share a section list of blocks. Tests switch tabs, jump to a saved place or re-sort, and use
 * settlePage to let outstanding requests finish before the next step.
 */
#include "tests/market/lists/QZListPageTestFixture.h"

#include "market/ashare/QZHSMarketLogic.h"

#include <QSignalSpy>

namespace {

using Child = QZListPageLogic::Child;
// The codes differ in their last letter alone: hsCode('O') stands for HSLO.
constexpr qint64 hsCode(char last) { return qz::fourCharCode('H', 'S', 'L', last); }

class QZHSMarketLogicTest : public QZListPageTestFixture
{
protected:
    void SetUp() override
    {
        QZListPageTestFixture::SetUp();
        page = std::make_unique<QZHSMarketLogic>();
        page->setServices(services(false));
        shownPage = page.get();
    }
    void TearDown() override
    {
        // shownPage is a plain pointer into the page, so it is cleared before the page is
        // destroyed. The base tears down last because the page was given its services.
        shownPage = nullptr;
        page.reset();
        QZListPageTestFixture::TearDown();
    }
    std::unique_ptr<QZHSMarketLogic> page;
};

TEST_F(QZHSMarketLogicTest, BoardTabsShareOneViewAndAskTheirListFromTheStart)
{
    QSignalSpy shown(page.get(), &QZListPageLogic::contentShown);
    page->selectSeg(2);
    ASSERT_TRUE(settlePage(*page));
    page->selectSeg(4);
    // The single signal belongs to tab 2. Tab 4 reuses that view and only changes its list type.
    EXPECT_EQ(shown.size(), 1);
    EXPECT_EQ(page->stockVc()->stockListType, 29);
    // The old rows go at once, before the new answer is in, which fits the request below starting
    // at offset 0.
    EXPECT_TRUE(page->stockVc()->smeDataArrM().isEmpty());
    const QZStockGridAsked last = pageAsked(SandboxUSAShareLists::kAShareListRequest).last();
    EXPECT_EQ(last.listType, "10");
    EXPECT_EQ(last.offset, "0");
    EXPECT_EQ(last.limit, "100");
    EXPECT_EQ(records.last().value("firstMenu").toString(), "3");
    EXPECT_EQ(records.last().value("secondMenu").toString(), "4");
    page->selectSeg(6);
    page->selectSeg(7);
    // Tabs 6 and 7 add one signal between them, so the count goes from 1 to 2.
    EXPECT_EQ(shown.size(), 2);
    // Entering the dashboard adds its view and does not refresh it.
    page->selectSeg(0);
    EXPECT_EQ(shown.last().at(0).value<Child>(), Child::Hot);
    EXPECT_EQ(hotTicks, 0);
    ASSERT_TRUE(settlePage(*page));
}

TEST_F(QZHSMarketLogicTest, RestoreCases)
{
    struct Case
    {
        const char *what;
        qint64 second;
        const char *code;
        qint64 tab;
        bool records;
    };
    const Case cases[] = {
        {"a board", 3, "-1", 3, true},
        {"the concept list only selects", 7, "-1", 7, false},
        {"a block", 6, "BK0001.SH", 6, true},
        {"an index above 7 is the dashboard", 9, "-1", 0, true},
        // A negative saved index is the dashboard too, as on the US page.
        {"a negative index is the dashboard", -1, "-1", 0, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh page for each case keeps a tab or block left by the previous one from deciding
        // the result, and shownPage has to follow it.
        page = std::make_unique<QZHSMarketLogic>();
        page->setServices(services(false));
        shownPage = page.get();
        if (c.tab == 0)
            page->selectSeg(5);
        // selectSeg writes records too, so they are cleared after it and just before the jump;
        // what is left then comes from the jump alone.
        records.clear();
        page->jumpSecondMenu(c.second, c.code, "某块", "-1", true);
        EXPECT_EQ(page->curentIndex(), c.tab);
        EXPECT_FALSE(page->fromFirstLogin());
        EXPECT_EQ(!records.isEmpty(), c.records);
        ASSERT_TRUE(settlePage(*page));
    }
    // The last case passed a block name with index -1. The name must not reach tab 6, which keeps
    // its default title.
    EXPECT_EQ(page->tabBar().title(6), "行业");
}

TEST_F(QZHSMarketLogicTest, RestoreOfTheShownBlockChangesNothingAndTheBlockReachesTheDropDown)
{
    QSignalSpy handed(page.get(), &QZListPageLogic::showViewSelectedItemChanged);
    page->jumpSecondMenu(7, "BK0101.SH", "云计算", "-1", true);
    ASSERT_TRUE(settlePage(*page));
    EXPECT_EQ(page->tabBar().title(7), "云计算");
    EXPECT_EQ(page->showViewSelCode(QZListPageLogic::Concept), "BK0101.SH");
    ASSERT_EQ(handed.size(), 1);
    EXPECT_EQ(handed.at(0).at(1).toString(), "BK0101.SH");
    EXPECT_EQ(lastThird(), third("BK0101.SH", "云计算", "-1"));
    // The count is taken after the first jump. Repeating the jump with the same tab and code must
    // leave it unchanged.
    const qsizetype recorded = records.size();
    page->jumpSecondMenu(7, "BK0101.SH", "云计算", "-1", true);
    EXPECT_EQ(records.size(), recorded);
}

TEST_F(QZHSMarketLogicTest, EscBackAndSortJumps)
{
    page->showViewDidSelectItem("BK0001.SH", "银行", "30006");
    ASSERT_TRUE(settlePage(*page));
    // Going back drops the chosen block in three places: the section's code, the tab title and the
    // list, which is asked again as 30006.
    page->escBack(6);
    EXPECT_EQ(page->sectionVc()->industryCode(), "");
    EXPECT_EQ(page->tabBar().title(6), "行业");
    EXPECT_EQ(blockListsAsked().last(), "30006");
    ASSERT_TRUE(settlePage(*page));

    page->selectSeg(2);
    ASSERT_TRUE(settlePage(*page));
    // Both counts are taken with tab 2 settled, so a request of either kind caused by the HSLI
    // sort would show.
    const QStringList blocks = blockListsAsked();
    const qsizetype asks = countAsked(SandboxUSAShareLists::kAShareListRequest);
    page->reloadTableBySort(hsCode('I'), "highAndLowLimited", 1);
    EXPECT_EQ(blockListsAsked(), blocks);
    EXPECT_EQ(countAsked(SandboxUSAShareLists::kAShareListRequest), asks);
    // HSLO re-sorts the industry list on any tab.
    page->reloadTableBySort(hsCode('O'), "highAndLowLimited", 1);
    EXPECT_EQ(page->sectionVc()->stockListType, 31);
    EXPECT_EQ(blockListsAsked().last(), "30006");
    // The section list is asked again behind the shown tab; the sort must not bring it to the
    // front.
    EXPECT_EQ(page->curentIndex(), 2);
    ASSERT_TRUE(settlePage(*page));
}

TEST_F(QZHSMarketLogicTest, TheFirstLoadRunsOnEveryCallAndNotOnTheDashboard)
{
    page->request();
    EXPECT_EQ(hotTicks, 0);
    page->selectSeg(1);
    ASSERT_TRUE(settlePage(*page));
    const qsizetype asks = countAsked(SandboxUSAShareLists::kAShareListRequest);
    page->request();
    page->request();
    page->hqInitSuccess();
    // Two calls of request and one of hqInitSuccess ask once each, hence 3. Calls are not merged
    // even though no answer is waited for between them.
    EXPECT_EQ(countAsked(SandboxUSAShareLists::kAShareListRequest), asks + 3);
    ASSERT_TRUE(settlePage(*page));
}

TEST_F(QZHSMarketLogicTest, TheConceptWindowIsFixedAndAChangedListRefillsTheKeptGrid)
{
    EXPECT_EQ(page->showViewSize(QZListPageLogic::Concept, 5), QSizeF(780, 568));
    EXPECT_EQ(page->showViewSize(QZListPageLogic::Concept, 400), QSizeF(780, 568));
    EXPECT_EQ(page->showViewSize(QZListPageLogic::Industry, 90), QSizeF(650, 456));
    const QVariantList first = {QVariantMap{{"name", "银行"}, {"securityCode", "BK0001.SH"}}};
    QVariantList second = first;
    second.append(QVariantMap{{"name", "券商"}, {"securityCode", "BK0002.SH"}});
    // Asking has an effect: the list passed in is remembered for its kind, so the same question
    // gives true first and false afterwards. Callers should ask once per opening.
    EXPECT_TRUE(page->dropDownGridStale(QZListPageLogic::Industry, first));
    EXPECT_FALSE(page->dropDownGridStale(QZListPageLogic::Industry, first));
    EXPECT_TRUE(page->dropDownGridStale(QZListPageLogic::Industry, second));
    EXPECT_FALSE(page->dropDownGridStale(QZListPageLogic::Industry, second));
    // Each kind keeps its own.
    EXPECT_TRUE(page->dropDownGridStale(QZListPageLogic::Concept, second));
}

} // namespace
