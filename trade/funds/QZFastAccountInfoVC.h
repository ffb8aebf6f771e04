#pragma once

#include "trade/funds/QZFastAccountInfoLogic.h"

#include <QWidget>

class QPushButton;
class QTableWidget;

// The fast-deal window's compact fund summary: a two-column table of title
// and value, the risk ratio's row with its graded button.
class QZFastAccountInfoVC : public QWidget
{
    Q_OBJECT

public:
    static constexpr int kRowHeight = 20;

    explicit QZFastAccountInfoVC(QWidget *parent = nullptr, QZFundsSender *sender = nullptr);

    QZFastAccountInfoLogic *logic() const { return m_logic; }
    // The market, its margin kind and titles; sends nothing.
    void setMarketType(qint64 marketType);
    void refreshData() { m_logic->refreshData(); }
    void removeAccountInfoDate() { m_logic->removeAccountInfoDate(); }
    void tipViewAction();

    QTableWidget *table() const { return m_table; }
    QPushButton *riskButton() const { return m_btn; }

private:
    void reload();

    QZFastAccountInfoLogic *m_logic;
    QTableWidget *m_table;
    QPushButton *m_btn;
};
