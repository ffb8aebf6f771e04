/*
 * Times three stages of a stock screener's result list: a list of codes becoming rows, a window of
 * detail records merging into them, and the visible part being painted. Each benchmark builds its
 * own fixture outside the timing, which leaves the list shown, filled with codes and with one
 * window already merged. The loops then drive the list's logic or its grid directly and collect
 * one duration per iteration. screenerReport() turns these into a median and a 99th percentile,
 * since an average would hide the slow frames.
 */
#include "bench/BenchWidgetMain.h"
#include "sandbox/SandboxHKBoards.h"
#include "sandbox/SandboxMarket.h"
#include "screener/results/QZStockPickerListVC.h"
#include "session/member/UserModel.h"
#include "uikit/grid/QZTableGrid.h"

#include "MemberDataMessages.pb.h"
#include "QuoteSnapshotMessages.pb.h"

#include <QApplication>
#include <QImage>

#include <algorithm>
#include <chrono>
#include <memory>
#include <vector>

namespace {

constexpr int kResultCodes = 3000;
constexpr int kVisibleRows = 40;
constexpr int kWindowRows = 150;

// A US result list of 3,000 of the sandbox's stocks, 40 rows high and wide
// enough for all 49 columns. The list "scrolls" while measured, so the
// answers it handles ask nothing of a server: the sends are the connection's
// cost, not the list's.
struct ScreenerResultsFixture
{
    ScreenerResultsFixture()
    {
        if (UserModel *user = UserModel::currentUser())
            user->setCanReadLv2(true);
        for (int i = 0; i < 30; ++i)
            market.step();
        for (const SandboxSecurity &s : market.securities()) {
            if (s.dataType == QLatin1String("20000") && stocks.size() < kResultCodes)
                stocks.append(market.security(s.securityCode));
        }
        // Fills up by repeating the first hundred stocks when the market has too few: at 2,950 the
        // next one copied is number 50. The index is in range only if at least 100 were found, and
        // the padded list holds duplicate codes.
        while (stocks.size() < kResultCodes)
            stocks.append(stocks.at(stocks.size() % 100));
        for (const SandboxSecurity *s : std::as_const(stocks))
            codes.add_stockcode(s->securityCode.toStdString());
        codes.set_totalcount(std::to_string(kResultCodes));
        vc = std::make_unique<QZStockPickerListVC>(false);
        QZStockPickerListLogic *logic = vc->logic();
        logic->marketType = 2;
        logic->isScrollViewing = true;
        double width = 0;
        // Adds up every column's width so that none is scrolled out of sight, which would leave it
        // out of the painting.
        for (const auto &column : *vc->gridModel()->arrColumns())
            width += column->currentWidth();
        vc->resize(int(width) + 40, int(QZStockPickerListVC::kTopHeight + QZTableGrid::kHeaderHeight + kVisibleRows * 24 + 20));
        vc->show();
        QApplication::processEvents();
        logic->configTableViewData(codes);
        // The windows' answers, the market moving on between them.
        for (int i = 0; i < kAnswers; ++i) {
            // This reference holds only until the next emplace_back, which may move the vector's
            // elements, so it is not kept past its own round.
            HqDetailBySecurityCodesResponse &answer = windows.emplace_back();
            for (int row = 0; row < kWindowRows; ++row)
                *answer.add_data() = SandboxHKBoards::record(market, *stocks.at(row));
            // Stepping after each answer gives the 32 windows different quotes for the same first
            // 150 stocks, so successive merges bring new values.
            market.step();
        }
        // Names the rows the answers were built for, 0 to 149. Merging one here gives the 40
        // visible rows real values before anything is painted.
        logic->lastRefRange = {0, kWindowRows};
        logic->detailAnswer(windows.front(), QZStockPickerListLogic::DetailKind::Window);
        QApplication::processEvents();
        // Allocated once at the widget's size, so the paint benchmark does not time the
        // allocation.
        image = QImage(vc->size(), QImage::Format_ARGB32_Premultiplied);
    }

