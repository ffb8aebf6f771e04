#include "charts/data/KLineCommon.h"

#include "charts/data/KLineChartEntity.h"
#include "charts/data/KLineValueText.h"
#include "charts/indicators/KLineTechResume.h"
#include "charts/params/QZTechIndexMAModel.h"

#include <QVariant>

#include <algorithm>

qsizetype KLineCommon::_calculaMAData(KLineChartEntity *entity, qint64 withPeriod, qint64 type,
                                      qsizetype firstBar)
{
    QList<KLineChartRecordEntity> *bars =
        entity ? entity->recordsOf<KLineChartRecordEntity>() : nullptr;
    if (!bars)
        return 0;
    const qint64 n = std::clamp<qint64>(withPeriod, 0, 1000);
    const quint64 parameters = klineTechCarryKey({double(n)});
    const bool carried = type >= 1 && type <= 7;
    const qsizetype start =
        qz::klineTechResumeBar(*bars, firstBar, parameters, [&](const KLineChartRecordEntity &bar) {
            return carried && bar.maObj ? &bar.maObj->carry[type - 1] : nullptr;
        });
    const QList<float> closes =
        _barFloats(*bars, &KLineChartRecordEntity::price, qz::klineTechWindowStart(start, n));
    double sum = start > 0 ? bars->at(start - 1).maObj->carry[type - 1].values[0] : 0;
    for (qsizetype i = start; i < bars->size(); ++i) {
        KLineChartRecordEntity &bar = (*bars)[i];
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
        if (carried) {
            bar.maObj->carry[type - 1].mark(i, parameters);
            bar.maObj->carry[type - 1].values[0] = sum;
        }
    }
    return start;
}

qsizetype KLineCommon::_calculateTechIndexMA(KLineChartEntity &entity, const QVariant &model,
                                             const std::function<void()> &refreshBlock,
                                             qsizetype firstBar)
{
    Q_UNUSED(refreshBlock);
    const QZTechIndexMAModel ma = model.value<QZTechIndexMAModel>();
    const qint64 periods[] = {ma.movingAvgPeriod1(), ma.movingAvgPeriod2(), ma.movingAvgPeriod3(),
                              ma.movingAvgPeriod4(), ma.movingAvgPeriod5(), ma.movingAvgPeriod6(),
                              ma.movingAvgPeriod7()};
    qsizetype written = entity.recordCount();
    for (qint64 line = 1; line <= 7; ++line)
        written = std::min(written, _calculaMAData(&entity, periods[line - 1], line, firstBar));
    return written;
}
