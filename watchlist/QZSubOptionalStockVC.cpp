/*
 * Builds the group's grid around its own list logic and passes each appearance of the view on to
 * it.
 */
#include "watchlist/QZSubOptionalStockVC.h"

#include "uikit/grid/QZTableGrid.h"

// The base is handed a logic created right here, which is what lets the static_cast name its type.
QZSubOptionalStockVC::QZSubOptionalStockVC(QWidget *parent)
    : QZBaseMarketListVC(new QZSubOptionalStockLogic, parent),
      m_optionalLogic(static_cast<QZSubOptionalStockLogic *>(logic()))
{
    setObjectName(QStringLiteral("QZSubOptionalStockVC"));
    connect(m_optionalLogic, &QZSubOptionalStockLogic::bmpBarWanted, this, &QZSubOptionalStockVC::setBmpShown);
}

void QZSubOptionalStockVC::viewDidAppear()
{
    QZBaseMarketListVC::viewDidAppear();
    m_optionalLogic->listDidAppear();
    // Keys go to the list.
    tableGrid()->setFocus(Qt::OtherFocusReason);
}
