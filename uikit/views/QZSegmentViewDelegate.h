#pragma once

#include <QtGlobal>

class QZSegmentView;

// What a single-choice segment row asks and tells its owner. Both are
// optional: by default every selection is allowed and nobody is told.
class QZSegmentViewDelegate
{
public:
    virtual ~QZSegmentViewDelegate() = default;

    // false refuses the selection.
    virtual bool segmentViewShouldSelectIndex(QZSegmentView *segmentView, qint64 index)
    {
        (void)segmentView;
        (void)index;
        return true;
    }
    virtual void segmentViewDidSelectIndex(QZSegmentView *segmentView, qint64 index)
    {
        (void)segmentView;
        (void)index;
    }
};
