#include "market/panel/QZMarketSatelliteInfoView.h"

QZMarketSatelliteInfoView::QZMarketSatelliteInfoView(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("marketSatelliteInfoView"));
    setFixedWidth(kWidth);
}
