#pragma once

// What the push benchmarks share: the main thread's CPU
// clock, a subscription book that goes nowhere (no server in a benchmark),
// and the screens' services with the Level-2 right and no grey market.

#include "quote/orderbook/QZOrderBookServices.h"
#include "ChartTickBrokerMessages.pb.h"
#include "uikit/PushSubscriptionService.h"

#include <QElapsedTimer>
#include <QString>
#include <QEventLoop>
#include <QTimer>

#include <algorithm>
#include <numeric>
#include <vector>

#include <benchmark/benchmark.h>
#include <time.h>

namespace qzbench {

// A frame benchmark's counters: the mean and 99th percentile of the frames'
// main-thread milliseconds and the pushes each frame took in.
inline void reportFrames(benchmark::State &state, std::vector<double> frameMs, double pushesPerFrame)
{
    std::sort(frameMs.begin(), frameMs.end());
    state.counters["frame_ms_mean"] = std::accumulate(frameMs.begin(), frameMs.end(), 0.0) / double(frameMs.size());
    state.counters["frame_ms_p99"] = frameMs[std::min(frameMs.size() - 1, size_t(double(frameMs.size()) * 0.99))];
    state.counters["pushes_per_frame"] = pushesPerFrame;
}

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

// Runs the event loop for `seconds` of wall time with the real clock and
// scheduler, calling post(n) for each push due at perSecond (caught up to the
// wall clock every 10 ms), so that throttles, timers and the backing store's
// paints run as on screen. Answers the main thread's CPU time as a share of
// one core; *sent receives the pushes posted.
template <class Post>
double wallTimePushRun(int seconds, int perSecond, Post post, qint64 *sent)
{
    qint64 posted = 0;
    QElapsedTimer wall;
    wall.start();
    QTimer pusher;
    pusher.setTimerType(Qt::PreciseTimer);
    QObject::connect(&pusher, &QTimer::timeout, [&] {
        const qint64 due = wall.elapsed() * perSecond / 1000;
        while (posted < due && posted < qint64(seconds) * perSecond)
            post(posted++);
    });
    pusher.start(10);
    QEventLoop loop;
    QTimer::singleShot(seconds * 1000, Qt::PreciseTimer, &loop, &QEventLoop::quit);
    const double start = threadCpuSeconds();
    loop.exec();
    const double share = (threadCpuSeconds() - start) / (double(wall.elapsed()) / 1000.0);
    pusher.stop();
    if (sent)
        *sent = posted;
    return share;
}

// A stock's level snapshot, the best price 300.2 either side.
inline HqLevelListDataResponse levelSnapshot(int levels)
{
    HqLevelListDataResponse answer;
    answer.set_precloseprice("300.200");
    for (int i = 1; i <= levels; ++i) {
        HqLevelDataVO *bid = answer.mutable_data()->add_bidlevellist();
        bid->set_pricelevel(std::to_string(i));
        bid->set_price(QString::number(300.2 - 0.2 * i, 'f', 3).toStdString());
        bid->set_aggregatequantity(std::to_string(1000 * i));
        bid->set_numberoforders(std::to_string(i));
        HqLevelDataVO *ask = answer.mutable_data()->add_asklevellist();
        ask->set_pricelevel(std::to_string(i));
        ask->set_price(QString::number(300.2 + 0.2 * i, 'f', 3).toStdString());
        ask->set_aggregatequantity(std::to_string(1200 * i));
        ask->set_numberoforders(std::to_string(i + 1));
    }
    return answer;
}

} // namespace qzbench
