#pragma once

#include <QtGlobal>

class QZMarketTabView;

// What a market page hears from its second-level tab bar; both optional.
class QZMarketTabViewDelegate
{
public:
    virtual ~QZMarketTabViewDelegate() = default;

    // false refuses the selection.
    virtual bool marketTabViewShouldSelectIndex(QZMarketTabView *bar, qint64 index)
    {
        (void)bar, (void)index;
        return true;
    }
    virtual void marketTabViewDidSelectIndex(QZMarketTabView *bar, qint64 index) { (void)bar, (void)index; }
};
