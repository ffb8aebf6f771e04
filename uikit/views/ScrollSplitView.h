#pragma once

#include "uikit/views/QZSplitViewBase.h"

class ScrollSplitViewDelegate;

// Two panes and a line whose colour the owner sets. Over the line the
// pointer becomes the up/down resize cursor; after a press on it the owner
// hears whether the bottom pane ended lower or higher than at the press.
class ScrollSplitView : public qz::QZSplitViewBase
{
    Q_OBJECT

public:
    explicit ScrollSplitView(QWidget *parent = nullptr);

    // The bottom pane's height at the last press; -1 before any.
    double preBottemHeight() const { return m_preBottemHeight; }

    ScrollSplitViewDelegate *delegate() const { return m_delegate; }
    void setDelegate(ScrollSplitViewDelegate *delegate) { m_delegate = delegate; }

protected:
    void trackingEntered(const QPointF &point) override;
    void trackingExited(const QPointF &point) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    double bottomHeight() const;

    double m_preBottemHeight = -1;
    ScrollSplitViewDelegate *m_delegate = nullptr;
};
