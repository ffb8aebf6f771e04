#pragma once

#include "uikit/views/QZSplitViewBase.h"

class QZSplitViewDelegate;

// The stock page's chart area over its information bar, with a themed line
// between. The line cannot be dragged: the view never enables resizing.
class QZSplitView : public qz::QZSplitViewBase
{
    Q_OBJECT

public:
    explicit QZSplitView(QWidget *parent = nullptr);

    double maxBottomHeight() const { return m_maxBottomHeight; }
    void setMaxBottomHeight(double height) { m_maxBottomHeight = height; }
    double minBottomHeight() const { return m_minBottomHeight; }
    void setMinBottomHeight(double height) { m_minBottomHeight = height; }

    QZSplitViewDelegate *delegate() const { return m_delegate; }
    void setDelegate(QZSplitViewDelegate *delegate) { m_delegate = delegate; }

protected:
    void trackingEntered(const QPointF &point) override;
    void trackingExited(const QPointF &point) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    double m_maxBottomHeight = -1;
    double m_minBottomHeight = -1;
    QZSplitViewDelegate *m_delegate = nullptr;
};
