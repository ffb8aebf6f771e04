#include "charts/data/KLineCommon.h"

#include "charts/data/KLineChartEntity.h"
#include "charts/data/KLineValueText.h"
#include "charts/params/QZTechIndexBOLLModel.h"

#include <QVariant>

#include <algorithm>

#include <cmath>

void KLineCommon::_calculateBollData(KLineChartEntity *entity, qint64 period, qint64 times)
{
    QList<KLineChartRecordEntity> *bars =
        entity ? entity->recordsOf<KLineChartRecordEntity>() : nullptr;
    if (!bars)
        return;
    const qint64 n = std::clamp<qint64>(period, 2, 999);
    const double multiple = double(times);
    const QList<float> closes = _barFloats(*bars, &KLineChartRecordEntity::price);
    double sum = 0;
    for (qsizetype i = 0; i < bars->size(); ++i) {
        sum += double(closes.at(i));
        double mean = 0;
        if (i < n) {
            mean = sum / double(i + 1);
        } else {
            sum -= double(closes.at(i - n));
            mean = sum / double(n);
        }
        const qsizetype windowStart = i < n ? 0 : i - n + 1;
        double squares = 0;
        for (qsizetype j = windowStart; j <= i; ++j) {
            const double deviation = double(closes.at(j)) - mean;
            squares += deviation * deviation;
        }
        const qint64 count = qMin<qint64>(i + 1, n);
        const double deviation = double(std::sqrt(float(squares / double(count))));
        const double width = deviation * multiple;
        (*bars)[i].bollObj = BollItem::bollWithMid(KLineValueText::techValue(mean),
                                                   KLineValueText::techValue(mean + width),
                                                   KLineValueText::techValue(mean - width));
    }
    for (qsizetype i = 0; i < qMin<qint64>(n - 1, bars->size()); ++i)
        (*bars)[i].bollObj =
            BollItem::bollWithMid(QStringLiteral(""), QStringLiteral(""), QStringLiteral(""));
}

void KLineCommon::_calculateTechIndexBOLL(KLineChartEntity &entity, const QVariant &model,
                                          const std::function<void()> &refreshBlock)
{
    Q_UNUSED(refreshBlock);
    const QZTechIndexBOLLModel boll = model.value<QZTechIndexBOLLModel>();
    _calculateBollData(&entity, boll.countPeriod(), boll.stdMultiple());
}
