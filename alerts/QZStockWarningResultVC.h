#pragma once

#include <QWidget>

class QLabel;
class QPushButton;

// One alert result row: time, stock and factor; hovering swaps the time for
// the buy and sell buttons, which do nothing yet.
class QZStockResultTimeCell : public QWidget
{
    Q_OBJECT

public:
    explicit QZStockResultTimeCell(QWidget *parent = nullptr);

    bool isHovered() const { return m_hover; }
    QLabel *timeLabel() const { return m_time; }
    QPushButton *buyButton() const { return m_buy; }
    QPushButton *sellButton() const { return m_sell; }

protected:
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;

private:
    void setHover(bool on);

    QLabel *m_time = nullptr;
    QPushButton *m_buy = nullptr;
    QPushButton *m_sell = nullptr;
    bool m_hover = false;
};

// The alert results page: no request fills it yet, so it shows ten rows of
// the layout's own contents. Nothing opens it.
class QZStockWarningResultVC : public QWidget
{
    Q_OBJECT

public:
    static constexpr int kRowCount = 10;

    explicit QZStockWarningResultVC(QWidget *parent = nullptr);

    QList<QZStockResultTimeCell *> rows() const { return m_rows; }

private:
    QList<QZStockResultTimeCell *> m_rows;
};
