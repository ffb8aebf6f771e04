#include "charts/data/KLineCommon.h"

#include "charts/data/KLineChartEntity.h"
#include "charts/data/KLineValueText.h"
#include "charts/indicators/KLineTechResume.h"
#include "charts/params/QZTechIndexEMAModel.h"

#include <QVariant>

#include <algorithm>

qsizetype KLineCommon::_calculateEMAData(KLineChartEntity *entity, qint64 withMovingPeriod,
                                         qint64 type, qsizetype firstBar)
{
    QList<KLineChartRecordEntity> *bars =
        entity ? entity->recordsOf<KLineChartRecordEntity>() : nullptr;
    if (!bars)
        return 0;
    const qint64 n = std::clamp<qint64>(withMovingPeriod, 0, 1000);
    const quint64 parameters = klineTechCarryKey({double(n)});
    const bool carried = type >= 1 && type <= 7;
    const qsizetype start =
        qz::klineTechResumeBar(*bars, firstBar, parameters, [&](const KLineChartRecordEntity &bar) {
            return carried && bar.emaObj ? &bar.emaObj->carry[type - 1] : nullptr;
        });
    for (qsizetype i = start; i < bars->size(); ++i) {
        KLineChartRecordEntity &bar = (*bars)[i];
        const double close = bar.floatOf(bar.price);
        double value = 0;
        if (i == 0) {
            const double yClose = bar.floatOf(bar.yClose);
            value = yClose != 0 ? yClose : close;
        } else {
            // Each bar continues from the text the previous bar received.
            const std::optional<EMAItem> &previousItem = bars->at(i - 1).emaObj;
            const KLineTechText *previousText = previousItem ? previousItem->line(type) : nullptr;
            const double previous = previousText ? KLineValueText::floatValue(*previousText) : 0;
            value = 2 * close / double(n + 1) + previous * double(n - 1) / double(n + 1);
        }
        if (!bar.emaObj)
            bar.emaObj.emplace();
        if (KLineTechText *line = bar.emaObj->line(type))
            line->setNumber(value);
        if (carried)
            bar.emaObj->carry[type - 1].mark(i, parameters);
    }
    return start;
}

qsizetype KLineCommon::_calculateTechIndexEMA(KLineChartEntity &entity, const QVariant &model,
                                              const std::function<void()> &refreshBlock,
                                              qsizetype firstBar)
{
    Q_UNUSED(refreshBlock);
    const QZTechIndexEMAModel ema = model.value<QZTechIndexEMAModel>();
    const qint64 periods[] = {ema.movingAvgPeriod1(), ema.movingAvgPeriod2(),
                              ema.movingAvgPeriod3(), ema.movingAvgPeriod4(),
                              ema.movingAvgPeriod5(), ema.movingAvgPeriod6(),
                              ema.movingAvgPeriod7()};
    qsizetype written = entity.recordCount();
    for (qint64 line = 1; line <= 7; ++line)
        written = std::min(written, _calculateEMAData(&entity, periods[line - 1], line, firstBar));
    return written;
}
