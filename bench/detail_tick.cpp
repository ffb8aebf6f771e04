// The main window's three-second tick on the detail page of a Level-2 Hong
// Kong stock: refreshDataWithStock with nothing, through every child that
// exists (header, field table, market part, chart panel), the requests built,
// encoded, deflated and framed onto the connections of a socket manager
// connected to a loopback sandbox broker in the same process. Reported: the
// main thread's time of one tick (the sandbox answers between ticks, outside
// the timing) and the requests the sandbox received per tick.

#include "bench/BenchSandboxQuotes.h"
#include "bench/BenchWidgetMain.h"
#include "quote/detail/QZStockDetailVC.h"

#include "platform/QZVirtualTime.h"
#include "protocol/QZSocketManager.h"
#include "sandbox/SandboxBroker.h"
#include "uikit/PushSubscriptionService.h"

#include "BasicReferenceDataMessages.pb.h"


#include <benchmark/benchmark.h>

#include <algorithm>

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
    qz::test::SandboxBrokerFixture sandbox;
    qz::test::SandboxQuoteSession session(sandbox);
    if (!startBenchSandboxQuotes(state, sandbox, session))
        return;
    QZSocketManager &sockets = *session.manager();
    // No member signs in here: the platform connection is marked ready so
    // its requests are sent too (the sandbox refuses them uninitialised).
    sockets.setInited(QZSocketManager::SocketKind::Platform, true);
    QZVirtualTimeScope time;
    BenchSubscriptions subscriptions;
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
    const auto received = [&sandbox] {
        return sandbox.broker.requests(SandboxChannel::Quote).size()
               + sandbox.broker.requests(SandboxChannel::Platform).size();
    };
    // The sandbox keeps its last kKeptRequests requests per server: ticks
    // are counted until then.
    qint64 requests = 0;
    qint64 countedTicks = 0;
    for (auto _ : state) {
        const qsizetype before = received();
        page.refreshDataWithStock(std::nullopt);
        state.PauseTiming();
        time.advance(3000);
        // The frames reach the sandbox and its answers come back.
        for (int i = 0; i < 20; ++i)
            QCoreApplication::processEvents();
        if (received() < SandboxBroker::kKeptRequests) {
            requests += received() - before;
            ++countedTicks;
        }
        state.ResumeTiming();
    }
    state.counters["requests_per_tick"] = double(requests) / double(std::max<qint64>(1, countedTicks));
}
BENCHMARK(benchDetailTick)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char **argv) { return runWidgetBenchmarks(argc, argv); }
