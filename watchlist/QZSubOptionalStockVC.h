#pragma once

#include "market/list/QZBaseMarketListVC.h"
#include "watchlist/QZSubOptionalStockLogic.h"

// The quote grid of one watchlist group. The page switches the group through
// optionalLogic(); rows are dragged to reorder the group.
class QZSubOptionalStockVC : public QZBaseMarketListVC
{
    Q_OBJECT

public:
    explicit QZSubOptionalStockVC(QWidget *parent = nullptr);

    QZSubOptionalStockLogic *optionalLogic() const { return m_optionalLogic; }

    void viewDidAppear() override;

private:
    QZSubOptionalStockLogic *m_optionalLogic;
};
