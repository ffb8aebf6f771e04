/*
 * Accepts the mouse events it receives so that Qt does not pass them on to the parent, and tells
 * the delegate about entry and presses through report().
 */
#include "trade/signin/PwdView.h"

#include "trade/signin/PwdDrawDelegate.h"

#include <QContextMenuEvent>
#include <QEnterEvent>
#include <QMouseEvent>

QColor PwdView::defaultBgColor()
{
    QColor color(QStringLiteral("#242e3c"));
    color.setAlphaF(0.5f);
    return color;
}

PwdView::PwdView(QWidget *parent) : PwdView(defaultBgColor(), parent) {}

PwdView::PwdView(const QColor &bgColor, QWidget *parent) : DrawViewBgColor(bgColor, parent)
{
    // Without tracking, Qt delivers moves just while a button is held.
    setMouseTracking(true);
}

void PwdView::report()
{
    // With no delegate set, the events are still swallowed.
    if (m_delegate)
        m_delegate->mouseDownClick(this);
}

void PwdView::enterEvent(QEnterEvent *event)
{
    event->accept();
    report();
}

void PwdView::leaveEvent(QEvent *event)
{
    event->accept();
}

void PwdView::mousePressEvent(QMouseEvent *event)
{
    event->accept();
    report();
}

void PwdView::mouseReleaseEvent(QMouseEvent *event)
{
    event->accept();
}

void PwdView::mouseMoveEvent(QMouseEvent *event)
{
    event->accept();
}

void PwdView::contextMenuEvent(QContextMenuEvent *event)
{
    event->accept();
}
