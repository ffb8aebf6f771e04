#pragma once

class QZScrollView;

// What a scroll view tells its owner. All optional.
class QZScrollViewDelegate
{
public:
    virtual ~QZScrollViewDelegate() = default;

    // Every change of the visible origin.
    virtual void scrollViewDidScroll(QZScrollView *scrollView) { (void)scrollView; }
    // The first change after a quiet spell.
    virtual void scrollViewBeginScroll(QZScrollView *scrollView) { (void)scrollView; }
    // 0.5 s after the last change.
    virtual void scrollViewScrollDidEnd(QZScrollView *scrollView) { (void)scrollView; }
    // A downward step near the end of the document; sent on every such step,
    // so an owner already loading ignores repeats.
    virtual void scrollViewDidScrollToTriggerReload(QZScrollView *scrollView) { (void)scrollView; }
};
