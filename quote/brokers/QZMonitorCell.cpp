/*
 * Draws one row as 12 px text, each part cut with an ellipsis to its own width, then the underline
 * when showsLine allows it.
 */
#include "quote/brokers/QZMonitorCell.h"

#include <QPainter>

void QZMonitorCell::paint(QPainter &painter, const QRectF &rect, bool hovered) const
{
    QFont font = painter.font();
    font.setPixelSize(12);
    painter.setFont(font);
    painter.setPen(QColor(QStringLiteral("#181818")));
    // Beside a name the code gets 44 px; alone it gets the row less 12, so in a 200 px row it runs
    // from 8 to 196.
    const double codeWidth = name.isEmpty() ? rect.width() - 12 : 44;
    painter.drawText(QRectF(rect.left() + 8, rect.top(), codeWidth, rect.height()), Qt::AlignLeft | Qt::AlignVCenter,
                     painter.fontMetrics().elidedText(code, Qt::ElideRight, int(codeWidth)));
    if (!name.isEmpty()) {
        const QRectF nameRect(rect.left() + 8 + codeWidth, rect.top(), rect.width() - codeWidth - 12, rect.height());
        painter.drawText(nameRect, Qt::AlignLeft | Qt::AlignVCenter,
                         painter.fontMetrics().elidedText(name, Qt::ElideRight, int(nameRect.width())));
    }
    if (showsLine(hovered))
        painter.fillRect(QRectF(rect.left(), rect.bottom() - 1, rect.width(), 1), QColor(QStringLiteral("#7DC4FF")));
}
