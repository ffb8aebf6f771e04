#pragma once

#include <QPointF>
#include <QRectF>
#include <QSizeF>
#include <QtGlobal>

#include <limits>
#include <vector>

namespace qz {

// The rows, frozen and scrolling columns a grid's content view draws: closed
// index ranges; a first index of NotFound draws nothing of its group.
struct QZTableGridDrawRange
{
    qint64 firstFrezdCol = 0;
    qint64 lastFrezdCol = 0;
    qint64 firstColumn = 0;
    qint64 lastColumn = 0;
    qint64 firstRow = 0;
    qint64 lastRow = 0;

    friend bool operator==(const QZTableGridDrawRange &, const QZTableGridDrawRange &) = default;
};

// A run of rows: (NotFound, 0) when empty.
struct QZTableGridRowRange
{
    qint64 location = 0;
    qint64 length = 0;

    friend bool operator==(const QZTableGridRowRange &, const QZTableGridRowRange &) = default;
};

// The geometry of a grid in top-left coordinates, from a snapshot of its
// numbers: content-view rectangles and hit tests, the draw range, and the
// same answers in the grid's own coordinates (a 25-pt header above the
// content, which is scrolled by the visible rectangle's origin).
//
// Columns are scanned (a grid has a few dozen); rows are found by arithmetic
// from the row height, then settled with the very per-row test, so every
// answer equals a scan of every row while costing the same for any count.
class QZTableGridGeometry
{
public:
    static constexpr qint64 NotFound = std::numeric_limits<qint64>::max();
    static constexpr double kHeaderHeight = 25.0;

    // Widths of columns 0 to numberOfColumns (one past the last: the filler's
    // width), each kept in single precision.
    void setColumns(qint64 numberOfColumns, qint64 numberOfFreezedColumns, const std::vector<double> &widths);
    void setRows(qint64 numberOfRows, double rowHeight);
    // The content view's size.
    void setFrameSize(const QSizeF &size) { m_frameSize = size; }
    // The visible part of the content, in content coordinates.
    void setVisibleRect(const QRectF &rect) { m_visible = rect; }
    void setGridSize(const QSizeF &size) { m_gridSize = size; }

    qint64 numberOfColumns() const { return m_columns; }
    qint64 numberOfFreezedColumns() const { return m_frozen; }
    qint64 numberOfRows() const { return m_rows; }
    double rowHeight() const { return m_rowHeight; }
    QSizeF frameSize() const { return m_frameSize; }
    QRectF visibleRect() const { return m_visible; }
    QSizeF gridSize() const { return m_gridSize; }

    // Content-view coordinates. Columns 0 to numberOfColumns answer.
    double widthForColumn(qint64 column) const;
    QRectF rectOfColumn(qint64 column) const;
    QRectF rectOfRow(qint64 row) const;
    QRectF frameOfCell(qint64 column, qint64 row) const;
    QRectF freezedRect() const;
    qint64 columnAtPoint(const QPointF &point) const;
    qint64 rowAtPoint(const QPointF &point) const;
    QZTableGridDrawRange drawRange() const;
    // The first row whose rectangle meets the visible rectangle's top or
    // lies below it; numberOfRows when none.
    qint64 firstRowBelowVisibleTop() const;

    // Header-view coordinates (the header scrolls with the content's x).
    QRectF headerRectOfColumn(qint64 column) const;
    QRectF headerRectOfRow(qint64 row) const;

    // Grid coordinates.
    QPointF contentToGrid(const QPointF &point) const;
    QPointF gridToContent(const QPointF &point) const;
    QRectF gridRectOfColumn(qint64 column) const;
    QRectF gridRectOfRow(qint64 row) const;
    QRectF gridFrameOfCell(qint64 column, qint64 row) const;
    QRectF gridHeaderRectOfColumn(qint64 column) const;
    QRectF gridHeaderRectOfRow(qint64 row) const;
    static QRectF gridHeaderRectOfCorner() { return QRectF(0, 0, 0, kHeaderHeight); }
    QRectF gridVisibleRect() const;
    qint64 gridColumnAtPoint(const QPointF &point) const;
    qint64 gridRowAtPoint(const QPointF &point) const;
    QZTableGridRowRange gridRowsInRect(const QRectF &rect) const;

    // Rectangle tests as the grid needs them: containment is half-open,
    // intersection needs a common area (an empty rectangle meets nothing),
    // and a failed intersection is the zero rectangle.
    static bool containsPoint(const QRectF &rect, const QPointF &point);
    static bool intersects(const QRectF &a, const QRectF &b);
    static QRectF intersection(const QRectF &a, const QRectF &b);

private:
    double gridY(double contentY) const;
    double gridX(double contentX) const;
    bool rowsAreRegular() const;
    // The first row r in [from, numberOfRows] (numberOfRows for none) where a
    // predicate false then true over the rows becomes true, starting the
    // search near `guess`.
    template<typename Pred>
    qint64 firstRowWhere(qint64 from, double guess, Pred pred) const;

    qint64 m_columns = 0;
    qint64 m_frozen = 0;
    std::vector<double> m_widths;
    // m_starts[c]: the sum of the widths before column c.
    std::vector<double> m_starts;
    qint64 m_rows = 0;
    double m_rowHeight = 24.0;
    QSizeF m_frameSize;
    QRectF m_visible;
    QSizeF m_gridSize;
};

} // namespace qz
