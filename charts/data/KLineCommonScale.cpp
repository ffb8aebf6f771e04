#include "charts/data/KLineCommon.h"

#include "charts/data/QZChartsLog.h"
#include "common/CommonTools.h"

#include <cmath>
#include <iterator>

namespace {

// 0.0001 to 100000 in a 1-2-5 series; the lists of the markets start at
// offsets 0 (others), 3 (Hong Kong) and 6 (A-shares, percentage scale).
constexpr float kKLineScaleSteps[] = {
    0.0001f, 0.0002f, 0.0005f, 0.001f,  0.002f,   0.005f,   0.01f,    0.02f,     0.05f,  0.1f,
    0.2f,    0.5f,    1.0f,    2.0f,    5.0f,     10.0f,    20.0f,    50.0f,     100.0f, 200.0f,
    500.0f,  1000.0f, 2000.0f, 5000.0f, 10000.0f, 20000.0f, 50000.0f, 100000.0f,
};

struct KLineScaleRowBand
{
    qint64 upTo; // the largest height of the band
    qint64 priceRows;
    qint64 volumeRows;
};

constexpr KLineScaleRowBand kKLineScaleRowBands[] = {
    {191, 4, 2}, {239, 6, 2}, {263, 8, 2}, {311, 8, 3}, {359, 10, 3}, {431, 12, 3}, {503, 14, 4},
};
constexpr KLineScaleRowBand kKLineScaleTallestBand = {0, 16, 5};

} // namespace

void KLineCommon::klineDrawForMarket(qint64 market, qint64 scaleType, double height, double high,
                                     double low, double *padHeight, double *padPrice,
                                     qint64 *pricePadCount)
{
    if (!(height > 0))
        return;
    const double fallback = CommonTools::minimumSpreads(float((high + low) / 2), market);
    const double r = std::fabs(high - low);
    const auto useFallback = [&] {
        *padHeight = 30;
        *padPrice = fallback;
        *pricePadCount = qint64(height / 30);
        if (!(r > 0) || !std::isfinite(r))
            return;
        // A tag names the price at its own height: rows of 30 would label a range
        // smaller than one price step as many steps. Too fine a step goes up the
        // series until its rows are 30 high; a percentage range below its base
        // has no price step of its own, and starts at the series' smallest.
        double step = fallback > 0 ? fallback : double(kKLineScaleSteps[0]);
        for (const float candidate : kKLineScaleSteps) {
            if (step * height / r * (1 + 1e-6) >= 30)
                break;
            if (double(candidate) > step)
                step = candidate;
        }
        *padPrice = step;
        *padHeight = step * height / r;
        *pricePadCount = qint64(height / *padHeight);
    };

    size_t first = 0;
    if (market == 1 || scaleType == 2)
        first = 6;
    else if (market == 0)
        first = 3;
    const float *steps = kKLineScaleSteps + first;
    const size_t stepCount = std::size(kKLineScaleSteps) - first;

    if (high - low == 0) {
        useFallback();
        return;
    }
    const double lower = (r / height) * 30;
    const double upper = 75 * (r / height);
    if (double(steps[0]) >= upper || lower >= double(steps[stepCount - 1])) {
        useFallback();
        return;
    }
    for (size_t i = 0; i < stepCount; ++i) {
        const double step = steps[i];
        if (lower <= step && step <= upper) {
            *padPrice = step;
            *padHeight = step * height / r;
            *pricePadCount = qint64(height / *padHeight);
            return;
        }
    }
    qCInfo(lcCharts).noquote() << QString::asprintf(
        "未找到合适的刻度差: padPrice:[%.2f, %.2f]               padHeight:[%.2f, %.2f]", lower,
        upper, lower * height / r, upper * height / r);
    useFallback();
}

void KLineCommon::timeDrawHeight(qint64 height, double *pricePad, qint64 *pricePadCount,
                                 double *volumePad, qint64 *volumePadCount, double *residual)
{
    KLineScaleRowBand band = kKLineScaleTallestBand;
    for (const KLineScaleRowBand &candidate : kKLineScaleRowBands) {
        if (height <= candidate.upTo) {
            band = candidate;
            break;
        }
    }
    const qint64 rows = band.priceRows + band.volumeRows;
    *pricePadCount = band.priceRows;
    *volumePadCount = band.volumeRows;
    if (height < 0) {
        // A view lower than its margins: the price rows keep h / 6, nothing else
        // gets a negative height.
        *pricePad = double(height / rows);
        *volumePad = 0;
        *residual = 0;
        return;
    }
    const qint64 q = height / rows;
    const qint64 rem = height % rows;
    if (rem >= band.priceRows) {
        *pricePad = double(q + 1);
        *volumePad = double(q);
        *residual = double(rem - band.priceRows);
    } else {
        const qint64 k = qMin<qint64>(rem / band.volumeRows, 2);
        *pricePad = double(q);
        *volumePad = double(q + k);
        *residual = double(rem - k * band.volumeRows);
    }
}
