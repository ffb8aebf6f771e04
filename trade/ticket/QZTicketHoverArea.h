#pragma once

#include <QObject>
#include <QPointer>

class QWidget;
class QZBuyAndSellTradeVC;

namespace qz {

// A hover area of the ticket: owned by one button, it passes the button's
// enter and leave events on to the ticket, which treats them all alike.
// The ticket replaces its areas on every layout pass and deletes the old
// ones first, so each button carries exactly one.
class QZTicketHoverArea : public QObject
{
    Q_OBJECT

public:
    QZTicketHoverArea(QWidget *owner, QZBuyAndSellTradeVC *ticket);
    ~QZTicketHoverArea() override;

    QWidget *owner() const;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QPointer<QZBuyAndSellTradeVC> m_ticket;
};

} // namespace qz
