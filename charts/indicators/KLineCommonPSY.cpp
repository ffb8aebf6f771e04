#include "charts/data/KLineCommon.h"

#include "charts/data/KLineChartEntity.h"
#include "charts/data/KLineValueText.h"
#include "charts/indicators/QZTrailingMean.h"
#include "charts/params/QZTechIndexPSYModel.h"

#include <QVariant>

#include <algorithm>

void KLineCommon::_calculatePSYData(KLineChartEntity *entity, qint64 period, qint64 peroidMa)
{
    QList<KLineChartRecordEntity> *bars =
        entity ? entity->recordsOf<KLineChartRecordEntity>() : nullptr;
    if (!bars || period < 1 || peroidMa < 1)
        return;
    const qint64 n = period;
    const qint64 m = peroidMa;
    const auto rose = [bars](qsizetype j) {
        const KLineChartRecordEntity &bar = bars->at(j);
        return float(KLineValueText::floatValue(bar.price)) >
               float(KLineValueText::floatValue(bar.yClose));
    };
    qint64 ups = 0;
    qz::QZTrailingMean psyMean(m);
    const auto keptPsy = [bars](qsizetype j) {
        return KLineValueText::floatValue(bars->at(j).psyObj->psy);
    };
    for (qsizetype i = 0; i < bars->size(); ++i) {
        KLineChartRecordEntity &bar = (*bars)[i];
        ups += rose(i) ? 1 : 0;
        if (i >= n)
            ups -= rose(i - n) ? 1 : 0;
        // Always over n, also while the window fills.
        const double psy = double(ups) / double(n) * 100;
        const double psyMa = psyMean.add(i, psy, keptPsy);
        bar.psyObj =
            PSYItem::psyItemWith(KLineValueText::techValue(psy), KLineValueText::techValue(psyMa));
    }
    for (qsizetype i = 0; i < std::min<qint64>(m - 1, bars->size()); ++i)
        (*bars)[i].psyObj->psyMa = QStringLiteral("");
}

void KLineCommon::_calculateTechIndexPSY(KLineChartEntity &entity, const QVariant &model,
                                         const std::function<void()> &refreshBlock)
{
    Q_UNUSED(refreshBlock);
    const QZTechIndexPSYModel psy = model.value<QZTechIndexPSYModel>();
    _calculatePSYData(&entity, psy.countPeriod(), psy.movingAveragePeriod());
}
