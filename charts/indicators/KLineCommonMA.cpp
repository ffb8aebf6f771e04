#include "charts/data/KLineCommon.h"

#include "charts/data/KLineChartEntity.h"
#include "charts/data/KLineValueText.h"
#include "charts/indicators/KLineTechResume.h"
#include "charts/params/QZTechIndexMAModel.h"

#include <QVariant>

#include <algorithm>
#include <iterator>

namespace {

// Line `type` of MA over the bars from `start` on, going on from the running
// sum the bar before carries. `closes` holds the bars' prices from
// `start - n` on.
void klineMALine(QList<KLineChartRecordEntity> &bars, const QList<float> &closes, qint64 n, qint64 type,
                 qsizetype start)
{
    const bool carried = type >= 1 && type <= 7;
    double sum = start > 0 && carried ? bars.at(start - 1).maObj->carry.values[size_t(type - 1)] : 0;
    for (qsizetype i = start; i < bars.size(); ++i) {
        KLineChartRecordEntity &bar = bars[i];
        sum += double(closes.at(i));
        double value = 0;
        if (i < n) {
            value = sum / double(i + 1);
        } else {
            sum -= double(closes.at(i - n));
            value = sum / double(n);
        }
        if (!bar.maObj)
            bar.maObj.emplace();
        if (KLineTechText *line = bar.maObj->line(type)) {
            if (i < n - 1)
                line->setEmpty();
            else
                line->setNumber(value);
        }
        if (carried)
            bar.maObj->carry.values[size_t(type - 1)] = sum;
    }
}

qint64 klineMAPeriod(qint64 period)
{
    return std::clamp<qint64>(period, 0, 1000);
}

} // namespace

qsizetype KLineCommon::_calculaMAData(KLineChartEntity *entity, qint64 withPeriod, qint64 type,
                                      qsizetype firstBar)
{
    Q_UNUSED(firstBar);
    QList<KLineChartRecordEntity> *bars =
        entity ? entity->recordsOf<KLineChartRecordEntity>() : nullptr;
    if (!bars)
        return 0;
    // The bars carry the seven lines together: one line alone runs over all
    // bars and leaves nothing for a run of all seven to go on from.
    const qint64 period = klineMAPeriod(withPeriod);
    klineMALine(*bars, KLineCommon::_barFloats(*bars, &KLineChartRecordEntity::price, 0), period, type, 0);
    for (KLineChartRecordEntity &bar : *bars)
        bar.maObj->carry.drop();
    return 0;
}

qsizetype KLineCommon::_calculateTechIndexMA(KLineChartEntity &entity, const QVariant &model,
                                             const std::function<void()> &refreshBlock,
                                             qsizetype firstBar)
{
    Q_UNUSED(refreshBlock);
    QList<KLineChartRecordEntity> *bars = entity.recordsOf<KLineChartRecordEntity>();
    if (!bars)
        return 0;
    const QZTechIndexMAModel ma = model.value<QZTechIndexMAModel>();
    const qint64 periods[] = {
        klineMAPeriod(ma.movingAvgPeriod1()), klineMAPeriod(ma.movingAvgPeriod2()),
        klineMAPeriod(ma.movingAvgPeriod3()), klineMAPeriod(ma.movingAvgPeriod4()),
        klineMAPeriod(ma.movingAvgPeriod5()), klineMAPeriod(ma.movingAvgPeriod6()),
        klineMAPeriod(ma.movingAvgPeriod7())};
    const quint64 parameters = qz::klineTechSevenLinesKey(periods);
    const qsizetype start =
        qz::klineTechResumeBar(*bars, firstBar, parameters, [](const KLineChartRecordEntity &bar) {
            return bar.maObj ? &bar.maObj->carry : nullptr;
        });
    // The prices read once for the seven lines, as far back as the longest needs.
    const QList<float> closes = KLineCommon::_barFloats(
        *bars, &KLineChartRecordEntity::price,
        qz::klineTechWindowStart(start, *std::max_element(std::begin(periods), std::end(periods))));
    for (qint64 line = 1; line <= 7; ++line)
        klineMALine(*bars, closes, periods[line - 1], line, start);
    for (qsizetype i = start; i < bars->size(); ++i)
        (*bars)[i].maObj->carry.mark(i, parameters);
    return start;
}
