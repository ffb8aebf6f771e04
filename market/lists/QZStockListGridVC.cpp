/*
 * Ties the stock grid to its logic and, on appearing, runs the base's part before the list's own.
 */
#include "market/lists/QZStockListGridVC.h"

#include "uikit/grid/QZTableGrid.h"

// The cast holds because the base is given this very type.
QZStockListGridVC::QZStockListGridVC(QZStockListGridLogic::Market market, QWidget *parent)
    : QZBaseMarketListVC(new QZStockListGridLogic(market), parent),
      m_gridLogic(static_cast<QZStockListGridLogic *>(logic()))
{
}

void QZStockListGridVC::viewDidAppear()
{
    QZBaseMarketListVC::viewDidAppear();
    m_gridLogic->listDidAppear();
    // Arrow keys and Return go to the list.
    tableGrid()->setFocus(Qt::OtherFocusReason);
}
