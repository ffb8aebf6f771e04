#include "charts/data/KLineCommon.h"

#include "charts/data/KLineChartEntity.h"
#include "charts/data/KLineValueText.h"
#include "charts/params/QZTechIndexVOLModel.h"

#include <QVariant>

#include <algorithm>
#include <vector>

void KLineCommon::_calculateVolMaDatas(QList<KLineChartRecordEntity> &datas, qint64 period1,
                                       qint64 period2, qint64 period3)
{
    const qint64 periods[3] = {std::clamp<qint64>(period1, 2, 500),
                               std::clamp<qint64>(period2, 2, 500),
                               std::clamp<qint64>(period3, 2, 500)};
    // Each volume is read once; the outgoing one is the same reading.
    std::vector<qint64> volumes;
    volumes.reserve(size_t(datas.size()));
    for (const KLineChartRecordEntity &bar : std::as_const(datas))
        volumes.push_back(KLineValueText::longLongValue(bar.volume));
    qint64 sums[3] = {0, 0, 0};
    for (qsizetype i = 0; i < datas.size(); ++i) {
        QString averages[3];
        for (int k = 0; k < 3; ++k) {
            sums[k] += volumes[size_t(i)];
            qint64 average = 0;
            if (i >= periods[k]) {
                sums[k] -= volumes[size_t(i - periods[k])];
                average = sums[k] / periods[k];
            } else {
                average = sums[k] / qint64(i + 1);
            }
            averages[k] =
                i < periods[k] - 1 ? QStringLiteral("") : KLineValueText::integer(average);
        }
        datas[i].volMaObj = VolMAItem::volItemWithMa1(averages[0], averages[1], averages[2]);
    }
}

void KLineCommon::_calculateTechIndexVOL(KLineChartEntity &entity, const QVariant &model,
                                         const std::function<void()> &refreshBlock)
{
    Q_UNUSED(refreshBlock);
    QList<KLineChartRecordEntity> *bars = entity.recordsOf<KLineChartRecordEntity>();
    if (!bars)
        return;
    const QZTechIndexVOLModel vol = model.value<QZTechIndexVOLModel>();
    _calculateVolMaDatas(*bars, vol.movingAvgPeriod1(), vol.movingAvgPeriod2(),
                         vol.movingAvgPeriod3());
}
