/*
 * Computes two percentage ratios for each bar from four sums over a trailing window of up to n
 * bars. The sums are kept in each bar's carry, so a later run with the same parameters can go on
 * from a middle bar instead of bar 0. The model's period reaches the calculation through a thin
 * wrapper, and both return the bar the run started from, or 0 without a bar list.
 */
#include "charts/data/KLineCommon.h"

#include "charts/data/KLineChartEntity.h"
#include "charts/data/KLineValueText.h"
#include "charts/indicators/KLineTechResume.h"
#include "charts/params/QZTechIndexARBRModel.h"

#include <QVariant>

#include <algorithm>
#include <cmath>

namespace {

struct KLineArbrTerms
{
    double arRise = 0;
    double arFall = 0;
    double brRise = 0;
    double brFall = 0;
};

KLineArbrTerms klineArbrTerms(const KLineChartRecordEntity &bar)
{
    const double high = bar.floatOf(bar.high);
    const double low = bar.floatOf(bar.low);
    const double open = bar.floatOf(bar.open);
    const double previousClose = bar.floatOf(bar.yClose);
    const auto positive = [](double value) {
        return std::isnan(value) ? 0.0 : std::max(value, 0.0);
    };
    // The order follows the struct's fields. High 12, low 9, open 10 and previous close 13 give 2,
    // 1, 0 and 4. Only the last two are floored at 0; they also turn NaN into 0, which std::max
    // alone would let through.
    return {high - open, open - low, positive(high - previousClose), positive(previousClose - low)};
}

} // namespace

qsizetype KLineCommon::_calculateARBRData(KLineChartEntity *entity, qint64 period,
                                          qsizetype firstBar)
{
    QList<KLineChartRecordEntity> *bars =
        entity ? entity->recordsOf<KLineChartRecordEntity>() : nullptr;
    if (!bars)
        return 0;
    const qint64 n = std::clamp<qint64>(period, 2, 120);
    const quint64 parameters = klineTechCarryKey({double(n)});
    const qsizetype start =
        qz::klineTechResumeBar(*bars, firstBar, parameters, [](const KLineChartRecordEntity &bar) {
            return bar.arbrObj ? &bar.arbrObj->carry : nullptr;
        });
    KLineArbrTerms sums;
    if (start > 0) {
        // Read without a check, so a start above 0 relies on the bar before it having an item with
        // its sums.
        const auto &carried = bars->at(start - 1).arbrObj->carry.values;
        sums = {carried[0], carried[1], carried[2], carried[3]};
    }
    for (qsizetype i = start; i < bars->size(); ++i) {
        const KLineArbrTerms in = klineArbrTerms(bars->at(i));
        sums.arRise += in.arRise;
        sums.arFall += in.arFall;
        sums.brRise += in.brRise;
        sums.brFall += in.brFall;
        // The leaving bar's terms are worked out again, so they must equal what was added earlier.
        // With n = 26, bar 26 comes in and bar 0 goes out.
        if (i >= n) {
            const KLineArbrTerms out = klineArbrTerms(bars->at(i - n));
            sums.arRise -= out.arRise;
            sums.arFall -= out.arFall;
            sums.brRise -= out.brRise;
            sums.brFall -= out.brFall;
        }
        // A zero denominator gives 0 instead of a division by zero.
        const double ar = sums.arFall != 0 ? sums.arRise / sums.arFall * 100 : 0.0;
        const double br = sums.brFall != 0 ? sums.brRise / sums.brFall * 100 : 0.0;
        ArBrItem &item = (*bars)[i].arbrObj.emplace(
            ArBrItem::itemWithAr(KLineValueText::techValue(ar), KLineValueText::techValue(br)));
        item.carry.mark(i, parameters);
        item.carry.values = {sums.arRise, sums.arFall, sums.brRise, sums.brFall};
    }
    return start;
}

qsizetype KLineCommon::_calculateTechIndexARBR(KLineChartEntity &entity, const QVariant &model,
                                               const std::function<void()> &refreshBlock,
                                               qsizetype firstBar)
{
    Q_UNUSED(refreshBlock);
    return _calculateARBRData(&entity, model.value<QZTechIndexARBRModel>().countPeriod(), firstBar);
}
