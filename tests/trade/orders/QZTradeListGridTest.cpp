// What the trading lists share: texts, columns and tip placement.

#include "trade/orders/QZTradeListGrid.h"

#include "session/codetable/QZSearchStockData.h"
#include "session/codetable/QZStockList.h"

#include <QCoreApplication>
#include <QThreadPool>

#include <gtest/gtest.h>

#include <optional>

// Checks the static helpers the trading lists have in common: formatting of texts and figures, the
// choice between saved and default columns, and the rows made from the code table. The first two
// groups are plain calls with an input and an expected result. The code table is different: it is
// shared by the process and its rows arrive through a callback, so that test waits for the thread
// pool, delivers the posted events, and puts the saved table back at the end.
TEST(QZTradeListGridTest, Texts)
{
    struct Case
    {
        QString input;
        QString thousands;
    };
    // Two decimals are kept, so 1234567.891 ends in .89. An empty text and one that is no number
    // both count as zero and do not raise an error.
    for (const Case &c : QList<Case>{{"1234567.891", "1,234,567.89"},
                                     {"", "0.00"},
                                     {"5", "5.00"},
                                     {"abc", "0.00"},
                                     {"1000", "1,000.00"}}) {
        SCOPED_TRACE(c.input.toStdString());
        EXPECT_EQ(QZTradeListGrid::thousandsFromString(c.input), c.thousands);
    }
    EXPECT_EQ(QZTradeListGrid::unemptyString(QString()), "--");
    EXPECT_EQ(QZTradeListGrid::unemptyString(QString("0")), "0");
    // A number in the variant counts as empty, although the text "0" just above is kept: only text
    // gets through, so callers must pass figures as strings.
    EXPECT_EQ(QZTradeListGrid::unemptyString(QVariant(12)), "--");
    // The code is cut at the dot; without a market suffix, as in "AAPL", it comes back whole.
    EXPECT_EQ(QZTradeListGrid::rangeOfString("00700.HK"), "00700");
    EXPECT_EQ(QZTradeListGrid::rangeOfString("600000.SH"), "600000");
    EXPECT_EQ(QZTradeListGrid::rangeOfString("AAPL"), "AAPL");
    // Rounded to three decimals the value is zero, and the minus sign must go with it: "-0.000"
    // would be wrong.
    EXPECT_EQ(QZTradeListGrid::thousandsThreeDecimals(-0.0001), "0.000");
    // The left edge is kept and the top is the icon's top plus its height plus the gap: 200 + 12 +
    // 10 = 222.
    EXPECT_EQ(QZTradeListGrid::tipTopLeft(QRect(100, 200, 12, 12), 10), QPoint(100, 222));
    EXPECT_EQ(QZTradeListGrid::exchangeType(1), "");
}

TEST(QZTradeListGridTest, SavedColumnsOnlyAtTheDefaultLength)
{
    const QList<QZTradeListGrid::ColumnRule> rules = {{"a", "A", 10, 5, 20, Qt::AlignLeft},
                                                      {"b", "B", 30, 5, 40, Qt::AlignRight}};
    // Both columns are saved in the opposite order to the rules, so the result shows that the
    // saved order wins. The width 33.7 is cut to 33, not rounded to 34.
    const QVariantList moved = {QVariantMap{{"identif", "b"}, {"colName", "B"}, {"width", 33.7}},
                                QVariantMap{{"identif", "a"}, {"colName", "A"}, {"width", 12}}};
    using Column = QZTradeListGrid::Column;
    EXPECT_EQ(QZTradeListGrid::chooseColumns(rules, moved),
              (QList<Column>{{"b", "B", 33}, {"a", "A", 12}}));
    // One saved record against two rules: the lengths differ, so the saved list is dropped as a
    // whole and the rules' order and widths 10 and 30 are used.
    EXPECT_EQ(QZTradeListGrid::chooseColumns(rules, moved.mid(0, 1)),
              (QList<Column>{{"a", "A", 10}, {"b", "B", 30}}));
    // With false as the last argument the length is not compared, and the short list is taken as
    // it stands.
    EXPECT_EQ(QZTradeListGrid::chooseColumns(rules, moved.mid(0, 1), false),
              (QList<Column>{{"b", "B", 33}}));
    // Writing columns to records and choosing from them must give the same list back, or widths
    // and order would drift with each save.
    const QList<Column> round = {{"b", "B", 33}, {"a", "A", 12}};
    EXPECT_EQ(QZTradeListGrid::chooseColumns(rules, QZTradeListGrid::columnRecords(round)), round);
    // An unknown identifier gets a right-aligned fallback rule. A known one keeps its own limit of
    // 40, whatever number is passed as the third argument.
    EXPECT_EQ(QZTradeListGrid::ruleFor(rules, "zz", 50).alignment, Qt::AlignRight);
    EXPECT_EQ(QZTradeListGrid::ruleFor(rules, "b", 50).maxWidth, 40);
}

