// A quote push into the last bar of the 10,000-bar day K-line with the MA
// overlay and the VOL, MACD and KDJ panes in a 1600 x 900 view at a close
// zoom: the merge, the recompute of the overlay and of every pane, and the
// redraw of the visible range and the paint of what it asked to repaint, as
// the live chart's throttled redraw runs it. Reports the median and 99th
// percentile of one push, as the live chart does it (the indicators and the
// chart's numbers from the changed bar on) and with every indicator and
// number over all bars, each with and without the redraw.
#include "charts/data/KLineChartEntity.h"
#include "charts/data/KLineCommon.h"
#include "charts/kline/QZKlineChart.h"
#include "charts/kline/QZKlineChartLive.h"
#include "charts/params/QZTechInfoPreferences.h"
#include "session/member/QZMemberProviders.h"

#include "BenchChartBars.h"
#include "BenchChartViews.h"

#include <QApplication>
#include <QImage>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <ctime>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int kViewWidth = 1600;
constexpr int kViewHeight = 900;

KLineChartEntity liveBenchEntity()
{
    static const HqHistoryQueryKlineResponse answer = chartParseDayAnswer();
    KLineChartEntity entity;
    entity.setStockcode(QStringLiteral("00700.HK"));
    entity.entityType = 2;
    entity.marketType = 0;
    entity.stockType = 2;
    entity.mainTechIdxType = 16;
    entity.volCharts = QList<qint64>{0, 1, 2};
    entity.records = KLineCommon::_parseKlineTradeData(answer.data(), &entity, false);
    KLineCommon::_calculateTechIndex(16, &entity, true);
    for (qint64 kind : *entity.volCharts)
        KLineCommon::_calculateTechIndex(kind, &entity, true);
    return entity;
}

// The thread's own processor time: on a busy machine the wall clock also
// counts the time other processes held the core.
double threadMillis()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return double(now.tv_sec) * 1e3 + double(now.tv_nsec) / 1e6;
}

void reportPercentiles(benchmark::State &state, std::vector<double> &millis, const char *name)
{
    if (millis.empty())
        return;
    std::sort(millis.begin(), millis.end());
    state.counters[std::string("median_") + name] = millis[millis.size() / 2];
    state.counters[std::string("p99_") + name] =
        millis[std::min(millis.size() - 1, millis.size() * 99 / 100)];
}

enum class Recompute { FromTheChangedBar, AllBars };

void quotePushes(benchmark::State &state, Recompute recompute, bool withRedraw)
{
    auto chart = std::make_unique<QZKlineChart>(true, true);
    chart->setAttribute(Qt::WA_DontShowOnScreen);
    chart->resize(kViewWidth, kViewHeight);
    chart->show();
    QCoreApplication::processEvents();
    chart->drawKLineChart(liveBenchEntity(), true, true);
    while (chart->model().kLineLvl() < 5)
        chart->expandKline();
    QCoreApplication::processEvents();
    qz::QZKlineChartLive *live = chart->live();
    KLineChartEntity &entity = chart->model().kLineEntity();
    QImage image(kViewWidth, kViewHeight, QImage::Format_ARGB32_Premultiplied);
    // The first live recompute after a new data set runs over all bars.
    live->redraw();
    std::vector<double> millis;
    std::vector<double> cpuMillis;
    int i = 0;
    for (auto _ : state) {
        // A new quote each time, so the last bar really moves.
        entity.price = QString::number(100.0 + (i % 50) * 0.02, 'f', 2);
        entity.high = QStringLiteral("111.00");
        entity.low = QStringLiteral("90.00");
        entity.tradingCount = QString::number(1200000 + i);
        entity.tradingAmount = QString::number(126000000 + i);
        ++i;
        const auto start = std::chrono::steady_clock::now();
        const double cpuStart = threadMillis();
        live->mergeQuote(entity);
        if (recompute == Recompute::FromTheChangedBar) {
            if (withRedraw)
                live->redraw();
            else
                live->reCalculateTechIndex();
        } else {
            KLineCommon::_calculateTechIndex(entity.mainTechIdxType, &entity, true);
            for (qint64 kind : *entity.volCharts)
                KLineCommon::_calculateTechIndex(kind, &entity, true);
            if (withRedraw) {
                chart->model().recordsChanged();
                chart->drawKLineAtVisibleRect();
            }
        }
        if (withRedraw) {
            // What the window paints: what the chart and its panes asked for.
            const QRegion area = benchRedrawArea(*chart);
            chart->render(&image, area.boundingRect().topLeft(), area);
        }
        cpuMillis.push_back(threadMillis() - cpuStart);
        millis.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
        benchmark::DoNotOptimize(image.constBits());
    }
    reportPercentiles(state, millis, "ms");
    reportPercentiles(state, cpuMillis, "cpu_ms");
    state.counters["bars"] = double(entity.recordCount());
}

void BM_KlineLiveQuotePush(benchmark::State &state)
{
    quotePushes(state, Recompute::FromTheChangedBar, true);
}
BENCHMARK(BM_KlineLiveQuotePush)->Unit(benchmark::kMillisecond)->Iterations(300);

void BM_KlineLiveQuotePushFullRecompute(benchmark::State &state)
{
    quotePushes(state, Recompute::AllBars, true);
}
BENCHMARK(BM_KlineLiveQuotePushFullRecompute)->Unit(benchmark::kMillisecond)->Iterations(100);

void BM_KlineLiveQuoteMergeAndRecompute(benchmark::State &state)
{
    quotePushes(state, Recompute::FromTheChangedBar, false);
}
BENCHMARK(BM_KlineLiveQuoteMergeAndRecompute)->Unit(benchmark::kMillisecond)->Iterations(300);

void BM_KlineLiveQuoteMergeAndFullRecompute(benchmark::State &state)
{
    quotePushes(state, Recompute::AllBars, false);
}
BENCHMARK(BM_KlineLiveQuoteMergeAndFullRecompute)->Unit(benchmark::kMillisecond)->Iterations(100);

} // namespace

int main(int argc, char **argv) { return runChartViewBenchmarks(argc, argv); }
