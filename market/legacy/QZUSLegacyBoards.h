#pragma once

#include "market/legacy/QZBaseMarketViewController.h"

#include <functional>

// The older US boards: each a sorted list paged from the server as the
// member scrolls, the same with or without the Level-2 right.
class QZUSLegacyBoard : public QZBaseMarketViewController
{
    Q_OBJECT
public:
    using StockBlock = std::function<void(const QZStockItem &)>;

    QZUSLegacyBoard(QZLegacyListPolicy policy, QZLegacyListServices services, QWidget *parent);

    // The host's callback for a stock handed over by the board.
    void setBoardBlock(StockBlock block) { m_boardBlock = std::move(block); }
    const StockBlock &boardBlock() const { return m_boardBlock; }

protected:
    // The selected row to the board callback; nothing without a selection
    // or a callback.
    void handSelectedRow() const;
    // The alternative row menu: four items, none of which acts here.
    void setAlternativeRowMenu();

private:
    StockBlock m_boardBlock;
};

class QZNasdaqMarket : public QZUSLegacyBoard
{
    Q_OBJECT
public:
    explicit QZNasdaqMarket(QZLegacyListServices services = {}, QWidget *parent = nullptr);
    void setNsdkBlock(StockBlock block) { setBoardBlock(std::move(block)); }
    void SetNSmenu() { setAlternativeRowMenu(); }
};

class QZNYSEMarket : public QZUSLegacyBoard
{
    Q_OBJECT
public:
    explicit QZNYSEMarket(QZLegacyListServices services = {}, QWidget *parent = nullptr);
    void setNyseBlock(StockBlock block) { setBoardBlock(std::move(block)); }
    void blockModel() const { handSelectedRow(); }
};

class QZAMEXMarket : public QZUSLegacyBoard
{
    Q_OBJECT
public:
    explicit QZAMEXMarket(QZLegacyListServices services = {}, QWidget *parent = nullptr);
    void setUSJsBlock(StockBlock block) { setBoardBlock(std::move(block)); }
    void SetNSmenu() { setAlternativeRowMenu(); }
    void blockModel() const { handSelectedRow(); }
};

// US-listed Chinese companies.
class QZCcsMarket : public QZUSLegacyBoard
{
    Q_OBJECT
public:
    explicit QZCcsMarket(QZLegacyListServices services = {}, QWidget *parent = nullptr);
    void setCcsMarketBlock(StockBlock block) { setBoardBlock(std::move(block)); }
};

class QZUSAllStocks : public QZUSLegacyBoard
{
    Q_OBJECT
public:
    explicit QZUSAllStocks(QZLegacyListServices services = {}, QWidget *parent = nullptr);
    void setAllStocksBlock(StockBlock block) { setBoardBlock(std::move(block)); }
};

class QZUSETFMarket : public QZUSLegacyBoard
{
    Q_OBJECT
public:
    explicit QZUSETFMarket(QZLegacyListServices services = {}, QWidget *parent = nullptr);
    void setUsETFMarketBlock(StockBlock block) { setBoardBlock(std::move(block)); }
};
