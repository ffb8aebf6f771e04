#pragma once

#include "session/records/QZStockItem.h"
#include "trade/cards/QZTradeCardPlaceholder.h"
#include "trade/cards/panels/QZQuoteDelegate.h"


#include <QSize>

#include <functional>

// The quote card of a trade card. Until the quote card itself is built here
// it is a sized empty panel showing its stock, with the calls a card makes.
class QZQuoteVC : public qz::TradeCardPlaceholder
{
    Q_OBJECT

public:
    static QZQuoteVC *initWithQuoteStockItem(const QZStockItem &stockItem, qint64 panelStyle);

    qint64 selectIndex() const { return m_selectIndex; }
    qint64 marketType() const { return m_marketType; }
    const QZStockItem &stockItem() const { return m_stockItem; }
    // Shows a stock; it is not reported.
    void setStockItem(const QZStockItem &stockItem);
    // Takes the style; the card sizes its frame by panelSize.
    void InitializeStyleTypeKline(qint64 style) { m_selectIndex = style; }
    static QSize panelSize(qint64 style, bool tenLevels = false);
    // Shows the stock again and, when it is one, reports it for saving.
    void mouseSelectReloadTxt(const QZStockItem &stockItem);
    void setDelegate(QZQuoteDelegate *delegate) { m_delegate = delegate; }
    QZQuoteDelegate *delegate() const { return m_delegate; }
    // The member picked style 0 to 4 (or the order book changed its
    // levels): the card learns the size the style needs.
    void changeStyle(qint64 style, bool tenLevels = false);
    // A level of its order book was clicked; the stand-in takes the
    // dictionary the book would build.
    void orderBookClicked(const QVariantMap &level);
    void refreshQuoteData() { record("refreshQuoteData"); }

    void setQuotecallBack(std::function<void()> block) { m_callBack = std::move(block); }
    void setQuoteVCBlock(std::function<void(QZQuoteVC *)> block) { m_vcBlock = std::move(block); }


protected:
    std::optional<CopySlots> copySlots() const override;

private:
    explicit QZQuoteVC(QWidget *parent = nullptr);

    qint64 m_selectIndex = 0;
    qint64 m_marketType = 0;
    QZStockItem m_stockItem;
    QZQuoteDelegate *m_delegate = nullptr;
    std::function<void()> m_callBack;
    std::function<void(QZQuoteVC *)> m_vcBlock;
};
