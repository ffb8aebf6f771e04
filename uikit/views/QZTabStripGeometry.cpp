/*
 * Computes tab and separator rectangles from plain numbers, with no widget and no stored state. A
 * caller first gets the tab frames, then derives each separator from a finished frame.
 */
#include "uikit/views/QZTabStripGeometry.h"

namespace qz {

QList<QRectF> QZTabStripGeometry::equalTabs(int count, const QSizeF &strip, double gap)
{
    QList<QRectF> frames;
    // Also keeps the division below away from zero.
    if (count <= 0)
        return frames;
    // Three tabs in a 320-pt strip with a gap of 10 are (320 - 20) / 3 = 100 wide, at x 0, 110 and
    // 220.
    const double width = (strip.width() - (count - 1) * gap) / count;
    frames.reserve(count);
    for (int i = 0; i < count; ++i)
        frames.append(QRectF(i * (width + gap), 0, width, strip.height()));
    return frames;
}

QList<QRectF> QZTabStripGeometry::verticalTabs(int count, const QSizeF &strip)
{
    QList<QRectF> frames;
    frames.reserve(qMax(count, 0));
    // With y up, a 200-pt strip puts tab 0 at y 136, tab 1 at 72 and tab 2 at 8; a fourth would
    // start at -56, below the strip.
    for (int i = 0; i < count; ++i)
        frames.append(QRectF(0, strip.height() - (i + 1) * kVerticalTabHeight, strip.width(),
                             kVerticalTabHeight));
    return frames;
}

double QZTabStripGeometry::fittedTabWidth(double titleWidth, double imageWidth)
{
    // A 40-pt title with a 16-pt image gives 40 + 30 + 16 = 86.
    double width = titleWidth + kFittedTitlePadding;
    if (imageWidth >= 0)
        width += imageWidth;
    return width;
}

QList<QRectF> QZTabStripGeometry::fittedTabs(const QList<double> &widths, double superViewHeight)
{
    const double height = superViewHeight == 0 ? kFittedDefaultHeight : superViewHeight;
    QList<QRectF> frames;
    frames.reserve(widths.size());
    double x = 0;
    for (double width : widths) {
        frames.append(QRectF(x, 0, width, height));
        x += width;
    }
    return frames;
}

QRectF QZTabStripGeometry::rightSeparator(const QRectF &tab)
{
    return QRectF(tab.x() + tab.width() - kSeparatorWidth, tab.y(), kSeparatorWidth, tab.height());
}

QRectF QZTabStripGeometry::leftSeparator(const QRectF &tab)
{
    return QRectF(tab.x(), tab.y(), kSeparatorWidth, tab.height());
}

QRectF QZTabStripGeometry::topSeparator(const QRectF &tab)
{
    // y grows upwards here: the top edge is at y + height.
    return QRectF(tab.x(), tab.y() + tab.height() - kSeparatorWidth, tab.width(), kSeparatorWidth);
}

} // namespace qz
