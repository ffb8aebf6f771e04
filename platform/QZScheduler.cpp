/*
 * Runs timers on the application's thread, each due at a date on QZClock's shared clock.
 * scheduleTimer puts a new timer into the live set and starts it; the set keeps it alive until it
 * has fired once or is invalidated, so a caller may drop its handle. Calls from other threads
 * reach the QTimer through a queued call. The static functions at the end choose the scheduler in
 * use and wait in a nested event loop.
 */
#include "platform/QZScheduler.h"

#include "platform/QZClock.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QMutex>
#include <QMutexLocker>
#include <QThread>
#include <QTimer>

#include <atomic>
#include <climits>
#include <unordered_set>

namespace {

class QZQtScheduler;

// A QTimer living on the main thread, armed for the time left until the fire
// date on the shared clock.
class QZQtScheduledTimer : public QZScheduledTimer,
                           public std::enable_shared_from_this<QZQtScheduledTimer>
{
public:
    QZQtScheduledTimer(QZQtScheduler *owner, qint64 intervalMs, bool repeats,
                       std::function<void()> fn);
    ~QZQtScheduledTimer() override;

    void start();

    qint64 fireDate() const override { return m_fireDate.load(); }
    void setFireDate(qint64 msecsSinceEpoch) override;
    qint64 interval() const override { return m_interval; }
    bool repeats() const override { return m_repeats; }
    bool isValid() const override { return m_valid.load(); }
    void invalidate() override;

private:
    void onOwnerThread(std::function<void()> fn);
    void arm();
    void fire();

    QZQtScheduler *const m_owner;
    const qint64 m_interval;
    const bool m_repeats;
    // The date and the valid flag are atomic because any thread may read or set them; m_clamped
    // needs no such care, as only arm and fire touch it, on the timer's thread.
    std::atomic<qint64> m_fireDate{0};
    std::atomic<bool> m_valid{true};
    // Guards m_fn, which fire may be copying while invalidate takes it away on another thread.
    QMutex m_fnMutex;
    std::function<void()> m_fn;
    QTimer *m_timer = nullptr;
    bool m_clamped = false; // armed for less than the time left (QTimer takes an int)
};

class QZQtScheduler : public QZScheduler
{
public:
    std::shared_ptr<QZScheduledTimer> scheduleTimer(qint64 intervalMs, bool repeats,
                                                    std::function<void()> fn) override
    {
        auto timer = std::make_shared<QZQtScheduledTimer>(this, intervalMs, repeats,
                                                          std::move(fn));
        {
            QMutexLocker lock(&m_mutex);
            // Inserted before start: a timer of no interval may fire on the application's thread
            // before this call returns, and release must then find it in the set.
            m_live.insert(timer);
        }
        timer->start();
        return timer;
    }

