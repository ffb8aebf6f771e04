// The ticks panel under a busy stock's tape: 500 topic "14" pushes a second
// for 10 s of wall time into a 3 x 20 grid, through the socket notification
// centre as the connection layer posts them, the panel shown (offscreen) so
// Qt paints it as it would on screen. Reported: the main thread's CPU time
// per second of pushes as a share of one core, the redraws a second, and
// the time of one redraw of the whole grid.

#include "bench/BenchWidgetMain.h"
#include "bench/BenchPushScreen.h"
#include "quote/ticks/PerTradeVC.h"

#include "protocol/QZSocketNotificationNames.h"
#include "protocol/QZSocketNotifyCenter.h"
#include "protocol/wire/QZSocketPayloads.h"

#include "ChartTickBrokerMessages.pb.h"
#include "ConnectionAndPushMessages.pb.h"
#include "PBEnvelope.pb.h"

#include <google/protobuf/any.pb.h>

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QTime>



namespace {

const char *const kTicksBenchCode = "600519.SH";

QString ticksBenchTime(qint64 n)
{
    return QTime(9, 30).addSecs(int(n / 50)).toString(QStringLiteral("HH:mm:ss"));
}

// A panel of 3 x 20 ticks holding a full grid of the stock's ticks, its
// subscription taken.
std::unique_ptr<PerTradeVC> ticksBenchPanel(qzbench::NoSubscriptions *subscriptions)
{
    std::unique_ptr<PerTradeVC> panel(PerTradeVC::initWithMarketType(1, false, false, qzbench::screenServices(subscriptions, 0.0)));
    panel->resize(540, 424);
    panel->setItem(QZStockItem::itemWithCode(kTicksBenchCode, "贵州茅台", "30000"));
    HqTradeDataResponse answer;
    answer.set_precloseprice("1726.00");
    for (int i = 0; i < 60; ++i) {
        HqTradeDataVO *vo = answer.add_data();
        vo->set_time(ticksBenchTime(i).toStdString());
        vo->set_price(QString::number(1720 + i % 13, 'f', 2).toStdString());
        vo->set_quantity(std::to_string(100 * (1 + i % 20)));
        vo->set_type(i % 3 == 0 ? "A" : i % 3 == 1 ? "V" : "O");
    }
    panel->dataCallback(1, answer);
    return panel;
}

void ticksBenchPost(qint64 n)
{
    TradeTickerNotify push;
    push.set_stockcode(kTicksBenchCode);
    push.set_tradetime(ticksBenchTime(60 + n).toStdString());
    push.set_price(QString::number(1720 + n % 13, 'f', 2).toStdString());
    push.set_quantity(std::to_string(100 * (1 + n % 20)));
    push.set_side(n % 3 == 0 ? "A" : n % 3 == 1 ? "V" : "O");
    auto any = std::make_shared<google::protobuf::Any>();
    any->PackFrom(push);
    QZSocketNotifyCenter::defaultCenter()->postNotificationName(QZSocketNotificationNames::push(TradeTickerMsgType),
                                                                QZSocketPayloads::fromPayload(any));
}

void benchTicksPanelUnderPushes(benchmark::State &state)
{
    qzbench::NoSubscriptions subscriptions;
    std::unique_ptr<PerTradeVC> panel = ticksBenchPanel(&subscriptions);
    panel->show();
    QApplication::processEvents();
    constexpr int kSeconds = 10;
    constexpr int kPerSecond = 500;
    double share = 0;
    int reloads = 0;
    for (auto _ : state) {
        const int before = panel->reloadCount();
        qint64 sent = 0;
        share = qzbench::wallTimePushRun(kSeconds, kPerSecond, ticksBenchPost, &sent);
        reloads = panel->reloadCount() - before;
        state.counters["pushes"] = double(sent);
    }
    state.counters["cpu_share_of_core"] = share;
    state.counters["redraws_per_s"] = reloads / double(kSeconds);
}
BENCHMARK(benchTicksPanelUnderPushes)->Unit(benchmark::kMillisecond)->Iterations(1);

void benchTicksGridRedraw(benchmark::State &state)
{
    qzbench::NoSubscriptions subscriptions;
    std::unique_ptr<PerTradeVC> panel = ticksBenchPanel(&subscriptions);
    QWidget *grid = panel->findChild<QWidget *>(QStringLiteral("perTradeTableView"));
    QImage image(grid->size(), QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        QPainter painter(&image);
        grid->render(&painter);
        benchmark::DoNotOptimize(image.bits());
    }
    state.counters["cells"] = double(panel->model().rowNum() * panel->model().columnNum());
}
BENCHMARK(benchTicksGridRedraw)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char **argv) { return runWidgetBenchmarks(argc, argv); }
