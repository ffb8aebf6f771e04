/*
 * Works out two WR values per bar, each placing the bar's price within the high-low range of its
 * own period. _calculateTechIndexWR unpacks the model, and _calculateWRData finds the resume bar,
 * loads highs and lows as floats once, and scans the window anew for each bar and period. No
 * running state passes between bars, so the carry mark only proves that earlier values belong to
 * the same periods.
 */
#include "charts/data/KLineCommon.h"

#include "charts/data/KLineChartEntity.h"
#include "charts/data/KLineValueText.h"
#include "charts/indicators/KLineTechResume.h"
#include "charts/params/QZTechIndexWRModel.h"

#include <QVariant>

qsizetype KLineCommon::_calculateWRData(KLineChartEntity *entity, qint64 period1, qint64 period2,
                                        double limitUp, double limitDown, qsizetype firstBar)
{
    // The limits only place the chart's guide lines.
    Q_UNUSED(limitUp);
    Q_UNUSED(limitDown);
    QList<KLineChartRecordEntity> *bars =
        entity ? entity->recordsOf<KLineChartRecordEntity>() : nullptr;
    if (!bars)
        return 0;
    // Returning the size says that no bar was written; the bars keep whatever wrObj they had.
    if (bars->isEmpty() || period1 < 1 || period2 < 1)
        return bars->size();
    // The limits stay out of the key, so moving a guide line does not force the values to be
    // worked out again.
    const quint64 parameters = klineTechCarryKey({double(period1), double(period2)});
    const qsizetype start =
        qz::klineTechResumeBar(*bars, firstBar, parameters, [](const KLineChartRecordEntity &bar) {
            return bar.wrObj ? &bar.wrObj->carry : nullptr;
        });
    // The longer period decides how far back to load, so both windows of the first bar are
    // covered.
    const qsizetype from = qz::klineTechWindowStart(start, std::max(period1, period2));
    const BarFloats highs = _barFloats(*bars, &KLineChartRecordEntity::high, from);
    const BarFloats lows = _barFloats(*bars, &KLineChartRecordEntity::low, from);
    const auto wrOf = [&](qsizetype i, qint64 n, double close) {
        float hh = 0;
        float ll = 0;
        _windowHighLow(highs, lows, i, n, &hh, &ll);
        // With a high of 20, a low of 10 and a close of 12 this gives 80; a close at the high
        // gives 0, at the low 100. A flat window answers 0 instead of dividing by zero.
        return hh != ll ? (double(hh) - close) * 100 / (double(hh) - double(ll)) : 0.0;
    };
    for (qsizetype i = start; i < bars->size(); ++i) {
        KLineChartRecordEntity &bar = (*bars)[i];
        const double close = bar.floatOf(bar.price);
        WRItem &item = bar.wrObj.emplace(
            WRItem::wrItemWith(KLineValueText::techValue(wrOf(i, period1, close)),
                               KLineValueText::techValue(wrOf(i, period2, close))));
        item.carry.mark(i, parameters);
    }
    return start;
}

qsizetype KLineCommon::_calculateTechIndexWR(KLineChartEntity &entity, const QVariant &model,
                                             const std::function<void()> &refreshBlock,
                                             qsizetype firstBar)
{
    Q_UNUSED(refreshBlock);
    const QZTechIndexWRModel wr = model.value<QZTechIndexWRModel>();
    return _calculateWRData(&entity, wr.countPeriod1(), wr.countPeriod2(), double(wr.upperValue()),
                            double(wr.lowerValue()), firstBar);
}
