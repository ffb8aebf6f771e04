#pragma once

#include "session/codetable/QZSearchStockData.h"
#include "session/records/QZStockItem.h"

class QZSearViewController;

// The owner of a search result list. All optional. The list never changes
// the watchlist itself: the owner does, in the add and remove reports.
class QZSearVcDelegate
{
public:
    virtual ~QZSearVcDelegate() = default;

    virtual void searchVcAddSelectedItem(QZSearViewController *list, const QZStockItem &item)
    {
        (void)list;
        (void)item;
    }
    virtual void searchVcRemoveSelectedItem(QZSearViewController *list, const QZStockItem &item)
    {
        (void)list;
        (void)item;
    }
    virtual void searchVcDidSelectedItem(QZSearViewController *list, const QZSearchStockData &row)
    {
        (void)list;
        (void)row;
    }
    // row is null when no row had the code.
    virtual void searchVcEnterItem(QZSearViewController *list, const QZSearchStockData *row)
    {
        (void)list;
        (void)row;
    }
};
