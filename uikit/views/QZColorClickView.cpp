/*
 * Fills the exposed area with one colour and sorts mouse events by button: right presses stop
 * here, and the other events go through Qt's handlers.
 */
#include "uikit/views/QZColorClickView.h"

#include <QMouseEvent>
#include <QPainter>

namespace qz {

QZColorClickView::QZColorClickView(const QColor &bgColor, QWidget *parent)
    : QWidget(parent)
    , m_bgColor(bgColor)
{
}

void QZColorClickView::setBgColor(const QColor &color)
{
    m_bgColor = color;
    update();
}

void QZColorClickView::paintEvent(QPaintEvent *event)
{
    if (!m_bgColor.isValid() || m_bgColor.alpha() == 0)
        return;
    QPainter painter(this);
    painter.fillRect(event->rect(), m_bgColor);
}

void QZColorClickView::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::RightButton) {
        event->accept();
        return;
    }
    QWidget::mousePressEvent(event);
    // Comes after the base handler, which normally ignores the event, so a subclass that accepts
    // it here has the last word.
    if (event->button() == Qt::LeftButton)
        leftPressed(event);
}

void QZColorClickView::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() != Qt::RightButton) {
        QWidget::mouseReleaseEvent(event);
        return;
    }
    event->accept();
    rightReleased(event);
}

} // namespace qz
