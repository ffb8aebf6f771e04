#pragma once

class QZDragView;

// What a panel frame reports to its card. Both are optional.
class QZDragViewDelegate
{
public:
    virtual ~QZDragViewDelegate() = default;

    // A press on the frame.
    virtual void clickSelectDragView(QZDragView *dragView) { (void)dragView; }
    // Before and after every resize step.
    virtual void clickDragViewChangeSize(QZDragView *dragView) { (void)dragView; }
};
