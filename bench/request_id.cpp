/*
 * Times making a request id for an object and testing whether an id belongs to an object.
 */
#include "common/CommonTools.h"

#include <QObject>
#include <QString>

#include <benchmark/benchmark.h>

namespace {

void benchGeneralRequestID(benchmark::State &state)
{
    QObject owner;
    for (auto _ : state)
        benchmark::DoNotOptimize(CommonTools::generalRequestID(&owner));
}
BENCHMARK(benchGeneralRequestID);

// Every observer of a message number tests each answer: most are not theirs.
void benchJudgeRequestID(benchmark::State &state)
{
    QObject owner;
    QObject other;
    // An id with text appended after the generated part, so the loop times a suffixed id of the
    // owner and another object's plain one.
    const QString mine = CommonTools::generalRequestID(&owner) + QStringLiteral("__sort");
    const QString theirs = CommonTools::generalRequestID(&other);
    for (auto _ : state) {
        benchmark::DoNotOptimize(CommonTools::judgeRequestID(mine, &owner));
        benchmark::DoNotOptimize(CommonTools::judgeRequestID(theirs, &owner));
    }
}
BENCHMARK(benchJudgeRequestID);

} // namespace

BENCHMARK_MAIN();
