#include "common/HMWeakTimerTarget.h"

HMWeakTimerTarget::HMWeakTimerTarget(QObject *target, Selector selector)
    : m_target(target), m_selector(std::move(selector))
{}

void HMWeakTimerTarget::fire(const QVariant &userInfo)
{
    QObject *target = m_target.data();
    if (!target) {
        if (auto timer = m_timer.lock())
            timer->invalidate();
        return;
    }
    if (!m_selector)
        return;
    // The delayed call is dropped if the target goes before it runs.
    QZScheduler::shared()->after(0, target,
                                 [selector = m_selector, userInfo] { selector(userInfo); });
}
