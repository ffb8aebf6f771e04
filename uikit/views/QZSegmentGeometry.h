#pragma once

#include <QList>
#include <QRectF>
#include <QSizeF>

#include <limits>

namespace qz {

// Where the segment controls put their segments, measured from the control's
// bottom left with y up.
class QZSegmentGeometry
{
public:
    QZSegmentGeometry() = delete;

    // "Not found" for an index, as the platform's largest signed integer.
    static constexpr qint64 kNotFound = std::numeric_limits<qint64>::max();
    static constexpr double kEmptyAdaptiveWidth = 10;

    // Segments sharing the width equally, with no gap.
    static QList<QRectF> equalSegments(int count, const QSizeF &control);

    // An adaptive segment: title width + margin, plus the image view's width
    // when the segment has an image (imageWidth < 0 means none); exactly 0
    // becomes 10.
    static double adaptiveWidth(double titleWidth, double marginWidth, double imageWidth);
    struct AdaptiveItem
    {
        double width = 0;
        double titleHeight = 0;
    };
    // Adaptive segments in a row from x = 0, each superViewHeight high and
    // raised by half the difference between that height and its title's.
    static QList<QRectF> adaptiveSegments(const QList<AdaptiveItem> &items, double superViewHeight);

    // The multi-select row: segments of segWidth in a row; when not all fit,
    // a segment shows only with room for itself and one more slot, and the
    // more button takes the place of the first one that does not.
    struct Overflow
    {
        QList<QRectF> frames;     // every segment's frame, shown or not
        QList<bool> shown;
        bool moreShown = false;
        QRectF moreFrame;         // set only when moreShown
        qint64 hideIdx = kNotFound;
    };
    static Overflow overflow(int count, double segWidth, const QSizeF &control);
};

} // namespace qz
