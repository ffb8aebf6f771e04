// Turning chart answers into chart rows: a 10,000-bar day K-line answer, a
// 10,000-bar minute K-line answer (both with their volume averages) and a
// full day of Hong Kong minutes. Reports bars (or minutes) per second, and
// the size of one bar.
#include "charts/data/KLineChartEntity.h"
#include "charts/data/KLineCommon.h"

#include "BenchChartBars.h"
#include "ChartTickBrokerMessages.pb.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <string>

namespace {

constexpr int kChartParseMinutes = 331; // 09:30 to 16:00 with the lunch break

// Built on the first call and kept for the whole run, so repeated calls of the benchmark parse the
// same rows without building them again.
HqHistoryQueryKlineResponse &chartParseDayRows()
{
    static HqHistoryQueryKlineResponse answer = chartParseDayAnswer();
    return answer;
}

HqMinuteLineDataResponse chartParseMinuteAnswer()
{
    HqMinuteLineDataResponse answer;
    for (int i = 0; i < kChartParseMinutes; ++i) {
        HqMinuteLineDataVO *row = answer.add_data();
        // Rows 0 to 150 run from 09:30 to 12:00; later rows skip 60 minutes. Row 151 is 570 + 211
        // = 781, or 13:01, and row 330 is 960, or 16:00. That gives 151 + 180 = 331 rows.
        const int minuteOfDay = 9 * 60 + 30 + (i <= 150 ? i : i + 60);
        char minute[8];
        std::snprintf(minute, sizeof minute, "%02d%02d", minuteOfDay / 60, minuteOfDay % 60);
        row->set_klinedatetime(minute);
        row->set_price(chartParsePrice(i));
        row->set_volume(std::to_string(20000 + 13 * i));
        row->set_turnover(std::to_string(2000000.5 + i));
        row->set_timestamp(std::to_string(kChartParseStart + qint64(i) * 60000));
    }
    return answer;
}

HqMinuteLineDataResponse &chartParseMinuteRows()
{
    static HqMinuteLineDataResponse answer = chartParseMinuteAnswer();
    return answer;
}

// Builds the minute K-line rows. Prices are asked for at indexes from -3 up to kChartParseBars +
// 2, so chartParsePrice has to accept indexes outside the bar range.
google::protobuf::RepeatedPtrField<HqMinuteDataVo> chartParseMinuteBarRows()
{
    google::protobuf::RepeatedPtrField<HqMinuteDataVo> rows;
    for (int i = 0; i < kChartParseBars; ++i) {
        HqMinuteDataVo *row = rows.Add();
        row->set_open(chartParsePrice(i));
        row->set_high(chartParsePrice(i + 3));
        row->set_low(chartParsePrice(i - 3));
        row->set_close(chartParsePrice(i + 1));
        row->set_preclose(chartParsePrice(i - 1));
        row->set_volume(std::to_string(30000 + 11 * i));
        row->set_turnover(std::to_string(3000000.75 + i));
        // Five-minute bars, 66 to a day.
        row->set_timestamp(
            std::to_string(kChartParseStart + qint64(i / 66) * 86400000 + qint64(i % 66) * 300000));
        row->set_floatshare("5000000000");
    }
    return rows;
}

const google::protobuf::RepeatedPtrField<HqMinuteDataVo> &chartParseMinuteBars()
{
    static const auto rows = chartParseMinuteBarRows();
    return rows;
}

// The rows and the entity are made before the loop, so the timing covers the parse and the freeing
// of the returned list, which dies at the end of each iteration.
void benchChartParseDayKLine(benchmark::State &state)
{
    KLineChartEntity entity;
    entity.entityType = 2;
    entity.marketType = 0;
    const auto &rows = chartParseDayRows().data();
    for (auto _ : state) {
        QList<KLineChartRecordEntity> bars =
            KLineCommon::_parseKlineTradeData(rows, &entity, false);
        benchmark::DoNotOptimize(bars.data());
    }
    // The library multiplies this count by the iterations and divides by the time: 10,000 bars at
    // 5 ms an iteration show as 2,000,000 a second.
    state.counters["bars/s"] =
        benchmark::Counter(double(rows.size()), benchmark::Counter::kIsIterationInvariantRate);
    // What one bar holds with room for every indicator's values.
    state.counters["bytes/bar"] = double(sizeof(KLineChartRecordEntity));
}
BENCHMARK(benchChartParseDayKLine)->Unit(benchmark::kMillisecond);

// Differs from the day benchmark in the row type, the parser and the entity type, 6 in place of 2.
void benchChartParseMinuteKLine(benchmark::State &state)
{
    KLineChartEntity entity;
    entity.entityType = 6;
    entity.marketType = 0;
    const auto &rows = chartParseMinuteBars();
    for (auto _ : state) {
        QList<KLineChartRecordEntity> bars =
            KLineCommon::_parseMinuteKlineDatas(rows, &entity, false);
        benchmark::DoNotOptimize(bars.data());
    }
    state.counters["bars/s"] =
        benchmark::Counter(double(rows.size()), benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(benchChartParseMinuteKLine)->Unit(benchmark::kMillisecond);

void benchChartParseTimeShareDay(benchmark::State &state)
{
    KLineChartEntity entity;
    entity.marketType = 0;
    const auto &rows = chartParseMinuteRows().data();
    const QString yClose = QStringLiteral("100.0");
    for (auto _ : state) {
        KLineCommon::_parseTimeChartTradeData(rows, &entity, false, yClose);
        // This parse is given the entity to fill and no returned list is used, so it is the
        // entity's records that are kept from being optimized away. The same entity serves each
        // iteration.
        benchmark::DoNotOptimize(entity.records);
    }
    state.counters["minutes/s"] =
        benchmark::Counter(double(rows.size()), benchmark::Counter::kIsIterationInvariantRate);
}
// Shown in microseconds, as one iteration parses only 331 rows.
BENCHMARK(benchChartParseTimeShareDay)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char **argv)
{
    return runChartBenchmarks(argc, argv);
}
