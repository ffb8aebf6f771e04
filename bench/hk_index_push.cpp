// The Hong Kong index constituents list under a busy market, in wall time:
// 2,000 rows, the 40 on screen subscribed, 5,000 statistics pushes a second
// for 10 s posted through the socket notification centre as the connection
// layer posts them, with the real clock and scheduler running the per-stock
// throttle and the one-paint-per-frame folding. Two runs: the pushes spread
// over all 2,000 codes, and all of them landing on the 40 visible rows.
// Reported: the main thread's CPU time per second of pushes as a share of
// one core, the paints per second, and the time of one paint of the visible
// frame (the synchronous repaint of the pushed rows the frame asks for).

#include "bench/BenchWidgetMain.h"
#include "bench/BenchPushScreen.h"
#include "market/hk/QZHKSectionList.h"
#include "market/hk/QZHKSectionListLogic.h"
#include "market/hk/QZSubHKStockLogic.h"

#include "protocol/QZSocketNotificationNames.h"
#include "protocol/QZSocketNotifyCenter.h"
#include "protocol/wire/QZSocketPayloads.h"
#include "sandbox/SandboxHKBoards.h"
#include "sandbox/SandboxMarket.h"
#include "session/config/QZClientConfig.h"
#include "session/member/UserModel.h"
#include "uikit/grid/QZTableGrid.h"

#include "ConnectionAndPushMessages.pb.h"
#include "PBEnvelope.pb.h"
#include "QuoteSnapshotMessages.pb.h"

#include <google/protobuf/any.pb.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>


#include <algorithm>
#include <chrono>
#include <memory>
#include <vector>

