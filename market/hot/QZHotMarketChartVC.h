#pragma once

#include "market/hot/QZHotMarketTile.h"
#include "quote/QZSubStockPanelVCDelegate.h"

#include <QList>
#include <QStringList>

class QZSubStockPanelVC;

namespace qz {
class PushSubscriptionService;
}

// Tile type 8: the quote panel showing the row chosen on the dashboard,
// with eleven chart tabs from the time-share to the 120-minute K-line.
class QZHotMarketChartVC : public QZHotMarketTile, public QZSubStockPanelVCDelegate
{
    Q_OBJECT

public:
    explicit QZHotMarketChartVC(QWidget *parent = nullptr, qz::PushSubscriptionService *subscriptions = nullptr);
    ~QZHotMarketChartVC() override;

    static QStringList showTitArr();
    static QList<qint64> showContrArr();
    // Made on first read and kept.
    QZSubStockPanelVC *panelVC();

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    qz::PushSubscriptionService *m_subscriptions;
    QZSubStockPanelVC *m_panelVC = nullptr;
};
