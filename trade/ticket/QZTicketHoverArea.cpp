/*
 * Listens to one button through an event filter and turns its hover events into calls on the
 * ticket. It only observes: whether or not an event was reported, it goes on to the base filter,
 * so the button still handles it.
 */
#include "trade/ticket/QZTicketHoverArea.h"

#include "trade/ticket/QZBuyAndSellTradeVC.h"
#include "uikit/QZEventFilter.h"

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
    // The button is this area's parent: compared as it is, never cast, as its
    // teardown's events come through here too.
    if (!isEventFor(watched, event, {QEvent::Enter, QEvent::Leave}, parent()) || !m_ticket)
        return QObject::eventFilter(watched, event);
    if (event->type() == QEvent::Enter) {
        const auto *enter = static_cast<QEnterEvent *>(event);
        // The position arrives in the button's coordinates, and mapTo needs the ticket to be an
        // ancestor of the button. For a button at (40, 100) in the ticket, (3, 5) becomes (43,
        // 105).
        m_ticket->mouseEntered(owner()->mapTo(m_ticket.data(), enter->position().toPoint()));
    } else {
        m_ticket->mouseExited();
    }
    return QObject::eventFilter(watched, event);
}

} // namespace qz
