// The compact watchlist under a busy market, in virtual time: 40 rows in
// view, each receiving 20 statistics pushes a second for 10 s. Each 60 Hz
// frame hands the list that frame's pushes (about 13), runs the per-row
// throttle's timers that fall due and paints what the frame dirtied.
// Reported: the main thread's CPU time of one frame's pushes, throttle and
// row redraws (mean and 99th percentile, ms), and the pushes per frame.

#include "bench/BenchPushScreen.h"
#include "bench/BenchWidgetMain.h"

#include "platform/QZVirtualTime.h"
#include "session/member/UserModel.h"
#include "watchlist/compact/QZFasterOptionalStockListBaseVC.h"

#include <QApplication>

#include <algorithm>
#include <memory>
#include <vector>

namespace {

constexpr int kCompactRows = 40;
constexpr int kCompactPushesPerRowPerSecond = 20;
constexpr int kCompactSeconds = 10;
constexpr double kCompactFrameMs = 1000.0 / 60.0;

void benchCompactWatchlistFrames(benchmark::State &state)
{
    UserModel::currentUser()->setCanReadLv2(true);
    QZVirtualTimeScope time;
    QZFasterOptionalListLogic::Services s;
    s.requestGroup = [](quint64, const QString &) {};
    s.requestSnapshot = [](const QString &) {};
    s.subscribe = [](const QZFasterOptionalListLogic::Pairs &) {};
    s.cancel = [](const QZFasterOptionalListLogic::Pairs &) {};
    s.observePushes = [](bool) {};
    s.pushFrequencyNum = [] { return 0.0; };
    s.isGreyMarketStock = [](const QString &) { return false; };
    s.itemQueryOptional = [] { return QList<QZStockItem>(); };
    QZFasterOptionalStockListBaseVC list(nullptr, s);
    list.resize(220, kCompactRows * QZFasterOptionalStockListItemView::kRowHeight);
    list.show();
    QApplication::processEvents();
    list.appear();

    OptStockGroupStocksGetResponse group;
    HqQuerySimpleBySecurityCodesResponse snapshot;
    for (int i = 0; i < kCompactRows; ++i) {
        const std::string code = QStringLiteral("%1.HK").arg(i + 1, 5, 10, QLatin1Char('0')).toStdString();
        MemberOptionalStock *stock = group.add_optionstocks();
        stock->set_securitycode(code);
        stock->set_name("证券" + std::to_string(i));
        stock->set_datatype("10000");
        SimpleBysecurityCodesVO *row = snapshot.add_data();
        row->set_securitycode(code);
        row->set_datatype("10000");
        row->set_lastprice("100.000");
        row->set_precloseprice("100.000");
        row->set_highandlowlimited("0.00");
        row->set_status("0");
    }
    list.logic().groupAnswer(0, QString(), group);
    list.logic().snapshotAnswer(snapshot);
    QApplication::processEvents();

    // Every push changes its row's price.
    std::vector<StatisticsNotify> pushes;
    const int total = kCompactRows * kCompactPushesPerRowPerSecond * kCompactSeconds;
    for (int n = 0; n < total; ++n) {
        StatisticsNotify push;
        push.set_stockcode(group.optionstocks(n % kCompactRows).securitycode());
        push.set_lastprice(QString::number(100.0 + 0.05 * ((n / kCompactRows) % 9 + 1), 'f', 3).toStdString());
        pushes.push_back(push);
    }

    for (auto _ : state) {
        std::vector<double> frameMs;
        const qint64 start = time.now();
        const int frames = int(kCompactSeconds * 1000 / kCompactFrameMs);
        size_t next = 0;
        for (int f = 1; f <= frames; ++f) {
            const qint64 frameEnd = start + qint64(f * kCompactFrameMs);
            const double cpu = qzbench::threadCpuSeconds();
            // The pushes that arrive within this frame.
            const size_t due = std::min(pushes.size(), size_t(double(total) * f / frames));
            for (; next < due; ++next)
                list.logic().applyPush(pushes[next]);
            time.scheduler().advanceTo(frameEnd);
            // The frame paints what the redraws dirtied.
            QApplication::processEvents();
            frameMs.push_back((qzbench::threadCpuSeconds() - cpu) * 1000.0);
        }
        qzbench::reportFrames(state, std::move(frameMs), double(total) / double(frames));
    }
}

BENCHMARK(benchCompactWatchlistFrames)->Unit(benchmark::kSecond)->Iterations(1);

} // namespace

int main(int argc, char **argv) { return runWidgetBenchmarks(argc, argv); }
