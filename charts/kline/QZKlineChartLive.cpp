#include "charts/kline/QZKlineChartLive.h"

#include "charts/data/KLineChartEntity.h"
#include "charts/data/KLineCommon.h"
#include "charts/kline/QZKlineChart.h"
#include "charts/live/LiveBarMerge.h"
#include "common/CommonTools.h"

namespace qz {

namespace {

constexpr qint64 kBackwardAdjusted = 2;
constexpr qint64 kFirstMinutePeriod = 5;

} // namespace

QZKlineChartLive::QZKlineChartLive(QZKlineChart *chart, LiveChartServices services)
    : m_chart(chart), m_engine(this, std::move(services))
{
}

KLineChartEntity *QZKlineChartLive::dataSet()
{
    KLineChartEntity &entity = m_chart->model().kLineEntity();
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
    if (ignoresPushes(target))
        return false;
    const auto result =
        LiveBarMerge::adjustLastDayKlineRecord(target, {marketType(), m_chart->model().stockType()});
    m_shouldReload |= result.created;
    return result.changed;
}

bool QZKlineChartLive::mergeTick(const HqTradeDataVO &tick, KLineChartEntity &target)
{
    if (ignoresPushes(target) || marketType() == 2 || CommonTools::isIndexType(target.stockType))
        return false;
    const auto result = LiveBarMerge::mergeTick(tick, target, {marketType(), m_chart->model().stockType()});
    m_shouldReload |= result.created;
    return result.changed;
}

bool QZKlineChartLive::roll(const LiveClockTime &serverNow, const LiveClockTime &usNow)
{
    KLineChartEntity *entity = dataSet();
    if (!entity)
        return false;
    if (LiveBarMerge::openTimerBar(*entity, marketType() == 2 ? usNow : serverNow,
                                   {marketType(), m_chart->model().stockType()})) {
        // A new period shows at once, outside the throttle.
        reCalculateTechIndex();
        m_chart->model().recordsChanged();
        m_chart->reloadData();
    }
    return false;
}

void QZKlineChartLive::reCalculateTechIndex()
{
    KLineChartEntity &entity = m_chart->model().kLineEntity();
    KLineCommon::_calculateTechIndex(entity.mainTechIdxType, &entity, true);
    if (entity.volCharts) {
        for (qint64 kind : *entity.volCharts)
            KLineCommon::_calculateTechIndex(kind, &entity, true);
    }
}

void QZKlineChartLive::redraw()
{
    reCalculateTechIndex();
    m_chart->model().recordsChanged();
    if (m_shouldReload)
        m_chart->reloadData();
    else
        m_chart->drawKLineAtVisibleRect();
    m_shouldReload = false;
}

} // namespace qz
