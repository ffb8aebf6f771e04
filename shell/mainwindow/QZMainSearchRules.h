#pragma once

#include <QPoint>
#include <QRect>
#include <QString>

namespace qz {

// Where a key of the main window's search box moves the highlighted match
// and how the list scrolls with it.
struct QZMainSearchMove
{
    enum class Scroll { None, RowToVisible, ByOffset, ToBottom, ToTop };

    bool moves = false;
    int row = -1;
    Scroll scroll = Scroll::None;
    // For ByOffset: added to the visible origin's y (y down).
    double dy = 0;
};

// Where a ranking entry or a block of the search opens.
struct QZMainSearchJump
{
    enum class Reload { None, Market, Strategy };

    Reload reload = Reload::None;
    int firstMenu = 1;
    int secondMenu = 0;
};

// The search box's rules in plain numbers, without views.
class QZMainSearchRules
{
public:
    static constexpr int kPageRows = 11;
    static constexpr int kPageUpFromLastRows = 21;
    static constexpr double kPageOffset = 220;
    static constexpr double kPageUpFromLastOffset = 215;
    static constexpr int kPopWidth = 264;
    static constexpr int kPopHeight = 225;
    // The height of the list's "无匹配股票" line.
    static constexpr int kPopEmptyHeight = 50;
    static constexpr int kFullScreenLift = 8;

    // List codes of the ranking entries: four characters read from the most
    // significant byte.
    static constexpr qint64 kWarrantFirst = 0x57726E74; // "Wrnt"
    static constexpr qint64 kWarrantLast = 0x57726E77;  // "Wrnw"
    static constexpr qint64 kUSFirst = 0x55534155;      // "USAU"
    static constexpr qint64 kUSLast = 0x5553415D;
    static constexpr qint64 kAShareFirst = 0x48534C49;
    static constexpr qint64 kAShareLast = 0x48534C50; // "HSLP"

    static constexpr const char *kRankingSortKey = "highAndLowLimited";
    static constexpr const char *kRankingSortOrder = "DESC";

    static QZMainSearchMove moveUp(int row, int count);
    static QZMainSearchMove moveDown(int row, int count);
    static QZMainSearchMove pageDown(int row, int count);
    static QZMainSearchMove pageUp(int row, int count);

    static QZMainSearchJump rankingJump(qint64 listCode);
    // A Hong Kong block opens on page 1, others on 2; industries on list 8,
    // concepts on 9.
    static QZMainSearchJump blockJump(const QString &dataType);

    // The pop-up's top-left in screen coordinates (y down): under the box's
    // bottom-left, or in full screen 8 points above the content's top.
    static QPoint popTopLeft(const QRect &searchBoxOnScreen, bool fullScreen, int contentTopOnScreen);
    // The pop-up's height for the rows the list shows: as tall as they are,
    // at most kPopHeight; no rows, the no-match line.
    static int popHeight(int rowCount, double rowHeight);
};

} // namespace qz
