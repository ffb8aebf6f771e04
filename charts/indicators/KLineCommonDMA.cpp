/*
 * Computes the difference between a short and a long trailing mean of the close, and a trailing
 * mean of that difference. Three running sums and each bar's own difference live in the item's
 * carry: the sums let a run resume, and the stored differences feed the third mean when they leave
 * its window. Each bar must therefore be finished before the next one starts.
 */
#include "charts/data/KLineCommon.h"

#include "charts/data/KLineChartEntity.h"
#include "charts/data/KLineValueText.h"
#include "charts/indicators/KLineTechResume.h"
#include "charts/indicators/QZTrailingMean.h"
#include "charts/params/QZTechIndexDMAModel.h"

#include <QVariant>

#include <algorithm>

qsizetype KLineCommon::_calculateDMAData(KLineChartEntity *entity, qint64 shortPeriod,
                                         qint64 longPeriod, qint64 mobilePeriod, qsizetype firstBar)
{
    QList<KLineChartRecordEntity> *bars =
        entity ? entity->recordsOf<KLineChartRecordEntity>() : nullptr;
    if (!bars)
        return 0;
    const qint64 s = std::clamp<qint64>(shortPeriod, 2, 60);
    // The long period to 250, as its settings field takes it: a period the
    // member typed and sees is the one drawn.
    const qint64 l = std::clamp<qint64>(longPeriod, 2, 250);
    const qint64 m = std::clamp<qint64>(mobilePeriod, 2, 100);
    // All three periods go into the key, since changing one makes the sums carried for it useless.
    const quint64 parameters = klineTechCarryKey({double(s), double(l), double(m)});
    const qsizetype start =
        qz::klineTechResumeBar(*bars, firstBar, parameters, [](const KLineChartRecordEntity &bar) {
            return bar.dmaObj ? &bar.dmaObj->carry : nullptr;
        });
    const auto close = [bars](qsizetype j) {
        return KLineValueText::floatValue(bars->at(j).price);
    };
    // Each bar keeps its DIF in single precision: the mean's outgoing value.
    const auto keptDif = [bars](qsizetype j) { return bars->at(j).dmaObj->carry.values[3]; };
    const std::array<double, 4> none{};
    // A run from bar 0 starts with empty sums; otherwise the bar before start must already have an
    // item.
    const std::array<double, 4> &carried =
        start > 0 ? bars->at(start - 1).dmaObj->carry.values : none;
    qz::QZTrailingMean shortMean(s, carried[0]);
    qz::QZTrailingMean longMean(l, carried[1]);
    qz::QZTrailingMean difMean(m, carried[2]);
    // Nothing makes the short period the smaller one, so the warm-up goes by whichever is longer.
    const qint64 longer = std::max(s, l);
    for (qsizetype i = start; i < bars->size(); ++i) {
        const double c = close(i);
        const double shortMa = shortMean.add(i, c, close);
        const double dif = shortMa - longMean.add(i, c, close);
        KLineChartRecordEntity &bar = (*bars)[i];
        // The new item replaces any earlier one, so its carry is filled again from here on.
        bar.dmaObj.emplace();
        bar.dmaObj->carry.values[3] = double(float(dif));
        const double difMa = difMean.add(i, dif, keptDif);
        DMAItem &item = *bar.dmaObj;
        // Periods 10, 50 and 10 show the difference from bar 49 and its mean from bar 59. Blank
        // bars still feed the sums, so the warm-up affects the text alone.
        item.dif = i < longer - 1 ? KLineTechText(QStringLiteral("")) : KLineTechText::number(dif);
        item.difMa =
            i < m + longer - 1 ? KLineTechText(QStringLiteral("")) : KLineTechText::number(difMa);
        item.carry.mark(i, parameters);
        item.carry.values[0] = shortMean.sum();
        item.carry.values[1] = longMean.sum();
        item.carry.values[2] = difMean.sum();
    }
    return start;
}

qsizetype KLineCommon::_calculateTechIndexDMA(KLineChartEntity &entity, const QVariant &model,
                                              const std::function<void()> &refreshBlock,
                                              qsizetype firstBar)
{
    Q_UNUSED(refreshBlock);
    const QZTechIndexDMAModel dma = model.value<QZTechIndexDMAModel>();
    return _calculateDMAData(&entity, dma.shortPeriod(), dma.longPeriod(),
                             dma.movingAveragePeriod(), firstBar);
}
