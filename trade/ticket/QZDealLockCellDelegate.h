#pragma once

class QPushButton;

// What a preset row tells the list.
class QZDealLockCellDelegate
{
public:
    virtual ~QZDealLockCellDelegate() = default;

    // The row's delete button was pressed; its tag property is the row.
    virtual void deletRow(QPushButton *button) { (void)button; }
};
