#pragma once

#include <QtGlobal>

class HqTradeDataVO;
struct KLineChartEntity;
struct KLineChartRecordEntity;

namespace qz {

struct LiveClockTime;

// Merges quotes and ticks into the bars of the K-line charts. A quote is the
// data set itself after the snapshot or push was parsed into it.
class LiveBarMerge
{
public:
    // The chart's own security, which picks the bar-end rule and the kind
    // of merge.
    struct Chart
    {
        qint64 marketType = 0;
        qint64 stockType = 0;
    };

    struct Result
    {
        bool changed = false; // redraw
        bool created = false; // a bar was opened: reload the whole chart
        qsizetype firstChanged = 0; // when changed: the bars before it are as they were
    };

    // The data set's quote into its last bar.
    static Result adjustLastDayKlineRecord(KLineChartEntity &dataSet, const Chart &chart);
    // A tick of the data set's security, stamped with its time. Day, week
    // and month bars take the day's totals from quotes only.
    static Result mergeTick(const HqTradeDataVO &tick, KLineChartEntity &dataSet, const Chart &chart);

    // The timer's bar for the period the clock (`now`, in the chart market's
    // zone) is in, when it ends after the last bar.
    static bool openTimerBar(KLineChartEntity &dataSet, LiveClockTime now, const Chart &chart);
    // A flat bar at `at`, a wall-clock minute of the market.
    static KLineChartRecordEntity newRecord(const KLineChartRecordEntity &from,
                                            const LiveClockTime &at, qint64 market);
};

} // namespace qz
