// The quote card of a trade card under a busy stock: layout 0 with ten
// levels, 50 topic-"11" pushes a second into its base block and order-book
// pushes at the book's throttle floor (one side every 150 ms), for 30 s of
// the real clock with the card shown (offscreen) and Qt painting it through
// the event loop. Reported: the main thread's CPU time (getrusage) as a share
// of one core, and per drawn update (a base-block fill or a book side
// redraw).

#include "bench/BenchPushScreen.h"
#include "bench/BenchWidgetMain.h"
#include "quote/baseinfo/QZBaseInfoVC.h"
#include "quote/card/QZQuoteVC.h"
#include "quote/orderbook/QZStockFiveLevView.h"

#include "common/QZPreferenceManager.h"
#include "protocol/QZSocketNotificationNames.h"
#include "protocol/QZSocketNotifyCenter.h"
#include "protocol/wire/QZSocketPayloads.h"

#include "BasicReferenceDataMessages.pb.h"
#include "ChartTickBrokerMessages.pb.h"
#include "ConnectionAndPushMessages.pb.h"
#include "PBEnvelope.pb.h"

#include <google/protobuf/any.pb.h>

#include <QApplication>

#include <sys/resource.h>

#include <memory>

namespace {

const char *const kCardBenchCode = "00700.HK";

double cardBenchRusageSeconds()
{
    rusage usage{};
    getrusage(RUSAGE_THREAD, &usage);
    return double(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
           double(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

void cardBenchPost(int notifyMsgType, const google::protobuf::Message &message)
{
    auto any = std::make_shared<google::protobuf::Any>();
    any->PackFrom(message);
    QZSocketNotifyCenter::defaultCenter()->postNotificationName(QZSocketNotificationNames::push(notifyMsgType),
                                                                QZSocketPayloads::fromPayload(any));
}

void cardBenchStatistics(qint64 n)
{
    StatisticsNotify push;
    push.set_stockcode(kCardBenchCode);
    push.set_lastprice(QString::number(300.2 + 0.2 * double(n % 11), 'f', 3).toStdString());
    push.set_high("302.400");
    push.set_volume(std::to_string(14090000 + n * 100));
    push.set_turnover(std::to_string(4238000000LL + n * 30000));
    cardBenchPost(StatisticsMsgType, push);
}

void cardBenchBook(qint64 n)
{
    OrderBookFullNotify push;
    push.set_stockcode(kCardBenchCode);
    push.set_side(n % 2 ? "1" : "0");
    for (int k = 0; k < 3; ++k) {
        OrderBookItemNotify *item = push.add_orderbookitemnotifylist();
        item->set_pricelevel(std::to_string((n + k) % 10 + 1));
        item->set_quantity(std::to_string(1000 + (n * 37 + k * 11) % 5000));
        item->set_numberoforders(std::to_string(1 + (n + k) % 20));
    }
    cardBenchPost(OrderBookerFullMsgType, push);
}

void benchQuoteCardUnderPushes(benchmark::State &state)
{
    qzbench::NoSubscriptions subscriptions;
    qz::QZBrokerQueueServices services;
    static_cast<qz::QZOrderBookServices &>(services) = qzbench::screenServices(&subscriptions, 0);
    QZPreferenceManager::setPreferenceValue(false, QLatin1String(QZStockFiveLevView::kFiveLevPreference));
    const QZStockItem stock = QZStockItem::itemWithCode(kCardBenchCode, "腾讯控股", "10000");
    std::unique_ptr<QZQuoteVC> card(QZQuoteVC::initWithQuoteStockItem(stock, 0, services));
    card->resize(540, 530);
    card->show();
    QApplication::processEvents();
    card->lifetime().appear();
    card->setStockItem(stock);
    // The snapshots, as the requests would answer them.
    HqQueryBasicResponse basic;
    HqBasicDataVo *data = basic.mutable_data();
    data->set_securitycode(kCardBenchCode);
    data->set_name("腾讯控股");
    data->set_openprice("300.400");
    data->set_precloseprice("300.200");
    data->set_highprice("301.600");
    data->set_lowprice("299.800");
    data->set_lastprice("301.400");
    data->set_volume("14090000");
    data->set_turnover("4238000000");
    card->baseInfoVC()->baseStockInfoCallback(basic);
    card->fiveLecelVC()->levDataCallBack(qzbench::levelSnapshot(10));
    QApplication::processEvents();

    const auto drawn = [&] {
        return card->baseInfoVC()->reloads() + card->fiveLecelVC()->reloadCount(QZStockFiveLevView::Side::Bid) +
               card->fiveLecelVC()->reloadCount(QZStockFiveLevView::Side::Ask);
    };
    constexpr int kSeconds = 30;
    double share = 0;
    double perUpdateMs = 0;
    int updates = 0;
    for (auto _ : state) {
        const int before = drawn();
        const double cpuStart = cardBenchRusageSeconds();
        qint64 books = 0;
        QElapsedTimer wall;
        wall.start();
        qzbench::wallTimePushRun(kSeconds, 50, [&](qint64 n) {
            cardBenchStatistics(n);
            // One book side per 150 ms: the book's own floor is 0.3 s a side.
            while (books < wall.elapsed() / 150)
                cardBenchBook(books++);
        }, nullptr);
        const double cpu = cardBenchRusageSeconds() - cpuStart;
        updates = drawn() - before;
        share = cpu / (double(wall.elapsed()) / 1000.0);
        perUpdateMs = updates > 0 ? cpu * 1000.0 / updates : 0;
    }
    state.counters["cpu_share_of_core"] = share;
    state.counters["ms_per_drawn_update"] = perUpdateMs;
    state.counters["drawn_updates_per_s"] = updates / double(kSeconds);
}
BENCHMARK(benchQuoteCardUnderPushes)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace

int main(int argc, char **argv)
{
    return runWidgetBenchmarks(argc, argv);
}
