#pragma once

#include "charts/timeshare/QZPaintedText.h"
#include "uikit/QZFlipGeometry.h"

#include <QList>
#include <QPainterPath>
#include <QPointF>
#include <QPolygonF>

#include <algorithm>

namespace qz::timechart {

// What the time-share charts paint alike, in the view's measure (y down).

// A path kept from a price area's lower-left corner (y up), on the view.
inline QPolygonF pathOnView(const QList<QPointF> &path, const QPointF &origin, double viewHeight,
                            qsizetype room = 0)
{
    QPolygonF onView;
    onView.reserve(path.size() + room);
    for (const QPointF &p : path)
        onView << QZFlipGeometry::toQt(p + origin, viewHeight, false);
    return onView;
}

// The area under a price line, closed along the price area's bottom edge
// from the line's last x back to the area's left edge.
inline QPainterPath areaUnder(const QPolygonF &price, double lastX, const QPointF &origin,
                              double viewHeight)
{
    QPolygonF shade = price;
    shade << QZFlipGeometry::toQt(QPointF(lastX, 0) + origin, viewHeight, false)
          << QZFlipGeometry::toQt(origin, viewHeight, false);
    QPainterPath area;
    area.addPolygon(shade);
    area.closeSubpath();
    return area;
}

// The stretch of a line (x rising) that a repaint of the columns from
// `left` to `right` strokes with a pen `penWidth` wide: the points within
// reach of its joins, caps and antialiased edge, and one more on either side,
// so that the stretch's own ends fall outside. The whole line where its x do
// not rise.
inline QPolygonF stretchAcross(const QPolygonF &line, double left, double right, double penWidth)
{
    const double reach = 2 * penWidth + 2;
    const auto byX = [](const QPointF &a, const QPointF &b) { return a.x() < b.x(); };
    if (!std::is_sorted(line.begin(), line.end(), byX))
        return line;
    const auto from = std::lower_bound(line.begin(), line.end(), QPointF(left - reach, 0), byX);
    const auto to = std::upper_bound(from, line.end(), QPointF(right + reach, 0), byX);
    const qsizetype first = std::max<qsizetype>(0, (from - line.begin()) - 1);
    const qsizetype last = std::min<qsizetype>(line.size(), (to - line.begin()) + 1);
    return line.mid(first, last - first);
}

// The area under a stretch of a price line, closed straight down from its
// ends to `bottom`: between its ends, the pixels of the whole line's area.
inline QPainterPath areaUnderStretch(const QPolygonF &stretch, double bottom)
{
    QPolygonF shade = stretch;
    shade << QPointF(stretch.last().x(), bottom) << QPointF(stretch.first().x(), bottom);
    QPainterPath area;
    area.addPolygon(shade);
    area.closeSubpath();
    return area;
}

// Each side tag and time label that shows, in paint order: left, right, time.
template <class Table, class Paint>
void forEachShownText(const Table &left, const Table &right, const QList<QZPaintedText> &times,
                      Paint paint)
{
    auto shown = [&](const QZPaintedText &text) {
        if (text.isVisible() && !text.text.isEmpty())
            paint(text);
    };
    for (const QZPaintedText &text : left)
        shown(text);
    for (const QZPaintedText &text : right)
        shown(text);
    for (const QZPaintedText &text : times)
        shown(text);
}

} // namespace qz::timechart
