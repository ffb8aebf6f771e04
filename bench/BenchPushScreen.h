#pragma once

// What the push benchmarks share: the main thread's CPU
// clock, a subscription book that goes nowhere (no server in a benchmark),
// and the screens' services with the Level-2 right and no grey market.

#include "quote/orderbook/QZOrderBookServices.h"
#include "uikit/PushSubscriptionService.h"

#include <time.h>

namespace qzbench {

inline double threadCpuSeconds()
{
    timespec ts{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return double(ts.tv_sec) + double(ts.tv_nsec) / 1e9;
}

class NoSubscriptions : public qz::PushSubscriptionService
{
public:
    void subscribe(qint64, const QString &, const QZSubscriptionBook::Pairs &, const void *) override {}
    void cancel(qint64, const QString &, const QZSubscriptionBook::Pairs &, const void *) override {}
};

inline qz::QZOrderBookServices screenServices(NoSubscriptions *subscriptions, double pushFrequency)
{
    qz::QZOrderBookServices s;
    s.subscriptions = subscriptions;
    s.canReadLv2 = [] { return true; };
    s.isGreyMarketStock = [](const QString &) { return false; };
    s.pushFrequencyNum = [pushFrequency] { return pushFrequency; };
    return s;
}

} // namespace qzbench
