#include "market/panel/QZMarketDayKView.h"

#include "charts/panel/KlineTimeChartSwitchView.h"

QZMarketDayKView::QZMarketDayKView(QWidget *parent)
    : qz::QZMarketChartTile(QStringLiteral("日K"), QStringLiteral("marketDayKView"), parent)
{
    setChart(new KlineTimeChartSwitchView(QString(), false, true, 0, false));
}

void QZMarketDayKView::setItem(const QZStockItem &item)
{
    qz::QZMarketChartTile::setItem(item);
    KlineTimeChartSwitchView *chart = klineView();
    chart->setStockItem(item);
    chart->reloadData();
    // After the load just started: the tile's mode and the day K-line view.
    chart->setIsMarketKline(true);
    chart->setChartViewType(2);
}
