/*
 * Measures how far each bar's typical price lies from its trailing mean, scaled by the mean
 * absolute deviation. A running sum of typical prices is carried on the bars, so a run can resume
 * partway; the deviations are summed again over the window at each bar. Highs, lows and closes are
 * read once before the loop, from far enough back to serve the first window.
 */
#include "charts/data/KLineCommon.h"

#include "charts/data/KLineChartEntity.h"
#include "charts/data/KLineValueText.h"
#include "charts/indicators/KLineTechResume.h"
#include "charts/params/QZTechIndexCCIModel.h"

#include <QVariant>

#include <algorithm>
#include <cmath>

qsizetype KLineCommon::_calculateCCIData(KLineChartEntity *entity, qint64 period,
                                         qsizetype firstBar)
{
    QList<KLineChartRecordEntity> *bars =
        entity ? entity->recordsOf<KLineChartRecordEntity>() : nullptr;
    if (!bars)
        return 0;
    const qint64 n = std::clamp<qint64>(period, 2, 100);
    const quint64 parameters = klineTechCarryKey({double(n)});
    // The carry sits on the bar itself, so the lookup needs no test for a missing item.
    const qsizetype start =
        qz::klineTechResumeBar(*bars, firstBar, parameters,
                               [](const KLineChartRecordEntity &bar) { return &bar.cciCarry; });
    const qsizetype from = qz::klineTechWindowStart(start, n);
    const BarFloats highs = _barFloats(*bars, &KLineChartRecordEntity::high, from);
    const BarFloats lows = _barFloats(*bars, &KLineChartRecordEntity::low, from);
    const BarFloats closes = _barFloats(*bars, &KLineChartRecordEntity::price, from);
    // The running sum adds and later subtracts this same double value; mixing in the
    // single-precision form would leave a residue in the sum.
    const auto typical = [&](qsizetype j) {
        return (double(lows.at(j)) + double(highs.at(j)) + double(closes.at(j))) / 3;
    };
    // The deviation takes the typical price as single-precision arithmetic gives it.
    const auto typicalSingle = [&](qsizetype j) {
        return double((highs.at(j) + lows.at(j) + closes.at(j)) / 3.0f);
    };
    double sum = start > 0 ? bars->at(start - 1).cciCarry.values[0] : 0;
    for (qsizetype i = start; i < bars->size(); ++i) {
        const double tp = typical(i);
        sum += tp;
        if (i >= n)
            sum -= typical(i - n);
        const qint64 count = std::min<qint64>(i + 1, n);
        const double mean = sum / double(count);
        double deviations = 0;
        // Each bar has a new mean, so every deviation in the window changes and none can be
        // reused.
        for (qsizetype j = i < n ? 0 : i - n + 1; j <= i; ++j)
            deviations += std::fabs(typicalSingle(j) - mean);
        const double md = deviations / double(count);
        KLineChartRecordEntity &bar = (*bars)[i];
        // Typical prices 10, 11, 15 with n = 3 give mean 12, mean deviation 2 and a result of 3 /
        // 0.03 = 100. A window with no deviation gives 0, and the first n - 1 bars stay blank.
        bar.CCI = i < n - 1 ? KLineTechText(QStringLiteral(""))
                            : KLineTechText::number(md != 0 ? (tp - mean) / (md * 0.015) : 0.0);
        bar.cciCarry.mark(i, parameters);
        bar.cciCarry.values[0] = sum;
    }
    return start;
}

qsizetype KLineCommon::_calculateTechIndexCCI(KLineChartEntity &entity, const QVariant &model,
                                              const std::function<void()> &refreshBlock,
                                              qsizetype firstBar)
{
    Q_UNUSED(refreshBlock);
    return _calculateCCIData(&entity, model.value<QZTechIndexCCIModel>().countPeriod(), firstBar);
}
