/*
 * Turns the moves and resizes of a coloured view into begin, scroll and end callbacks, and
 * forwards left presses and right releases to the same delegate. Both geometry events meet in
 * frameChanged(), which drops repeats, swallows the first real change and then starts or prolongs
 * a timer. Its expiry leads to burstEnded(), so the timer is the only record of a running burst.
 * Views built with a geometry never get that far.
 */
#include "uikit/views/DrawViewBgColor.h"

#include "platform/QZClock.h"
#include "platform/QZScheduler.h"
#include "uikit/views/QZDrawViewiewDelegate.h"

#include <QContextMenuEvent>
#include <QPointer>

DrawViewBgColor::DrawViewBgColor(const QColor &bgColor, QWidget *parent)
    : qz::QZColorClickView(bgColor, parent)
    , m_reportsFrameChanges(true)
{
    setGeometry(0, 0, 0, 0);
    m_lastFrame = geometry();
}

DrawViewBgColor::DrawViewBgColor(const QRect &geometry, const QColor &bgColor, QWidget *parent)
    : qz::QZColorClickView(bgColor, parent)
{
    setGeometry(geometry);
    m_lastFrame = geometry;
}

DrawViewBgColor::~DrawViewBgColor()
{
    if (m_scrollTimer)
        m_scrollTimer->invalidate();
}

bool DrawViewBgColor::isInBurst() const
{
    return m_scrollTimer && m_scrollTimer->isValid();
}

void DrawViewBgColor::moveEvent(QMoveEvent *event)
{
    qz::QZColorClickView::moveEvent(event);
    frameChanged();
}

void DrawViewBgColor::resizeEvent(QResizeEvent *event)
{
    qz::QZColorClickView::resizeEvent(event);
    frameChanged();
}

void DrawViewBgColor::frameChanged()
{
    if (!m_reportsFrameChanges || geometry() == m_lastFrame)
        return;
    m_lastFrame = geometry();
    if (!m_firstNotification) {
        m_firstNotification = true;
        return;
    }
    // The delegate may delete the view.
    const QPointer<DrawViewBgColor> alive(this);
    // The change that opens a burst reports only the begin, later ones report scrolls. Changes at
    // 0, 300 and 600 ms give one begin, two scrolls and an end near 1000 ms.
    if (!isInBurst()) {
        m_scrollTimer = QZScheduler::shared()->scheduleTimer(kBurstEndMs, false, [alive] {
            if (alive)
                alive->burstEnded();
        });
        if (m_delegate)
            m_delegate->DrawViewBeginScroll(this);
        return;
    }
    m_scrollTimer->setFireDate(QZClock::shared()->currentMSecsSinceEpoch() + kBurstEndMs);
    if (m_delegate)
        m_delegate->DrawViewDidScroll(this);
}

void DrawViewBgColor::burstEnded()
{
    // Cleared first, so a frame change the delegate makes in this callback begins a new burst.
    m_scrollTimer.reset();
    if (m_delegate)
        m_delegate->DrawViewScrollDidEnd(this);
}

void DrawViewBgColor::leftPressed(QMouseEvent *event)
{
    if (m_delegate)
        m_delegate->DrawViewClick(this, event);
}

void DrawViewBgColor::rightReleased(QMouseEvent *event)
{
    if (m_delegate)
        m_delegate->drawViewActionRightMouseUp(this, event);
}

void DrawViewBgColor::contextMenuEvent(QContextMenuEvent *event)
{
    event->accept();
}
