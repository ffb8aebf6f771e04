#pragma once

#include "platform/QZClock.h"
#include "platform/QZScheduler.h"

#include <QMutex>

#include <atomic>
#include <memory>

// A clock that moves only when told. Starts at 2024-01-02 10:00 in Shanghai (a
// trading morning) unless given another time.
class QZVirtualClock : public QZClock
{
public:
    static constexpr qint64 kDefaultStartMSecs = 1704160800000; // 2024-01-02T10:00:00+08:00

    explicit QZVirtualClock(qint64 msecsSinceEpoch = kDefaultStartMSecs,
                            const QTimeZone &zone = QTimeZone("Asia/Shanghai"));

    qint64 currentMSecsSinceEpoch() const override { return m_msecs.load(); }
    QTimeZone timeZone() const override;

    void setCurrentMSecsSinceEpoch(qint64 msecs) { m_msecs.store(msecs); }
    void setDateTime(const QDateTime &dateTime) { m_msecs.store(dateTime.toMSecsSinceEpoch()); }
    void setTimeZone(const QTimeZone &zone);
    void advance(qint64 ms) { m_msecs.fetch_add(ms); }

private:
    std::atomic<qint64> m_msecs;
    mutable QMutex m_zoneMutex;
    QTimeZone m_zone;
};

// Timers that fire only when the test advances time. Due timers fire in
// fire-date order (ties in the order they were armed), each with the clock set
// to its fire date; timers armed while advancing that fall due inside the
// window fire too. Callbacks run on the thread that advances.
class QZVirtualScheduler : public QZScheduler
{
public:
    explicit QZVirtualScheduler(QZVirtualClock *clock);
    ~QZVirtualScheduler() override;

    std::shared_ptr<QZScheduledTimer> scheduleTimer(qint64 intervalMs, bool repeats,
                                                    std::function<void()> fn) override;

    // Moves the clock forward by ms (or to msecs), firing what falls due on
    // the way. advance(0) fires what is already due. Returns how many fired.
    int advance(qint64 ms);
    int advanceTo(qint64 msecsSinceEpoch);

    // Valid timers that are not paused.
    int pendingTimerCount() const;
    // Earliest fire date of a pending timer, or kDistantFuture when none.
    qint64 nextFireDate() const;

    QZVirtualClock *clock() const { return m_clock; }

private:
    struct State;
    class Timer;

    QZVirtualClock *m_clock;
    std::shared_ptr<State> m_state;
};

// Installs a virtual clock and scheduler as the shared ones for its lifetime
// and puts back whatever was installed before.
class QZVirtualTimeScope
{
public:
    explicit QZVirtualTimeScope(qint64 startMSecs = QZVirtualClock::kDefaultStartMSecs,
                                const QTimeZone &zone = QTimeZone("Asia/Shanghai"));
    ~QZVirtualTimeScope();
    QZVirtualTimeScope(const QZVirtualTimeScope &) = delete;
    QZVirtualTimeScope &operator=(const QZVirtualTimeScope &) = delete;

    QZVirtualClock &clock() { return m_clock; }
    QZVirtualScheduler &scheduler() { return m_scheduler; }
    int advance(qint64 ms) { return m_scheduler.advance(ms); }
    qint64 now() const { return m_clock.currentMSecsSinceEpoch(); }

private:
    QZClock *m_previousClock;
    QZScheduler *m_previousScheduler;
    QZVirtualClock m_clock;
    QZVirtualScheduler m_scheduler;
};
