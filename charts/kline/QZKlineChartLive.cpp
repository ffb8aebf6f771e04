/*
 * Merges live quotes and ticks into the chart's bars, opens new bars by the clock, and recomputes
 * indicators no further back than needed. A merge records the lowest bar it touched in
 * m_firstChanged and whether it created a bar in m_shouldReload; redraw then runs
 * reCalculateTechIndex and chooses between a full reload and drawing the visible part. A bar
 * opened by roll skips that wait and is drawn at once. The methods work on the entity held by the
 * chart's model, not on a copy.
 */
#include "charts/kline/QZKlineChartLive.h"

#include "charts/data/KLineChartEntity.h"
#include "charts/data/KLineCommon.h"
#include "charts/kline/QZKlineChart.h"
#include "charts/live/LiveBarMerge.h"
#include "common/CommonTools.h"

#include "ChartTickBrokerMessages.pb.h"

#include <algorithm>
#include <limits>

namespace qz {

namespace {

constexpr qint64 kBackwardAdjusted = 2;
constexpr qint64 kFirstMinutePeriod = 5;
// The highest index stands for no change, so that std::min with a real bar index replaces it.
constexpr qsizetype kNothingChanged = std::numeric_limits<qsizetype>::max();

// A minute chart of a market closed early opens no bar after the close, by
// the timer or by a quote or tick of that moment.
template <class Moment>
bool minuteChartClosed(const KLineChartEntity &dataSet, const Moment &moment)
{
    return dataSet.entityType >= kFirstMinutePeriod &&
           LiveTradingTime::closedForTheDay(dataSet, moment);
}

} // namespace

QZKlineChartLive::QZKlineChartLive(QZKlineChart *chart, LiveChartServices services)
    : m_chart(chart), m_engine(this, std::move(services)), m_firstChanged(kNothingChanged)
{
}

void QZKlineChartLive::noteChanged(qsizetype firstChanged)
{
    m_firstChanged = std::min(m_firstChanged, std::max<qsizetype>(firstChanged, 0));
}

KLineChartEntity *QZKlineChartLive::dataSet()
{
    KLineChartEntity &entity = m_chart->model().kLineEntity();
    // Entity types below 2 have no live data set; callers must expect null, as roll does.
    return entity.entityType >= 2 ? &entity : nullptr;
}

qint64 QZKlineChartLive::marketType() const
{
    return m_chart->model().marketType();
}

bool QZKlineChartLive::isPreIpo() const
{
    return m_chart->model().isPreIpo();
}

bool QZKlineChartLive::allowsPush() const
{
    return m_chart->model().kLineEntity().klineFqType != kBackwardAdjusted;
}

bool QZKlineChartLive::wantsTicks(const KLineChartEntity &dataSet) const
{
    return dataSet.entityType >= kFirstMinutePeriod && marketType() != 2 &&
           !CommonTools::isIndexType(dataSet.stockType);
}

// Pushes of a grey-market stock are subscribed but not merged on minute charts.
bool QZKlineChartLive::ignoresPushes(const KLineChartEntity &dataSet) const
{
    return dataSet.entityType >= kFirstMinutePeriod && isPreIpo();
}

bool QZKlineChartLive::mergeQuote(KLineChartEntity &target)
{
    if (ignoresPushes(target) || minuteChartClosed(target, target.timestamp))
        return false;
    const auto result =
        LiveBarMerge::adjustLastDayKlineRecord(target, {marketType(), m_chart->model().stockType()});
    // Gathered with or, since several merges may run before one redraw and a later one that
    // creates nothing must not clear the flag.
    m_shouldReload |= result.created;
    if (result.changed)
        noteChanged(result.firstChanged);
    return result.changed;
}

bool QZKlineChartLive::mergeTick(const HqTradeDataVO &tick, KLineChartEntity &target)
{
    if (ignoresPushes(target) || marketType() == 2 || CommonTools::isIndexType(target.stockType) ||
        minuteChartClosed(target, QString::fromStdString(tick.timestamp())))
        return false;
    const auto result = LiveBarMerge::mergeTick(tick, target, {marketType(), m_chart->model().stockType()});
    m_shouldReload |= result.created;
    if (result.changed)
        noteChanged(result.firstChanged);
    return result.changed;
}

bool QZKlineChartLive::roll(const LiveClockTime &serverNow, const LiveClockTime &usNow)
{
    KLineChartEntity *entity = dataSet();
    if (!entity)
        return false;
    const LiveClockTime &now = marketType() == 2 ? usNow : serverNow;
    if (minuteChartClosed(*entity, now))
        return false;
    if (LiveBarMerge::openTimerBar(*entity, now, {marketType(), m_chart->model().stockType()})) {
        // The opened bar is the last one. It is noted before the recompute, which reads
        // m_firstChanged and resets it.
        noteChanged(entity->recordCount() - 1);
        // A new period shows at once, outside the throttle.
        reCalculateTechIndex();
        m_chart->reloadData();
    }
    // False even after a bar was opened, as the chart has been computed and redrawn above.
    return false;
}

void QZKlineChartLive::reCalculateTechIndex()
{
    QZKlineChartModel &model = m_chart->model();
    KLineChartEntity &entity = model.kLineEntity();
    QList<qint64> kinds{entity.mainTechIdxType};
    if (entity.volCharts)
        kinds.append(*entity.volCharts);
    // Bars changed behind the live updates' back: all of them again.
    const qsizetype firstChanged = model.recordsVersion() == m_computedVersion
                                       ? std::min(m_firstChanged, entity.recordCount())
                                       : 0;
    qsizetype written = firstChanged;
    for (qint64 kind : std::as_const(kinds)) {
        // A kind absent from the last recompute has no earlier values to go on from, so it starts
        // at bar 0: with bar 99 changed, a newly added indicator runs over all bars while the
        // others start at 99.
        const qsizetype from = m_computedKinds.contains(kind) ? firstChanged : 0;
        written =
            std::min(written, KLineCommon::_calculateTechIndex(kind, &entity, true, {}, from));
    }
    // Announces the lowest bar reported back, then stores the version that announcement produced.
    // Were the version read earlier, the next recompute would take it for a foreign change and
    // start from 0.
    model.recordsChanged(written);
    m_computedVersion = model.recordsVersion();
    m_computedKinds = kinds;
    m_firstChanged = kNothingChanged;
}

void QZKlineChartLive::redraw()
{
    reCalculateTechIndex();
    if (m_shouldReload)
        m_chart->reloadData();
    else
        m_chart->drawKLineAtVisibleRect();
    m_shouldReload = false;
}

} // namespace qz
