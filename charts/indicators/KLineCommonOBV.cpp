/*
 * Keeps a running volume total that grows when a bar closes above its yClose and shrinks when it
 * closes below, and writes that total with its trailing mean over n bars. Both the total and the
 * mean's sum travel in the carry, because the total depends on the whole history and cannot be
 * rebuilt from a window.
 */
#include "charts/data/KLineCommon.h"

#include "charts/data/KLineChartEntity.h"
#include "charts/data/KLineValueText.h"
#include "charts/indicators/KLineTechResume.h"
#include "charts/indicators/QZTrailingMean.h"
#include "charts/params/QZTechIndexOBVModel.h"

#include <QVariant>

#include <algorithm>

qsizetype KLineCommon::_calculateOBVData(KLineChartEntity *entity, qint64 countPeriod,
                                         qsizetype firstBar)
{
    QList<KLineChartRecordEntity> *bars =
        entity ? entity->recordsOf<KLineChartRecordEntity>() : nullptr;
    if (!bars)
        return 0;
    const qint64 n = std::clamp<qint64>(countPeriod, 2, 100);
    const quint64 parameters = klineTechCarryKey({double(n)});
    const qsizetype start =
        qz::klineTechResumeBar(*bars, firstBar, parameters, [](const KLineChartRecordEntity &bar) {
            return bar.obvObj ? &bar.obvObj->carry : nullptr;
        });
    // A pass from bar 0 starts with total and sum at zero. The array is a named local because
    // carried refers to it.
    const std::array<double, 2> none{};
    const std::array<double, 2> &carried =
        start > 0 ? bars->at(start - 1).obvObj->carry.values : none;
    double obv = carried[0];
    qz::QZTrailingMean obvMean(n, carried[1]);
    const auto keptObv = [bars](qsizetype j) {
        return KLineValueText::doubleValue(bars->at(j).obvObj->obv);
    };
    for (qsizetype i = start; i < bars->size(); ++i) {
        KLineChartRecordEntity &bar = (*bars)[i];
        const double volume = bar.doubleOf(bar.volume);
        // Both prices are compared in single precision, so a difference too small for a float
        // counts as unchanged.
        const float close = float(bar.floatOf(bar.price));
        const float previousClose = float(bar.floatOf(bar.yClose));
        // From a total of 1000, a volume of 300 gives 1300 on a rise, 700 on a fall and leaves
        // 1000 when equal.
        if (close > previousClose)
            obv += volume;
        else if (!(close == previousClose))
            obv -= volume; // below, or not comparable
        const double obvMa = obvMean.add(i, obv, keptObv);
        OBVItem &item = bar.obvObj.emplace(OBVItem::obvItemWith(
            KLineValueText::techValue(obv),
            i < n - 1 ? QStringLiteral("") : KLineValueText::techValue(obvMa)));
        item.carry.mark(i, parameters);
        // The carry holds the total as a number, so resuming does not depend on the text shown.
        item.carry.values = {obv, obvMean.sum()};
    }
    return start;
}

qsizetype KLineCommon::_calculateTechIndexOBV(KLineChartEntity &entity, const QVariant &model,
                                              const std::function<void()> &refreshBlock,
                                              qsizetype firstBar)
{
    Q_UNUSED(refreshBlock);
    return _calculateOBVData(&entity, model.value<QZTechIndexOBVModel>().countPeriod(), firstBar);
}
