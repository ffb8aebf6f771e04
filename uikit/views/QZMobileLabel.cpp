#include "uikit/views/QZMobileLabel.h"

#include <QApplication>
#include <QPainter>

QZMobileLabel::QZMobileLabel(QWidget *parent)
    : QWidget(parent)
{
}

void QZMobileLabel::setStringValue(const QString &value)
{
    m_stringValue = value;
    update();
}

void QZMobileLabel::paintEvent(QPaintEvent *event)
{
    Q_UNUSED(event);
    if (m_stringValue.isNull())
        return;
    QPainter painter(this);
    QFont font = QApplication::font();
    font.setPixelSize(14);
    painter.setFont(font);
    painter.setPen(Qt::black);
    painter.drawText(rect(), Qt::AlignCenter | Qt::TextDontClip, m_stringValue);
}