namespace {

QList<QZTradeListGrid::CodeRow> loadedCodeRows()
{
    QObject context;
    // Optional, so that a callback that never came can be told from one that brought an empty
    // list.
    std::optional<QList<QZTradeListGrid::CodeRow>> loaded;
    QZTradeListGrid::loadCodeTable(
        &context, [&](const QList<QZTradeListGrid::CodeRow> &rows) { loaded = rows; });
    // The order matters: the pool must finish first, since only then is its answer posted, and
    // sending the posted events then runs the callback in this thread. The other way round, the
    // answer could still be missing.
    QThreadPool::globalInstance()->waitForDone();
    QCoreApplication::sendPostedEvents();
    EXPECT_TRUE(loaded.has_value());
    return loaded.value_or(QList<QZTradeListGrid::CodeRow>());
}

QZSearchStockData listGridCodeRow(const QString &code, const QString &dataType)
{
    QZSearchStockData row;
    row.setCode(code);
    row.setDataType(dataType);
    return row;
}

QStringList codesAndTypes(const QList<QZTradeListGrid::CodeRow> &rows)
{
    QStringList out;
    for (const QZTradeListGrid::CodeRow &row : rows)
        out.append(row.code + QLatin1Char('/') + row.dataType);
    return out;
}

} // namespace

// The lists share the rows made of one code table; a new table, or one
// changed in place, gives new rows.
TEST(QZTradeListGridTest, CodeRowsFollowTheCodeTable)
{
    // The table is shared by the process, so it is kept here and put back at the end for the tests
    // that follow.
    const QList<QZSearchStockData> saved = QZStockList::getStcokData();
    QZStockList::setStockesArray(
        {listGridCodeRow("00700.HK", "10000"), listGridCodeRow("AAPL", "20000")});
    EXPECT_EQ(codesAndTypes(loadedCodeRows()), (QStringList{"00700.HK/10000", "AAPL/20000"}));
    // A second load without a change must give the same rows again.
    EXPECT_EQ(codesAndTypes(loadedCodeRows()), (QStringList{"00700.HK/10000", "AAPL/20000"}));
    // Adds a row to the existing list without setting a new one; rows remembered from the earlier
    // load must not be handed out after this.
    QZStockList::changeSharedList(
        [](QList<QZSearchStockData> &rows) { rows.append(listGridCodeRow("00005.HK", "10000")); });
    EXPECT_EQ(codesAndTypes(loadedCodeRows()),
              (QStringList{"00700.HK/10000", "AAPL/20000", "00005.HK/10000"}));
    QZStockList::setStockesArray({listGridCodeRow("TSLA", "20000")});
    EXPECT_EQ(codesAndTypes(loadedCodeRows()), QStringList{"TSLA/20000"});
    QZStockList::setStockesArray(saved);
    // Lets any job still in the pool finish before the next test starts.
    QThreadPool::globalInstance()->waitForDone();
}
