#include "market/legacy/QZHKMarketIndustry.h"

QZHKMarketIndustry::QZHKMarketIndustry(QZLegacyListServices services, QWidget *parent)
    : QZLegacySectionView(QZLegacySectionPolicy::hkIndustry(), std::move(services), parent)
{
    setObjectName(QStringLiteral("hkMarketIndustry"));
}
