#include "charts/data/KLineCommon.h"

#include "charts/data/KLineChartEntity.h"
#include "charts/data/KLineValueText.h"
#include "charts/params/QZTechIndexWRModel.h"

#include <QVariant>

void KLineCommon::_calculateWRData(KLineChartEntity *entity, qint64 period1, qint64 period2,
                                   double limitUp, double limitDown)
{
    // The limits only place the chart's guide lines.
    Q_UNUSED(limitUp);
    Q_UNUSED(limitDown);
    QList<KLineChartRecordEntity> *bars =
        entity ? entity->recordsOf<KLineChartRecordEntity>() : nullptr;
    if (!bars || bars->isEmpty() || period1 < 1 || period2 < 1)
        return;
    const QList<float> highs = _barFloats(*bars, &KLineChartRecordEntity::high);
    const QList<float> lows = _barFloats(*bars, &KLineChartRecordEntity::low);
    const auto wrOf = [&](qsizetype i, qint64 n, double close) {
        float hh = 0;
        float ll = 0;
        _windowHighLow(highs, lows, i, n, &hh, &ll);
        return hh != ll ? (double(hh) - close) * 100 / (double(hh) - double(ll)) : 0.0;
    };
    for (qsizetype i = 0; i < bars->size(); ++i) {
        KLineChartRecordEntity &bar = (*bars)[i];
        const double close = KLineValueText::floatValue(bar.price);
        bar.wrObj = WRItem::wrItemWith(KLineValueText::techValue(wrOf(i, period1, close)),
                                       KLineValueText::techValue(wrOf(i, period2, close)));
    }
}

void KLineCommon::_calculateTechIndexWR(KLineChartEntity &entity, const QVariant &model,
                                        const std::function<void()> &refreshBlock)
{
    Q_UNUSED(refreshBlock);
    const QZTechIndexWRModel wr = model.value<QZTechIndexWRModel>();
    _calculateWRData(&entity, wr.countPeriod1(), wr.countPeriod2(), double(wr.upperValue()),
                     double(wr.lowerValue()));
}
