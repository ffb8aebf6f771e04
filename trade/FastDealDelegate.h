#pragma once

#include <QtGlobal>

// What the fast-trade window's title strip asks of its owner.
class FastDealDelegate
{
public:
    virtual ~FastDealDelegate() = default;

    // The pin: the window one above normal (true) or normal.
    virtual void windowIsPlacedAtTheTop(bool onTop) = 0;
    // The lock: the trade-password pane.
    virtual void lockDealAction() = 0;
    // The account switch: 0 Hong Kong, 2 US.
    virtual void accountTypeChange(qint64 marketType) = 0;
};
