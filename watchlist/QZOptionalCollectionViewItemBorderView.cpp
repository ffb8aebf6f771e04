/*
 * Paints a thin rounded frame in one colour across its whole area and lets mouse events through to
 * what lies beneath. An invalid colour paints nothing.
 */
#include "watchlist/QZOptionalCollectionViewItemBorderView.h"

#include <QPainter>

QZOptionalCollectionViewItemBorderView::QZOptionalCollectionViewItemBorderView(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("borderView"));
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void QZOptionalCollectionViewItemBorderView::setBorderColor(const QColor &color)
{
    if (color == m_borderColor)
        return;
    m_borderColor = color;
    update();
}

void QZOptionalCollectionViewItemBorderView::paintEvent(QPaintEvent *event)
{
    (void)event;
    if (!m_borderColor.isValid())
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(m_borderColor, borderWidth()));
    painter.setBrush(Qt::NoBrush);
    // The pen is centred on the path, so the half-unit inset keeps the full line inside the
    // widget: at width 100 the path runs from 0.5 to 99.5.
    painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), kCornerRadius, kCornerRadius);
}
