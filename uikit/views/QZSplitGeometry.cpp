/*
 * Splits a height into bottom pane, line and top pane, which meet without gap or overlap.
 */
#include "uikit/views/QZSplitGeometry.h"

#include <cmath>

namespace qz {

QZSplitGeometry::Frames QZSplitGeometry::layout(double width, double height, double separatorY,
                                                double defaultBottomHeight, bool truncateToTenth)
{
    double y = separatorY == 0 ? defaultBottomHeight : separatorY;
    // For example, 80.37 becomes 803.7, is cut to 803 and ends as 80.3.
    if (truncateToTenth)
        y = std::trunc(y * 10) / 10;
    Frames frames;
    frames.separator = QRectF(0, y, width, 1);
    const double top = frames.separator.bottom(); // max y in the y-up measure
    // With height 200 and y 50, the line covers 50 to 51, the top pane the remaining 149 and the
    // bottom pane the first 50.
    frames.top = QRectF(0, top, width, height - top);
    frames.bottom = QRectF(0, 0, width, frames.separator.top());
    return frames;
}

QRectF QZSplitGeometry::trackingRect(const QRectF &separator, double below)
{
    return {separator.x(), separator.y() - below, separator.width(), separator.height() + below};
}

} // namespace qz
