#pragma once

#include <QList>
#include <QWidget>

class QZTradeStyleDelegate;

namespace qz {
class QZTicketButton;
}

// The content of the ticket's layout choice pop-up: a preview of each
// layout, the chosen one framed. A choice leaves the pop-up open; it closes
// as every pop-up does, on a press elsewhere or when it loses the focus.
class QZTradeStylePopVC : public QWidget
{
    Q_OBJECT

public:
    static constexpr int kWidth = 220;
    static constexpr int kHeight = 120;

    explicit QZTradeStylePopVC(QWidget *parent = nullptr);

    QZTradeStyleDelegate *delegate() const { return m_delegate; }
    void setDelegate(QZTradeStyleDelegate *delegate) { m_delegate = delegate; }

    qint64 selectIndex() const { return m_selectIndex; }
    // Frames preview i; any other value leaves both unframed.
    void setSelectIndex(qint64 index);

    qz::QZTicketButton *firBtn() const { return m_firBtn; }
    qz::QZTicketButton *secBtn() const { return m_secBtn; }
    const QList<qz::QZTicketButton *> &BtnArray() const { return m_btnArray; }

    void SelectChartStyleAction(qz::QZTicketButton *sender);

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    qz::QZTicketButton *m_firBtn = nullptr;
    qz::QZTicketButton *m_secBtn = nullptr;
    QList<qz::QZTicketButton *> m_btnArray;
    qint64 m_selectIndex = -1;
    QZTradeStyleDelegate *m_delegate = nullptr;
};
