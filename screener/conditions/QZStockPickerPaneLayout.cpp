/*
 * Works out what a condition pane shows in its tab titles and how tall its scrolling document must
 * be, from counts and window sizes alone.
 */
#include "screener/conditions/QZStockPickerPaneLayout.h"

#include <algorithm>

namespace qz {

QStringList QZStockPickerPaneLayout::tabTitles(qint64 fundamentalCount, qint64 technicalCount)
{
    auto title = [](const char *name, qint64 count) {
        const QString text = QString::fromUtf8(name);
        // A count of 3 gives "基本面(3)"; 0 or less leaves the bare name.
        return count > 0 ? QStringLiteral("%1(%2)").arg(text).arg(count) : text;
    };
    return {title("基本面", fundamentalCount), title("技术面", technicalCount),
            title("全部", fundamentalCount + technicalCount)};
}

double QZStockPickerPaneLayout::minimumHeight(qint64 tabIndex) const
{
    switch (tabIndex) {
    case 0:
        return fundamentalHeight;
    case 1:
        return technicalHeight;
    case 2:
        return allHeight;
    default:
        return 0;
    }
}

double QZStockPickerPaneLayout::documentHeight(qint64 tabIndex, double mainWindowHeight,
                                               double screenVisibleHeight) const
{
    const double windowHeight = mainWindowHeight < kSmallestWindowHeight ? screenVisibleHeight : mainWindowHeight;
    // With the US layout on tab 0, a 900 high window gives max(687, 657) = 687, an 800 high one
    // max(587, 657) = 657.
    return std::max(windowHeight - kChromeHeight, minimumHeight(tabIndex));
}

} // namespace qz
