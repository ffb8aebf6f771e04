// The security code table's install path over a generated 40,000-row table:
// reading the document into rows, and rebuilding the code database from it.

#include "bench/CodeTableBench.h"
#include "platform/QZDatabase.h"
#include "platform/QZDatabaseQueue.h"
#include "session/codetable/DataBaseManager.h"
#include "session/codetable/QZCodeTableFiles.h"
#include "session/codetable/QZStockList.h"

#include <QCoreApplication>
#include <QFile>
#include <QLoggingCategory>
#include <QStandardPaths>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <thread>
#include <vector>

namespace {

void BM_CodeTableParse(benchmark::State &state)
{
    const auto form = static_cast<SandboxCodeTable::Form>(state.range(0));
    const QByteArray &document = CodeTableBenchFiles::shared().document(form);
    for (auto _ : state) {
        const std::optional<QZStockList::Rows> rows = QZStockList::stockListFromJson(document);
        if (!rows || rows->size() != kCodeTableBenchRows)
            state.SkipWithError("the generated table did not parse");
        benchmark::DoNotOptimize(rows);
    }
    state.SetItemsProcessed(state.iterations() * kCodeTableBenchRows);
    state.SetBytesProcessed(state.iterations() * document.size());
}
BENCHMARK(BM_CodeTableParse)
    ->Arg(int(SandboxCodeTable::Form::Object))
    ->Arg(int(SandboxCodeTable::Form::List))
    ->Unit(benchmark::kMillisecond);

// What a download costs once the file is there: its rows for the shared list,
// then the rebuild from those same rows.
void BM_CodeTableParseAndRebuild(benchmark::State &state)
{
    CodeTableBenchFiles::shared().store(SandboxCodeTable::Form::Object);
    DataBaseManager::resetSharedManagerForTesting();
    QFile::remove(QZCodeTableFiles::databasePath());
    DataBaseManager *manager = DataBaseManager::shareManager();
    for (auto _ : state) {
        const std::optional<QZStockList::Rows> rows =
            QZStockList::stockListToQZStockSearchItem(QZCodeTableFiles::jsonFilePath());
        QZStockList::setStockesArray(rows.value_or(QZStockList::Rows()));
        if (!manager->reloadStocksJsonDataToDB(rows.value_or(QZStockList::Rows())))
            state.SkipWithError("the rebuild failed");
    }
    qint64 stored = 0;
    manager->dbQueue()->inDatabase([&stored](QZDatabase &db) {
        QZResultSet rs = db.executeQuery(QStringLiteral("SELECT count(*) AS n FROM QZStockJsonTable"));
        if (rs.next())
            stored = rs.longLongIntForColumn(QStringLiteral("n"));
    });
    if (stored != kCodeTableBenchRows)
        state.SkipWithError("the database does not hold every row");
    state.SetItemsProcessed(state.iterations() * kCodeTableBenchRows);
}
BENCHMARK(BM_CodeTableParseAndRebuild)->Unit(benchmark::kMillisecond);

// The rebuild holds the database queue from start to end: a search typed
// meanwhile waits that long.
void BM_CodeTableRebuildOnly(benchmark::State &state)
{
    CodeTableBenchFiles::shared().store(SandboxCodeTable::Form::Object);
    DataBaseManager::resetSharedManagerForTesting();
    DataBaseManager *manager = DataBaseManager::shareManager();
    for (auto _ : state) {
        if (!manager->reloadStocksJsonDataToDB())
            state.SkipWithError("the rebuild failed");
    }
    state.SetItemsProcessed(state.iterations() * kCodeTableBenchRows);
}
BENCHMARK(BM_CodeTableRebuildOnly)->Unit(benchmark::kMillisecond);

// What a search typed during a rebuild and the index fill after it waits
// for the database queue: another thread asks the queue for a moment every
// millisecond and records how long each ask waited.
void BM_CodeTableQueueWaitDuringRebuild(benchmark::State &state)
{
    CodeTableBenchFiles::shared().store(SandboxCodeTable::Form::Object);
    DataBaseManager::resetSharedManagerForTesting();
    DataBaseManager *manager = DataBaseManager::shareManager();
    std::vector<double> waits;
    for (auto _ : state) {
        std::atomic<bool> done{false};
        std::thread asker([&] {
            while (!done.load()) {
                const auto asked = std::chrono::steady_clock::now();
                manager->dbQueue()->inDatabase([](QZDatabase &) {});
                waits.push_back(std::chrono::duration<double, std::milli>(
                                    std::chrono::steady_clock::now() - asked)
                                    .count());
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            }
        });
        if (!manager->reloadStocksJsonDataToDB() || !manager->fillSearchGrams())
            state.SkipWithError("the rebuild failed");
        done.store(true);
        asker.join();
    }
    std::sort(waits.begin(), waits.end());
    if (!waits.empty()) {
        state.counters["max_wait_ms"] = waits.back();
        state.counters["p99_wait_ms"] = waits[size_t(double(waits.size() - 1) * 0.99)];
    }
}
BENCHMARK(BM_CodeTableQueueWaitDuringRebuild)->Unit(benchmark::kMillisecond)->Iterations(2);

// The substring index filled after a rebuild, in blocks of 1,000 rows: a
// search waits at most one block.
void BM_CodeTableSearchIndexFill(benchmark::State &state)
{
    CodeTableBenchFiles::shared().store(SandboxCodeTable::Form::Object);
    DataBaseManager::resetSharedManagerForTesting();
    DataBaseManager *manager = DataBaseManager::shareManager();
    constexpr int kRowsPerBlock = 1000;
    for (auto _ : state) {
        state.PauseTiming();
        if (!manager->reloadStocksJsonDataToDB())
            state.SkipWithError("the rebuild failed");
        state.ResumeTiming();
        if (!manager->fillSearchGrams(kRowsPerBlock))
            state.SkipWithError("the fill failed");
    }
    state.counters["ms_per_block"] = benchmark::Counter(
        double(kCodeTableBenchRows) / kRowsPerBlock / 1000.0,
        benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    state.SetItemsProcessed(state.iterations() * kCodeTableBenchRows);
}
BENCHMARK(BM_CodeTableSearchIndexFill)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    QStandardPaths::setTestModeEnabled(true);
    QCoreApplication app(argc, argv);
    // The rebuild logs a line per run.
    QLoggingCategory::setFilterRules(QStringLiteral("lanzhou.session.info=false"));
    // The substring index is filled where a benchmark says, not behind the
    // rebuilds it times.
    DataBaseManager::setSearchGramsFillPausedForTesting(true);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    DataBaseManager::resetSharedManagerForTesting();
    return 0;
}
