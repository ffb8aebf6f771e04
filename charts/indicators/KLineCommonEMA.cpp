/*
 * Computes seven exponential averages of the close, each bar building on the value the previous
 * bar holds as text. Because that text is the state, its rounding is part of the result, and a
 * resumed run needs no separate sums. The carry only marks which run the seven lines belong to.
 * The full run may resume partway, while the single-line run starts at bar 0 and drops the marks.
 */
#include "charts/data/KLineCommon.h"

#include "charts/data/KLineChartEntity.h"
#include "charts/data/KLineValueText.h"
#include "charts/indicators/KLineTechResume.h"
#include "charts/params/QZTechIndexEMAModel.h"

#include <QVariant>

#include <algorithm>

namespace {

// Line `type` of EMA over the bars from `start` on, going on from the text
// the bar before received.
void klineEMALine(QList<KLineChartRecordEntity> &bars, qint64 n, qint64 type, qsizetype start)
{
    for (qsizetype i = start; i < bars.size(); ++i) {
        KLineChartRecordEntity &bar = bars[i];
        const double close = bar.floatOf(bar.price);
        double value = 0;
        if (i == 0) {
            const double yClose = bar.floatOf(bar.yClose);
            // Bar 0 has no earlier average, so the previous close seeds it, or its own close where
            // that is 0.
            value = yClose != 0 ? yClose : close;
        } else {
            // Each bar continues from the text the previous bar received.
            const auto &previousItem = bars.at(i - 1).emaObj;
            const KLineTechText *previousText = previousItem ? previousItem->line(type) : nullptr;
            const double previous = previousText ? KLineValueText::floatValue(*previousText) : 0;
            // With n = 4, a close of 10 and a previous value of 5, this gives 4 + 3 = 7. Since n
            // is at least 0, the divisor is at least 1.
            value = 2 * close / double(n + 1) + previous * double(n - 1) / double(n + 1);
        }
        // The seven lines share one item, so it is created only when missing; a fresh one would
        // wipe the lines already written.
        if (!bar.emaObj)
            bar.emaObj.emplace();
        if (KLineTechText *line = bar.emaObj->line(type))
            line->setNumber(value);
    }
}

qint64 klineEMAPeriod(qint64 period)
{
    return std::clamp<qint64>(period, 0, 1000);
}

} // namespace

qsizetype KLineCommon::_calculateEMAData(KLineChartEntity *entity, qint64 withMovingPeriod,
                                         qint64 type, qsizetype firstBar)
{
    Q_UNUSED(firstBar);
    QList<KLineChartRecordEntity> *bars =
        entity ? entity->recordsOf<KLineChartRecordEntity>() : nullptr;
    if (!bars)
        return 0;
    // The bars carry the seven lines together: one line alone runs over all
    // bars and leaves nothing for a run of all seven to go on from.
    klineEMALine(*bars, klineEMAPeriod(withMovingPeriod), type, 0);
    // The pass above started at bar 0 and left an item on every bar, so no test is needed here.
    for (KLineChartRecordEntity &bar : *bars)
        bar.emaObj->carry.drop();
    return 0;
}

qsizetype KLineCommon::_calculateTechIndexEMA(KLineChartEntity &entity, const QVariant &model,
                                              const std::function<void()> &refreshBlock,
                                              qsizetype firstBar)
{
    Q_UNUSED(refreshBlock);
    QList<KLineChartRecordEntity> *bars = entity.recordsOf<KLineChartRecordEntity>();
    if (!bars)
        return 0;
    const QZTechIndexEMAModel ema = model.value<QZTechIndexEMAModel>();
    // The key is built from clamped periods, so settings that clamp to the same values count as
    // the same run.
    const qint64 periods[] = {
        klineEMAPeriod(ema.movingAvgPeriod1()), klineEMAPeriod(ema.movingAvgPeriod2()),
        klineEMAPeriod(ema.movingAvgPeriod3()), klineEMAPeriod(ema.movingAvgPeriod4()),
        klineEMAPeriod(ema.movingAvgPeriod5()), klineEMAPeriod(ema.movingAvgPeriod6()),
        klineEMAPeriod(ema.movingAvgPeriod7())};
    const quint64 parameters = qz::klineTechSevenLinesKey(periods);
    const qsizetype start =
        qz::klineTechResumeBar(*bars, firstBar, parameters, [](const KLineChartRecordEntity &bar) {
            return bar.emaObj ? &bar.emaObj->carry : nullptr;
        });
    for (qint64 line = 1; line <= 7; ++line)
        klineEMALine(*bars, periods[line - 1], line, start);
    // Marking waits until all seven lines are written, as one mark vouches for them together.
    for (qsizetype i = start; i < bars->size(); ++i)
        (*bars)[i].emaObj->carry.mark(i, parameters);
    return start;
}
