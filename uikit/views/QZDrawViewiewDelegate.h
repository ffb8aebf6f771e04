#pragma once

class DrawViewBgColor;
class QMouseEvent;

// What a DrawViewBgColor tells its owner. Every callback is optional. The
// delegate is not owned and must outlive the view or be cleared first.
class QZDrawViewiewDelegate
{
public:
    virtual ~QZDrawViewiewDelegate() = default;

    // A left press in the view.
    virtual void DrawViewClick(DrawViewBgColor *view, QMouseEvent *event)
    {
        (void)view;
        (void)event;
    }
    // A frame change inside a burst, after the first.
    virtual void DrawViewDidScroll(DrawViewBgColor *view) { (void)view; }
    // The first frame change of a burst.
    virtual void DrawViewBeginScroll(DrawViewBgColor *view) { (void)view; }
    // 0.4 s without a frame change.
    virtual void DrawViewScrollDidEnd(DrawViewBgColor *view) { (void)view; }
    // A right release in the view.
    virtual void drawViewActionRightMouseUp(DrawViewBgColor *view, QMouseEvent *event)
    {
        (void)view;
        (void)event;
    }
};
