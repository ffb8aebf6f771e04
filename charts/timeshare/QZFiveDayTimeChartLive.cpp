#include "charts/timeshare/QZFiveDayTimeChartLive.h"

#include "charts/data/KLineChartEntity.h"
#include "charts/timeshare/QZFiveDayTimeChart.h"
#include "charts/timeshare/QZKlineTimeDrawObj.h"

namespace qz {

QZFiveDayTimeChartLive::QZFiveDayTimeChartLive(QZFiveDayTimeChart *chart, LiveChartServices services)
    : m_chart(chart), m_engine(this, std::move(services))
{
}

KLineChartEntity *QZFiveDayTimeChartLive::dataSet()
{
    return m_chart->mutableTimeChartEntity();
}

QList<KLineChartEntity *> QZFiveDayTimeChartLive::superimposed()
{
    QList<KLineChartEntity *> sets;
    for (const auto &entry : m_chart->arrSuperimpose()) {
        if (entry)
            sets.append(&entry->chartEntity);
    }
    return sets;
}

qint64 QZFiveDayTimeChartLive::marketType() const
{
    return m_chart->marketType();
}

LiveMinuteMerge::Chart QZFiveDayTimeChartLive::mergeChart() const
{
    LiveMinuteMerge::Chart c;
    c.marketType = m_chart->marketType();
    c.isIndexPage = m_chart->isIndexPage();
    const LiveClockTime today = m_engine.serverNow(c.marketType);
    c.year = today.year;
    c.month = today.month;
    c.day = today.day;
    return c;
}

bool QZFiveDayTimeChartLive::mergeQuote(KLineChartEntity &target)
{
    return LiveMinuteMerge::adjustFiveDayLastRecordData(target, mergeChart());
}

bool QZFiveDayTimeChartLive::roll(const LiveClockTime &serverNow, const LiveClockTime &usNow)
{
    const LiveMinuteMerge::Chart chart = mergeChart();
    bool added = false;
    QList<KLineChartEntity *> sets{dataSet()};
    sets += superimposed();
    for (KLineChartEntity *set : sets) {
        if (!set)
            continue;
        const LiveClockTime &now = set->marketType == 2 ? usNow : serverNow;
        added |= LiveMinuteMerge::localComplementFiveDayPoints(*set, now.month, now.day, now.hour,
                                                               now.minute, now.seconds, chart);
    }
    return added;
}

void QZFiveDayTimeChartLive::redraw()
{
    m_chart->reloadData();
}

} // namespace qz
