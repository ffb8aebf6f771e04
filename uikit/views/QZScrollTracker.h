#pragma once

#include <QPointF>

#include <functional>
#include <memory>

class QZScheduledTimer;

namespace qz {

// Follows the visible origin of a scrolling view and tells when a scroll
// begins, moves and ends, and when a downward step nears the end of the
// document. Fed with every change of the origin, whoever made it; the end is
// 0.5 s of quiet after the last change, on the shared scheduler.
class QZScrollTracker
{
public:
    static constexpr qint64 kEndDelayMs = 500;
    static constexpr double kReloadFraction = 0.75;
    static constexpr double kReloadMaxDistance = 400;

    struct Callbacks
    {
        std::function<void()> didBegin;
        std::function<void()> didScroll;
        std::function<void()> didEnd;
        std::function<void()> triggerReload;
    };

    QZScrollTracker() = default;
    explicit QZScrollTracker(Callbacks callbacks);
    ~QZScrollTracker();
    QZScrollTracker(const QZScrollTracker &) = delete;
    QZScrollTracker &operator=(const QZScrollTracker &) = delete;

    void setCallbacks(Callbacks callbacks) { m_callbacks = std::move(callbacks); }

    // While disabled, changes are ignored: no callbacks and no timer.
    bool isEnabled() const { return m_enabled; }
    void setEnabled(bool enabled) { m_enabled = enabled; }

    // True between the begin and end reports.
    bool isScrolling() const { return m_scrolling; }

    // One change of the origin (y down from the document's top), with the
    // document's height and the height of the view showing it.
    void originDidChange(const QPointF &origin, double documentHeight, double viewHeight);

    QPointF lastOrigin() const { return m_lastOrigin; }

    // Whether a downward step to y asks for more: the distance left below the
    // visible part is less than min(0.75 × document height, 400).
    static bool shouldTriggerReload(double y, double documentHeight, double viewHeight);

private:
    void endScrolling();

    Callbacks m_callbacks;
    bool m_enabled = true;
    bool m_scrolling = false;
    QPointF m_lastOrigin;
    std::shared_ptr<QZScheduledTimer> m_endTimer;
};

} // namespace qz
