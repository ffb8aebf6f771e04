#pragma once

class QZSplitView;

// What a QZSplitView tells its owner. Not owned; it must outlive the view or
// be cleared first.
class QZSplitViewDelegate
{
public:
    virtual ~QZSplitViewDelegate() = default;

    virtual void splitViewDidChangeSplitSize(QZSplitView *splitView) = 0;
    virtual void splitViewChangeSizeEnd(QZSplitView *splitView) = 0;
};
