// The warrant list of the detail page under its refresh: 500 warrants and
// CBBCs of the sandbox's market loaded, 40 rows on screen, and refresh
// answers of 100 rows each (in no particular order, the market moving on
// between them) merged into the list. Reported: the merge with the reload it
// asks for, the paint of the visible rows that follows, and, with 20 answers
// a second for 30 s in wall time, the main thread's CPU time as a share of
// one core. No server: the mark requests the merge sends fail at once, and
// their log lines are turned off.

#include "bench/BenchPushScreen.h"
#include "bench/BenchWidgetMain.h"
#include "market/warrants/QZMarketWarrant.h"
#include "sandbox/SandboxMarket.h"
#include "sandbox/SandboxWarrants.h"
#include "uikit/grid/QZTableGrid.h"

#include "WarrantMessages.pb.h"

#include <QApplication>
#include <QDateTime>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QImage>
#include <QLoggingCategory>
#include <QMenu>
#include <QTimeZone>
#include <QTimer>

#include <algorithm>
#include <chrono>
#include <memory>
#include <vector>

namespace {

constexpr int kWarrantBenchRows = 500;
constexpr int kWarrantBenchAnswerRows = 100;
constexpr int kWarrantBenchVisibleRows = 40;
constexpr int kWarrantBenchAnswersPerSecond = 20;
constexpr int kWarrantBenchSeconds = 30;

struct WarrantListFixture
{
    WarrantListFixture()
    {
        QLoggingCategory::setFilterRules(QStringLiteral("lanzhou.protocol.info=false"));
        for (int i = 0; i < 30; ++i)
            market.step();
        const QDate today = QDateTime::currentDateTime().toTimeZone(QTimeZone("Asia/Hong_Kong")).date();
        std::vector<const SandboxWarrants::Terms *> terms;
        for (const SandboxWarrants::Terms &t : SandboxWarrants::universe())
            if (int(terms.size()) < kWarrantBenchRows && SandboxWarrants::record(market, t, today))
                terms.push_back(&t);

        QZMarketWarrantServices services;
        services.canReadLv2 = [] { return true; };
        services.watchlist = [] { return QList<QZStockItem>(); };
        vc = std::make_unique<QZMarketWarrant>(true, services);
        vc->resize(1600, int(QZMarketWarrant::kFilterBarHeight + QZTableGrid::kHeaderHeight
                             + kWarrantBenchVisibleRows * QZMarketWarrantLogic::kRowHeight + 2));
        vc->show();
        QApplication::processEvents();
        QZMarketWarrantLogic *logic = vc->logic();
        HqWarrantDataResponse page;
        for (const SandboxWarrants::Terms *t : terms)
            *page.add_data() = *SandboxWarrants::record(market, *t, today);
        logic->pbOffset = QStringLiteral("0");
        logic->pbLastReqOffset = QStringLiteral("0");
        logic->pbWarrantListCallback(page, QStringLiteral("df"));
        QApplication::processEvents();
        rows = int(logic->data.size());
        image = QImage(vc->size(), QImage::Format_ARGB32_Premultiplied);

        // Each answer: the 40 rows on screen and 60 others, in an order of its
        // own, at the market's next step.
        for (int a = 0; a < kAnswers; ++a) {
            market.step();
            HqWarrantDataResponse &answer = answers.emplace_back();
            for (int i = 0; i < kWarrantBenchAnswerRows; ++i) {
                const int row = i < kWarrantBenchVisibleRows ? (i * 7 + a) % kWarrantBenchVisibleRows
                                                             : kWarrantBenchVisibleRows + (i * 13 + a * 31) % (rows - kWarrantBenchVisibleRows);
                *answer.add_data() = *SandboxWarrants::record(market, *terms.at(size_t(row)), today);
            }
        }
    }

    // One answer merged, with the reload the list asks of the grid.
    void merge(size_t n) { vc->logic()->pbRefreshWarrantDetailListCallBack(answers[n % answers.size()], false); }
    // The paint the reload asked for, into the window's backing store.
    void paintRequested() { QApplication::processEvents(); }
    // The whole visible part drawn again.
    void repaint() { vc->render(&image); }

