// Push delivery: StatisticsNotify push frames, encoded before timing, are
// replayed over loopback by a writer thread into the client's quote-push
// connection, through its frame assembler and router, to 50 observers of the
// push's notification, alone or beside 2,000 registrations on 500 other names
// (the screens of a busy session). Reports pushes delivered per second (wall
// clock) and the client thread's CPU time per push; the writer's CPU is not
// counted.

#include "platform/QZVirtualTime.h"
#include "protocol/QZServerListSource.h"
#include "protocol/QZSocketManager.h"
#include "protocol/QZSocketNotificationNames.h"
#include "protocol/Push.h"
#include "protocol/QZSocketNotifyCenter.h"
#include "protocol/wire/QZSocketPayloads.h"
#include "protocol/QZSocketTransport.h"
#include "protocol/wire/QZFrameCodec.h"

#include "ConnectionAndPushMessages.pb.h"
#include "PBEnvelope.pb.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QLoggingCategory>
#include <QObject>
#include <QStandardPaths>

#include <benchmark/benchmark.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <ctime>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace {

// Each push fans out to all of these, so one batch stands for 2,000 x 50 = 100,000 deliveries, the
// count one iteration waits for.
constexpr int kPushDeliveryObservers = 50;
constexpr int kPushDeliveryBatch = 2000;
constexpr int kPushDeliveryOtherNames = 500;
constexpr int kPushDeliveryOtherObservers = 400;

// No server list is needed: the connection is dialled by hand.
class PushDeliveryNoList : public QZServerListSource
{
public:
    // Fails at once, inside the call, so a request for the list ends without any network traffic.
    void fetchServerList(Success, Failure failure) override { failure(QStringLiteral("none")); }
};

