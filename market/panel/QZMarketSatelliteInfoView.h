#pragma once

#include <QVariant>
#include <QVariantMap>
#include <QWidget>

// The right information panel of the market module. Until it lands it is an
// empty panel 360 points wide that takes the module's calls and does nothing.
class QZMarketSatelliteInfoView : public QWidget
{
    Q_OBJECT

public:
    static constexpr int kWidth = 360;

    explicit QZMarketSatelliteInfoView(QWidget *parent = nullptr);
    static QZMarketSatelliteInfoView *marketSatelliteInfoView() { return new QZMarketSatelliteInfoView; }

    virtual void requestWithSelectedStockItemDict(const QVariantMap &selection) { (void)selection; }
    virtual void refreshKLineChartWithItem(const QVariant &item) { (void)item; }
    virtual void threeSecondRefresh() {}
};
