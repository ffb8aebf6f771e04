/*
 * Sets up the shared list page for A-shares: the constructor hands hsParams() to QZListPageLogic,
 * so this class supplies values and the base works with them.
 */
#include "market/ashare/QZHSMarketLogic.h"

#include "market/module/QZMarketModuleLogic.h"

QZListPageLogic::Params QZHSMarketLogic::hsParams()
{
    Params p;
    p.firstMenu = QStringLiteral("3");
    p.titles = {QStringLiteral("热门"),     QStringLiteral("全部A股"), QStringLiteral("沪市主板"),
                QStringLiteral("深市主板"), QStringLiteral("中小板"),  QStringLiteral("创业板"),
                QStringLiteral("行业"),     QStringLiteral("概念")};
    // These are positions in titles, counted from 0: 5 is 创业板, 6 is 行业 and 7 is 概念. Adding or
    // moving a title shifts them.
    p.lastStockTab = 5;
    p.firstSectionTab = 6;
    p.industryTab = 6;
    p.conceptTab = 7;
    p.firstStockListType = 26;
    p.industryListType = 31;
    p.conceptListType = 32;
    p.sortFirst = qz::QZMarketModuleLogic::kHSSortFirst;
    p.industryListKey = QStringLiteral("HSIndustryBlockList");
    p.conceptListKey = QStringLiteral("HSConceptBlockList");
    p.industryData = QStringLiteral("30006");
    p.conceptData = QStringLiteral("30007");
    p.industryViewType = 5;
    p.conceptViewType = 6;
    p.conceptRows = 29.0;
    p.conceptFixedSize = QSizeF(780.0, 568.0);
    return p;
}

// hsParams() is static because it runs before the base object exists.
QZHSMarketLogic::QZHSMarketLogic(QObject *parent) : QZListPageLogic(hsParams(), parent)
{
    setServices({});
}
