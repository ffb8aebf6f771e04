// The security code table's install path over a generated 40,000-row table:
// reading the document into rows, and rebuilding the code database from it.

#include "bench/BenchLead.h"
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
#include <sqlite3.h>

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

// Raw SQLite doing what a rebuild does, on a file of its own beside the code
// database with the rebuild's settings: the rows inserted a prepared statement
// each in the rebuild's blocks of one transaction, the table swapped in with
// its unique codes and an empty substring index, then the search indexes.
// The schema is read from the code database, as the rebuild left it.
class CodeTableRawSqlite
{
public:
    CodeTableRawSqlite(DataBaseManager &manager, const QString &path)
    {
        manager.dbQueue()->inDatabase([this](QZDatabase &db) {
            QZResultSet rs = db.executeQuery(QStringLiteral(
                "SELECT type, name, sql FROM sqlite_master WHERE tbl_name IN ('QZStockJsonTable', "
                "'QZStockJsonSearchGrams') AND sql IS NOT NULL ORDER BY rowid"));
            while (rs.next()) {
                const QString type = rs.objectForColumnIndex(0).toString();
                const QString name = rs.objectForColumnIndex(1).toString();
                const QByteArray sql = rs.objectForColumnIndex(2).toString().toUtf8();
                if (type == QLatin1String("table") && name == QLatin1String("QZStockJsonTable"))
                    m_table = sql;
                else if (type == QLatin1String("table"))
                    m_grams = sql;
                else if (name == QLatin1String("QZStockJsonTable_code"))
                    m_codeIndex = sql;
                else
                    m_indexes.push_back(sql);
            }
        });
        QFile::remove(path);
        QFile::remove(path + QStringLiteral("-wal"));
        QFile::remove(path + QStringLiteral("-shm"));
        m_ok = !m_table.isEmpty() && !m_grams.isEmpty() && !m_codeIndex.isEmpty() &&
               sqlite3_open(path.toUtf8().constData(), &m_db) == SQLITE_OK &&
               exec("PRAGMA journal_mode = WAL") && exec("PRAGMA synchronous = NORMAL") &&
               exec("PRAGMA cache_size = -32768") && exec("PRAGMA temp_store = MEMORY") &&
               exec("PRAGMA wal_autocheckpoint = 0");
        const QByteArray table = "CREATE TABLE \"QZStockJsonTable\"";
        m_ok = m_ok && m_table.startsWith(table);
        m_tempTable = "CREATE TABLE TMPQZStockJsonTable" + m_table.mid(table.size());
    }
    ~CodeTableRawSqlite() { sqlite3_close(m_db); }
    bool ok() const { return m_ok; }

