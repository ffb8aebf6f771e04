#pragma once

#include "charts/data/KLineChartEntity.h"
#include "charts/data/KLineCommon.h"
#include "charts/timeshare/QZKlineTimeDrawObj.h"
#include "charts/timeshare/QZTimeChartMetrics.h"
#include "charts/timeshare/QZTimeChartMinuteEntry.h"
#include "charts/timeshare/QZTimeChartTags.h"

#include <QList>
#include <QPointF>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <QtGlobal>

#include <cmath>

#include <memory>
#include <optional>
#include <utility>

namespace qz {

// What every time-share chart computes alike when it reloads, in the chart's
// own measure (y grows upwards from the bottom left): the data held, the
// areas stacked from the bottom (time strip, volume, gap, price), the price
// and volume ranges and the price line. The intraday, five-day and
// pre/after-hours models add only what their days differ in.
class QZTimeShareModel
{
public:
    // ---- Host properties ---------------------------------------------------------
    bool isIndexPage() const { return m_isIndexPage; }
    bool needVol() const { return m_needVol; }
    double leftMargin() const { return m_leftMargin; }
    void setLeftMargin(double margin) { m_leftMargin = margin; }
    double rightMargin() const { return m_rightMargin; }
    void setRightMargin(double margin) { m_rightMargin = margin; }
    QSizeF currentViewSize() const { return m_currentViewSize; }

    const KLineChartEntity *timeChartEntity() const { return m_entity ? &*m_entity : nullptr; }
    // Counts reloads, so a view knows when its cached drawing or parts are stale.
    quint64 reloadGeneration() const { return m_reloadGeneration; }

    // ---- Results of the last reload ------------------------------------------------
    double volumeHeight() const { return m_volumeHeight; }
    double xWidth() const { return m_xWidth; }
    double yHeight() const { return m_yHeight; }
    QRectF priceFrame() const { return m_priceFrame; }
    QRectF volumeFrame() const { return m_volumeFrame; }
    QRectF middleGapFrame() const { return m_middleGapFrame; }
    QRectF bottomFrame() const { return m_bottomFrame; }
    double volBarWidth() const { return m_volBarWidth; }
    double lineWidth() const { return m_lineWidth; }
    double maxValue() const { return m_maxValue; }
    double minValue() const { return m_minValue; }
    double yCloseValue() const { return m_yCloseValue; }
    qint64 maxVolume() const { return m_maxVolume; }
    qint64 minVolume() const { return m_minVolume; }
    // The price line's path, from the price area's lower-left corner.
    const QList<QPointF> &pricePath() const { return m_pricePath; }

protected:
    explicit QZTimeShareModel(double margin) : m_leftMargin(margin), m_rightMargin(margin) {}

    // The time strip, the volume area, the gap and the price area, stacked
    // from the bottom of a view `width` wide, from the heights already set.
    void layOutFrames(double width);

    bool m_isIndexPage = false;
    bool m_needVol = true;
    double m_leftMargin;
    double m_rightMargin;
    QSizeF m_currentViewSize;

    std::optional<KLineChartEntity> m_entity;
    quint64 m_reloadGeneration = 0;

    // Layout
    double m_volumeHeight = 0;
    double m_xWidth = 0;
    double m_yHeight = 0;
    QRectF m_priceFrame;
    QRectF m_volumeFrame;
    QRectF m_middleGapFrame;
    QRectF m_bottomFrame;
    double m_volBarWidth = 0;
    double m_lineWidth = 1.0;

    // Ranges
    double m_maxValue = 0;
    double m_minValue = 0;
    double m_yCloseValue = 0;
    qint64 m_maxVolume = 0;
    qint64 m_minVolume = 0;
    QList<QPointF> m_pricePath;
};

// The intraday and five-day models' common part: superimposed securities,
// the average line, the side tags and the pads that split the height.
class QZTimeShareOverlayModel : public QZTimeShareModel
{
public:
    virtual ~QZTimeShareOverlayModel() = default;

