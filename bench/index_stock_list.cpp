// The detail page's list of an index's constituents (60 rows, the first
// page of the Hang Seng Index from a loopback sandbox) taking a quote
// answer for its rows, as on each refresh of its page: the merge, the
// update of the cells on screen and their repaint into the window's store,
// in wall time. Two answers take turns, so every merge changes the price and
// change of every row. Beside it, for comparison, the same merge followed
// by a rebuild of every row and cell widget, as the list used to do.
// Reported: the time of one refresh and its share of a core at one refresh
// a second.

#include "bench/BenchSandboxQuotes.h"
#include "bench/BenchWidgetMain.h"
#include "protocol/Request.h"
#include "quote/detail/IndexStockList.h"
#include "uikit/views/QZTableView.h"

#include <QApplication>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <vector>

namespace {

void benchIndexStockListRefresh(benchmark::State &state, bool rebuild)
{
    qz::test::SandboxBrokerFixture sandbox;
    qz::test::SandboxQuoteSession session(sandbox);
    if (!startBenchSandboxQuotes(state, sandbox, session))
        return;
    auto list = std::make_unique<IndexStockList>();
    list->setSockets(session.manager());
    list->resize(360, 1300);
    list->show();
    list->setListType(IndexStockListModel::Constituents);
    list->refreshWithStock(QZStockItem::itemWithCode("HSI.HK", "恒生指数", "10001"));
    QObject *owner = list->lifetime().owner();
    if (!qz::test::SandboxQuoteSession::waitFor([owner] { return qz::Request::pendingCount(owner) == 0; })
        || list->model().dataArray.size() != IndexStockListModel::kLimit) {
        state.SkipWithError("the first page did not arrive");
        return;
    }
    QApplication::processEvents();
    // Two answers for every row: up and down by a tick from the page's price.
    std::vector<QList<StockListModel>> answers(2);
    for (const StockListModel &row : list->model().dataArray) {
        for (int side = 0; side < 2; ++side) {
            StockListModel fresh = row;
            const double price = row.lastPrice.toDouble() * (side ? 0.99 : 1.01);
            fresh.lastPrice = QString::number(price, 'f', 3);
            fresh.highAndLowLimited = QString::number(side ? -0.0123 : 0.0234, 'f', 4);
            answers[size_t(side)].append(fresh);
        }
    }
    std::vector<double> frames;
    size_t next = 0;
    for (auto _ : state) {
        const auto begin = std::chrono::steady_clock::now();
        list->mergeQuotes(answers[next]);
        if (rebuild)
            list->tableView()->reloadData();
        // The repaint the changed cells asked for.
        QApplication::processEvents();
        frames.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - begin).count());
        next ^= 1;
    }
    std::sort(frames.begin(), frames.end());
    const double median = frames[frames.size() / 2];
    state.counters["median_ms"] = median;
    state.counters["p99_ms"] = sortedPercentile(frames, 0.99);
    // Per cent of one core at one refresh a second.
    state.counters["core_pct_at_1Hz"] = median / 10.0;
    state.counters["rows"] = double(list->tableView()->numberOfRows());
}

void benchIndexStockListRefreshInPlace(benchmark::State &state) { benchIndexStockListRefresh(state, false); }
BENCHMARK(benchIndexStockListRefreshInPlace)->Unit(benchmark::kMillisecond)->MinTime(2.0);

void benchIndexStockListRefreshRebuilt(benchmark::State &state) { benchIndexStockListRefresh(state, true); }
BENCHMARK(benchIndexStockListRefreshRebuilt)->Unit(benchmark::kMillisecond)->MinTime(2.0);

} // namespace

int main(int argc, char **argv) { return runWidgetBenchmarks(argc, argv); }
