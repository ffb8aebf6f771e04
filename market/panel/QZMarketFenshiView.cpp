/*
 * Sets the chart to market-tile mode once, at construction; setItem() then gives it each security
 * before reloading, so the reload is for the new one.
 */
#include "market/panel/QZMarketFenshiView.h"

#include "charts/panel/KlineTimeChartSwitchView.h"

QZMarketFenshiView::QZMarketFenshiView(QWidget *parent)
    : qz::QZMarketChartTile(QStringLiteral("分时"), QStringLiteral("marketFenshiView"), parent)
{
    auto *chart = new KlineTimeChartSwitchView(QString(), false, true, 0, false);
    chart->setIsMarketKline(true);
    setChart(chart);
}

void QZMarketFenshiView::setItem(const QZStockItem &item)
{
    qz::QZMarketChartTile::setItem(item);
    klineView()->setStockItem(item);
    klineView()->reloadData();
}
