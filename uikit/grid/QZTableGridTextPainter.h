#pragma once

#include <QColor>
#include <QFont>
#include <QRectF>
#include <QString>

class QPainter;

namespace qz {

// One line of cell text in its rectangle, cut at the tail with an ellipsis
// when too wide and clipped to the rectangle, so it never reaches a border.
class QZTableGridTextPainter
{
public:
    QZTableGridTextPainter() = delete;

    // alignment is one of the screens' alignment numbers (qz::alignmentFlags).
    // The painter is left with the text's font and pen.
    static void drawText(QPainter &painter, const QRectF &rect, const QString &text, const QFont &font,
                         const QColor &color, int alignment);
};

} // namespace qz
