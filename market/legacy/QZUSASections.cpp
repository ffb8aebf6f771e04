/*
 * Each constructor hands its own US policy and the services to the shared section view, then sets
 * an object name.
 */
#include "market/legacy/QZUSASections.h"

QZUSAIndustry::QZUSAIndustry(QZLegacyListServices services, QWidget *parent)
    : QZLegacySectionView(QZLegacySectionPolicy::usIndustry(), std::move(services), parent)
{
    setObjectName(QStringLiteral("QZUSAIndustry"));
}

QZUSAConcept::QZUSAConcept(QZLegacyListServices services, QWidget *parent)
    : QZLegacySectionView(QZLegacySectionPolicy::usConcept(), std::move(services), parent)
{
    setObjectName(QStringLiteral("QZUSAConcept"));
}
