/*
 * Computes a volume-weighted measure of price movement and a trailing mean of it. Each bar's move
 * in high plus low is scaled by relative volume and relative range to a raw value; the mean of the
 * raw values is the first line, and the mean of that line the second. Three running sums and each
 * bar's two outgoing values are carried in its item, so a run can resume partway. The volume sum
 * is not carried but added up again from the bars before the start.
 */
#include "charts/data/KLineCommon.h"

#include "charts/data/KLineChartEntity.h"
#include "charts/data/KLineValueText.h"
#include "charts/indicators/KLineTechResume.h"
#include "charts/indicators/QZTrailingMean.h"
#include "charts/params/QZTechIndexEMVModel.h"

#include <QVariant>

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

// A float volume truncated toward zero, saturating where no integer holds it.
qint64 klineEmvWholeVolume(double volume)
{
    // A qint64 ends near 9.223e18 and casting a larger double is undefined, so the limit sits a
    // little below. The NaN test comes first because NaN fails both comparisons and would reach
    // the cast.
    constexpr double kLimit = 9.2e18;
    if (std::isnan(volume))
        return 0;
    if (volume >= kLimit)
        return std::numeric_limits<qint64>::max();
    if (volume <= -kLimit)
        return std::numeric_limits<qint64>::min();
    return qint64(volume);
}

} // namespace

qsizetype KLineCommon::_calculateEMVData(KLineChartEntity *entity, qint64 movingPeriod1,
                                         qint64 movingPeriod2, qsizetype firstBar)
{
    QList<KLineChartRecordEntity> *bars =
        entity ? entity->recordsOf<KLineChartRecordEntity>() : nullptr;
    if (!bars)
        return 0;
    const qint64 n = std::clamp<qint64>(movingPeriod1, 2, 90);
    const qint64 m = std::clamp<qint64>(movingPeriod2, 2, 60);
    // An index weighs its moves by turnover, in and out of the window alike.
    KLineBarText KLineChartRecordEntity::*volumeField =
        entity->stockType == 1 ? &KLineChartRecordEntity::amount : &KLineChartRecordEntity::volume;
    // The stock type is part of the key because it picks the field the weights come from.
    const quint64 parameters =
        klineTechCarryKey({double(n), double(m), double(entity->stockType == 1)});
    const qsizetype start =
        qz::klineTechResumeBar(*bars, firstBar, parameters, [](const KLineChartRecordEntity &bar) {
            return bar.emvObj ? &bar.emvObj->carry : nullptr;
        });
    const auto volume = [&](qsizetype j) {
        return klineEmvWholeVolume(KLineValueText::floatValue(bars->at(j).*volumeField));
    };
    const auto high = [bars](qsizetype j) { return KLineValueText::floatValue(bars->at(j).high); };
    const auto low = [bars](qsizetype j) { return KLineValueText::floatValue(bars->at(j).low); };

    // Whole volumes: the window before the start gives their sum exactly.
    qint64 volumeSum = 0;
    // This stops before start: the main loop adds each bar itself, then takes off the bar n places
    // back.
    for (qsizetype j = qz::klineTechWindowStart(start, n); j < start; ++j)
        volumeSum += volume(j);
    const auto range = [&](qsizetype j) { return high(j) - low(j); };
    const std::array<double, 5> none{};
    const std::array<double, 5> &carried =
        start > 0 ? bars->at(start - 1).emvObj->carry.values : none;
    qz::QZTrailingMean rangeMean(n, carried[0]);
    qz::QZTrailingMean rawMean(n, carried[1]);
    // Each bar keeps its raw value in single precision, and its EMV as its
    // text reads before the warm-up blanks it: the means' outgoing values.
    const auto keptRaw = [bars](qsizetype j) { return bars->at(j).emvObj->carry.values[3]; };
    qz::QZTrailingMean emvMean(m, carried[2]);
    const auto keptEmv = [bars](qsizetype j) { return bars->at(j).emvObj->carry.values[4]; };
    for (qsizetype i = start; i < bars->size(); ++i) {
        const qint64 count = std::min<qint64>(i + 1, n);
        const qint64 v = volume(i);
        volumeSum += v;
        if (i >= n)
            volumeSum -= volume(i - n);
        // The average volume of the window over this bar's own, so quiet bars weigh more. Volumes
        // 100 and 300 with n = 2 give 200 / 300, about 0.67, at the second bar; a bar without
        // volume gives 0.
        const double volumeRatio = v != 0 ? (double(volumeSum) / double(count)) / double(v) : 0.0;

        const double h = high(i);
        const double l = low(i);
        // A bar at H + L = 0 moves nothing, so no inf or nan enters the sums.
        double mm = 0;
        // The move is a percentage of this bar's high plus low: from 18 to 20 it is 2 * 100 / 20 =
        // 10. Bar 0 has no earlier bar and stays at 0.
        if (i > 0 && h + l != 0)
            mm = ((h + l) - (high(i - 1) + low(i - 1))) * 100 / (h + l);

        const double meanRange = rangeMean.add(i, h - l, range);

        // A mean range of 0 gives a raw value of 0 instead of a division by zero.
        const double raw = meanRange != 0 ? (h - l) * (volumeRatio * mm) / meanRange : 0.0;
        // The new item must exist before the raw value is stored, and the later means read these
        // kept values back once this bar leaves their windows.
        EMVItem &item = (*bars)[i].emvObj.emplace();
        item.carry.values[3] = double(float(raw));
        const double emv = rawMean.add(i, raw, keptRaw);
        const KLineTechText emvText = KLineTechText::number(emv);
        // The number is read back from its text, even on bars whose visible text is blanked below.
        item.carry.values[4] = KLineValueText::floatValue(emvText);

        const double emva = emvMean.add(i, emv, keptEmv);
        // With n = 14 and m = 9 the first line shows from bar 26 and the second from bar 34, when
        // nine shown values, bars 26 to 34, stand behind it.
        item.emv = i <= 2 * n - 3 ? KLineTechText(QStringLiteral("")) : emvText;
        item.emva = i < m + 2 * n - 3 ? KLineTechText(QStringLiteral("")) : KLineTechText::number(emva);
        item.carry.mark(i, parameters);
        item.carry.values[0] = rangeMean.sum();
        item.carry.values[1] = rawMean.sum();
        item.carry.values[2] = emvMean.sum();
    }
    return start;
}

qsizetype KLineCommon::_calculateTechIndexEMV(KLineChartEntity &entity, const QVariant &model,
                                              const std::function<void()> &refreshBlock,
                                              qsizetype firstBar)
{
    Q_UNUSED(refreshBlock);
    const QZTechIndexEMVModel emv = model.value<QZTechIndexEMVModel>();
    return _calculateEMVData(&entity, emv.movingAvgPeriod1(), emv.movingAvgPeriod2(), firstBar);
}
