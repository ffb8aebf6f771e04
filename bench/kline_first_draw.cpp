// The first draw of a day K-line answer of 10,000 bars in a 1600 x 900 chart:
// the clock starts on the decoded answer message and stops when the first
// frame is painted. With MA over the bars and the VOL, MACD and KDJ panes
// (parse, indicators, drawKLineChart, frame), and beside it the candles
// alone (parse, drawKLineChart, frame).
#include "charts/data/KLineChartEntity.h"
#include "charts/data/KLineCommon.h"
#include "charts/kline/QZKlineChart.h"

#include "BenchChartBars.h"
#include "BenchChartViews.h"

#include <QImage>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

constexpr int kViewWidth = 1600;
constexpr int kViewHeight = 900;
constexpr qint64 kMainMA = 16;
constexpr qint64 kMainNone = -1;

const HqHistoryQueryKlineResponse &firstDrawAnswer()
{
    static const HqHistoryQueryKlineResponse answer = chartParseDayAnswer();
    return answer;
}

void firstDraws(benchmark::State &state, qint64 mainKind, const QList<qint64> &panes)
{
    auto chart = std::make_unique<QZKlineChart>(true, !panes.isEmpty());
    chart->setAttribute(Qt::WA_DontShowOnScreen);
    chart->resize(kViewWidth, kViewHeight);
    chart->show();
    QCoreApplication::processEvents();
    const HqHistoryQueryKlineResponse &answer = firstDrawAnswer();
    QImage frame(kViewWidth, kViewHeight, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        // What the chart factory does with an answer, then the frame.
        KLineChartEntity entity;
        entity.setStockcode(QStringLiteral("00700.HK"));
        entity.entityType = 2;
        entity.mainTechIdxType = mainKind;
        entity.volCharts = panes;
        entity.records = KLineCommon::_parseKlineTradeData(answer.data(), &entity, false);
        entity.count = entity.recordCount();
        if (mainKind != kMainNone)
            KLineCommon::_calculateTechIndex(mainKind, &entity, true);
        for (qint64 kind : panes)
            KLineCommon::_calculateTechIndex(kind, &entity, true);
        chart->drawKLineChart(entity, true, true);
        chart->render(&frame);
        benchmark::DoNotOptimize(frame.constBits());
    }
    state.counters["bars"] = double(answer.data_size());
}

void BM_KlineFirstDrawWithIndicators(benchmark::State &state)
{
    firstDraws(state, kMainMA, {0, 1, 2});
}
BENCHMARK(BM_KlineFirstDrawWithIndicators)->Unit(benchmark::kMillisecond);

void BM_KlineFirstDrawCandlesOnly(benchmark::State &state)
{
    firstDraws(state, kMainNone, {});
}
BENCHMARK(BM_KlineFirstDrawCandlesOnly)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv) { return runChartViewBenchmarks(argc, argv); }
