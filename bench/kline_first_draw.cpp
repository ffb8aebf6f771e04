// The first draw of a day K-line answer of 10,000 bars in a 1600 x 900 chart:
// the clock starts on the decoded answer message and stops when the first
// frame is painted. With MA over the bars and the VOL, MACD and KDJ panes
// (parse, indicators, drawKLineChart, frame), and beside it the candles
// alone (parse, drawKLineChart, frame). The warm runs draw again and again
// in one chart, two securities in turn, as a trader going from one to the
// other: the same answer drawn twice would show what the chart and its panes
// painted last, and paint nothing. The cold ones draw once in a new chart of
// a new process (this benchmark started again per repetition), where the
// bars come from memory the process never had and the chart meets its fonts
// for the first time. The frame they are drawn into is the shown window's,
// written before. Before its first chart the program has shown its window,
// whose Chinese texts opened the fallback font the chart's units are drawn
// in; so has the cold run's process.
#include "charts/data/KLineChartEntity.h"
#include "charts/data/KLineCommon.h"
#include "charts/kline/QZKlineChart.h"
#include "uikit/QZLabel.h"
#include "uikit/views/QZTitleMeasure.h"

#include "BenchChartBars.h"
#include "BenchChartViews.h"
#include "BenchLead.h"

#include <QElapsedTimer>
#include <QImage>
#include <QProcess>
#include <QProcessEnvironment>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <string_view>
#include <vector>

namespace {

constexpr int kViewWidth = 1600;
constexpr int kViewHeight = 900;
constexpr qint64 kMainMA = 16;
constexpr qint64 kMainNone = -1;
// Set in a cold run's child: which draw it makes ("indicators" or "candles").
constexpr char kColdDrawVariable[] = "QZ_BENCH_KLINE_COLD_DRAW";

// The two securities' answers, each made when first asked for.
const HqHistoryQueryKlineResponse &firstDrawAnswer(int security = 0)
{
    if (security == 1) {
        static const HqHistoryQueryKlineResponse other = chartParseDayAnswer(157);
        return other;
    }
    static const HqHistoryQueryKlineResponse first = chartParseDayAnswer();
    return first;
}

std::unique_ptr<QZKlineChart> firstDrawChart(bool withPanes)
{
    auto chart = std::make_unique<QZKlineChart>(true, withPanes);
    chart->setAttribute(Qt::WA_DontShowOnScreen);
    chart->resize(kViewWidth, kViewHeight);
    chart->show();
    QCoreApplication::processEvents();
    return chart;
}

// What the chart factory does with an answer, then the frame.
void firstDrawOnce(QZKlineChart &chart, QImage &frame, qint64 mainKind, const QList<qint64> &panes,
                   int security = 0)
{
    const HqHistoryQueryKlineResponse &answer = firstDrawAnswer(security);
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
    chart.drawKLineChart(entity, true, true);
    chart.render(&frame);
    benchmark::DoNotOptimize(frame.constBits());
}

void firstDraws(benchmark::State &state, qint64 mainKind, const QList<qint64> &panes)
{
    auto chart = firstDrawChart(!panes.isEmpty());
    QImage frame(kViewWidth, kViewHeight, QImage::Format_ARGB32_Premultiplied);
    int security = 0;
    for (auto _ : state) {
        firstDrawOnce(*chart, frame, mainKind, panes, security);
        security = 1 - security;
    }
    state.counters["bars"] = double(firstDrawAnswer().data_size());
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

// What the program's window shows before any chart: a security's name and
// the chart periods in the application's font.
std::unique_ptr<QZLabel> firstDrawProgramWindow()
{
    auto window =
        std::make_unique<QZLabel>(QStringLiteral("腾讯控股 00700.HK 分时 五日 日K 周K 月K"));
    window->setFont(qz::QZTitleMeasure::systemFont(14));
    window->setAttribute(Qt::WA_DontShowOnScreen);
    window->show();
    QCoreApplication::processEvents();
    return window;
}

// The child of a cold run: the answer is decoded, the program's window and
// the chart shown before the clock starts, as in the warm runs; it writes
// the draw's seconds.
int firstDrawColdChild()
{
    const bool indicators = qgetenv(kColdDrawVariable) == "indicators";
    firstDrawAnswer();
    const std::unique_ptr<QZLabel> window = firstDrawProgramWindow();
    auto chart = firstDrawChart(indicators);
    QImage frame(kViewWidth, kViewHeight, QImage::Format_ARGB32_Premultiplied);
    // A shown window's backing store was painted when it was shown: the
    // frame's pages are the window's, not the answer's.
    frame.fill(Qt::transparent);
    QElapsedTimer clock;
    clock.start();
    if (indicators)
        firstDrawOnce(*chart, frame, kMainMA, {0, 1, 2});
    else
        firstDrawOnce(*chart, frame, kMainNone, {});
    const qint64 nanoseconds = clock.nsecsElapsed();
    std::printf("%.9f\n", double(nanoseconds) / 1e9);
    return 0;
}

// The warm draw of the same kind in this process, as the cold runs' baseline:
// the median of a dozen draws in one chart after one of its own, the two
// securities in turn.
double firstDrawWarmMs(bool indicators)
{
    auto chart = firstDrawChart(indicators);
    QImage frame(kViewWidth, kViewHeight, QImage::Format_ARGB32_Premultiplied);
    int security = 0;
    const auto once = [&] {
        if (indicators)
            firstDrawOnce(*chart, frame, kMainMA, {0, 1, 2}, security);
        else
            firstDrawOnce(*chart, frame, kMainNone, {}, security);
        security = 1 - security;
    };
    once();
    std::vector<double> times;
    for (int i = 0; i < 12; ++i) {
        QElapsedTimer clock;
        clock.start();
        once();
        times.push_back(double(clock.nsecsElapsed()) / 1e6);
    }
    return benchLeadMedian(times);
}

void firstDrawsCold(benchmark::State &state, const char *draw)
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QString::fromLatin1(kColdDrawVariable), QString::fromLatin1(draw));
    std::vector<double> colds;
    for (auto _ : state) {
        QProcess child;
        child.setProcessEnvironment(environment);
        child.setProcessChannelMode(QProcess::SeparateChannels);
        child.start(QCoreApplication::applicationFilePath(), {});
        bool read = child.waitForFinished(120000) && child.exitStatus() == QProcess::NormalExit &&
                    child.exitCode() == 0;
        const double seconds = read ? child.readAllStandardOutput().trimmed().toDouble(&read) : 0;
        if (!read) {
            state.SkipWithError("the child process made no draw");
            break;
        }
        state.SetIterationTime(seconds);
        colds.push_back(seconds * 1e3);
    }
    if (colds.empty())
        return;
    // A cold draw against the warm one (aim: at most 1.5 times).
    const double warm = firstDrawWarmMs(std::string_view(draw) == "indicators");
    const double cold = benchLeadMedian(colds);
    state.counters["cold_ms"] = cold;
    state.counters["warm_ms"] = warm;
    state.counters["x_warm"] = warm > 0 ? cold / warm : 0;
    state.counters["x_warm_aim"] = 1.5;
}
BENCHMARK_CAPTURE(firstDrawsCold, WithIndicators, "indicators")
    ->UseManualTime()
    ->Iterations(12)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(firstDrawsCold, CandlesOnly, "candles")
    ->UseManualTime()
    ->Iterations(12)
    ->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    return runChartViewBenchmarks(
        argc, argv, qEnvironmentVariableIsEmpty(kColdDrawVariable) ? nullptr : firstDrawColdChild);
}
