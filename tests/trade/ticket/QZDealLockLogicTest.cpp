/*
 * Checks how the row chosen in the quantity lock list turns into an order quantity, and how that
 * list is shown, extended and cut. Each market and side has its own dictionary of rows and chosen
 * index, under a key such as dealHKBuySelectNum. A test writes one with setRows(), runs the logic
 * over the same store, and reads the outcome from the returned fill or back from the store. A fill
 * reads the store anew, so a later setRows() counts without building the logic again.
 */
#include "trade/ticket/QZDealLockLogic.h"
#include "tests/trade/ticket/QZDealLockVCTest.h"

#include <QVariantList>

#include <gtest/gtest.h>

namespace {

using qz::TradeEntrySurface;
using Kind = QZDealLockLogic::Fill::Kind;

using QZDealLockLogicTest = QZDealLockStoreFixture;

// Custom rows follow the five built-in ones, so the first of them has index 5.
QStringList withCustom(std::initializer_list<const char *> custom)
{
    QStringList rows = QZDealLockLogic::builtInRows();
    for (const char *row : custom)
        rows << QString::fromUtf8(row);
    return rows;
}

TEST_F(QZDealLockLogicTest, RowsFillTheirQuantities)
{
    struct Case
    {
        qint64 maximum;
        qint64 unit;
        const char *row;
        qint64 ticket;
        qint64 pane;
    };
    // A fraction of the maximum is rounded down to whole units and raised to one unit if nothing
    // is left: half of 950 is 475 and fills 400, half of 150 is 75 and fills 100.
    const Case cases[] = {
        {950, 100, "不锁定", 100, 100},
        {950, 100, "全仓", 950, 900}, // the pane rounds the whole maximum down to units
        {950, 100, "1/2仓", 400, 400},
        {950, 100, "1/3仓", 300, 300},
        {950, 100, "1/4仓", 200, 200},
        {150, 100, "1/2仓", 100, 100}, // 0 becomes one unit
        {7000, 100, "3/7仓", 3000, 3000},
        {1000, 100, "1/10仓", 100, 100},
        {20000, 100, "12,345股", 12300, 12300},
        {5000, 100, "12,345股", 5000, 5000}, // at most the maximum
        {123456789, 100, "50股", 100, 100},
        {0, 100, "50股", 100, 100},
        {0, 100, "全仓", 100, 100}, // an empty or zero maximum fills one unit
        {0, 100, "1/3仓", 100, 100},
        {1200, 500, "1/2仓", 500, 500},
        // Past 2^53 shares a double would lose the units; the fill does not.
        {9007199254740993, 1, "3/7仓", 3860228252031854, 3860228252031854},
        {9223372036854775807, 100, "9/10仓", 8301034833169298200, 8301034833169298200},
    };
    for (const Case &c : cases) {
        const QString row = QString::fromUtf8(c.row);
        QStringList rows = QZDealLockLogic::builtInRows();
        int index = static_cast<int>(rows.indexOf(row));
        if (index < 0) {
            rows << row;
            index = static_cast<int>(rows.size() - 1);
        }
        setRows(QStringLiteral("dealHKBuySelectNum"), rows, index);
        QZDealLockLogic logic(store());
        for (TradeEntrySurface surface : {TradeEntrySurface::Ticket, TradeEntrySurface::Pane}) {
            QZDealLockLogic::FillContext context;
            context.maximum = c.maximum;
            context.unit = c.unit;
            context.surface = surface;
            // For the largest qint64, multiplying by 9 before dividing by 10 would overflow a
            // qint64. The exact nine tenths, 8301034833169298226, is then cut to the unit of 100.
            const QZDealLockLogic::Fill fill = logic.fillTradeNumberStyle(context);
            EXPECT_EQ(fill.kind, Kind::Quantity);
            EXPECT_EQ(fill.quantity, surface == TradeEntrySurface::Ticket ? c.ticket : c.pane)
                << c.maximum << " " << c.row
                << (surface == TradeEntrySurface::Ticket ? " ticket" : " pane");
        }
    }
}

TEST_F(QZDealLockLogicTest, FillReadsTheSidesDictionary)
{
    // Index 5 is the added 2,000 row. It is under the maximum of 5000, so the cap of 1500 is what
    // decides the result.
    setRows(QStringLiteral("dealUSSellSelectNum"), withCustom({"2,000股"}), 5);
    setRows(QStringLiteral("dealUSBuySelectNum"), withCustom({}), 1);
    QZDealLockLogic logic(store());
    QZDealLockLogic::FillContext context;
    context.markType = 2;
    context.isBuy = false;
    context.maximum = 5000;
    context.cap = 1500; // the pane's sellable maximum caps a share count
    context.unit = 1;
    context.surface = TradeEntrySurface::Pane;
    EXPECT_EQ(logic.fillTradeNumberStyle(context).quantity, 1500);
    EXPECT_EQ(logic.fillTradeNumberStyle(context).text(), QStringLiteral("1,500"));
    context.isBuy = true;
    EXPECT_EQ(logic.fillTradeNumberStyle(context).quantity, 5000);
    context.markType = 0; // Hong Kong buy holds the default: one unit
    EXPECT_EQ(logic.fillTradeNumberStyle(context).quantity, 1);
}

TEST_F(QZDealLockLogicTest, SpecialCasesOfTheFill)
{
    setRows(QStringLiteral("dealHKBuySelectNum"), withCustom({}), 1);
    QZDealLockLogic logic(store());
    QZDealLockLogic::FillContext context;
    context.maximum = 950;
    context.unit = 100;

    // An order-book click keeps its quantity: the next fill only clears the flag.
    logic.setIsLevClick(true);
    EXPECT_EQ(logic.fillTradeNumberStyle(context).kind, Kind::Skipped);
    EXPECT_FALSE(logic.isLevClick());
    // 950 comes back whole because the context is left on its default surface, which fills like
    // the ticket; the pane would give 900.
    EXPECT_EQ(logic.fillTradeNumberStyle(context).quantity, 950);

    context.usMarketOrder = true; // one unit whatever row is chosen
    EXPECT_EQ(logic.fillTradeNumberStyle(context).quantity, 100);
    context.usMarketOrder = false;

    context.unit = 0;
    // A zero unit is told apart from a quantity by its kind, and its text is empty rather than
    // "0".
    EXPECT_EQ(logic.fillTradeNumberStyle(context).kind, Kind::Empty);
    EXPECT_EQ(logic.fillTradeNumberStyle(context).text(), QString());
    context.unit = 100;

    context.hasCode = false;
    EXPECT_EQ(logic.fillTradeNumberStyle(context).kind, Kind::NoCode);
    context.hasCode = true;

    // A position row trades the whole holding once.
    setRows(QStringLiteral("dealHKBuySelectNum"), withCustom({}), 0);
    // Row 0 alone would fill one unit, so 950 shows the flag at work, and the 100 after it shows
    // that one fill uses the flag up.
    logic.setIsAllTrade(true);
    EXPECT_EQ(logic.fillTradeNumberStyle(context).quantity, 950);
    EXPECT_EQ(logic.fillTradeNumberStyle(context).quantity, 100);

    // A chosen row the list no longer has fills one unit.
    setRows(QStringLiteral("dealHKBuySelectNum"), withCustom({}), 9);
    EXPECT_EQ(logic.fillTradeNumberStyle(context).quantity, 100);
}

TEST_F(QZDealLockLogicTest, QuickFractionsOfTheMaximum)
{
    struct Case
    {
        qint64 maximum;
        qint64 denominator;
        qint64 unit;
        qint64 quantity;
    };
    // The quotient is rounded down to units, then raised to at least one: 1200 / 3 is 400, less
    // than a unit of 500, and gives 500, while 12399 / 2 is 6199 and gives 6100. A zero unit gives
    // 0.
    const Case cases[] = {
        {1200, 2, 500, 500}, {1200, 3, 500, 500}, {1200, 4, 500, 500}, {2400, 3, 100, 800},
        {150, 4, 100, 100},  {0, 2, 100, 100},    {1000, 2, 0, 0},     {12399, 2, 100, 6100},
    };
    for (const Case &c : cases)
        EXPECT_EQ(QZDealLockLogic::quickFraction(c.maximum, c.denominator, c.unit), c.quantity)
            << c.maximum << "/" << c.denominator;
}

TEST_F(QZDealLockLogicTest, DisplayedMaximaNeverFillMoreThanTheRawOne)
{
    struct Case
    {
        const char *title;
        qint64 raw;
        qint64 quantity;
    };
    // The suffix is expanded before the comparison: "1.2M" becomes 1200000, which is under the raw
    // 1234567 and stands. A title without a number, "--", gives 0 even though the raw maximum is
    // 500.
    const Case cases[] = {
        {"12.4K", 12399, 12399}, // the abbreviation rounds up: capped at the true maximum
        {"12.3K", 12345, 12300}, // it rounds down: the display is taken as it reads
        {"800.0", 800, 800},     {"0", 0, 0}, {"1.2M", 1234567, 1200000}, {"--", 500, 0},
    };
    for (const Case &c : cases)
        EXPECT_EQ(QZDealLockLogic::displayedQuantity(QString::fromLatin1(c.title), c.raw),
                  c.quantity)
            << c.title;
}

TEST_F(QZDealLockLogicTest, ListShowsAndChoosesRows)
{
    QZDealLockLogic logic(store());
    logic.setMarkeType(0);
    logic.setIsBuy(false);
    // An invalid value, an empty map and a plain string are each refused, and the caller learns it
    // from the return value.
    EXPECT_FALSE(logic.setShowDataDict(QVariant()));
    EXPECT_FALSE(logic.setShowDataDict(QVariantMap()));
    EXPECT_FALSE(logic.setShowDataDict(QStringLiteral("data")));
    setRows(QStringLiteral("dealHKSellSelectNum"), withCustom({"3/7仓"}), 0);
    ASSERT_TRUE(logic.setShowDataDict(m_values.value(QStringLiteral("dealHKSellSelectNum"))));
    // Five built-in rows, one custom row and the closing row that opens the add form make 7.
    EXPECT_EQ(logic.numberOfRows(), 7);
    EXPECT_EQ(logic.rowTitle(5), QStringLiteral("3/7仓"));
    EXPECT_EQ(logic.rowTitle(6), QStringLiteral("自定义"));
    EXPECT_FALSE(logic.hasDeleteButton(4));
    EXPECT_TRUE(logic.hasDeleteButton(5));
    EXPECT_FALSE(logic.hasDeleteButton(6));

    EXPECT_EQ(logic.clickRow(3), QZDealLockLogic::Click::Chosen);
    EXPECT_EQ(logic.selectRow(), 3);
    EXPECT_EQ(selectRow(QStringLiteral("dealHKSellSelectNum")), 3);
    // The choice is stored under the sell key alone; the buy side's key is not even created.
    EXPECT_FALSE(m_values.contains(QStringLiteral("dealHKBuySelectNum")));
    EXPECT_EQ(logic.clickRow(6), QZDealLockLogic::Click::AddForm);
    // Index 7 is past the last row, so the click closes the list and leaves the choice at 3.
    EXPECT_EQ(logic.clickRow(7), QZDealLockLogic::Click::CloseOnly);
    EXPECT_EQ(selectRow(QStringLiteral("dealHKSellSelectNum")), 3);
}

TEST_F(QZDealLockLogicTest, DeletingRowsKeepsTheChosenText)
{
    struct Case
    {
        int selected;
        int deleted;
        bool deletes;
        int selectedAfter;
    };
    // With three custom rows the list runs from 0 to 7. Deleting 5 while 7 is chosen moves "2/9仓"
    // up to 6, so the index has to follow it.
    const Case cases[] = {
        {7, 5, true, 6},  // before the chosen row: the same text stays chosen
        {6, 6, true, 0},  // the chosen row itself: back to "不锁定"
        {5, 7, true, 5},  // after it: unchanged
        {2, 4, false, 2}, // built-in rows stay
        {2, 8, false, 2}, // out of range
    };
    for (const Case &c : cases) {
        const QString key = QStringLiteral("dealUSBuySelectNum");
        setRows(key, withCustom({"100股", "1/5仓", "2/9仓"}), c.selected);
        QZDealLockLogic logic(store());
        logic.setMarkeType(2);
        logic.setIsBuy(true);
        logic.setShowDataDict(m_values.value(key));
        const QStringList before = rows(key);
        EXPECT_EQ(logic.deletRow(c.deleted), c.deletes) << c.deleted;
        EXPECT_EQ(selectRow(key), c.selectedAfter) << c.deleted;
        EXPECT_EQ(logic.selectRow(), c.selectedAfter);
        if (c.deletes) {
            EXPECT_EQ(rows(key).size(), before.size() - 1);
            EXPECT_FALSE(rows(key).contains(before.at(c.deleted)));
            EXPECT_EQ(logic.showArray(), rows(key));
            // When the chosen row itself is deleted its text is gone, so there is nothing to
            // compare.
            if (c.selected != c.deleted) {
                EXPECT_EQ(rows(key).at(c.selectedAfter), before.at(c.selected));
            }
        }
    }
}

TEST_F(QZDealLockLogicTest, SavingAppendsRows)
{
    QZDealLockLogic logic(store());
    setRows(QStringLiteral("dealHKBuySelectNum"), withCustom({}), 2);
    logic.saveDataAction(QStringLiteral("dealHKBuySelectNum"), QStringLiteral("1/5仓位"));
    logic.saveDataAction(QStringLiteral("dealHKBuySelectNum"), QStringLiteral("12,345股"));
    logic.saveDataAction(QStringLiteral("dealHKBuySelectNum"), QStringLiteral("12,345股"));
    // "1/5仓位" is stored as "1/5仓", the form the fill cases use, and the second "12,345股" is kept
    // as a row of its own.
    EXPECT_EQ(rows(QStringLiteral("dealHKBuySelectNum")),
              withCustom({"1/5仓", "12,345股", "12,345股"}));
    // New rows go to the end, so the chosen index still means the same row.
    EXPECT_EQ(selectRow(QStringLiteral("dealHKBuySelectNum")), 2);
    // A key never written starts from the built-in rows.
    logic.saveDataAction(QStringLiteral("dealUSSellSelectNum"), QStringLiteral("50股"));
    EXPECT_EQ(rows(QStringLiteral("dealUSSellSelectNum")), withCustom({"50股"}));
}

} // namespace
