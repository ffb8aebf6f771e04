#include "trade/ticket/QZTicketHoverArea.h"

#include "trade/ticket/QZBuyAndSellTradeVC.h"

#include <QEnterEvent>
#include <QWidget>

namespace qz {

QZTicketHoverArea::QZTicketHoverArea(QWidget *owner, QZBuyAndSellTradeVC *ticket)
    : QObject(owner), m_ticket(ticket)
{
    setObjectName(QStringLiteral("focusArea"));
    owner->setAttribute(Qt::WA_Hover);
    owner->installEventFilter(this);
}

QZTicketHoverArea::~QZTicketHoverArea()
{
    if (QWidget *button = owner())
        button->removeEventFilter(this);
}

QWidget *QZTicketHoverArea::owner() const
{
    return qobject_cast<QWidget *>(parent());
}

bool QZTicketHoverArea::eventFilter(QObject *watched, QEvent *event)
{
    QWidget *button = owner();
    if (watched != button || !m_ticket)
        return QObject::eventFilter(watched, event);
    if (event->type() == QEvent::Enter) {
        const auto *enter = static_cast<QEnterEvent *>(event);
        m_ticket->mouseEntered(button->mapTo(m_ticket.data(), enter->position().toPoint()));
    } else if (event->type() == QEvent::Leave) {
        m_ticket->mouseExited();
    }
    return QObject::eventFilter(watched, event);
}

} // namespace qz
