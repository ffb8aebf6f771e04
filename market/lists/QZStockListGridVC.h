#pragma once

#include "market/list/QZBaseMarketListVC.h"
#include "market/lists/QZStockListGridLogic.h"

// The stock grid of the US or the A-share page over its logic: the page
// points it at a list through gridLogic(); rows cannot be dragged.
class QZStockListGridVC : public QZBaseMarketListVC
{
    Q_OBJECT

public:
    QZStockListGridLogic *gridLogic() const { return m_gridLogic; }

    void viewDidAppear() override;
    std::optional<bool> canMoveRows(QZTableGrid *, const qz::QZIndexSet &, qint64) override { return false; }

protected:
    QZStockListGridVC(QZStockListGridLogic::Market market, QWidget *parent);

private:
    QZStockListGridLogic *m_gridLogic;
};

// The US page's grid: all US stocks, NYSE, AMEX, Nasdaq, Chinese companies
// and ETFs.
class QZSubUSStockVC : public QZStockListGridVC
{
    Q_OBJECT

public:
    explicit QZSubUSStockVC(QWidget *parent = nullptr) : QZStockListGridVC(QZStockListGridLogic::Market::US, parent) {}
};

// The A-share page's grid: all A-shares and the four boards.
class QZSubHSStockVC : public QZStockListGridVC
{
    Q_OBJECT

public:
    explicit QZSubHSStockVC(QWidget *parent = nullptr) : QZStockListGridVC(QZStockListGridLogic::Market::HS, parent) {}
};
