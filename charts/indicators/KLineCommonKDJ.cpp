/*
 * Places each close within the high-low range of a trailing window, smooths that position twice
 * and derives a third line from the two results. Only the last two smoothed values are needed to
 * go on, so they are what each bar carries. The highs and lows are read once, from far enough back
 * for the first window, and the loop then rewrites every bar from the start to the end.
 */
#include "charts/data/KLineCommon.h"

#include "charts/data/KLineChartEntity.h"
#include "charts/data/KLineValueText.h"
#include "charts/indicators/KLineTechResume.h"
#include "charts/params/QZTechIndexKDJModel.h"

#include <QVariant>

#include <algorithm>

qsizetype KLineCommon::_calculateKDJData(KLineChartEntity *entity, qint64 period1, qint64 period2,
                                         qint64 period3, qsizetype firstBar)
{
    QList<KLineChartRecordEntity> *bars =
        entity ? entity->recordsOf<KLineChartRecordEntity>() : nullptr;
    if (!bars)
        return 0;
    const qint64 n = std::clamp<qint64>(period1, 2, 90);
    const double m1 = double(std::clamp<qint64>(period2, 2, 30));
    const double m2 = double(std::clamp<qint64>(period3, 2, 30));
    const quint64 parameters = klineTechCarryKey({double(n), m1, m2});
    const qsizetype start =
        qz::klineTechResumeBar(*bars, firstBar, parameters, [](const KLineChartRecordEntity &bar) {
            return bar.kdjObj ? &bar.kdjObj->carry : nullptr;
        });
    const qsizetype from = qz::klineTechWindowStart(start, n);
    const BarFloats highs = _barFloats(*bars, &KLineChartRecordEntity::high, from);
    const BarFloats lows = _barFloats(*bars, &KLineChartRecordEntity::low, from);
    // Single precision is used both between bars and in the carry, so a resumed run goes on from
    // the same numbers as an unbroken one.
    float previousK = 0;
    float previousD = 0;
    if (start > 0) {
        const auto &carried = bars->at(start - 1).kdjObj->carry.values;
        previousK = float(carried[0]);
        previousD = float(carried[1]);
    }
    for (qsizetype i = start; i < bars->size(); ++i) {
        KLineChartRecordEntity &bar = (*bars)[i];
        const double close = bar.floatOf(bar.price);
        float hh = 0;
        float ll = 0;
        _windowHighLow(highs, lows, i, n, &hh, &ll);
        // A window whose high equals its low has no range to divide by and gives 0.
        const double rsv = hh != ll ? (close - double(ll)) / (double(hh) - double(ll)) * 100 : 0.0;
        double k = rsv;
        double d = rsv;
        // Bar 0 takes the raw position for both lines, so the third equals it too. Later, d uses
        // the k just computed, so the order matters: a position of 80, previous values of 50 and
        // both periods 3 give k = 60, d = 53.33 and j = 73.33.
        if (i > 0) {
            k = (rsv + double(previousK) * (m1 - 1)) / m1;
            d = (double(previousD) * (m2 - 1) + k) / m2;
        }
        const double j = 3 * k - 2 * d;
        // An existing item is reused, so the texts, date and carry are all written over in place.
        KDJItem &item = bar.kdjObj ? *bar.kdjObj : bar.kdjObj.emplace();
        item.kValue.setNumber(k);
        item.dValue.setNumber(d);
        item.jValue.setNumber(j);
        item.date = bar.date;
        previousK = float(k);
        previousD = float(d);
        bar.kdjObj->carry.mark(i, parameters);
        bar.kdjObj->carry.values = {previousK, previousD};
    }
    return start;
}

qsizetype KLineCommon::_calculateTechIndexKDJ(KLineChartEntity &entity, const QVariant &model,
                                              const std::function<void()> &refreshBlock,
                                              qsizetype firstBar)
{
    Q_UNUSED(refreshBlock);
    const QZTechIndexKDJModel kdj = model.value<QZTechIndexKDJModel>();
    // The count period sets the high-low window; the two averaging periods set the smoothing of k
    // and d, in that order.
    return _calculateKDJData(&entity, kdj.countPeriod(), kdj.movingAvgPeriod1(),
                             kdj.movingAvgPeriod2(), firstBar);
}