    // ---- Host properties ---------------------------------------------------------
    void setIsIndexPage(bool isIndexPage) { m_isIndexPage = isIndexPage; }
    bool isFullCoordinate() const { return m_isFullCoordinate; }
    bool timeReverse() const { return m_timeReverse; }
    void setTimeReverse(bool timeReverse);
    bool drawSuperimposeTags() const { return m_drawSuperimposeTags; }
    using Superimpose = QList<std::shared_ptr<QZKlineTimeDrawObj>>;
    const Superimpose &arrSuperimpose() const { return *m_arrSuperimpose; }
    void setArrSuperimpose(const Superimpose &objects);
    // Keeps the panel's own array: objects the chart drops leave it too.
    void setArrSuperimpose(std::shared_ptr<Superimpose> objects);

    // The view's size; a different size runs setUp and answers true.
    bool resize(const QSizeF &size);
    virtual void setUp() = 0;

    // For live updates in place; call reloadData after changing it.
    KLineChartEntity *mutableTimeChartEntity() { return m_entity ? &*m_entity : nullptr; }

    // ---- Results of the last reload ------------------------------------------------
    double pricePad() const { return m_pricePad; }
    qint64 pricePadCount() const { return m_pricePadCount; }
    double volPad() const { return m_volPad; }
    qint64 volPadCount() const { return m_volPadCount; }
    double residual() const { return m_residual; }
    // The average line through the minutes, in the price area's measure; a
    // full day's last minute reaches the right edge.
    const QList<QPointF> &averagePath() const { return m_averagePath; }
    // The 1-pt separator on the volume area's top edge (empty without volume).
    QRectF volumeBorderFrame() const { return m_volumeBorderFrame; }

    // ---- Tags ------------------------------------------------------------------------
    const QZTimeChartTags &tags() const { return m_tags; }
    bool shouldResestPriceTags() const { return m_tags.shouldResestPriceTags(); }

protected:
    QZTimeShareOverlayModel() : QZTimeShareModel(54.0) {}

    // The pads of the height over the time strip, the volume and price
    // heights they give, then the areas.
    void layOutPads();
    // What the side tags are drawn from.
    QZTimeChartTags::Input tagInput(const QZTimeChartTags::Colors &colors, qint64 marketType,
                                    bool hasMinutes) const;

    QZTimeChartTags m_tags;
    bool m_isFullCoordinate = false;
    bool m_timeReverse = false;
    bool m_drawSuperimposeTags = false;
    std::shared_ptr<Superimpose> m_arrSuperimpose = std::make_shared<Superimpose>();

    double m_pricePad = 0;
    qint64 m_pricePadCount = 0;
    double m_volPad = 0;
    qint64 m_volPadCount = 0;
    double m_residual = 0;
    QList<QPointF> m_averagePath;
    QRectF m_volumeBorderFrame;
};

// One day's minutes as points and the pulsing dot on the last of them: what
// the intraday and pre/after-hours models share beside the core.
class QZTimeShareDotModel
{
public:
    virtual ~QZTimeShareDotModel() = default;

    const std::optional<QList<QZTimeChartMinuteEntry>> &pointArray() const { return m_pointArray; }
    bool hasPoints() const { return m_pointArray && !m_pointArray->isEmpty(); }

    // ---- The pulsing dot -------------------------------------------------------------

    // "QZStock_dotCycle_blue", "..._red" or "..._green".
    const QString &dotImageName() const { return m_dotImageName; }
    bool dotHidden() const { return m_dotHidden; }
    bool isPulsing() const { return m_pulsing; }
    // The dot's frame in the view's measure (6 x 6).
    QRectF dotFrame() const { return m_dotFrame; }
    void startPulse()
    {
        m_dotHidden = false;
        m_pulsing = true;
        // The drawing pass that follows places the dot, or ends the pulse again
        // when the last minute stands in the day's last slots.
        placeDot();
    }
    void endPulse()
    {
        m_dotHidden = true;
        m_pulsing = false;
    }

protected:
    virtual void placeDot() = 0;
    // The dot's colour for the last minute against the last one seen: red
    // when it rose, green when it fell (with `nanFalls`, also when either
    // price is not a number), else blue.
    void updateCycleImage(const QList<TimeChartRecordEntity> *minutes, bool nanFalls);

