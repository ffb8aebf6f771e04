/*
 * Adds a resize cursor and a report of the drag's direction to a two-pane split view. Entering the
 * line arms resizing, a press records the bottom pane's height and starts the drag, and the
 * release compares heights, tells the delegate and disarms again.
 */
#include "uikit/views/ScrollSplitView.h"

#include "uikit/views/ScrollSplitViewDelegate.h"

#include <QMouseEvent>

ScrollSplitView::ScrollSplitView(QWidget *parent)
    : QZSplitViewBase(2, true, parent)
{
    setCanResize(true);
}

double ScrollSplitView::bottomHeight() const
{
    return subviewFrame(bottomView()).height();
}

void ScrollSplitView::trackingEntered(const QPointF &point)
{
    // Only an entry across the line itself, not from below through the strip.
    const QRectF line = separatorFrame();
    if (point.x() >= line.left() && point.x() <= line.right() && point.y() >= line.top()
        && point.y() <= line.bottom()) {
        setCursor(Qt::SizeVerCursor);
        setCanResize(true);
    }
}

void ScrollSplitView::trackingExited(const QPointF &point)
{
    (void)point;
    // During a drag the pointer may leave the line, and the resize cursor has to stay until the
    // release.
    if (!isResizing())
        setCursor(Qt::ArrowCursor);
}

void ScrollSplitView::mousePressEvent(QMouseEvent *event)
{
    m_pressPoint = pointInView(event);
    // The height is recorded on every press, even when no resize begins.
    m_preBottemHeight = bottomHeight();
    if (canResize()) {
        setIsResizing(true);
        setDragStart(m_pressPoint);
    }
}

void ScrollSplitView::mouseReleaseEvent(QMouseEvent *event)
{
    (void)event;
    if (!canResize() || !isResizing())
        return;
    // Equal heights tell the delegate nothing. It is called before the resizing flags are cleared.
    const double now = bottomHeight();
    if (m_delegate && now < m_preBottemHeight)
        m_delegate->scrollSplitViewDidChangeSplitDown(this);
    else if (m_delegate && now > m_preBottemHeight)
        m_delegate->scrollSplitViewDidChangeSplitUp(this);
    setIsResizing(false);
    // The next drag needs the pointer to enter the line again.
    setCanResize(false);
    setCursor(Qt::ArrowCursor);
}
