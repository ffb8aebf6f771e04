#include "charts/timeshare/QZTimeChartLive.h"

#include "charts/data/KLineChartEntity.h"
#include "charts/timeshare/QZKlineTimeDrawObj.h"
#include "charts/timeshare/QZTimeChart.h"
#include "common/CommonTools.h"

namespace qz {

QZTimeChartLive::QZTimeChartLive(QZTimeChart *chart, LiveChartServices services)
    : m_chart(chart), m_engine(this, std::move(services))
{
}

KLineChartEntity *QZTimeChartLive::dataSet()
{
    return m_chart->mutableTimeChartEntity();
}

QList<KLineChartEntity *> QZTimeChartLive::superimposed()
{
    QList<KLineChartEntity *> sets;
    for (const auto &entry : m_chart->arrSuperimpose()) {
        if (entry)
            sets.append(&entry->chartEntity);
    }
    return sets;
}

qint64 QZTimeChartLive::marketType() const
{
    return m_chart->marketType();
}

bool QZTimeChartLive::isPreIpo() const
{
    return m_chart->isPreIpo();
}

QString QZTimeChartLive::tradeDateStatus() const
{
    return m_chart->tradeDateStatus();
}

bool QZTimeChartLive::allowsPush() const
{
    return m_chart->allowPushLogic();
}

bool QZTimeChartLive::wantsTicks(const KLineChartEntity &dataSet) const
{
    return m_chart->marketType() != 2 && !CommonTools::isIndexType(dataSet.stockType);
}

LiveMinuteMerge::Chart QZTimeChartLive::mergeChart() const
{
    LiveMinuteMerge::Chart c;
    c.marketType = m_chart->marketType();
    c.isIndexPage = m_chart->isIndexPage();
    c.isPreIpo = m_chart->isPreIpo();
    c.tradeDateStatus = m_chart->tradeDateStatus();
    const LiveClockTime today = m_engine.serverNow(c.marketType);
    c.year = today.year;
    c.month = today.month;
    c.day = today.day;
    return c;
}

bool QZTimeChartLive::mergeQuote(KLineChartEntity &target)
{
    return LiveMinuteMerge::adjustLastRecordData(target, mergeChart());
}

bool QZTimeChartLive::mergeTick(const HqTradeDataVO &tick, KLineChartEntity &target)
{
    return LiveMinuteMerge::mergeTick(tick, target, mergeChart());
}

bool QZTimeChartLive::roll(const LiveClockTime &serverNow, const LiveClockTime &usNow)
{
    const LiveMinuteMerge::Chart chart = mergeChart();
    bool added = false;
    QList<KLineChartEntity *> sets{dataSet()};
    sets += superimposed();
    for (KLineChartEntity *set : sets) {
        if (!set)
            continue;
        const LiveClockTime &now = set->marketType == 2 ? usNow : serverNow;
        added |= LiveMinuteMerge::localComplementPoints(*set, now.hour, now.minute, now.seconds, chart);
    }
    return added;
}

void QZTimeChartLive::redraw()
{
    m_chart->reloadData();
}

} // namespace qz
