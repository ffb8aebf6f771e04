// The search box's search on a generated 40,000-row code table, keystroke by
// keystroke, as a user types a code, a spelling or a Chinese name: the
// latency of one search, median and 99th percentile per kind of input.

#include "bench/CodeTableBench.h"
#include "common/QZMainWindowHook.h"
#include "session/codetable/DataBaseManager.h"
#include "session/config/QZClientConfig.h"
#include "session/codetable/SearchDataHandle.h"
#include "session/member/UserModel.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QLoggingCategory>
#include <QStandardPaths>
#include <QStringList>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <vector>

namespace {

enum class InputKind { Digits, Letters, Chinese };

// Whole texts; each of their prefixes is one keystroke's search. Some match
// many rows, some few, some none (every tier then reads its query to the end).
QStringList codeSearchWords(InputKind kind)
{
    switch (kind) {
    case InputKind::Digits:
        return {"00700", "60312", "603517", "300123", "0070", "99999"};
    case InputKind::Letters:
        return {"TENCENT", "HUAZHONG", "ZABCD", "SANDBOX", "KJ", "XQWZ"};
    case InputKind::Chinese:
        return {QStringLiteral("腾讯控股"), QStringLiteral("华中科技"), QStringLiteral("科技"),
                QStringLiteral("东方海天集团"), QStringLiteral("中国平安")};
    }
    return {};
}

// The table, the member's A-share right and the stock module, made once.
void codeSearchPrepare()
{
    static const bool prepared = [] {
        CodeTableBenchFiles::shared().store(SandboxCodeTable::Form::Object);
        DataBaseManager::resetSharedManagerForTesting();
        QFile::remove(QZCodeTableFiles::databasePath());
        DataBaseManager::shareManager()->fillSearchGrams();
        QZClientConfig::shareClientConfig()->setPcAshareHqSwitch(1);
        UserModel::currentUser()->setASharePermission(true);
        QZMainWindowHook::setCurrentTabType(QZMainWindowHook::kStockTab);
        return true;
    }();
    (void)prepared;
}

double codeSearchPercentile(std::vector<qint64> &samples, double fraction)
{
    if (samples.empty())
        return 0;
    const size_t at = std::min(samples.size() - 1, size_t(fraction * double(samples.size())));
    std::nth_element(samples.begin(), samples.begin() + qsizetype(at), samples.end());
    return double(samples[at]) / 1e6;
}

void BM_CodeSearchPerKeystroke(benchmark::State &state)
{
    codeSearchPrepare();
    QStringList texts;
    for (const QString &word : codeSearchWords(static_cast<InputKind>(state.range(0)))) {
        for (qsizetype n = 1; n <= word.size(); ++n)
            texts << word.left(n);
    }
    std::vector<qint64> samples;
    qint64 rows = 0;
    QElapsedTimer timer;
    for (auto _ : state) {
        for (const QString &text : texts) {
            timer.start();
            const auto found =
                SearchDataHandle::searchStockDataWithString(text, false, false, false);
            samples.push_back(timer.nsecsElapsed());
            rows += found ? found->size() : 0;
            benchmark::DoNotOptimize(found);
        }
    }
    state.SetItemsProcessed(state.iterations() * texts.size());
    state.counters["rows_per_search"] =
        benchmark::Counter(double(rows) / double(samples.empty() ? 1 : samples.size()));
    state.counters["max_ms"] = double(*std::max_element(samples.begin(), samples.end())) / 1e6;
    state.counters["p99_ms"] = codeSearchPercentile(samples, 0.99);
    state.counters["p50_ms"] = codeSearchPercentile(samples, 0.50);
}
BENCHMARK(BM_CodeSearchPerKeystroke)
    ->ArgName("kind")
    ->Arg(int(InputKind::Digits))
    ->Arg(int(InputKind::Letters))
    ->Arg(int(InputKind::Chinese))
    ->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    QStandardPaths::setTestModeEnabled(true);
    QCoreApplication app(argc, argv);
    QLoggingCategory::setFilterRules(QStringLiteral("lanzhou.session.info=false"));
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    DataBaseManager::resetSharedManagerForTesting();
    return 0;
}
