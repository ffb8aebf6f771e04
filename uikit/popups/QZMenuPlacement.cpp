/*
 * Pure geometry for the kit menu: one function adds up the height, the other places the window.
 */
#include "uikit/popups/QZMenuPlacement.h"

namespace qz {

// With a header of 30 and three rows of 22 this gives 30 + 2 + 66 + 8 = 106.
double QZMenuPlacement::menuHeight(double headerHeight, const QList<double> &rowHeights, bool isUSETF,
                                   bool isSubmenu)
{
    if (isUSETF && !isSubmenu)
        return 208.0;
    double h = headerHeight + 2.0;
    for (double row : rowHeights)
        h += row;
    if (!rowHeights.isEmpty())
        h += 8.0;
    return h;
}

QZMenuPlacement::Frame QZMenuPlacement::frameAt(const QPointF &point, double width, double height,
                                                double screenRight, bool isSubmenu, double parentWidth)
{
    double x = point.x();
    double y = point.y();
    const bool overflow = x + width > screenRight;
    // Opening at x 1400, width 120, screen right 1440, parent width 200: x becomes 1080, then
    // 1078.
    if (isSubmenu && overflow && parentWidth >= 0)
        x = point.x() - parentWidth - width;
    x -= 2.0;
    if (isSubmenu)
        y -= 5.0;
    return {QRectF(x, y, width, height), overflow};
}

} // namespace qz
