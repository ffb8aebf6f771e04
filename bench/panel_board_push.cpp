// The panel board of nine sub-panels (3 x 3 on a 1985 x 1325 frame), five
// on a day K-line of 10,000 bars and four on a quote tab (layouts 0 and 1,
// ten levels), each security receiving 20 topic-"11" pushes a second for
// 30 s of the real clock, the board shown (offscreen) and Qt painting it.
// Each 60 Hz frame posts the pushes due and runs the event loop until the
// next one; a frame's time is the main thread's CPU time in it.
// Reported: the main thread's CPU time (getrusage) as a share of one core,
// and the worst and 99th-percentile frame (main-thread ms).

#include "bench/BenchChartBars.h"
#include "bench/BenchChartPanel.h"
#include "bench/BenchChartViews.h"
#include "bench/BenchPushScreen.h"
#include "bench/BenchWidgetMain.h"

#include "common/QZPreferenceManager.h"
#include "protocol/QZSocketNotificationNames.h"
#include "protocol/QZSocketNotifyCenter.h"
#include "protocol/wire/QZSocketPayloads.h"
#include "quote/QZStockPanelsVC.h"
#include "quote/QZSubStockPanelVC.h"
#include "quote/baseinfo/QZBaseInfoVC.h"
#include "quote/orderbook/QZStockFiveLevView.h"
#include "quote/panels/QZQuotePanelVC.h"

#include "BasicReferenceDataMessages.pb.h"
#include "ConnectionAndPushMessages.pb.h"
#include "PBEnvelope.pb.h"

#include <google/protobuf/any.pb.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QLabel>
#include <QTimer>

#include <sys/resource.h>

#include <memory>
#include <vector>

