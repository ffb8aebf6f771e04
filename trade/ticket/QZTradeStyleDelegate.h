#pragma once

#include <QtGlobal>

// Receives the layout the member picked in the layout choice pop-up.
class QZTradeStyleDelegate
{
public:
    virtual ~QZTradeStyleDelegate() = default;

    // 0 layout one, 1 layout two.
    virtual void placeOrderStyleSelectType(qint64 selectType) { (void)selectType; }
};
