#pragma once

#include "charts/data/KLineChartEntity.h"
#include "charts/timeshare/QZKlineTimeDrawObj.h"
#include "charts/timeshare/QZTimeChartMinuteEntry.h"
#include "charts/timeshare/QZTimeChartSessions.h"
#include "charts/timeshare/QZTimeChartTags.h"

#include <QDate>

#include <QLineF>
#include <QList>
#include <QPointF>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <QStringList>
#include <QtGlobal>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace qz {

// Everything the intraday chart computes when it reloads, in the chart's own
// measure (y grows upwards from the bottom left): the areas, the price and
// volume ranges, the minutes mapped to points, the grid lines and the dot.
// Minutes are read from their texts once per reload; painting only walks the
// results.
class QZTimeChartModel
{
public:
    // Which colour a grid line takes; the view resolves it from the skin.
    enum class GridColor {
        Line,         // the grid colour
        Close,        // the previous-close line
        Session,      // the lunch-break or midnight line
        VolumeBorder, // the border on the volume area's top edge
    };
    struct GridLine
    {
        QLineF line;
        GridColor color = GridColor::Line;
        double width = 1.0;
        bool operator==(const GridLine &) const = default;
    };

    // The server clock's date, for an index-future day without axis marks.
    using ServerDate = std::function<QDate()>;
    // Without a clock, the shared configuration's server clock.
    explicit QZTimeChartModel(ServerDate serverDate = {});

    // ---- Host properties ---------------------------------------------------------

    qint64 marketType() const { return m_sessions.marketType(); }
    // A different market rebuilds the time tags.
    void setMarketType(qint64 marketType) { m_sessions.setMarketType(marketType); }
    qint64 stockType() const { return m_sessions.stockType(); }
    void setStockType(qint64 stockType) { m_sessions.setStockType(stockType); }
    bool isIndexPage() const { return m_isIndexPage; }
    void setIsIndexPage(bool isIndexPage) { m_isIndexPage = isIndexPage; }
    bool isPreIpo() const { return m_sessions.isPreIpo(); }
    // A change rebuilds the value and time tags.
    void setIsPreIpo(bool isPreIpo);
    const QString &tradeDateStatus() const { return m_sessions.tradeDateStatus(); }
    void setTradeDateStatus(const QString &status) { m_sessions.setTradeDateStatus(status); }
    bool isFullCoordinate() const { return m_isFullCoordinate; }
    // A different value reloads; the same one does nothing.
    void setIsFullCoordinate(bool isFullCoordinate);
    bool needVol() const { return m_needVol; }
    double leftMargin() const { return m_leftMargin; }
    void setLeftMargin(double margin) { m_leftMargin = margin; }
    double rightMargin() const { return m_rightMargin; }
    void setRightMargin(double margin) { m_rightMargin = margin; }
    bool timeReverse() const { return m_timeReverse; }
    void setTimeReverse(bool timeReverse);
    bool drawSuperimposeTags() const { return m_drawSuperimposeTags; }
    void setDrawSuperimposeTags(bool draw);
    using Superimpose = QList<std::shared_ptr<QZKlineTimeDrawObj>>;
    const Superimpose &arrSuperimpose() const { return *m_arrSuperimpose; }
    void setArrSuperimpose(const Superimpose &objects);
    // Keeps the panel's own array: objects the chart drops leave it too.
    void setArrSuperimpose(std::shared_ptr<Superimpose> objects);

    // The view's size; a different size runs setUp and answers true.
    QSizeF currentViewSize() const { return m_currentViewSize; }
    bool resize(const QSizeF &size);

    // ---- Entry points --------------------------------------------------------------

    // Volume back on, then reload, then the pulse starts.
    void setUp();
    // Takes the entity as the chart's data and reloads. Answers whether the
    // security changed (the push logic re-subscribes then).
    bool drawTimeChart(const KLineChartEntity &entity, bool needVol);
    // Layout, sessions, ranges and points, from the data held.
    void reloadData();

    const KLineChartEntity *timeChartEntity() const { return m_entity ? &*m_entity : nullptr; }
    // For live updates in place; call reloadData after changing it.
    KLineChartEntity *mutableTimeChartEntity() { return m_entity ? &*m_entity : nullptr; }

    // Counts reloads, so a view knows when its cached drawing is stale.
    quint64 reloadGeneration() const { return m_reloadGeneration; }

