#include "uikit/grid/QZTableGridTextPainter.h"

#include "uikit/views/QZTextAlignment.h"

#include <QFontMetricsF>
#include <QPainter>

namespace qz {

void QZTableGridTextPainter::drawText(QPainter &painter, const QRectF &rect, const QString &text, const QFont &font,
                                      const QColor &color, int alignment)
{
    if (text.isEmpty() || rect.width() <= 0 || rect.height() <= 0)
        return;
    QString line = text;
    line.replace(QLatin1Char('\n'), QLatin1Char(' '));
    const QString shown = QFontMetricsF(font).elidedText(line, Qt::ElideRight, rect.width());
    if (shown.isEmpty())
        return;
    painter.save();
    painter.setClipRect(rect, Qt::IntersectClip);
    painter.setFont(font);
    painter.setPen(color);
    painter.drawText(rect, static_cast<int>(alignmentFlags(static_cast<unsigned>(alignment)) | Qt::AlignVCenter) |
                               Qt::TextSingleLine,
                     shown);
    painter.restore();
}

} // namespace qz
