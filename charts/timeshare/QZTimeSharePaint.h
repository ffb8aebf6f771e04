#pragma once

#include "charts/timeshare/QZPaintedText.h"
#include "uikit/QZFlipGeometry.h"

#include <QList>
#include <QPainterPath>
#include <QPointF>
#include <QPolygonF>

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
