/*
 * Clips a drop-down to fixed rounded corners and closes it on a press outside. The mask is cut
 * from the window's current size, so installing content and resizing both rebuild it. A monitored
 * press goes to the delegate first and only then decides whether the window pops down.
 */
#include "uikit/popups/QZPopSearchWindow.h"

#include "uikit/popups/QZPopSearchWindowDelegate.h"

#include <QMouseEvent>
#include <QPainterPath>
#include <QRegion>

QZPopSearchWindow::QZPopSearchWindow(const QRectF &contentRect, QWidget *parent)
    : qz::QZDropDownWindow(contentRect, parent)
{}

QZPopSearchWindow::~QZPopSearchWindow() = default;

void QZPopSearchWindow::setContentView(QWidget *view)
{
    installContentView(view);
    updateShape();
}

void QZPopSearchWindow::updateShape()
{
    QPainterPath path;
    path.addRoundedRect(QRectF(rect()), kCornerRadius, kCornerRadius);
    setMask(QRegion(path.toFillPolygon().toPolygon()));
}

void QZPopSearchWindow::resizeEvent(QResizeEvent *event)
{
    qz::QZDropDownWindow::resizeEvent(event);
    updateShape();
}

qz::QZEventMonitor::EventMask QZPopSearchWindow::monitoredEvents() const
{
    return qz::QZEventMonitor::AnyMouseDown | qz::QZEventMonitor::KeyDown;
}

void QZPopSearchWindow::monitoredEvent(QInputEvent *event, QWindow *window)
{
    // The delegate may delete this window during its call, so the guard is tested before the
    // window is used again.
    const QPointer<QZPopSearchWindow> self(this);
    if (m_popSearchDelegate)
        m_popSearchDelegate->qzPopSearchWindowMouseDown(this, event);
    if (self && !isThisWindow(window))
        popDownWindow();
}

void QZPopSearchWindow::mouseMoveEvent(QMouseEvent *event)
{
    event->accept();
}
