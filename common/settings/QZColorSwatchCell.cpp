/*
 * Paints a swatch in layers, the fill first, then the edge, then the diagonal of a clear colour.
 */
#include "common/settings/QZColorSwatchCell.h"

#include "common/settings/QZColorWell.h"

#include <QPainter>

void QZColorSwatchCell::drawWithFrame(QPainter *painter, const QRectF &frame) const
{
    // The matrix draws all its cells with one painter, so the clip, pen and brush set here must
    // not carry over to the next.
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    painter->fillRect(frame, m_color);

    QPen edge(QColor(217, 217, 217), 0.5);
    painter->setPen(edge);
    painter->setBrush(Qt::NoBrush);
    painter->drawRect(QRectF(frame.x() + 0.5, frame.y() + 0.5, frame.width() - 1.0,
                             frame.height() - 1.0));

    if (QZColorWell::isClearColor(m_color)) {
        // Keeps the ends of the thick line from spilling into the neighbouring gap.
        painter->setClipRect(frame);
        painter->setPen(QPen(QColor(Qt::red), 1.5));
        painter->drawLine(QPointF(frame.x() + frame.width(), frame.y()),
                          QPointF(frame.x(), frame.y() + frame.height()));
    }
    painter->restore();
}
