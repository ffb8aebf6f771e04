#pragma once

#include "market/legacy/QZBaseMarketViewController.h"

// The US securities of the member's watchlist, every row's quotes asked at
// once; a new order is only shown.
class QZZxUSMarket : public QZBaseMarketViewController
{
    Q_OBJECT
public:
    explicit QZZxUSMarket(QZLegacyListServices services = {}, QWidget *parent = nullptr);

    using StockBlock = std::function<void(const QZStockItem &stock)>;
    void setZxUSMarketBlock(StockBlock block) { logic()->stockBlock = std::move(block); }
    void setZxUSMarketDealBlock(StockBlock block) { logic()->dealBlock = std::move(block); }
    // The load entry a container may call.
    void loadUSStcokData() { logic()->loadStockData(); }
};
