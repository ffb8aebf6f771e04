/*
 * Gives the shared legacy list screen its HSCEI index policy.
 */
#include "market/legacy/QZHKHSCEIIndexStocks.h"

QZHKHSCEIIndexStocks::QZHKHSCEIIndexStocks(QZLegacyListServices services, QWidget *parent)
    : QZBaseMarketViewController(QZLegacyListPolicy::hsceiIndex(), std::move(services), parent)
{
}
