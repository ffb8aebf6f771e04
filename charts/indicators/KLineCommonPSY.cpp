/*
 * Writes the percentage of the last n bars that closed above their yClose, and the trailing mean
 * of that percentage over m bars. The count of rising bars slides along the list: each new bar
 * enters and the one n places back leaves. Only the mean's sum is carried between passes, since
 * the count is rebuilt from the bars before the start.
 */
#include "charts/data/KLineCommon.h"

#include "charts/data/KLineChartEntity.h"
#include "charts/data/KLineValueText.h"
#include "charts/indicators/KLineTechResume.h"
#include "charts/indicators/QZTrailingMean.h"
#include "charts/params/QZTechIndexPSYModel.h"

#include <QVariant>

#include <algorithm>

qsizetype KLineCommon::_calculatePSYData(KLineChartEntity *entity, qint64 period, qint64 peroidMa,
                                         qsizetype firstBar)
{
    QList<KLineChartRecordEntity> *bars =
        entity ? entity->recordsOf<KLineChartRecordEntity>() : nullptr;
    if (!bars)
        return 0;
    // Periods are refused here rather than clamped, as n divides below. The list's size is
    // returned, an index past the last bar, and nothing is written.
    if (period < 1 || peroidMa < 1)
        return bars->size();
    const qint64 n = period;
    const qint64 m = peroidMa;
    const quint64 parameters = klineTechCarryKey({double(n), double(m)});
    const qsizetype start =
        qz::klineTechResumeBar(*bars, firstBar, parameters, [](const KLineChartRecordEntity &bar) {
            return bar.psyObj ? &bar.psyObj->carry : nullptr;
        });
    // A bar equal to its yClose is no rise, nor is one where either price is nan.
    const auto rose = [bars](qsizetype j) {
        const KLineChartRecordEntity &bar = bars->at(j);
        return float(bar.floatOf(bar.price)) >
               float(bar.floatOf(bar.yClose));
    };
    // A count: the window before the start gives it exactly.
    qint64 ups = 0;
    for (qsizetype j = qz::klineTechWindowStart(start, n); j < start; ++j)
        ups += rose(j) ? 1 : 0;
    qz::QZTrailingMean psyMean(m, start > 0 ? bars->at(start - 1).psyObj->carry.values[0] : 0);
    const auto keptPsy = [bars](qsizetype j) {
        return KLineValueText::floatValue(bars->at(j).psyObj->psy);
    };
    for (qsizetype i = start; i < bars->size(); ++i) {
        KLineChartRecordEntity &bar = (*bars)[i];
        ups += rose(i) ? 1 : 0;
        // With n = 12, bar 0 leaves when bar 12 enters, so the window holds bars 1 to 12.
        if (i >= n)
            ups -= rose(i - n) ? 1 : 0;
        // Always over n, also while the window fills.
        const double psy = double(ups) / double(n) * 100;
        // Three rises in the first five bars give 25 with n = 12, not 60.
        const double psyMa = psyMean.add(i, psy, keptPsy);
        // The mean is blank on the first m - 1 bars, while its window is still short.
        PSYItem &item = bar.psyObj.emplace(PSYItem::psyItemWith(
            KLineValueText::techValue(psy),
            i < m - 1 ? QStringLiteral("") : KLineValueText::techValue(psyMa)));
        item.carry.mark(i, parameters);
        item.carry.values[0] = psyMean.sum();
    }
    return start;
}

qsizetype KLineCommon::_calculateTechIndexPSY(KLineChartEntity &entity, const QVariant &model,
                                              const std::function<void()> &refreshBlock,
                                              qsizetype firstBar)
{
    Q_UNUSED(refreshBlock);
    const QZTechIndexPSYModel psy = model.value<QZTechIndexPSYModel>();
    return _calculatePSYData(&entity, psy.countPeriod(), psy.movingAveragePeriod(), firstBar);
}
