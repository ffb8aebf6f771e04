#include "market/legacy/QZHKMarketTong.h"

QZHKMarketTong::QZHKMarketTong(QZLegacyListServices services, QWidget *parent)
    : QZBaseMarketViewController(QZLegacyListPolicy::connect(), std::move(services), parent)
{
}
