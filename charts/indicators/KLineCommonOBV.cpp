#include "charts/data/KLineCommon.h"

#include "charts/data/KLineChartEntity.h"
#include "charts/data/KLineValueText.h"
#include "charts/indicators/QZTrailingMean.h"
#include "charts/params/QZTechIndexOBVModel.h"

#include <QVariant>

#include <algorithm>

void KLineCommon::_calculateOBVData(KLineChartEntity *entity, qint64 countPeriod)
{
    QList<KLineChartRecordEntity> *bars =
        entity ? entity->recordsOf<KLineChartRecordEntity>() : nullptr;
    if (!bars)
        return;
    const qint64 n = std::clamp<qint64>(countPeriod, 2, 100);
    double obv = 0;
    qz::QZTrailingMean obvMean(n);
    const auto keptObv = [bars](qsizetype j) {
        return KLineValueText::doubleValue(bars->at(j).obvObj->obv);
    };
    for (qsizetype i = 0; i < bars->size(); ++i) {
        KLineChartRecordEntity &bar = (*bars)[i];
        const double volume = KLineValueText::doubleValue(bar.volume);
        const float close = float(KLineValueText::floatValue(bar.price));
        const float previousClose = float(KLineValueText::floatValue(bar.yClose));
        if (close > previousClose)
            obv += volume;
        else if (!(close == previousClose))
            obv -= volume; // below, or not comparable
        const double obvMa = obvMean.add(i, obv, keptObv);
        bar.obvObj =
            OBVItem::obvItemWith(KLineValueText::techValue(obv), KLineValueText::techValue(obvMa));
    }
    for (qsizetype i = 0; i < std::min<qint64>(n - 1, bars->size()); ++i)
        (*bars)[i].obvObj->obvMa = QStringLiteral("");
}

void KLineCommon::_calculateTechIndexOBV(KLineChartEntity &entity, const QVariant &model,
                                         const std::function<void()> &refreshBlock)
{
    Q_UNUSED(refreshBlock);
    _calculateOBVData(&entity, model.value<QZTechIndexOBVModel>().countPeriod());
}
