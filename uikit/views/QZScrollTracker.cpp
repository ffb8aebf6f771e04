/*
 * Turns single origin changes into begin, scroll, end and load-more reports, with one restartable
 * timer marking a scroll in progress. Each change while the timer runs pushes its fire date back.
 * When it fires, endScrolling drops it, so the next change begins a new scroll.
 */
#include "uikit/views/QZScrollTracker.h"

#include "platform/QZClock.h"
#include "platform/QZScheduler.h"

#include <algorithm>

namespace qz {

QZScrollTracker::QZScrollTracker(Callbacks callbacks)
    : m_callbacks(std::move(callbacks))
{
}

QZScrollTracker::~QZScrollTracker()
{
    // The timer's lambda holds a bare this.
    if (m_endTimer)
        m_endTimer->invalidate();
}

bool QZScrollTracker::shouldTriggerReload(double y, double documentHeight, double viewHeight)
{
    // With a 1000-high document in a 300-high view the threshold is min(750, 400) = 400: y = 350
    // leaves 350 and triggers, y = 300 leaves 400 and does not.
    const double threshold = std::min(kReloadFraction * documentHeight, kReloadMaxDistance);
    return threshold > documentHeight - y - viewHeight;
}

void QZScrollTracker::originDidChange(const QPointF &origin, double documentHeight, double viewHeight)
{
    if (!m_enabled)
        return;

    const double y = origin.y();
    const bool timerPending = m_endTimer && m_endTimer->isValid();
    if (!timerPending) {
        if (m_callbacks.didBegin)
            m_callbacks.didBegin();
        m_scrolling = true;
    }

    if (m_callbacks.didScroll)
        m_callbacks.didScroll();

    if (m_endTimer && m_endTimer->isValid())
        m_endTimer->setFireDate(QZClock::shared()->currentMSecsSinceEpoch() + kEndDelayMs);
    else
        m_endTimer = QZScheduler::shared()->scheduleTimer(kEndDelayMs, false, [this] { endScrolling(); });

    // A sideways step has been reported as scrolling by now, but does not ask for more.
    if (y == m_lastOrigin.y())
        return;
    // Stored before asking for more, so a load that moves the origin at once
    // is measured from where it left it.
    const bool downward = y > m_lastOrigin.y();
    m_lastOrigin = origin;
    if (downward && shouldTriggerReload(y, documentHeight, viewHeight) && m_callbacks.triggerReload)
        m_callbacks.triggerReload();
}

void QZScrollTracker::endScrolling()
{
    if (m_endTimer)
        m_endTimer->invalidate();
    m_endTimer.reset();
    if (m_callbacks.didEnd)
        m_callbacks.didEnd();
    m_scrolling = false;
}

} // namespace qz
