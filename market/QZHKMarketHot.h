#pragma once

#include "session/records/QZStockItem.h"

#include <QObject>

#include <functional>

// The Hong Kong hot dashboard. Until the dashboards land it is an empty page
// answering the calls the Hong Kong page makes, doing nothing.
class QZHKMarketHot : public QObject
{
    Q_OBJECT

public:
    using StockBlock = std::function<void(const QZStockItem &stock)>;

    explicit QZHKMarketHot(QObject *parent = nullptr) : QObject(parent) {}

    // A stock clicked in the index chart tile.
    StockBlock hotBlock;

    // Refreshes every tile.
    virtual void threeSecondsRefresh() {}
};