    // ---- Results of the last reload ------------------------------------------------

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
    qint64 maxCount() const { return m_sessions.maxCount(); }
    const QStringList &timeTips() const { return m_sessions.timeTips(); }
    double volBarWidth() const { return m_volBarWidth; }
    double lineWidth() const { return m_lineWidth; }
    double maxValue() const { return m_maxValue; }
    double minValue() const { return m_minValue; }
    double yCloseValue() const { return m_yCloseValue; }
    qint64 maxVolume() const { return m_maxVolume; }
    qint64 minVolume() const { return m_minVolume; }
    // Null when there is nothing to map.
    const std::optional<QList<QZTimeChartMinuteEntry>> &pointArray() const { return m_pointArray; }
    bool hasPoints() const { return m_pointArray && !m_pointArray->isEmpty(); }

    // The paths of the price line and the average line, in the price area's
    // measure (from its lower-left corner); a full day's last minute reaches
    // the right edge.
    const QList<QPointF> &pricePath() const { return m_pricePath; }
    const QList<QPointF> &averagePath() const { return m_averagePath; }

    // Grid lines in the view's measure, in drawing order, and the 1-pt border
    // on the volume area's top edge (empty without volume).
    const std::vector<GridLine> &gridLines() const { return m_gridLines; }
    // The line of superimposed object `index` in the price area's measure
    // (a single one turned over when reversed); empty without minutes.
    QList<QPointF> superimposedLine(qsizetype index) const;
    QRectF volumeBorderFrame() const { return m_volumeBorderFrame; }

    // ---- The pulsing dot -------------------------------------------------------------

    // "QZStock_dotCycle_blue", "..._red" or "..._green".
    const QString &dotImageName() const { return m_dotImageName; }
    bool dotHidden() const { return m_dotHidden; }
    bool isPulsing() const { return m_pulsing; }
    // The dot's frame in the view's measure (6 x 6).
    QRectF dotFrame() const { return m_dotFrame; }
    void startPulse();
    void endPulse();

    // ---- Tags ------------------------------------------------------------------------

    // The tag pass of a drawing pass: value tags, then the time labels.
    void drawTag(const QZTimeChartTags::Colors &colors);
    QZTimeChartTags &tags() { return m_tags; }
    const QZTimeChartTags &tags() const { return m_tags; }
    QZTimeChartSessions &sessions() { return m_sessions; }
    const QZTimeChartSessions &sessions() const { return m_sessions; }
    bool shouldResetTimeTags() const { return m_sessions.shouldResetTimeTags(); }
    bool shouldResestPriceTags() const { return m_tags.shouldResestPriceTags(); }

    // Minutes of an entity mapped onto the chart's areas with the given
    // ranges; null when either the chart or the entity has no minutes, or
    // when they cannot share the chart (another market where either is US).
    std::optional<QList<QZTimeChartMinuteEntry>> changeValueToCoordinateFigure(const KLineChartEntity &entity,
                                                                               double maxValue, double minValue,
                                                                               qint64 maxVol, qint64 minVol) const;

    // One minute read from its texts, once per reload.
    struct MinuteValues
    {
        bool empty = false;
        float price = 0;
        float average = 0;
        qint64 volume = 0;
    };

private:
    std::optional<QList<QZTimeChartMinuteEntry>> mapMinutes(const KLineChartEntity &entity,
                                                            const std::vector<MinuteValues> &values,
                                                            double maxValue, double minValue, qint64 maxVol,
                                                            qint64 minVol) const;
    void updateCycleImage();
    void chanageMaxMinValue();
    // Superimposed objects: clean-up, own ranges and the common scale, then
    // their minutes lined up and mapped.
    void reloadSuperimposed();
    void mapSuperimposed();
    void buildPaths();
    void buildGrid();
    void placeDot();

    ServerDate m_serverDate;
    QZTimeChartSessions m_sessions;
    QZTimeChartTags m_tags;

    // Host properties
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
    std::vector<MinuteValues> m_values; // the entity's minutes, read at the last reload
    std::optional<TimeChartRecordEntity> m_preLastRecord;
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
    double m_volBarWidth = 0;
    double m_lineWidth = 1.0;

    // Ranges and points
    double m_maxValue = 0;
    double m_minValue = 0;
    double m_yCloseValue = 0;
    qint64 m_maxVolume = 0;
    qint64 m_minVolume = 0;
    std::optional<QList<QZTimeChartMinuteEntry>> m_pointArray;
    QList<QPointF> m_pricePath;
    QList<QPointF> m_averagePath;
    std::vector<GridLine> m_gridLines;
    QRectF m_volumeBorderFrame;

    // Dot
    QString m_dotImageName;
    bool m_dotHidden = true;
    bool m_pulsing = false;
    QRectF m_dotFrame;
};

} // namespace qz
