// The chart panel's rules without widgets.

#include "trade/chartpanel/QZTradeChartsLogic.h"

#include <gtest/gtest.h>

namespace {

// Feeds fixed inputs to the static functions of QZTradeChartsLogic and compares what they return
// with literal values. The row helper builds search rows that share one data type, so a test
// varies just the code and the two names; with all three strings empty it also supplies a reached
// row that must not count. Two of the tests loop over tables and stream the input into the failure
// message, which tells the failing row. No state is shared between the tests, so their order does
// not matter.
QZSearchStockData chartsLogicRow(const QString &code, const QString &cnName, const QString &enName)
{
    QZSearchStockData row;
    row.setCode(code);
    row.setCnName(cnName);
    row.setEnName(enName);
    row.setDataType(QStringLiteral("10000"));
    return row;
}

TEST(QZTradeChartsLogicTest, CodesLoseOnlyTheirMarketSuffixes)
{
    // Case matters for two of the suffixes: 600000.sh and 000001.sz come back whole, while both
    // .HK and .hk are cut.
    const std::pair<const char *, const char *> cases[] = {
        {"00700.HK", "00700"},   {"600000.SH", "600000"}, {"000001.SZ", "000001"},
        {"00005.hk", "00005"},   {"600000.sh", "600000.sh"}, {"000001.sz", "000001.sz"},
        {"AAPL", "AAPL"},        {"", ""},
    };
    for (const auto &[code, shown] : cases)
        EXPECT_EQ(QZTradeChartsLogic::rangeOfString(code), QString(shown)) << code;
}

TEST(QZTradeChartsLogicTest, TheArrowKeysStayInsideTheRows)
{
    struct Case
    {
        int selectRow;
        int rows;
        std::optional<int> up;
        std::optional<int> down;
    };
    // Each entry is the row, the row count, then the expected row after Up and after Down. A row
    // outside the list, such as -1 or 5 of 3, gives no move at all instead of being clamped to the
    // nearest end.
    const Case cases[] = {
        {0, 3, std::nullopt, 1}, {1, 3, 0, 2}, {2, 3, 1, std::nullopt},
        {0, 0, std::nullopt, std::nullopt}, {-1, 3, std::nullopt, std::nullopt},
        {5, 3, std::nullopt, std::nullopt},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(QZTradeChartsLogic::moveUp(c.selectRow, c.rows), c.up) << c.selectRow << "/" << c.rows;
        EXPECT_EQ(QZTradeChartsLogic::moveDown(c.selectRow, c.rows), c.down) << c.selectRow << "/" << c.rows;
    }
}

TEST(QZTradeChartsLogicTest, ReturnTakesTheRowReachedByTheArrowsElseTheFirst)
{
    const QList<QZSearchStockData> rows{chartsLogicRow("00001.HK", "长和", ""),
                                        chartsLogicRow("00002.HK", "中电控股", ""),
                                        chartsLogicRow("00003.HK", "香港中华煤气", "")};
    // The row reached by the arrows is the second argument and the selected index the third; both
    // must point past the first row for the reached one to win.
    EXPECT_EQ(QZTradeChartsLogic::enterRow(rows, rows[2], 2)->code(), "00003.HK");
    EXPECT_EQ(QZTradeChartsLogic::enterRow(rows, std::nullopt, 0)->code(), "00001.HK");
    // Back on the first row with the arrows: the first row.
    EXPECT_EQ(QZTradeChartsLogic::enterRow(rows, rows[1], 0)->code(), "00001.HK");
    // A reached row without a code does not count.
    EXPECT_EQ(QZTradeChartsLogic::enterRow(rows, chartsLogicRow("", "", ""), 1)->code(), "00001.HK");
    // With no rows left the result is empty, although a reached row and index 1 are still passed
    // in.
    EXPECT_FALSE(QZTradeChartsLogic::enterRow({}, rows[1], 1));
}

TEST(QZTradeChartsLogicTest, ARowWithoutAChineseNameIsNamedInEnglish)
{
    const QZStockItem en = QZTradeChartsLogic::stockOfRow(chartsLogicRow("AAPL", "", "Apple"));
    EXPECT_EQ(en.securityCode(), "AAPL");
    EXPECT_EQ(en.name(), "APPLE"); // the code table keeps English names upper-cased
    EXPECT_EQ(en.dataType(), "10000");
    EXPECT_EQ(QZTradeChartsLogic::stockOfRow(chartsLogicRow("00700.HK", "腾讯控股", "Tencent")).name(),
              QString::fromUtf8("腾讯控股"));
}

TEST(QZTradeChartsLogicTest, TheStylePopUpHangsUnderItsButtonAndTurnsLeftAtTheScreenEdge)
{
    EXPECT_EQ(QZTradeChartsLogic::stylePopOrigin(QRectF(500, 100, 30, 30), 1600), QPointF(500, 130));
    // 1400 + 220 passes 1600: the pop-up opens to the button's left.
    EXPECT_EQ(QZTradeChartsLogic::stylePopOrigin(QRectF(1400, 100, 30, 30), 1600), QPointF(1180, 130));
    // 1380 + 220 is exactly 1600 and still fits, so the pop-up turns only when its right edge goes
    // beyond the screen.
    EXPECT_EQ(QZTradeChartsLogic::stylePopOrigin(QRectF(1380, 100, 30, 30), 1600), QPointF(1380, 130));
}

TEST(QZTradeChartsLogicTest, StylesAndTheirCharts)
{
    EXPECT_FALSE(QZTradeChartsLogic::showsDayView(0));
    EXPECT_TRUE(QZTradeChartsLogic::showsDayView(1));
    // Kinds are numbered apart from styles: the day chart is style 1 but kind 2.
    EXPECT_EQ(QZTradeChartsLogic::kTimeShareKind, 0);
    EXPECT_EQ(QZTradeChartsLogic::kDayKind, 2);
    const QZStockItem d = QZTradeChartsLogic::defaultStock();
    EXPECT_EQ(d.securityCode(), "00700.HK");
    EXPECT_EQ(d.name(), QString::fromUtf8("腾讯控股"));
    EXPECT_EQ(d.dataType(), "10000");
}

} // namespace
