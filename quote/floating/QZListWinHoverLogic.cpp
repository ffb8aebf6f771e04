/*
 * Turns mouse moves over the rows into delayed calls that show or close the chart. mouseIn() and
 * mouseOut() each keep a start time in their own delay model and wait only for what is left of the
 * delay; entering a row also cancels a pending close. cancel() drops both.
 */
#include "quote/floating/QZListWinHoverLogic.h"

#include "platform/QZClock.h"

qint64 QZListWinHoverLogic::nowMs()
{
    return QZClock::shared()->currentMSecsSinceEpoch();
}

bool QZListWinHoverLogic::mouseIn(const QZStockItem &stock, int x, int rowWidth, bool scrolling)
{
    if (x > rowWidth - kNoHoverRightWidth)
        return false;
    // A close about to happen is dropped: the chart moves to this row.
    m_delayCloseWin.cancelDelayAction();
    if (scrolling)
        return false;
    // The start time is kept while a delay is pending: row A entered at 0 ms, then row B at 40 ms,
    // leaves 0.06 s, so B is due at 100 ms.
    if (!m_delayHover.isDelaying())
        m_delayHover.setDate(nowMs());
    const double elapsed = (nowMs() - m_delayHover.date()) / 1000.0;
    if (elapsed >= kDebounceSeconds) {
        if (m_view.resetHoverItem)
            m_view.resetHoverItem(stock);
        m_delayHover.setDate(nowMs());
        return true;
    }
    // A sweep over several rows shows only the last of them.
    m_delayHover.setBackBlock([this, stock](const QVariant &) {
        if (m_view.resetHoverItem)
            m_view.resetHoverItem(stock);
    });
    m_delayHover.beginDelayAction(kDebounceSeconds - elapsed);
    return true;
}

void QZListWinHoverLogic::mouseOut()
{
    if (!m_delayCloseWin.isDelaying())
        m_delayCloseWin.setDate(nowMs());
    const double elapsed = (nowMs() - m_delayCloseWin.date()) / 1000.0;
    if (elapsed < kCloseSeconds) {
        m_delayCloseWin.setBackBlock([this](const QVariant &) {
            if (m_view.closeHoverWindow)
                m_view.closeHoverWindow();
        });
        m_delayCloseWin.beginDelayAction(kCloseSeconds - elapsed);
        return;
    }
    if (m_view.closeHoverWindow)
        m_view.closeHoverWindow();
    m_delayCloseWin.setDate(nowMs());
}

void QZListWinHoverLogic::cancel()
{
    m_delayHover.cancelDelayAction();
    m_delayCloseWin.cancelDelayAction();
}

QPoint QZListWinHoverLogic::hoverTopLeft(const QRect &row, const QSize &hover, int screenLeft)
{
    // A row at x 300 with a chart 200 wide gives x 100; a row at x 150 would give -50, so the
    // chart goes to the row's right edge.
    int x = row.x() - hover.width();
    if (x < screenLeft)
        x = row.x() + row.width();
    const int top = row.y() + row.height() / 2 - hover.height() / 2;
    return {x, top};
}