// Reads the calling thread's own CPU clock, so both readings of a difference must be taken on the
// same thread. Time spent blocked does not count.
double pushDeliveryThreadCpuSeconds()
{
    timespec ts{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return double(ts.tv_sec) + double(ts.tv_nsec) / 1e9;
}

// Pushes of a few securities with moving prices, as the quote-push server
// sends them (compressed bodies).
QByteArray pushDeliveryBatch()
{
    static const char *const codes[] = {"00700.HK", "09988.HK",  "00005.HK",  "AAPL",
                                        "HSI.HK",   "600519.SH", "000001.SZ", "TSLA"};
    // The frames are joined end to end with nothing between them, so the receiver has to find each
    // boundary itself, including where a read ends in the middle of a frame.
    QByteArray batch;
    for (int i = 0; i < kPushDeliveryBatch; ++i) {
        StatisticsNotify stats;
        stats.set_stockcode(codes[i % 8]);
        stats.set_tradingday("20240102");
        // Runs from 300.0 to 319.2 (96 x 0.2) and so stays between the fixed low and high below. A
        // code returns every 8 pushes, with its price 1.6 higher until the cycle of 97 wraps.
        stats.set_lastprice(std::to_string(300 + (i % 97) * 0.2));
        stats.set_volume(std::to_string(1000000 + i * 300));
        stats.set_turnover(std::to_string(312345678.5 + i));
        stats.set_preclose("300.000");
        stats.set_high("320.400");
        stats.set_low("296.200");
        stats.set_open("301.000");
        stats.set_timestamp(std::to_string(1704160800000LL + i * 250));
        stats.set_datatype("10000");
        stats.set_turnoverratio("0.12");
        stats.set_pe("18.52");
        PBNotify notify;
        notify.set_notifymsgtype(StatisticsMsgType);
        notify.set_notifyid(i);
        notify.set_notifytime(quint64(1704160800000LL + i * 250));
        notify.mutable_payload()->PackFrom(stats);
        batch.append(QZFrameCodec::encodeNotifyFrame(notify).value());
    }
    return batch;
}

// Registrations on names the pushes never carry: registration i is made by
// observer i % 400 for name i % 500, so no pair repeats up to 2,000.
void pushDeliveryObserveOtherNames(std::vector<std::unique_ptr<QObject>> &observers,
                                   int registrations, std::atomic<qint64> &misdelivered)
{
    // Plain pointers beside the owning vector: growing that vector moves the unique_ptrs, not the
    // objects, so these stay valid.
    std::vector<QObject *> others;
    for (int i = 0; i < std::min(registrations, kPushDeliveryOtherObservers); ++i) {
        observers.push_back(std::make_unique<QObject>());
        others.push_back(observers.back().get());
    }
    // 2,000 is the least common multiple of 400 and 500, so registration 2,000 would be the first
    // to repeat the pair (0, 0). A full run gives each name 4 observers and each observer 5 names.
    // With 0 registrations neither loop runs and the empty list is never indexed.
    for (int i = 0; i < registrations; ++i)
        QZSocketNotifyCenter::defaultCenter()->addObserver(
            others[size_t(i % kPushDeliveryOtherObservers)],
            [&misdelivered](const QZNotification &) { misdelivered.fetch_add(1); },
            QZSocketNotificationNames::hqAnswer(i % kPushDeliveryOtherNames));
}

// A loopback server on its own thread that writes one batch whenever asked.
class PushDeliveryWriter
{
public:
    // Listens before the thread starts, so the port is known and a client can dial as soon as the
    // constructor returns; the connection waits in the backlog until run() accepts it.
    explicit PushDeliveryWriter(QByteArray batch) : m_batch(std::move(batch))
    {
        m_listen = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::bind(m_listen, reinterpret_cast<sockaddr *>(&addr), sizeof addr);
        ::listen(m_listen, 1);
        // The address was bound with port 0, which lets the system pick a free port; getsockname
        // reads back which one.
        socklen_t len = sizeof addr;
        ::getsockname(m_listen, reinterpret_cast<sockaddr *>(&addr), &len);
        m_port = ntohs(addr.sin_port);
        // Started last, in the body, when every member is initialised: m_mutex, m_wake, m_pending
        // and m_stop are declared after m_thread, and run() uses them all.
        m_thread = std::thread([this] { run(); });
    }
    // Ends the thread from either place it can wait: the flag and the notify wake the condition
    // variable, and the shutdown makes an accept return when no client ever connected. The join
    // must come last, since the thread uses the members.
    ~PushDeliveryWriter()
    {
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            m_stop = true;
        }
        m_wake.notify_all();
        ::shutdown(m_listen, SHUT_RDWR);
        ::close(m_listen);
        m_thread.join();
    }
    quint16 port() const { return m_port; }
    // Only counts the request and returns; the writing happens on the other thread. Because it is
    // a count and not a flag, two calls made before the writer wakes still give two batches.
    void sendBatch()
    {
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            ++m_pending;
        }
        m_wake.notify_all();
    }

private:
    // Serves a single connection for the life of the object, and ends early if accept fails.
    void run()
    {
        const int peer = ::accept(m_listen, nullptr, nullptr);
        if (peer < 0)
            return;
        // Without this the last, partly filled segment of a batch could be held until earlier data
        // is acknowledged, and that delay would show in the wall-clock rate.
        const int one = 1;
        ::setsockopt(peer, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
        for (;;) {
            std::unique_lock<std::mutex> lock(m_mutex);
            // The predicate also covers a request made before the wait began, and spurious
            // wake-ups. Stop is tested first afterwards, so batches still pending are dropped at
            // shutdown.
            m_wake.wait(lock, [this] { return m_stop || m_pending > 0; });
            if (m_stop)
                break;
            --m_pending;
            // Sending can block while the client drains its socket; with the lock released,
            // sendBatch() and the destructor do not have to wait for it.
            lock.unlock();
            qsizetype sent = 0;
            // send may take only part of what it is offered, so the loop goes on from the offset
            // reached. MSG_NOSIGNAL turns a closed connection into an error return, where a
            // SIGPIPE would end the process.
            while (sent < m_batch.size()) {
                const ssize_t n = ::send(peer, m_batch.constData() + sent,
                                         size_t(m_batch.size() - sent), MSG_NOSIGNAL);
                if (n <= 0)
                    break;
                sent += n;
            }
        }
        ::close(peer);
    }

    QByteArray m_batch;
    int m_listen = -1;
    quint16 m_port = 0;
    std::thread m_thread;
    std::mutex m_mutex;
    std::condition_variable m_wake;
    // Batches asked for and not yet begun. Like m_stop, it is read and written only under m_mutex.
    int m_pending = 0;
    bool m_stop = false;
};