    static constexpr int kAnswers = 64;
    SandboxMarket market;
    std::unique_ptr<QZMarketWarrant> vc;
    std::vector<HqWarrantDataResponse> answers;
    QImage image;
    int rows = 0;
};

double warrantBenchMs(std::chrono::steady_clock::time_point begin)
{
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - begin).count();
}

void warrantBenchReport(benchmark::State &state, const char *name, std::vector<double> &samples)
{
    if (samples.empty())
        return;
    std::sort(samples.begin(), samples.end());
    state.counters[std::string(name) + "_median_ms"] = samples[samples.size() / 2];
    state.counters[std::string(name) + "_p99_ms"] = sortedPercentile(samples, 0.99);
    state.counters[std::string(name) + "_max_ms"] = samples.back();
}

// A merge with its reload, then the paint it asked for, each timed.
void benchWarrantListMergeAndPaint(benchmark::State &state)
{
    WarrantListFixture fixture;
    fixture.paintRequested();
    std::vector<double> merges;
    std::vector<double> paints;
    size_t n = 0;
    for (auto _ : state) {
        auto begin = std::chrono::steady_clock::now();
        fixture.merge(n++);
        merges.push_back(warrantBenchMs(begin));
        begin = std::chrono::steady_clock::now();
        fixture.paintRequested();
        paints.push_back(warrantBenchMs(begin));
    }
    state.counters["rows"] = fixture.rows;
    warrantBenchReport(state, "merge", merges);
    warrantBenchReport(state, "paint", paints);
}
BENCHMARK(benchWarrantListMergeAndPaint)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// The visible 40 rows drawn whole, as when every cell changed.
void benchWarrantListVisibleRepaint(benchmark::State &state)
{
    WarrantListFixture fixture;
    std::vector<double> frames;
    size_t n = 0;
    for (auto _ : state) {
        state.PauseTiming();
        fixture.merge(n++);
        state.ResumeTiming();
        const auto begin = std::chrono::steady_clock::now();
        fixture.repaint();
        frames.push_back(warrantBenchMs(begin));
    }
    warrantBenchReport(state, "paint", frames);
}
BENCHMARK(benchWarrantListVisibleRepaint)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// 20 answers a second for 30 s from a timer, the event loop painting in
// between and idling otherwise: the main thread's share of one core.
void benchWarrantListTwentyAnswersASecond(benchmark::State &state)
{
    WarrantListFixture fixture;
    fixture.paintRequested();
    double share = 0;
    qint64 sent = 0;
    std::vector<double> merges;
    for (auto _ : state) {
        QEventLoop loop;
        QElapsedTimer wall;
        QTimer pacer;
        pacer.setTimerType(Qt::PreciseTimer);
        QObject::connect(&pacer, &QTimer::timeout, [&] {
            const qint64 due = wall.nsecsElapsed() * kWarrantBenchAnswersPerSecond / 1'000'000'000;
            for (; sent < due; ++sent) {
                const auto begin = std::chrono::steady_clock::now();
                fixture.merge(size_t(sent));
                merges.push_back(warrantBenchMs(begin));
            }
            if (wall.elapsed() >= kWarrantBenchSeconds * 1000)
                loop.quit();
        });
        wall.start();
        const double cpuStart = qzbench::threadCpuSeconds();
        pacer.start(5);
        loop.exec();
        const double seconds = double(wall.nsecsElapsed()) / 1e9;
        share = (qzbench::threadCpuSeconds() - cpuStart) / seconds;
    }
    state.counters["cpu_share_of_core"] = share;
    state.counters["answers"] = double(sent);
    warrantBenchReport(state, "merge", merges);
}
BENCHMARK(benchWarrantListTwentyAnswersASecond)->Unit(benchmark::kSecond)->Iterations(1);

} // namespace

int main(int argc, char **argv) { return runWidgetBenchmarks(argc, argv); }
