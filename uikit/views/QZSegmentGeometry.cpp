/*
 * Computes segment frames from plain numbers, without touching a widget: equal shares, adaptive
 * widths in a row, or fixed widths with a slot for a more button.
 */
#include "uikit/views/QZSegmentGeometry.h"

namespace qz {

QList<QRectF> QZSegmentGeometry::equalSegments(int count, const QSizeF &control)
{
    QList<QRectF> frames;
    if (count <= 0)
        return frames;
    const double width = control.width() / count;
    frames.reserve(count);
    for (int i = 0; i < count; ++i)
        frames.append(QRectF(i * width, 0, width, control.height()));
    return frames;
}

double QZSegmentGeometry::adaptiveWidth(double titleWidth, double marginWidth, double imageWidth)
{
    double width = titleWidth + marginWidth;
    // A width of 0 still counts as an image; a negative one adds nothing.
    if (imageWidth >= 0)
        width += imageWidth;
    return width == 0 ? kEmptyAdaptiveWidth : width;
}

QList<QRectF> QZSegmentGeometry::adaptiveSegments(const QList<AdaptiveItem> &items, double superViewHeight)
{
    QList<QRectF> frames;
    frames.reserve(items.size());
    double x = 0;
    for (const AdaptiveItem &item : items) {
        frames.append(QRectF(x, (superViewHeight - item.titleHeight) * 0.5, item.width, superViewHeight));
        x += item.width;
    }
    return frames;
}

QZSegmentGeometry::Overflow QZSegmentGeometry::overflow(int count, double segWidth, const QSizeF &control)
{
    Overflow result;
    const double width = control.width();
    const bool allFit = width >= count * segWidth;
    double x = 0;
    for (int i = 0; i < count; ++i) {
        // Width 250 with three segments of 100: not all fit, so segment 0 needs 200 and shows,
        // while segment 1 needs 300 and does not. hideIdx becomes 1 and the more button goes to x
        // = 100.
        const double limit = (allFit ? i + 1 : i + 2) * segWidth;
        const bool shown = width >= limit;
        // kNotFound doubles as the "not set yet" mark, so later hidden segments leave the first
        // index alone.
        if (!shown && result.hideIdx == kNotFound)
            result.hideIdx = i;
        result.shown.append(shown);
        result.frames.append(QRectF(x, 0, segWidth, control.height()));
        x += segWidth;
    }
    result.moreShown = !allFit;
    if (result.hideIdx != kNotFound)
        result.moreFrame = QRectF(result.hideIdx * segWidth, 0, segWidth, control.height());
    return result;
}

} // namespace qz
