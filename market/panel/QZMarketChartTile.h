#pragma once

#include "session/records/QZStockItem.h"

#include <QSizeF>
#include <QWidget>

class KlineTimeChartSwitchView;
class QLabel;
class QZSocketManager;

namespace qz {

// What the two chart tiles of the right panel share: a 21-point title strip
// with the tile's caption and the security's name over one chart panel in
// market-tile mode. QZMarketFenshiView and QZMarketDayKView choose the chart.
class QZMarketChartTile : public QWidget
{
    Q_OBJECT

public:
    static constexpr int kTitleHeight = 21;

    KlineTimeChartSwitchView *klineView() const { return m_klineView; }
    const QZStockItem &item() const { return m_item; }
    QLabel *titleTF() const { return m_titleTF; }
    QLabel *captionTF() const { return m_captionTF; }
    QWidget *titleView() const { return m_titleView; }
    void setSockets(QZSocketManager *sockets);

    // Shows a security.
    virtual void setItem(const QZStockItem &item);
    // Back to the look before the first security: no name, an empty chart.
    void forgetItem();

protected:
    QZMarketChartTile(const QString &caption, const QString &name, QWidget *parent);
    // Made by the subclass's constructor.
    void setChart(KlineTimeChartSwitchView *chart);
    void resizeEvent(QResizeEvent *event) override;

    QZStockItem m_item;

private:
    KlineTimeChartSwitchView *m_klineView = nullptr;
    QWidget *m_titleView = nullptr;
    QLabel *m_captionTF = nullptr;
    QLabel *m_titleTF = nullptr;
    QWidget *m_fengeLineView = nullptr;
    QSizeF m_currentSize;
};

} // namespace qz
