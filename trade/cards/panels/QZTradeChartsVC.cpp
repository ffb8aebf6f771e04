/*
 * Builds a trade card's chart placeholder for a stock and a style; each stock change goes through
 * setStockItem, which stores it, shows it and reports it to the delegate.
 */
#include "trade/cards/panels/QZTradeChartsVC.h"

#include "uikit/views/ModulePlaceholderPanel.h"

QZTradeChartsVC::QZTradeChartsVC(QWidget *parent)
    : qz::TradeCardPlaceholder(QStringLiteral("QZTradeChartsVC"), QStringLiteral("走势图"), parent)
{
}

QZTradeChartsVC *QZTradeChartsVC::initWithTradeChartsStockItem(const QZStockItem &stockItem,
                                                               qint64 panelStyle)
{
    auto *chart = new QZTradeChartsVC();
    chart->m_selectIndex = panelStyle;
    // No delegate is set yet, so this first stock is shown but not reported.
    chart->setStockItem(stockItem);
    return chart;
}

void QZTradeChartsVC::setStockItem(const QZStockItem &stockItem)
{
    m_stockItem = stockItem;
    placeholder()->setDetailStock(stockItem);
    if (m_delegate)
        m_delegate->tradeChartsView(this, m_selectIndex, stockItem);
}

