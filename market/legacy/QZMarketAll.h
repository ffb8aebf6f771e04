#pragma once

#include "market/legacy/QZBaseMarketViewController.h"

// The member's whole watchlist; a new order goes to the server.
class QZMarketAll : public QZBaseMarketViewController
{
    Q_OBJECT
public:
    explicit QZMarketAll(QZLegacyListServices services = {}, QWidget *parent = nullptr);

    using StockBlock = std::function<void(const QZStockItem &stock)>;
    void setMarketAllBlock(StockBlock block) { logic()->stockBlock = std::move(block); }
    void setMarketAllDealBlock(StockBlock block) { logic()->dealBlock = std::move(block); }
    // The load entry a container may call.
    void loadAllStcokData() { logic()->loadStockData(); }
};
