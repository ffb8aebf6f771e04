#pragma once

#include "platform/QZScheduler.h"

#include <QObject>
#include <QPointer>
#include <QVariant>

#include <functional>
#include <memory>

// What a weak timer's callout reaches: it holds its target and its timer only
// weakly, so the timer never keeps the target alive.
class HMWeakTimerTarget
{
public:
    using Selector = std::function<void(const QVariant &userInfo)>;

    HMWeakTimerTarget(QObject *target, Selector selector);

    QObject *target() const { return m_target.data(); }
    void setTarget(QObject *target) { m_target = target; }
    const Selector &selector() const { return m_selector; }
    void setSelector(Selector selector) { m_selector = std::move(selector); }
    std::shared_ptr<QZScheduledTimer> timer() const { return m_timer.lock(); }
    void setTimer(const std::shared_ptr<QZScheduledTimer> &timer) { m_timer = timer; }

    // With the target alive, runs the selector with the user info on a later
    // pass of the scheduler (not inside the timer callout); with the target
    // gone, invalidates the timer.
    void fire(const QVariant &userInfo);

private:
    QPointer<QObject> m_target;
    Selector m_selector;
    std::weak_ptr<QZScheduledTimer> m_timer;
};
