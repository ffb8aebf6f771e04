/*
 * Writes MACD values into the bars from two exponential averages of the price and a third average
 * of their difference. The entry point unpacks the three periods from the model and passes them to
 * the data method, which asks klineTechResumeBar for the first bar to compute and seeds its
 * averages from the carry of the bar before that. Each bar written is marked with its index and
 * the parameter key, which the next resume looks at. The returned index is where writing began.
 */
#include "charts/data/KLineCommon.h"

#include "charts/data/KLineChartEntity.h"
#include "charts/data/KLineValueText.h"
#include "charts/indicators/KLineTechResume.h"
#include "charts/params/QZTechIndexMACDModel.h"

#include <QVariant>

#include <algorithm>

qsizetype KLineCommon::_calculateMACDData(KLineChartEntity *entity, qint64 shortPeriod,
                                          qint64 longPeriod, qint64 mobileMidPeriod,
                                          qsizetype firstBar)
{
    QList<KLineChartRecordEntity> *bars =
        entity ? entity->recordsOf<KLineChartRecordEntity>() : nullptr;
    if (!bars)
        return 0;
    // The key is built from the clamped periods, so requests for 0 and for 2 share one key and one
    // result.
    const double s = double(std::clamp<qint64>(shortPeriod, 2, 200));
    const double l = double(std::clamp<qint64>(longPeriod, 2, 200));
    const double m = double(std::clamp<qint64>(mobileMidPeriod, 2, 200));
    const quint64 parameters = klineTechCarryKey({s, l, m});
    const qsizetype start =
        qz::klineTechResumeBar(*bars, firstBar, parameters, [](const KLineChartRecordEntity &bar) {
            return bar.macdObj ? &bar.macdObj->carry : nullptr;
        });
    // The averages carry to the next bar in single precision.
    float previousFast = 0;
    float previousSlow = 0;
    float previousDea = 0;
    // A start above 0 requires a macdObj on the bar before it.
    if (start > 0) {
        const auto &carried = bars->at(start - 1).macdObj->carry.values;
        previousFast = float(carried[0]);
        previousSlow = float(carried[1]);
        previousDea = float(carried[2]);
    }
    for (qsizetype i = start; i < bars->size(); ++i) {
        KLineChartRecordEntity &bar = (*bars)[i];
        const double close = bar.floatOf(bar.price);
        double fast = close;
        double slow = close;
        // Bar 0 takes its own close as both averages, so its dif, dea and macd are 0.
        if (i > 0) {
            // With s = 12, a previous average of 10 and a close of 23, this gives 110/13 + 46/13 =
            // 12.
            fast = double(previousFast) * (s - 1) / (s + 1) + 2 * close / (s + 1);
            slow = 2 * close / (l + 1) + double(previousSlow) * (l - 1) / (l + 1);
        }
        const double dif = fast - slow;
        const double dea =
            i == 0 ? dif : double(previousDea) * (m - 1) / (m + 1) + 2 * dif / (m + 1);
        const double macd = 2 * (dif - dea);
        MACDItem &item = bar.macdObj ? *bar.macdObj : bar.macdObj.emplace();
        item.dif.setNumber(dif);
        item.dea.setNumber(dea);
        item.macd.setNumber(macd);
        item.date = bar.date;
        // Narrowing here matches what the carry stores, so a resumed pass continues from the same
        // numbers as an unbroken one.
        previousFast = float(fast);
        previousSlow = float(slow);
        previousDea = float(dea);
        bar.macdObj->carry.mark(i, parameters);
        bar.macdObj->carry.values = {previousFast, previousSlow, previousDea};
    }
    return start;
}

qsizetype KLineCommon::_calculateTechIndexMACD(KLineChartEntity &entity, const QVariant &model,
                                               const std::function<void()> &refreshBlock,
                                               qsizetype firstBar)
{
    Q_UNUSED(refreshBlock);
    const QZTechIndexMACDModel macd = model.value<QZTechIndexMACDModel>();
    return _calculateMACDData(&entity, macd.shortPeriod(), macd.longPeriod(),
                              macd.movingAvgPeriod(), firstBar);
}
