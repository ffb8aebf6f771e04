#pragma once

#include <QtGlobal>

class QZTabView;

// What a tab strip asks and tells its owner. Both are optional: by default
// every selection is allowed and nobody is told.
class QZTabViewDelegate
{
public:
    virtual ~QZTabViewDelegate() = default;

    // false refuses the selection.
    virtual bool tabViewShouldSelectIndex(QZTabView *tabView, qint64 index)
    {
        (void)tabView;
        (void)index;
        return true;
    }
    virtual void tabViewDidSelectIndex(QZTabView *tabView, qint64 index)
    {
        (void)tabView;
        (void)index;
    }
};