    static constexpr int kAnswers = 32;
    SandboxMarket market;
    // Points into market, which therefore has to be declared first and destroyed after it.
    QList<const SandboxSecurity *> stocks;
    StockPickerQueryListResponse codes;
    std::vector<HqDetailBySecurityCodesResponse> windows;
    std::unique_ptr<QZStockPickerListVC> vc;
    QImage image;
};

// Sorts the caller's list in place, as both figures are read by position. With an even count the
// median is the upper of the two middle values: of 4 frames, the third. An empty list reports
// nothing, as there would be no element to read.
void screenerReport(benchmark::State &state, std::vector<double> &frames)
{
    if (frames.empty())
        return;
    std::sort(frames.begin(), frames.end());
    state.counters["median_ms"] = frames[frames.size() / 2];
    state.counters["p99_ms"] = sortedPercentile(frames, 0.99);
}

// A 10050 answer of 3,000 codes becoming the rows, the grid told: a first
// answer reloads the grid whole (0), a periodic one only its row count (1).
void benchScreenerQueryAnswer(benchmark::State &state)
{
    ScreenerResultsFixture fixture;
    QZStockPickerListLogic *logic = fixture.vc->logic();
    std::vector<double> frames;
    for (auto _ : state) {
        // Set again before each call, outside the measured span, so that every iteration starts
        // from the same state whatever the call does to the flag.
        logic->isFirstReq = state.range(0) != 0;
        const auto begin = std::chrono::steady_clock::now();
        logic->configTableViewData(fixture.codes);
        frames.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - begin).count());
    }
    state.counters["rows"] = double(fixture.vc->tableGrid()->numberOfRows());
    screenerReport(state, frames);
}
BENCHMARK(benchScreenerQueryAnswer)->ArgName("periodic")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->MinTime(1.0);

// A 150-record window answer merged into the 3,000 rows, the window sorted
// again and the grid reloaded.
void benchScreenerWindowMerge(benchmark::State &state)
{
    ScreenerResultsFixture fixture;
    QZStockPickerListLogic *logic = fixture.vc->logic();
    // The fixture leaves this on; it is turned off here so that the merge is measured as for a
    // list at rest.
    logic->isScrollViewing = false;
    std::vector<double> frames;
    size_t next = 0;
    for (auto _ : state) {
        const auto begin = std::chrono::steady_clock::now();
        logic->detailAnswer(fixture.windows[next], QZStockPickerListLogic::DetailKind::Window);
        frames.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - begin).count());
        // Wraps after the 32nd window, so no two merges in a row bring the same answer.
        next = (next + 1) % fixture.windows.size();
    }
    screenerReport(state, frames);
}
BENCHMARK(benchScreenerWindowMerge)->Unit(benchmark::kMillisecond)->MinTime(1.0);

// The visible 40 rows by 49 columns painted.
void benchScreenerVisiblePaint(benchmark::State &state)
{
    ScreenerResultsFixture fixture;
    std::vector<double> frames;
    for (auto _ : state) {
        const auto begin = std::chrono::steady_clock::now();
        // render() paints before it returns, without going through the event loop, so the clock
        // covers the whole paint. The same image is painted over each time.
        fixture.vc->tableGrid()->render(&fixture.image);
        frames.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - begin).count());
    }
    state.counters["columns"] = double(fixture.vc->gridModel()->numberOfColumns());
    // Read from the grid itself and not from the constant, so the report shows how many rows the
    // paint really covered.
    state.counters["visible_rows"] = double(
        fixture.vc->tableGrid()->rowsInRect(fixture.vc->tableGrid()->visibleRect()).length);
    screenerReport(state, frames);
}
BENCHMARK(benchScreenerVisiblePaint)->Unit(benchmark::kMillisecond)->MinTime(2.0);

} // namespace
int main(int argc, char **argv) { return runWidgetBenchmarks(argc, argv); }
