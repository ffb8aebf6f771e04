/*
 * Hosts one content view in a fixed-size frameless tool window, turns a hide made by the program
 * into windowWillClose, and follows the mouse when dragging is allowed. A press records the grip
 * point that later moves use.
 */
#include "quote/floating/QZAppMiniWindow.h"

#include <QCloseEvent>
#include <QMouseEvent>
#include <QVBoxLayout>

QZAppMiniWindow::QZAppMiniWindow(const QSize &size, QWidget *owner)
    : QWidget(owner, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint)
{
    setObjectName(QStringLiteral("QZAppMiniWindow"));
    setFixedSize(size);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
}

void QZAppMiniWindow::setContentView(QWidget *view)
{
    if (view == m_content)
        return;
    if (m_content)
        layout()->removeWidget(m_content);
    m_content = view;
    if (view) {
        view->setParent(this);
        layout()->addWidget(view);
        view->show();
    }
}

void QZAppMiniWindow::closeEvent(QCloseEvent *event)
{
    // No signal is sent here: an accepted close hides the window, and hideEvent then emits.
    QWidget::closeEvent(event);
}

void QZAppMiniWindow::hideEvent(QHideEvent *event)
{
    QWidget::hideEvent(event);
    // Closing and hiding are one for a pop-up; spontaneous hides (the
    // owner minimised) are not a close.
    if (!event->spontaneous() && !m_closing) {
        // Set during the signal so that a slot hiding the window again can't cause a second one.
        m_closing = true;
        Q_EMIT windowWillClose();
        m_closing = false;
    }
}

void QZAppMiniWindow::mousePressEvent(QMouseEvent *event)
{
    QWidget::mousePressEvent(event);
    // Pressed at (510, 320) with the window at (500, 300), this keeps (10, 20); a move to (600,
    // 400) then puts the corner at (590, 380).
    m_dragFrom = event->globalPosition().toPoint() - frameGeometry().topLeft();
}

void QZAppMiniWindow::mouseMoveEvent(QMouseEvent *event)
{
    QWidget::mouseMoveEvent(event);
    if (!m_movable || !(event->buttons() & Qt::LeftButton))
        return;
    move(event->globalPosition().toPoint() - m_dragFrom);
    if (draggedBlock)
        draggedBlock();
}
