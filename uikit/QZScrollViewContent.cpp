/*
 * Moves a scroll area through its two scroll bars. Each operation works out a target origin from
 * the document and viewport sizes or from the bars' present values, then hands it to one helper
 * that sets both bars. The pointer passed in is used without a check, so it must not be null.
 */
#include "uikit/QZScrollViewContent.h"

#include <QScrollArea>
#include <QScrollBar>

#include <cmath>

namespace {

QPointF qzScrollContentCurrent(const QAbstractScrollArea *scrollView)
{
    return QPointF(scrollView->horizontalScrollBar()->value(), scrollView->verticalScrollBar()->value());
}

// The bars take whole numbers and clamp them to their range, but the origin is returned as asked,
// neither rounded nor clamped. A caller who needs the position really shown must read the bars.
QPointF qzScrollContentApply(QAbstractScrollArea *scrollView, const QPointF &origin)
{
    scrollView->horizontalScrollBar()->setValue(int(std::lround(origin.x())));
    scrollView->verticalScrollBar()->setValue(int(std::lround(origin.y())));
    return origin;
}

} // namespace

QSizeF QZScrollViewContent::documentSize(const QAbstractScrollArea *scrollView)
{
    if (const auto *area = qobject_cast<const QScrollArea *>(scrollView)) {
        if (area->widget())
            return QSizeF(area->widget()->size());
    }
    const QSize visible = scrollView->viewport()->size();
    // A bar's maximum is the last origin, so the view's own length is added: 600 + 400 = 1000.
    // This counts on the bars starting at 0.
    return QSizeF(scrollView->horizontalScrollBar()->maximum() + visible.width(),
                  scrollView->verticalScrollBar()->maximum() + visible.height());
}

// The sign is flipped: the point (0, -120) scrolls down to the origin (0, 120).
QPointF QZScrollViewContent::setContentOffset(QAbstractScrollArea *scrollView, const QPointF &point)
{
    return qzScrollContentApply(scrollView, QPointF(-point.x(), -point.y()));
}

QPointF QZScrollViewContent::scrollToTop(QAbstractScrollArea *scrollView)
{
    return qzScrollContentApply(scrollView, QPointF(qzScrollContentCurrent(scrollView).x(), 0));
}

// A document 1000 high in a view 400 high gives y = 600. One 300 high gives -100, which is
// returned while the bar stays at its start.
QPointF QZScrollViewContent::scrollToBottom(QAbstractScrollArea *scrollView)
{
    const double y = documentSize(scrollView).height() - scrollView->viewport()->height();
    return qzScrollContentApply(scrollView, QPointF(qzScrollContentCurrent(scrollView).x(), y));
}

QPointF QZScrollViewContent::scrollToRight(QAbstractScrollArea *scrollView)
{
    const double x = documentSize(scrollView).width() - scrollView->viewport()->width();
    return qzScrollContentApply(scrollView, QPointF(x, qzScrollContentCurrent(scrollView).y()));
}
