#pragma once

#include <QList>
#include <QRectF>
#include <QSizeF>

namespace qz {

// Where a tab strip puts its tabs and separators, measured from the strip's
// bottom left with y up. The widget maps the result once through
// QZFlipGeometry and re-runs it on resize.
class QZTabStripGeometry
{
public:
    QZTabStripGeometry() = delete;

    static constexpr double kVerticalTabHeight = 64;
    static constexpr double kFittedTitlePadding = 30;
    static constexpr double kFittedDefaultHeight = 32;
    static constexpr double kSeparatorWidth = 1;

    // Equal tabs side by side with gap points between neighbours, each
    // (width - (n - 1) * gap) / n wide and the strip's full height.
    static QList<QRectF> equalTabs(int count, const QSizeF &strip, double gap);
    // Tabs of the strip's width and 64 pt high, tab 0 at the top.
    static QList<QRectF> verticalTabs(int count, const QSizeF &strip);

    // A title-fitted tab: its title's width plus 30, plus the image view's
    // width when the tab has an image (imageWidth < 0 means none).
    static double fittedTabWidth(double titleWidth, double imageWidth);
    // Title-fitted tabs in a row from x = 0 with no gap, superViewHeight high
    // (32 pt when it is 0).
    static QList<QRectF> fittedTabs(const QList<double> &widths, double superViewHeight);

    // 1-pt lines along a tab's right, left and top edge.
    static QRectF rightSeparator(const QRectF &tab);
    static QRectF leftSeparator(const QRectF &tab);
    static QRectF topSeparator(const QRectF &tab);
    // Equal tabs with a gap are outlined on three sides each; otherwise only
    // tab 0 gets a left line besides every tab's right one.
    static bool outlinesEveryTab(bool equalTabs, double gap) { return equalTabs && gap != 0; }
};

} // namespace qz
