#include "charts/data/KLineCommon.h"

#include "charts/data/KLineChartEntity.h"
#include "charts/data/KLineValueText.h"
#include "charts/indicators/QZTrailingMean.h"
#include "charts/params/QZTechIndexEMVModel.h"

#include <QVariant>

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

// A float volume truncated toward zero, saturating where no integer holds it.
qint64 klineEmvWholeVolume(double volume)
{
    constexpr double kLimit = 9.2e18;
    if (std::isnan(volume))
        return 0;
    if (volume >= kLimit)
        return std::numeric_limits<qint64>::max();
    if (volume <= -kLimit)
        return std::numeric_limits<qint64>::min();
    return qint64(volume);
}

} // namespace

void KLineCommon::_calculateEMVData(KLineChartEntity *entity, qint64 movingPeriod1,
                                    qint64 movingPeriod2)
{
    QList<KLineChartRecordEntity> *bars =
        entity ? entity->recordsOf<KLineChartRecordEntity>() : nullptr;
    if (!bars)
        return;
    const qint64 n = std::clamp<qint64>(movingPeriod1, 2, 90);
    const qint64 m = std::clamp<qint64>(movingPeriod2, 2, 60);
    // An index weighs its moves by turnover, in and out of the window alike.
    QString KLineChartRecordEntity::*volumeField =
        entity->stockType == 1 ? &KLineChartRecordEntity::amount : &KLineChartRecordEntity::volume;
    const auto volume = [&](qsizetype j) {
        return klineEmvWholeVolume(KLineValueText::floatValue(bars->at(j).*volumeField));
    };
    const auto high = [bars](qsizetype j) { return KLineValueText::floatValue(bars->at(j).high); };
    const auto low = [bars](qsizetype j) { return KLineValueText::floatValue(bars->at(j).low); };

    QList<float> raws; // read back in single precision as the mean's outgoing value
    raws.reserve(bars->size());
    qint64 volumeSum = 0;
    const auto range = [&](qsizetype j) { return high(j) - low(j); };
    qz::QZTrailingMean rangeMean(n);
    qz::QZTrailingMean rawMean(n);
    const auto keptRaw = [&raws](qsizetype j) { return raws.at(j); };
    qz::QZTrailingMean emvMean(m);
    const auto keptEmv = [bars](qsizetype j) {
        return KLineValueText::floatValue(bars->at(j).emvObj->emv);
    };
    for (qsizetype i = 0; i < bars->size(); ++i) {
        const qint64 count = std::min<qint64>(i + 1, n);
        const qint64 v = volume(i);
        volumeSum += v;
        if (i >= n)
            volumeSum -= volume(i - n);
        const double volumeRatio = v != 0 ? (double(volumeSum) / double(count)) / double(v) : 0.0;

        const double h = high(i);
        const double l = low(i);
        // A bar at H + L = 0 moves nothing, so no inf or nan enters the sums.
        double mm = 0;
        if (i > 0 && h + l != 0)
            mm = ((h + l) - (high(i - 1) + low(i - 1))) * 100 / (h + l);

        const double meanRange = rangeMean.add(i, h - l, range);

        const double raw = meanRange != 0 ? (h - l) * (volumeRatio * mm) / meanRange : 0.0;
        raws.append(float(raw));
        const double emv = rawMean.add(i, raw, keptRaw);

        const double emva = emvMean.add(i, emv, keptEmv);
        (*bars)[i].emvObj =
            EMVItem::emvWith(KLineValueText::techValue(emv), KLineValueText::techValue(emva));
    }
    for (qsizetype i = 0; i < std::min<qint64>(m + 2 * n - 3, bars->size()); ++i) {
        if (i <= 2 * n - 3)
            (*bars)[i].emvObj->emv = QStringLiteral("");
        (*bars)[i].emvObj->emva = QStringLiteral("");
    }
}

void KLineCommon::_calculateTechIndexEMV(KLineChartEntity &entity, const QVariant &model,
                                         const std::function<void()> &refreshBlock)
{
    Q_UNUSED(refreshBlock);
    const QZTechIndexEMVModel emv = model.value<QZTechIndexEMVModel>();
    _calculateEMVData(&entity, emv.movingAvgPeriod1(), emv.movingAvgPeriod2());
}
