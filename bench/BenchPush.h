#pragma once

// What the push benchmarks share: the main thread's CPU clock and push
// subscriptions that go nowhere.

#include "uikit/PushSubscriptionService.h"

#include <time.h>

inline double benchThreadCpuSeconds()
{
    timespec ts{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return double(ts.tv_sec) + double(ts.tv_nsec) / 1e9;
}

// Subscriptions that go nowhere: no server in a benchmark.
class BenchSubscriptions : public qz::PushSubscriptionService
{
public:
    void subscribe(qint64, const QString &, const QZSubscriptionBook::Pairs &, const void *) override {}
    void cancel(qint64, const QString &, const QZSubscriptionBook::Pairs &, const void *) override {}
};
