#include "charts/data/KLineCommon.h"

#include "charts/data/KLineChartEntity.h"
#include "charts/data/KLineValueText.h"
#include "charts/indicators/KLineMAChange.h"
#include "charts/indicators/KLineTechResume.h"
#include "charts/params/QZTechIndexMAModel.h"

#include <QVariant>

#include <algorithm>
#include <array>
#include <iterator>

namespace {

// Bar i of line `type` of MA: the running sum goes on from the bar before
// and the value is written. `closes` holds the bars' prices at least from
// i - n on.
void klineMAStep(MAItem &item, const KLineCommon::BarFloats &closes, qint64 n, qint64 type,
                 qsizetype i, double &sum)
{
    sum += double(closes.at(i));
    double value = 0;
    if (i < n) {
        value = sum / double(i + 1);
    } else {
        sum -= double(closes.at(i - n));
        value = sum / double(n);
    }
    if (KLineTechText *line = item.line(type)) {
        if (i < n - 1)
            line->setEmpty();
        else
            line->setNumber(value);
    }
    if (type >= 1 && type <= 7)
        item.carry.values[size_t(type - 1)] = sum;
}

// Line `type` of MA over the bars from `start` on, going on from the running
// sum the bar before carries. `closes` holds the bars' prices from
// `start - n` on.
void klineMALine(QList<KLineChartRecordEntity> &bars, const KLineCommon::BarFloats &closes,
                 qint64 n, qint64 type, qsizetype start)
{
    const bool carried = type >= 1 && type <= 7;
    double sum = start > 0 && carried ? bars.at(start - 1).maObj->carry.values[size_t(type - 1)] : 0;
    for (qsizetype i = start; i < bars.size(); ++i) {
        KLineChartRecordEntity &bar = bars[i];
        if (!bar.maObj)
            bar.maObj.emplace();
        klineMAStep(*bar.maObj, closes, n, type, i, sum);
    }
}

qint64 klineMAPeriod(qint64 period)
{
    return std::clamp<qint64>(period, 0, 1000);
}

std::array<qint64, 7> klineMAPeriods(const QZTechIndexMAModel &ma)
{
    return {klineMAPeriod(ma.movingAvgPeriod1()), klineMAPeriod(ma.movingAvgPeriod2()),
            klineMAPeriod(ma.movingAvgPeriod3()), klineMAPeriod(ma.movingAvgPeriod4()),
            klineMAPeriod(ma.movingAvgPeriod5()), klineMAPeriod(ma.movingAvgPeriod6()),
            klineMAPeriod(ma.movingAvgPeriod7())};
}

quint64 klineMAKey(const std::array<qint64, 7> &periods)
{
    qint64 raw[7];
    std::copy(periods.begin(), periods.end(), std::begin(raw));
    return qz::klineTechSevenLinesKey(raw);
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
    const std::array<qint64, 7> periods = klineMAPeriods(model.value<QZTechIndexMAModel>());
    const quint64 parameters = klineMAKey(periods);
    const qsizetype start =
        qz::klineTechResumeBar(*bars, firstBar, parameters, [](const KLineChartRecordEntity &bar) {
            return bar.maObj ? &bar.maObj->carry : nullptr;
        });
    // The prices read once for the seven lines, as far back as the longest needs.
    const KLineCommon::BarFloats closes = KLineCommon::_barFloats(
        *bars, &KLineChartRecordEntity::price,
        qz::klineTechWindowStart(start, *std::max_element(periods.begin(), periods.end())));
    for (qint64 line = 1; line <= 7; ++line)
        klineMALine(*bars, closes, periods[line - 1], line, start);
    for (qsizetype i = start; i < bars->size(); ++i)
        (*bars)[i].maObj->carry.mark(i, parameters);
    return start;
}

quint8 qz::klineMARecalculateChanged(KLineChartEntity &entity, const QZTechIndexMAModel &before,
                                     const QZTechIndexMAModel &now)
{
    QList<KLineChartRecordEntity> *bars = entity.recordsOf<KLineChartRecordEntity>();
    if (!bars || bars->isEmpty())
        return 0;
    const std::array<qint64, 7> old = klineMAPeriods(before);
    const std::array<qint64, 7> periods = klineMAPeriods(now);
    const quint64 parameters = klineMAKey(periods);
    const qsizetype last = bars->size() - 1;
    const KLineChartRecordEntity &newest = bars->at(last);
    // The newest bar carrying the old run at its place means every bar holds
    // the old values: a run with other periods starts at bar 0 and marks all.
    if (!newest.maObj || !newest.maObj->carry.carries(last, klineMAKey(old))) {
        KLineCommon::_calculateTechIndexMA(entity, QVariant::fromValue(now), {}, 0);
        return kMAAllLines;
    }
    quint8 lines = 0;
    qint64 changed[7];
    int count = 0;
    for (int k = 0; k < 7; ++k)
        if (old[size_t(k)] != periods[size_t(k)]) {
            lines |= quint8(1u << k);
            changed[count++] = k;
        }
    const KLineCommon::BarFloats closes =
        count > 0 ? KLineCommon::_barFloats(*bars, &KLineChartRecordEntity::price, 0)
                  : KLineCommon::BarFloats();
    // The changed lines in one pass over the bars, with the arithmetic of a
    // full run, and the new place marked on the way.
    double sums[7] = {};
    for (qsizetype i = 0; i <= last; ++i) {
        MAItem &item = *(*bars)[i].maObj;
        for (int c = 0; c < count; ++c) {
            const int k = int(changed[c]);
            klineMAStep(item, closes, periods[size_t(k)], k + 1, i, sums[k]);
        }
        item.carry.mark(i, parameters);
    }
    return lines;
}
