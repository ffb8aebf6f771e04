// The history grids' cells and column sets.

#include "trade/history/QZHistoryOrderCells.h"

#include <gtest/gtest.h>

namespace {

using Cell = QZHistoryOrderCells::Cell;
using Tint = QZHistoryOrderCells::Tint;

OrderVo historyCellRow()
{
    OrderVo row;
    row.set_stockcode("00700.HK");
    row.set_stockname("腾讯控股");
    row.set_entrustbs("1");
    row.set_entrustprice("300.200");
    row.set_entrustamount("1000");
    row.set_businessprice("300.000");
    row.set_businessamount("1000");
    row.set_businessbalance("300000");
    row.set_date("24-01-02");
    row.set_entrusttime("10:15:30");
    row.set_businesstime("10:16:00");
    row.set_statusdesc("已成交");
    row.set_entrusttype("增强限价盘");
    FareVo *fare = row.mutable_farevo();
    fare->set_fare0("90.00");
    fare->set_fare1("300.00");
    fare->set_fare2("16.95");
    fare->set_fare3("8.10");
    fare->set_fare6("12.5");
    fare->set_faret("427.55");
    return row;
}

TEST(QZHistoryOrderCellsTest, OrderCells)
{
    const OrderVo row = historyCellRow();
    // One row differs only in its direction and one has no fields set, to show which cells stay
    // blank and which fall back to "--".
    OrderVo sell = row;
    sell.set_entrustbs("2");
    OrderVo empty;
    struct OrderCase
    {
        const char *identifier;
        OrderVo row;
        int market;
        QString today;
        Cell cell;
    };
    // The code loses its ".HK" suffix, and the tint follows the direction: Buy for "1", Sell for
    // "2", plain text when unset. Quantities are grouped with two decimals while prices stay as
    // sent. The order type is reworded by market: the same value reads differently in 0 and 2 and
    // gives "--" in 1. An identifier that is not known gives an empty cell.
    const OrderCase cases[] = {
        {"code", row, 0, "24-01-05", {"00700", Tint::Text}},
        {"tradeDirection", row, 0, "24-01-05", {"买入", Tint::Buy}},
        {"tradeDirection", sell, 0, "24-01-05", {"卖出", Tint::Sell}},
        {"tradeDirection", empty, 0, "24-01-05", {QString(), Tint::Text}},
        {"count", row, 0, "24-01-05", {"1,000.00", Tint::Text}},
        {"count", empty, 0, "24-01-05", {QString(), Tint::Text}},
        {"alredyTradePrice", empty, 0, "24-01-05", {"--", Tint::Text}},
        {"tradePrice", row, 0, "24-01-05", {"300.200", Tint::Text}},
        // An earlier day's order shows its date before the time.
        {"buyTime", row, 0, "24-01-05", {"24-01-02 10:15:30", Tint::Text}},
        {"buyTime", row, 0, "24-01-02", {"10:15:30", Tint::Text}},
        {"buyTime", empty, 0, "24-01-02", {QString(), Tint::Text}},
        {"buyType", row, 0, "24-01-05", {"增强限价单", Tint::Text}},
        {"buyType", row, 2, "24-01-05", {"限价单", Tint::Text}},
        {"buyType", row, 1, "24-01-05", {"--", Tint::Text}},
        {"buyType", empty, 2, "24-01-05", {QString(), Tint::Text}},
        {"tradeState", row, 0, "24-01-05", {"已成交", Tint::Text}},
        {"unknown", row, 0, "24-01-05", {QString(), Tint::Text}},
    };
    // The whole cell is compared, text and tint together; the second call only puts the text into
    // the failure message.
    for (const OrderCase &c : cases)
        EXPECT_EQ(QZHistoryOrderCells::orderCell(c.identifier, c.row, c.market, c.today), c.cell)
            << c.identifier << " " << c.market << " "
            << QZHistoryOrderCells::orderCell(c.identifier, c.row, c.market, c.today).text.toStdString();
}

TEST(QZHistoryOrderCellsTest, DealCellsShowFeesAsReceived)
{
    const OrderVo row = historyCellRow();
    // A time of dashes stands for no time, so the cell shows the date alone without a trailing
    // space.
    OrderVo timeless = row;
    timeless.set_businesstime("--:--:--");
    struct DealCase
    {
        const char *identifier;
        OrderVo row;
        QString text;
    };
    // Unlike order times, deal times carry the date without regard to today. Quantity and amount
    // are reformatted, but fees are not: "12.5" stays "12.5". The space at the end of
    // "PlatformLicensing " is part of the identifier and has to match exactly. An empty row gives
    // an empty quantity, while a fee without a value shows "--".
    const DealCase cases[] = {
        {"chengJiaoNum", row, "1,000.00"},
        {"chengJiaoAmount", row, "300,000.00"},
        {"chengJiaoPrice", row, "300.000"},
        {"chengJiaoTime", row, "24-01-02 10:16:00"},
        {"chengJiaoTime", timeless, "24-01-02"},
        {"Commission", row, "90.00"},
        {"PlatformLicensing ", row, "12.5"},
        {"PayMoney", row, "--"},
        {"TotalTransactionFee", row, "427.55"},
        {"TransactionLevy", row, "8.10"},
        {"chengJiaoNum", OrderVo(), QString()},
    };
    for (const DealCase &c : cases)
        EXPECT_EQ(QZHistoryOrderCells::dealCell(c.identifier, c.row).text, c.text) << c.identifier;
}

TEST(QZHistoryOrderCellsTest, ColumnSetsAndSavedConfigurations)
{
    EXPECT_EQ(QZHistoryOrderCells::orderColumns().size(), 10);
    const auto hk = QZHistoryOrderCells::dealColumns(0);
    const auto us = QZHistoryOrderCells::dealColumns(2);
    ASSERT_EQ(hk.size(), 14);
    ASSERT_EQ(us.size(), 13);
    // Market 1 has no deal columns at all, so callers must be ready for an empty list.
    EXPECT_TRUE(QZHistoryOrderCells::dealColumns(1).isEmpty());
    EXPECT_EQ(hk[4].title, "平均价格");
    EXPECT_EQ(us[4].title, "成交价格");
    EXPECT_EQ(us[8].title, "证监会费");
    EXPECT_EQ(us[9].title, "交易活动费");
    // The trailing space belongs to the column set as well, so a trimmed identifier would no
    // longer find its cell.
    EXPECT_EQ(hk[11].identifier, "PlatformLicensing ");
    // A saved deal configuration of 13 records: ignored in Hong Kong, taken
    // for the US.
    QVariantList thirteen;
    // Each record has the three keys of a saved configuration. The width of 99 differs from the
    // built-in first width, so the result shows which of the two was used.
    for (const auto &spec : us)
        thirteen << QVariantMap{{"identif", spec.identifier}, {"colName", spec.title}, {"width", 99}};
    const auto hkChosen = QZTradeListGrid::chooseColumns(hk, thirteen);
    ASSERT_EQ(hkChosen.size(), 14);
    // Thirteen records do not fit fourteen columns, so the built-in set stays with its first width
    // of 60. For the US the counts match and the saved 99 is taken.
    EXPECT_EQ(hkChosen[0].width, 60);
    const auto usChosen = QZTradeListGrid::chooseColumns(us, thirteen);
    ASSERT_EQ(usChosen.size(), 13);
    EXPECT_EQ(usChosen[0].width, 99);
    // Limits follow the identifier wherever it stands.
    const auto spec = QZHistoryOrderCells::specFor("chengJiaoTime", 150);
    // The requested 150 lies between the limits 114 and 234, so it is kept unchanged.
    EXPECT_EQ(spec.minWidth, 114);
    EXPECT_EQ(spec.maxWidth, 234);
    EXPECT_EQ(spec.width, 150);
}

} // namespace
