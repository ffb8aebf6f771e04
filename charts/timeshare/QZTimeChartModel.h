#pragma once

#include "charts/timeshare/QZTimeChartMinuteEntry.h"
#include "charts/timeshare/QZTimeChartSessions.h"
#include "charts/timeshare/QZTimeChartTags.h"
#include "charts/timeshare/QZTimeShareModel.h"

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
class QZTimeChartModel : public QZTimeShareOverlayModel, public QZTimeShareDotModel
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
    bool isPreIpo() const { return m_sessions.isPreIpo(); }
    // A change rebuilds the value and time tags.
    void setIsPreIpo(bool isPreIpo);
    const QString &tradeDateStatus() const { return m_sessions.tradeDateStatus(); }
    void setTradeDateStatus(const QString &status) { m_sessions.setTradeDateStatus(status); }
    // A different value reloads; the same one does nothing.
    void setIsFullCoordinate(bool isFullCoordinate);
    void setDrawSuperimposeTags(bool draw);

    // ---- Entry points --------------------------------------------------------------

    // Volume back on, then reload, then the pulse starts.
    void setUp() override;
    // Takes the entity as the chart's data and reloads. Answers whether the
    // security changed (the push logic re-subscribes then).
    bool drawTimeChart(const KLineChartEntity &entity, bool needVol);
    // Layout, sessions, ranges and points, from the data held.
    void reloadData();

    // ---- Results of the last reload ------------------------------------------------

    qint64 maxCount() const { return m_sessions.maxCount(); }
    const QStringList &timeTips() const { return m_sessions.timeTips(); }
    // Grid lines in the view's measure, in drawing order, and the 1-pt border
    // on the volume area's top edge (empty without volume).
    const std::vector<GridLine> &gridLines() const { return m_gridLines; }
    // The line of superimposed object `index` in the price area's measure
    // (a single one turned over when reversed); empty without minutes.
    QList<QPointF> superimposedLine(qsizetype index) const;

    // ---- Tags ------------------------------------------------------------------------

    // The tag pass of a drawing pass: value tags, then the time labels.
    void drawTag(const QZTimeChartTags::Colors &colors);
    QZTimeChartTags &tags() { return m_tags; }
    using QZTimeShareOverlayModel::tags;
    QZTimeChartSessions &sessions() { return m_sessions; }
    const QZTimeChartSessions &sessions() const { return m_sessions; }
    bool shouldResetTimeTags() const { return m_sessions.shouldResetTimeTags(); }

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
                                                            double maxValue, double minValue,
                                                            qint64 maxVol, qint64 minVol) const;
    void chanageMaxMinValue();
    // Superimposed objects: clean-up, own ranges and the common scale, then
    // their minutes lined up and mapped.
    void reloadSuperimposed();
    void mapSuperimposed();
    void buildPaths();
    void buildGrid();
    void placeDot() override;

    ServerDate m_serverDate;
    QZTimeChartSessions m_sessions;

    std::vector<MinuteValues> m_values; // the entity's minutes, read at the last reload
    std::vector<GridLine> m_gridLines;
};

} // namespace qz
