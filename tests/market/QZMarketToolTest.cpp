/*
 * Checks the helpers behind the market lists: whether a column menu item is enabled, walking
 * through a saved list of stocks, moving a table column, and turning a listing-date option into a
 * date range. The saved list and the sort state are held by QZMarketTool itself and outlive a
 * single call, so the tests that use them set their own values first. Column moves go through a
 * fake table, and dates through a virtual clock.
 */
#include "market/module/QZMarketTool.h"
#include "platform/QZVirtualTime.h"

#include <gtest/gtest.h>

namespace {

// One pair that agrees in both key and tag is enough to disable the item, wherever it stands in
// the list. The last case needs its own rule: Qt treats a null QString as equal to an empty one,
// so a plain comparison would match it.
TEST(QZMarketToolTest, MenuItemIsDisabledWhenSomePairMatchesOnKeyAndTag)
{
    using M = QZMarketCompareModel;
    const struct
    {
        const char *what;
        QList<M> pairs;
        bool enabled;
    } cases[] = {
        {"no pairs", {}, true},
        {"the column already shows the key",
         {M::modelWithValue1("turnOver", "turnOver", 3, 3)},
         false},
        {"same key, another item", {M::modelWithValue1("turnOver", "turnOver", 3, 4)}, true},
        {"same item, another column", {M::modelWithValue1("volume", "turnOver", 3, 3)}, true},
        {"one pair of several",
         {M::modelWithValue1("lastPrice", "highAndLow", 1, 1),
          M::modelWithValue1("lastPrice", "lastPrice", 2, 2),
          M::modelWithValue1("lastPrice", "turnOver", 3, 2)},
         false},
        {"keys compare as text", {M::modelWithValue1("LastPrice", "lastPrice", 2, 2)}, true},
        {"a missing key never matches", {M::modelWithValue1(QString(), "", 2, 2)}, true},
    };
    for (const auto &c : cases)
        EXPECT_EQ(QZMarketTool::getTrueOrFalseWithModelArr(c.pairs), c.enabled) << c.what;
}

TEST(QZMarketToolTest, CompareModelKeepsItsFourValuesInOrder)
{
    const QZMarketCompareModel model =
        QZMarketCompareModel::modelWithValue1("ssrq", "listingDate", 7, 9);
    EXPECT_EQ(model.value1, QString("ssrq"));
    EXPECT_EQ(model.value1_compare, QString("listingDate"));
    EXPECT_EQ(model.value2, 7);
    EXPECT_EQ(model.value2_compare, 9);
}

} // namespace

