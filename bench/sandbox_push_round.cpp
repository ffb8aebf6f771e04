// One push round of the sandbox over its whole universe (Hong Kong, its
// indexes and blocks, US and A-shares), in CPU time: the market's step of
// every security (the walk, the indexes following their members) and the
// day tape recording the taped securities' trades, as the broker's push
// timer runs them, with the market clock inside the Hong Kong and A-share
// session so that those markets move, then inside New York's. A last run
// times the market's step alone. The sandbox must stay the fast side of a test: under 2 ms a round.

#include "sandbox/SandboxBroker.h"
#include "sandbox/SandboxMarket.h"
#include "sandbox/SandboxMarketClock.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QDateTime>
#include <QHostAddress>
#include <QTimeZone>

namespace {

qint64 sandboxPushRoundMoment(const char *zone)
{
    return QDateTime(QDate(2024, 1, 2), QTime(10, 30), QTimeZone(zone)).toMSecsSinceEpoch();
}

// 10:30 in Hong Kong (Hong Kong and A-shares trade) or in New York (the US
// market trades: its thousands of stocks, its indexes and blocks following them).
void BM_SandboxPushRound(benchmark::State &state, const char *zone)
{
    SandboxBroker broker;
    SandboxBroker::Ports ports;
    ports.withHttp = false;
    QString error;
    if (!broker.start(QHostAddress(QHostAddress::LocalHost), ports, &error)) {
        state.SkipWithError(error.toStdString().c_str());
        return;
    }
    broker.setPushInterval(0); // the benchmark runs the rounds
    SandboxMarketClock::of(&broker)->runFrom(sandboxPushRoundMoment(zone));
    for (auto _ : state)
        broker.pushNow();
    state.counters["securities"] = double(broker.market().securities().size());
    state.counters["steps"] = double(broker.market().stepCount());
}
BENCHMARK_CAPTURE(BM_SandboxPushRound, HongKong, "Asia/Hong_Kong")
    ->Unit(benchmark::kMicrosecond)
    ->MinTime(2.0);
BENCHMARK_CAPTURE(BM_SandboxPushRound, NewYork, "America/New_York")
    ->Unit(benchmark::kMicrosecond)
    ->MinTime(2.0);

void BM_SandboxMarketStep(benchmark::State &state)
{
    SandboxMarket market;
    for (auto _ : state) {
        market.step();
        benchmark::DoNotOptimize(market.quotes().constLast().last);
    }
    state.counters["securities"] = double(market.securities().size());
}
BENCHMARK(BM_SandboxMarketStep)->Unit(benchmark::kMicrosecond)->MinTime(2.0);

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
