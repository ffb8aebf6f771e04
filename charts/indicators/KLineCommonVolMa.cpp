/*
 * Works out three moving averages of the volume with sliding whole-number sums and writes them
 * into the bars' volMaObj. The model's periods pass from _calculateTechIndexVOL to
 * _calculateVolMaDatas, which clamps them, finds the bar to resume from and hands the range to
 * klineTechVolumeAverages. Written bars are marked with their index and a key of the periods; a
 * later run resumes behind a bar only when that mark matches, else it starts again at bar 0.
 */
#include "charts/data/KLineCommon.h"

#include "charts/data/KLineChartEntity.h"
#include "charts/data/KLineValueText.h"
#include "charts/indicators/KLineTechResume.h"
#include "charts/params/QZTechIndexVOLModel.h"

#include <QVariant>

#include <algorithm>
#include <vector>

namespace qz {

std::array<qint64, 3> klineTechVolumePeriods(qint64 period1, qint64 period2, qint64 period3)
{
    return {std::clamp<qint64>(period1, 2, 500), std::clamp<qint64>(period2, 2, 500),
            std::clamp<qint64>(period3, 2, 500)};
}

void klineTechVolumeAverages(QList<KLineChartRecordEntity> &datas,
                             const std::array<qint64, 3> &periods, qsizetype start,
                             quint64 parameters, qsizetype end)
{
    // The cap matters for a windowOnly run near the newest bar, where start plus the longest
    // period can pass the end of the list.
    end = end < 0 ? datas.size() : std::min(end, datas.size());
    // Each volume is read once; the outgoing one is the same reading. The
    // sums are whole numbers, so the window before the start gives them exactly.
    const qsizetype from = klineTechWindowStart(start, std::ranges::max(periods));
    // Sized for the whole list so that a volume keeps its bar's index; slots before from stay 0
    // and are never read.
    std::vector<qint64> volumes(size_t(datas.size()), 0);
    for (qsizetype i = from; i < end; ++i)
        volumes[size_t(i)] = KLineValueText::longLongValue(datas.at(i).volume);
    qint64 sums[3] = {0, 0, 0};
    // With start 10 and period 5 the sum begins as bars 5 to 9; the main loop then adds bar 10 and
    // takes out bar 5.
    for (int k = 0; k < 3; ++k) {
        for (qsizetype j = klineTechWindowStart(start, periods[k]); j < start; ++j)
            sums[k] += volumes[size_t(j)];
    }
    for (qsizetype i = start; i < end; ++i) {
        VolMAItem &item = datas[i].volMaObj.emplace();
        KLineTechText *averages[3] = {&item.ma1, &item.ma2, &item.ma3};
        for (int k = 0; k < 3; ++k) {
            sums[k] += volumes[size_t(i)];
            qint64 average = 0;
            // With period 5, bars 0 to 3 end up blank, bar 4 divides by i + 1 = 5, and bar 5 is
            // the first to drop a volume. The division cuts the fraction: 32 over 5 gives 6.
            if (i >= periods[k]) {
                sums[k] -= volumes[size_t(i - periods[k])];
                average = sums[k] / periods[k];
            } else {
                average = sums[k] / qint64(i + 1);
            }
            if (i < periods[k] - 1)
                averages[k]->setEmpty();
            else
                averages[k]->setInteger(average);
        }
        item.carry.mark(i, parameters);
    }
}

} // namespace qz

qsizetype KLineCommon::_calculateVolMaDatas(QList<KLineChartRecordEntity> &datas, qint64 period1,
                                            qint64 period2, qint64 period3, qsizetype firstBar,
                                            bool windowOnly)
{
    const std::array<qint64, 3> periods = qz::klineTechVolumePeriods(period1, period2, period3);
    // The key uses the clamped periods, so settings that clamp alike, such as 1 and 2, share
    // carried values.
    const quint64 parameters =
        klineTechCarryKey({double(periods[0]), double(periods[1]), double(periods[2])});
    const qsizetype start =
        qz::klineTechResumeBar(datas, firstBar, parameters, [](const KLineChartRecordEntity &bar) {
            return bar.volMaObj ? &bar.volMaObj->carry : nullptr;
        });
    // A window of whole numbers past the first changed bar sees none of the change.
    const qsizetype end = windowOnly && start == firstBar ? start + std::ranges::max(periods) : -1;
    // With start 100 and a longest period of 60, end is 160: bar 159 still has bar 100 in its
    // window, bar 160 does not. If start fell back to 0 from a later firstBar, end is -1 and the
    // run goes to the last bar.
    qz::klineTechVolumeAverages(datas, periods, start, parameters, end);
    return start;
}

qsizetype KLineCommon::_calculateTechIndexVOL(KLineChartEntity &entity, const QVariant &model,
                                              const std::function<void()> &refreshBlock,
                                              qsizetype firstBar)
{
    Q_UNUSED(refreshBlock);
    QList<KLineChartRecordEntity> *bars = entity.recordsOf<KLineChartRecordEntity>();
    if (!bars)
        return 0;
    const QZTechIndexVOLModel vol = model.value<QZTechIndexVOLModel>();
    return _calculateVolMaDatas(*bars, vol.movingAvgPeriod1(), vol.movingAvgPeriod2(),
                                vol.movingAvgPeriod3(), firstBar);
}