namespace {

QList<QZStockItem> qzMarketToolRows(const QStringList &codes)
{
    QList<QZStockItem> rows;
    for (const QString &code : codes)
        rows << QZStockItem::itemWithCode(code, QStringLiteral("名") + code, QStringLiteral("10000"));
    return rows;
}

// Gives an absent item a readable text, so a failed comparison prints a code or the marker instead
// of an optional.
QString qzMarketToolCode(const std::optional<QZStockItem> &item)
{
    return item ? item->securityCode() : QStringLiteral("<none>");
}

// Collects what the swap asks of the table.
struct QZMarketToolFakeTable : qz::QZMarketColumnTable
{
    QStringList columns;
    int reloads = 0;
    QStringList columnIdentifiers() const override { return columns; }
    // QList::move needs both positions to be in range, so an unknown identifier has to be sorted
    // out before this call.
    void moveColumn(int from, int to) override { columns.move(from, to); }
    void reloadData() override { ++reloads; }
};

TEST(QZMarketToolTest, SavedListWalksWithoutWrappingAndAnEmptySaveKeepsIt)
{
    const QZStockItem chosen = QZStockItem::itemWithCode("B.HK", "乙", "10000");
    // Saving places the position on the chosen stock, here row 1. Next and last then move it by
    // one and return the stock they land on, last meaning the previous one. At either end they
    // return nothing and the position stays, so a step back from the end gives B.HK and not C.HK
    // again.
    QZMarketTool::saveMarketListArrM(qzMarketToolRows({"A.HK", "B.HK", "C.HK"}), chosen);
    EXPECT_EQ(QZMarketTool::savedMarketListPosition(), 1);
    EXPECT_EQ(qzMarketToolCode(QZMarketTool::getNextItemFromMarketList()), "C.HK");
    EXPECT_EQ(qzMarketToolCode(QZMarketTool::getNextItemFromMarketList()), "<none>") << "last row";
    EXPECT_EQ(QZMarketTool::savedMarketListPosition(), 2);
    EXPECT_EQ(qzMarketToolCode(QZMarketTool::getLastItemFromMarketList()), "B.HK");
    EXPECT_EQ(qzMarketToolCode(QZMarketTool::getLastItemFromMarketList()), "A.HK");
    EXPECT_EQ(qzMarketToolCode(QZMarketTool::getLastItemFromMarketList()), "<none>") << "first row";
    EXPECT_EQ(QZMarketTool::savedMarketListPosition(), 0);

    // Nothing to keep: the list and its position stay.
    QZMarketTool::getNextItemFromMarketList();
    // The step just before moved the position to 1, so a save that reset it to 0 would be noticed
    // below. An empty list and a missing chosen stock are both refused.
    QZMarketTool::saveMarketListArrM({}, chosen);
    QZMarketTool::saveMarketListArrM(qzMarketToolRows({"X.HK"}), nullptr);
    EXPECT_EQ(QZMarketTool::savedMarketList().size(), 3);
    EXPECT_EQ(QZMarketTool::savedMarketListPosition(), 1);

    // A chosen stock outside the list starts at the first row, so next gives
    // the second.
    QZMarketTool::saveMarketListArrM(qzMarketToolRows({"D.HK", "E.HK"}),
                                     QZStockItem::itemWithCode("Z.HK", "", ""));
    EXPECT_EQ(QZMarketTool::savedMarketListPosition(), 0);
    EXPECT_EQ(qzMarketToolCode(QZMarketTool::getNextItemFromMarketList()), "E.HK");

    // Codes compare as exact text; the first of equal codes wins.
    QZMarketTool::saveMarketListArrM(qzMarketToolRows({"e.hk", "E.HK", "E.HK"}),
                                     QZStockItem::itemWithCode("E.HK", "", ""));
    // Ignoring case would give 0, and taking the last match would give 2.
    EXPECT_EQ(QZMarketTool::savedMarketListPosition(), 1);
}

TEST(QZMarketToolTest, ColumnSwapMovesTheColumnAndReloadsAlsoWhenNothingMoved)
{
    // The current column is taken out and put in the target's place, and the ones between shift by
    // one. It isn't an exchange of two columns: moving a to c gives b, c, a, d, where an exchange
    // would give c, b, a, d.
    const struct
    {
        const char *what;
        QString current;
        QString target;
        QStringList after;
    } cases[] = {
        {"right to left", "c", "a", {"c", "a", "b", "d"}},
        {"left to right shifts the ones between", "a", "c", {"b", "c", "a", "d"}},
        {"unknown current", "x", "a", {"a", "b", "c", "d"}},
        {"unknown target", "a", "x", {"a", "b", "c", "d"}},
        {"onto itself", "b", "b", {"a", "b", "c", "d"}},
    };
    for (const auto &c : cases) {
        QZMarketToolFakeTable table;
        table.columns = {"a", "b", "c", "d"};
        QZMarketTool::exchangeTableColumnsWithCurrentIdentifier(c.current, c.target, &table);
        EXPECT_EQ(table.columns, c.after) << c.what;
        // The reload happens once per call, including calls with an unknown name.
        EXPECT_EQ(table.reloads, 1) << c.what;
    }
}

TEST(QZMarketToolTest, MenuItemValidationIsFalseOnlyForEqualTextsAndTags)
{
    EXPECT_FALSE(QZMarketTool::judgeValidateMenuItem(3, 3, "a", "a"));
    EXPECT_TRUE(QZMarketTool::judgeValidateMenuItem(3, 4, "a", "a"));
    EXPECT_TRUE(QZMarketTool::judgeValidateMenuItem(3, 3, "a", "b"));
}

TEST(QZMarketToolTest, ListingDateRangesCountBackInSecondsInTheClocksZone)
{
    // 00:30 on 1 March in Shanghai is still 28 February in UTC: the zone decides.
    QZVirtualTimeScope time(
        QDateTime(QDate(2024, 3, 1), QTime(0, 30), QTimeZone("Asia/Shanghai")).toMSecsSinceEpoch(),
        QTimeZone("Asia/Shanghai"));
    const QZMarketTool *tool = QZMarketTool::shareTool();
    // Options 1, 2 and 3 reach back 0, 1 and 7 days and end today. Options 7, 8 and 10 have no
    // start and end 365, 1825 and 7300 days ago. Years are counted as 365 days, so leap days shift
    // the result: one year before 1 March 2024 comes out as 2 March 2023, and twenty years as 6
    // March 2004.
    const struct
    {
        int option;
        QStringList range;
    } cases[] = {
        {1, {"20240301", "20240301"}}, {2, {"20240229", "20240301"}},
        {3, {"20240223", "20240301"}}, {7, {"", "20230302"}},
        {8, {"", "20190303"}},         {10, {"", "20040306"}},
    };
    for (const auto &c : cases)
        EXPECT_EQ(tool->calculateListingDate(c.option), c.range) << c.option;

    // A machine where it is still 29 February counts the market's days.
    for (const char *zone : {"UTC", "America/Los_Angeles"}) {
        // Changes the zone but not the instant, which is 16:30 on 29 February in UTC. The ranges
        // have to stay the same, as they follow the day in Shanghai.
        time.clock().setTimeZone(QTimeZone(zone));
        EXPECT_EQ(tool->calculateListingDate(1), (QStringList{"20240301", "20240301"})) << zone;
        EXPECT_EQ(tool->calculateListingDate(2), (QStringList{"20240229", "20240301"})) << zone;
    }
}

TEST(QZMarketToolTest, SharedSortStateIsOneObject)
{
    // Each value is set and read through a fresh shareTool call, so separate objects would lose
    // it. The values stay in the shared object after this test.
    QZMarketTool::shareTool()->setSortKey("highAndLowLimited");
    QZMarketTool::shareTool()->setSortAsc("DESC");
    EXPECT_EQ(QZMarketTool::shareTool(), QZMarketTool::shareTool());
    EXPECT_EQ(QZMarketTool::shareTool()->sortKey(), "highAndLowLimited");
    EXPECT_EQ(QZMarketTool::shareTool()->sortAsc(), "DESC");
}

} // namespace
