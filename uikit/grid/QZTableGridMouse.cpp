#include "uikit/grid/QZTableGrid.h"
#include "uikit/grid/QZTableGridContentView.h"

// Presses, clicks, sorting, column resizing and autoscroll.

void QZTableGridContentView::enableScrollTimer() {}

void QZTableGridContentView::invalidateScrollTimer() {}
