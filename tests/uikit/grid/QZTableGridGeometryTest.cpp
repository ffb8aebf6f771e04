/*
 * Checks the grid's geometry in two ways: random layouts are compared with plain linear scans, and
 * fixed layouts with results worked out by hand. ReferenceScan takes counts, per-item rectangles
 * and rectangle helpers from the geometry under test, so it can only catch errors in the range and
 * hit-test methods; the fixed layouts pin down the rectangles themselves. Both kinds are built by
 * makeGeometry(). Content coordinates ignore scrolling, while grid coordinates start at the
 * visible corner and include the header, 25 high.
 */
#include "uikit/grid/QZTableGridGeometry.h"

#include <gtest/gtest.h>

#include <random>

using qz::QZTableGridDrawRange;
using qz::QZTableGridGeometry;
using qz::QZTableGridRowRange;

namespace {

constexpr qint64 kGeomNF = QZTableGridGeometry::NotFound;

// Literal scans over every column and row, as the grid's rules state them,
// built only on the per-item rectangles.
struct ReferenceScan
{
    // Held by reference, so the geometry has to outlive the scan.
    const QZTableGridGeometry &g;

    QZTableGridDrawRange drawRange() const
    {
        const qint64 C = g.numberOfColumns();
        const qint64 Z = g.numberOfFreezedColumns();
        const qint64 R = g.numberOfRows();
        // First indexes start as NotFound, last ones as the group's final index, or 0 for an empty
        // group. A last index keeps that value when no item is found at the far edge.
        QZTableGridDrawRange d{kGeomNF, Z > 0 ? Z - 1 : 0, kGeomNF, C > 0 ? C - 1 : 0, kGeomNF, R > 0 ? R - 1 : 0};
        const QRectF visible = g.visibleRect();
        // Without frozen columns this is an empty rectangle at x 0, not at the scroll offset, so
        // F.right() is 0 further down.
        const QRectF F =
            Z > 0 ? QZTableGridGeometry::intersection(g.freezedRect(), visible) : QRectF(0, 0, 0, 0);
        for (qint64 c = 0; c < Z; ++c) {
            const QRectF r = g.rectOfColumn(c);
            if (d.firstFrezdCol == kGeomNF) {
                // Both ends count as inside, so an edge that falls on a shared border goes to the
                // earlier column.
                if (r.x() <= F.left() && F.left() <= r.x() + r.width())
                    d.firstFrezdCol = c;
            } else if (r.x() <= F.right() && F.right() <= r.x() + r.width()) {
                d.lastFrezdCol = c;
                break;
            }
        }
        // The width left for scrolling columns. With frozen columns ending at 270 and a view from
        // 120 to 420, 150 remain and the scan looks for 270 and 420. With none frozen it looks for
        // 0 and the visible right edge. If nothing remains, firstColumn stays NotFound.
        const double remaining = visible.right() - F.right();
        if (remaining > 0 && Z < C) {
            const double start = std::min(F.right(), visible.right());
            const double end = start + remaining;
            for (qint64 c = Z; c < C; ++c) {
                const QRectF r = g.rectOfColumn(c);
                // The column taken as first is not tested against the far edge. With widths 500,
                // 100 and 100 and an unscrolled view 300 wide, column 0 is first, no later column
                // holds 300, and lastColumn stays 2.
                if (d.firstColumn == kGeomNF) {
                    if (r.x() <= start && start <= r.x() + r.width())
                        d.firstColumn = c;
                } else if (r.x() <= end && end <= r.x() + r.width()) {
                    d.lastColumn = c;
                    break;
                }
            }
        }
        for (qint64 row = 0; row < R; ++row) {
            const QRectF r = g.rectOfRow(row);
            if (d.firstRow == kGeomNF) {
                if (r.y() <= visible.top() && visible.top() <= r.y() + r.height())
                    d.firstRow = row;
            } else if (r.y() <= visible.bottom() && visible.bottom() <= r.y() + r.height()) {
                d.lastRow = row;
                break;
            }
        }
        return d;
    }

    // Takes content coordinates, while the two lookups after it take grid coordinates.
    qint64 rowAtPoint(const QPointF &p) const
    {
        for (qint64 r = 0; r < g.numberOfRows(); ++r)
            if (QZTableGridGeometry::containsPoint(g.rectOfRow(r), p))
                return r;
        return kGeomNF;
    }

    qint64 gridRowAtPoint(const QPointF &p) const
    {
        for (qint64 r = 0; r < g.numberOfRows(); ++r)
            if (QZTableGridGeometry::containsPoint(g.gridRectOfRow(r), p))
                return r;
        return kGeomNF;
    }

