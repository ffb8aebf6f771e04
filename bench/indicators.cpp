// Every indicator the K-line chart draws, with its default parameters, over
// 10,000 day bars. Reports bar-indicators per second, per kind and for the
// whole set of 17.
#include "charts/data/KLineChartEntity.h"
#include "charts/data/KLineCommon.h"

#include "BenchChartBars.h"

#include <benchmark/benchmark.h>

#include <iterator>

namespace {

// VOL, MACD, KDJ, RSI, ARBR, CCI, DMA, VOLV, EMV, WR, MTM, OBV, PSY, VR, EMA,
// MA, BOLL (7, DMI, has no formula).
constexpr qint64 kIndicatorKinds[] = {0, 1, 2, 3, 4, 5, 6, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17};

// No data type: the volume forecast is never asked of a server, VOLV takes
// its plain averages.
KLineChartEntity indicatorEntity()
{
    KLineChartEntity entity;
    entity.entityType = 2;
    entity.marketType = 0;
    const HqHistoryQueryKlineResponse answer = chartParseDayAnswer();
    entity.records = KLineCommon::_parseKlineTradeData(answer.data(), &entity, false);
    return entity;
}

void benchIndicatorOne(benchmark::State &state)
{
    KLineChartEntity entity = indicatorEntity();
    const qint64 kind = state.range(0);
    for (auto _ : state) {
        KLineCommon::_calculateTechIndex(kind, &entity, true);
        benchmark::ClobberMemory();
    }
    state.counters["bar-indicators/s"] = benchmark::Counter(
        double(kChartParseBars), benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(benchIndicatorOne)
    ->Apply([](benchmark::internal::Benchmark *bench) {
        for (const qint64 kind : kIndicatorKinds)
            bench->Arg(kind);
    })
    ->ArgName("kind")
    ->Unit(benchmark::kMicrosecond);

void benchIndicatorAll(benchmark::State &state)
{
    KLineChartEntity entity = indicatorEntity();
    for (auto _ : state) {
        for (const qint64 kind : kIndicatorKinds)
            KLineCommon::_calculateTechIndex(kind, &entity, true);
        benchmark::ClobberMemory();
    }
    state.counters["bar-indicators/s"] =
        benchmark::Counter(double(kChartParseBars) * double(std::size(kIndicatorKinds)),
                           benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(benchIndicatorAll)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    return runChartBenchmarks(argc, argv);
}
