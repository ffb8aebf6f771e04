/*
 * Holds the loaded ticks and a window into them that is shown as a grid, column by column. A first
 * answer replaces the list and puts the window at its end; scrolling moves the window towards the
 * front and reports when more ticks are wanted, which the next answer then puts before the others.
 * resetForMarket() sets the column count that the scrolling arithmetic divides by.
 */
#include "quote/ticks/QZPreDealDetailPageModel.h"

#include "quote/ticks/QZDetailPageCell.h"

#include <cmath>

namespace qz {

void QZPreDealDetailPageModel::resetForMarket(qint64 markType, double viewHeight)
{
    m_markType = markType;
    m_columnCount = markType == 0 ? 4 : 5;
    m_currentSize = QSizeF(markType == 0 ? 851 : 1060, viewHeight - 100);
    // Were this left true, the next answer would take the load-more path, which does not set the
    // window count, and the emptied grid would stay blank.
    m_isLoadMore = false;
    clearEqualPrice();
    clear();
}

double QZPreDealDetailPageModel::contentHeight() const
{
    // Whole rows only: 43 ticks in 4 columns count as 10 rows.
    return kRowHeight * double(m_dataArray.size() / m_columnCount);
}

void QZPreDealDetailPageModel::clear()
{
    m_dataArray.clear();
    m_windowStart = 0;
    m_windowCount = 0;
}

const TickRecord *QZPreDealDetailPageModel::tickAt(int column, int row) const
{
    // A row past the column's end is refused, as its index would land in the next column.
    if (column < 0 || row < 0 || row >= kRows)
        return nullptr;
    const int index = column * kRows + row;
    if (index >= m_windowCount)
        return nullptr;
    return &m_dataArray.at(m_windowStart + index);
}

void QZPreDealDetailPageModel::applyAnswer(const QList<TickRecord> &ticks, qint32 offset,
                                           const QString &preClosePrice)
{
    m_oldOffSet = QString::number(offset);
    m_preClosePrice = preClosePrice;
    if (m_isLoadMore) {
        // The window keeps its ticks, now further from the front.
        m_dataArray = ticks + m_dataArray;
        m_windowStart += int(ticks.size());
    } else {
        m_dataArray = ticks;
        const int count = int(m_dataArray.size());
        m_windowCount = std::min(count, windowSize());
        m_windowStart = count - m_windowCount;
    }
    if (m_markType != 0 && !m_dataArray.isEmpty()) {
        m_oldTime = m_dataArray.constFirst().time;
        m_oldTradeNumber = m_dataArray.constFirst().tradeNumber;
    }
}

bool QZPreDealDetailPageModel::scrolled(double y, double visibleHeight)
{
    const int count = int(m_dataArray.size());
    const qint64 rows = count / m_columnCount;
    const double gap = (kRowHeight * double(rows) - visibleHeight) - y;
    const qint64 p = std::max<qint64>(0, qint64(std::lround(float(y / kRowHeight))));
    const int w = windowSize();
    // Counted in ticks back from the list's end: 3 rows scrolled in 4 columns put the window's end
    // 12 ticks before it.
    const qint64 end = p * m_columnCount + w;
    if (count > end) {
        m_windowStart = int(count - end);
        m_windowCount = w;
    }
    if (gap != 0.0)
        return false;
    // A count that is a whole multiple of the pull size may have more behind it; any remainder
    // means the front is reached, so the window moves there.
    if (count > 0 && count % kPullSize == 0) {
        if (m_markType == 1)
            return false;
        m_isLoadMore = true;
        return true;
    }
    m_windowStart = 0;
    m_windowCount = std::min(count, w);
    return false;
}

void QZPreDealDetailPageModel::setEqualPrice(const QString &price)
{
    m_equalPrice = price;
    m_searchEqualPrice = true;
}

void QZPreDealDetailPageModel::clearEqualPrice()
{
    m_searchEqualPrice = false;
    m_equalPrice = QStringLiteral("");
}

bool QZPreDealDetailPageModel::isHighlighted(const TickRecord &tick) const
{
    // Prices are compared as texts, so "10.5" does not match "10.50".
    return m_searchEqualPrice && tick.price == m_equalPrice;
}

void QZPreDealDetailPageModel::configCell(QZDetailPageCell &cell, int column, int row) const
{
    const TickRecord *tick = tickAt(column, row);
    cell.setMarketType(m_markType);
    cell.setPreClosePrice(m_preClosePrice);
    cell.setModel(tick);
    cell.setHighlighted(tick && isHighlighted(*tick));
}

} // namespace qz
