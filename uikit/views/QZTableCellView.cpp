/*
 * Paints a plain colour with an optional gradient over it, and removes the gradient through a
 * single-shot timer. Setting the gradient does not start the timer: the caller must also call
 * changeBgLater.
 */
#include "uikit/views/QZTableCellView.h"

#include "platform/QZClock.h"
#include "platform/QZScheduler.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPointer>

QZTableCellView::QZTableCellView(QWidget *parent)
    : QWidget(parent)
{
}

QZTableCellView::~QZTableCellView()
{
    // Stops a pending fall-back along with the cell.
    if (m_fallBackTimer)
        m_fallBackTimer->invalidate();
}

void QZTableCellView::setBackGroundColor(const QColor &color)
{
    m_hasGradient = true;
    // The colours are taken now; a later begin colour waits for the next flash.
    m_gradientFrom = m_gradientBeginColor;
    m_gradientTo = color;
    update();
}

QList<QColor> QZTableCellView::gradientColors() const
{
    if (!m_hasGradient || !m_gradientFrom.isValid())
        return {};
    return {m_gradientFrom, m_gradientTo};
}

void QZTableCellView::changeBgLater()
{
    if (m_fallBackTimer && m_fallBackTimer->isValid()) {
        // Calls at 0 and 600 ms give one fall-back at 1600 ms, not two.
        m_fallBackTimer->setFireDate(QZClock::shared()->currentMSecsSinceEpoch() + kFallBackMs);
        return;
    }
    // The guarded pointer makes the callback do nothing once the cell is gone.
    QPointer<QZTableCellView> self(this);
    m_fallBackTimer = QZScheduler::shared()->scheduleTimer(kFallBackMs, false, [self] {
        if (self)
            self->fallBack();
    });
}

void QZTableCellView::fallBack()
{
    m_fallBackTimer.reset();
    // Without a valid default colour the gradient stays.
    if (!m_defBgColor.isValid())
        return;
    m_hasGradient = false;
    m_layerBgColor = m_defBgColor;
    update();
}

void QZTableCellView::paintEvent(QPaintEvent *event)
{
    (void)event;
    QPainter painter(this);
    if (m_layerBgColor.isValid())
        painter.fillRect(rect(), m_layerBgColor);
    const QList<QColor> colors = gradientColors();
    if (colors.isEmpty())
        return;
    // In a cell 100 wide the begin colour is solid up to x = 20, then blends into the end colour
    // at x = 100.
    QLinearGradient gradient(QPointF(0, height() / 2.0), QPointF(width(), height() / 2.0));
    gradient.setColorAt(0.2, colors[0]);
    gradient.setColorAt(1.0, colors[1]);
    painter.fillRect(rect(), gradient);
}
