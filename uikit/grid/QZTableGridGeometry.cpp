/*
 * Works out where columns, rows and cells lie, and which of them a point, a rectangle or the
 * visible area meets. The setters store the numbers; setColumns also sums the widths, so a
 * column's rectangle is a lookup, while a row's is a multiple of the row height. Hit tests and
 * ranges are built on these rectangles, scanning columns and leaving rows to firstRowWhere. The
 * grid methods shift the content answers by the visible origin and the header height.
 */
#include "uikit/grid/QZTableGridGeometry.h"

#include <algorithm>
#include <cmath>

namespace qz {

void QZTableGridGeometry::setColumns(qint64 numberOfColumns, qint64 numberOfFreezedColumns,
                                     const std::vector<double> &widths)
{
    m_columns = std::max<qint64>(0, numberOfColumns);
    // More frozen columns than columns would draw columns that do not exist.
    m_frozen = std::clamp<qint64>(numberOfFreezedColumns, 0, m_columns);
    // One entry more than the columns holds the filler's width, and m_starts has one more again
    // for the total. Two columns of 50 and 30 without a filler width give widths 50, 30, 0 and
    // starts 0, 50, 80, 80.
    const size_t count = static_cast<size_t>(m_columns) + 1;
    m_widths.assign(count, 0.0);
    m_starts.assign(count + 1, 0.0);
    for (size_t c = 0; c < count; ++c) {
        m_widths[c] = c < widths.size() ? static_cast<double>(static_cast<float>(widths[c])) : 0.0;
        m_starts[c + 1] = m_starts[c] + m_widths[c];
    }
}

void QZTableGridGeometry::setRows(qint64 numberOfRows, double rowHeight)
{
    m_rows = std::max<qint64>(0, numberOfRows);
    m_rowHeight = rowHeight;
}

double QZTableGridGeometry::widthForColumn(qint64 column) const
{
    // The column equal to m_columns is valid: it is the filler. The empty test covers calls made
    // before setColumns.
    if (column < 0 || column > m_columns || m_widths.empty())
        return 0;
    return m_widths[static_cast<size_t>(column)];
}

QRectF QZTableGridGeometry::rectOfColumn(qint64 column) const
{
    if (column < 0 || column > m_columns || m_widths.empty())
        return QRectF();
    double x = m_starts[static_cast<size_t>(column)];
    // Frozen columns move along with the scroll, which gridX takes off again. With the visible x
    // at 100, a frozen column starting at 50 lies at 150 in the content and at 50 in the grid.
    if (column < m_frozen)
        x += m_visible.x();
    return QRectF(x, 0, m_widths[static_cast<size_t>(column)], m_frameSize.height());
}

QRectF QZTableGridGeometry::rectOfRow(qint64 row) const
{
    // The row is not checked against m_rows; firstRowWhere keeps its own calls within range.
    return QRectF(0, static_cast<double>(row) * m_rowHeight, m_frameSize.width(), m_rowHeight);
}

QRectF QZTableGridGeometry::frameOfCell(qint64 column, qint64 row) const
{
    const QRectF c = rectOfColumn(column);
    const QRectF r = rectOfRow(row);
    return QRectF(c.x(), r.y(), c.width(), r.height());
}

QRectF QZTableGridGeometry::freezedRect() const
{
    // Returning here also keeps m_starts from being read before setColumns has filled it.
    if (m_frozen <= 0)
        return QRectF(0, 0, 0, 0);
    return QRectF(m_visible.x(), 0, m_starts[static_cast<size_t>(m_frozen)], m_frameSize.height());
}

qint64 QZTableGridGeometry::columnAtPoint(const QPointF &point) const
{
    // Frozen columns come first in the scan, so they win over the scrolled columns they cover.
    for (qint64 c = 0; c < m_columns; ++c) {
        if (containsPoint(rectOfColumn(c), point))
            return c;
    }
    return NotFound;
}

bool QZTableGridGeometry::rowsAreRegular() const
{
    return m_rowHeight > 0 && std::isfinite(m_rowHeight);
}

// The guess only chooses where the walk starts; the predicate decides the answer, and it must not
// turn false again once true. For y = 60 and rows of 24 the guess 2.5 starts at row 2, whose
// bottom 72 is past y while row 1's 48 is not, so 2 is returned.
template<typename Pred>
qint64 QZTableGridGeometry::firstRowWhere(qint64 from, double guess, Pred pred) const
{
    if (from >= m_rows)
        return m_rows;
    qint64 r = from;
    // A zero height makes the callers' divisions infinite or NaN; the search then walks from the
    // first row. The guess is compared as a double before the cast, so a huge one cannot overflow
    // qint64.
    if (rowsAreRegular() && std::isfinite(guess)) {
        const double g = std::floor(guess);
        if (g >= static_cast<double>(m_rows))
            r = m_rows;
        else if (g > static_cast<double>(from))
            r = static_cast<qint64>(g);
    }
    // The guess is off by rounding at most: walk to where the predicate turns.
    while (r > from && pred(r - 1))
        --r;
    while (r < m_rows && !pred(r))
        ++r;
    return r;
}

qint64 QZTableGridGeometry::rowAtPoint(const QPointF &point) const
{
    const double y = point.y();
    // A y on a border goes to the later row: with rows of 24, y = 48 gives row 2. The
    // containsPoint test below then rejects points above row 0 or outside the width.
    const qint64 r =
        firstRowWhere(0, y / m_rowHeight, [&](qint64 row) { return rectOfRow(row).bottom() > y; });
    if (r < m_rows && containsPoint(rectOfRow(r), point))
        return r;
    return NotFound;
}

QZTableGridDrawRange QZTableGridGeometry::drawRange() const
{
    QZTableGridDrawRange range;
    range.firstFrezdCol = NotFound;
    range.firstColumn = NotFound;
    range.firstRow = NotFound;
    // The last indexes start at the end of their group and stay there if no column or row is found
    // for the far edge. For an empty group they are 0, so the first index must be checked before
    // the last is used.
    range.lastFrezdCol = m_frozen > 0 ? m_frozen - 1 : 0;
    range.lastColumn = m_columns > 0 ? m_columns - 1 : 0;
    range.lastRow = m_rows > 0 ? m_rows - 1 : 0;

    const QRectF frozen = m_frozen > 0 ? intersection(freezedRect(), m_visible) : QRectF(0, 0, 0, 0);

    // Closed extents: an edge on a border belongs to the earlier column.
    auto scanColumns = [this](qint64 begin, qint64 end, double left, double right, qint64 &first,
                              qint64 &last) {
        for (qint64 c = begin; c < end; ++c) {
            const QRectF rect = rectOfColumn(c);
            const double lo = rect.x();
            const double hi = rect.x() + rect.width();
            if (first == NotFound) {
                if (lo <= left && left <= hi)
                    first = c;
                continue;
            }
            if (lo <= right && right <= hi) {
                last = c;
                break;
            }
        }
    };
    scanColumns(0, m_frozen, frozen.left(), frozen.right(), range.firstFrezdCol, range.lastFrezdCol);

    // Nothing remains when the frozen columns fill the visible width, and firstColumn stays
    // NotFound.
    const double remaining = m_visible.right() - frozen.right();
    if (remaining > 0 && m_frozen < m_columns) {
        // With 0 to 200 visible, a frozen column of 50 and then columns of 30, 40 and 100, the
        // scan runs from 50 to 200: column 1 holds the left edge and column 3 the right.
        const double start = std::min(frozen.right(), m_visible.right());
        scanColumns(m_frozen, m_columns, start, start + remaining, range.firstColumn, range.lastColumn);
    }

    if (m_rows > 0) {
        const double top = m_visible.top();
        const double bottom = m_visible.bottom();
        const qint64 first =
            firstRowWhere(0, top / m_rowHeight, [&](qint64 r) { return rectOfRow(r).bottom() >= top; });
        // Fails when the visible rectangle starts above row 0, which leaves firstRow at NotFound.
        if (first < m_rows && rectOfRow(first).top() <= top) {
            range.firstRow = first;
            const qint64 last = firstRowWhere(first + 1, bottom / m_rowHeight,
                                              [&](qint64 r) { return rectOfRow(r).bottom() >= bottom; });
            if (last < m_rows && rectOfRow(last).top() <= bottom)
                range.lastRow = last;
        }
    }
    return range;
}

qint64 QZTableGridGeometry::firstRowBelowVisibleTop() const
{
    // Strict, unlike drawRange: with rows of 24 and the top at 48, this gives row 2, while
    // drawRange starts at row 1, whose bottom touches the edge.
    const double top = m_visible.top();
    return firstRowWhere(0, top / m_rowHeight, [&](qint64 r) { return rectOfRow(r).bottom() > top; });
}

QRectF QZTableGridGeometry::headerRectOfColumn(qint64 column) const
{
    QRectF rect = rectOfColumn(column);
    rect.setHeight(kHeaderHeight);
    return rect;
}

QRectF QZTableGridGeometry::headerRectOfRow(qint64 row) const
{
    QRectF rect = rectOfRow(row);
    // With no width, containsPoint finds no point in it.
    rect.setWidth(0);
    return rect;
}

double QZTableGridGeometry::gridX(double contentX) const
{
    return contentX - m_visible.x();
}

double QZTableGridGeometry::gridY(double contentY) const
{
    // Content y 60 with the visible y at 40 lands at 45, below the 25 of the header. gridToContent
    // must stay the exact inverse.
    return contentY - m_visible.y() + kHeaderHeight;
}

QPointF QZTableGridGeometry::contentToGrid(const QPointF &point) const
{
    return QPointF(gridX(point.x()), gridY(point.y()));
}

QPointF QZTableGridGeometry::gridToContent(const QPointF &point) const
{
    return QPointF(point.x() + m_visible.x(), point.y() - kHeaderHeight + m_visible.y());
}

QRectF QZTableGridGeometry::gridRectOfColumn(qint64 column) const
{
    const QRectF rect = rectOfColumn(column);
    // The column starts at the grid's top, header included, so gridColumnAtPoint also answers for
    // points in the header.
    return QRectF(gridX(rect.x()), 0, rect.width(), std::min(rect.height() + kHeaderHeight, m_gridSize.height()));
}

QRectF QZTableGridGeometry::gridRectOfRow(qint64 row) const
{
    const QRectF rect = rectOfRow(row);
    return QRectF(0, gridY(rect.y()), rect.width(), rect.height());
}

QRectF QZTableGridGeometry::gridFrameOfCell(qint64 column, qint64 row) const
{
    const QRectF rect = frameOfCell(column, row);
    return QRectF(gridX(rect.x()), gridY(rect.y()), rect.width(), rect.height());
}

QRectF QZTableGridGeometry::gridHeaderRectOfColumn(qint64 column) const
{
    const QRectF rect = headerRectOfColumn(column);
    return QRectF(gridX(rect.x()), rect.y(), rect.width(), rect.height());
}

QRectF QZTableGridGeometry::gridHeaderRectOfRow(qint64 row) const
{
    const QRectF rect = headerRectOfRow(row);
    return QRectF(rect.x(), gridY(rect.y()), rect.width(), rect.height());
}

QRectF QZTableGridGeometry::gridVisibleRect() const
{
    return QRectF(gridX(m_visible.x()), gridY(m_visible.y()), m_visible.width(), m_visible.height());
}

qint64 QZTableGridGeometry::gridColumnAtPoint(const QPointF &point) const
{
    for (qint64 c = 0; c < m_columns; ++c) {
        if (containsPoint(gridRectOfColumn(c), point))
            return c;
    }
    return NotFound;
}

qint64 QZTableGridGeometry::gridRowAtPoint(const QPointF &point) const
{
    const double y = point.y();
    // Undoes gridY to get a row number; the predicate then tests grid rectangles, so rounding in
    // the guess does no harm.
    const double guess = (y - kHeaderHeight + m_visible.y()) / m_rowHeight;
    const qint64 r = firstRowWhere(0, guess, [&](qint64 row) { return gridRectOfRow(row).bottom() > y; });
    if (r < m_rows && containsPoint(gridRectOfRow(r), point))
        return r;
    return NotFound;
}

QZTableGridRowRange QZTableGridGeometry::gridRowsInRect(const QRectF &rect) const
{
    const QZTableGridRowRange none{NotFound, 0};
    if (m_rows <= 0)
        return none;
    const double top = rect.top();
    const double bottom = rect.bottom();
    const double offset = -kHeaderHeight + m_visible.y();
    const qint64 first =
        firstRowWhere(0, (top + offset) / m_rowHeight, [&](qint64 r) { return gridRectOfRow(r).bottom() > top; });
    // Also catches an empty rect and one beside the rows.
    if (first >= m_rows || !intersects(gridRectOfRow(first), rect))
        return none;
    // Rows from `first` on share its x test and pass the top test; the walk
    // stops at the first that misses, which the range keeps.
    const qint64 stop = firstRowWhere(first, (bottom + offset) / m_rowHeight,
                                      [&](qint64 r) { return gridRectOfRow(r).top() >= bottom; });
    // With rows of 24, no scroll and a rect from y 25 to 73, first is 0 and stop is 2, whose top
    // is at 73, so the length is 3. Without a stop the range ends at the last row.
    const qint64 end = stop < m_rows ? stop : m_rows - 1;
    return QZTableGridRowRange{first, end - first + 1};
}

bool QZTableGridGeometry::containsPoint(const QRectF &rect, const QPointF &point)
{
    // Leaving out the right and bottom edges gives a point on a shared border to one neighbour
    // only.
    return point.x() >= rect.left() && point.x() < rect.right() && point.y() >= rect.top()
        && point.y() < rect.bottom();
}

bool QZTableGridGeometry::intersects(const QRectF &a, const QRectF &b)
{
    // The comparisons below would accept a zero-width rectangle lying inside another.
    if (a.width() <= 0 || a.height() <= 0 || b.width() <= 0 || b.height() <= 0)
        return false;
    return a.left() < b.right() && b.left() < a.right() && a.top() < b.bottom() && b.top() < a.bottom();
}

QRectF QZTableGridGeometry::intersection(const QRectF &a, const QRectF &b)
{
    // Rectangles that only touch count as apart, so the result has no leftover position: its right
    // edge is 0, which drawRange reads.
    if (a.right() <= b.left() || b.right() <= a.left() || a.bottom() <= b.top() || b.bottom() <= a.top())
        return QRectF(0, 0, 0, 0);
    const double left = std::max(a.left(), b.left());
    const double top = std::max(a.top(), b.top());
    return QRectF(left, top, std::min(a.right(), b.right()) - left, std::min(a.bottom(), b.bottom()) - top);
}

} // namespace qz
