#include "uikit/views/QZHeaderZoomRule.h"

namespace qz {

QZHeaderZoomRule::Action QZHeaderZoomRule::decide(const Input &input)
{
    const double w = input.headerSize.width();
    const double h = input.headerSize.height();
    const QPointF p = input.point;
    // Clicks at the very edge belong to the window's resize border.
    if (h - p.y() < kEdgeMargin || w - p.x() < kEdgeMargin || p.x() < kEdgeMargin)
        return Action::None;
    if (input.clickCount != 2 || input.fullScreen)
        return Action::None;
    if (input.target.width() > input.windowMaximumSize.width()
        || input.target.height() > input.windowMaximumSize.height())
        return Action::None;
    if (input.windowSize == input.target.size())
        return input.preWinFrame.isNull() ? Action::None : Action::Restore;
    return Action::Zoom;
}

QRectF QZHeaderZoomRule::zoomTarget(const QRectF &available)
{
    return available.adjusted(1, 1, -1, -1);
}

} // namespace qz
