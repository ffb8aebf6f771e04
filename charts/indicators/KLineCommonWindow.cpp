/*
 * Turns one text field of the bars into floats and finds the highest high and lowest low of the
 * window ending at a bar. Callers load from the earliest bar their windows reach, then ask by bar
 * index.
 */
#include "charts/data/KLineCommon.h"

#include "charts/data/KLineChartEntity.h"
#include "charts/data/KLineValueText.h"

#include <algorithm>
#include <limits>

KLineCommon::BarFloats KLineCommon::_barFloats(const QList<KLineChartRecordEntity> &bars,
                                               KLineBarText KLineChartRecordEntity::*field,
                                               qsizetype from)
{
    from = std::clamp<qsizetype>(from, 0, bars.size());
    QList<float> values;
    values.reserve(bars.size() - from);
    for (qsizetype i = from; i < bars.size(); ++i)
        values.append(float(bars.at(i).floatOf(bars.at(i).*field)));
    return BarFloats(from, std::move(values));
}

void KLineCommon::_windowHighLow(const BarFloats &highs, const BarFloats &lows, qsizetype i,
                                 qint64 n, float *highest, float *lowest)
{
    // Starting from 0 means the highest never falls below 0, while infinity lets the first finite
    // low replace it.
    float hh = 0;
    float ll = std::numeric_limits<float>::infinity();
    // For i = 10 and n = 3 this reads bars 8 to 10; for i = 1 it reads just bars 0 and 1. n must
    // be at least 1, or the loop reads nothing.
    for (qsizetype j = i < n ? 0 : i - n + 1; j <= i; ++j) {
        hh = std::max(hh, highs.at(j));
        ll = std::min(ll, lows.at(j));
    }
    *highest = hh;
    *lowest = ll;
}
