/*
 * Runs timers against a clock that is set by hand. scheduleTimer puts each timer in a State that
 * scheduler and timers share, and advanceTo keeps picking the earliest due timer, moves the clock
 * to its date and runs its callback. A timer reaches the State through a weak pointer, so a handle
 * may outlive its scheduler and then reads as invalid. One mutex guards the list and the timers'
 * changing fields. Callbacks are run and released outside it, because they may call back into the
 * scheduler or a timer.
 */
#include "platform/QZVirtualTime.h"

#include <QMutexLocker>

#include <vector>

// The list keeps an armed timer alive even if the caller drops its handle. Timers point back
// weakly, since a strong pointer would form a cycle.
struct QZVirtualScheduler::State
{
    mutable QMutex mutex;
    std::vector<std::shared_ptr<Timer>> timers;
    quint64 nextSequence = 0;
};

class QZVirtualScheduler::Timer : public QZScheduledTimer
{
public:
    Timer(const std::shared_ptr<QZVirtualScheduler::State> &state, qint64 fireDate,
                   qint64 interval, bool repeats, std::function<void()> fn)
        : m_state(state), m_interval(interval), m_repeats(repeats), m_fireDate(fireDate),
          m_fn(std::move(fn))
    {
    }

    qint64 fireDate() const override
    {
        // Declared before the locker, so the mutex it owns is still there when the locker unlocks.
        auto state = m_state.lock();
        if (!state)
            return m_fireDate;
        QMutexLocker lock(&state->mutex);
        return m_fireDate;
    }

    void setFireDate(qint64 msecsSinceEpoch) override
    {
        auto state = m_state.lock();
        if (!state)
            return;
        QMutexLocker lock(&state->mutex);
        if (!m_valid)
            return;
        m_fireDate = msecsSinceEpoch;
        // A re-dated timer goes behind others of the same date: with A (0) and B (1) both at 1000,
        // setting A to 1000 again gives it 2 and B fires first.
        m_sequence = state->nextSequence++;
    }

    qint64 interval() const override { return m_interval; }
    bool repeats() const override { return m_repeats; }

    bool isValid() const override
    {
        auto state = m_state.lock();
        if (!state)
            return false;
        QMutexLocker lock(&state->mutex);
        return m_valid;
    }

    void invalidate() override
    {
        std::function<void()> dropped;
        // The list may hold the last reference to this timer; without this one, erasing the entry
        // could destroy the object while its method still runs.
        std::shared_ptr<Timer> self;
        if (auto state = m_state.lock()) {
            QMutexLocker lock(&state->mutex);
            if (!m_valid)
                return;
            m_valid = false;
            dropped.swap(m_fn);
            auto &v = state->timers;
            for (auto it = v.begin(); it != v.end(); ++it) {
                if (it->get() == this) {
                    self = *it;
                    v.erase(it);
                    break;
                }
            }
        }
        // What the callback captured is released outside the lock.
    }

    // Everything below is called with the state's mutex held.
    bool dueBy(qint64 limit) const
    {
        // kDistantFuture marks a paused timer, which stays put however large the limit is.
        return m_valid && m_fireDate < kDistantFuture && m_fireDate <= limit;
    }
    bool before(const Timer &other) const
    {
        return m_fireDate != other.m_fireDate ? m_fireDate < other.m_fireDate
                                              : m_sequence < other.m_sequence;
    }

    std::weak_ptr<QZVirtualScheduler::State> m_state;
    const qint64 m_interval;
    const bool m_repeats;
    qint64 m_fireDate;
    quint64 m_sequence = 0;
    bool m_valid = true;
    std::function<void()> m_fn;
};

QZVirtualClock::QZVirtualClock(qint64 msecsSinceEpoch, const QTimeZone &zone)
    : m_msecs(msecsSinceEpoch), m_zone(zone)
{
}

QTimeZone QZVirtualClock::timeZone() const
{
    // The instant is atomic, but the zone is an object that another thread could be assigning, so
    // it is copied under a mutex.
    QMutexLocker lock(&m_zoneMutex);
    return m_zone;
}

void QZVirtualClock::setTimeZone(const QTimeZone &zone)
{
    QMutexLocker lock(&m_zoneMutex);
    m_zone = zone;
}

// The clock is borrowed and must outlive the scheduler.
QZVirtualScheduler::QZVirtualScheduler(QZVirtualClock *clock)
    : m_clock(clock), m_state(std::make_shared<State>())
{
}