void BM_PushDelivery(benchmark::State &state)
{
    QZVirtualTimeScope time; // no tick fires: the connection is left alone
    QZSocketManager::Dependencies deps;
    deps.serverListSource = std::make_shared<PushDeliveryNoList>();
    QZSocketManager manager(std::move(deps));
    PushDeliveryWriter writer(pushDeliveryBatch());

    std::vector<std::unique_ptr<QObject>> observers;
    std::atomic<qint64> delivered{0};
    // Each observer reads a field of the typed push, as a screen does.
    for (int i = 0; i < kPushDeliveryObservers; ++i) {
        observers.push_back(std::make_unique<QObject>());
        // Every push in the batch carries a price, so each delivery adds exactly one and the loop
        // below can wait for an exact total.
        qz::Push::observe<StatisticsNotify>(observers.back().get(), StatisticsMsgType,
                                            [&delivered](const StatisticsNotify &push) {
                                                if (!push.lastprice().empty())
                                                    delivered.fetch_add(1, std::memory_order_relaxed);
                                            });
    }
    std::atomic<qint64> misdelivered{0};
    pushDeliveryObserveOtherNames(observers, int(state.range(0)), misdelivered);

    QZSocketTransport *sock = manager.hqPushSocket();
    sock->connectToHost(QStringLiteral("127.0.0.1"), writer.port(), 5000);
    // QElapsedTimer reads the system's monotonic clock, not the virtual time, so the five-second
    // limit does run out.
    QElapsedTimer wait;
    wait.start();
    while (!sock->isConnected() && wait.elapsed() < 5000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    if (!sock->isConnected()) {
        state.SkipWithError("no loopback connection");
        return;
    }

    qint64 pushes = 0;
    double cpu = 0;
    for (auto _ : state) {
        // Counted from the current total, so it holds for any iteration: after three batches,
        // 300,000 delivered gives a target of 400,000.
        const qint64 target =
            delivered.load() + qint64(kPushDeliveryBatch) * kPushDeliveryObservers;
        const double cpuStart = pushDeliveryThreadCpuSeconds();
        writer.sendBatch();
        // WaitForMoreEvents lets the thread sleep while the writer is still sending, so idle
        // waiting adds almost nothing to the CPU figure; a polling loop would be charged for its
        // spinning.
        while (delivered.load(std::memory_order_relaxed) < target)
            QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
        cpu += pushDeliveryThreadCpuSeconds() - cpuStart;
        pushes += kPushDeliveryBatch;
    }
    state.SetItemsProcessed(pushes);
    // kIsRate divides by the benchmark's elapsed time, which UseRealTime below makes wall time.
    state.counters["pushes_per_s"] =
        benchmark::Counter(double(pushes), benchmark::Counter::kIsRate);
    // Seconds to microseconds per push: 0.02 s of CPU over 2,000 pushes gives 10.
    state.counters["client_cpu_us_per_push"] = pushes ? cpu * 1e6 / double(pushes) : 0.0;
    state.counters["observers"] = kPushDeliveryObservers;
    // Checked after the timing, so that a routing error fails the run and does not pass as a
    // speed.
    if (misdelivered.load() != 0)
        state.SkipWithError("a push reached an observer of another name");
    manager.cutOffSocket();
}
BENCHMARK(BM_PushDelivery)
    ->ArgName("other_registrations")
    ->Arg(0)
    ->Arg(2000)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond)
    ->MinTime(2.0);

} // namespace

int main(int argc, char **argv)
{
    // Set before anything asks for a path, so that settings and caches go to Qt's test locations
    // and not to the user's own.
    QStandardPaths::setTestModeEnabled(true);
    QCoreApplication app(argc, argv);
    // Silences these logging categories, whose output would otherwise be timed along with the
    // pushes.
    QLoggingCategory::setFilterRules(QStringLiteral("lanzhou.*=false"));
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
