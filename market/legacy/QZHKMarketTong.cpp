#include "market/legacy/QZHKMarketTong.h"

QZHKMarketTong::QZHKMarketTong(QZLegacyListServices services, QWidget *parent)
    : QZBaseMarketViewController(QZLegacyListPolicy::connect(), std::move(services), parent)
{
}

void QZHKMarketTong::resizeEvent(QResizeEvent *event)
{
    QZBaseMarketViewController::resizeEvent(event);
    Q_EMIT logic()->refreshLayoutRightView(true);
}