    // Goes up from column 0, and frozen columns have the lowest indexes, so where a frozen column
    // covers a scrolled one the frozen one is returned.
    qint64 gridColumnAtPoint(const QPointF &p) const
    {
        for (qint64 c = 0; c < g.numberOfColumns(); ++c)
            if (QZTableGridGeometry::containsPoint(g.gridRectOfColumn(c), p))
                return c;
        return kGeomNF;
    }

    // The row that ends the scan is counted too, although it does not meet the rectangle. Only
    // when the rows run out first does the count stop at the last row met.
    QZTableGridRowRange gridRowsInRect(const QRectF &rect) const
    {
        const qint64 R = g.numberOfRows();
        if (R == 0)
            return {kGeomNF, 0};
        qint64 first = kGeomNF;
        qint64 last = kGeomNF;
        for (qint64 r = 0; r < R; ++r) {
            const bool meets = QZTableGridGeometry::intersects(g.gridRectOfRow(r), rect);
            if (first == kGeomNF) {
                if (meets)
                    first = last = r;
                continue;
            }
            last = r;
            if (!meets)
                break;
        }
        if (first == kGeomNF)
            return {kGeomNF, 0};
        return {first, last - first + 1};
    }
};

// widths needs one entry more than there are columns, so it must not be empty: {80, 80, 60} makes
// two columns. The extra entry goes to setColumns() but is left out of cellsRight.
QZTableGridGeometry makeGeometry(const std::vector<double> &widths, qint64 frozen, qint64 rows, double rowHeight,
                                 const QRectF &visible)
{
    QZTableGridGeometry g;
    const qint64 columns = static_cast<qint64>(widths.size()) - 1;
    g.setColumns(columns, frozen, widths);
    g.setRows(rows, rowHeight);
    double cellsRight = 0;
    // Each width is narrowed to float before it is added. The random test sums its scroll limit in
    // the same way, so both reach the same right edge to the last bit.
    for (qint64 c = 0; c < columns; ++c)
        cellsRight += static_cast<float>(widths[static_cast<size_t>(c)]);
    // The frame is at least as large as the visible rectangle, even when the cells do not fill it.
    g.setFrameSize(QSizeF(std::max(visible.width(), cellsRight), std::max(visible.height(), rows * rowHeight)));
    g.setVisibleRect(visible);
    g.setGridSize(QSizeF(visible.width(), visible.height() + QZTableGridGeometry::kHeaderHeight));
    return g;
}

} // namespace

