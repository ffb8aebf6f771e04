/*
 * Checks the arithmetic that turns one header cell rectangle into border lines, a title rectangle
 * and a sort triangle. The functions are static and take plain values, so no window, painter or
 * application object is needed. The tests share one constant rectangle and compare against exact
 * coordinates, half pixels included.
 */
#include "uikit/views/QZHeaderCellGeometry.h"
#include "uikit/views/QZTextAlignment.h"

#include <gtest/gtest.h>

using qz::QZHeaderCellGeometry;
using qz::TextAlignment;

namespace {

// The left edge is 10, not 0, so a formula that confuses the width (100) with the right edge (110)
// gives a wrong number.
const QRectF kHeaderCell(10, 0, 100, 20);

} // namespace

TEST(QZHeaderCellGeometry, BorderedCellsDrawTopRightAndBottomButTheLastHasNoRightLine)
{
    // The right line sits half a pixel inside the edge, 110 - 0.5 = 109.5, and the list order is
    // top, right, bottom.
    const QList<QLineF> middle = QZHeaderCellGeometry::borderLines(kHeaderCell, true, false);
    ASSERT_EQ(middle.size(), 3);
    EXPECT_EQ(middle[0], QLineF(10, 1, 109.5, 1));
    EXPECT_EQ(middle[1], QLineF(109.5, 1, 109.5, 20));
    EXPECT_EQ(middle[2], QLineF(109.5, 20, 10, 20));

    const QList<QLineF> last = QZHeaderCellGeometry::borderLines(kHeaderCell, true, true);
    ASSERT_EQ(last.size(), 2);
    EXPECT_EQ(last[0], QLineF(10, 1, 109.5, 1));
    EXPECT_EQ(last[1], QLineF(109.5, 20, 10, 20));
}

TEST(QZHeaderCellGeometry, PlainCellsDrawOnlyTheRightSeparatorLastOrNot)
{
    for (bool lastCell : {false, true}) {
        const QList<QLineF> lines = QZHeaderCellGeometry::borderLines(kHeaderCell, false, lastCell);
        ASSERT_EQ(lines.size(), 1) << lastCell;
        // Without a border the separator is a whole pixel inside, 110 - 1 = 109, and runs the full
        // height from 0 to 20.
        EXPECT_EQ(lines[0], QLineF(109, 0, 109, 20)) << lastCell;
    }
}

TEST(QZHeaderCellGeometry, TitleIsNarrowedAtPriorityZeroShiftedByAlignmentAndCentredVertically)
{
    struct Case
    {
        const char *name;
        qint64 priority;
        unsigned alignment;
        QRectF expected;
    };
    // For a title 14 high, y is (20 - 14) / 2 = 3. Priority 0 cuts the width from 100 to 94. Left
    // moves x by +6 to 16, right by -6 to 4, centred and justified leave it at 10.
    const Case cases[] = {
        {"left sorted", 0, unsigned(TextAlignment::Left), QRectF(16, 3, 94, 14)},
        {"left unsorted", 1, unsigned(TextAlignment::Left), QRectF(16, 3, 100, 14)},
        {"natural sorted", 0, unsigned(TextAlignment::Natural), QRectF(16, 3, 94, 14)},
        {"right sorted", 0, unsigned(TextAlignment::Right), QRectF(4, 3, 94, 14)},
        {"right unsorted", 2, unsigned(TextAlignment::Right), QRectF(4, 3, 100, 14)},
        {"centred sorted", 0, unsigned(TextAlignment::Center), QRectF(10, 3, 94, 14)},
        {"justified unsorted", 1, unsigned(TextAlignment::Justified), QRectF(10, 3, 100, 14)},
        {"unknown reads as left", 0, 9u, QRectF(16, 3, 94, 14)},
    };
    for (const Case &c : cases)
        EXPECT_EQ(QZHeaderCellGeometry::titleRect(kHeaderCell, 14, c.priority, c.alignment), c.expected) << c.name;
}

TEST(QZHeaderCellGeometry, SortTriangleSitsNineLeftOfTheEdgeAndPointsByDirection)
{
    // x0 = 110 - 9, m = 10.
    EXPECT_EQ(QZHeaderCellGeometry::sortTriangle(kHeaderCell, true),
              QPolygonF({QPointF(101, 13.5), QPointF(98, 6.5), QPointF(104, 6.5)}));
    EXPECT_EQ(QZHeaderCellGeometry::sortTriangle(kHeaderCell, false),
              QPolygonF({QPointF(101, 6.5), QPointF(98, 13.5), QPointF(104, 13.5)}));
}

TEST(QZHeaderCellGeometry, TriangleShowsOnlyAtPriorityZeroWithATitle)
{
    struct Case
    {
        qint64 priority;
        const char *title;
        bool shows;
    };
    // The -1 row shows that the test is for exactly zero, not for "zero or less".
    const Case cases[] = {{0, "涨幅", true}, {0, "", false}, {1, "涨幅", false}, {-1, "涨幅", false}, {2, "", false}};
    for (const Case &c : cases)
        EXPECT_EQ(QZHeaderCellGeometry::showsSortTriangle(c.priority, QString::fromUtf8(c.title)), c.shows)
            << c.priority << " " << c.title;
}
