/*
 * Works out the bar drawn for a scroller's knob, running along the longer side of the part and
 * centred across the shorter one.
 */
#include "uikit/views/QZScrollerKnob.h"

namespace qz {

double QZScrollerKnob::verticalThickness(double scrollerWidthInVertical)
{
    return scrollerWidthInVertical == 0 ? kDefaultThickness : scrollerWidthInVertical;
}

QRectF QZScrollerKnob::knobRect(const QRectF &knobPart, double scrollerWidthInVertical)
{
    // A square part counts as vertical. A 100 by 15 part gives a bar 9 high, 3 in from the edge.
    if (knobPart.width() > knobPart.height()) {
        const double h = kDefaultThickness;
        return QRectF(knobPart.x(), knobPart.y() + (knobPart.height() - h) / 2, knobPart.width(), h);
    }
    const double w = verticalThickness(scrollerWidthInVertical);
    return QRectF(knobPart.x() + (knobPart.width() - w) / 2, knobPart.y(), w, knobPart.height());
}

double QZScrollerKnob::cornerRadius(double scrollerWidthInVertical)
{
    return verticalThickness(scrollerWidthInVertical) / 2;
}

} // namespace qz
