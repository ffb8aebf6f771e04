#pragma once

#include "session/records/QZStockItem.h"

#include <QVariantMap>

class QZTableView;

// What a market page's children tell their owner: a page, a dashboard
// container or the module. Every call is optional.
class MarketSendDataDelegate
{
public:
    virtual ~MarketSendDataDelegate() = default;

    // The row chosen in a list, for the right-hand panel.
    virtual void sendData(const QVariantMap &selection) { (void)selection; }
    virtual void threeSecondsRefresh() {}
    virtual void refreshLayoutRightView(bool shown) { (void)shown; }
    // A ranking tile's chosen row.
    virtual void hotMarketTableView(QZTableView *tableView, const QZStockItem &item, qint64 row)
    {
        (void)tableView, (void)item, (void)row;
    }
};
