/*
 * Holds a stock and a style for the quote card, shows the stock in the placeholder and passes
 * style changes, stock changes and order book clicks to an optional delegate.
 */
#include "trade/cards/panels/QZQuoteVC.h"

#include "trade/cards/QZPanelClipboard.h"
#include "trade/cards/QZTradeLayoutStore.h"
#include "uikit/views/ModulePlaceholderPanel.h"

QZQuoteVC::QZQuoteVC(QWidget *parent)
    : qz::TradeCardPlaceholder(QStringLiteral("QZQuoteVC"), QStringLiteral("报价"), parent)
{
}

QZQuoteVC *QZQuoteVC::initWithQuoteStockItem(const QZStockItem &stockItem, qint64 panelStyle)
{
    auto *quote = new QZQuoteVC();
    quote->m_selectIndex = panelStyle;
    quote->setStockItem(stockItem);
    // No delegate is set yet, so neither the style nor the stock has been reported.
    return quote;
}

void QZQuoteVC::setStockItem(const QZStockItem &stockItem)
{
    m_stockItem = stockItem;
    placeholder()->setDetailStock(stockItem);
}

// Ten levels matter for styles 2 and 3 alone, which grow from 348 to 548 high. Style 4 and any
// value out of range get 360 by 600.
QSize QZQuoteVC::panelSize(qint64 style, bool tenLevels)
{
    if (style == 0 || style == 1)
        return {540, 430};
    if (style == 2 || style == 3)
        return {360, tenLevels ? 548 : 348};
    return {360, 600};
}


void QZQuoteVC::mouseSelectReloadTxt(const QZStockItem &stockItem)
{
    setStockItem(stockItem);
    // An invalid stock is still shown, but it is not sent for saving.
    if (m_delegate && QZStockItem::isValid(stockItem))
        m_delegate->quoteSaveView(this, m_selectIndex, stockItem);
}

void QZQuoteVC::changeStyle(qint64 style, bool tenLevels)
{
    // Set before the call, so the delegate already reads the new style from selectIndex();
    // resizing is left to it.
    m_selectIndex = style;
    if (m_delegate)
        m_delegate->quoteView(this, style, QSizeF(panelSize(style, tenLevels)), m_stockItem);
}

void QZQuoteVC::orderBookClicked(const QVariantMap &level)
{
    if (m_delegate)
        m_delegate->qZQuoteFiveLevelConvenientlyTrade(level);
}

std::optional<qz::TradeCardPlaceholder::CopySlots> QZQuoteVC::copySlots() const
{
    // A value it lacks is the default stock's.
    const QZStockItem defaults = QZTradeLayoutStore::defaultStock();
    const QVariantMap fallback = qz::QZPanelClipboard::stockSlot(&defaults);
    QVariantMap stock = qz::QZPanelClipboard::stockSlot(&m_stockItem);
    // Filled in value by value: a stock lacking one entry keeps its others and takes just that one
    // from the default.
    for (auto it = stock.begin(); it != stock.end(); ++it) {
        if (it.value().toString().isEmpty())
            it.value() = fallback.value(it.key());
    }
    return CopySlots{stock, m_marketType, m_selectIndex};
}
