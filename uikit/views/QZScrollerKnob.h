#pragma once

#include <QRectF>

namespace qz {

// Where a themed scroller draws its knob inside the knob part's rectangle: a
// bar of fixed thickness centred across the scroller, rounded by half the
// vertical thickness.
class QZScrollerKnob
{
public:
    static constexpr double kDefaultThickness = 9;

    QZScrollerKnob() = delete;

    // 0 means the default thickness.
    static double verticalThickness(double scrollerWidthInVertical);
    // A part wider than high is a horizontal scroller's.
    static QRectF knobRect(const QRectF &knobPart, double scrollerWidthInVertical);
    static double cornerRadius(double scrollerWidthInVertical);
};

} // namespace qz
