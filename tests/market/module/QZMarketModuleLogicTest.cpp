/*
 * Checks the market module's logic alone, with no widgets and no broker: four fake pages and a set
 * of lambdas stand in for everything it calls. The logic's calls on a page end up as text lines in
 * one shared log, its view records in a list, and other service calls in counters or a preference
 * map. Tests set the fields that the fakes return, call the logic, and compare these traces
 * exactly, including their order. Most begin with loadAndClear(), because loading itself shows the
 * first page and leaves traces.
 */
#include "market/module/QZMarketModuleLogic.h"
#include "market/module/QZMarketPage.h"

#include <QStringList>
#include <QVariantMap>

#include <gtest/gtest.h>

namespace {

using qz::QZMarketModuleLogic;

// A page that writes down what it was asked.
class FakePage : public qz::QZMarketPage
{
public:
    // Keeps only the pointer, so the log must outlive the page.
    explicit FakePage(QStringList *log, QString name) : m_log(log), m_name(std::move(name)) {}

    // Tests set these public fields, and the getters below hand them to the logic unchanged. An
    // empty etf or indexList map, or an unset block, means that the page has made no choice.
    qint64 index = 0;
    QString identifierTag;
    QVariantMap etf, indexList;
    std::optional<Block> block;

    qint64 curentIndex() const override { return index; }
    void refresh() override { note(QStringLiteral("refresh")); }
    void request() override { note(QStringLiteral("request")); }
    void jumpSecondMenu(qint64 second, const QString &code, const QString &name, const QString &type,
                        bool flag) override
    {
        // The flag is written as a number: second menu 8 with three values of -1 and a true flag
        // gives "us jump 8 -1 -1 -1 1".
        note(QStringLiteral("jump %1 %2 %3 %4 %5").arg(second).arg(code, name, type).arg(flag));
    }
    void jumpToGroup(const QString &groupId) override { note(QStringLiteral("group ") + groupId); }
    void escBack(qint64 second) override { note(QStringLiteral("esc %1").arg(second)); }
    // Every fake page accepts sort jumps, so where one lands depends only on the logic's code
    // ranges.
    bool takesSortJumps() const override { return true; }
    void reloadTableBySort(qint64 code, const QString &key, qint64 direction) override
    {
        note(QStringLiteral("sort %1 %2 %3").arg(code).arg(key).arg(direction));
    }
    QString currentIdentifierTag() const override { return identifierTag; }
    void optionalTabViewCount() override { note(QStringLiteral("counts")); }
    QVariantMap etfSelectedItemDic() const override { return etf; }
    QVariantMap indexListSelectedDic() const override { return indexList; }
    std::optional<Block> showViewSelectedItem() const override { return block; }

private:
    // The page name in front lets one log show both which page was called and in what order.
    void note(const QString &what) { m_log->append(m_name + QLatin1Char(' ') + what); }
    QStringList *m_log;
    QString m_name;
};

QVariantMap third(const QString &code, const QString &name, const QString &type)
{
    // The innermost menu of a view. In these tests -1 as a code or type stands for no particular
    // choice.
    return {{"menuCode", code}, {"menuName", name}, {"menuType", type}};
}

QVariantMap view(const QString &first, const QString &second, const QVariantMap &thirdDic)
{
    // Serves both as the saved view put into the preferences and as the record expected back,
    // since the two have the same shape.
    return {{"module", "market"}, {"firstMenu", first}, {"secondMenu", second}, {"thirdMenuDic", thirdDic}};
}

class QZMarketModuleLogicTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The lambdas read the fixture's fields at the time of the call, so a test can change a
        // right, a count or a group between two steps.
        QZMarketModuleLogic::Services s;
        s.requestZXStockList = [this] { ++zxRequests; };
        s.optionalStockCount = [this] { return stockCount; };
        s.clearOptionalStocks = [this] { ++clears; };
        s.systemGroupDict = [this] { return systemGroups; };
        s.queryGroupStocks = [this] { return groupStocks; };
        s.supportAStock = [this] { return aStock; };
        s.sendLevel2In = [this] { ++level2In; };
        // A key that was never stored gives an invalid QVariant, which is how a test expresses
        // that there is no preference.
        s.preference = [this](const QString &key) { return prefs.value(key); };
        s.setPreference = [this](const QVariant &value, const QString &key) { prefs.insert(key, value); };
        s.pushPreView = [this](const QVariantMap &record) { records.append(record); };
        logic.setServices(s);
        // The index is the first menu number: 0 watchlist, 1 Hong Kong, 2 US, 3 A-shares. The
        // logic is given plain pointers, and the fixture keeps the pages.
        for (qint64 i = 0; i < 4; ++i)
            logic.setPage(i, &pages[i]);
    }

    void loadAndClear()
    {
        // Clears the log and the records only; the counters keep what loading added to them.
        logic.load();
        log.clear();
        records.clear();
    }

    // Declared before the pages that point to it, with the logic after the pages, so that
    // destruction runs from the logic to the pages to the log.
    QStringList log;
    FakePage pages[4] = {FakePage(&log, "zx"), FakePage(&log, "hk"), FakePage(&log, "us"), FakePage(&log, "hs")};
    QZMarketModuleLogic logic;
    int zxRequests = 0, clears = 0, level2In = 0;
    qint64 stockCount = 3;
    bool aStock = true;
    QVariantMap systemGroups{{"全部", "11"}};
    QVariantMap groupStocks;
    QVariantMap prefs;
    QList<QVariantMap> records;
};

