/*
 * Writes each bar's momentum, its price less the price n bars earlier, together with the mean of
 * the last m momentum values. The mean is a running sum that passes from bar to bar through the
 * carry, so a pass can begin in the middle of the list. The entry point only supplies the two
 * periods from the model.
 */
#include "charts/data/KLineCommon.h"

#include "charts/data/KLineChartEntity.h"
#include "charts/data/KLineValueText.h"
#include "charts/indicators/KLineTechResume.h"
#include "charts/indicators/QZTrailingMean.h"
#include "charts/params/QZTechIndexMTMModel.h"

#include <QVariant>

#include <algorithm>

qsizetype KLineCommon::_calculateMTMData(KLineChartEntity *entity, qint64 countPeriod,
                                         qint64 movingAveragePeriod, qsizetype firstBar)
{
    QList<KLineChartRecordEntity> *bars =
        entity ? entity->recordsOf<KLineChartRecordEntity>() : nullptr;
    if (!bars)
        return 0;
    const qint64 n = std::clamp<qint64>(countPeriod, 2, 120);
    const qint64 m = std::clamp<qint64>(movingAveragePeriod, 2, 60);
    const quint64 parameters = klineTechCarryKey({double(n), double(m)});
    const qsizetype start =
        qz::klineTechResumeBar(*bars, firstBar, parameters, [](const KLineChartRecordEntity &bar) {
            return bar.mtmObj ? &bar.mtmObj->carry : nullptr;
        });
    qz::QZTrailingMean mtmMean(m, start > 0 ? bars->at(start - 1).mtmObj->carry.values[0] : 0);
    // Earlier momentum is read back from the items, in the form techValue gave it, so bars before
    // the start must still hold theirs.
    const auto keptMtm = [bars](qsizetype j) {
        return KLineValueText::floatValue(bars->at(j).mtmObj->mtm);
    };
    for (qsizetype i = start; i < bars->size(); ++i) {
        // With n = 12, bar 5 is measured against bar 0 and bar 20 against bar 8.
        KLineChartRecordEntity &bar = (*bars)[i];
        // Before bar n the momentum is taken against bar 0.
        const double mtm = bar.floatOf(bar.price) -
                           KLineValueText::floatValue(bars->at(i < n ? 0 : i - n).price);
        // This runs before bar i gets its new item, so the current value is handed over directly.
        const double mtmMa = mtmMean.add(i, mtm, keptMtm);
        // The mean stays blank until m values exist: with m = 6, bars 0 to 4 are blank and bar 5
        // shows the first.
        MTMItem &item = bar.mtmObj.emplace(
            MTMItem::mtmWith(KLineValueText::techValue(mtm),
                             i < m - 1 ? QStringLiteral("") : KLineValueText::techValue(mtmMa)));
        item.carry.mark(i, parameters);
        item.carry.values[0] = mtmMean.sum();
    }
    return start;
}

qsizetype KLineCommon::_calculateTechIndexMTM(KLineChartEntity &entity, const QVariant &model,
                                              const std::function<void()> &refreshBlock,
                                              qsizetype firstBar)
{
    Q_UNUSED(refreshBlock);
    const QZTechIndexMTMModel mtm = model.value<QZTechIndexMTMModel>();
    return _calculateMTMData(&entity, mtm.countPeriod(), mtm.movingAveragePeriod(), firstBar);
}
