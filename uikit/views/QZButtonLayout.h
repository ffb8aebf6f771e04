#pragma once

#include <QRectF>
#include <QSizeF>

namespace qz {

// Where a QZButton puts its image and title, measured from the bottom left.
// Widths and offsets are cut to whole points as the button always did; only
// the horizontal image keeps its half points.
class QZButtonLayout
{
public:
    struct Input
    {
        QSizeF size;           // the button's size
        QSizeF textSize;       // the title's measured size
        bool hasImage = false; // the button has an image view
        double imageWidth = 0; // the image's width; the image view is square
        bool vertical = false; // image above title
        bool customMargin = false; // vertical gap of 10 instead of 2
        double currentWidth = 0;   // the width at the last layout pass
    };

    struct Frames
    {
        QRectF title;
        QRectF image; // meaningful only with an image
    };

    static Frames frames(const Input &input);
};

} // namespace qz
