#include "charts/timeshare/QZTimeChartPaintState.h"

#include "uikit/QZFlipGeometry.h"

#include <algorithm>
#include <optional>

namespace qz {

namespace {

// The first index where two lists differ, their common length when one runs
// on past the other, or -1 when they are the same.
template <typename T>
qsizetype paintStateFirstDifference(const QList<T> &a, const QList<T> &b)
{
    const qsizetype n = std::min(a.size(), b.size());
    for (qsizetype i = 0; i < n; ++i) {
        if (!(a[i] == b[i]))
            return i;
    }
    return a.size() == b.size() ? -1 : n;
}

// The span of x, in the areas' measure, whose pixels can differ.
struct PaintStateSpan
{
    double from = 0;
    double to = 0;
};

// A line's: the segment into its first changed point starts at the point
// before it (the same in both), its fill and line end at its last point.
std::optional<PaintStateSpan> paintStateLineChange(const QList<QPointF> &a, const QList<QPointF> &b)
{
    const qsizetype i = paintStateFirstDifference(a, b);
    if (i < 0)
        return std::nullopt;
    PaintStateSpan span;
    span.from = i == 0 ? 0.0 : a[i - 1].x();
    for (const QList<QPointF> *line : {&a, &b}) {
        if (!line->isEmpty())
            span.to = std::max(span.to, line->last().x());
    }
    return span;
}

} // namespace

QZTimeChartPaintState QZTimeChartPaintState::of(const QZTimeChartModel &model)
{
    QZTimeChartPaintState state;
    Layout &l = state.m_layout;
    l.viewSize = model.currentViewSize();
    l.priceFrame = model.priceFrame();
    l.volumeFrame = model.volumeFrame();
    l.volumeBorderFrame = model.volumeBorderFrame();
    l.volBarWidth = model.volBarWidth();
    l.lineWidth = model.lineWidth();
    l.needVol = model.needVol();
    l.hasPoints = model.hasPoints();
    l.grid = model.gridLines();
    l.leftTags = model.tags().leftTagsDict();
    l.rightTags = model.tags().rightTagsDict();
    l.timeLabels = model.sessions().timeTipsLbl();
    l.superimposed = model.arrSuperimpose().size();
    state.m_price = model.pricePath();
    state.m_average = model.averagePath();
    if (model.pointArray()) {
        state.m_bars.reserve(model.pointArray()->size());
        for (const QZTimeChartMinuteEntry &entry : *model.pointArray())
            state.m_bars.push_back(Bar{entry.empty, entry.volumePoint, entry.rise});
    }
    for (qsizetype i = 0; i < l.superimposed; ++i)
        state.m_superimposed.push_back(model.superimposedLine(i));
    return state;
}

QRect QZTimeChartPaintState::changedArea(const QZTimeChartPaintState &before, const QZTimeChartPaintState &after,
                                         const QSize &viewSize)
{
    const QRect view(QPoint(0, 0), viewSize);
    if (!(before.m_layout == after.m_layout))
        return view;
    const Layout &l = after.m_layout;
    // The left edge of the change in the areas' measure (x from the price
    // area's left edge, which the volume area shares).
    std::optional<PaintStateSpan> changed;
    auto take = [&changed](std::optional<PaintStateSpan> span) {
        if (!span)
            return;
        if (!changed)
            changed = span;
        changed->from = std::min(changed->from, span->from);
        changed->to = std::max(changed->to, span->to);
    };
    take(paintStateLineChange(before.m_price, after.m_price));
    take(paintStateLineChange(before.m_average, after.m_average));
    for (qsizetype i = 0; i < l.superimposed; ++i)
        take(paintStateLineChange(before.m_superimposed[i], after.m_superimposed[i]));
    const qsizetype bar = paintStateFirstDifference(before.m_bars, after.m_bars);
    if (bar >= 0)
        take(PaintStateSpan{double(bar) * l.volBarWidth,
                            double(std::max(before.m_bars.size(), after.m_bars.size())) * l.volBarWidth});
    if (!changed)
        return {};
    // A bar a slot to either side to be safe; a line's pen, its antialiased
    // edge, its join and its cap reach a few pixels past its points.
    const double pad = l.volBarWidth + l.lineWidth + 3.0;
    const double height = l.viewSize.height();
    QRectF areas = QZFlipGeometry::toQt(l.priceFrame, height, false);
    if (l.needVol)
        areas |= QZFlipGeometry::toQt(l.volumeFrame, height, false);
    const double left = std::max(areas.left(), l.priceFrame.left() + changed->from - pad);
    const double right = std::min(areas.right(), l.priceFrame.left() + changed->to + pad);
    const QRectF strip(QPointF(left, areas.top()), QPointF(std::max(left, right), areas.bottom()));
    return strip.toAlignedRect().adjusted(-1, -1, 1, 1) & view;
}

} // namespace qz
