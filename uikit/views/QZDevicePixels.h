#pragma once

#include <QImage>
#include <QPointF>
#include <QRect>

class QPainter;

namespace qz {

// A picture of device pixels laid down one to one, `source` (its pixels;
// empty: all of it) with its top left at the device pixel of `at`; its
// pixels per point are `ratio` (0: the picture's own). Qt copies or blends
// it row by row where the painter only moves it by whole device pixels; a
// scaled painter takes the per-pixel scaled path, though the scale undoes
// the picture's own. Elsewhere drawImage. `copy`: an opaque picture replaces
// what is under it, so a row is copied, not blended.
void drawDevicePixels(QPainter &painter, const QPointF &at, const QImage &image, QRect source = {},
                      double ratio = 0, bool copy = false);

} // namespace qz
