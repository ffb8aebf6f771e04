// The full tick page's list and window without a display: the content
// height, the window that follows the scroll offset, the load-more end
// test and the equal-price highlight.

#include "quote/ticks/QZDetailPageCell.h"
#include "quote/ticks/QZPreDealDetailPageModel.h"

#include "common/QZThemeKeys.h"

#include <gtest/gtest.h>

namespace {

using Model = qz::QZPreDealDetailPageModel;
using qz::TickRecord;

// Numbers rise by one from firstNumber, so the list is oldest first, and prices cycle through 10,
// 11 and 12. The time has 17 digits: i = 7 gives 20261217090007000.
QList<TickRecord> pageTicks(int n, int firstNumber = 1)
{
    QList<TickRecord> list;
    for (int i = 0; i < n; ++i) {
        TickRecord t;
        t.tradeNumber = QString::number(firstNumber + i);
        t.time = QStringLiteral("2026121709%1").arg(i % 10000, 4, 10, QLatin1Char('0')) + QStringLiteral("000");
        t.price = QString::number(10 + (i % 3));
        t.quantity = QStringLiteral("100");
        t.type = QStringLiteral("A");
        list << t;
    }
    return list;
}

// The window's trade numbers, in grid order.
int firstShown(const Model &model)
{
    // Lists are oldest first, so this is the oldest tick in the window, not the newest. QList::at
    // needs a valid index, so the model must hold at least one tick.
    return model.dataArray().at(model.windowStart()).tradeNumber.toInt();
}

// The 480 ticks in 4 columns make 120 rows, and 2400 / 120 gives 20 units of height per row. The
// window holds 30 rows, 120 ticks, and at offset 0 covers the newest ones, 361 to 480.
TEST(QZPreDealDetailPageModelTest, A480TickHongKongAnswerScrollsFourTicksPerRowAndEndsWithoutMore)
{
    Model model;
    model.resetForMarket(0, 620);
    EXPECT_EQ(model.columnCount(), 4);
    EXPECT_EQ(model.currentSize(), QSizeF(851, 520));
    model.applyAnswer(pageTicks(480), 480, QStringLiteral("10"));
    EXPECT_EQ(model.contentHeight(), 2400);
    EXPECT_EQ(model.windowCount(), 120);
    EXPECT_EQ(firstShown(model), 361);
    EXPECT_EQ(model.oldOffSet(), QStringLiteral("480"));

    // One row of 20 units moves the window back by one row of 4 ticks, from 361 to 357.
    EXPECT_FALSE(model.scrolled(20));
    EXPECT_EQ(firstShown(model), 357);
    EXPECT_FALSE(model.scrolled(40));
    EXPECT_EQ(firstShown(model), 353);
    // 30 / 20 is 1.5 rows, which rounds to 2, so the window matches the one at offset 40.
    EXPECT_FALSE(model.scrolled(30)); // halves round away from zero
    EXPECT_EQ(firstShown(model), 353);
    // At the end: 480 is no whole number of pulls, so the list is complete.
    EXPECT_FALSE(model.scrolled(1800));
    // Offset 1800 is 90 rows or 360 ticks back: 480 - 120 - 360 = 0, the very start of the list.
    EXPECT_EQ(model.windowStart(), 0);
    EXPECT_EQ(model.windowCount(), 120);
    EXPECT_FALSE(model.isLoadMore());
    // A negative offset (the elastic top) shows the newest.
    EXPECT_FALSE(model.scrolled(-10));
    EXPECT_EQ(firstShown(model), 361);
}

// The 500 ticks in 4 columns are 125 rows, 2500 units high. The bottom is at 2500 - 600 = 1900, so
// 1880, one row short of it, must not ask for more.
TEST(QZPreDealDetailPageModelTest, FullPullsLoadMoreAndOlderTicksGoInFront)
{
    Model model;
    model.resetForMarket(0, 620);
    model.applyAnswer(pageTicks(500, 501), 501, QStringLiteral("10"));
    EXPECT_FALSE(model.scrolled(1880));
    EXPECT_TRUE(model.scrolled(2500 - 600));
    EXPECT_TRUE(model.isLoadMore());
    // The offset is still the one handed in with the last answer; it names where the older pull
    // has to continue.
    EXPECT_EQ(model.oldOffSet(), QStringLiteral("501"));
    // Kept as a trade number because the index of this tick changes once 500 older ones are put in
    // front of it.
    const int shown = firstShown(model);
    // The load-more flag set by the scroll is still on, which is what makes this answer go in
    // front of the held list instead of replacing it.
    model.applyAnswer(pageTicks(500, 1), 1, QStringLiteral("10"));
    ASSERT_EQ(model.dataArray().size(), 1000);
    EXPECT_EQ(model.dataArray().first().tradeNumber, QStringLiteral("1"));
    EXPECT_EQ(model.dataArray().at(500).tradeNumber, QStringLiteral("501"));
    EXPECT_EQ(model.contentHeight(), 5000);
    // The window keeps its ticks.
    EXPECT_EQ(firstShown(model), shown);
    // The next first pull replaces the list.
    model.setIsLoadMore(false);
    // With the flag off, the 1000 held ticks give way to these 30. The window shrinks with them,
    // as there are fewer than the 120 it could show.
    model.applyAnswer(pageTicks(30, 2000), 2000, QStringLiteral("10"));
    EXPECT_EQ(model.dataArray().size(), 30);
    EXPECT_EQ(model.windowCount(), 30);
}

TEST(QZPreDealDetailPageModelTest, OtherPagesShowFiveColumnsAndKeepTheirOldestTick)
{
    for (qint64 market : {1, 2}) {
        Model model;
        model.resetForMarket(market, 620);
        EXPECT_EQ(model.columnCount(), 5);
        EXPECT_EQ(model.currentSize(), QSizeF(1060, 520));
        model.applyAnswer(pageTicks(500, 11), 0, QString());
        // Again 30 rows, now of 5 ticks, so 150; the full list is 100 rows, which gives the height
        // of 2000.
        EXPECT_EQ(model.windowCount(), 150);
        EXPECT_EQ(model.contentHeight(), 2000);
        // The first tick is the oldest one held; its number and time are kept as the point from
        // which older ticks can be asked for.
        EXPECT_EQ(model.oldTradeNumber(), QStringLiteral("11"));
        EXPECT_EQ(model.oldTime(), model.dataArray().first().time);
        // A-share pages load no older ticks.
        EXPECT_EQ(model.scrolled(2000 - 600), market == 2) << market;
    }
}

TEST(QZPreDealDetailPageModelTest, TicksAtTheSelectedPriceAreHighlightedByTheirExactText)
{
    Model model;
    model.resetForMarket(0, 620);
    QList<TickRecord> list = pageTicks(3);
    // 10.00 and 10.0 are the same number but different texts. Were prices compared as numbers, the
    // middle tick would light up too.
    list[0].price = QStringLiteral("10.00");
    list[1].price = QStringLiteral("10.0");
    list[2].price = QStringLiteral("10.00");
    model.applyAnswer(list, 0, QStringLiteral("10"));
    model.setEqualPrice(QStringLiteral("10.00"));
    QZDetailPageCell cell;
    QList<bool> lit;
    for (int row = 0; row < 3; ++row) {
        model.configCell(cell, 0, row);
        lit << cell.highlighted();
    }
    EXPECT_EQ(lit, QList<bool>({true, false, true}));
    model.clearEqualPrice();
    model.configCell(cell, 0, 0);
    EXPECT_FALSE(cell.highlighted());
    // The three ticks lie at (0, 0) to (0, 2), so (1, 0) is past the list. The cell has just shown
    // a tick, and its old price must not remain.
    model.configCell(cell, 1, 0);
    EXPECT_TRUE(cell.priceLabel().isEmpty());
}

TEST(QZPreDealDetailPageModelTest, TheCellMarksLargeTradesAndReadsUSTimes)
{
    struct Case
    {
        qint64 market;
        const char *time;
        const char *type;
        const char *quantity;
        const char *shownTime;
        const char *image;
        const char *numColor;
    };
    // The quantity colour needs both a large trade and a direction: 1K is coloured for A and V but
    // not for O, and 999 stays plain. For market 2 the clock time is cut out of the 17 digits,
    // 20261217093012000 giving 09:30:12, and a text of 13 digits gives an empty time.
    const Case cases[] = {
        {0, "10:00:01", "A", "1K", "10:00:01", "QZStock_zhang", "#d571ff"},
        {0, "10:00:01", "V", "1K", "10:00:01", "QZStock_die", "#2fdded"},
        {0, "10:00:01", "O", "1K", "10:00:01", "QZStock_ping", qz::kTheme_t_main},
        {0, "10:00:01", "A", "999", "10:00:01", "QZStock_zhang", qz::kTheme_t_main},
        {1, "10:00:01", "", "1K", "10:00:01", "", qz::kTheme_t_main},
        {2, "20261217093012000", "V", "5", "09:30:12", "QZStock_die", qz::kTheme_t_main},
        {2, "2026121709301", "V", "5", "", "QZStock_die", qz::kTheme_t_main},
    };
    for (const Case &c : cases) {
        TickRecord t;
        t.time = QLatin1String(c.time);
        t.type = QLatin1String(c.type);
        t.quantity = QLatin1String(c.quantity);
        t.price = QStringLiteral("2000");
        QZDetailPageCell cell;
        cell.setMarketType(c.market);
        cell.setPreClosePrice(QStringLiteral("1999"));
        cell.setModel(&t);
        EXPECT_EQ(cell.timeLabel(), QLatin1String(c.shownTime)) << c.time;
        EXPECT_EQ(cell.typeImage(), QLatin1String(c.image)) << c.type;
        EXPECT_EQ(cell.numColor(), QLatin1String(c.numColor)) << c.type << c.quantity;
        // The price 2000 is above the previous close of 1999, so the rise colour holds for all
        // markets in the table.
        EXPECT_EQ(cell.priceColor(), QLatin1String(qz::kTheme_main_rise));
        EXPECT_EQ(cell.numlabel(), QLatin1String(c.quantity));
        // Cells are reused, so a null tick has to wipe the image and time of the tick shown
        // before.
        cell.setModel(nullptr);
        EXPECT_TRUE(cell.typeImage().isEmpty());
        EXPECT_TRUE(cell.timeLabel().isEmpty());
    }
}

} // namespace
