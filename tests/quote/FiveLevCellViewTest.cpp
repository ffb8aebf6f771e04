/*
 * Checks one price level cell without a window, by feeding it models, mouse positions and virtual
 * time and reading back its texts, background keys and reported clicks. A refresh turns a model
 * into three texts or hides the labels. Highlights are set by the sign of a change and fall back
 * to the row's colour after a delay, and clicks go to a delegate.
 */
#include "quote/orderbook/FiveLevCellView.h"

#include "quote/orderbook/BuyOrSellFiveLevDelegate.h"

#include "platform/QZVirtualTime.h"

#include <gtest/gtest.h>

namespace {

// The texts are read as UTF-8 because a quantity may carry a Chinese unit. The price level is
// fixed at "1".
FiveLevModel level(const char *price, const char *quantity, const char *orders)
{
    FiveLevModel m;
    m.price = QString::fromUtf8(price);
    m.priceLevel = QStringLiteral("1");
    m.aggregateQuantity = QString::fromUtf8(quantity);
    m.numberOfOrders = QString::fromUtf8(orders);
    return m;
}

struct TextCase
{
    const char *name;
    FiveLevModel level;
    qint64 marketType;
    qint64 stockType;
    const char *price;
    const char *count;
    const char *volume;
};

TEST(FiveLevCellViewTest, TextsByMarket)
{
    // With market 0, 12500 becomes 12.5K and 12.3 gets three decimals, while a quantity that
    // already has its unit stays as it is. Stock type 8 leaves the price untouched. With market 2,
    // 0.5 gets four decimals and the order count 9 is left out, giving "()".
    const TextCase cases[] = {
        {"HK units", level("12.3", "12500", "15"), 0, 0, "12.300", "12.5K", "(15)"},
        {"wan as received", level("12.3", "3.2万", "2"), 0, 0, "12.300", "3.2万", "(2)"},
        {"index future price unchanged", level("24567", "10", "1"), 0, 8, "24567", "10", "(1)"},
        {"US under one dollar", level("0.5", "100", "9"), 2, 0, "0.5000", "100", "()"},
    };
    for (const TextCase &c : cases) {
        FiveLevCellView cell;
        cell.refreshData(&c.level, c.marketType, c.stockType, false);
        EXPECT_FALSE(cell.labelsHidden) << c.name;
        EXPECT_EQ(cell.priceText, QString::fromUtf8(c.price)) << c.name;
        EXPECT_EQ(cell.countText, QString::fromUtf8(c.count)) << c.name;
        EXPECT_EQ(cell.volumeText, QString::fromUtf8(c.volume)) << c.name;
    }
}

TEST(FiveLevCellViewTest, ALevelWithoutPriceHidesTheLabels)
{
    FiveLevCellView cell;
    cell.priceText = QStringLiteral("--");
    const FiveLevModel empty = level("", "100", "1");
    cell.refreshData(&empty, 0, 0, false);
    EXPECT_TRUE(cell.labelsHidden);
    // The earlier text survives, so an empty price hides the labels without rewriting them.
    EXPECT_EQ(cell.priceText, "--");
}

TEST(FiveLevCellViewTest, HighlightsWaitWhileHovered)
{
    FiveLevCellView cell;
    cell.setDefBgColor(QStringLiteral("row"));
    cell.priceText = QStringLiteral("1.000");
    cell.mouseEntered(QPointF(150, 10));
    cell.setQuantityUpDown(-1);
    EXPECT_NE(cell.quantityBg(), "kTheme_rise_highlight");
    cell.mouseExited();
    // The same call that had no visible effect under the mouse now sets the highlight. For
    // quantity -1 gives the rise key, and for number 1 gives the fall key.
    cell.setQuantityUpDown(-1);
    EXPECT_EQ(cell.quantityBg(), "kTheme_rise_highlight");
    cell.setNumberUpDown(1);
    EXPECT_EQ(cell.numberBg(), "kTheme_fall_highlight");
}

TEST(FiveLevCellViewTest, ChangeBgLaterResetsOnceASecondAfterTheLastCall)
{
    // Declared before the cell, so the virtual clock is in place when the cell starts its delay
    // and outlives the cell.
    QZVirtualTimeScope time;
    FiveLevCellView cell;
    cell.setDefBgColor(QStringLiteral("row"));
    cell.setQuantityUpDown(-1);
    cell.changeBgLater();
    time.advance(500);
    cell.setNumberUpDown(1);
    cell.changeBgLater();
    // The second call came at 500 ms and restarts the delay. At 1499 ms both highlights still
    // stand, though the first call alone would have ended at 1000 ms; one more millisecond reaches
    // 1500 and resets both.
    time.advance(999);
    EXPECT_EQ(cell.quantityBg(), "kTheme_rise_highlight");
    EXPECT_EQ(cell.numberBg(), "kTheme_fall_highlight");
    time.advance(1);
    EXPECT_EQ(cell.quantityBg(), "row");
    EXPECT_EQ(cell.numberBg(), "row");
    EXPECT_FALSE(cell.hasPendingReset());
}

// Counts the clicks and keeps the flags of the latest one only.
class ClickRecorder : public BuyOrSellFiveLevDelegate
{
public:
    void fiveLevClick(FiveLevCellView *, bool isBuyLev, bool isClickprice) override
    {
        ++clicks;
        buy = isBuyLev;
        price = isClickprice;
    }
    int clicks = 0;
    bool buy = false;
    bool price = false;
};

TEST(FiveLevCellViewTest, ClicksReportThePriceColumn)
{
    ClickRecorder recorder;
    FiveLevCellView cell;
    cell.setDelegate(&recorder);
    // The width is set before the column rectangles are asked for, as the clicks aim at their
    // centres.
    cell.setWidth(200);
    cell.setIsBuyLev(true);
    // A cell showing "--" has no price to report, so the click must not reach the delegate.
    cell.priceText = QStringLiteral("--");
    cell.mouseDown(cell.priceRect().center());
    EXPECT_EQ(recorder.clicks, 0);
    cell.priceText = QStringLiteral("10.000");
    cell.mouseDown(cell.priceRect().center());
    EXPECT_EQ(recorder.clicks, 1);
    EXPECT_TRUE(recorder.price);
    EXPECT_TRUE(recorder.buy);
    // A click on the count column is still reported, with the price flag off.
    cell.mouseDown(cell.countRect().center());
    EXPECT_EQ(recorder.clicks, 2);
    EXPECT_FALSE(recorder.price);
}

} // namespace