QZVirtualScheduler::~QZVirtualScheduler()
{
    std::vector<std::shared_ptr<Timer>> timers;
    std::vector<std::function<void()>> dropped;
    {
        QMutexLocker lock(&m_state->mutex);
        timers.swap(m_state->timers);
        for (auto &t : timers) {
            t->m_valid = false;
            dropped.push_back(std::move(t->m_fn));
        }
    }
    // Captured objects may call back into timers while they go; the lock is free.
    dropped.clear();
}

std::shared_ptr<QZScheduledTimer> QZVirtualScheduler::scheduleTimer(qint64 intervalMs,
                                                                    bool repeats,
                                                                    std::function<void()> fn)
{
    // A repeating timer of no interval would never let time move on.
    const qint64 interval = repeats ? std::max<qint64>(intervalMs, 1)
                                    : std::max<qint64>(intervalMs, 0);
    // At clock 1000 a repeating timer of 0 gets interval 1 and date 1001; a single one of -5 gets
    // 0 and date 1000, so advance(0) fires it.
    auto timer = std::make_shared<Timer>(
        m_state, m_clock->currentMSecsSinceEpoch() + interval, interval, repeats, std::move(fn));
    QMutexLocker lock(&m_state->mutex);
    timer->m_sequence = m_state->nextSequence++;
    m_state->timers.push_back(timer);
    return timer;
}

int QZVirtualScheduler::advance(qint64 ms)
{
    return advanceTo(m_clock->currentMSecsSinceEpoch() + std::max<qint64>(ms, 0));
}

// With the clock at 0 and a repeating timer of 400, advanceTo(1000) fires at 400 and 800, returns
// 2 and leaves the clock at 1000 and the timer at 1200.
int QZVirtualScheduler::advanceTo(qint64 msecsSinceEpoch)
{
    int fired = 0;
    for (;;) {
        std::shared_ptr<Timer> next;
        std::function<void()> fn;
        {
            QMutexLocker lock(&m_state->mutex);
            // The list is searched afresh each round, since the last callback may have added,
            // moved or invalidated timers.
            for (const auto &t : m_state->timers)
                if (t->dueBy(msecsSinceEpoch) && (!next || t->before(*next)))
                    next = t;
            if (!next)
                break;
            // An overdue timer does not turn the clock back. A repeating one of 100 dated 1000,
            // with the clock at 1350, fires four times at 1350 before its date reaches 1400.
            if (next->m_fireDate > m_clock->currentMSecsSinceEpoch())
                m_clock->setCurrentMSecsSinceEpoch(next->m_fireDate);
            if (next->m_repeats) {
                // The next period counts from this fire date, so pausing and
                // resuming restarts the period from the resume time.
                next->m_fireDate += next->m_interval;
                next->m_sequence = m_state->nextSequence++;
                // Copied, not moved: the next period needs it, and a callback that invalidates its
                // own timer empties m_fn while this copy runs.
                fn = next->m_fn;
            } else {
                next->m_valid = false;
                fn.swap(next->m_fn);
                std::erase(m_state->timers, next);
            }
        }
        ++fired;
        if (fn)
            fn();
    }
    // A target in the past, or a callback that moved the clock beyond the target, leaves the clock
    // where it is.
    if (msecsSinceEpoch > m_clock->currentMSecsSinceEpoch())
        m_clock->setCurrentMSecsSinceEpoch(msecsSinceEpoch);
    return fired;
}

int QZVirtualScheduler::pendingTimerCount() const
{
    QMutexLocker lock(&m_state->mutex);
    int n = 0;
    for (const auto &t : m_state->timers)
        if (t->m_valid && t->m_fireDate < QZScheduledTimer::kDistantFuture)
            ++n;
    return n;
}

qint64 QZVirtualScheduler::nextFireDate() const
{
    QMutexLocker lock(&m_state->mutex);
    // Paused timers sit at this very value, so the strict comparison below passes over them.
    qint64 best = QZScheduledTimer::kDistantFuture;
    for (const auto &t : m_state->timers)
        if (t->m_valid && t->m_fireDate < best)
            best = t->m_fireDate;
    return best;
}

QZVirtualTimeScope::QZVirtualTimeScope(qint64 startMSecs, const QTimeZone &zone)
    : m_previousClock(QZClock::shared()), m_previousScheduler(QZScheduler::shared()),
      m_clock(startMSecs, zone), m_scheduler(&m_clock)
{
    QZClock::setShared(&m_clock);
    QZScheduler::setShared(&m_scheduler);
}

QZVirtualTimeScope::~QZVirtualTimeScope()
{
    // Done before the members are destroyed, so the shared pointers do not dangle. Nested scopes
    // must end in reverse order, as each puts back what it found.
    QZScheduler::setShared(m_previousScheduler);
    QZClock::setShared(m_previousClock);
}
