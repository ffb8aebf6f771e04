/*
 * Computes a middle line and two bands around it from the closes of a trailing window. The running
 * sum of closes passes from bar to bar through the carry, while the deviation is worked out afresh
 * for each bar. A run starts at the bar the resume helper gives and rewrites the items from there
 * to the end.
 */
#include "charts/data/KLineCommon.h"

#include "charts/data/KLineChartEntity.h"
#include "charts/data/KLineValueText.h"
#include "charts/indicators/KLineTechResume.h"
#include "charts/params/QZTechIndexBOLLModel.h"

#include <QVariant>

#include <algorithm>

#include <cmath>

qsizetype KLineCommon::_calculateBollData(KLineChartEntity *entity, qint64 period, qint64 times,
                                          qsizetype firstBar)
{
    QList<KLineChartRecordEntity> *bars =
        entity ? entity->recordsOf<KLineChartRecordEntity>() : nullptr;
    if (!bars)
        return 0;
    const qint64 n = std::clamp<qint64>(period, 2, 999);
    const double multiple = double(times);
    // The multiple belongs in the key although the sum does not depend on it: the bands already
    // written do.
    const quint64 parameters = klineTechCarryKey({double(n), multiple});
    const qsizetype start =
        qz::klineTechResumeBar(*bars, firstBar, parameters, [](const KLineChartRecordEntity &bar) {
            return bar.bollObj ? &bar.bollObj->carry : nullptr;
        });
    const BarFloats closes =
        _barFloats(*bars, &KLineChartRecordEntity::price, qz::klineTechWindowStart(start, n));
    double sum = start > 0 ? bars->at(start - 1).bollObj->carry.values[0] : 0;
    for (qsizetype i = start; i < bars->size(); ++i) {
        sum += double(closes.at(i));
        double mean = 0;
        // Early bars average what there is: bar 3 divides by 4. From bar n on, the close n bars
        // back leaves the sum first.
        if (i < n) {
            mean = sum / double(i + 1);
        } else {
            sum -= double(closes.at(i - n));
            mean = sum / double(n);
        }
        const qsizetype windowStart = i < n ? 0 : i - n + 1;
        double squares = 0;
        // The mean moves with each bar, so the squares cannot be rolled on; the work grows with
        // bars times n.
        for (qsizetype j = windowStart; j <= i; ++j) {
            const double deviation = double(closes.at(j)) - mean;
            squares += deviation * deviation;
        }
        const qint64 count = qMin<qint64>(i + 1, n);
        // This divides by the count, not the count less one, and takes the root in single
        // precision. Closes 1, 2, 3 with n = 3 give mean 2 and deviation about 0.816; a multiple
        // of 2 puts the bands near 3.63 and 0.37.
        const double deviation = double(std::sqrt(float(squares / double(count))));
        const double width = deviation * multiple;
        // The first n - 1 bars get empty texts but still store their sum below, which the next
        // bars build on.
        BollItem &item = (*bars)[i].bollObj.emplace(
            i < n - 1
                ? BollItem::bollWithMid(QStringLiteral(""), QStringLiteral(""), QStringLiteral(""))
                : BollItem::bollWithMid(KLineValueText::techValue(mean),
                                        KLineValueText::techValue(mean + width),
                                        KLineValueText::techValue(mean - width)));
        item.carry.mark(i, parameters);
        item.carry.values[0] = sum;
    }
    return start;
}

qsizetype KLineCommon::_calculateTechIndexBOLL(KLineChartEntity &entity, const QVariant &model,
                                               const std::function<void()> &refreshBlock,
                                               qsizetype firstBar)
{
    Q_UNUSED(refreshBlock);
    const QZTechIndexBOLLModel boll = model.value<QZTechIndexBOLLModel>();
    return _calculateBollData(&entity, boll.countPeriod(), boll.stdMultiple(), firstBar);
}
