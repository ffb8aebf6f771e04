/*
 * Computes both rectangles from the input alone, keeping no state. The text width is clamped
 * first, then image and title are placed side by side or stacked, and the title's size is cut to
 * whole points last.
 */
#include "uikit/views/QZButtonLayout.h"

#include <algorithm>

namespace {

double truncated(double value)
{
    return static_cast<double>(static_cast<qint64>(value));
}

// The whole part halved, remainder dropped toward zero.
double halved(double value)
{
    return static_cast<double>(static_cast<qint64>(value) / 2);
}

} // namespace

namespace qz {

QZButtonLayout::Frames QZButtonLayout::frames(const Input &input)
{
    const double w = input.size.width();
    const double h = input.size.height();
    const double textHeight = input.textSize.height();
    const double textWidth = std::min(input.vertical ? w : input.textSize.width() + 10, w);
    const double s = input.imageWidth;

    Frames out;
    double titleX = 0;
    double titleY = 0;
    if (!input.vertical) {
        if (input.hasImage) {
            const double content = 1 + textWidth + s;
            out.image = QRectF((w - content) * 0.5, (h - s) * 0.5, s, s);
            // With a 100x30 button, text 40 wide and an image of 16, textWidth is 50 and content
            // 67; the image spans 16.5 to 32.5 and the title starts at 33.
            titleX = truncated(out.image.right()) + 1;
        } else {
            titleX = halved(w - textWidth);
        }
        titleY = halved(h - textHeight);
    } else {
        const double gap = input.customMargin ? 10 : 2;
        titleX = halved(w - textWidth);
        if (input.hasImage) {
            // Y grows upward, so the title's origin is the bottom of the stack.
            titleY = halved(h - s - gap - textHeight);
            const double titleTop = titleY + truncated(textHeight);
            out.image = QRectF(halved(w - s), truncated(titleTop) + gap, truncated(s), truncated(s));
        } else {
            titleY = halved(h - textHeight);
        }
    }
    // A currentWidth of 0 gives a title of zero width.
    const double titleWidth = std::min(input.currentWidth, truncated(textWidth));
    out.title = QRectF(titleX, titleY, titleWidth, truncated(textHeight));
    return out;
}

} // namespace qz
