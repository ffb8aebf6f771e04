#pragma once

#include "charts/data/KLineChartRecordEntity.h"
#include "charts/data/KLineTechCarry.h"

#include <QList>

#include <algorithm>
#include <array>

namespace qz {

// The bar a formula starts from when bars from `firstBar` on changed since
// its last run: `firstBar` when the bar before it carries the state of a run
// with these parameters at its place, else 0. A start at the end computes
// nothing.
template <typename CarryOf>
qsizetype klineTechResumeBar(const QList<KLineChartRecordEntity> &bars, qsizetype firstBar,
                             quint64 parameters, CarryOf carryOf)
{
    if (firstBar <= 0 || bars.isEmpty())
        return 0;
    const qsizetype start = std::min(firstBar, bars.size());
    const auto *carry = carryOf(bars.at(start - 1));
    return carry && carry->carries(start - 1, parameters) ? start : 0;
}

// The key of the seven lines of MA or EMA, which run together, by period.
inline quint64 klineTechSevenLinesKey(const qint64 (&periods)[7])
{
    return klineTechCarryKey({double(periods[0]), double(periods[1]), double(periods[2]),
                              double(periods[3]), double(periods[4]), double(periods[5]),
                              double(periods[6])});
}

// The first bar a window of n bars ending at `start` reads.
inline qsizetype klineTechWindowStart(qsizetype start, qint64 n)
{
    return std::max<qsizetype>(0, start - qsizetype(std::max<qint64>(n, 0)));
}

// The volume averages of VOL and VOLV: periods clamped to 2 to 500, and
// the averages written into the bars' volMaObj from `start` on, before `end`
// (-1: to the last bar).
std::array<qint64, 3> klineTechVolumePeriods(qint64 period1, qint64 period2, qint64 period3);
void klineTechVolumeAverages(QList<KLineChartRecordEntity> &datas,
                             const std::array<qint64, 3> &periods, qsizetype start,
                             quint64 parameters, qsizetype end = -1);

} // namespace qz
