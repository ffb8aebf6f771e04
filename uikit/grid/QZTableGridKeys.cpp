#include "uikit/grid/QZTableGrid.h"
#include "uikit/grid/QZTableGridContentView.h"

// Keyboard moves, selection actions and editing in place.

void QZTableGrid::endEditing() {}

void QZTableGridContentView::editSelectedCell() {}