namespace {

constexpr int kBoardSeconds = 30;
constexpr int kBoardPushesPerPanel = 20;
constexpr double kBoardFrameMs = 1000.0 / 60.0;
const QSizeF kBoardFrame(1985, 1325);

double boardRusageSeconds()
{
    rusage usage{};
    getrusage(RUSAGE_THREAD, &usage);
    return double(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
           double(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

QString boardCode(int i)
{
    return QStringLiteral("%1.HK").arg(700 + i, 5, 10, QLatin1Char('0'));
}

void boardPost(int panel, qint64 n)
{
    StatisticsNotify push;
    push.set_stockcode(boardCode(panel).toStdString());
    push.set_lastprice(QString::number(100.2 + 0.2 * double(n % 11), 'f', 3).toStdString());
    push.set_high("102.400");
    push.set_low("99.800");
    push.set_volume(std::to_string(14090000 + n * 100));
    push.set_turnover(std::to_string(4238000000LL + n * 30000));
    auto any = std::make_shared<google::protobuf::Any>();
    any->PackFrom(push);
    QZSocketNotifyCenter::defaultCenter()->postNotificationName(QZSocketNotificationNames::push(StatisticsMsgType),
                                                                QZSocketPayloads::fromPayload(any));
}


void benchPanelBoardUnderPushes(benchmark::State &state)
{
    qzbench::NoSubscriptions subscriptions;
    QZPreferenceManager::setPreferenceValue(false, QLatin1String(QZStockFiveLevView::kFiveLevPreference));
    QZStockPanelsVC board;
    board.setVisibleFrame(kBoardFrame);
    board.setServices(qzbench::screenServices(&subscriptions, 0));
    QWidget *view = board.view();
    view->resize(kBoardFrame.toSize());
    view->show();
    QApplication::processEvents();
    const QList<QZSubStockPanelVC *> panels = board.panelArray();
    if (panels.size() != 9) {
        state.SkipWithError("the board is not 3 x 3");
        return;
    }
    const HqHistoryQueryKlineResponse day = chartParseDayAnswer();
    for (int i = 0; i < panels.size(); ++i) {
        QZSubStockPanelVC *panel = panels.at(i);
        panel->stockPanelJumpRefreshUI(QZStockItem::itemWithCode(boardCode(i), QStringLiteral("证券%1").arg(i), "10000"));
        // The basic data, as request 31 would answer it.
        HqQueryBasicResponse basic;
        HqBasicDataVo *data = basic.mutable_data();
        data->set_securitycode(boardCode(i).toStdString());
        data->set_name(QStringLiteral("证券%1").arg(i).toStdString());
        data->set_openprice("100.400");
        data->set_precloseprice("100.200");
        data->set_highprice("101.600");
        data->set_lowprice("99.800");
        data->set_lastprice("100.400");
        data->set_volume("14090000");
        data->set_turnover("4238000000");
        panel->feed().baseStockInfoCallback(basic);
        if (i % 2 == 0) {
            panel->selectChartTab(2); // 日K
            KlineTimeChartSwitchView *chart = panel->chartView();
            chart->chartDataHandlerDidReceiveKLineData(nullptr, &day, benchDayKlineAsked(*chart));
        } else {
            const qint64 layout = (i / 2) % 2;
            panel->selectChartTab(11 + layout);
            if (QZQuotePanelVC *tab = panel->quoteTab(layout)) {
                tab->levView()->levDataCallBack(qzbench::levelSnapshot(10));
                tab->baseInfoVC()->baseStockInfoCallback(basic);
            }
        }
    }
    QApplication::processEvents();

    double share = 0;
    std::vector<double> frames;
    for (auto _ : state) {
        frames.clear();
        QElapsedTimer wall;
        wall.start();
        const double cpuStart = boardRusageSeconds();
        const int frameCount = int(kBoardSeconds * 1000 / kBoardFrameMs);
        const qint64 perPanelTotal = qint64(kBoardSeconds) * kBoardPushesPerPanel;
        qint64 sent = 0;
        for (int f = 1; f <= frameCount; ++f) {
            const double cpu = qzbench::threadCpuSeconds();
            const qint64 due = perPanelTotal * f / frameCount;
            for (; sent < due; ++sent)
                for (int p = 0; p < panels.size(); ++p)
                    boardPost(p, sent);
            QApplication::processEvents();
            // The rest of the frame: throttle timers and paints as they come.
            const qint64 next = qint64(f * kBoardFrameMs);
            if (wall.elapsed() < next) {
                QEventLoop idle;
                QTimer::singleShot(int(next - wall.elapsed()), Qt::PreciseTimer, &idle, &QEventLoop::quit);
                idle.exec();
            }
            frames.push_back((qzbench::threadCpuSeconds() - cpu) * 1000.0);
        }
        share = (boardRusageSeconds() - cpuStart) / (double(wall.elapsed()) / 1000.0);
    }
    // The panels whose price line shows the pushes' last price, once the
    // throttles have drawn it.
    {
        QEventLoop settle;
        QTimer::singleShot(800, &settle, &QEventLoop::quit);
        settle.exec();
    }
    int following = 0;
    const QString last = QString::number(100.2 + 0.2 * double((qint64(kBoardSeconds) * kBoardPushesPerPanel - 1) % 11), 'f', 3);
    for (QZSubStockPanelVC *panel : panels)
        following += panel->priceLabel()->text() == last ? 1 : 0;
    state.counters["panels_following"] = following;
    std::vector<double> sorted = frames;
    std::sort(sorted.begin(), sorted.end());
    state.counters["cpu_share_of_core"] = share;
    state.counters["frame_ms_worst"] = sorted.empty() ? 0 : sorted.back();
    state.counters["frame_ms_p99"] = sorted.empty() ? 0 : sorted[std::min(sorted.size() - 1, sorted.size() * 99 / 100)];
    state.counters["pushes_per_s"] = double(panels.size() * kBoardPushesPerPanel);
}
BENCHMARK(benchPanelBoardUnderPushes)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace

int main(int argc, char **argv)
{
    return runChartViewBenchmarks(argc, argv);
}