    // A timer already taken out is simply not found, so fire and invalidate may both arrive here
    // for the same one.
    void release(const std::shared_ptr<QZScheduledTimer> &timer)
    {
        std::shared_ptr<QZScheduledTimer> keep;
        {
            QMutexLocker lock(&m_mutex);
            auto it = m_live.find(timer);
            if (it == m_live.end())
                return;
            keep = *it;
            m_live.erase(it);
        }
        // `keep` drops here, outside the lock.
    }

private:
    QMutex m_mutex;
    std::unordered_set<std::shared_ptr<QZScheduledTimer>> m_live;
};

QThread *qzSchedulerThread()
{
    // Without an application object, timers live on the thread that creates them.
    if (auto *app = QCoreApplication::instance())
        return app->thread();
    return QThread::currentThread();
}

QZQtScheduledTimer::QZQtScheduledTimer(QZQtScheduler *owner, qint64 intervalMs, bool repeats,
                                       std::function<void()> fn)
    : m_owner(owner),
      // A repeating timer of no interval would spin; one millisecond is the floor.
      m_interval(repeats ? std::max<qint64>(intervalMs, 1) : std::max<qint64>(intervalMs, 0)),
      m_repeats(repeats),
      m_fn(std::move(fn))
{
    m_fireDate = QZClock::shared()->currentMSecsSinceEpoch() + m_interval;
    m_timer = new QTimer;
    // Single shot even for repeating timers: fire arms it again from the fire date, so late
    // wake-ups do not add up to a drift.
    m_timer->setSingleShot(true);
    m_timer->setTimerType(Qt::PreciseTimer);
    QThread *target = qzSchedulerThread();
    // Moved here because Qt lets an object be pushed to another thread only from the one it lives
    // on.
    if (m_timer->thread() != target)
        m_timer->moveToThread(target);
}

QZQtScheduledTimer::~QZQtScheduledTimer()
{
    // Freed with its handle where it lives (Qt allows that inside its own
    // timeout): left for a later pass of the loop, it would outlive the last
    // one when a request ends just before the program does.
    if (m_timer->thread() == QThread::currentThread())
        delete m_timer;
    else
        m_timer->deleteLater();
}

void QZQtScheduledTimer::start()
{
    // Not possible in the constructor, where no shared_ptr owns the object yet. The weak reference
    // keeps the connection from holding the timer alive.
    std::weak_ptr<QZQtScheduledTimer> weak = weak_from_this();
    QObject::connect(m_timer, &QTimer::timeout, m_timer, [weak] {
        if (auto self = weak.lock())
            self->fire();
    });
    onOwnerThread([this] { arm(); });
}

// Runs fn at once on the timer's own thread and queues it otherwise, so setFireDate and invalidate
// may return before the QTimer has changed.
void QZQtScheduledTimer::onOwnerThread(std::function<void()> fn)
{
    if (m_timer->thread() == QThread::currentThread()) {
        fn();
        return;
    }
    std::weak_ptr<QZQtScheduledTimer> weak = weak_from_this();
    QMetaObject::invokeMethod(
        m_timer,
        [weak, fn = std::move(fn)] {
            if (weak.lock())
                fn();
        },
        Qt::QueuedConnection);
}

void QZQtScheduledTimer::arm()
{
    const qint64 date = m_fireDate.load();
    // A date of kDistantFuture or later parks the timer: it is stopped but still valid, and a
    // later setFireDate arms it again.
    if (!m_valid || date >= kDistantFuture) {
        m_timer->stop();
        return;
    }
    const qint64 left = std::max<qint64>(0, date - QZClock::shared()->currentMSecsSinceEpoch());
    // INT_MAX milliseconds is about 24.8 days. For a date 30 days off, the QTimer wakes after
    // 24.8, and fire sees the flag and arms it for the rest without calling back.
    m_clamped = left > INT_MAX;
    m_timer->start(static_cast<int>(std::min<qint64>(left, INT_MAX)));
}

void QZQtScheduledTimer::setFireDate(qint64 msecsSinceEpoch)
{
    if (!m_valid)
        return;
    // A repeating timer counts its later periods from this new date, since fire adds whole
    // intervals to it.
    m_fireDate = msecsSinceEpoch;
    onOwnerThread([this] { arm(); });
}

void QZQtScheduledTimer::invalidate()
{
    // The exchange lets only the first call do the work below.
    if (!m_valid.exchange(false))
        return;
    std::function<void()> dropped;
    {
        QMutexLocker lock(&m_fnMutex);
        dropped.swap(m_fn);
    }
    // Keeps this object alive through release, which gives up the live set's reference.
    auto self = shared_from_this();
    onOwnerThread([this] { m_timer->stop(); });
    m_owner->release(self);
    // `dropped` releases what the callback captured, outside any lock.
}

void QZQtScheduledTimer::fire()
{
    if (!m_valid)
        return;
    if (m_clamped) {
        arm();
        return;
    }
    // The callback may drop the last handle to this timer, so one is held until it returns.
    auto self = shared_from_this();
    std::function<void()> fn;
    if (m_repeats) {
        const qint64 now = QZClock::shared()->currentMSecsSinceEpoch();
        const qint64 date = m_fireDate.load();
        // Missed periods are skipped, not fired in a burst.
        const qint64 periods = now >= date ? (now - date) / m_interval + 1 : 1;
        m_fireDate = date + periods * m_interval;
        // Armed before the callback runs, so that the callback can still move the date or
        // invalidate the timer.
        arm();
        QMutexLocker lock(&m_fnMutex);
        fn = m_fn;
    } else {
        m_valid = false;
        {
            QMutexLocker lock(&m_fnMutex);
            fn.swap(m_fn);
        }
        m_owner->release(self);
    }
    // Called with the mutex released, because a callback that invalidates its own timer locks it
    // again.
    if (fn)
        fn();
}

std::atomic<QZScheduler *> g_qzSharedScheduler{nullptr};

QZScheduler *qzRealSchedulerInstance()
{
    // Never destroyed: timers may still be dropped during static teardown.
    static QZScheduler *const scheduler = new QZQtScheduler;
    return scheduler;
}

} // namespace

QZScheduler *QZScheduler::shared()
{
    QZScheduler *s = g_qzSharedScheduler.load(std::memory_order_acquire);
    return s ? s : qzRealSchedulerInstance();
}

// Keeps only the pointer, so the caller must keep the scheduler alive while it is in place; null
// brings the Qt one back.
void QZScheduler::setShared(QZScheduler *scheduler)
{
    g_qzSharedScheduler.store(scheduler, std::memory_order_release);
}

// Blocks until settled is called or the time is up, without telling which. Other events are still
// handled meanwhile, so the caller's code can be entered again; only user input is held back.
void QZScheduler::waitUntilSettled(std::function<void()> &settled, int timeoutMs)
{
    QEventLoop loop;
    settled = [&loop] { loop.quit(); };
    QTimer::singleShot(timeoutMs, &loop, &QEventLoop::quit);
    loop.exec(QEventLoop::ExcludeUserInputEvents);
    // The function refers to the local loop, so it must not outlive this call.
    settled = nullptr;
}