TEST_F(QZMarketModuleLogicTest, FirstDisplayIsTheWatchlistAndReselectingDoesNothing)
{
    QList<qint64> shown;
    // Connected before load() because the first page is announced during it.
    QObject::connect(&logic, &QZMarketModuleLogic::pageShown, [&](qint64 i) { shown.append(i); });
    logic.load();
    EXPECT_EQ(logic.curentIndex(), 0);
    EXPECT_EQ(shown, QList<qint64>{0});
    EXPECT_EQ(zxRequests, 1);
    EXPECT_TRUE(logic.canChangeStackArr());

    shown.clear();
    records.clear();
    // Both ways of selecting a tab must ignore the page already shown: no signal, no record and no
    // new watchlist request.
    logic.tabViewDidSelectIndex(0);
    logic.selectTab(0);
    EXPECT_TRUE(shown.isEmpty());
    EXPECT_TRUE(records.isEmpty());
    EXPECT_EQ(zxRequests, 1);
}

TEST_F(QZMarketModuleLogicTest, TheTickReachesOnlyTheShownPage)
{
    loadAndClear();
    const QStringList expected[4] = {{"zx refresh"}, {"hk refresh"}, {"us refresh"}, {"hs refresh"}};
    // Begins with 3 because loading leaves page 0 shown, so every selection here is a real change.
    // The log is cleared after the selection so that it holds only what the tick causes.
    for (qint64 i : {3, 1, 2, 0}) {
        logic.tabViewDidSelectIndex(i);
        log.clear();
        logic.refreshStock();
        EXPECT_EQ(log, expected[i]) << i;
    }
}

TEST_F(QZMarketModuleLogicTest, AShareTabFollowsTheRightAndThePageStays)
{
    QList<bool> changes;
    QObject::connect(&logic, &QZMarketModuleLogic::aStockTabChanged, [&](bool s) { changes.append(s); });
    // Withdrawn before loading, so the first signal reports false; the list of changes then
    // collects one entry for each later update.
    aStock = false;
    logic.load();
    EXPECT_FALSE(logic.aStockTabShown());

    aStock = true;
    logic.updateAStockTabMenu();
    logic.tabViewDidSelectIndex(3);
    QList<qint64> shown;
    // Connected only after page 3 has been selected, so any entry would mean that losing the right
    // had moved the user to another page.
    QObject::connect(&logic, &QZMarketModuleLogic::pageShown, [&](qint64 i) { shown.append(i); });
    aStock = false;
    logic.updateAStockTabMenu();
    EXPECT_FALSE(logic.aStockTabShown());
    EXPECT_EQ(logic.curentIndex(), 3);
    EXPECT_TRUE(shown.isEmpty());
    EXPECT_EQ(changes, (QList<bool>{false, true, false}));
}

