#pragma once

#include "charts/live/LiveChartEngine.h"
#include "charts/live/LiveChartStrategy.h"
#include "charts/live/LiveMinuteMerge.h"

class QZTimeChart;

namespace qz {

// The intraday chart's live rules: its minutes and the superimposed
// securities' follow quotes and ticks, and the timer adds the minute now.
class QZTimeChartLive : public LiveChartStrategy
{
public:
    explicit QZTimeChartLive(QZTimeChart *chart, LiveChartServices services = {});

    LiveChartEngine &engine() { return m_engine; }

    LiveTradingTime::Chart chartKind() const override { return LiveTradingTime::Chart::TimeShare; }
    KLineChartEntity *dataSet() override;
    QList<KLineChartEntity *> superimposed() override;
    qint64 marketType() const override;
    bool isPreIpo() const override;
    QString tradeDateStatus() const override;
    bool allowsPush() const override;
    bool wantsTicks(const KLineChartEntity &dataSet) const override;
    bool mergeQuote(KLineChartEntity &target) override;
    bool mergeTick(const HqTradeDataVO &tick, KLineChartEntity &target) override;
    bool roll(const LiveClockTime &serverNow, const LiveClockTime &usNow) override;
    void redraw() override;

private:
    LiveMinuteMerge::Chart mergeChart() const;

    QZTimeChart *m_chart;
    LiveChartEngine m_engine;
};

} // namespace qz
