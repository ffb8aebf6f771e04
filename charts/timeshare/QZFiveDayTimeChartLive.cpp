/*
 * Hands quote merging and the clock-driven completion of the current day to LiveMinuteMerge's
 * five-day functions and returns their answers unchanged, adding only the chart context or the
 * split-up clock time.
 */
#include "charts/timeshare/QZTimeShareLive.h"

#include "charts/timeshare/QZFiveDayTimeChart.h"

namespace qz {

bool QZFiveDayTimeChartLive::mergeQuote(KLineChartEntity &target)
{
    return LiveMinuteMerge::adjustFiveDayLastRecordData(target, mergeChart());
}

bool QZFiveDayTimeChartLive::complement(KLineChartEntity &set, const LiveClockTime &now,
                                        const LiveMinuteMerge::Chart &chart)
{
    return LiveMinuteMerge::localComplementFiveDayPoints(set, now.month, now.day, now.hour,
                                                         now.minute, now.seconds, chart);
}

} // namespace qz
