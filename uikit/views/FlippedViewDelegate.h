#pragma once

class QMouseEvent;
class QZFlippedView;

// What a QZFlippedView tells its owner. Both callbacks are optional. The
// delegate is not owned and must outlive the view or be cleared first.
class FlippedViewDelegate
{
public:
    virtual ~FlippedViewDelegate() = default;

    virtual void DrawViewClick(QZFlippedView *view, QMouseEvent *event)
    {
        (void)view;
        (void)event;
    }
    // Told after the view's window was activated and raised.
    virtual void flippedViewClickRightMouseUp(QZFlippedView *view, QMouseEvent *event)
    {
        (void)view;
        (void)event;
    }
};
