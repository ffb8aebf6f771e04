#include "bench/BenchWidgetMain.h"
#include "sandbox/SandboxHKBoards.h"
#include "sandbox/SandboxMarket.h"
#include "session/member/UserModel.h"
#include "uikit/grid/QZTableGrid.h"
#include "watchlist/QZSubOptionalStockVC.h"

#include "QuoteSnapshotMessages.pb.h"

#include <QApplication>

#include <algorithm>
#include <chrono>
#include <memory>
#include <vector>

namespace {

// The watchlist's limit.
constexpr int kWatchlistRows = 200;
constexpr int kWatchlistVisibleRows = 40;

// A 全部 group of 200 rows of the sandbox's Hong Kong and US securities,
// shown 40 rows high, and request-66 answers for every row, the market
// moving on between them.
struct WatchlistMergeFixture
{
    WatchlistMergeFixture()
    {
        if (UserModel *user = UserModel::currentUser())
            user->setCanReadLv2(true);
        for (int i = 0; i < 30; ++i)
            market.step();
        vc = std::make_unique<QZSubOptionalStockVC>();
        QZSubOptionalStockLogic *logic = vc->optionalLogic();
        logic->setStockListType(QZSubOptionalStockLogic::All);
        QList<const SandboxSecurity *> members;
        for (const SandboxSecurity *s : SandboxHKBoards::members(market, SandboxHKBoards::Board::All))
            members.append(s);
        for (const char *code : {"AAPL", "TSLA", "MSFT", "QQQ", "IXIC", "DJI", "GSPC"})
            members.append(market.security(QLatin1String(code)));
        for (int i = 0; i < kWatchlistRows; ++i) {
            const SandboxSecurity *s = members.at((i * 7) % members.size());
            QZMraketSocketModel row;
            row.setSecurityCode(s->securityCode);
            row.name = s->name;
            row.dataType = s->dataType;
            logic->dataArrM.append(logic->makeRow(row));
        }
        logic->sortKey = QStringLiteral("highAndLowLimited");
        logic->sortAsc = QStringLiteral("DESC");
        double width = 0;
        for (const auto &column : *logic->arrColumns())
            width += column->currentWidth();
        vc->resize(int(width) + 40, int(QZTableGrid::kHeaderHeight + kWatchlistVisibleRows * 24 + 20));
        vc->show();
        QApplication::processEvents();
        vc->tableGrid()->reloadData();
        QApplication::processEvents();
        vc->syncVisibleRows();
        for (int i = 0; i < kAnswers; ++i) {
            HqDetailBySecurityCodesResponse &answer = answers.emplace_back();
            for (const auto &row : std::as_const(logic->dataArrM))
                *answer.add_data() = SandboxHKBoards::record(market, *market.security(row.securityCode()));
            market.step();
        }
    }

    static constexpr int kAnswers = 32;
    SandboxMarket market;
    std::unique_ptr<QZSubOptionalStockVC> vc;
    std::vector<HqDetailBySecurityCodesResponse> answers;
};

void watchlistReport(benchmark::State &state, std::vector<double> &frames)
{
    if (frames.empty())
        return;
    std::sort(frames.begin(), frames.end());
    state.counters["median_ms"] = frames[frames.size() / 2];
    state.counters["p99_ms"] = sortedPercentile(frames, 0.99);
}

// One answer for all 200 rows merged, with the redraw its suffix asks for
// and the widget's paint of it.
void runWatchlistMerges(benchmark::State &state, QZSubOptionalStockLogic::Suffix suffix, bool paint = true)
{
    WatchlistMergeFixture fixture;
    std::vector<double> frames;
    size_t next = 0;
    for (auto _ : state) {
        const auto begin = std::chrono::steady_clock::now();
        fixture.vc->optionalLogic()->mergeRows(fixture.answers[next], suffix);
        if (paint)
            QApplication::processEvents();
        frames.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - begin).count());
        next = (next + 1) % fixture.answers.size();
    }
    state.counters["rows"] = double(fixture.vc->optionalLogic()->dataArrM.size());
    watchlistReport(state, frames);
}

// The tick's answer: the visible rows redrawn.
void benchWatchlistMergeVisibleRedraw(benchmark::State &state)
{
    runWatchlistMerges(state, QZSubOptionalStockLogic::Suffix::None);
}
BENCHMARK(benchWatchlistMergeVisibleRedraw)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// The merge alone, the paint left out: the list's own share.
void benchWatchlistMergeOnly(benchmark::State &state)
{
    runWatchlistMerges(state, QZSubOptionalStockLogic::Suffix::None, false);
}
BENCHMARK(benchWatchlistMergeOnly)->Unit(benchmark::kMillisecond)->MinTime(1.0);

// The full refresh's answer: re-sorted and the grid reloaded.
void benchWatchlistMergeSortReload(benchmark::State &state)
{
    runWatchlistMerges(state, QZSubOptionalStockLogic::Suffix::ManualRefresh);
}
BENCHMARK(benchWatchlistMergeSortReload)->Unit(benchmark::kMillisecond)->MinTime(2.0);

} // namespace

int main(int argc, char **argv) { return runWidgetBenchmarks(argc, argv); }
