#pragma once

#include "charts/live/LiveChartEngine.h"
#include "charts/live/LiveChartStrategy.h"
#include "charts/live/LiveMinuteMerge.h"

class QZFiveDayTimeChart;

namespace qz {

// The five-day chart's live rules: its current day moves by the timer on
// 4-minute slots; superimposed securities get their snapshot merged.
class QZFiveDayTimeChartLive : public LiveChartStrategy
{
public:
    explicit QZFiveDayTimeChartLive(QZFiveDayTimeChart *chart, LiveChartServices services = {});

    LiveChartEngine &engine() { return m_engine; }

    LiveTradingTime::Chart chartKind() const override { return LiveTradingTime::Chart::FiveDay; }
    KLineChartEntity *dataSet() override;
    QList<KLineChartEntity *> superimposed() override;
    qint64 marketType() const override;
    bool followsOwnSecurity() const override { return false; }
    bool wantsTicks(const KLineChartEntity &) const override { return false; }
    bool mergeQuote(KLineChartEntity &target) override;
    bool mergeTick(const HqTradeDataVO &, KLineChartEntity &) override { return false; }
    bool roll(const LiveClockTime &serverNow, const LiveClockTime &usNow) override;
    void redraw() override;

private:
    LiveMinuteMerge::Chart mergeChart() const;

    QZFiveDayTimeChart *m_chart;
    LiveChartEngine m_engine;
};

} // namespace qz
