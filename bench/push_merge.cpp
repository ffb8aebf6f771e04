/*
 * Times the merging of quote pushes into a 5,000-row market list, first alone and then with the
 * throttled redraw that follows a merge. Both benchmarks build the rows, index them with rebuild()
 * and prepare 20,000 pushes before the timed loop, then replay the pushes in a ring. The index
 * must be built from the same rows it later merges into, and the rows are neither added to nor
 * reordered afterwards. The second benchmark uses the row number that mergePush() returns to pick
 * the code's throttle, and moves a virtual clock on after each push.
 */
#include "ConnectionAndPushMessages.pb.h"
#include "market/QZMarketListBlinkModel.h"
#include "platform/QZVirtualTime.h"
#include "session/records/DelayTimeModel.h"
#include "session/records/QZMarketRowIndex.h"
#include "session/records/QZMraketSocketModel.h"

#include <QHash>
#include <QList>
#include <QString>

#include <benchmark/benchmark.h>

#include <memory>
#include <random>
#include <string>
#include <vector>

namespace {

constexpr int kPushMergeRows = 5000;
constexpr int kPushMergePushes = 20000;

// Row 0 gives "00001.HK" and row 4999 "05000.HK". Rows and pushes both take their codes from here,
// so every push has a row to find.
QString pushMergeCode(int i)
{
    return QString::asprintf("%05d.HK", i + 1);
}

// A board of Hong Kong stocks as a list answer leaves it.
QList<QZMarketListBlinkModel> pushMergeRows()
{
    QList<QZMarketListBlinkModel> rows;
    rows.reserve(kPushMergeRows);
    for (int i = 0; i < kPushMergeRows; ++i) {
        QZMraketSocketModel row;
        row.setSecurityCode(pushMergeCode(i));
        row.name = QStringLiteral("证券%1").arg(i);
        row.dataType = QStringLiteral("10000");
        row.preClosePrice = QStringLiteral("12.340");
        row.lastPrice = QStringLiteral("12.500");
        row.openPrice = QStringLiteral("12.300");
        row.highPrice = QStringLiteral("12.600");
        row.lowPrice = QStringLiteral("12.200");
        row.volume = QStringLiteral("1234500");
        row.turnOver = QStringLiteral("1543.2万");
        row.totShr = QStringLiteral("9600000000");
        rows.append(QZMarketListBlinkModel(row));
    }
    return rows;
}

// Pushes for random rows of the board, with prices moving around the close.
std::vector<StatisticsNotify> pushMergePushes()
{
    // The fixed seed repeats the same pushes from run to run with the same standard library, which
    // keeps timings comparable.
    std::mt19937 random(20240102);
    std::uniform_int_distribution<int> row(0, kPushMergeRows - 1);
    // In steps of 0.01 around 12.34 this spans 11.94 to 12.74, the low and high that every push
    // states.
    std::uniform_int_distribution<int> tick(-40, 40);
    std::vector<StatisticsNotify> pushes(kPushMergePushes);
    long long volume = 1234500;
    for (StatisticsNotify &push : pushes) {
        push.set_stockcode(pushMergeCode(row(random)).toStdString());
        const double last = 12.34 + tick(random) * 0.01;
        // Adds 100 to 5,000 shares to one running total for the whole board, so within a pass no
        // row sees its volume fall.
        volume += 100 * (1 + row(random) % 50);
        push.set_lastprice(QString::number(last, 'f', 3).toStdString());
        push.set_volume(std::to_string(volume));
        push.set_turnover(std::to_string(static_cast<long long>(volume * last)));
        push.set_quantityrelativeratio("1.12");
        push.set_high("12.740");
        push.set_low("11.940");
        push.set_open("12.300");
        push.set_timestamp("1704160800000");
    }
    return pushes;
}

// A push finds its row through the code index and is merged into it.
void benchMergeStatisticsPush(benchmark::State &state)
{
    QList<QZMarketListBlinkModel> rows = pushMergeRows();
    QZMarketRowIndex index;
    index.rebuild(rows);
    const std::vector<StatisticsNotify> pushes = pushMergePushes();
    size_t next = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(index.mergePush(pushes[next], rows));
        if (++next == pushes.size())
            next = 0;
    }
    state.SetItemsProcessed(state.iterations());
    state.SetLabel("merges into 5000 rows");
}
BENCHMARK(benchMergeStatisticsPush);

// The whole push handler of a list: find, merge, then redraw through the
// code's throttle, which keeps a copy of the row as drawn.
void benchMergeAndThrottlePush(benchmark::State &state)
{
    QZVirtualTimeScope time;
    QList<QZMarketListBlinkModel> rows = pushMergeRows();
    QZMarketRowIndex index;
    index.rebuild(rows);
    // One throttle per code, made at its first push, so the early iterations also pay for up to
    // 5,000 creations.
    QHash<QString, std::shared_ptr<DelayTimeModel>> delayDict;
    const std::vector<StatisticsNotify> pushes = pushMergePushes();
    const double interval =
        DelayTimeModel::pushInterval(0.25, DelayTimeModel::ScreenKind::QuoteView);
    size_t next = 0;
    int redraws = 0;
    for (auto _ : state) {
        const qsizetype row = index.mergePush(pushes[next], rows);
        if (row >= 0) {
            std::shared_ptr<DelayTimeModel> &model = delayDict[rows[row].securityCode()];
            if (!model)
                model = std::make_shared<DelayTimeModel>();
            // delayDict owns the throttle, so the callback holds a plain pointer; a shared_ptr
            // captured in a callback that the throttle itself stores would keep it alive for ever.
            DelayTimeModel *throttle = model.get();
            throttle->pushArrived(interval, [&rows, &redraws, row, throttle](const QVariant &) {
                ++redraws;
                // The row is looked up when the callback runs, not when the push arrives, so a
                // delayed redraw copies whatever later pushes have merged by then.
                throttle->setEntityModel(
                    QVariant::fromValue(QZMarketListBlinkModel::marketListModel(rows[row])));
            });
        }
        if (++next == pushes.size())
            next = 0;
        // At this pace a pass of 20,000 pushes covers 20 virtual seconds, and a given row is
        // pushed about once in 5 seconds on average.
        time.advance(1); // 1,000 pushes a second across the board
    }
    state.SetItemsProcessed(state.iterations());
    // A total over all iterations, so it grows with the length of the run.
    state.counters["redraws"] = redraws;
}
BENCHMARK(benchMergeAndThrottlePush);

} // namespace

BENCHMARK_MAIN();
