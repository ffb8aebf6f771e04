/*
 * Builds the Hong Kong list widget around its own logic object, passes that object's bar signal
 * on, and gives the grid keyboard focus on appearing.
 */
#include "market/hk/QZSubHKStockVC.h"

#include "uikit/grid/QZTableGrid.h"

QZSubHKStockVC::QZSubHKStockVC(QWidget *parent)
    : QZBaseMarketListVC(new QZSubHKStockLogic, parent), m_hkLogic(static_cast<QZSubHKStockLogic *>(logic()))
{
    connect(m_hkLogic, &QZSubHKStockLogic::bmpBarWanted, this, &QZSubHKStockVC::setBmpShown);
}

void QZSubHKStockVC::viewDidAppear()
{
    QZBaseMarketListVC::viewDidAppear();
    m_hkLogic->listDidAppear();
    // Keys go to the list.
    tableGrid()->setFocus(Qt::OtherFocusReason);
}
