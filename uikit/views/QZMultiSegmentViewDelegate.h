#pragma once

#include <QtGlobal>

class QZMultiSelSegmentView;

// What a multi-choice segment row tells its owner; there is no question.
class QZMultiSegmentViewDelegate
{
public:
    virtual ~QZMultiSegmentViewDelegate() = default;

    virtual void multiSegViewDidDeselectedIndex(QZMultiSelSegmentView *view, qint64 index)
    {
        (void)view;
        (void)index;
    }
    virtual void multiSegViewDidSelectedIndex(QZMultiSelSegmentView *view, qint64 index)
    {
        (void)view;
        (void)index;
    }
};
