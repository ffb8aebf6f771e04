#include "uikit/views/QZFlippedView.h"

#include "uikit/views/FlippedViewDelegate.h"

QZFlippedView::QZFlippedView(QWidget *parent)
    : qz::QZColorClickView(QColor(), parent)
{
}

void QZFlippedView::leftPressed(QMouseEvent *event)
{
    if (m_delegate)
        m_delegate->DrawViewClick(this, event);
}

void QZFlippedView::rightReleased(QMouseEvent *event)
{
    QWidget *top = window();
    top->activateWindow();
    top->raise();
    if (m_delegate)
        m_delegate->flippedViewClickRightMouseUp(this, event);
}
