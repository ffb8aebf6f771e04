#pragma once

#include <QRectF>
#include <QStringList>

namespace qz {

// The numbers of a condition pane, apart from its widgets: the tab titles
// with their counts, the scrolling document's height and the two page frames
// of the all-aspects page (measured from the bottom left).
struct QZStockPickerPaneLayout
{
    static constexpr double kDocumentWidth = 270;
    // Taken from the window's height for the tab strip and the owner's bars.
    static constexpr double kChromeHeight = 213;
    // Below it the window is not the main window yet: the screen counts.
    static constexpr double kSmallestWindowHeight = 500;
    static constexpr double kFundamentalYInAllAspects = 544;

    double fundamentalHeight; // the minimum content height of 基本面
    double technicalHeight;   // of 技术面
    double allHeight;         // of 全部

    static QZStockPickerPaneLayout hongKong() { return {586, 555, 1130}; }
    static QZStockPickerPaneLayout unitedStates() { return {657, 555, 1201}; }

    // "基本面(f)", "技术面(t)", "全部(f+t)", each without a count of 0.
    static QStringList tabTitles(qint64 fundamentalCount, qint64 technicalCount);

    double minimumHeight(qint64 tabIndex) const;
    // No main window is a height of 0.
    double documentHeight(qint64 tabIndex, double mainWindowHeight, double screenVisibleHeight) const;

    QRectF fundamentalFrameInAllAspects() const
    {
        return {0, kFundamentalYInAllAspects, kDocumentWidth, fundamentalHeight};
    }
    QRectF technicalFrameInAllAspects() const { return {0, 0, kDocumentWidth, technicalHeight}; }
};

} // namespace qz
