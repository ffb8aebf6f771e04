/*
 * Paints a separator row: an optional background, then one horizontal line.
 */
#include "uikit/popups/QZMenuSeparatorCell.h"

#include "uikit/popups/QZMenuDefaultCell.h"

#include <QPainter>

QZMenuSeparatorCell::QZMenuSeparatorCell(QWidget *parent)
    : QWidget(parent)
{
    setMouseTracking(true);
}

void QZMenuSeparatorCell::setBgColor(const QColor &color)
{
    m_bgColor = color;
    update();
}

void QZMenuSeparatorCell::setLineColor(const QColor &color)
{
    m_lineColor = color;
    update();
}

// A row 11 high has its centre at 5.5, so the line lies at y 5.
QLineF QZMenuSeparatorCell::lineForBounds(const QRectF &bounds)
{
    const double y = bounds.center().y() - 0.5;
    return QLineF(bounds.left(), y, bounds.right(), y);
}

void QZMenuSeparatorCell::paintEvent(QPaintEvent *event)
{
    Q_UNUSED(event);
    QPainter painter(this);
    // Without a valid colour the row stays unfilled and shows what lies behind it.
    if (m_bgColor.isValid())
        painter.fillRect(rect(), m_bgColor);
    QPen pen(m_lineColor.isValid() ? m_lineColor : QZMenuDefaultCell::lightGrey());
    pen.setWidthF(1.0);
    // Qt's default square cap would lengthen the line by half its width at both ends.
    pen.setCapStyle(Qt::FlatCap);
    painter.setPen(pen);
    painter.drawLine(lineForBounds(QRectF(rect())));
}
