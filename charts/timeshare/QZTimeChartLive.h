#pragma once

#include "charts/timeshare/QZTimeShareLive.h"

class QZTimeChart;

namespace qz {

// The intraday chart's live rules: its minutes and the superimposed
// securities' follow quotes and ticks, and the timer adds the minute now.
class QZTimeChartLive : public QZTimeShareLive<QZTimeChart>
{
public:
    explicit QZTimeChartLive(QZTimeChart *chart, LiveChartServices services = {});

    LiveTradingTime::Chart chartKind() const override { return LiveTradingTime::Chart::TimeShare; }
    bool isPreIpo() const override;
    QString tradeDateStatus() const override;
    bool allowsPush() const override;
    bool wantsTicks(const KLineChartEntity &dataSet) const override;
    bool mergeQuote(KLineChartEntity &target) override;
    bool mergeTick(const HqTradeDataVO &tick, KLineChartEntity &target) override;

protected:
    LiveMinuteMerge::Chart mergeChart() const override;
    bool complement(KLineChartEntity &set, const LiveClockTime &now,
                    const LiveMinuteMerge::Chart &chart) override;
};

} // namespace qz
