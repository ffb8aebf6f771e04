#include "platform/QZClock.h"

#include <atomic>

namespace {
std::atomic<QZClock *> g_qzSharedClock{nullptr};

QZClock *qzSystemClockInstance()
{
    // Never destroyed: code running during static teardown may still ask.
    static QZClock *const clock = new QZSystemClock;
    return clock;
}
} // namespace

qint64 QZSystemClock::currentMSecsSinceEpoch() const
{
    return QDateTime::currentMSecsSinceEpoch();
}

QTimeZone QZSystemClock::timeZone() const
{
    return QTimeZone::systemTimeZone();
}

QZClock *QZClock::shared()
{
    QZClock *c = g_qzSharedClock.load(std::memory_order_acquire);
    return c ? c : qzSystemClockInstance();
}

void QZClock::setShared(QZClock *clock)
{
    g_qzSharedClock.store(clock, std::memory_order_release);
}
