/*
 * Turns a dragged horizontal span into a run of bars, and such a run back into drawable edges or a
 * zoom level that fits it. Both ends of the span are looked up with idxAtPoint, while bandEdges
 * uses overlap to find a visible bar to measure from. Results depend on the arguments alone; no
 * state is kept between calls.
 */
#include "charts/kline/QZKlineExtent.h"

#include <algorithm>

namespace qz {

// Answers the last bar whose centre is at or left of x, walking right from the first visible bar.
// With centres 4, 14 and 24, x = 15 gives 1, but x = 24 runs off the end and gives kNotFound, as
// does x = 3.
qsizetype QZKlineExtent::idxAtPoint(const Bars &bars, double x)
{
    const qsizetype count = qsizetype(bars.barFrames.size());
    qsizetype i = bars.visible.location;
    while (true) {
        if (i < 0)
            return kNotFound;
        if (i >= count)
            break;
        const double centre = bars.barFrames[size_t(i)] + bars.kLineWidth / 2;
        if (x >= centre) {
            ++i;
            continue;
        }
        --i;
        break;
    }
    return i >= 0 && i < count ? i : kNotFound;
}

QZKlineExtent::Range QZKlineExtent::extentRangeWithRect(const Bars &bars, double x, double width)
{
    const qsizetype count = qsizetype(bars.barFrames.size());
    const qsizetype a = idxAtPoint(bars, x);
    const qsizetype b = idxAtPoint(bars, x + width);
    if (a == kNotFound && b == kNotFound)
        return {kNotFound, 0};
    if (a == kNotFound)
        return {0, b + 1};
    // The right edge reached the last bar's centre or beyond, so the run takes every bar from a
    // on.
    if (b == kNotFound)
        return {a, std::max<qsizetype>(1, count - a)};
    return {a, std::max<qsizetype>(1, b - a + 1)};
}

QZKlineExtent::Range QZKlineExtent::overlap(Range a, Range b)
{
    if (a.location < 0 || b.location < 0)
        return {kNotFound, 0};
    const qsizetype from = std::max(a.location, b.location);
    const qsizetype to = std::min(a.end(), b.end());
    // Ends are exclusive, so ranges that merely touch share nothing.
    return to > from ? Range{from, to - from} : Range{kNotFound, 0};
}

QRectF QZKlineExtent::bandEdges(const Bars &bars, Range extent, double dragX, double dragWidth)
{
    const Range shown = overlap(extent, bars.visible);
    if (shown.length == 0 || shown.location >= qsizetype(bars.barFrames.size()))
        return QRectF(dragX, 0, dragWidth, 0);
    const double slot = bars.kLineWidth + bars.kLinePadding;
    const double centre = bars.barFrames[size_t(shown.location)] + bars.kLineWidth / 2;
    // The run may start or end off screen, so its outer centres are extrapolated from the first
    // shown bar in equal slots.
    const double first = centre - double(shown.location - extent.location) * slot;
    const double last = centre + double(extent.end() - shown.location - 1) * slot;
    // A drag edge within one bar width of the outer centre snaps to it; one further out stays.
    const double left = first - dragX > bars.kLineWidth ? dragX : first;
    const double dragRight = dragX + dragWidth;
    const double right = dragRight - last > bars.kLineWidth ? dragRight : last;
    return QRectF(left, 0, std::max(2.0, right - left), 0);
}

qint64 QZKlineExtent::zoomLevelForExtent(double priceWidth, qsizetype length)
{
    if (length <= 0)
        return 1;
    const double perBar = priceWidth / double(length);
    // Tries the highest level first, so the first fit wins: 600 across 50 bars allows 12 per bar,
    // padding included.
    for (qint64 level = 10; level >= 1; --level) {
        double width = 0;
        double padding = 0;
        QZKlineChartModel::updateKlineWidth(&width, &padding, level);
        if (width + padding <= perBar)
            return level;
    }
    return 1;
}

} // namespace qz
