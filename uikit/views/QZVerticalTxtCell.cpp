/*
 * Places a label's text by measuring it and working out a rectangle of exactly that size inside
 * the cell. The placing is done in the cell's own coordinates and shifted to the frame only for
 * drawing.
 */
#include "uikit/views/QZVerticalTxtCell.h"

#include "uikit/QZLabel.h"

#include <QFontMetricsF>
#include <QPainter>

QRectF QZVerticalTxtCell::textRect(const QSizeF &cellSize, const QSizeF &textSize,
                                   Qt::Alignment alignment)
{
    // A text taller than the cell gives a negative y and sticks out equally above and below.
    const qreal y = (cellSize.height() - textSize.height()) / 2;
    qreal x = (cellSize.width() - textSize.width()) / 2;
    const Qt::Alignment horizontal = alignment & Qt::AlignHorizontal_Mask;
    // For a text 30 wide in a cell 100 wide, x is 69 on the right, 1 on the left and 35 in the
    // middle.
    if (horizontal == Qt::AlignRight)
        x = cellSize.width() - 1 - textSize.width();
    else if (horizontal == Qt::AlignLeft || horizontal == 0)
        x = 1;
    return QRectF(QPointF(x, y), textSize);
}

void QZVerticalTxtCell::drawInteriorWithFrame(QPainter &painter, const QRectF &cellFrame,
                                              const QZLabel &label) const
{
    const QString text = label.text();
    if (text.isEmpty())
        return;
    const QFontMetricsF metrics(label.font());
    const QSizeF size = metrics.size(0, text);
    const QRectF rect = textRect(cellFrame.size(), size, label.alignment()).translated(cellFrame.topLeft());
    painter.setFont(label.font());
    painter.setPen(label.textColor());
    // The rectangle already carries the alignment, so the text simply starts at its top left.
    painter.drawText(rect, Qt::AlignLeft | Qt::AlignTop, text);
}
