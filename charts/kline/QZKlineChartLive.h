#pragma once

#include "charts/live/LiveChartEngine.h"
#include "charts/live/LiveChartStrategy.h"

class QZKlineChart;

namespace qz {

// The K-line's live rules: quotes fold the day into the last bar, ticks fill
// the minute bars, and the timer opens the next period's bar. Nothing is
// live on backward-adjusted prices.
class QZKlineChartLive : public LiveChartStrategy
{
public:
    explicit QZKlineChartLive(QZKlineChart *chart, LiveChartServices services = {});

    LiveChartEngine &engine() { return m_engine; }

    LiveTradingTime::Chart chartKind() const override { return LiveTradingTime::Chart::KLine; }
    KLineChartEntity *dataSet() override;
    qint64 marketType() const override;
    bool isPreIpo() const override;
    bool allowsPush() const override;
    bool wantsTicks(const KLineChartEntity &dataSet) const override;
    bool mergeQuote(KLineChartEntity &target) override;
    bool mergeTick(const HqTradeDataVO &tick, KLineChartEntity &target) override;
    bool roll(const LiveClockTime &serverNow, const LiveClockTime &usNow) override;
    void redraw() override;
    // The overlay and every pane's indicator, from the first bar changed
    // since the last recompute, and the chart's numbers read again from the
    // first bar they changed. Part of every redraw.
    void reCalculateTechIndex();

private:
    bool ignoresPushes(const KLineChartEntity &dataSet) const;
    void noteChanged(qsizetype firstChanged);

    QZKlineChart *m_chart;
    LiveChartEngine m_engine;
    bool m_shouldReload = false; // a bar was added: the next redraw reloads all
    // Since the last recompute: the first bar a merge or the timer changed.
    qsizetype m_firstChanged;
    // The records' version the last recompute left and the kinds it
    // computed; another version or kind was changed elsewhere and is
    // computed over all bars.
    quint64 m_computedVersion = 0;
    QList<qint64> m_computedKinds;
};

} // namespace qz
