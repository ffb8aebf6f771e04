/*
 * Draws one line of text centred in the view, in the application font at 13 pixels. The setters
 * store their value and request a repaint, and the next paint reads the text and colour.
 */
#include "uikit/views/QZStcokCountView.h"

#include <QApplication>
#include <QPainter>

QZStcokCountView::QZStcokCountView(QWidget *parent)
    : QZBaseView(parent)
{
}

void QZStcokCountView::setArrowX(double arrowX)
{
    m_arrowX = arrowX;
    update();
}

void QZStcokCountView::setString(const QString &string)
{
    m_string = string;
    update();
}

void QZStcokCountView::setStringColor(const QColor &color)
{
    m_stringColor = color;
    update();
}

void QZStcokCountView::paintEvent(QPaintEvent *event)
{
    QZBaseView::paintEvent(event);
    // An empty text leaves just what the base class painted.
    if (m_string.isEmpty())
        return;
    QPainter painter(this);
    QFont font = QApplication::font();
    font.setPixelSize(13);
    painter.setFont(font);
    painter.setPen(m_stringColor.isValid() ? m_stringColor : palette().color(QPalette::WindowText));
    painter.drawText(rect(), Qt::AlignCenter | Qt::TextSingleLine, m_string);
}
