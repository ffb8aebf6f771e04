#pragma once

#include "uikit/views/QZHeaderColumn.h"

class QMenu;

// Lets the owner of a custom header enable, check or retitle the items of its
// menu before it opens. Optional: by default the menu shows as it is.
class QZCustomTableHeaderViewDelegate
{
public:
    virtual ~QZCustomTableHeaderViewDelegate() = default;

    // column is the one under the pointer, or null beyond the last column;
    // it is valid only during the call.
    virtual void validateMenuForTableColumn(QMenu *menu, const qz::QZHeaderColumn *column)
    {
        (void)menu;
        (void)column;
    }
};
