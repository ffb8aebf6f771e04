#pragma once

class ScrollSplitView;

// What a ScrollSplitView tells its owner after a press on its line; both are
// optional. Not owned.
class ScrollSplitViewDelegate
{
public:
    virtual ~ScrollSplitViewDelegate() = default;

    virtual void scrollSplitViewDidChangeSplitDown(ScrollSplitView *splitView) { (void)splitView; }
    virtual void scrollSplitViewDidChangeSplitUp(ScrollSplitView *splitView) { (void)splitView; }
};
