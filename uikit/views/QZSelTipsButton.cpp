/*
 * Lays a flat fill over what the tips button paints, chosen at each paint from the selected state
 * and the pointer flag that the enter and leave events keep.
 */
#include "uikit/views/QZSelTipsButton.h"

#include <QPaintEvent>
#include <QPainter>

void QZSelTipsButton::setSelectState()
{
    setState(1);
    update();
}

void QZSelTipsButton::cleanSelectState()
{
    setState(0);
    update();
}

void QZSelTipsButton::setDefBgColor(const QColor &color)
{
    m_defBgColor = color;
    update();
}

void QZSelTipsButton::setHoverBgColor(const QColor &color)
{
    m_hoverBgColor = color;
    if (needHover())
        update();
}

// Selection wins over hover. In state 1 without a valid selected colour, a hovering button falls
// back to its hover or plain colour, and one without hover gets no fill.
QColor QZSelTipsButton::currentFill() const
{
    if (state() == 1 && m_selBgColor.isValid())
        return m_selBgColor;
    if (needHover())
        return m_isMouseIn ? m_hoverBgColor : m_defBgColor;
    if (state() != 0)
        return {};
    return m_defBgColor;
}

void QZSelTipsButton::paintEvent(QPaintEvent *event)
{
    QZTipsButton::paintEvent(event);
    const QColor fill = currentFill();
    if (!fill.isValid())
        return;
    QPainter painter(this);
    painter.fillRect(event->rect(), fill);
}

void QZSelTipsButton::enterEvent(QEnterEvent *event)
{
    QZTipsButton::enterEvent(event);
    m_isMouseIn = true;
    update();
}

void QZSelTipsButton::leaveEvent(QEvent *event)
{
    QZTipsButton::leaveEvent(event);
    m_isMouseIn = false;
    update();
}
