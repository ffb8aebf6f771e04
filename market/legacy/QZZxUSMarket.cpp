/*
 * Builds the shared board with the zxUSMarket policy and the caller's services.
 */
#include "market/legacy/QZZxUSMarket.h"

QZZxUSMarket::QZZxUSMarket(QZLegacyListServices services, QWidget *parent)
    : QZBaseMarketViewController(QZLegacyListPolicy::zxUSMarket(), std::move(services), parent)
{
}
