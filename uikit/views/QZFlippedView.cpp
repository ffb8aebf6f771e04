#include "uikit/views/QZFlippedView.h"

#include "uikit/views/FlippedViewDelegate.h"

#include <QMouseEvent>
#include <QPainter>

QZFlippedView::QZFlippedView(QWidget *parent)
    : QWidget(parent)
{
}

void QZFlippedView::setBgColor(const QColor &color)
{
    m_bgColor = color;
    update();
}

void QZFlippedView::paintEvent(QPaintEvent *event)
{
    if (!m_bgColor.isValid() || m_bgColor.alpha() == 0)
        return;
    QPainter painter(this);
    painter.fillRect(event->rect(), m_bgColor);
}

void QZFlippedView::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::RightButton) {
        // Taken, so the release comes here.
        event->accept();
        return;
    }
    QWidget::mousePressEvent(event);
    if (event->button() == Qt::LeftButton && m_delegate)
        m_delegate->DrawViewClick(this, event);
}

void QZFlippedView::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() != Qt::RightButton) {
        QWidget::mouseReleaseEvent(event);
        return;
    }
    event->accept();
    QWidget *top = window();
    top->activateWindow();
    top->raise();
    if (m_delegate)
        m_delegate->flippedViewClickRightMouseUp(this, event);
}
