#pragma once

#include "common/HMWeakTimerTarget.h"

#include <QVariant>

#include <functional>
#include <memory>

class QObject;
class QZScheduledTimer;

// Repeating (or one-shot) timers on the shared scheduler that do not keep their
// target alive, and pausing or resuming them by moving the fire date. Every
// operation accepts a null timer and then does nothing.
class HMWeakTimer
{
public:
    HMWeakTimer() = delete;

    using Selector = HMWeakTimerTarget::Selector;

    // The scheduler keeps the timer, the timer keeps the trampoline, and the
    // trampoline keeps neither the target nor the timer. The first firing after
    // the target has gone invalidates the timer.
    static std::shared_ptr<QZScheduledTimer>
    scheduledTimerWithTimeInterval(double seconds, QObject *target, Selector selector,
                                   const QVariant &userInfo, bool repeats);
    // Block form: the block gets the user info (invalid when none was given).
    static std::shared_ptr<QZScheduledTimer>
    scheduledTimerWithTimeInterval(double seconds, Selector block, const QVariant &userInfo,
                                   bool repeats);

    static void pauseTimer(const std::shared_ptr<QZScheduledTimer> &timer);
    static void resumeTimer(const std::shared_ptr<QZScheduledTimer> &timer);
    static void resumeTimerAfterTimeInterval(double seconds,
                                             const std::shared_ptr<QZScheduledTimer> &timer);
    static void invalidateTimer(const std::shared_ptr<QZScheduledTimer> &timer);
};
