#include "charts/data/KLineCommon.h"

#include "charts/data/KLineChartEntity.h"
#include "charts/data/KLineValueText.h"

#include <algorithm>
#include <limits>

QList<float> KLineCommon::_barFloats(const QList<KLineChartRecordEntity> &bars,
                                     KLineBarText KLineChartRecordEntity::*field, qsizetype from)
{
    QList<float> values(bars.size(), 0.0f);
    for (qsizetype i = std::max<qsizetype>(from, 0); i < bars.size(); ++i)
        values[i] = float(bars.at(i).floatOf(bars.at(i).*field));
    return values;
}

void KLineCommon::_windowHighLow(const QList<float> &highs, const QList<float> &lows, qsizetype i,
                                 qint64 n, float *highest, float *lowest)
{
    float hh = 0;
    float ll = std::numeric_limits<float>::infinity();
    for (qsizetype j = i < n ? 0 : i - n + 1; j <= i; ++j) {
        hh = std::max(hh, highs.at(j));
        ll = std::min(ll, lows.at(j));
    }
    *highest = hh;
    *lowest = ll;
}
