#pragma once

#include "charts/timeshare/QZTimeChartModel.h"

#include <QList>
#include <QPointF>
#include <QRect>
#include <QRectF>
#include <QSize>
#include <QSizeF>

#include <vector>

namespace qz {

// What the intraday chart's picture is painted from, kept from one refresh
// to the next so that a refresh repaints only what it changed: a push moves
// the last minute's line, fill and bar, while the grid, the value tags and the
// time labels stand still. Run the model's tag pass before taking it.
class QZTimeChartPaintState
{
public:
    static QZTimeChartPaintState of(const QZTimeChartModel &model);

    // The part of the view whose pixels can differ between the pictures of
    // `before` and `after`, in Qt's measure (y down): empty when they are the
    // same, the whole view when anything but the minutes changed, else the
    // areas' strip from the first changed minute to the last one drawn.
    static QRect changedArea(const QZTimeChartPaintState &before, const QZTimeChartPaintState &after,
                             const QSize &viewSize);

private:
    // All that stands still while only minutes change.
    struct Layout
    {
        QSizeF viewSize;
        QRectF priceFrame;
        QRectF volumeFrame;
        QRectF volumeBorderFrame;
        double volBarWidth = 0;
        double lineWidth = 0;
        bool needVol = false;
        bool hasPoints = false;
        std::vector<QZTimeChartModel::GridLine> grid;
        QZTimeChartTags::Table leftTags;
        QZTimeChartTags::Table rightTags;
        QList<QZPaintedText> timeLabels;
        qsizetype superimposed = 0;
        bool operator==(const Layout &) const = default;
    };
    // What the volume bar of a minute is drawn from.
    struct Bar
    {
        bool empty = false;
        QPointF volumePoint;
        bool rise = false;
        bool operator==(const Bar &) const = default;
    };

    Layout m_layout;
    QList<QPointF> m_price;
    QList<QPointF> m_average;
    QList<Bar> m_bars;
    QList<QList<QPointF>> m_superimposed; // each object's line, empty without
};

} // namespace qz
