/*
 * Answers the live-update rules of a time-share chart from the state of the chart it serves, and
 * merges pushed quotes and ticks into that chart's minutes. Each merge first asks whether the day
 * has closed, then hands over to the shared minute merging with this chart's settings.
 */
#include "charts/timeshare/QZTimeShareLive.h"

#include "charts/timeshare/QZTimeChart.h"
#include "common/CommonTools.h"

#include "ChartTickBrokerMessages.pb.h"

namespace qz {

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
    // Market 2 and index kinds take no ticks, whatever the chart's push setting says.
    return m_chart->marketType() != 2 && !CommonTools::isIndexType(dataSet.stockType);
}

LiveMinuteMerge::Chart QZTimeChartLive::mergeChart() const
{
    // Starts from the shared settings and replaces just the two that depend on this chart.
    LiveMinuteMerge::Chart c = QZTimeShareLive::mergeChart();
    c.isPreIpo = m_chart->isPreIpo();
    c.tradeDateStatus = m_chart->tradeDateStatus();
    return c;
}

bool QZTimeChartLive::mergeQuote(KLineChartEntity &target)
{
    // A closed market's quotes still come, dated now: they open no minute.
    if (LiveTradingTime::closedForTheDay(target, target.timestamp))
        return false;
    return LiveMinuteMerge::adjustLastRecordData(target, mergeChart());
}

bool QZTimeChartLive::mergeTick(const HqTradeDataVO &tick, KLineChartEntity &target)
{
    // A tick is judged by its own time, a quote by the time the entity carries.
    if (LiveTradingTime::closedForTheDay(target, QString::fromStdString(tick.timestamp())))
        return false;
    return LiveMinuteMerge::mergeTick(tick, target, mergeChart());
}

bool QZTimeChartLive::complement(KLineChartEntity &set, const LiveClockTime &now,
                                 const LiveMinuteMerge::Chart &chart)
{
    return LiveMinuteMerge::localComplementPoints(set, now.hour, now.minute, now.seconds, chart);
}

} // namespace qz
