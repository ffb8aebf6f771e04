/*
 * Fills a dashboard tile with one stock panel, which the constructor makes through panelVC() and
 * each resize stretches over the whole tile. The tile is the panel's delegate and passes it the
 * tab titles together with their numbers.
 */
#include "market/hot/QZHotMarketChartVC.h"

#include "quote/QZSubStockPanelVC.h"

#include <QResizeEvent>

QZHotMarketChartVC::QZHotMarketChartVC(QWidget *parent, qz::PushSubscriptionService *subscriptions)
    : QZHotMarketTile(8, 0, parent), m_subscriptions(subscriptions)
{
    setObjectName(QStringLiteral("hotMarketChartVC"));
    panelVC();
}

QZHotMarketChartVC::~QZHotMarketChartVC() = default;

QStringList QZHotMarketChartVC::showTitArr()
{
    return {QStringLiteral("分时"), QStringLiteral("五日"), QStringLiteral("日K"),  QStringLiteral("周K"),
            QStringLiteral("月K"),  QStringLiteral("1分"),  QStringLiteral("5分"),  QStringLiteral("15分"),
            QStringLiteral("30分"), QStringLiteral("60分"), QStringLiteral("120分")};
}

QList<qint64> QZHotMarketChartVC::showContrArr()
{
    // Eleven numbers for the eleven titles of showTitArr. Both lists go to the panel in one call,
    // so a new tab needs an entry in each.
    return {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
}

QZSubStockPanelVC *QZHotMarketChartVC::panelVC()
{
    if (!m_panelVC) {
        m_panelVC = new QZSubStockPanelVC(0, showTitArr(), showContrArr(), true, this, m_subscriptions);
        m_panelVC->setDelegate(this);
        m_panelVC->setGeometry(rect());
    }
    return m_panelVC;
}

void QZHotMarketChartVC::resizeEvent(QResizeEvent *event)
{
    QZHotMarketTile::resizeEvent(event);
    // Pinned to all four edges.
    panelVC()->setGeometry(QRect(QPoint(0, 0), event->size()));
}
