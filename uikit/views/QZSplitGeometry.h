#pragma once

#include <QRectF>

namespace qz {

// Where a split view puts its two panes and the 1-pt line between them,
// measured from the view's bottom left with y up. The line's y is the bottom
// pane's height.
class QZSplitGeometry
{
public:
    QZSplitGeometry() = delete;

    struct Frames
    {
        QRectF separator;
        QRectF top;
        QRectF bottom;
    };

    // separatorY 0 means "not placed yet" and takes defaultBottomHeight;
    // truncateToTenth cuts the line's y to one decimal, toward zero.
    static Frames layout(double width, double height, double separatorY, double defaultBottomHeight,
                         bool truncateToTenth);

    // The area watched for the pointer: the line widened downward by `below`.
    static QRectF trackingRect(const QRectF &separator, double below);
};

} // namespace qz
