#pragma once

#include "charts/timeshare/QZPaintedText.h"
#include "charts/timeshare/QZTimeChartMinuteEntry.h"
#include "charts/timeshare/QZTimeChartTags.h"
#include "charts/timeshare/QZTimeShareModel.h"

#include <QColor>
#include <QLineF>
#include <QList>
#include <QPointF>
#include <QRectF>
#include <QSizeF>
#include <QtGlobal>

#include <memory>
#include <optional>
#include <utility>
#include <vector>

namespace qz {

// Everything the five-day chart computes when it reloads, in the chart's own
// measure (y up from the bottom left): the boxes, the ranges, each day's
// minutes mapped to points (also for the superimposed securities), the grid,
// the paths and bars, and the side and date tags.
class QZFiveDayTimeChartModel : public QZTimeShareOverlayModel
{
public:
    static constexpr int kDays = 5;
    using DayPoints = QList<QZTimeChartMinuteEntry>;
    using Points = QList<DayPoints>;

    // Slots per day and the index placed on its day's right edge.
    struct DaySlots
    {
        qint64 count = 0;
        qint64 edgeIndex = 0;
    };
    static DaySlots slotsFor(qint64 marketType, qint64 stockType);

    // ---- Host properties -----------------------------------------------------------
    qint64 marketType() const { return m_marketType; }
    void setMarketType(qint64 marketType) { m_marketType = marketType; }
    qint64 stockType() const { return m_stockType; }
    void setStockType(qint64 stockType) { m_stockType = stockType; }
    // Reloads when the value changes; answers whether it did.
    bool setIsFullCoordinate(bool isFullCoordinate);
    void setDrawSuperimposeTags(bool draw);

    // ---- Entry points ----------------------------------------------------------------
    // Volume back on, line width 1, reload.
    void setUp() override;
    // Stores the set and reloads; answers whether the security changed.
    bool drawFiveDayTimeChart(const KLineChartEntity &entity, bool needVol);
    void reloadData();

    // ---- Results of the last reload --------------------------------------------------
    qint64 pointCount() const { return m_slots.count; }
    qint64 edgeIndex() const { return m_slots.edgeIndex; }
    const std::optional<Points> &pointArray() const { return m_pointArray; }
    bool hasPoints() const;

    // A set's days mapped onto the boxes with the given ranges; null when
    // either set has no days, or when the markets differ and one is the US.
    std::optional<Points> changeValueToCoordinateFigure(const KLineChartEntity &entity, double maxValue,
                                                        double minValue, qint64 maxVol, qint64 minVol) const;

    // The price and average lines in runs [first, end) of their points: a
    // day that closed early (a half day) ends its run, so no line is drawn
    // across the hours it did not trade. One run when every day traded to
    // its close.
    const QList<std::pair<qsizetype, qsizetype>> &pathRuns() const { return m_pathRuns; }
    // The area under a run of the price line (the whole line by default),
    // closed along the box's bottom edge.
    QList<QPointF> areaPath(qsizetype first = 0, qsizetype end = -1) const;

    // One volume bar in the view's measure, from the volume box's bottom up.
    struct Bar
    {
        QRectF rect;
        bool rise = false;
    };
    const std::vector<Bar> &bars() const { return m_bars; }
    // Bars wider than this get edge lines in the background colour.
    bool barsHaveEdges() const { return m_volBarWidth * 0.5 > 1.6; }

    // Grid lines (all in the grid colour) and the box borders, in the view's
    // measure.
    const std::vector<QLineF> &gridLines() const { return m_gridLines; }
    const std::vector<QLineF> &borderLines() const { return m_borderLines; }

    // One superimposed security's line, in the price box's measure: one
    // segment for all days, or one per day on an index-future chart.
    struct SuperimposeLine
    {
        qsizetype index = 0; // list position; colour index + 1
        QList<QList<QPointF>> segments;
    };
    std::vector<SuperimposeLine> superimposeLines() const;
    // A single superimposed line is drawn upside down about the price box's middle.
    bool mirrorsSuperimposed() const { return m_arrSuperimpose->size() == 1 && m_timeReverse; }

    // ---- Tags ------------------------------------------------------------------------
    // Side tags (price, percent, superimposed, volume, unit), then the date
    // tags; clears both rebuild flags.
    void drawTag(const QZTimeChartTags::Colors &colors);
    const QList<QZPaintedText> &timeTipsLbl() const { return m_timeTipsLbl; }
    bool shouldResetTimeTags() const { return m_shouldResetTimeTags; }

private:
    void findRanges();
    void reloadSuperimposeData();
    void buildPaths();
    void buildGrid();
    void drawHorizontalTimeTags(const QColor &textColor);

    qint64 m_marketType = 0;
    qint64 m_stockType = 0;
    DaySlots m_slots;

    // Points
    std::optional<Points> m_pointArray;
    std::vector<Bar> m_bars;
    QList<std::pair<qsizetype, qsizetype>> m_pathRuns;
    // Per day: it closed before its last slot, so the lines stop at its end.
    QList<bool> m_dayClosedEarly;
    std::vector<QLineF> m_gridLines;
    std::vector<QLineF> m_borderLines;

    // Tags
    QList<QZPaintedText> m_timeTipsLbl;
    bool m_shouldResetTimeTags = true;
};

} // namespace qz
