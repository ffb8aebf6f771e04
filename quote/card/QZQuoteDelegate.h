#pragma once

#include <QSizeF>
#include <QVariantMap>

class QZQuoteVC;
class QZStockItem;

// What a quote card tells its trade card. Every call is optional.
class QZQuoteDelegate
{
public:
    virtual ~QZQuoteDelegate() = default;

    // The card's style changed, or its order book went between 5 and 10
    // levels: the size it needs now.
    virtual void quoteView(QZQuoteVC *quote, qint64 style, const QSizeF &size,
                           const QZStockItem &stockItem)
    {
        (void)quote;
        (void)style;
        (void)size;
        (void)stockItem;
    }
    // It took a stock of its own (its search box, or showing its own again).
    virtual void quoteSaveView(QZQuoteVC *quote, qint64 style, const QZStockItem &stockItem)
    {
        (void)quote;
        (void)style;
        (void)stockItem;
    }
    // A click in its order book: {"stockItem", "price", "number", "isBuyLev",
    // "isClickPrice"}.
    virtual void qZQuoteFiveLevelConvenientlyTrade(const QVariantMap &level) { (void)level; }
};
