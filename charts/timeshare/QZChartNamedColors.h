#pragma once

#include <QColor>

namespace qz {

// The system's orange, shared by the intraday and five-day charts' lines and
// the tool bar's chips.
inline QColor systemOrangeColor()
{
    return QColor(255, 128, 0);
}

} // namespace qz
