#include "common/HMWeakTimer.h"

#include "platform/QZClock.h"
#include "platform/QZScheduler.h"

#include <QObject>

#include <cmath>

namespace {

qint64 hmWeakTimerMSecs(double seconds)
{
    // NaN and infinities have no usable rounded value, so they become 0 like negative intervals;
    // 0.25 gives 250.
    if (!std::isfinite(seconds) || seconds <= 0)
        return 0;
    return qint64(std::llround(seconds * 1000.0));
}

// Stands in as the target of block timers: it lives for the whole run.
QObject *hmWeakTimerClassTarget()
{
    // Never deleted, so a block timer does not stop through a vanished target.
    static QObject *const anchor = new QObject;
    return anchor;
}

} // namespace

std::shared_ptr<QZScheduledTimer>
HMWeakTimer::scheduledTimerWithTimeInterval(double seconds, QObject *target, Selector selector,
                                            const QVariant &userInfo, bool repeats)
{
    auto trampoline = std::make_shared<HMWeakTimerTarget>(target, std::move(selector));
    auto timer = QZScheduler::shared()->scheduleTimer(
        hmWeakTimerMSecs(seconds), repeats, [trampoline, userInfo] { trampoline->fire(userInfo); });
    // The callout needs the trampoline before the timer exists, so the link back can be set only
    // now.
    trampoline->setTimer(timer);
    return timer;
}

std::shared_ptr<QZScheduledTimer>
HMWeakTimer::scheduledTimerWithTimeInterval(double seconds, Selector block,
                                            const QVariant &userInfo, bool repeats)
{
    return scheduledTimerWithTimeInterval(seconds, hmWeakTimerClassTarget(), std::move(block),
                                          userInfo, repeats);
}

void HMWeakTimer::pauseTimer(const std::shared_ptr<QZScheduledTimer> &timer)
{
    if (timer)
        timer->setFireDate(QZScheduledTimer::kDistantFuture);
}

void HMWeakTimer::resumeTimer(const std::shared_ptr<QZScheduledTimer> &timer)
{
    // Makes the timer due at once; the time that was left when it was paused is not restored.
    if (timer)
        timer->setFireDate(QZClock::shared()->currentMSecsSinceEpoch());
}

void HMWeakTimer::resumeTimerAfterTimeInterval(double seconds,
                                               const std::shared_ptr<QZScheduledTimer> &timer)
{
    if (timer)
        timer->setFireDate(QZClock::shared()->currentMSecsSinceEpoch() + hmWeakTimerMSecs(seconds));
}

void HMWeakTimer::invalidateTimer(const std::shared_ptr<QZScheduledTimer> &timer)
{
    if (timer)
        timer->invalidate();
}
