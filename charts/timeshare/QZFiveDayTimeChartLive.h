#pragma once

#include "charts/timeshare/QZTimeShareLive.h"

class QZFiveDayTimeChart;

namespace qz {

// The five-day chart's live rules: its current day moves by the timer on
// 4-minute slots; superimposed securities get their snapshot merged.
class QZFiveDayTimeChartLive : public QZTimeShareLive<QZFiveDayTimeChart>
{
public:
    explicit QZFiveDayTimeChartLive(QZFiveDayTimeChart *chart, LiveChartServices services = {});

    LiveTradingTime::Chart chartKind() const override { return LiveTradingTime::Chart::FiveDay; }
    bool followsOwnSecurity() const override { return false; }
    bool wantsTicks(const KLineChartEntity &) const override { return false; }
    bool mergeQuote(KLineChartEntity &target) override;
    bool mergeTick(const HqTradeDataVO &, KLineChartEntity &) override { return false; }

protected:
    bool complement(KLineChartEntity &set, const LiveClockTime &now,
                    const LiveMinuteMerge::Chart &chart) override;
};

} // namespace qz
