#pragma once

#include "session/records/QZStockItem.h"

#include <QObject>
#include <QPointer>
#include <QVariantMap>

#include <optional>

class QWidget;

namespace qz {
class ModulePlaceholderPanel;
}

// The fast-trade window's content: the ticket, funds and orders of one
// market. Until it lands its view names the window and the stock.
class QZFastDealVC : public QObject
{
    Q_OBJECT

public:
    explicit QZFastDealVC(const std::optional<QZStockItem> &stock, QObject *parent = nullptr);
    ~QZFastDealVC() override;

    virtual QWidget *view();
    const std::optional<QZStockItem> &stockItem() const { return m_stockItem; }

    // Rebuilds the ticket, funds and orders for the market type.
    virtual void dealTypeChange(qint64 marketType) { (void)marketType; }
    virtual void setStockItem(const QZStockItem &stock);
    // 0 buy, 1 sell.
    virtual void changeDealDirection(qint64 direction) { (void)direction; }
    // {stockItem, price, number, isBuyLev}: a prefilled order.
    virtual void convenientlyTradeClick(const QVariantMap &info) { (void)info; }
    // The trade-password pane.
    virtual void passWordViewTanKuang() {}

private:
    void showStock();

    std::optional<QZStockItem> m_stockItem;
    QPointer<qz::ModulePlaceholderPanel> m_view;
};
