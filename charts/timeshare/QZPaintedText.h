#pragma once

#include <QColor>
#include <QRectF>
#include <QString>
#include <QtGlobal>

namespace qz {

// One text the chart paints itself (a value tag or a time label). Frames are
// in the chart's own measure, y up from the bottom left; the paint pass maps
// them once. Records are kept in keyed tables and updated in place between
// reloads, so a redraw makes no new ones unless a reset asked for it.
struct QZPaintedText
{
    QString text;
    QRectF frame; // y-up; an empty frame shows nothing
    QColor color;
    double fontSize = 10.0;
    Qt::Alignment alignment = Qt::AlignHCenter | Qt::AlignVCenter;
    bool hidden = false;

    // What the painter draws: shown and with room to stand in.
    bool isVisible() const { return !hidden && frame.width() > 0 && frame.height() > 0; }
    bool operator==(const QZPaintedText &) const = default;
};

} // namespace qz