TEST_F(QZMarketModuleLogicTest, RightViewLayoutFollowsThePageAndThePreference)
{
    logic.load();
    // No stored preference: shown, offering to fold.
    EXPECT_EQ(logic.shrinkBtnState(), 1);
    EXPECT_EQ(logic.shrinkTipText(), "收起右侧行情图");
    EXPECT_EQ(logic.shrinkImageName(), "QZStock_rightShrink");

    // The page's wish and the user's preference are separate. A page without a panel takes the
    // margin to 0 but stores nothing, so the next page that wants the panel gets it back at 360.
    logic.refreshLayoutRightView(false);
    EXPECT_TRUE(logic.shrinkBtnHidden());
    EXPECT_EQ(logic.rightMargin(), 0.0);
    EXPECT_FALSE(prefs.contains(QZMarketModuleLogic::kShrinkKey));
    logic.refreshLayoutRightView(true);
    EXPECT_FALSE(logic.shrinkBtnHidden());
    EXPECT_EQ(logic.rightMargin(), 360.0);

    logic.shrinkBtnClick();
    // Folded is stored as 0 and shown as 1, and the tip and image describe what the next click
    // will do.
    EXPECT_EQ(prefs.value(QZMarketModuleLogic::kShrinkKey), QVariant(0));
    EXPECT_EQ(logic.rightMargin(), 0.0);
    EXPECT_EQ(logic.shrinkTipText(), "展开右侧行情图");
    EXPECT_EQ(logic.shrinkImageName(), "QZStock_leftShrink");
    // A page that wants no panel, then wants it back: the folded preference holds.
    logic.refreshLayoutRightView(false);
    logic.refreshLayoutRightView(true);
    EXPECT_EQ(logic.rightMargin(), 0.0);
    logic.shrinkBtnClick();
    EXPECT_EQ(prefs.value(QZMarketModuleLogic::kShrinkKey), QVariant(1));
    EXPECT_EQ(logic.rightMargin(), 360.0);
}

TEST_F(QZMarketModuleLogicTest, Level2EntryReportIsSentOnceAtLoad)
{
    logic.load();
    // A second load, tab changes, a tick and a new list request are all tried, and the total must
    // still be one.
    logic.load();
    for (qint64 i : {1, 2, 3, 0})
        logic.tabViewDidSelectIndex(i);
    logic.refreshStock();
    logic.requsetScoktList();
    EXPECT_EQ(level2In, 1);
}

TEST_F(QZMarketModuleLogicTest, WatchlistAnswerCountsOrClearsAndTheCurrentPageLoads)
{
    loadAndClear();
    logic.queryZXStockCallBack();
    // With three stocks the watchlist page updates its counts first and then loads, in that order.
    EXPECT_EQ(log, (QStringList{"zx counts", "zx request"}));
    EXPECT_EQ(clears, 0);

    logic.tabViewDidSelectIndex(1);
    log.clear();
    // An empty watchlist is cleared instead of counted, and the load request goes to whichever
    // page is shown, here Hong Kong.
    stockCount = 0;
    logic.queryZXStockCallBack();
    EXPECT_EQ(clears, 1);
    EXPECT_EQ(log, QStringList{"hk request"});
}

TEST_F(QZMarketModuleLogicTest, JumpsPassTheirMenusAndRecordNothingWhileTheyRun)
{
    loadAndClear();
    // No page has number 7, so the jump falls back to the watchlist and opens the group stored
    // under "全部", which is 11.
    logic.jumpToFirstMenu(7, 0, std::nullopt);
    EXPECT_EQ(log, QStringList{"zx group 11"});
    EXPECT_EQ(logic.curentIndex(), 0);

    log.clear();
    // A code of -1 means no particular block, so the given name and type are dropped and all three
    // arrive as -1. The next jump has a real code and passes its values through unchanged.
    logic.jumpToFirstMenu(2, 8, third("-1", "科技", "x"));
    EXPECT_EQ(log, QStringList{"us jump 8 -1 -1 -1 1"});
    EXPECT_TRUE(records.isEmpty()); // the US tab change came from the jump
    EXPECT_TRUE(logic.canChangeStackArr());

    log.clear();
    logic.jumpToFirstMenu(1, 9, third("HKC001.HK", "互联网", "resetList"));
    EXPECT_EQ(log, QStringList{"hk jump 9 HKC001.HK 互联网 resetList 1"});
    EXPECT_TRUE(records.isEmpty());

    log.clear();
    // For the watchlist the second menu is the group id itself, so 42 goes straight to the page.
    logic.jumpToFirstMenu(0, 42, QVariantMap());
    EXPECT_EQ(log, (QStringList{"zx group 42"}));
    // The watchlist records even during a jump.
    ASSERT_EQ(records.size(), 1);
    // The record takes its group from the page's tag, not from the jump. The fake's tag is still
    // empty, so the system group 11 is recorded rather than 42.
    EXPECT_EQ(records[0].value("secondMenu"), "11");

    log.clear();
    // Only the US call leaves a trace: the watchlist has no menu to go back to, and 4 is past the
    // last page.
    logic.escBackToFirstMenu(2, 8);
    logic.escBackToFirstMenu(0, 8);
    logic.escBackToFirstMenu(4, 8);
    EXPECT_EQ(log, QStringList{"us esc 8"});
}

