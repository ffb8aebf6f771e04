/*
 * Watches a bar's mouse events and turns a left press into a move of the whole window. If the
 * system accepts the move, no drag state is kept here; otherwise press, move and release work
 * together through the dragging flag and the stored offset.
 */
#include "uikit/views/QZWindowDragFilter.h"

#include <QMouseEvent>
#include <QWidget>
#include <QWindow>

QZWindowDragFilter::QZWindowDragFilter(QWidget *bar) : QObject(bar), m_bar(bar)
{
    bar->installEventFilter(this);
}

QZWindowDragFilter *QZWindowDragFilter::install(QWidget *bar)
{
    // The bar becomes the filter's parent and deletes it, so the caller needn't keep the pointer.
    return bar ? new QZWindowDragFilter(bar) : nullptr;
}

bool QZWindowDragFilter::eventFilter(QObject *watched, QEvent *event)
{
    if (watched != m_bar)
        return false;
    QWidget *window = m_bar->window();
    switch (event->type()) {
    case QEvent::MouseButtonPress: {
        auto *mouse = static_cast<QMouseEvent *>(event);
        if (mouse->button() != Qt::LeftButton)
            break;
        // The window manager moves it where it can; by hand elsewhere.
        QWindow *handle = window->windowHandle();
        if (handle && handle->startSystemMove())
            return true;
        m_dragging = true;
        // A press at (500, 300) on a window at (400, 280) stores (100, 20); moving to (510, 300)
        // then puts the window at (410, 280).
        m_dragOffset = mouse->globalPosition().toPoint() - window->pos();
        return true;
    }
    case QEvent::MouseMove:
        if (m_dragging) {
            window->move(static_cast<QMouseEvent *>(event)->globalPosition().toPoint() - m_dragOffset);
            return true;
        }
        break;
    case QEvent::MouseButtonRelease:
        if (m_dragging && static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton) {
            m_dragging = false;
            return true;
        }
        break;
    default:
        break;
    }
    return false;
}
