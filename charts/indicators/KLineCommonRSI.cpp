/*
 * Writes three RSI values per bar, one for each period. For every period it smooths two series,
 * the rises and the absolute changes, and shows the first as a percentage of the second. The six
 * smoothed numbers pass to the next bar in single precision and are stored in the carry, from
 * which a later pass resumes. The entry point unpacks the periods and limits from the model.
 */
#include "charts/data/KLineCommon.h"

#include "charts/data/KLineChartEntity.h"
#include "charts/data/KLineValueText.h"
#include "charts/indicators/KLineTechResume.h"
#include "charts/params/QZTechIndexRSIModel.h"

#include <QVariant>

#include <algorithm>
#include <cmath>

qsizetype KLineCommon::_calculateRSIData(KLineChartEntity *entity, qint64 period1, qint64 period2,
                                         qint64 period3, double limitUp, double limitDown,
                                         qsizetype firstBar)
{
    // The limits only place the chart's guide lines.
    Q_UNUSED(limitUp);
    Q_UNUSED(limitDown);
    QList<KLineChartRecordEntity> *bars =
        entity ? entity->recordsOf<KLineChartRecordEntity>() : nullptr;
    if (!bars)
        return 0;
    // Each period has its own ceiling, and the key below uses the clamped values, so a first
    // period of 120 and one of 300 count as the same setting.
    const double periods[3] = {double(std::clamp<qint64>(period1, 2, 120)),
                               double(std::clamp<qint64>(period2, 2, 250)),
                               double(std::clamp<qint64>(period3, 2, 500))};
    const quint64 parameters = klineTechCarryKey({periods[0], periods[1], periods[2]});
    const qsizetype start =
        qz::klineTechResumeBar(*bars, firstBar, parameters, [](const KLineChartRecordEntity &bar) {
            return bar.rsiObj ? &bar.rsiObj->carry : nullptr;
        });
    float previousUp[3] = {0, 0, 0};
    float previousSize[3] = {0, 0, 0};
    if (start > 0) {
        // The layout must match the assignment at the end of the loop: slots 0 to 2 hold the
        // rises, 3 to 5 the sizes.
        const auto &carried = bars->at(start - 1).rsiObj->carry.values;
        for (int k = 0; k < 3; ++k) {
            previousUp[k] = float(carried[size_t(k)]);
            previousSize[k] = float(carried[size_t(3 + k)]);
        }
    }
    for (qsizetype i = start; i < bars->size(); ++i) {
        KLineChartRecordEntity &bar = (*bars)[i];
        // The change is taken against the bar's own yClose, not the price of the bar before it in
        // the list.
        const double change = bar.floatOf(bar.price) - bar.floatOf(bar.yClose);
        const double up = change > 0 ? change : 0.0; // a nan change is no rise
        const double size = std::fabs(change);
        RSIItem &item = bar.rsiObj ? *bar.rsiObj : bar.rsiObj.emplace();
        KLineTechText *rsi[3] = {&item.rsi1, &item.rsi2, &item.rsi3};
        for (int k = 0; k < 3; ++k) {
            const double n = periods[k];
            double u = up;
            double a = size;
            // Bar 0 has nothing to smooth with, so a rise there reads 100 and a fall 0.
            if (i > 0) {
                // With n = 2, previous values 1 and 5 and a rise of 3, u is 2 and a is 4, which
                // gives an RSI of 50.
                u = (double(previousUp[k]) * (n - 1) + up) / n;
                a = (double(previousSize[k]) * (n - 1) + size) / n;
            }
            // When no movement is left in the average the result is 0 instead of a division by
            // zero.
            rsi[k]->setNumber(a != 0 ? u / a * 100 : 0.0);
            previousUp[k] = float(u);
            previousSize[k] = float(a);
        }
        item.date = bar.date;
        item.carry.mark(i, parameters);
        item.carry.values = {previousUp[0],   previousUp[1],   previousUp[2],
                             previousSize[0], previousSize[1], previousSize[2]};
    }
    return start;
}

qsizetype KLineCommon::_calculateTechIndexRSI(KLineChartEntity &entity, const QVariant &model,
                                              const std::function<void()> &refreshBlock,
                                              qsizetype firstBar)
{
    Q_UNUSED(refreshBlock);
    const QZTechIndexRSIModel rsi = model.value<QZTechIndexRSIModel>();
    return _calculateRSIData(&entity, rsi.movingAvgPeriod1(), rsi.movingAvgPeriod2(),
                             rsi.movingAvgPeriod3(), double(rsi.upperValue()),
                             double(rsi.lowerValue()), firstBar);
}