TEST(QZTableGridGeometry, ArithmeticAnswersEqualTheFullScans)
{
    // The seed is fixed, so a trial named in a failure comes up again on the next run.
    std::mt19937 rng(20231);
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    const double heights[] = {24.0, 17.3, 1.0 / 3.0, 0.7, 33.333333, 100.1};
    for (int trial = 0; trial < 400; ++trial) {
        const int columns = static_cast<int>(unit(rng) * 25);
        std::vector<double> widths;
        for (int c = 0; c <= columns; ++c)
            widths.push_back(trial % 3 == 0 ? 60.0 : 0.5 + unit(rng) * 140.0);
        // Anything from no column to all of them may be frozen.
        const qint64 frozen = columns > 0 ? static_cast<qint64>(unit(rng) * (columns + 1)) : 0;
        const qint64 rows = static_cast<qint64>(unit(rng) * 400);
        const double rh = trial % 4 == 0 ? heights[trial % 6] : 0.5 + unit(rng) * 50;
        const double vw = 1 + unit(rng) * 1600;
        const double vh = 1 + unit(rng) * 900;
        double cellsRight = 0;
        for (int c = 0; c < columns; ++c)
            cellsRight += static_cast<float>(widths[static_cast<size_t>(c)]);
        // The largest offset that still keeps the view filled, or 0 when the cells fit into it.
        const double maxX = std::max(0.0, cellsRight - vw);
        const double maxY = std::max(0.0, rows * rh - vh);
        // Offsets on row and column borders half of the time.
        double x = unit(rng) * maxX;
        double y = unit(rng) * maxY;
        if (trial % 2 == 0) {
            // A whole number of rows times the height, held to maxY; where that limit applies, the
            // offset need not be a border.
            y = std::min(maxY, static_cast<double>(static_cast<qint64>(unit(rng) * rows)) * rh);
            qint64 c = static_cast<qint64>(unit(rng) * columns);
            double start = 0;
            for (qint64 i = 0; i < c; ++i)
                start += static_cast<float>(widths[static_cast<size_t>(i)]);
            x = std::min(maxX, start);
        }
        // Runs after the border choice, so a fractional border offset is rounded down to a whole
        // pixel and leaves the border.
        if (trial % 5 == 0)
            x = std::floor(x), y = std::floor(y);
        const QRectF visible(x, y, vw, vh);
        const QZTableGridGeometry g = makeGeometry(widths, frozen, rows, rh, visible);
        const ReferenceScan ref{g};
        SCOPED_TRACE(testing::Message() << "trial " << trial << " C " << columns << " Z " << frozen << " R "
                                        << rows << " rh " << rh << " visible " << x << "," << y << " " << vw
                                        << "x" << vh);

        EXPECT_EQ(g.drawRange(), ref.drawRange());

        // Points: random, on row borders and on column borders.
        std::vector<QPointF> points;
        for (int i = 0; i < 30; ++i) {
            const double px = -5 + unit(rng) * (vw + 10);
            const double py = -5 + unit(rng) * (vh + 40);
            points.emplace_back(px, py);
            // The index can reach rows + 1, so borders below the last row are tried as well.
            const qint64 r = static_cast<qint64>(unit(rng) * (rows + 2));
            const double gy = g.gridRectOfRow(r).y();
            points.emplace_back(px, gy);
            // The nearest double below gy, so a border is tried from both sides and a rounding
            // error of one step shows.
            points.emplace_back(px, std::nextafter(gy, -1e9));
            if (columns > 0) {
                const QRectF col = g.gridRectOfColumn(static_cast<qint64>(unit(rng) * columns));
                points.emplace_back(col.x(), py);
                points.emplace_back(col.right(), py);
            }
        }
        for (const QPointF &p : points) {
            EXPECT_EQ(g.gridRowAtPoint(p), ref.gridRowAtPoint(p)) << p.x() << "," << p.y();
            EXPECT_EQ(g.gridColumnAtPoint(p), ref.gridColumnAtPoint(p)) << p.x() << "," << p.y();
            const QPointF content = g.gridToContent(p);
            EXPECT_EQ(g.rowAtPoint(content), ref.rowAtPoint(content));
        }

        // Rectangles: random, the visible rectangle, and ones bounded by row borders.
        std::vector<QRectF> rects{g.gridVisibleRect(), QRectF()};
        for (int i = 0; i < 20; ++i) {
            const double top = -30 + unit(rng) * (vh + 60);
            rects.emplace_back(unit(rng) * 100 - 50, top, unit(rng) * 300, unit(rng) * 300);
            // a can equal rows and b can equal a, which also gives rectangles below the last row
            // and ones of zero height.
            const qint64 a = static_cast<qint64>(unit(rng) * (rows + 1));
            const qint64 b = a + static_cast<qint64>(unit(rng) * 6);
            const double ya = g.gridRectOfRow(a).y();
            const double yb = g.gridRectOfRow(b).y();
            rects.emplace_back(0, ya, 10, yb - ya);
        }
        for (const QRectF &r : rects)
            EXPECT_EQ(g.gridRowsInRect(r), ref.gridRowsInRect(r)) << r.x() << "," << r.y() << " " << r.width()
                                                                   << "x" << r.height();
    }
}

TEST(QZTableGridGeometry, RowsInRectKeepsTheRowAfterTheLastMet)
{
    const QZTableGridGeometry g = makeGeometry({80, 80, 60}, 0, 10, 24, QRectF(0, 0, 400, 240));
    struct Case
    {
        QRectF rect;
        QZTableGridRowRange expected;
    };
    const double top = QZTableGridGeometry::kHeaderHeight;
    // The first rectangle covers rows 3 to 5, and row 6 is added, so the count is 4. The second
    // covers rows 8 and 9 with no row after them, so it is 2. One that starts at the bottom of row
    // 9 only touches it and meets nothing, and neither does one of zero width.
    const Case cases[] = {
        {QRectF(0, top + 3 * 24, 100, 3 * 24), {3, 4}},
        {QRectF(0, top + 8 * 24, 100, 2 * 24), {8, 2}},
        {QRectF(0, top + 9 * 24, 100, 500), {9, 1}},
        {QRectF(0, top + 10 * 24, 100, 24), {kGeomNF, 0}},
        {QRectF(0, top + 3 * 24, 0, 24), {kGeomNF, 0}},
    };
    for (const Case &c : cases)
        EXPECT_EQ(g.gridRowsInRect(c.rect), c.expected) << c.rect.y();
    const QZTableGridGeometry none = makeGeometry({80, 60}, 0, 0, 24, QRectF(0, 0, 400, 240));
    EXPECT_EQ(none.gridRowsInRect(QRectF(0, 0, 400, 400)), (QZTableGridRowRange{kGeomNF, 0}));
}

