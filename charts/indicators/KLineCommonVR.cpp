#include "charts/data/KLineCommon.h"

#include "charts/data/KLineChartEntity.h"
#include "charts/data/KLineValueText.h"
#include "charts/indicators/QZTrailingMean.h"
#include "charts/params/QZTechIndexVRModel.h"

#include <QVariant>

#include <algorithm>

void KLineCommon::_calculateVRData(KLineChartEntity *entity, qint64 period, qint64 peroidMa)
{
    QList<KLineChartRecordEntity> *bars =
        entity ? entity->recordsOf<KLineChartRecordEntity>() : nullptr;
    if (!bars || period < 1 || peroidMa < 1)
        return;
    const qint64 n = period;
    const qint64 m = peroidMa;
    enum class Move { Up, Down, Flat };
    // Bar 0 has no previous close of its own here: it counts as unchanged.
    const auto moveOf = [bars](qsizetype j) {
        const KLineChartRecordEntity &bar = bars->at(j);
        const float close = float(KLineValueText::floatValue(bar.price));
        const float reference = j == 0 ? close : float(KLineValueText::floatValue(bar.yClose));
        return close > reference ? Move::Up : (close < reference ? Move::Down : Move::Flat);
    };
    const auto volume = [bars](qsizetype j) { return KLineValueText::longLongValue(bars->at(j).volume); };
    qint64 sums[3] = {0, 0, 0}; // by Move
    QList<float> vrs; // read back in single precision as the mean's outgoing value
    vrs.reserve(bars->size());
    qz::QZTrailingMean vrMean(m);
    const auto keptVr = [&vrs](qsizetype j) { return vrs.at(j); };
    for (qsizetype i = 0; i < bars->size(); ++i) {
        sums[int(moveOf(i))] += volume(i);
        if (i >= n)
            sums[int(moveOf(i - n))] -= volume(i - n);
        const double count = double(std::min<qint64>(i + 1, n));
        const double uv = double(sums[int(Move::Up)]) / count;
        const double dv = double(sums[int(Move::Down)]) / count;
        const double pv = double(sums[int(Move::Flat)]) / count;
        const double denominator = 2 * dv + pv;
        const double vr = denominator != 0 ? (2 * uv + pv) * 100 / denominator : 0.0;
        vrs.append(float(vr));
        const double vrMa = vrMean.add(i, vr, keptVr);
        (*bars)[i].vrObj =
            VRItem::vrItemWith(KLineValueText::techValue(vr), KLineValueText::techValue(vrMa));
    }
    for (qsizetype i = 0; i < std::min<qint64>(m - 1, bars->size()); ++i)
        (*bars)[i].vrObj->vrMa = QStringLiteral("");
}

void KLineCommon::_calculateTechIndexVR(KLineChartEntity &entity, const QVariant &model,
                                        const std::function<void()> &refreshBlock)
{
    Q_UNUSED(refreshBlock);
    const QZTechIndexVRModel vr = model.value<QZTechIndexVRModel>();
    _calculateVRData(&entity, vr.countPeriod(), vr.movingAveragePeriod());
}
