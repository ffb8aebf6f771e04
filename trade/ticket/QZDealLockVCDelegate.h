#pragma once

// What the quantity preset list tells its owner (the ticket, the modify pane).
class QZDealLockVCDelegate
{
public:
    virtual ~QZDealLockVCDelegate() = default;

    // After the member chose a row; the list has already stored it.
    virtual void clickCellCallBack() {}
};
