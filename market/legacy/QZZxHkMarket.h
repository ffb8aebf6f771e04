#pragma once

#include "market/legacy/QZBaseMarketViewController.h"

// The Hong Kong securities of the member's watchlist; a new order is only
// shown.
class QZZxHkMarket : public QZBaseMarketViewController
{
    Q_OBJECT
public:
    explicit QZZxHkMarket(QZLegacyListServices services = {}, QWidget *parent = nullptr);

    using StockBlock = std::function<void(const QZStockItem &stock)>;
    void setZxHkMarketBlock(StockBlock block) { logic()->stockBlock = std::move(block); }
    void setZxHkMarketDealBlock(StockBlock block) { logic()->dealBlock = std::move(block); }
    void setCanReload(bool canReload) { logic()->canReload = canReload; }
    // The load entry a container may call.
    void loadHKStcokData() { logic()->loadStockData(); }
};
