#include "charts/data/KLineCommon.h"

#include "charts/data/KLineChartEntity.h"
#include "charts/data/KLineValueText.h"
#include "charts/indicators/QZTrailingMean.h"
#include "charts/params/QZTechIndexDMAModel.h"

#include <QVariant>

#include <algorithm>

void KLineCommon::_calculateDMAData(KLineChartEntity *entity, qint64 shortPeriod,
                                    qint64 longPeriod, qint64 mobilePeriod)
{
    QList<KLineChartRecordEntity> *bars =
        entity ? entity->recordsOf<KLineChartRecordEntity>() : nullptr;
    if (!bars)
        return;
    const qint64 s = std::clamp<qint64>(shortPeriod, 2, 60);
    const qint64 l = std::clamp<qint64>(longPeriod, 2, 100);
    const qint64 m = std::clamp<qint64>(mobilePeriod, 2, 100);
    const auto close = [bars](qsizetype j) { return KLineValueText::floatValue(bars->at(j).price); };
    QList<float> difs; // read back in single precision as the mean's outgoing value
    difs.reserve(bars->size());
    qz::QZTrailingMean shortMean(s);
    qz::QZTrailingMean longMean(l);
    qz::QZTrailingMean difMean(m);
    const auto keptDif = [&difs](qsizetype j) { return difs.at(j); };
    for (qsizetype i = 0; i < bars->size(); ++i) {
        const double c = close(i);
        const double shortMa = shortMean.add(i, c, close);
        const double dif = shortMa - longMean.add(i, c, close);
        difs.append(float(dif));
        const double difMa = difMean.add(i, dif, keptDif);
        (*bars)[i].dmaObj =
            DMAItem::itemWithDif(KLineValueText::techValue(dif), KLineValueText::techValue(difMa));
    }
    const qint64 longer = std::max(s, l);
    for (qsizetype i = 0; i < std::min<qint64>(m + longer - 1, bars->size()); ++i) {
        if (i < longer - 1)
            (*bars)[i].dmaObj->dif = QStringLiteral("");
        (*bars)[i].dmaObj->difMa = QStringLiteral("");
    }
}

void KLineCommon::_calculateTechIndexDMA(KLineChartEntity &entity, const QVariant &model,
                                         const std::function<void()> &refreshBlock)
{
    Q_UNUSED(refreshBlock);
    const QZTechIndexDMAModel dma = model.value<QZTechIndexDMAModel>();
    _calculateDMAData(&entity, dma.shortPeriod(), dma.longPeriod(), dma.movingAveragePeriod());
}
