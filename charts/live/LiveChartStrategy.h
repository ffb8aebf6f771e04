#pragma once

#include "charts/live/LiveClockTime.h"
#include "charts/live/LiveTradingTime.h"

#include <QList>

class HqTradeDataVO;
struct KLineChartEntity;

namespace qz {

// What differs between the live charts: which data sets they hold, which
// merge and which timer rule they take, and how they redraw. The engine
// keeps the life cycle they share.
class LiveChartStrategy
{
public:
    virtual ~LiveChartStrategy() = default;

    virtual LiveTradingTime::Chart chartKind() const = 0;
    // The chart's own data set, or null while it has none.
    virtual KLineChartEntity *dataSet() = 0;
    // The data sets of the superimposed securities.
    virtual QList<KLineChartEntity *> superimposed() { return {}; }
    // The chart's market and grey-market state, as the view copied them.
    virtual qint64 marketType() const = 0;
    virtual bool isPreIpo() const { return false; }
    virtual QString tradeDateStatus() const { return {}; }

    // False while the chart must not follow pushes (a past day shown, a
    // backward-adjusted K-line).
    virtual bool allowsPush() const { return true; }
    // The five-day chart never follows its own security.
    virtual bool followsOwnSecurity() const { return true; }
    // Ticks for the own security (securities that trade in ticks; the
    // K-line only on minute periods).
    virtual bool wantsTicks(const KLineChartEntity &dataSet) const = 0;

    // A quote parsed into `target` (the own or a superimposed data set):
    // the merge. True when the data changed.
    virtual bool mergeQuote(KLineChartEntity &target) = 0;
    virtual bool mergeTick(const HqTradeDataVO &tick, KLineChartEntity &target) = 0;
    // The 1.0 s roll: the server clock read in the markets' local time and
    // in US Eastern time. True when a point or bar was added.
    virtual bool roll(const LiveClockTime &serverNow, const LiveClockTime &usNow) = 0;

    // Throttled redraw after merges, and the timer's redraw.
    virtual void redraw() = 0;
};

} // namespace qz
