/*
 * Builds the shared board with the marketAll policy and the caller's services.
 */
#include "market/legacy/QZMarketAll.h"

QZMarketAll::QZMarketAll(QZLegacyListServices services, QWidget *parent)
    : QZBaseMarketViewController(QZLegacyListPolicy::marketAll(), std::move(services), parent)
{
}
