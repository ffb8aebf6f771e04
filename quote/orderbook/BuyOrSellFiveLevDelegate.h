#pragma once

class FiveLevCellView;
class QZFiveLevelCell;

// What an order book row cell tells its order book: a click on its level,
// and whether the price was clicked. The panel's cells send the first, the
// card's and the ticket's cells the second; a book that does not answer one
// receives nothing.
class BuyOrSellFiveLevDelegate
{
public:
    virtual ~BuyOrSellFiveLevDelegate() = default;
    virtual void fiveLevClick(FiveLevCellView *, bool /*isBuyLev*/, bool /*isClickprice*/) {}
    virtual void fiveLevClickAction(QZFiveLevelCell *, bool /*isBuyLev*/, bool /*isClickprice*/) {}
};
