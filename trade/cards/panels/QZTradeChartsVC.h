#pragma once

#include "session/records/QZStockItem.h"
#include "trade/cards/QZTradeCardPlaceholder.h"
#include "trade/cards/panels/DealChartsDelegate.h"

#include <functional>

// The chart panel of a trade card. Until it is built it is a sized empty
// panel showing its stock, with the calls a card makes.
class QZTradeChartsVC : public qz::TradeCardPlaceholder
{
    Q_OBJECT

public:
    static QZTradeChartsVC *initWithTradeChartsStockItem(const QZStockItem &stockItem,
                                                         qint64 panelStyle);

    qint64 selectIndex() const { return m_selectIndex; }
    const QZStockItem &stockItem() const { return m_stockItem; }
    // Shows the stock and reports it (with the style) to the card.
    void setStockItem(const QZStockItem &stockItem);
    void setDelegate(DealChartsDelegate *delegate) { m_delegate = delegate; }
    void InitializeStyleTypeKline(qint64 style) { m_selectIndex = style; }
    void searchResultReload(const QZStockItem &stockItem) { setStockItem(stockItem); }
    void refreshChartsData() { record("refreshChartsData"); }
    void setChartsVCBlock(std::function<void(QZTradeChartsVC *)> block) { m_block = std::move(block); }


private:
    explicit QZTradeChartsVC(QWidget *parent = nullptr);

    qint64 m_selectIndex = 0;
    QZStockItem m_stockItem;
    DealChartsDelegate *m_delegate = nullptr;
    std::function<void(QZTradeChartsVC *)> m_block;
};
