#pragma once

#include "charts/kline/QZKlineChartModel.h"

#include <QRectF>
#include <QtGlobal>

#include <vector>

namespace qz {

// The K-line chart's interval rules without a view: which bar lies under an
// x, which bars a dragged rectangle spans, where the band snaps, and which
// zoom level shows a span whole. Every x is in document coordinates; bar i's
// slot starts at barFrames[i] and is kLineWidth wide.
class QZKlineExtent
{
public:
    using Range = QZKlineChartModel::Range;
    // Location of a range or index that hit no bar.
    static constexpr qsizetype kNotFound = -1;

    struct Bars
    {
        const std::vector<double> &barFrames;
        double kLineWidth = 0;
        double kLinePadding = 0;
        Range visible;
    };

    // The last bar whose centre is at or left of x, searching forward from
    // the first visible bar; x left of that bar's centre gives the bar
    // before it, x at or past the last bar's centre nothing.
    static qsizetype idxAtPoint(const Bars &bars, double x);
    // The bars from under the rectangle's left edge to under its right edge;
    // an edge off the bars takes the first or the last bar instead, both off
    // give (kNotFound, 0).
    static Range extentRangeWithRect(const Bars &bars, double x, double width);
    static Range overlap(Range a, Range b);

    // The band's left edge and width: the centres of the span's first and
    // last bars, unless the dragged edge lies more than one bar width outside
    // them; at least 2 wide. A span out of view keeps the dragged edges.
    static QRectF bandEdges(const Bars &bars, Range extent, double dragX, double dragWidth);

    // The largest zoom level whose slot fits priceWidth / length; level 1
    // when even its slot is too wide, so the next zoom-in still shows.
    static qint64 zoomLevelForExtent(double priceWidth, qsizetype length);
};

} // namespace qz
