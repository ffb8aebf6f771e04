#include "uikit/views/QZSplitViewBase.h"

#include "uikit/QZFlipGeometry.h"
#include "uikit/views/QZSplitGeometry.h"

#include <QEnterEvent>
#include <QMouseEvent>

namespace qz {

QZSplitViewBase::QZSplitViewBase(double trackingBelow, bool truncateToTenth, QWidget *parent)
    : QZBaseView(parent)
    , m_topView(new QZBaseView(this))
    , m_bottomView(new QZBaseView(this))
    , m_separatorLine(new QZBaseView(this))
    , m_trackingBelow(trackingBelow)
    , m_truncateToTenth(truncateToTenth)
{
    m_topView->setObjectName(QStringLiteral("topView"));
    m_bottomView->setObjectName(QStringLiteral("bottomView"));
    m_separatorLine->setObjectName(QStringLiteral("separatorLine"));
    // The pointer is followed over the panes too: the watched strip reaches
    // into the bottom pane, and leaving it may happen over either pane.
    setMouseTracking(true);
    for (QZBaseView *view : {m_topView, m_bottomView, m_separatorLine}) {
        view->setMouseTracking(true);
        view->installEventFilter(this);
    }
}

QPointF QZSplitViewBase::pointInView(const QMouseEvent *event) const
{
    return QZFlipGeometry::toQt(event->position(), height(), false);
}

void QZSplitViewBase::resizeEvent(QResizeEvent *event)
{
    QZBaseView::resizeEvent(event);
    if (size() == m_lastSize)
        return;
    m_lastSize = size();
    layoutPanes();
}

void QZSplitViewBase::layoutPanes()
{
    const auto frames = QZSplitGeometry::layout(width(), height(), m_separatorFrame.y(),
                                                m_defaultBottomHeight, m_truncateToTenth);
    m_separatorFrame = frames.separator;
    setSubviewFrame(m_topView, frames.top);
    setSubviewFrame(m_bottomView, frames.bottom);
    setSubviewFrame(m_separatorLine, frames.separator);
    m_trackingRect = QZSplitGeometry::trackingRect(frames.separator, m_trackingBelow);
}

void QZSplitViewBase::trackPoint(const QPointF &point)
{
    // The line is 1 pt and its frame is not whole pixels, so the strip is
    // tested in the view's own numbers, edges included.
    const QRectF &r = m_trackingRect;
    const bool inside = !r.isEmpty() && point.x() >= r.left() && point.x() <= r.right()
        && point.y() >= r.top() && point.y() <= r.bottom();
    if (inside == m_insideTracking)
        return;
    m_insideTracking = inside;
    if (inside)
        trackingEntered(point);
    else
        trackingExited(point);
}

bool QZSplitViewBase::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::Enter || event->type() == QEvent::MouseMove) {
        auto *pane = qobject_cast<QWidget *>(watched);
        if (pane && pane->parentWidget() == this) {
            const auto *pointer = static_cast<QSinglePointEvent *>(event);
            const QPointF inSplit = pane->mapTo(this, pointer->position());
            trackPoint(QZFlipGeometry::toQt(inSplit, height(), false));
        }
    }
    return QZBaseView::eventFilter(watched, event);
}

void QZSplitViewBase::leaveEvent(QEvent *event)
{
    QZBaseView::leaveEvent(event);
    // Out of the view altogether.
    trackPoint(QPointF(-1, -1));
}

void QZSplitViewBase::mouseMoveEvent(QMouseEvent *event)
{
    const QPointF point = pointInView(event);
    if (event->buttons() != Qt::NoButton)
        m_lastDragPoint = point; // read; no drag moves the line
    trackPoint(point);
    QZBaseView::mouseMoveEvent(event);
}

} // namespace qz
