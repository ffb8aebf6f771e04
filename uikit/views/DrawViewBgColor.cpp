#include "uikit/views/DrawViewBgColor.h"

#include "platform/QZClock.h"
#include "platform/QZScheduler.h"
#include "uikit/views/QZDrawViewiewDelegate.h"

#include <QContextMenuEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>

DrawViewBgColor::DrawViewBgColor(const QColor &bgColor, QWidget *parent)
    : QWidget(parent)
    , m_reportsFrameChanges(true)
    , m_bgColor(bgColor)
{
    setGeometry(0, 0, 0, 0);
    m_lastFrame = geometry();
}

DrawViewBgColor::DrawViewBgColor(const QRect &geometry, const QColor &bgColor, QWidget *parent)
    : QWidget(parent)
    , m_bgColor(bgColor)
{
    setGeometry(geometry);
    m_lastFrame = geometry;
}

DrawViewBgColor::~DrawViewBgColor()
{
    if (m_scrollTimer)
        m_scrollTimer->invalidate();
}

void DrawViewBgColor::setBgColor(const QColor &color)
{
    m_bgColor = color;
    update();
}

bool DrawViewBgColor::isInBurst() const
{
    return m_scrollTimer && m_scrollTimer->isValid();
}

void DrawViewBgColor::paintEvent(QPaintEvent *event)
{
    if (!m_bgColor.isValid() || m_bgColor.alpha() == 0)
        return;
    QPainter painter(this);
    painter.fillRect(event->rect(), m_bgColor);
}

void DrawViewBgColor::moveEvent(QMoveEvent *event)
{
    QWidget::moveEvent(event);
    frameChanged();
}

void DrawViewBgColor::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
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
    m_scrollTimer.reset();
    if (m_delegate)
        m_delegate->DrawViewScrollDidEnd(this);
}

void DrawViewBgColor::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::RightButton) {
        // Swallowed, so no context menu opens through the view; accepting
        // it also brings the release here.
        event->accept();
        return;
    }
    QWidget::mousePressEvent(event);
    if (event->button() == Qt::LeftButton && m_delegate)
        m_delegate->DrawViewClick(this, event);
}

void DrawViewBgColor::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() != Qt::RightButton) {
        QWidget::mouseReleaseEvent(event);
        return;
    }
    event->accept();
    if (m_delegate)
        m_delegate->drawViewActionRightMouseUp(this, event);
}

void DrawViewBgColor::contextMenuEvent(QContextMenuEvent *event)
{
    event->accept();
}
