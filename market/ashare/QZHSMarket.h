#pragma once

#include "market/ashare/QZHSMarketLogic.h"
#include "market/lists/QZListPageVC.h"

// The A-share page: its eight-tab bar over the dashboard, the stock grid or
// the section grid, and the industry and concept drop-downs, each grid kept
// from one opening to the next. What it does is QZHSMarketLogic's.
class QZHSMarket : public QZListPageVC
{
    Q_OBJECT

public:
    explicit QZHSMarket(QWidget *parent = nullptr);

    QZHSMarketLogic *logic() const { return m_logic; }

protected:
    bool keepsShowViews() const override { return true; }

private:
    QZHSMarketLogic *m_logic;
};
