// The list window on a 200-stock group with 25 rows in view and subscribed,
// in virtual time: pushes at 5,000 a second spread over the visible rows
// for 10 s. Each 60 Hz frame hands the window that frame's pushes (merge
// and per-row throttle), runs the throttle timers due and paints the price
// and change columns it asked for. Reported: one frame's main-thread CPU
// time (mean and 99th percentile, ms) and the share of one core.

#include "bench/BenchPushScreen.h"
#include "bench/BenchWidgetMain.h"

#include "platform/QZVirtualTime.h"
#include "quote/floating/QZListWinTableView.h"
#include "quote/floating/QZListWinVC.h"
#include "session/member/UserModel.h"

#include <QApplication>
#include <QWidget>

#include <algorithm>
#include <vector>

namespace {

constexpr int kListRows = 200;
constexpr int kListVisible = 25;
constexpr int kListPushesPerSecond = 5000;
constexpr int kListSeconds = 10;
constexpr double kListFrameMs = 1000.0 / 60.0;

QString listBenchCode(int i)
{
    return QStringLiteral("%1.HK").arg(i + 1, 5, 10, QLatin1Char('0'));
}

void benchListWindowFrames(benchmark::State &state)
{
    UserModel::currentUser()->setCanReadLv2(true);
    QZVirtualTimeScope time;
    qzbench::NoSubscriptions subscriptions;
    QZListWinVC vc(nullptr, &subscriptions);
    QWidget *view = vc.view();
    // The table's 25 rows under the strip, quote block and bottom bar.
    view->resize(300, kListVisible * QZListWinTableView::kRowHeight + QZListWinTableView::kHeaderHeight + 31 + 44 + 28);
    view->show();
    QApplication::processEvents();

    OptStockGroupStocksGetResponse group;
    HqQuerySimpleBySecurityCodesResponse snapshot;
    for (int i = 0; i < kListRows; ++i) {
        MemberOptionalStock *entry = group.add_optionstocks();
        entry->set_securitycode(listBenchCode(i).toStdString());
        entry->set_name(QStringLiteral("证券%1").arg(i).toStdString());
        entry->set_datatype("10000");
        SimpleBysecurityCodesVO *row = snapshot.add_data();
        row->set_securitycode(listBenchCode(i).toStdString());
        row->set_datatype("10000");
        row->set_lastprice("100.000");
        row->set_precloseprice("100.000");
        row->set_highandlowlimited("0.00");
    }
    vc.logic().groupAnswer(vc.logic().generation(), group);
    vc.rows().snapshotAnswer(snapshot);
    vc.againSubscribe();
    QApplication::processEvents();
    const qsizetype visible = vc.rows().subscribeData().size();

    std::vector<StatisticsNotify> pushes;
    const int total = kListPushesPerSecond * kListSeconds;
    for (int n = 0; n < total; ++n) {
        StatisticsNotify push;
        push.set_stockcode(listBenchCode(n % kListVisible).toStdString());
        push.set_lastprice(QString::number(100.0 + 0.05 * ((n / kListVisible) % 9 + 1), 'f', 3).toStdString());
        pushes.push_back(push);
    }
    double share = 0;
    for (auto _ : state) {
        std::vector<double> frameMs;
        const qint64 start = time.now();
        const int frames = int(kListSeconds * 1000 / kListFrameMs);
        size_t next = 0;
        double cpuTotal = 0;
        for (int f = 1; f <= frames; ++f) {
            const double cpu = qzbench::threadCpuSeconds();
            const size_t due = std::min(pushes.size(), size_t(double(total) * f / frames));
            for (; next < due; ++next)
                vc.rows().applyPush(pushes[next]);
            time.scheduler().advanceTo(start + qint64(f * kListFrameMs));
            QApplication::processEvents();
            const double spent = qzbench::threadCpuSeconds() - cpu;
            cpuTotal += spent;
            frameMs.push_back(spent * 1000.0);
        }
        share = cpuTotal / kListSeconds;
        qzbench::reportFrames(state, std::move(frameMs), double(total) / double(frames));
    }
    state.counters["cpu_share_of_core"] = share;
    state.counters["rows_subscribed"] = double(visible);
}

BENCHMARK(benchListWindowFrames)->Unit(benchmark::kSecond)->Iterations(1);

} // namespace

int main(int argc, char **argv) { return runWidgetBenchmarks(argc, argv); }
