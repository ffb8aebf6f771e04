#include "uikit/views/QZBorderlessWindow.h"

#include "uikit/views/RoundWindowFrameView.h"

#include <QKeyEvent>
#include <QMouseEvent>

QZBorderlessWindow::QZBorderlessWindow(QWidget *parent)
    : QWidget(parent, Qt::Popup | Qt::FramelessWindowHint | Qt::NoDropShadowWindowHint)
{
    setAttribute(Qt::WA_TranslucentBackground);
    setMouseTracking(true);
}

void QZBorderlessWindow::setContentView(QWidget *view)
{
    if (!m_frameView) {
        m_frameView = new RoundWindowFrameView(this);
        m_frameView->setGeometry(rect());
        setFocusProxy(m_frameView);
    }
    m_contentView = view;
    if (!view)
        return;
    view->setParent(m_frameView);
    view->setGeometry(m_frameView->rect());
    view->show();
    view->raise();
}

void QZBorderlessWindow::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    if (m_frameView)
        m_frameView->setGeometry(rect());
    if (m_contentView && m_frameView)
        m_contentView->setGeometry(m_frameView->rect());
}

void QZBorderlessWindow::mouseMoveEvent(QMouseEvent *event)
{
    // While the popup grabs the mouse, moves beside it arrive here.
    if (m_frameView)
        m_frameView->pointerMovedInWindow(event->position());
    QWidget::mouseMoveEvent(event);
}

void QZBorderlessWindow::keyPressEvent(QKeyEvent *event)
{
    // A popup closes itself on Esc; the menu decides instead, on the key's
    // release.
    if (event->key() == Qt::Key_Escape) {
        event->ignore();
        return;
    }
    QWidget::keyPressEvent(event);
}
