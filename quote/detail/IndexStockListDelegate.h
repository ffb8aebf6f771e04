#pragma once

class IndexStockList;
class QZStockItem;

// What an index side list tells its owner. Optional.
class IndexStockListDelegate
{
public:
    virtual ~IndexStockListDelegate() = default;
    // A row was double-clicked.
    virtual void indexStockList(IndexStockList *list, const QZStockItem &stock)
    {
        (void)list;
        (void)stock;
    }
};
