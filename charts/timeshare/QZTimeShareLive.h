#pragma once

#include "charts/data/KLineChartEntity.h"
#include "charts/live/LiveChartEngine.h"
#include "charts/live/LiveChartStrategy.h"
#include "charts/live/LiveMinuteMerge.h"
#include "charts/live/LiveTradingTime.h"
#include "charts/timeshare/QZKlineTimeDrawObj.h"

#include <QList>

#include <utility>

class QZFiveDayTimeChart;
class QZTimeChart;

namespace qz {

// The live rules every time-share chart shares: its own set and the
// superimposed securities' follow the engine, the timer completes each set up
// to its own market's minute now, and any change reloads the chart. A chart's
// own rules say only how its days merge and complete.
template <class Chart> class QZTimeShareLive : public LiveChartStrategy
{
public:
    explicit QZTimeShareLive(Chart *chart, LiveChartServices services = {})
        : m_chart(chart), m_engine(this, std::move(services))
    {}

    LiveChartEngine &engine() { return m_engine; }

    // The screen shown above the chart holds what the live data needs; a
    // chart outside any screen stays still.
    void follow(const QObject *view, bool force)
    {
        m_engine.setLifetime(LiveChartEngine::lifetimeOf(view));
        m_engine.handlePushLogic(force);
    }

    KLineChartEntity *dataSet() override { return m_chart->mutableTimeChartEntity(); }
    QList<KLineChartEntity *> superimposed() override
    {
        QList<KLineChartEntity *> sets;
        for (const auto &entry : m_chart->arrSuperimpose()) {
            if (entry)
                sets.append(&entry->chartEntity);
        }
        return sets;
    }
    qint64 marketType() const override { return m_chart->marketType(); }
    bool roll(const LiveClockTime &serverNow, const LiveClockTime &usNow) override
    {
        const LiveMinuteMerge::Chart chart = mergeChart();
        bool added = false;
        QList<KLineChartEntity *> sets{dataSet()};
        sets += superimposed();
        for (KLineChartEntity *set : sets) {
            if (!set)
                continue;
            const LiveClockTime &now = set->marketType == 2 ? usNow : serverNow;
            if (LiveTradingTime::closedForTheDay(*set, now))
                continue;
            added |= complement(*set, now, chart);
        }
        return added;
    }
    void redraw() override { m_chart->reloadData(); }

protected:
    // What the merge needs of the chart, dated today on its market's clock.
    virtual LiveMinuteMerge::Chart mergeChart() const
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
    // Adds the minutes of `set` missing up to `now`; answers whether any was.
    virtual bool complement(KLineChartEntity &set, const LiveClockTime &now,
                            const LiveMinuteMerge::Chart &chart) = 0;

    Chart *m_chart;
    LiveChartEngine m_engine;
};

// The intraday chart's live rules: its minutes and the superimposed
// securities' follow quotes and ticks, and the timer adds the minute now.
class QZTimeChartLive : public QZTimeShareLive<QZTimeChart>
{
public:
    using QZTimeShareLive::QZTimeShareLive;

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

// The five-day chart's live rules: its current day moves by the timer on
// 4-minute slots; superimposed securities get their snapshot merged.
class QZFiveDayTimeChartLive : public QZTimeShareLive<QZFiveDayTimeChart>
{
public:
    using QZTimeShareLive::QZTimeShareLive;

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
