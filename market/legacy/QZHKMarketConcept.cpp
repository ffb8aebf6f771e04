#include "market/legacy/QZHKMarketConcept.h"

QZHKMarketConcept::QZHKMarketConcept(QZLegacyListServices services, QWidget *parent)
    : QZLegacySectionView(QZLegacySectionPolicy::hkConcept(), std::move(services), parent)
{
    setObjectName(QStringLiteral("hkMarketConcept"));
}
