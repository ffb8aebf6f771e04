#include "charts/data/KLineCommon.h"

#include "charts/data/KLineChartEntity.h"
#include "charts/data/KLineValueText.h"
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
    double shortSum = 0;
    double longSum = 0;
    double difSum = 0;
    for (qsizetype i = 0; i < bars->size(); ++i) {
        const double c = close(i);
        shortSum += c;
        longSum += c;
        if (i >= s)
            shortSum -= close(i - s);
        if (i >= l)
            longSum -= close(i - l);
        const double dif = shortSum / double(std::min<qint64>(i + 1, s)) -
                           longSum / double(std::min<qint64>(i + 1, l));
        difs.append(float(dif));
        difSum += dif;
        if (i >= m)
            difSum -= double(difs.at(i - m));
        const double difMa = difSum / double(std::min<qint64>(i + 1, m));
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
