/*
 * Keeps the names and the selected position in step and computes the strip's geometry without
 * touching a widget. add, close and rename change the list and return what the caller must mirror
 * on screen, or nothing when refused. The layout functions are static and depend only on their
 * arguments, so they can be called again at each resize.
 */
#include "trade/cards/QZTradeTabLogic.h"

#include <cmath>

std::optional<QString> QZTradeTabLogic::nextCardName(const QStringList &names, qint64 defCards)
{
    if (defCards < 0 || names.size() < defCards)
        return std::nullopt;
    // The new tab counts; its own title is the bare pattern, so one of the
    // candidates is always free.
    const qint64 tabs = names.size() + 1;
    const QStringList custom = names.mid(int(defCards));
    // With two fixed cards followed by 自定义1 and 自定义3, n runs from 1 to 3 and stops at 自定义2, so
    // gaps are filled first.
    for (qint64 n = 1; n <= tabs - defCards; ++n) {
        const QString candidate = kNewCardTitle + QString::number(n);
        if (!custom.contains(candidate))
            return candidate;
    }
    return std::nullopt;
}

bool QZTradeTabLogic::click(qint64 position)
{
    if (position == m_selectIndex)
        return false;
    m_selectIndex = position;
    return true;
}

std::optional<qint64> QZTradeTabLogic::add()
{
    const std::optional<QString> name = nextCardName(m_names, m_defCards);
    if (!name)
        return std::nullopt;
    m_names.append(*name);
    m_selectIndex = count() - 1;
    return m_selectIndex;
}

std::optional<QZTradeTabLogic::Closed> QZTradeTabLogic::close(qint64 position)
{
    if (!isCustom(position))
        return std::nullopt;
    m_names.removeAt(int(position));
    // Of five cards, closing selected 3 keeps 3, now the next card; closing selected 4 selects 3;
    // closing 2 while 4 is selected gives 3. With no fixed cards, closing the last one leaves -1.
    if (m_selectIndex == position) {
        if (position >= count())
            m_selectIndex = position - 1;
    } else if (m_selectIndex > position) {
        --m_selectIndex;
    }
    return Closed{m_selectIndex, position};
}

bool QZTradeTabLogic::rename(qint64 position, const QString &name)
{
    if (!isCustom(position) || name.isEmpty())
        return false;
    // Duplicate names are accepted.
    m_names[int(position)] = name;
    return true;
}

QZTradeTabLogic::Layout QZTradeTabLogic::layout(const QSizeF &strip, qint64 n, const QSizeF &addSize)
{
    Layout out;
    const double W = strip.width();
    const double H = std::trunc(strip.height());
    // For W 720, four tabs leave 720 - 630 - 80 = 10 and keep their 150; five leave -140 and
    // shrink.
    const float slack = float(W - (kTabWidth * double(n) + addSize.width()) - kToggleArea);
    // Zero tabs must take this branch, since the other divides by n.
    if (slack >= 0 || n <= 0) {
        out.addButton = QRectF(kTabWidth * double(n), 0, addSize.width(), addSize.height());
        for (qint64 i = 0; i < n; ++i)
            out.tabs.append(QRectF(kTabWidth * double(i), 0, kTabWidth, H));
    } else {
        // The tabs share the room left of the add button, however narrow.
        const float w = float((W - addSize.width() - kToggleArea) / double(n));
        for (qint64 i = 0; i < n; ++i) {
            const float x = float(i) * w;
            // Cutting position and width separately can leave a 1-pt gap: at 101.67 wide, tab 1
            // ends at 202 and tab 2 starts at 203.
            out.tabs.append(QRectF(std::trunc(x), 0, std::trunc(w), H));
        }
        out.addButton = QRectF(W - addSize.width() - kToggleArea, 0, addSize.width(), addSize.height());
    }
    out.toolBarLine = QRectF(W - kToggleArea, 0, 1, H);
    out.tabBottomLine = QRectF(0, 0, W, 1);
    // Both toggles hang from the strip's top.
    const double top = strip.height() - kToggleSide;
    // For W 720 the toggles start at 682 and 652, right of the line at 640.
    out.toolBarBtn = QRectF(W - kToggleInset - kToggleSide, top, kToggleSide, kToggleSide);
    out.adsorbBtn = QRectF(out.toolBarBtn.left() - kToggleSide, top, kToggleSide, kToggleSide);
    return out;
}

QRectF QZTradeTabLogic::labelFrame(const QSizeF &tab, const QSizeF &text)
{
    const double w = tab.width(), h = tab.height();
    const double tw = text.width(), th = text.height();
    // A 45 wide text in a 150 tab starts at 47. One of 145 still fits the tab but its box does
    // not, so x becomes -2.
    const float x = float(w - tw) >= 0 ? float((w - tw - 10) * 0.5) : 0.0f;
    const float y = float((h - th) * 0.5);
    return QRectF(std::trunc(x), std::trunc(y), std::trunc(tw + 10), std::trunc(th));
}

QRectF QZTradeTabLogic::closeButtonFrame(const QSizeF &tab)
{
    return QRectF(0, (tab.height() - 20) * 0.5, 20, 20);
}
