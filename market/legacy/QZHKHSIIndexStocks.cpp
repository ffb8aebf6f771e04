#include "market/legacy/QZHKHSIIndexStocks.h"

QZHKHSIIndexStocks::QZHKHSIIndexStocks(QZLegacyListServices services, QWidget *parent)
    : QZBaseMarketViewController(QZLegacyListPolicy::hsiIndex(), std::move(services), parent)
{
}
