// The main window's three-second tick on the detail page of a Level-2 Hong
// Kong stock: refreshDataWithStock with nothing, through every child that
// exists (header, field table, market part, chart panel), the requests built
// and handed to a connection manager that has no server. Reported: the main
// thread's time of one tick.

#include "bench/BenchWidgetMain.h"
#include "quote/detail/QZStockDetailVC.h"

#include "platform/QZVirtualTime.h"
#include "protocol/QZSocketManager.h"
#include "uikit/PushSubscriptionService.h"

#include "BasicReferenceDataMessages.pb.h"


#include <benchmark/benchmark.h>

namespace {

// Subscriptions that go nowhere: no server in a benchmark.
class BenchSubscriptions : public qz::PushSubscriptionService
{
public:
    void subscribe(qint64, const QString &, const QZSubscriptionBook::Pairs &, const void *) override {}
    void cancel(qint64, const QString &, const QZSubscriptionBook::Pairs &, const void *) override {}
};

HqQueryBasicResponse benchBasic()
{
    HqQueryBasicResponse answer;
    HqBasicDataVo *d = answer.mutable_data();
    d->set_securitycode("00700.HK");
    d->set_name("腾讯控股");
    d->set_lastprice("305.200");
    d->set_precloseprice("300.200");
    d->set_openprice("301.000");
    d->set_highprice("306.400");
    d->set_lowprice("299.800");
    d->set_volume("18234500");
    d->set_turnover("5512345678");
    d->set_emptyflag("Y");
    d->set_huflag("Y");
    d->set_shenflag("Y");
    d->set_casflag("Y");
    return answer;
}

void benchDetailTick(benchmark::State &state)
{
    QZVirtualTimeScope time;
    BenchSubscriptions subscriptions;
    QZSocketManager sockets;
    // Marked ready, so requests go as far as the (absent) socket.
    sockets.setInited(QZSocketManager::SocketKind::Quote, true);
    sockets.setInited(QZSocketManager::SocketKind::Platform, true);
    qz::QZStockDetailServices s;
    s.model.canReadLv2 = [] { return true; };
    s.model.isGreyMarketStock = [](const QString &) { return false; };
    s.model.aSharePermission = [] { return true; };
    s.fields.sockets = &sockets;
    s.fields.subscriptions = &subscriptions;
    s.fields.pushFrequencyNum = [] { return 0.0; };
    s.header.member = [] { return qz::QZStockInfoHeaderLogic::Member{"6", "1", "2", "1"}; };
    s.header.codeIsExist = [](const QString &) { return false; };
    s.header.queryGroupStocks = [] { return QVariantMap(); };
    s.reportLevel2In = [](const QString &) {};
    s.memberId = [] { return QStringLiteral("QZ80000001"); };
    const QZStockItem tencent = QZStockItem::itemWithCode("00700.HK", "腾讯控股", "10000");
    QZStockDetailVC page(tencent, nullptr, s);
    page.view()->resize(1600, 900);
    page.lifetime().appear();
    page.refreshDataWithStock(tencent);
    page.stockBaseInfo()->baseStockInfoCallback(benchBasic());
    time.advance(200);
    for (auto _ : state) {
        page.refreshDataWithStock(std::nullopt);
        state.PauseTiming();
        time.advance(3000);
        QCoreApplication::processEvents();
        state.ResumeTiming();
    }
}
BENCHMARK(benchDetailTick)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char **argv) { return runWidgetBenchmarks(argc, argv); }
