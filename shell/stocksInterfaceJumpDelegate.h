#pragma once

class QZStockItem;

// Who opens the security the status bar's index ticker was clicked on.
class stocksInterfaceJumpDelegate
{
public:
    virtual ~stocksInterfaceJumpDelegate() = default;

    virtual void stocksInterfaceJump(const QZStockItem &stock) = 0;
};
