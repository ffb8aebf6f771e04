/*
 * Works out, from plain numbers and codes, where a key moves the search list, what a ranking or
 * block entry opens and where the pop-up lies. The key methods answer alike: a default
 * QZMainSearchMove means stay put, and qzMainSearchTo() fills in a real move. Nothing is stored
 * between calls.
 */
#include "shell/mainwindow/QZMainSearchRules.h"

#include "common/CommonTools.h"

#include <algorithm>

namespace qz {

namespace {

QZMainSearchMove qzMainSearchTo(int row, QZMainSearchMove::Scroll scroll, double dy = 0)
{
    QZMainSearchMove move;
    move.moves = true;
    move.row = row;
    move.scroll = scroll;
    move.dy = dy;
    return move;
}

} // namespace

QZMainSearchMove QZMainSearchRules::moveUp(int row, int count)
{
    if (row <= 0 || row >= count)
        return {};
    return qzMainSearchTo(row - 1, QZMainSearchMove::Scroll::RowToVisible);
}

QZMainSearchMove QZMainSearchRules::moveDown(int row, int count)
{
    if (row < 0 || row + 1 >= count)
        return {};
    return qzMainSearchTo(row + 1, QZMainSearchMove::Scroll::RowToVisible);
}

QZMainSearchMove QZMainSearchRules::pageDown(int row, int count)
{
    // In an empty list count - 1 is -1, so row 0 is refused too, and below this test last is at
    // least 0.
    if (row < 0 || row > count - 1)
        return {};
    const int last = count - 1;
    // With 30 rows, row 5 goes to 16 by offset; row 20 would reach 31, past 29, so it goes to 29
    // and the list to its bottom.
    if (row + kPageRows <= last)
        return qzMainSearchTo(row + kPageRows, QZMainSearchMove::Scroll::ByOffset, kPageOffset);
    return qzMainSearchTo(last, QZMainSearchMove::Scroll::ToBottom);
}

QZMainSearchMove QZMainSearchRules::pageUp(int row, int count)
{
    if (row < 0 || row > count - 1)
        return {};
    const int last = count - 1;
    const bool fromLast = row == last;
    // Of 30 rows, the last, 29, goes up 21 to 8 with an offset of -215, while row 28 goes up 11 to
    // 17 with -220.
    const int step = fromLast ? kPageUpFromLastRows : kPageRows;
    if (row - step < 0)
        return qzMainSearchTo(0, QZMainSearchMove::Scroll::ToTop);
    return qzMainSearchTo(row - step, QZMainSearchMove::Scroll::ByOffset,
                          -(fromLast ? kPageUpFromLastOffset : kPageOffset));
}

QZMainSearchJump QZMainSearchRules::rankingJump(qint64 listCode)
{
    QZMainSearchJump jump;
    if (listCode >= 1 && listCode <= 9) {
        jump.reload = QZMainSearchJump::Reload::Market;
        jump.firstMenu = 1;
        jump.secondMenu = int(listCode);
    } else if (listCode >= kWarrantFirst && listCode <= kWarrantLast) {
        jump.reload = QZMainSearchJump::Reload::Strategy;
    } else if (listCode >= kUSFirst && listCode <= kUSLast) {
        jump.reload = QZMainSearchJump::Reload::Market;
        jump.firstMenu = 2;
        // Counts from 1: kUSFirst gives 1 and kUSLast 9, whereas the A-share branch below counts
        // from 0 and gives 0 to 7.
        jump.secondMenu = int(listCode - (kUSFirst - 1));
    } else if (listCode >= kAShareFirst && listCode <= kAShareLast) {
        jump.reload = QZMainSearchJump::Reload::Market;
        jump.firstMenu = 3;
        jump.secondMenu = int(listCode - kAShareFirst);
    }
    return jump;
}

QZMainSearchJump QZMainSearchRules::blockJump(const QString &dataType)
{
    qint64 market = 0;
    qint64 stockType = 0;
    CommonTools::judgeMarket(&market, &stockType, dataType);
    QZMainSearchJump jump;
    jump.firstMenu = market == 0 ? 1 : 2;
    jump.secondMenu = stockType == 6 ? 8 : 9;
    return jump;
}

int QZMainSearchRules::popHeight(int rowCount, double rowHeight)
{
    if (rowCount <= 0)
        return kPopEmptyHeight;
    // Rows of 40 give 200 for five, but six make 240 and are held at 225; a fraction is cut off.
    return int(std::min(double(kPopHeight), rowCount * rowHeight));
}

QPoint QZMainSearchRules::popTopLeft(const QRect &searchBoxOnScreen, bool fullScreen,
                                     int contentTopOnScreen)
{
    const int x = searchBoxOnScreen.left();
    if (fullScreen)
        return QPoint(x, contentTopOnScreen - kFullScreenLift);
    return QPoint(x, searchBoxOnScreen.top() + searchBoxOnScreen.height());
}

} // namespace qz
