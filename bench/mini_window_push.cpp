// The mini window under a busy market, in virtual time.
// 1. The watchlist pop-up with 40 rows in view, each receiving 20 pushes a
//    second for 10 s through its per-row throttle; each 60 Hz frame hands it
//    that frame's pushes, runs the throttle timers due and paints. Reported:
//    the main thread's CPU time of one frame (mean and 99th percentile, ms).
// 2. The merge of a 200-stock "__all" answer into the rolling list, as after
//    each roll. Reported: time per merge.

#include "bench/BenchPushScreen.h"
#include "bench/BenchWidgetMain.h"

#include "platform/QZVirtualTime.h"
#include "quote/floating/QZAppMiniLogic.h"
#include "quote/floating/QZMiniZXVC.h"
#include "session/member/UserModel.h"

#include <QApplication>

#include <algorithm>
#include <vector>

namespace {

// Measures how much main-thread work the mini window causes, first per frame as pushes arrive,
// then per merge of a full answer. Both benchmarks build their stocks from one code generator,
// hold virtual time for their whole run and stub the services with lambdas, so answers and pushes
// come from the benchmark itself. The frame run fills the rows before the loop, then for each
// frame applies pushes, moves the clock and lets Qt process its events, in that order.
constexpr int kMiniRows = 40;
constexpr int kMiniPushesPerRowPerSecond = 20;
constexpr int kMiniSeconds = 10;
constexpr double kMiniFrameMs = 1000.0 / 60.0;
constexpr int kMiniAllStocks = 200;

// Pads to five digits from a one-based number, so 0 gives "00001.HK" and 39 gives "00040.HK".
// Lists, snapshots and pushes must all take their codes from here to match.
QString miniBenchCode(int i)
{
    return QStringLiteral("%1.HK").arg(i + 1, 5, 10, QLatin1Char('0'));
}

void benchMiniZXFrames(benchmark::State &state)
{
    UserModel::currentUser()->setCanReadLv2(true);
    // Declared before the pop-up so that it is destroyed after it, and the widget lives wholly
    // under virtual time.
    QZVirtualTimeScope time;
    QList<QZStockItem> watchlist;
    HqQuerySimpleBySecurityCodesResponse snapshot;
    for (int i = 0; i < kMiniRows; ++i) {
        watchlist << QZStockItem::itemWithCode(miniBenchCode(i), QStringLiteral("证券%1").arg(i), QStringLiteral("10000"));
        SimpleBysecurityCodesVO *row = snapshot.add_data();
        row->set_securitycode(miniBenchCode(i).toStdString());
        row->set_datatype("10000");
        row->set_lastprice("100.000");
        row->set_precloseprice("100.000");
        row->set_highandlowlimited("0.00");
    }
    QZFloatingRowsLogic::Services s;
    s.requestSnapshot = [](const QString &) {};
    s.subscribe = [](const QZFloatingRowsLogic::Pairs &) {};
    s.cancel = [](const QZFloatingRowsLogic::Pairs &) {};
    s.observePushes = [](bool) {};
    s.pushFrequencyNum = [] { return 0.0; };
    s.isGreyMarketStock = [](const QString &) { return false; };
    // Captures the local list by reference, so the list has to outlive the pop-up that holds this
    // service.
    s.watchlist = [&watchlist] { return watchlist; };
    s.requestGroups = [] {};
    qzbench::NoSubscriptions subscriptions;
    QZMiniZXVC popUp(nullptr, s, &subscriptions);
    // Exactly as tall as 40 rows, so a push to any of them concerns a row in view.
    popUp.setFixedSize(QZMiniZXVC::kWidth, kMiniRows * QZMiniZXVC::kRowHeight);
    popUp.show();
    QApplication::processEvents();
    // The rows are loaded before the snapshot is handed over by hand, because the stubbed
    // requestSnapshot brings no answer.
    popUp.logic().reloadZXData();
    popUp.logic().snapshotAnswer(snapshot);
    QApplication::processEvents();

    std::vector<StatisticsNotify> pushes;
    const int total = kMiniRows * kMiniPushesPerRowPerSecond * kMiniSeconds;
    for (int n = 0; n < total; ++n) {
        StatisticsNotify push;
        push.set_stockcode(miniBenchCode(n % kMiniRows).toStdString());
        // The price depends on the round, not the row: 100.050 in round 0, up to 100.450 in round
        // 8, then 100.050 again. A row therefore never gets the same price twice running, and each
        // push is a real change.
        push.set_lastprice(QString::number(100.0 + 0.05 * ((n / kMiniRows) % 9 + 1), 'f', 3).toStdString());
        pushes.push_back(push);
    }
    for (auto _ : state) {
        std::vector<double> frameMs;
        // The clock is advanced to absolute times, so frame offsets need this base.
        const qint64 start = time.now();
        const int frames = int(kMiniSeconds * 1000 / kMiniFrameMs);
        size_t next = 0;
        for (int f = 1; f <= frames; ++f) {
            const double cpu = qzbench::threadCpuSeconds();
            // Computed from the running total, so rounding never loses a push: 8000 pushes over
            // 600 frames give 13, 26 and 40 due after the first three frames, and all 8000 after
            // the last.
            const size_t due = std::min(pushes.size(), size_t(double(total) * f / frames));
            for (; next < due; ++next)
                popUp.logic().applyPush(pushes[next]);
            // Runs after this frame's pushes, so throttle timers falling due see them. The target
            // is cut to whole milliseconds: 16, 33, 50.
            time.scheduler().advanceTo(start + qint64(f * kMiniFrameMs));
            QApplication::processEvents();
            frameMs.push_back((qzbench::threadCpuSeconds() - cpu) * 1000.0);
        }
        qzbench::reportFrames(state, std::move(frameMs), double(total) / double(frames));
    }
}

// One iteration already covers the full 10 s of virtual time and yields 600 frame samples.
BENCHMARK(benchMiniZXFrames)->Unit(benchmark::kSecond)->Iterations(1);

void benchMiniAllAnswerMerge(benchmark::State &state)
{
    QZVirtualTimeScope time;
    QList<QZStockItem> watchlist;
    HqQuerySimpleBySecurityCodesResponse answer;
    for (int i = 0; i < kMiniAllStocks; ++i) {
        watchlist << QZStockItem::itemWithCode(miniBenchCode(i), QStringLiteral("证券%1").arg(i), QStringLiteral("10000"));
        SimpleBysecurityCodesVO *row = answer.add_data();
        row->set_securitycode(miniBenchCode(i).toStdString());
        row->set_name(QStringLiteral("证券%1").arg(i).toStdString());
        row->set_datatype("10000");
        row->set_lastprice("100.000");
        // The figures agree with each other: 100 less 99 is 1.000, and 1 / 99 is 1.01 percent.
        row->set_precloseprice("99.000");
        row->set_highandlow("1.000");
        row->set_highandlowlimited("1.01");
    }
    QZCycleModel cycle;
    QZAppMiniLogic::Services s;
    s.watchlist = [&watchlist] { return watchlist; };
    s.send = [](QZAppMiniLogic::Kind, const QString &, quint64) {};
    s.serverTime = []() -> std::optional<qint64> { return QZVirtualClock::kDefaultStartMSecs; };
    s.zone = [] { return QTimeZone("Asia/Shanghai"); };
    s.canReadLv2 = [] { return true; };
    QZAppMiniLogic logic(s, &cycle);
    logic.viewDidLoad();
    // The generation is read afresh for each call, so the answer carries the logic's current one.
    // The same answer is merged every time, so later rounds repeat values already in the list.
    for (auto _ : state)
        logic.answer(QZAppMiniLogic::Kind::All, logic.generation(), answer);
    state.counters["stocks"] = kMiniAllStocks;
}

BENCHMARK(benchMiniAllAnswerMerge)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char **argv) { return runWidgetBenchmarks(argc, argv); }
