#pragma once

class FiveLevCellView;

// What an order book row cell tells its panel: a click on its level.
class BuyOrSellFiveLevDelegate
{
public:
    virtual ~BuyOrSellFiveLevDelegate() = default;
    virtual void fiveLevClick(FiveLevCellView *cell, bool isBuyLev, bool isClickprice) = 0;
};
