#pragma once

#include "session/records/DelayTimeModel.h"
#include "session/records/QZStockItem.h"

#include <QPoint>
#include <QRect>
#include <QSize>

#include <functional>

// The list window's hover chart without its window: the chart's stock
// changes at most once a debounce after the mouse enters a row, and the
// chart closes a while after the mouse leaves the rows unless it enters
// another first. Times come from the shared clock and scheduler. Main
// thread only.
class QZListWinHoverLogic
{
public:
    static constexpr double kDebounceSeconds = 0.1;
    static constexpr double kCloseSeconds = 0.5;
    // The right end of a row, over the price and change, opens no chart.
    static constexpr int kNoHoverRightWidth = 124;

    struct View
    {
        // The chart shows the stock (and its window opens if closed).
        std::function<void(const QZStockItem &stock)> resetHoverItem;
        std::function<void()> closeHoverWindow;
    };

    explicit QZListWinHoverLogic(View view) : m_view(std::move(view)) {}

    // The mouse entered a row at x of a row that wide. False when it opens
    // nothing (the right end, a scrolling list).
    bool mouseIn(const QZStockItem &stock, int x, int rowWidth, bool scrolling);
    void mouseOut();
    // The window went away: nothing pending stays.
    void cancel();

    bool stockPending() const { return m_delayHover.isDelaying(); }
    bool closePending() const { return m_delayCloseWin.isDelaying(); }

    // Where the chart's window goes for a row (screen coordinates, y down):
    // its right edge on the row's left edge, or beside the row's right edge
    // when that would leave the screen's left edge; centred on the row.
    static QPoint hoverTopLeft(const QRect &rowOnScreen, const QSize &hoverSize, int screenLeft = 0);

private:
    static qint64 nowMs();

    View m_view;
    DelayTimeModel m_delayHover;
    DelayTimeModel m_delayCloseWin;
};
