#pragma once

#include "charts/timeshare/QZPaintedText.h"
#include "charts/timeshare/QZTimeChartCrossHair.h"
#include "charts/timeshare/QZTimeChartMinuteEntry.h"
#include "charts/timeshare/QZTimeChartTags.h"
#include "charts/timeshare/QZTimeShareModel.h"

#include <QHash>
#include <QList>
#include <QPointF>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <QStringList>
#include <QtGlobal>

#include <optional>

namespace qz {

// Everything the US pre-market / after-hours chart computes, in the chart's
// own measure (y grows upwards from the bottom left): the areas, the price
// and volume ranges, the minutes mapped to points, the value and time tags,
// the dot and the cross-hair's parts. The view only paints and places them.
class QZBeforeAfterTimeChartModel : public QZTimeShareModel, public QZTimeShareDotModel
{
public:
    QZBeforeAfterTimeChartModel() : QZTimeShareModel(10.0) {}

    static constexpr double kTimeStripHeight = 16.0;
    static constexpr int kPreMarketSlots = 330;
    static constexpr int kSlots = 240;
    static constexpr double kDotSize = 6.0;
    static constexpr double kCrossLabelWidth = 50.0;
    static constexpr double kVolumeTopGap = 5.0;

    // ---- Host properties ----------------------------------------------------------

    // "-1" pre-market, "-2" after-hours; a new period renews the time tags.
    const QString &pType() const { return m_pType; }
    void setPType(const QString &pType);
    // Lasts until the next reload, which measures it from the view again.
    void setVolumeHeight(double height) { m_volumeHeight = height; }
    qint64 marketType() const { return m_marketType; }
    // A different size renews every tag and runs setUp; answers whether it did.
    bool resize(const QSizeF &size);

    // ---- Entry points -----------------------------------------------------------

    void setUp();
    // Takes the entity as the chart's data and reloads.
    void drawTimeChart(const KLineChartEntity &entity, bool needVol);
    void reloadData();

    // ---- Results of the last reload -----------------------------------------------

    int slotCount() const { return m_pType == QLatin1String("-1") ? kPreMarketSlots : kSlots; }

    // The previous close's height in the price area; none when the prices
    // have no range.
    std::optional<double> closeLineY() const;
    // The top edge of the price area, and the separator over the volume area
    // (empty without volume), in view measure.
    QLineF topGridLine() const;
    QRectF separatorFrame() const;

    // ---- Tags ----------------------------------------------------------------------

    // Price tags, then the time tags, as a drawing pass lays them out.
    void drawTag(const QZTimeChartTags::Colors &colors);
    // "%.2f" for an index, else "%.3f"; negative, not-a-number and infinite
    // values show as 0.
    QString floatToString(double value) const;
    bool shouldResetTimeTags() const { return m_shouldResetTimeTags; }
    bool shouldResestPriceTags() const { return m_shouldResestPriceTags; }
    const QStringList &timeTips() const { return m_timeTips; }
    using Table = QHash<qint64, QZPaintedText>;
    // Key 0 the top tag, 1 the bottom one.
    const Table &leftTagsDict() const { return m_leftTagsDict; }
    const Table &rightTagsDict() const { return m_rightTagsDict; }
    const QList<QZPaintedText> &timeTipsLbl() const { return m_timeTipsLbl; }
    // Counts tags made anew, so a test tells a rebuild from a renewal.
    quint64 tagsMade() const { return m_tagsMade; }

    // ---- Cross-hair ----------------------------------------------------------------

    using Horizontal = QZTimeChartCrossHair::Horizontal;
    using Vertical = QZTimeChartCrossHair::Vertical;
    bool isInside(const QPointF &point) const;
    // Clamps the point's x into the price area, then places the horizontal
    // parts and, when the point selects a minute, the vertical ones.
    const Horizontal &updateCrossHair(QPointF *pressPoint);
    Horizontal horizontalAt(const QPointF &point) const;
    Vertical verticalAt(qsizetype index) const;
    bool crossSelected() const { return m_crossSelected; }
    const std::optional<Horizontal> &crossHorizontal() const { return m_crossHorizontal; }
    const std::optional<Vertical> &crossVertical() const { return m_crossVertical; }
    void forgetCrossHair();

private:
    QZPaintedText makeTag(const QRectF &frame, Qt::Alignment alignment, const QColor &color);
    void changeMaxMinValue();
    void changeValueToCoordinateFigure();
    void placeDot() override;
    void drawHorizontalTimeTags(const QColor &textColor);

    QString m_pType;
    qint64 m_marketType = 0;

    bool m_shouldResetTimeTags = true;
    bool m_shouldResestPriceTags = true;
    QStringList m_timeTips;
    Table m_leftTagsDict;
    Table m_rightTagsDict;
    QList<QZPaintedText> m_timeTipsLbl;
    quint64 m_tagsMade = 0;

    bool m_crossSelected = false;
    std::optional<Horizontal> m_crossHorizontal;
    std::optional<Vertical> m_crossVertical;
};

} // namespace qz
