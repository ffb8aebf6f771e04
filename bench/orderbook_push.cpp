// The order books under a busy stock's pushes, in virtual time: the panel at
// its throttle floor (0.3 s) with 50 pushes a second per side touching three
// levels each, and the ticket's ladder without a floor at 100 pushes a
// second. Pushes go through the socket notification centre as the
// connection layer posts them; the widget is painted at most once per 16 ms
// frame, as Qt coalesces repaints. Reported: the main thread's CPU time per
// second of pushes as a share of one core, and the time of one side redraw.
// The wall-time runs do the same for 10 s of the real clock: the widget
// shown (offscreen), its throttle on the real scheduler and Qt painting it
// into the backing store through the event loop.

#include "bench/BenchWidgetMain.h"
#include "bench/BenchPushScreen.h"
#include "quote/orderbook/QZFiveLevVC.h"
#include "quote/orderbook/QZStockFiveLevView.h"

#include "platform/QZVirtualTime.h"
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



#include <memory>

namespace {

const char *const kBenchCode = "00700.HK";

// The panel of ten levels a side and the ticket's ladder, each with the
// stock's snapshot.
std::unique_ptr<QZStockFiveLevView> benchPanel(qzbench::NoSubscriptions *subscriptions)
{
    auto panel = std::make_unique<QZStockFiveLevView>(false, 0, qzbench::screenServices(subscriptions, 0));
    panel->resize(400, 238);
    panel->resetWithStock(QZStockItem::itemWithCode(kBenchCode, "腾讯控股", "10000"));
    panel->levDataCallBack(qzbench::levelSnapshot(10));
    return panel;
}

std::unique_ptr<QZFiveLevVC> benchTicket(qzbench::NoSubscriptions *subscriptions)
{
    auto ticket = std::make_unique<QZFiveLevVC>(qzbench::screenServices(subscriptions, 0));
    ticket->resize(240, 226);
    ticket->setMarketType(0);
    ticket->setStockItem(QZStockItem::itemWithCode(kBenchCode, "腾讯控股", "10000"));
    ticket->levDataCallBack(qzbench::levelSnapshot(10));
    return ticket;
}

// One push of a side touching three levels from first, quantities moving with n.
void benchPostPush(const char *side, int first, int levels, qint64 n)
{
    OrderBookFullNotify push;
    push.set_stockcode(kBenchCode);
    push.set_side(side);
    for (int k = 0; k < 3; ++k) {
        OrderBookItemNotify *item = push.add_orderbookitemnotifylist();
        item->set_pricelevel(std::to_string((first + k) % levels + 1));
        item->set_quantity(std::to_string(1000 + (n * 37 + k * 11) % 5000));
        item->set_numberoforders(std::to_string(1 + (n + k) % 20));
    }
    auto any = std::make_shared<google::protobuf::Any>();
    any->PackFrom(push);
    QZSocketNotifyCenter::defaultCenter()->postNotificationName(QZSocketNotificationNames::push(OrderBookerFullMsgType),
                                                                QZSocketPayloads::fromPayload(any));
}

// Runs `seconds` of virtual time in steps of stepMs, calling push each step
// and painting the widget at most once per 16 ms frame when changed() says
// it has something new. Returns the CPU share of one core.
template <class Push, class Changed>
double benchRun(QWidget &widget, int seconds, int stepMs, QZVirtualTimeScope &time, Push push, Changed changed)
{
    QImage image(widget.size(), QImage::Format_ARGB32_Premultiplied);
    qint64 lastFrame = 0;
    const double start = qzbench::threadCpuSeconds();
    for (qint64 t = 0, n = 0; t < seconds * 1000; t += stepMs, ++n) {
        push(n);
        time.advance(stepMs);
        if (t - lastFrame >= 16 && changed()) {
            lastFrame = t;
            QPainter painter(&image);
            widget.render(&painter);
        }
    }
    return (qzbench::threadCpuSeconds() - start) / double(seconds);
}

void benchPanelUnderPushes(benchmark::State &state)
{
    QZVirtualTimeScope time;
    qzbench::NoSubscriptions subscriptions;
    std::unique_ptr<QZStockFiveLevView> made = benchPanel(&subscriptions);
    QZStockFiveLevView &panel = *made;
    double share = 0;
    int reloads = 0;
    for (auto _ : state) {
        const int before = panel.reloadCount(QZStockFiveLevView::Side::Bid) + panel.reloadCount(QZStockFiveLevView::Side::Ask);
        int seen = before;
        share = benchRun(
            panel, 10, 20, time,
            [](qint64 n) {
                benchPostPush("0", int(n % 10), 10, n);
                benchPostPush("1", int((n + 5) % 10), 10, n);
            },
            [&] {
                const int now = panel.reloadCount(QZStockFiveLevView::Side::Bid) +
                                panel.reloadCount(QZStockFiveLevView::Side::Ask);
                const bool changed = now != seen;
                seen = now;
                return changed;
            });
        reloads = seen - before;
    }
    state.counters["cpu_share_of_core"] = share;
    state.counters["side_redraws_per_s"] = reloads / 10.0;
}
BENCHMARK(benchPanelUnderPushes)->Unit(benchmark::kMillisecond)->Iterations(3);

// 10 s of wall time with the widget shown: pushes at perSecond, the redraws
// counted by reloads().
template <class Post, class Reloads>
void benchWallTime(benchmark::State &state, QWidget &widget, int perSecond, Post post, Reloads reloads,
                   const char *redrawsName)
{
    widget.show();
    QApplication::processEvents();
    constexpr int kSeconds = 10;
    double share = 0;
    int redraws = 0;
    for (auto _ : state) {
        const int before = reloads();
        share = qzbench::wallTimePushRun(kSeconds, perSecond, post, nullptr);
        redraws = reloads() - before;
    }
    state.counters["cpu_share_of_core"] = share;
    state.counters[redrawsName] = redraws / double(kSeconds);
}

void benchPanelUnderPushesWallTime(benchmark::State &state)
{
    qzbench::NoSubscriptions subscriptions;
    std::unique_ptr<QZStockFiveLevView> panel = benchPanel(&subscriptions);
    benchWallTime(
        state, *panel, 50,
        [](qint64 n) {
            benchPostPush("0", int(n % 10), 10, n);
            benchPostPush("1", int((n + 5) % 10), 10, n);
        },
        [&panel] {
            return panel->reloadCount(QZStockFiveLevView::Side::Bid) + panel->reloadCount(QZStockFiveLevView::Side::Ask);
        },
        "side_redraws_per_s");
}
BENCHMARK(benchPanelUnderPushesWallTime)->Unit(benchmark::kMillisecond)->Iterations(1);

void benchPanelSideRedraw(benchmark::State &state)
{
    QZVirtualTimeScope time;
    qzbench::NoSubscriptions subscriptions;
    std::unique_ptr<QZStockFiveLevView> made = benchPanel(&subscriptions);
    QZStockFiveLevView &panel = *made;
    QImage image(panel.size(), QImage::Format_ARGB32_Premultiplied);
    const QRect side = panel.rowRect(QZStockFiveLevView::Side::Bid, 0).united(panel.rowRect(QZStockFiveLevView::Side::Bid, 9)).toAlignedRect();
    qint64 n = 0;
    for (auto _ : state) {
        state.PauseTiming();
        time.advance(300); // a whole interval since the last redraw
        state.ResumeTiming();
        benchPostPush("0", int(n % 10), 10, n);
        ++n;
        QPainter painter(&image);
        panel.render(&painter, side.topLeft(), QRegion(side));
        benchmark::DoNotOptimize(image.bits());
    }
}
BENCHMARK(benchPanelSideRedraw)->Unit(benchmark::kMicrosecond);

void benchTicketUnderPushes(benchmark::State &state)
{
    QZVirtualTimeScope time;
    qzbench::NoSubscriptions subscriptions;
    std::unique_ptr<QZFiveLevVC> made = benchTicket(&subscriptions);
    QZFiveLevVC &ticket = *made;
    double share = 0;
    for (auto _ : state) {
        int seen = ticket.tableReloads();
        share = benchRun(
            ticket, 10, 10, time, [](qint64 n) { benchPostPush(n % 2 ? "1" : "0", int(n % 5), 5, n); },
            [&] {
                const bool changed = ticket.tableReloads() != seen;
                seen = ticket.tableReloads();
                return changed;
            });
    }
    state.counters["cpu_share_of_core"] = share;
}
BENCHMARK(benchTicketUnderPushes)->Unit(benchmark::kMillisecond)->Iterations(3);

void benchTicketUnderPushesWallTime(benchmark::State &state)
{
    qzbench::NoSubscriptions subscriptions;
    std::unique_ptr<QZFiveLevVC> ticket = benchTicket(&subscriptions);
    benchWallTime(
        state, *ticket, 100, [](qint64 n) { benchPostPush(n % 2 ? "1" : "0", int(n % 5), 5, n); },
        [&ticket] { return ticket->tableReloads(); }, "redraws_per_s");
}
BENCHMARK(benchTicketUnderPushesWallTime)->Unit(benchmark::kMillisecond)->Iterations(1);

void benchTicketRedraw(benchmark::State &state)
{
    QZVirtualTimeScope time;
    qzbench::NoSubscriptions subscriptions;
    std::unique_ptr<QZFiveLevVC> made = benchTicket(&subscriptions);
    QZFiveLevVC &ticket = *made;
    QImage image(ticket.size(), QImage::Format_ARGB32_Premultiplied);
    qint64 n = 0;
    for (auto _ : state) {
        benchPostPush(n % 2 ? "1" : "0", int(n % 5), 5, n);
        ++n;
        QPainter painter(&image);
        ticket.render(&painter);
    }
}
BENCHMARK(benchTicketRedraw)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char **argv) { return runWidgetBenchmarks(argc, argv); }
