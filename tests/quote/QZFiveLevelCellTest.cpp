#include "quote/orderbook/QZFiveLevelCell.h"

#include "quote/orderbook/BuyOrSellFiveLevDelegate.h"

#include "platform/QZVirtualTime.h"

#include <gtest/gtest.h>

namespace {

class CellClicks : public BuyOrSellFiveLevDelegate
{
public:
    void fiveLevClickAction(QZFiveLevelCell *, bool isBuyLev, bool isClickprice) override
    {
        ++clicks;
        buy = isBuyLev;
        price = isClickprice;
    }
    int clicks = 0;
    bool buy = false;
    bool price = false;
};

TEST(QZFiveLevelCellTest, ASecondChangeMovesTheResetToAQuarterSecondLater)
{
    QZVirtualTimeScope time;
    for (const bool second : {false, true}) {
        auto cell = QZFiveLevelCell::initWithStyleXib(true);
        cell->setDefBgColor(QStringLiteral("row"));
        cell->setCountBtnBgColor(QStringLiteral("kTheme_rise_highlight"));
        cell->changeBgLater();
        if (second) {
            time.advance(300);
            cell->changeBgLater();
            time.advance(249);
        } else {
            time.advance(399);
        }
        EXPECT_EQ(cell->countBtnBg(), "kTheme_rise_highlight") << second;
        time.advance(1);
        EXPECT_TRUE(cell->countBtnBg().isEmpty()) << second;
    }
}

TEST(QZFiveLevelCellTest, WithoutADefaultColourTheResetLeavesTheColumns)
{
    QZVirtualTimeScope time;
    auto cell = QZFiveLevelCell::initWithStyleXib(true);
    cell->setVolumeTxtBgColor(QStringLiteral("kTheme_fall_highlight"));
    cell->changeBgLater();
    time.advance(1000);
    EXPECT_EQ(cell->volumeTxtBg(), "kTheme_fall_highlight");
    cell->setCellBg(QStringLiteral("x"));
    cell->mouseExited();
    EXPECT_TRUE(cell->cellBg().isEmpty());
}

TEST(QZFiveLevelCellTest, CodeBuiltCellsReportEveryButtonAndThePriceButtonAsPrice)
{
    CellClicks clicks;
    auto cell = QZFiveLevelCell::initWithStyleXib(true);
    cell->setDelegate(&clicks);
    cell->setIsBuyLev(true);
    cell->priceBtnTitle = QStringLiteral("--");
    cell->mouseDown(cell->priceBtnRect().center());
    EXPECT_EQ(clicks.clicks, 1);
    EXPECT_TRUE(clicks.price);
    EXPECT_TRUE(clicks.buy);
    cell->mouseDown(cell->countBtnRect().center());
    EXPECT_FALSE(clicks.price);
    // Beside the buttons.
    cell->mouseDown(QPointF(cell->priceBtnRect().right() + 5, 10));
    EXPECT_EQ(clicks.clicks, 3);
    EXPECT_FALSE(clicks.price);
}

TEST(QZFiveLevelCellTest, LayoutCellsReportOnlyRowsWithAPrice)
{
    CellClicks clicks;
    QZFiveLevelCell cell;
    cell.setDelegate(&clicks);
    cell.setDefBgColor(QStringLiteral("row"));
    cell.priceTxt = QStringLiteral("--");
    cell.mouseDown(cell.priceTxtRect().center());
    cell.mouseEntered(cell.priceTxtRect().center());
    EXPECT_EQ(clicks.clicks, 0);
    EXPECT_TRUE(cell.priceBg().isEmpty());
    cell.priceTxt = QStringLiteral("10.00");
    cell.mouseEntered(cell.priceTxtRect().center());
    EXPECT_EQ(cell.priceBg(), "kTheme_levelHoverBg_sell");
    EXPECT_EQ(cell.cellBg(), "row");
    cell.mouseMoved(cell.countTxtRect().center());
    EXPECT_TRUE(cell.priceBg().isEmpty());
    EXPECT_EQ(cell.cellBg(), "kTheme_levelHoverBg_sell");
    cell.mouseDown(cell.priceTxtRect().center());
    EXPECT_TRUE(clicks.price);
    cell.mouseDown(cell.countTxtRect().center());
    EXPECT_EQ(clicks.clicks, 2);
    EXPECT_FALSE(clicks.price);
}

// A delegate that does not answer the cells' click hears nothing.
TEST(QZFiveLevelCellTest, ABookThatDoesNotAnswerReceivesNothing)
{
    BuyOrSellFiveLevDelegate silent;
    auto cell = QZFiveLevelCell::initWithStyleXib(true);
    cell->setDelegate(&silent);
    cell->mouseDown(cell->priceBtnRect().center());
    SUCCEED();
}

} // namespace
