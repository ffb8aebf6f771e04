#pragma once

#include "session/records/QZStockItem.h"
#include "trade/cards/QZPanelClipboard.h"
#include "trade/cards/QZTradeCardPlaceholder.h"

#include <functional>

// The compact watchlist panel of a trade card. Until the watchlist's own
// panel is built here it is a sized empty panel with the calls a card makes.
class QZFasterOptionalVC : public qz::TradeCardPlaceholder
{
    Q_OBJECT

public:
    explicit QZFasterOptionalVC(QWidget *parent = nullptr);

    quint64 type() const { return m_type; }
    void setType(quint64 type) { m_type = type; }
    // Re-queries the quotes of the selected market tab's stocks.
    void refreshAllStock() { record("refreshAllStock"); }
    void fromSupViewRemAction() { removeSelfAction(); }

    void setFastHandleBlock(std::function<void(const QString &)> block) { m_fastHandle = std::move(block); }
    void setFastOpHandle(std::function<void(const QZStockItem &)> block) { m_fastOp = std::move(block); }
    void setFastOpDealHandle(std::function<void(const QZStockItem &)> block) { m_fastOpDeal = std::move(block); }
    void setFastOpDetailsHandle(std::function<void(const QZStockItem &)> block) { m_fastOpDetails = std::move(block); }

    // The stand-in's lists, as the member uses them: a click anywhere in a
    // list, a row chosen (then kept as the panel's own) and a row's trade
    // menu item.
    void listClicked();
    void selectStock(const QZStockItem &stock);
    void dealStock(const QZStockItem &stock);
    const QZStockItem &selectedStock() const { return m_selected; }

protected:
    // No stock of its own yet: the copy's stock is empty.
    std::optional<CopySlots> copySlots() const override
    {
        return CopySlots{qz::QZPanelClipboard::stockSlot(nullptr), qint64(m_type), 0};
    }

private:
    quint64 m_type = 0;
    QZStockItem m_selected;
    std::function<void(const QString &)> m_fastHandle;
    std::function<void(const QZStockItem &)> m_fastOp;
    std::function<void(const QZStockItem &)> m_fastOpDeal;
    std::function<void(const QZStockItem &)> m_fastOpDetails;
};
