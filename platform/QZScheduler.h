#pragma once

#include <QObject>
#include <QPointer>

#include <functional>
#include <limits>
#include <memory>

// A scheduled timer. Its fire date is in milliseconds since 1970 on the clock
// of the scheduler; moving it pauses or resumes the timer.
class QZScheduledTimer
{
public:
    static constexpr qint64 kDistantFuture = std::numeric_limits<qint64>::max() / 4;

    virtual ~QZScheduledTimer() = default;
    virtual qint64 fireDate() const = 0;
    virtual void setFireDate(qint64 msecsSinceEpoch) = 0;
    virtual qint64 interval() const = 0;
    virtual bool repeats() const = 0;
    virtual bool isValid() const = 0;
    virtual void invalidate() = 0;
};

// Where the program asks for "later". All callbacks run on the thread that owns
// the scheduler (the main thread). The real scheduler uses QTimer; tests use
// the virtual one (QZVirtualTime.h) and advance time by hand.
class QZScheduler
{
public:
    virtual ~QZScheduler() = default;

    // Runs fn after intervalMs (and every intervalMs when repeats), until the
    // timer is invalidated. The scheduler keeps the timer alive while it is
    // valid; the returned handle may be kept or dropped.
    virtual std::shared_ptr<QZScheduledTimer> scheduleTimer(qint64 intervalMs, bool repeats,
                                                            std::function<void()> fn) = 0;

    // Runs fn once after delayMs, unless `context` has been destroyed by then.
    void after(qint64 delayMs, QObject *context, std::function<void()> fn)
    {
        QPointer<QObject> guard(context);
        const bool guarded = context != nullptr;
        scheduleTimer(delayMs, false, [guard, guarded, fn = std::move(fn)] {
            if (!guarded || guard)
                fn();
        });
    }

    static QZScheduler *shared();
    // Installs a scheduler (not owned); nullptr restores the real one.
    static void setShared(QZScheduler *scheduler);

    // Runs a local loop, without user input, until settled (set here and
    // cleared after) is called or timeoutMs pass. Real time: a wait at a
    // sign-out or quit ends even when the program's clock is virtual.
    static void waitUntilSettled(std::function<void()> &settled, int timeoutMs);
};
