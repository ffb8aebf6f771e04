#include "charts/data/KLineCommon.h"

#include "charts/data/KLineChartEntity.h"
#include "charts/data/KLineValueText.h"
#include "charts/params/QZTechIndexMAModel.h"

#include <QVariant>

#include <algorithm>

void KLineCommon::_calculaMAData(KLineChartEntity *entity, qint64 withPeriod, qint64 type)
{
    QList<KLineChartRecordEntity> *bars =
        entity ? entity->recordsOf<KLineChartRecordEntity>() : nullptr;
    if (!bars)
        return;
    const qint64 n = std::clamp<qint64>(withPeriod, 0, 1000);
    const QList<float> closes = _barFloats(*bars, &KLineChartRecordEntity::price);
    double sum = 0;
    for (qsizetype i = 0; i < bars->size(); ++i) {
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
        if (QString *line = bar.maObj->line(type))
            *line = KLineValueText::techValue(value);
    }
    for (qsizetype i = 0; i < qMin<qint64>(n - 1, bars->size()); ++i) {
        if (QString *line = (*bars)[i].maObj->line(type))
            *line = QStringLiteral("");
    }
}

void KLineCommon::_calculateTechIndexMA(KLineChartEntity &entity, const QVariant &model,
                                        const std::function<void()> &refreshBlock)
{
    Q_UNUSED(refreshBlock);
    const QZTechIndexMAModel ma = model.value<QZTechIndexMAModel>();
    const qint64 periods[] = {ma.movingAvgPeriod1(), ma.movingAvgPeriod2(), ma.movingAvgPeriod3(),
                              ma.movingAvgPeriod4(), ma.movingAvgPeriod5(), ma.movingAvgPeriod6(),
                              ma.movingAvgPeriod7()};
    for (qint64 line = 1; line <= 7; ++line)
        _calculaMAData(&entity, periods[line - 1], line);
}
