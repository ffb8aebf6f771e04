#include "uikit/grid/QZTableGrid.h"
#include "uikit/grid/QZTableGridContentView.h"

// Column and row drags, and the grid as their destination.

void QZTableGrid::dragColumnsWithEvent(QMouseEvent *event)
{
    (void)event;
}

void QZTableGrid::dragRowsWithEvent(QMouseEvent *event)
{
    (void)event;
}
