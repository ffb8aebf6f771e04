#pragma once

#include "uikit/views/QZCustomHeaderCell.h"

#include <QString>

namespace qz {

// One column as a header view sees it: who it is, how wide, and the cell
// that paints its title.
struct QZHeaderColumn
{
    QString identifier;
    double width = 0;
    QZCustomHeaderCell headerCell;
};

} // namespace qz
