/*
 * Paints the line between the panes and follows press and release, acting on them just when
 * canResize() is set.
 */
#include "uikit/views/QZSplitView.h"

#include "common/QZSkinThemeManager.h"
#include "common/QZThemeKeys.h"
#include "uikit/views/QZSplitViewDelegate.h"

#include <QMouseEvent>
#include <QPainter>

// The base is given a watched strip reaching 3 below the line and leaves the line's y uncut.
QZSplitView::QZSplitView(QWidget *parent)
    : QZSplitViewBase(3, false, parent)
{
    // Read at paint time so the line follows a skin change.
    separatorLine()->setDrawBlock([line = separatorLine()](QPainter &painter) {
        painter.fillRect(line->rect(),
                         QZSkinThemeManager::shareSkinManager()->colorForName(qz::kTheme_f_main));
    });
}

void QZSplitView::trackingEntered(const QPointF &point)
{
    (void)point;
}

void QZSplitView::trackingExited(const QPointF &point)
{
    (void)point;
    // During a resize the pointer may leave the strip without ending it; mouseReleaseEvent then
    // does the clearing.
    if (isResizing())
        return;
    setCursor(Qt::ArrowCursor);
    setCanResize(false);
}

void QZSplitView::mousePressEvent(QMouseEvent *event)
{
    QZSplitViewBase::mousePressEvent(event);
    m_pressPoint = pointInView(event);
    if (canResize()) {
        setIsResizing(true);
        setDragStart(m_pressPoint);
    }
}

void QZSplitView::mouseReleaseEvent(QMouseEvent *event)
{
    QZSplitViewBase::mouseReleaseEvent(event);
    // The delegate is told before the flag is cleared, so isResizing() still holds inside its
    // callback.
    if (canResize() && isResizing() && m_delegate)
        m_delegate->splitViewChangeSizeEnd(this);
    setIsResizing(false);
    if (!trackingRect().contains(pointInView(event)))
        setCanResize(false);
}
