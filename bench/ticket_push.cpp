// The order ticket under a busy stock, in virtual time: 1,000 pushes, quote
// (topic "11") and order book (topic "17") in turn, one every 10 ms, through
// the ticket's quote throttle (0.5 s, no floor) and its order book (at once).
// The ticket is in layout two, so the price field, the amount and the
// compact order book all move; it is painted whole at most once per 16 ms
// frame when something changed, as Qt coalesces repaints. Reported: the
// main thread's CPU time per drawn update, and the time of one push with
// its repaint.

#include "bench/BenchPushScreen.h"
#include "bench/BenchWidgetMain.h"
#include "common/QZPreferenceManager.h"
#include "platform/QZVirtualTime.h"
#include "protocol/QZSocketNotificationNames.h"
#include "protocol/QZSocketNotifyCenter.h"
#include "protocol/wire/QZSocketPayloads.h"
#include "quote/orderbook/QZFiveLevVC.h"
#include "trade/ticket/QZBuyAndSellTradeVC.h"
#include "uikit/views/TextFiledCursorSet.h"

#include "ChartTickBrokerMessages.pb.h"
#include "ConnectionAndPushMessages.pb.h"
#include "PBEnvelope.pb.h"

#include <google/protobuf/any.pb.h>

#include <QImage>
#include <QPainter>

#include <memory>

namespace {

const char *const kTicketBenchCode = "00700.HK";

void ticketBenchPost(int msgType, const google::protobuf::Message &message)
{
    auto any = std::make_shared<google::protobuf::Any>();
    any->PackFrom(message);
    QZSocketNotifyCenter::defaultCenter()->postNotificationName(QZSocketNotificationNames::push(msgType),
                                                                QZSocketPayloads::fromPayload(any));
}

// Push n: even a quote with a moving last price, odd a side of the book
// touching its best three levels.
void ticketBenchPush(qint64 n)
{
    if (n % 2 == 0) {
        StatisticsNotify quote;
        quote.set_stockcode(kTicketBenchCode);
        quote.set_lastprice(QString::number(300.0 + 0.2 * double(n % 40), 'f', 3).toStdString());
        ticketBenchPost(StatisticsMsgType, quote);
        return;
    }
    OrderBookFullNotify book;
    book.set_stockcode(kTicketBenchCode);
    book.set_side(n % 4 == 1 ? "0" : "1");
    for (int k = 0; k < 3; ++k) {
        OrderBookItemNotify *item = book.add_orderbookitemnotifylist();
        item->set_pricelevel(std::to_string(k + 1));
        const double price = n % 4 == 1 ? 300.0 - 0.2 * k : 300.2 + 0.2 * k;
        item->set_price(QString::number(price, 'f', 3).toStdString());
        item->set_quantity(std::to_string(1000 + (n * 37 + k * 11) % 5000));
        item->set_numberoforders(std::to_string(1 + (n + k) % 20));
    }
    ticketBenchPost(OrderBookerFullMsgType, book);
}

// A Hong Kong ticket in layout two on the stock, shown, its price following
// the last price, 1,000 shares entered; a minute of quiet before the first
// push.
struct TicketBench
{
    TicketBench();

    QZVirtualTimeScope time;
    qzbench::NoSubscriptions subscriptions;
    std::unique_ptr<QZBuyAndSellTradeVC> ticket;
    QImage image;
};

TicketBench::TicketBench()
{
    time.advance(60 * 1000);
    QZPreferenceManager::setPreferenceValue(1, QStringLiteral("dealHKBuySelectPrice"));
    QZBuyAndSellTradeLogic::Services services;
    services.subscriptions = &subscriptions;
    services.codeTable = [] { return QList<QZSearchStockData>(); };
    services.canReadLv2 = [] { return true; };
    services.isGreyMarketStock = [](const QString &) { return false; };
    services.pushFrequencyNum = [] { return 0.5; };
    ticket = std::make_unique<QZBuyAndSellTradeVC>(1, 0, false, nullptr, services);
    ticket->appear();
    ticket->logic().requestStockPrice(QZStockItem::itemWithCode(kTicketBenchCode, "腾讯控股", "10000"));
    ticket->fiveLevVC()->levDataCallBack(qzbench::levelSnapshot(5));
    ticket->field(QZBuyAndSellTradeFields::kLayoutTwo, QZBuyAndSellTradeFields::kQuantityField)
        ->setText(QStringLiteral("1,000"));
    image = QImage(ticket->size(), QImage::Format_ARGB32_Premultiplied);
}

QString ticketBenchPrice(QZBuyAndSellTradeVC &ticket)
{
    return ticket.text(QZBuyAndSellTradeFields::kLayoutTwo, QZBuyAndSellTradeFields::kPriceField);
}

void benchTicketThousandPushes(benchmark::State &state)
{
    TicketBench bench;
    QZBuyAndSellTradeVC &ticket = *bench.ticket;
    QImage &image = bench.image;
    QZVirtualTimeScope &time = bench.time;
    constexpr int kPushes = 1000;
    constexpr int kStepMs = 10;
    int drawn = 0;
    int priceChanges = 0;
    double seconds = 0;
    for (auto _ : state) {
        drawn = 0;
        priceChanges = 0;
        QString price = ticketBenchPrice(ticket);
        int reloads = ticket.fiveLevVC()->tableReloads();
        qint64 lastFrame = -16;
        const double start = qzbench::threadCpuSeconds();
        for (qint64 n = 0, t = 0; n < kPushes; ++n, t += kStepMs) {
            ticketBenchPush(n);
            time.advance(kStepMs);
            const QString nowPrice = ticketBenchPrice(ticket);
            const int nowReloads = ticket.fiveLevVC()->tableReloads();
            const bool changed = nowPrice != price || nowReloads != reloads;
            priceChanges += nowPrice != price ? 1 : 0;
            if (changed && t - lastFrame >= 16) {
                price = nowPrice;
                reloads = nowReloads;
                lastFrame = t;
                QPainter painter(&image);
                ticket.render(&painter);
                ++drawn;
            }
        }
        seconds = qzbench::threadCpuSeconds() - start;
    }
    state.counters["pushes"] = kPushes;
    state.counters["drawn_updates"] = drawn;
    state.counters["price_field_updates"] = priceChanges;
    state.counters["cpu_ms_per_drawn_update"] = drawn ? seconds * 1000.0 / drawn : 0.0;
    state.counters["cpu_ms_total"] = seconds * 1000.0;
}
BENCHMARK(benchTicketThousandPushes)->Unit(benchmark::kMillisecond)->Iterations(3);

// One push taken and the whole ticket painted.
void benchTicketPushAndRepaint(benchmark::State &state)
{
    TicketBench bench;
    QZBuyAndSellTradeVC &ticket = *bench.ticket;
    QImage &image = bench.image;
    QZVirtualTimeScope &time = bench.time;
    qint64 n = 0;
    for (auto _ : state) {
        state.PauseTiming();
        time.advance(600); // past the throttle: every quote push draws
        state.ResumeTiming();
        ticketBenchPush(n++);
        QPainter painter(&image);
        ticket.render(&painter);
        benchmark::DoNotOptimize(image.bits());
    }
}
BENCHMARK(benchTicketPushAndRepaint)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char **argv) { return runWidgetBenchmarks(argc, argv); }