    std::optional<QList<QZTimeChartMinuteEntry>> m_pointArray;
    std::optional<TimeChartRecordEntity> m_preLastRecord;
    QString m_dotImageName;
    bool m_dotHidden = true;
    bool m_pulsing = false;
    QRectF m_dotFrame;
};

// The shared parts are small and inline.
inline void QZTimeShareModel::layOutFrames(double width)
{
    using timechart::kTimeStripHeight;
    m_bottomFrame = QRectF(m_leftMargin, 0, m_xWidth, kTimeStripHeight);
    m_volumeFrame = QRectF(m_leftMargin, kTimeStripHeight, m_xWidth, m_volumeHeight);
    m_middleGapFrame = QRectF(0, kTimeStripHeight + m_volumeHeight, width, 0);
    m_priceFrame = QRectF(m_leftMargin, m_middleGapFrame.y(), m_xWidth, m_yHeight);
}

inline void QZTimeShareOverlayModel::setTimeReverse(bool timeReverse)
{
    if (timeReverse == m_timeReverse)
        return;
    m_timeReverse = timeReverse;
    m_tags.setShouldResestPriceTags(true);
}

inline void QZTimeShareOverlayModel::setArrSuperimpose(const Superimpose &objects)
{
    setArrSuperimpose(std::make_shared<Superimpose>(objects));
}

inline void QZTimeShareOverlayModel::setArrSuperimpose(std::shared_ptr<Superimpose> objects)
{
    m_arrSuperimpose = objects ? std::move(objects) : std::make_shared<Superimpose>();
    m_tags.setShouldResestPriceTags(true);
}

inline QZTimeChartTags::Input
QZTimeShareOverlayModel::tagInput(const QZTimeChartTags::Colors &colors, qint64 marketType,
                                  bool hasMinutes) const
{
    QZTimeChartTags::Input in;
    in.viewWidth = m_currentViewSize.width();
    in.leftMargin = m_leftMargin;
    in.rightMargin = m_rightMargin;
    in.priceFrame = m_priceFrame;
    in.volumeFrame = m_volumeFrame;
    in.maxValue = m_maxValue;
    in.minValue = m_minValue;
    in.yCloseValue = m_yCloseValue;
    in.isFullCoordinate = m_isFullCoordinate;
    in.pricePad = m_pricePad;
    in.pricePadCount = m_pricePadCount;
    in.volPad = m_volPad;
    in.maxVolume = m_maxVolume;
    in.needVol = m_needVol;
    in.marketType = marketType;
    in.isIndexPage = m_isIndexPage;
    in.colors = colors;
    in.drawSuperimposeTags = m_drawSuperimposeTags;
    for (const std::shared_ptr<QZKlineTimeDrawObj> &obj : std::as_const(*m_arrSuperimpose)) {
        if (obj)
            in.superimposed.push_back({obj->maxValue, obj->minValue, obj->yClose});
    }
    in.timeReverse = m_timeReverse;
    in.hasMinutes = hasMinutes;
    return in;
}

inline bool QZTimeShareOverlayModel::resize(const QSizeF &size)
{
    if (size == m_currentViewSize)
        return false;
    m_currentViewSize = size;
    setUp();
    return true;
}

inline void QZTimeShareOverlayModel::layOutPads()
{
    const qint64 h = static_cast<qint64>(m_currentViewSize.height() - timechart::kTimeStripHeight);
    KLineCommon::timeDrawHeight(h, &m_pricePad, &m_pricePadCount, &m_volPad, &m_volPadCount,
                                &m_residual);
    m_volumeHeight = m_needVol ? m_volPad * double(m_volPadCount) : 0.0;
    const double width = m_currentViewSize.width();
    m_xWidth = width - m_leftMargin - m_rightMargin;
    m_yHeight = double(h) - m_volumeHeight;
    layOutFrames(width);
}

inline void QZTimeShareDotModel::updateCycleImage(const QList<TimeChartRecordEntity> *minutes,
                                                  bool nanFalls)
{
    if (!minutes || minutes->isEmpty()) {
        m_dotImageName = QStringLiteral("QZStock_dotCycle_blue");
        m_preLastRecord.reset();
        return;
    }
    const TimeChartRecordEntity &last = minutes->last();
    QString name = QStringLiteral("QZStock_dotCycle_blue");
    if (m_preLastRecord) {
        const float now = timechart::priceOf(last.price);
        const float before = timechart::priceOf(m_preLastRecord->price);
        if (now > before)
            name = QStringLiteral("QZStock_dotCycle_red");
        else if (now < before || (nanFalls && (std::isnan(now) || std::isnan(before))))
            name = QStringLiteral("QZStock_dotCycle_green");
    }
    m_dotImageName = name;
    m_preLastRecord = last;
}

} // namespace qz