namespace {

constexpr int kRows = 2000;
constexpr int kVisibleRows = 40;
constexpr int kListWidth = 1600;
constexpr int kPushesPerSecond = 5000;
constexpr int kSeconds = 10;
// Prices a code cycles through, so every push changes its row.
constexpr int kPriceSteps = 8;

struct HKIndexListFixture
{
    HKIndexListFixture()
    {
        if (UserModel *user = UserModel::currentUser())
            user->setCanReadLv2(true);
        QZClientConfig::shareClientConfig()->setPushFrequencyNum(0);
        for (int i = 0; i < 30; ++i)
            market.step();
        logic = new QZHKSectionListLogic(nullptr, &subscriptions);
        // The paint's time: these two run around the grid's synchronous
        // repaint, connected before and after the widget's own connection.
        QObject::connect(logic, &QZHKSectionListLogic::paintRows, [this] { paintStart = std::chrono::steady_clock::now(); });
        vc = std::make_unique<QZHKSectionList>(logic);
        QObject::connect(logic, &QZHKSectionListLogic::paintRows, [this] {
            paintMs.push_back(
                std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - paintStart).count());
        });
        logic->forbidRequest = true;
        logic->stockListType = QZHKSectionListLogic::kIndexList;
        logic->changeIndexListType(1);
        logic->setDataArrM(QZHKSectionListLogic::kIndexList);
        const auto members = SandboxHKBoards::members(market, SandboxHKBoards::Board::All);
        for (int i = 0; i < kRows; ++i) {
            const SandboxSecurity &security = *members.at(i % members.size());
            QZMarketListBlinkModel row =
                logic->makeRow(QZSubHKStockLogic::rowFromRecord(SandboxHKBoards::record(market, security)));
            codes.push_back(row.securityCode());
            logic->dataArrM.append(row);
        }
        logic->rowsReplaced();
        // As wide as the list stands on a 1920-pixel screen beside the side bar.
        vc->resize(kListWidth, int(QZTableGrid::kHeaderHeight + kVisibleRows * 24 + 2));
        vc->show();
        QApplication::processEvents();
        vc->tableGrid()->reloadData();
        vc->viewDidAppear();
        QApplication::processEvents();
        vc->syncVisibleRows();
        logic->resubscribeDatas();
        visible = int(logic->subscribeDatas.size());
        // The payloads, made beforehand: the benchmark measures the client.
        for (int step = 0; step < kPriceSteps; ++step) {
            for (const QString &code : codes) {
                StatisticsNotify push;
                push.set_stockcode(code.toStdString());
                push.set_lastprice(QString::number(100.0 + step * 0.05, 'f', 3).toStdString());
                push.set_volume(std::to_string(1'000'000 + step * 3'100));
                push.set_preclose("100.150");
                auto any = std::make_shared<google::protobuf::Any>();
                any->PackFrom(push);
                payloads.push_back(QZSocketPayloads::fromPayload(any));
            }
        }
    }

    // The push of the code at its round: every round through the run's codes
    // brings each code a new price.
    const QVariant &payload(int codeIndex, qint64 round) const
    {
        return payloads[size_t(round % kPriceSteps) * codes.size() + size_t(codeIndex)];
    }

    // Posts pushes at the rate for the wall time from a 1 ms timer, the event
    // loop running the throttle's timers and the frames in between and idling
    // otherwise. codeOf(n) is the row of the n-th push, roundSize the pushes
    // of one round. Returns the CPU share of one core.
    template <class CodeOf>
    double run(CodeOf codeOf, qint64 roundSize)
    {
        const QString name = QZSocketNotificationNames::push(StatisticsMsgType);
        QZSocketNotifyCenter *center = QZSocketNotifyCenter::defaultCenter();
        paintMs.clear();
        const quint64 framesBefore = logic->framesPainted();
        QEventLoop loop;
        QElapsedTimer wall;
        qint64 sent = 0;
        QTimer pacer;
        pacer.setTimerType(Qt::PreciseTimer);
        QObject::connect(&pacer, &QTimer::timeout, [&] {
            const qint64 due = wall.nsecsElapsed() * kPushesPerSecond / 1'000'000'000;
            for (; sent < due; ++sent)
                center->postNotificationName(name, payload(codeOf(sent), sent / roundSize));
            if (wall.elapsed() >= kSeconds * 1000)
                loop.quit();
        });
        wall.start();
        const double cpuStart = qzbench::threadCpuSeconds();
        pacer.start(1);
        loop.exec();
        const double seconds = double(wall.nsecsElapsed()) / 1e9;
        const double cpu = qzbench::threadCpuSeconds() - cpuStart;
        pushes = sent;
        framesPerSecond = double(logic->framesPainted() - framesBefore) / seconds;
        return cpu / seconds;
    }

    SandboxMarket market;
    qzbench::NoSubscriptions subscriptions;
    QZHKSectionListLogic *logic = nullptr;
    std::unique_ptr<QZHKSectionList> vc;
    std::vector<QString> codes;
    std::vector<QVariant> payloads;
    int visible = 0;
    std::chrono::steady_clock::time_point paintStart;
    std::vector<double> paintMs;
    qint64 pushes = 0;
    double framesPerSecond = 0;
};

void reportRun(benchmark::State &state, HKIndexListFixture &fixture, double share)
{
    state.counters["cpu_share_of_core"] = share;
    state.counters["pushes_per_s"] = double(fixture.pushes) / kSeconds;
    state.counters["paints_per_s"] = fixture.framesPerSecond;
    state.counters["subscribed_rows"] = fixture.visible;
    std::vector<double> &paints = fixture.paintMs;
    if (paints.empty())
        return;
    std::sort(paints.begin(), paints.end());
    state.counters["paint_median_ms"] = paints[paints.size() / 2];
    state.counters["paint_p99_ms"] = sortedPercentile(paints, 0.99);
    state.counters["paint_max_ms"] = paints.back();
}

void benchHKIndexPushesSpreadOverAllCodes(benchmark::State &state)
{
    HKIndexListFixture fixture;
    double share = 0;
    for (auto _ : state)
        // A stride prime to the row count: the visible rows' pushes come evenly.
        share = fixture.run([](qint64 n) { return int((n * 7919) % kRows); }, kRows);
    reportRun(state, fixture, share);
}
BENCHMARK(benchHKIndexPushesSpreadOverAllCodes)->Unit(benchmark::kSecond)->Iterations(1);

void benchHKIndexPushesOnTheVisibleRows(benchmark::State &state)
{
    HKIndexListFixture fixture;
    double share = 0;
    for (auto _ : state)
        share = fixture.run([&fixture](qint64 n) { return int(n % fixture.visible); }, fixture.visible);
    reportRun(state, fixture, share);
}
BENCHMARK(benchHKIndexPushesOnTheVisibleRows)->Unit(benchmark::kSecond)->Iterations(1);

// One frame in which every visible row was pushed: the redraw of the whole
// visible part, every row with new prices to compare and blink.
void benchHKIndexVisibleRedraw(benchmark::State &state)
{
    HKIndexListFixture fixture;
    QList<qint64> rows;
    for (qint64 row = 0; row < fixture.visible; ++row)
        rows.append(row);
    std::vector<double> frames;
    qint64 n = 0;
    for (auto _ : state) {
        state.PauseTiming();
        for (const qint64 row : rows)
            fixture.logic->dataArrM[row].lastPrice = QString::number(100.0 + double(n % 7) * 0.05, 'f', 3);
        ++n;
        state.ResumeTiming();
        const auto begin = std::chrono::steady_clock::now();
        fixture.vc->paintRows(rows);
        frames.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - begin).count());
    }
    std::sort(frames.begin(), frames.end());
    state.counters["median_ms"] = frames[frames.size() / 2];
    state.counters["p99_ms"] = sortedPercentile(frames, 0.99);
    state.counters["rows"] = double(rows.size());
}
BENCHMARK(benchHKIndexVisibleRedraw)->Unit(benchmark::kMillisecond)->MinTime(2.0);

} // namespace

int main(int argc, char **argv) { return runWidgetBenchmarks(argc, argv); }
