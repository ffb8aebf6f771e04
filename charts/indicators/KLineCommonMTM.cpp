#include "charts/data/KLineCommon.h"

#include "charts/data/KLineChartEntity.h"
#include "charts/data/KLineValueText.h"
#include "charts/indicators/QZTrailingMean.h"
#include "charts/params/QZTechIndexMTMModel.h"

#include <QVariant>

#include <algorithm>

void KLineCommon::_calculateMTMData(KLineChartEntity *entity, qint64 countPeriod,
                                    qint64 movingAveragePeriod)
{
    QList<KLineChartRecordEntity> *bars =
        entity ? entity->recordsOf<KLineChartRecordEntity>() : nullptr;
    if (!bars)
        return;
    const qint64 n = std::clamp<qint64>(countPeriod, 2, 120);
    const qint64 m = std::clamp<qint64>(movingAveragePeriod, 2, 60);
    qz::QZTrailingMean mtmMean(m);
    const auto keptMtm = [bars](qsizetype j) {
        return KLineValueText::floatValue(bars->at(j).mtmObj->mtm);
    };
    for (qsizetype i = 0; i < bars->size(); ++i) {
        KLineChartRecordEntity &bar = (*bars)[i];
        // Before bar n the momentum is taken against bar 0.
        const double mtm = KLineValueText::floatValue(bar.price) -
                           KLineValueText::floatValue(bars->at(i < n ? 0 : i - n).price);
        const double mtmMa = mtmMean.add(i, mtm, keptMtm);
        bar.mtmObj =
            MTMItem::mtmWith(KLineValueText::techValue(mtm), KLineValueText::techValue(mtmMa));
    }
    for (qsizetype i = 0; i < std::min<qint64>(m - 1, bars->size()); ++i)
        (*bars)[i].mtmObj->mtmMa = QStringLiteral("");
}

void KLineCommon::_calculateTechIndexMTM(KLineChartEntity &entity, const QVariant &model,
                                         const std::function<void()> &refreshBlock)
{
    Q_UNUSED(refreshBlock);
    const QZTechIndexMTMModel mtm = model.value<QZTechIndexMTMModel>();
    _calculateMTMData(&entity, mtm.countPeriod(), mtm.movingAveragePeriod());
}
