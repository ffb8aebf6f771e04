/*
 * Paints a stock row of the broker monitor as level, code and price, and reports a press with the
 * row number and side it was given. paint and mouseDown work from the same frame functions, so
 * both need the row's current width.
 */
#include "quote/brokers/QZBroMonitorCell.h"

#include "quote/brokers/BroMonitorCellDelegate.h"

#include <QPainter>

QRectF QZBroMonitorCell::levFrame(double)
{
    return QRectF(6, 0, 44, 24);
}

QRectF QZBroMonitorCell::codeFrame(double width)
{
    return QRectF(52, 0, qMax(0.0, (width - 52) * 0.5), 24);
}

QRectF QZBroMonitorCell::priceFrame(double width)
{
    const QRectF code = codeFrame(width);
    // At width 300 the code spans 52 to 176 and the price 176 to 294; a narrow row clamps to zero
    // width.
    return QRectF(code.right(), 0, qMax(0.0, width - code.right() - 6), 24);
}

void QZBroMonitorCell::paint(QPainter &painter, const QRectF &rect) const
{
    painter.save();
    painter.translate(rect.topLeft());
    QFont font = painter.font();
    font.setPixelSize(12);
    painter.setFont(font);
    const double w = rect.width();
    if (!levTxt.isEmpty()) {
        painter.setPen(levColor);
        painter.drawText(levFrame(w), Qt::AlignLeft | Qt::AlignVCenter, levTxt);
    }
    painter.setPen(QColor(QStringLiteral("#181818")));
    painter.drawText(codeFrame(w), Qt::AlignLeft | Qt::AlignVCenter, codeTxt);
    painter.drawText(priceFrame(w), Qt::AlignRight | Qt::AlignVCenter, priceTxt);
    painter.restore();
}

void QZBroMonitorCell::mouseDown(const QPointF &local, double width)
{
    const QRectF lev = levFrame(width);
    // The level text is no link.
    if (local.x() <= lev.right())
        return;
    // A row without a code names no stock, so the press is dropped.
    if (!codeTxt.isEmpty() && m_delegate)
        m_delegate->clickBroMonitorCellRow(m_identifier.toInt(), m_isBuy);
}
