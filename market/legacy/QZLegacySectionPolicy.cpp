/*
 * Builds the four preset policies by value, so a caller may change its copy without touching
 * another's. Each concept preset starts from an industry preset and overwrites what differs, so an
 * edit to an industry preset also reaches its concept preset unless that one sets the field again.
 * Fields no preset sets keep the struct's defaults.
 */
#include "market/legacy/QZLegacySectionPolicy.h"

QZLegacySectionPolicy QZLegacySectionPolicy::hkIndustry()
{
    QZLegacySectionPolicy p;
    p.blockDataType = QStringLiteral("10006");
    p.secondMenu = QStringLiteral("5");
    p.defaultMenuName = QStringLiteral("行业");
    p.kindWord = QStringLiteral("industry");
    p.escThirdLevel = QStringLiteral("7");
    return p;
}

QZLegacySectionPolicy QZLegacySectionPolicy::hkConcept()
{
    QZLegacySectionPolicy p = hkIndustry();
    p.blockDataType = QStringLiteral("10007");
    p.secondMenu = QStringLiteral("6");
    p.defaultMenuName = QStringLiteral("概念");
    p.kindWord = QStringLiteral("concept");
    p.escThirdLevel = QStringLiteral("8");
    p.blockListOffsetTest = true;
    return p;
}

QZLegacySectionPolicy QZLegacySectionPolicy::usIndustry()
{
    QZLegacySectionPolicy p;
    p.blockDataType = QStringLiteral("20006");
    p.pageSize = 108;
    p.firstMenu = QStringLiteral("2");
    p.secondMenu = QStringLiteral("8");
    p.defaultMenuName = QStringLiteral("行业");
    p.kindWord = QStringLiteral("industry");
    p.escSecondLevel = QStringLiteral("2");
    p.escThirdLevel = QStringLiteral("8");
    p.blockListOffsetTest = true;
    p.selectionLockMs = 2000;
    p.plainQuoteRequest = true;
    p.isUSAView = true;
    return p;
}

QZLegacySectionPolicy QZLegacySectionPolicy::usConcept()
{
    // The copy brings along 108 rows a page and the 2000 ms lock, so both are set back here (100
    // and 0); the offset test, plain quotes, isUSAView and the "2" levels stay as copied.
    QZLegacySectionPolicy p = usIndustry();
    p.blockDataType = QStringLiteral("20007");
    p.pageSize = 100;
    p.secondMenu = QStringLiteral("9");
    p.defaultMenuName = QStringLiteral("概念");
    p.kindWord = QStringLiteral("concept");
    p.escThirdLevel = QStringLiteral("9");
    p.selectionLockMs = 0;
    return p;
}
