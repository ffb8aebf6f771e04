/*
 * Builds the shared board with the zxHkMarket policy and the caller's services.
 */
#include "market/legacy/QZZxHkMarket.h"

QZZxHkMarket::QZZxHkMarket(QZLegacyListServices services, QWidget *parent)
    : QZBaseMarketViewController(QZLegacyListPolicy::zxHkMarket(), std::move(services), parent)
{
}
