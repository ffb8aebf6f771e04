// One matching step of the sandbox's order book keeping, in CPU time: 5,000
// open limit orders of one member over 200 Hong Kong securities, buys and
// sells a few price steps either side of the market, against the book of a
// freshly moved market. Between steps (untimed) the market moves and the
// orders that filled are replaced, so every step meets 5,000 open orders.
// A second run has every order cross (buys above the ask, sells below the
// bid), the most fills a step can bring. A push round must never lag the
// client: under 5 ms a step. The same step over 1,000 to 50,000 open orders
// shows how it grows: in proportion to the orders.

#include "sandbox/SandboxBroker.h"
#include "sandbox/SandboxMarket.h"
#include "sandbox/SandboxMembers.h"
#include "sandbox/SandboxOrderMatching.h"
#include "sandbox/SandboxTradeAccounts.h"
#include "sandbox/SandboxTradeLogin.h"
#include "tests/support/SandboxLimitOrders.h"

#include "PBEnvelope.pb.h"
#include "TradingMessages.pb.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QHostAddress>

namespace {

constexpr int kSecurities = 200;
const QString kBenchMember = QStringLiteral("QZ80000001");

struct BenchMatching
{
    SandboxBroker broker;
    SandboxTradeAccounts *accounts = nullptr;
    SandboxOrderMatching *matching = nullptr;
    QString sid;
    QList<const SandboxSecurity *> securities;
    int placed = 0;
    int openOrders = 5000;
    bool crossing = false;

    bool start(QString *error)
    {
        SandboxBroker::Ports ports;
        ports.withHttp = false;
        if (!broker.start(QHostAddress(QHostAddress::LocalHost), ports, error))
            return false;
        broker.setPushInterval(0);
        accounts = SandboxTradeAccounts::of(&broker);
        matching = SandboxOrderMatching::of(&broker);
        sid = SandboxMembers::of(&broker)->openSession(kBenchMember);
        SandboxTradeLogin::of(&broker)->unlock(kBenchMember);
        const QString K = QStringLiteral("K");
        accounts->setCash(kBenchMember, K, qint64(1) << 50);
        for (const SandboxSecurity &s : broker.market().securities()) {
            if (securities.size() == kSecurities)
                break;
            const SandboxSecurity *found = SandboxTradeAccounts::resolve(broker.market(), s.securityCode, K);
            if (!found || !broker.market().orderBook(s.securityCode, 1))
                continue;
            securities.append(found);
            accounts->setHolding(kBenchMember, K, s.securityCode, qint64(1) << 40, qint64(1) << 40);
        }
        return securities.size() == kSecurities;
    }

    // Places orders until openOrders are open.
    void topUp()
    {
        while (accounts->openOrderIndexes().size() < openOrders) {
            const int n = placed++;
            const SandboxSecurity &s = *securities.at(n % kSecurities);
            const qint64 last = broker.market().quote(s.securityCode)->last;
            // Buys and sells from three steps through to three steps away.
            const bool buy = (n / kSecurities / 7) % 2 == 0;
            const int offset = crossing ? (buy ? 3 : -3) : (n / kSecurities) % 7 - 3;
            const qint64 price = std::max<qint64>(sandboxPriceStepsAway(last, offset), 10);
            const PBResponse response = sandboxPlaceLimitOrder(
                *matching, sid, s.securityCode, price, qint64(s.lotSize) * (1 + n % 5), buy);
            if (response.responsecode() != 0)
                qFatal("order refused: %s", response.responsemsg().c_str());
        }
    }
};

void BM_SandboxMatchingStep(benchmark::State &state)
{
    BenchMatching bench;
    bench.crossing = state.range(0) != 0;
    bench.openOrders = int(state.range(1));
    QString error;
    if (!bench.start(&error)) {
        state.SkipWithError(error.isEmpty() ? "too few securities" : error.toStdString().c_str());
        return;
    }
    bench.topUp();
    qint64 fills = 0;
    for (auto _ : state) {
        state.PauseTiming();
        bench.broker.market().step();
        bench.topUp();
        state.ResumeTiming();
        fills += bench.matching->matchStep();
    }
    state.counters["open orders"] = double(bench.openOrders);
    state.counters["securities"] = double(bench.securities.size());
    state.counters["fills/step"] = benchmark::Counter(double(fills), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_SandboxMatchingStep)
    ->ArgNames({"crossing", "open"})
    ->Args({0, 5000})
    ->Args({1, 5000})
    ->Args({0, 1000})
    ->Args({0, 10000})
    ->Args({0, 20000})
    ->Args({0, 50000})
    ->Unit(benchmark::kMicrosecond)
    ->MinTime(2.0);

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
