/*
 * Hands presses to the window's frame view and keeps the base table from seeing presses, releases
 * or double clicks.
 */
#include "uikit/popups/QZMenuTableView.h"

#include "uikit/views/QZBorderlessWindow.h"
#include "uikit/views/RoundWindowFrameView.h"

#include <QMouseEvent>

QZMenuTableView::QZMenuTableView(QWidget *parent)
    : QZTableView(parent)
{
    setObjectName(QStringLiteral("menuTableView"));
    setMouseTracking(true);
}

void QZMenuTableView::mousePressEvent(QMouseEvent *event)
{
    auto *win = qobject_cast<QZBorderlessWindow *>(window());
    if (win && win->frameView())
        win->frameView()->mouseDownInTableViewWithEvent(event);
    // Accepted even when no frame view took it, so Qt does not pass the press on to the parent
    // widget.
    event->accept();
}

void QZMenuTableView::mouseReleaseEvent(QMouseEvent *event)
{
    event->accept();
}

void QZMenuTableView::mouseDoubleClickEvent(QMouseEvent *event)
{
    // A quick second press is a press of its own.
    mousePressEvent(event);
}