TEST_F(QZMarketModuleLogicTest, SortJumpsGoToThePageOfTheirRange)
{
    // Pins the numeric values of the ranges, which the cases below test at or just beyond their
    // ends.
    static_assert(QZMarketModuleLogic::kUSSortFirst == 1431519572);
    static_assert(QZMarketModuleLogic::kUSSortLast == 1431519581);
    static_assert(QZMarketModuleLogic::kHSSortFirst == 1213418569);
    static_assert(QZMarketModuleLogic::kHSSortLast == 1213418576);
    loadAndClear();
    const struct
    {
        qint64 code;
        const char *page;
    } cases[] = {{9, "hk"},
                 {0, "hk"},
                 {10, nullptr},
                 {qz::fourCharCode('U', 'S', 'A', ']'), "us"},
                 {QZMarketModuleLogic::kUSSortFirst, "us"},
                 {QZMarketModuleLogic::kUSSortLast + 1, nullptr},
                 {qz::fourCharCode('H', 'S', 'L', 'P'), "hs"},
                 {QZMarketModuleLogic::kHSSortFirst - 1, nullptr}};
    for (const auto &c : cases) {
        log.clear();
        logic.reloadTableData(c.code, "highAndLowLimited", 1);
        if (c.page)
            EXPECT_EQ(log, QStringList{QStringLiteral("%1 sort %2 highAndLowLimited 1").arg(c.page).arg(c.code)});
        else
            EXPECT_TRUE(log.isEmpty()) << c.code;
    }
}

TEST_F(QZMarketModuleLogicTest, TabChangesRecordTheWatchlistGroupAndTheHongKongTab)
{
    loadAndClear();
    // The second menu of a Hong Kong record is the page's own tab, so index 4 is recorded as "4".
    pages[1].index = 4;
    logic.tabViewDidSelectIndex(1);
    ASSERT_EQ(records.size(), 1);
    EXPECT_EQ(records[0], view("1", "4", {}));

    records.clear();
    // The page's own tag takes precedence over the system group 11 that the fixture provides.
    pages[0].identifierTag = "7";
    logic.tabViewDidSelectIndex(0);
    ASSERT_EQ(records.size(), 1);
    EXPECT_EQ(records[0], view("0", "7", {}));

    // No tag, no system groups: the "全部" entry of the stored groups.
    records.clear();
    pages[0].identifierTag.clear();
    systemGroups.clear();
    // The wanted group is deliberately second in the list: taking the first entry would record 2
    // instead of 1.
    groupStocks = {{"OptionalStock_System",
                    QVariantList{QVariantMap{{"OptionalStock_GroupName", "港股"}, {"OptionalStock_GroupId", "2"}},
                                 QVariantMap{{"OptionalStock_GroupName", "全部"}, {"OptionalStock_GroupId", "1"}}}}};
    // Page 0 is already shown and selecting it again would do nothing, so the test leaves it first
    // and discards the record that this makes.
    logic.tabViewDidSelectIndex(1);
    records.clear();
    logic.tabViewDidSelectIndex(0);
    ASSERT_EQ(records.size(), 1);
    EXPECT_EQ(records[0].value("secondMenu"), "1");

    // Nothing to name the group by: no record.
    groupStocks.clear();
    logic.tabViewDidSelectIndex(1);
    records.clear();
    logic.tabViewDidSelectIndex(0);
    EXPECT_TRUE(records.isEmpty());
}

