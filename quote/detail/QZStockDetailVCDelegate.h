#pragma once

class QZStockItem;

// What the detail page tells its owner. Optional.
class QZStockDetailVCDelegate
{
public:
    virtual ~QZStockDetailVCDelegate() = default;

    // The page shows another security.
    virtual void stockItemChangeBlock(const QZStockItem &item) { (void)item; }
};
