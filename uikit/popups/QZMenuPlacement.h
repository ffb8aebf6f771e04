#pragma once

#include <QList>
#include <QPointF>
#include <QRectF>

namespace qz {

// The kit menu's measures, in Qt's top-left screen coordinates.
class QZMenuPlacement
{
public:
    struct Frame
    {
        QRectF rect;
        // The candidate passed the screen's right edge.
        bool overflow = false;
    };

    QZMenuPlacement() = delete;

    // Header + 2, the row heights (spacing included), + 8 with any row; the
    // ETF top level is 208 whatever its rows.
    static double menuHeight(double headerHeight, const QList<double> &rowHeights, bool isUSETF,
                             bool isSubmenu);
    // The window for an opening at point: its top-left 2 points left of it,
    // a submenu 5 points higher; a submenu that would pass the screen's
    // right edge goes left of its parent (parentWidth < 0: none).
    static Frame frameAt(const QPointF &point, double width, double height, double screenRight,
                         bool isSubmenu, double parentWidth);
};

} // namespace qz