TEST_F(QZMarketModuleLogicTest, USAndAShareRecordRules)
{
    // What is recorded when neither the page nor the saved view offers a usable choice. The
    // defaults differ per tab, ETF by its type 0 and index by its code 0.
    const QVariantMap etfDefault = third("", "全部", "0");
    const QVariantMap indexDefault = third("0", "全部指数", "-1");
    const QVariantMap industryDefault = third("-1", "行业", "-1");
    const QVariantMap conceptDefault = third("-1", "概念", "-1");
    struct Case
    {
        const char *what;
        qint64 page, tab;
        QVariant saved;
        // An empty map is not the same as none: it expects a record whose third menu is empty.
        std::optional<QVariantMap> recorded; // none: nothing recorded
        QVariantMap etf = {}, indexList = {};
        std::optional<qz::QZMarketPage::Block> block = std::nullopt;
    };
    // A choice on the page wins over the saved view, even one from another market. A saved view
    // counts only if its market and tab fit and its code or type is set: ETF type 3 is kept, while
    // type -1 gives the default. A saved industry I1 with an empty name keeps its code and takes
    // the default name and type. For some tabs a saved view of another market suppresses the
    // record altogether, whereas the index tab then records its default.
    const Case cases[] = {
        {"stock list", 2, 3, view("1", "2", {}), QVariantMap()},
        {"ETF with a Hong Kong saved view", 2, 6, view("1", "4", {}), std::nullopt},
        {"ETF with a US saved type", 2, 6, view("2", "6", third("HK", "香港", "3")), third("HK", "香港", "3")},
        {"ETF saved without a type", 2, 6, view("2", "6", third("x", "y", "-1")), etfDefault},
        {"ETF page choice", 2, 6, view("1", "4", {}), third("A", "B", "1"), third("A", "B", "1")},
        {"ETF with no saved view", 2, 6, QVariant(), etfDefault},
        {"index with another market saved", 2, 7, view("3", "6", third("I", "n", "-1")), indexDefault},
        {"index with a US saved index", 2, 7, view("2", "1", third("DJI", "道琼斯", "-1")),
         third("DJI", "道琼斯", "-1")},
        {"index saved without a code", 2, 7, view("2", "7", third("-1", "n", "-1")), indexDefault},
        {"industry with a saved concept", 2, 8, view("2", "9", third("C1", "云计算", "-1")), industryDefault},
        {"industry saved on the same tab", 2, 8, view("2", "8", third("I1", "", "x")), third("I1", "行业", "-1")},
        {"industry with a Hong Kong saved view", 2, 8, view("1", "8", third("I1", "n", "-1")), std::nullopt},
        {"concept page choice", 2, 9, QVariant(), third("-1", "概念", "-1"), {}, {}, qz::QZMarketPage::Block{}},
        {"concept page choice named", 2, 9, QVariant(), third("C9", "芯片", "-1"), {}, {},
         qz::QZMarketPage::Block{"C9", "芯片"}},
        {"A-share board", 3, 5, view("3", "6", third("X", "Y", "-1")), QVariantMap()},
        {"A-share industry saved", 3, 6, view("3", "6", third("S1", "银行", "-1")), third("S1", "银行", "-1")},
        {"A-share concept saved industry", 3, 7, view("3", "6", third("S1", "银行", "-1")), conceptDefault},
        {"A-share concept with a US saved view", 3, 7, view("2", "7", third("S1", "n", "-1")), std::nullopt},
        {"A-share concept with no saved view", 3, 7, QVariant(), conceptDefault},
    };
    for (const Case &c : cases) {
        loadAndClear();
        // Moves to a page other than the one under test, so that selecting it below is a real
        // change; the record of this detour is dropped.
        logic.tabViewDidSelectIndex(c.page == 2 ? 3 : 2);
        records.clear();
        // Stored for every case, because the preferences last through the whole loop. An invalid
        // value behaves like a missing one.
        prefs.insert(QZMarketModuleLogic::kSavedViewKey, c.saved);
        FakePage &p = pages[c.page];
        // All page fields are set before the tab change, because the logic reads them while it
        // handles the change. Assigning the empty defaults also wipes the previous case's choices.
        p.index = c.tab;
        p.etf = c.etf;
        p.indexList = c.indexList;
        p.block = c.block;
        logic.tabViewDidSelectIndex(c.page);
        if (!c.recorded) {
            EXPECT_TRUE(records.isEmpty()) << c.what;
            continue;
        }
        ASSERT_EQ(records.size(), 1) << c.what;
        // Compares the whole record, so page and tab must be there as text: page 2 with tab 6
        // gives "2" and "6".
        EXPECT_EQ(records[0], view(QString::number(c.page), QString::number(c.tab), *c.recorded)) << c.what;
    }
}

} // namespace
