#pragma once

#include "charts/data/KLineChartEntity.h"
#include "charts/live/LiveChartEngine.h"
#include "charts/live/LiveChartStrategy.h"
#include "charts/live/LiveMinuteMerge.h"
#include "charts/timeshare/QZKlineTimeDrawObj.h"

#include <QList>

#include <utility>

namespace qz {

// The live rules every time-share chart shares: its own set and the
// superimposed securities' follow the engine, the timer completes each set up
// to its own market's minute now, and any change reloads the chart. A chart's
// own rules say only how its days merge and complete.
template <class Chart> class QZTimeShareLive : public LiveChartStrategy
{
public:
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
            added |= complement(*set, now, chart);
        }
        return added;
    }
    void redraw() override { m_chart->reloadData(); }

protected:
    QZTimeShareLive(Chart *chart, LiveChartServices services)
        : m_chart(chart), m_engine(this, std::move(services))
    {}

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

} // namespace qz
