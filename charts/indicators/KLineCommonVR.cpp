/*
 * Writes a volume ratio per bar, comparing the volume of rising bars with that of falling bars
 * over the last n, and its trailing mean over m bars. Volumes are summed in three groups by price
 * move; a bar enters its group when reached and leaves it n bars later. The sums are rebuilt from
 * the bars before the start, while the mean's sum and each bar's ratio are kept in the carry.
 */
#include "charts/data/KLineCommon.h"

#include "charts/data/KLineChartEntity.h"
#include "charts/data/KLineValueText.h"
#include "charts/indicators/KLineTechResume.h"
#include "charts/indicators/QZTrailingMean.h"
#include "charts/params/QZTechIndexVRModel.h"

#include <QVariant>

#include <algorithm>

qsizetype KLineCommon::_calculateVRData(KLineChartEntity *entity, qint64 period, qint64 peroidMa,
                                        qsizetype firstBar)
{
    QList<KLineChartRecordEntity> *bars =
        entity ? entity->recordsOf<KLineChartRecordEntity>() : nullptr;
    if (!bars)
        return 0;
    // A period below 1 writes nothing and returns the index past the last bar.
    if (period < 1 || peroidMa < 1)
        return bars->size();
    const qint64 n = period;
    const qint64 m = peroidMa;
    const quint64 parameters = klineTechCarryKey({double(n), double(m)});
    const qsizetype start =
        qz::klineTechResumeBar(*bars, firstBar, parameters, [](const KLineChartRecordEntity &bar) {
            return bar.vrObj ? &bar.vrObj->carry : nullptr;
        });
    // The enumerators double as indexes into sums, so their number must match its size.
    enum class Move { Up, Down, Flat };
    // Bar 0 has no previous close of its own here: it counts as unchanged.
    const auto moveOf = [bars](qsizetype j) {
        // A bar must land in the same group on leaving as on entering, so this depends on nothing
        // but the bar and its index. A nan price compares neither way and counts as Flat.
        const KLineChartRecordEntity &bar = bars->at(j);
        const float close = float(bar.floatOf(bar.price));
        const float reference = j == 0 ? close : float(bar.floatOf(bar.yClose));
        return close > reference ? Move::Up : (close < reference ? Move::Down : Move::Flat);
    };
    const auto volume = [bars](qsizetype j) {
        return KLineValueText::longLongValue(bars->at(j).volume);
    };
    // Whole volumes by Move: the window before the start gives them exactly.
    qint64 sums[3] = {0, 0, 0};
    for (qsizetype j = qz::klineTechWindowStart(start, n); j < start; ++j)
        sums[int(moveOf(j))] += volume(j);
    // Each bar keeps its VR in single precision: the mean's outgoing value.
    const auto keptVr = [bars](qsizetype j) { return bars->at(j).vrObj->carry.values[1]; };
    qz::QZTrailingMean vrMean(m, start > 0 ? bars->at(start - 1).vrObj->carry.values[0] : 0);
    for (qsizetype i = start; i < bars->size(); ++i) {
        sums[int(moveOf(i))] += volume(i);
        if (i >= n)
            sums[int(moveOf(i - n))] -= volume(i - n);
        // While the window fills, the divisor is the number of bars so far: with n = 26, bar 4
        // divides by 5.
        const double count = double(std::min<qint64>(i + 1, n));
        const double uv = double(sums[int(Move::Up)]) / count;
        const double dv = double(sums[int(Move::Down)]) / count;
        const double pv = double(sums[int(Move::Flat)]) / count;
        const double denominator = 2 * dv + pv;
        // With uv 300, dv 100 and pv 200 this is 800 * 100 / 400 = 200. A window with rising
        // volume alone has a zero denominator and gives 0.
        const double vr = denominator != 0 ? (2 * uv + pv) * 100 / denominator : 0.0;
        KLineChartRecordEntity &bar = (*bars)[i];
        // The fresh item must exist before its carry is filled, and the ratio is stored before the
        // mean is advanced.
        bar.vrObj.emplace();
        bar.vrObj->carry.values[1] = double(float(vr));
        const double vrMa = vrMean.add(i, vr, keptVr);
        VRItem &item = *bar.vrObj;
        item.vr.setNumber(vr);
        // The mean is blank until m ratios exist, so with m = 6 it first shows on bar 5.
        item.vrMa = i < m - 1 ? KLineTechText(QStringLiteral("")) : KLineTechText::number(vrMa);
        item.carry.mark(i, parameters);
        // Slot 0 holds the mean's sum for the next resume, and slot 1 already holds the ratio.
        item.carry.values[0] = vrMean.sum();
    }
    return start;
}

qsizetype KLineCommon::_calculateTechIndexVR(KLineChartEntity &entity, const QVariant &model,
                                             const std::function<void()> &refreshBlock,
                                             qsizetype firstBar)
{
    Q_UNUSED(refreshBlock);
    const QZTechIndexVRModel vr = model.value<QZTechIndexVRModel>();
    return _calculateVRData(&entity, vr.countPeriod(), vr.movingAveragePeriod(), firstBar);
}
