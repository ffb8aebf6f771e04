#pragma once

#include "uikit/views/QZBaseView.h"

#include <QPointF>
#include <QRectF>
#include <QSize>

class QMouseEvent;

namespace qz {

// What both split views share: a top pane over a bottom pane with a 1-pt line
// between them, laid out again only when the view's size changes, and the
// pointer watched over the line widened downward. The owner fills the panes.
class QZSplitViewBase : public QZBaseView
{
    Q_OBJECT

public:
    QZBaseView *topView() const { return m_topView; }
    QZBaseView *bottomView() const { return m_bottomView; }
    QZBaseView *separatorLine() const { return m_separatorLine; }

    // In the view's measure (y up). Setting it lays nothing out; the next
    // size change does.
    QRectF separatorFrame() const { return m_separatorFrame; }
    void setSeparatorFrame(const QRectF &frame) { m_separatorFrame = frame; }

    double defaultBottomHeight() const { return m_defaultBottomHeight; }
    void setDefaultBottomHeight(double height) { m_defaultBottomHeight = height; }

    // Kept for the owner; -1 means no limit. The view never reads them.
    double maxTopHeight() const { return m_maxTopHeight; }
    void setMaxTopHeight(double height) { m_maxTopHeight = height; }
    double minTopHeight() const { return m_minTopHeight; }
    void setMinTopHeight(double height) { m_minTopHeight = height; }

    bool canResize() const { return m_canResize; }
    bool isResizing() const { return m_isResizing; }
    // The watched area, as of the last layout.
    QRectF trackingRect() const { return m_trackingRect; }

protected:
    QZSplitViewBase(double trackingBelow, bool truncateToTenth, QWidget *parent);

    // The pointer came into or left the watched area, at a point in the
    // view's measure.
    virtual void trackingEntered(const QPointF &point) = 0;
    virtual void trackingExited(const QPointF &point) = 0;

    void setCanResize(bool canResize) { m_canResize = canResize; }
    void setIsResizing(bool isResizing) { m_isResizing = isResizing; }
    void setDragStart(const QPointF &point) { m_dragStart = point; }
    QPointF pointInView(const QMouseEvent *event) const;

    void resizeEvent(QResizeEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;

    QPointF m_pressPoint;
    QPointF m_lastDragPoint;

private:
    void layoutPanes();
    void trackPoint(const QPointF &point);

    QZBaseView *m_topView;
    QZBaseView *m_bottomView;
    QZBaseView *m_separatorLine;
    QRectF m_separatorFrame;
    double m_defaultBottomHeight = 250;
    double m_maxTopHeight = -1;
    double m_minTopHeight = -1;
    double m_trackingBelow;
    bool m_truncateToTenth;
    QSize m_lastSize;
    QRectF m_trackingRect;
    bool m_insideTracking = false;
    bool m_canResize = false;
    bool m_isResizing = false;
    QPointF m_dragStart;
};

} // namespace qz
