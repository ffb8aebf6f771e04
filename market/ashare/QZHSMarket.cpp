/*
 * Assembles the A-share page from its logic, dashboard and two grids, then connects two tab folds
 * to their drop-downs.
 */
#include "market/ashare/QZHSMarket.h"

#include "market/hot/QZHSMarketHot.h"
#include "market/lists/QZSectionListGridVC.h"
#include "market/lists/QZStockListGridVC.h"
#include "market/widgets/QZMarketTabView.h"

// The static_cast relies on pageLogic() returning the QZHSMarketLogic handed to the base
// constructor, which runs before m_logic is set; change the type made here and the cast must
// change with it.
QZHSMarket::QZHSMarket(QWidget *parent)
    : QZListPageVC(new QZHSMarketLogic, new QZHSMarketHot, new QZSubHSStockVC, new QZHSSectionList,
                   QStringLiteral("hsMarketView"), parent),
      m_logic(static_cast<QZHSMarketLogic *>(pageLogic()))
{
    using Fold = qz::QZMarketTabLayout::Fold;
    marketTabView()->setFoldBlock(Fold::HSIndustry,
                                  [this](QAbstractButton *b) { openShowView(QZListPageLogic::Industry, b); });
    marketTabView()->setFoldBlock(Fold::HSConcept,
                                  [this](QAbstractButton *b) { openShowView(QZListPageLogic::Concept, b); });
}
