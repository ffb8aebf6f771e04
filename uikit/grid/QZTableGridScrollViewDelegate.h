#pragma once

class QAbstractScrollArea;
class QZTableGrid;

// Told when the user starts scrolling a grid's content and when the scroll
// has ended (0.5 s of quiet), e.g. to load the next page.
class QZTableGridScrollViewDelegate
{
public:
    virtual ~QZTableGridScrollViewDelegate() = default;

    virtual void gridTableScrollViewBeginScroll(QZTableGrid *grid, QAbstractScrollArea *scrollView) = 0;
    virtual void gridTableScrollViewScrollDidEnd(QZTableGrid *grid, QAbstractScrollArea *scrollView) = 0;
};