TEST(QZTableGridGeometry, FrozenColumnsStayAtTheVisibleLeftAndWinHitTests)
{
    // Three frozen columns of 50, scrolled 120 to the right.
    const QZTableGridGeometry g = makeGeometry({50, 50, 50, 100, 100, 100, 100, 60}, 3, 5, 24, QRectF(120, 0, 300, 200));
    // A frozen column lies at the visible left plus the widths before it: 120 + 0 here and 120 +
    // 100 for column 2. Column 3 keeps its content place, 3 * 50 = 150, and so slides under them.
    EXPECT_EQ(g.rectOfColumn(0), QRectF(120, 0, 50, 200));
    EXPECT_EQ(g.rectOfColumn(2), QRectF(220, 0, 50, 200));
    EXPECT_EQ(g.rectOfColumn(3), QRectF(150, 0, 100, 200));
    EXPECT_EQ(g.freezedRect(), QRectF(120, 0, 150, 200));
    // Column 3 lies beneath frozen column 1 and 2; the frozen one answers.
    EXPECT_EQ(g.gridColumnAtPoint(QPointF(60, 40)), 1);
    EXPECT_EQ(g.gridColumnAtPoint(QPointF(160, 10)), 4); // content x 280
    EXPECT_EQ(g.gridRectOfColumn(0).x(), 0);
    EXPECT_EQ(g.gridHeaderRectOfColumn(0), QRectF(0, 0, 50, 25));
    // Content x 150 less the scroll of 120 gives 30, so this header begins beneath the frozen
    // ones, which end at 150.
    EXPECT_EQ(g.gridHeaderRectOfColumn(3), QRectF(30, 0, 100, 25));
    const QZTableGridDrawRange range = g.drawRange();
    EXPECT_EQ(range.firstFrezdCol, 0);
    EXPECT_EQ(range.lastFrezdCol, 2);
    EXPECT_EQ(range.firstColumn, 4); // the scrolled block starts at x 270, inside column 4
    EXPECT_EQ(range.lastColumn, 5);
}

TEST(QZTableGridGeometry, ClosedIntervalsGiveBordersToTheEarlierItem)
{
    // Without frozen columns the scrolling range starts at column 0 whatever the offset.
    const QZTableGridGeometry g = makeGeometry({100, 100, 100, 100, 60}, 0, 20, 24, QRectF(150, 48, 200, 96));
    const QZTableGridDrawRange range = g.drawRange();
    // The scan looks for x 0, not for the offset 150. The far edge is 150 + 200 = 350, inside
    // column 3, which spans 300 to 400.
    EXPECT_EQ(range.firstColumn, 0);
    EXPECT_EQ(range.lastColumn, 3);
    EXPECT_EQ(range.firstRow, 1); // the top edge 48 is row 1's bottom
    EXPECT_EQ(range.lastRow, 5);  // the bottom edge 144 is row 5's bottom
    EXPECT_EQ(range.firstFrezdCol, kGeomNF);
    // No rows: nothing of the rows, and the last of an empty group is 0.
    const QZTableGridGeometry empty = makeGeometry({100, 60}, 0, 0, 24, QRectF(0, 0, 200, 96));
    EXPECT_EQ(empty.drawRange().firstRow, kGeomNF);
    EXPECT_EQ(empty.drawRange().lastRow, 0);
}

TEST(QZTableGridGeometry, HalfOpenHitTestsAndGridCoordinates)
{
    const QZTableGridGeometry g = makeGeometry({100, 100, 60}, 0, 10, 24, QRectF(0, 24, 200, 96));
    // Hit tests give a border to the later row, since a row owns its top edge but not its bottom
    // one. This is the opposite of drawRange().
    EXPECT_EQ(g.rowAtPoint(QPointF(5, 24)), 1);
    EXPECT_EQ(g.rowAtPoint(QPointF(5, 23.999)), 0);
    // 240 is the bottom of row 9, the last one, so no row owns it.
    EXPECT_EQ(g.rowAtPoint(QPointF(5, 240)), kGeomNF);
    EXPECT_EQ(g.rowAtPoint(QPointF(-1, 30)), kGeomNF);
    EXPECT_EQ(g.columnAtPoint(QPointF(100, 5)), 1);
    EXPECT_EQ(g.columnAtPoint(QPointF(200, 5)), kGeomNF);
    // Scrolled by one row: row 1 sits right under the header.
    EXPECT_EQ(g.gridRectOfRow(1), QRectF(0, 25, 200, 24));
    EXPECT_EQ(g.gridRowAtPoint(QPointF(5, 25)), 1);
    EXPECT_EQ(g.gridVisibleRect(), QRectF(0, 25, 200, 96));
    // Row headers and the corner have no width here, so cells start at grid x 0.
    EXPECT_EQ(g.gridHeaderRectOfRow(1), QRectF(0, 25, 0, 24));
    EXPECT_EQ(QZTableGridGeometry::gridHeaderRectOfCorner(), QRectF(0, 0, 0, 25));
    // A column spans the header too, up to the grid's height.
    EXPECT_EQ(g.gridRectOfColumn(1), QRectF(100, 0, 100, 121));
}
