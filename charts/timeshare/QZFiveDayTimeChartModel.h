#pragma once

#include "charts/data/KLineChartEntity.h"
#include "charts/timeshare/QZKlineTimeDrawObj.h"
#include "charts/timeshare/QZPaintedText.h"
#include "charts/timeshare/QZTimeChartMinuteEntry.h"
#include "charts/timeshare/QZTimeChartTags.h"

#include <QColor>
#include <QLineF>
#include <QList>
#include <QPointF>
#include <QRectF>
#include <QSizeF>
#include <QtGlobal>

#include <memory>
#include <optional>
#include <vector>

namespace qz {

// Everything the five-day chart computes when it reloads, in the chart's own
// measure (y up from the bottom left): the boxes, the ranges, each day's
// minutes mapped to points (also for the superimposed securities), the grid,
// the paths and bars, and the side and date tags.
class QZFiveDayTimeChartModel
{
public:
    static constexpr int kDays = 5;
    using Superimpose = QList<std::shared_ptr<QZKlineTimeDrawObj>>;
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
    bool isIndexPage() const { return m_isIndexPage; }
    void setIsIndexPage(bool isIndexPage) { m_isIndexPage = isIndexPage; }
    bool isFullCoordinate() const { return m_isFullCoordinate; }
    // Reloads when the value changes; answers whether it did.
    bool setIsFullCoordinate(bool isFullCoordinate);
    bool needVol() const { return m_needVol; }
    double leftMargin() const { return m_leftMargin; }
    void setLeftMargin(double margin) { m_leftMargin = margin; }
    double rightMargin() const { return m_rightMargin; }
    void setRightMargin(double margin) { m_rightMargin = margin; }
    bool timeReverse() const { return m_timeReverse; }
    void setTimeReverse(bool timeReverse);
    bool drawSuperimposeTags() const { return m_drawSuperimposeTags; }
    void setDrawSuperimposeTags(bool draw);
    const Superimpose &arrSuperimpose() const { return *m_arrSuperimpose; }
    void setArrSuperimpose(const Superimpose &objects);
    // Keeps the panel's own array: objects the chart drops leave it too.
    void setArrSuperimpose(std::shared_ptr<Superimpose> objects);

    // A different size runs setUp and answers true.
    QSizeF currentViewSize() const { return m_currentViewSize; }
    bool resize(const QSizeF &size);

    // ---- Entry points ----------------------------------------------------------------
    // Volume back on, line width 1, reload.
    void setUp();
    // Stores the set and reloads; answers whether the security changed.
    bool drawFiveDayTimeChart(const KLineChartEntity &entity, bool needVol);
    void reloadData();
    const KLineChartEntity *timeChartEntity() const { return m_entity ? &*m_entity : nullptr; }
    // For live updates in place; reloadData afterwards.
    KLineChartEntity *mutableTimeChartEntity() { return m_entity ? &*m_entity : nullptr; }
    quint64 reloadGeneration() const { return m_reloadGeneration; }

    // ---- Results of the last reload --------------------------------------------------
    double volumeHeight() const { return m_volumeHeight; }
    double xWidth() const { return m_xWidth; }
    double yHeight() const { return m_yHeight; }
    double pricePad() const { return m_pricePad; }
    qint64 pricePadCount() const { return m_pricePadCount; }
    double volPad() const { return m_volPad; }
    qint64 volPadCount() const { return m_volPadCount; }
    double residual() const { return m_residual; }
    QRectF priceFrame() const { return m_priceFrame; }
    QRectF volumeFrame() const { return m_volumeFrame; }
    QRectF middleGapFrame() const { return m_middleGapFrame; }
    QRectF bottomFrame() const { return m_bottomFrame; }
    qint64 pointCount() const { return m_slots.count; }
    qint64 edgeIndex() const { return m_slots.edgeIndex; }
    double volBarWidth() const { return m_volBarWidth; }
    double lineWidth() const { return m_lineWidth; }
    double maxValue() const { return m_maxValue; }
    double minValue() const { return m_minValue; }
    double yCloseValue() const { return m_yCloseValue; }
    qint64 maxVolume() const { return m_maxVolume; }
    qint64 minVolume() const { return m_minVolume; }
    const std::optional<Points> &pointArray() const { return m_pointArray; }
    bool hasPoints() const;

    // A set's days mapped onto the boxes with the given ranges; null when
    // either set has no days, or when the markets differ and one is the US.
    std::optional<Points> changeValueToCoordinateFigure(const KLineChartEntity &entity, double maxValue,
                                                        double minValue, qint64 maxVol, qint64 minVol) const;

    // The price and average lines through all days, in the price box's
    // measure; a full last day reaches the right edge.
    const QList<QPointF> &pricePath() const { return m_pricePath; }
    const QList<QPointF> &averagePath() const { return m_averagePath; }
    // The area under the price line, closed along the box's bottom edge.
    QList<QPointF> areaPath() const;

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
    // measure; the 1-pt separator on the volume box's top edge (empty
    // without volume).
    const std::vector<QLineF> &gridLines() const { return m_gridLines; }
    const std::vector<QLineF> &borderLines() const { return m_borderLines; }
    QRectF volumeBorderFrame() const { return m_volumeBorderFrame; }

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
    const QZTimeChartTags &tags() const { return m_tags; }
    const QList<QZPaintedText> &timeTipsLbl() const { return m_timeTipsLbl; }
    bool shouldResetTimeTags() const { return m_shouldResetTimeTags; }
    bool shouldResestPriceTags() const { return m_tags.shouldResestPriceTags(); }

private:
    void findRanges();
    void reloadSuperimposeData();
    void buildPaths();
    void buildGrid();
    void drawHorizontalTimeTags(const QColor &textColor);

    // Host properties
    qint64 m_marketType = 0;
    qint64 m_stockType = 0;
    bool m_isIndexPage = false;
    bool m_isFullCoordinate = false;
    bool m_needVol = true;
    double m_leftMargin = 54.0;
    double m_rightMargin = 54.0;
    bool m_timeReverse = false;
    bool m_drawSuperimposeTags = false;
    std::shared_ptr<Superimpose> m_arrSuperimpose = std::make_shared<Superimpose>();
    QSizeF m_currentViewSize;

    std::optional<KLineChartEntity> m_entity;
    quint64 m_reloadGeneration = 0;

    // Layout
    double m_volumeHeight = 0;
    double m_xWidth = 0;
    double m_yHeight = 0;
    double m_pricePad = 0;
    qint64 m_pricePadCount = 0;
    double m_volPad = 0;
    qint64 m_volPadCount = 0;
    double m_residual = 0;
    QRectF m_priceFrame;
    QRectF m_volumeFrame;
    QRectF m_middleGapFrame;
    QRectF m_bottomFrame;
    DaySlots m_slots;
    double m_volBarWidth = 0;
    double m_lineWidth = 1.0;

    // Ranges and points
    double m_maxValue = 0;
    double m_minValue = 0;
    double m_yCloseValue = 0;
    qint64 m_maxVolume = 0;
    qint64 m_minVolume = 0;
    std::optional<Points> m_pointArray;
    QList<QPointF> m_pricePath;
    QList<QPointF> m_averagePath;
    std::vector<Bar> m_bars;
    std::vector<QLineF> m_gridLines;
    std::vector<QLineF> m_borderLines;
    QRectF m_volumeBorderFrame;

    // Tags
    QZTimeChartTags m_tags;
    QList<QZPaintedText> m_timeTipsLbl;
    bool m_shouldResetTimeTags = true;
};

} // namespace qz
