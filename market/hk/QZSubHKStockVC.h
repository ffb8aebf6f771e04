#pragma once

#include "market/hk/QZSubHKStockLogic.h"
#include "market/list/QZBaseMarketListVC.h"

// The Hong Kong board list widget. The page switches its board through
// logic(); rows of a board cannot be dragged.
class QZSubHKStockVC : public QZBaseMarketListVC
{
    Q_OBJECT

public:
    explicit QZSubHKStockVC(QWidget *parent = nullptr);

    QZSubHKStockLogic *hkLogic() const { return m_hkLogic; }

    void viewDidAppear() override;

    std::optional<bool> canMoveRows(QZTableGrid *, const qz::QZIndexSet &, qint64) override { return false; }

private:
    QZSubHKStockLogic *m_hkLogic;
};