    bool rebuild(const QZStockList::Rows &rows)
    {
        bool done = exec("DROP TABLE IF EXISTS TMPQZStockJsonTable") && exec(m_tempTable);
        sqlite3_stmt *insert = nullptr;
        done = done && sqlite3_prepare_v2(
                           m_db,
                           "INSERT OR IGNORE INTO TMPQZStockJsonTable (code, codeShow, dataType, "
                           "cnName, enName, cnSpell, cnSpellAbbr, ftName, secName, name) VALUES "
                           "(?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
                           -1, &insert, nullptr) == SQLITE_OK;
        for (qsizetype at = 0; done && at < rows.size();
             at += DataBaseManager::kRebuildRowsPerBlock) {
            done = exec("BEGIN");
            const qsizetype end = std::min(rows.size(), at + DataBaseManager::kRebuildRowsPerBlock);
            for (qsizetype i = at; done && i < end; ++i) {
                const QZSearchStockData &row = rows[i];
                // The texts the rebuild writes (its names without spaces).
                const QString texts[10] = {
                    row.code(),        row.codeShowed(),
                    row.dataType(),    QString(row.cnName()).remove(QLatin1Char(' ')),
                    row.enName(),      row.cnSpell(),
                    row.cnSpellAbbr(), QString(row.ftName()).remove(QLatin1Char(' ')),
                    row.secName(),     row.name()};
                for (int k = 0; k < 10; ++k) {
                    if (texts[k].isNull())
                        sqlite3_bind_null(insert, k + 1);
                    else
                        sqlite3_bind_text16(insert, k + 1, texts[k].utf16(),
                                            int(texts[k].size() * 2), SQLITE_TRANSIENT);
                }
                done = sqlite3_step(insert) == SQLITE_DONE;
                sqlite3_reset(insert);
            }
            done = done && exec("COMMIT");
        }
        sqlite3_finalize(insert);
        done = done && exec("BEGIN") && exec("DROP TABLE IF EXISTS QZStockJsonTable") &&
               exec("ALTER TABLE TMPQZStockJsonTable RENAME TO QZStockJsonTable") &&
               exec(m_codeIndex) && exec("DROP TABLE IF EXISTS QZStockJsonSearchGrams") &&
               exec(m_grams) && exec("COMMIT");
        exec("PRAGMA temp_store = FILE");
        for (const QByteArray &index : m_indexes)
            done = exec(index) && done;
        exec("PRAGMA temp_store = MEMORY");
        return done;
    }
    // What the rebuild leaves to a thread behind it.
    void checkpoint() { exec("PRAGMA wal_checkpoint(PASSIVE)"); }

private:
    bool exec(const QByteArray &sql)
    {
        return sqlite3_exec(m_db, sql.constData(), nullptr, nullptr, nullptr) == SQLITE_OK;
    }

    sqlite3 *m_db = nullptr;
    bool m_ok = false;
    QByteArray m_table, m_tempTable, m_grams, m_codeIndex;
    std::vector<QByteArray> m_indexes;
};

// The rebuild from parsed rows beside raw SQLite doing the same, in
// alternating rounds; what each leaves to run behind it (the checkpoint, the
// substring index fill) is done between the timings.
void BM_CodeTableRebuildAgainstRawSqlite(benchmark::State &state)
{
    CodeTableBenchFiles::shared().store(SandboxCodeTable::Form::Object);
    DataBaseManager::setSearchGramsFillPausedForTesting(true);
    DataBaseManager::resetSharedManagerForTesting();
    DataBaseManager *manager = DataBaseManager::shareManager();
    const QZStockList::Rows rows =
        QZStockList::stockListToQZStockSearchItem(QZCodeTableFiles::jsonFilePath())
            .value_or(QZStockList::Rows());
    if (!manager->reloadStocksJsonDataToDB(rows))
        state.SkipWithError("the rebuild failed");
    manager->waitForSearchGramsFillForTesting();
    CodeTableRawSqlite raw(*manager, QZCodeTableFiles::databasePath() + QStringLiteral(".raw"));
    if (!raw.ok())
        state.SkipWithError("raw SQLite could not open its file");
    const auto timed = [](const auto &step) {
        const auto begin = std::chrono::steady_clock::now();
        const bool done = step();
        return done ? std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() -
                                                                begin)
                          .count()
                    : -1.0;
    };
    std::vector<double> rebuilds;
    std::vector<double> raws;
    for (auto _ : state) {
        rebuilds.push_back(timed([&] { return manager->reloadStocksJsonDataToDB(rows); }));
        state.PauseTiming();
        manager->waitForSearchGramsFillForTesting();
        raws.push_back(timed([&] { return raw.rebuild(rows); }));
        raw.checkpoint();
        state.ResumeTiming();
    }
    DataBaseManager::setSearchGramsFillPausedForTesting(false);
    if (std::count(rebuilds.begin(), rebuilds.end(), -1.0) ||
        std::count(raws.begin(), raws.end(), -1.0))
        state.SkipWithError("a rebuild failed");
    benchReportOverFloor(state, {benchLeadMedian(rebuilds), benchLeadMedian(raws)}, 1.3);
}
BENCHMARK(BM_CodeTableRebuildAgainstRawSqlite)->Unit(benchmark::kMillisecond)->Iterations(8);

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
