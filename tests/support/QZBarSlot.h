#pragma once

#include <QColor>
#include <QImage>
#include <QScrollBar>

// The colour a shown scroll bar paints at the far end of its slot, clear of
// a knob at the start: dark in the dark skin when the bar wears it.
inline QColor qzBarSlotColour(QScrollBar *bar)
{
    const QImage shot = bar->grab().toImage();
    return shot.pixelColor(shot.width() - 3, shot.height() - 3);
}
