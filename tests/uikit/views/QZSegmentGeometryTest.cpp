/*
 * Checks the pure layout arithmetic of a segment row: equal widths, widths fitted to titles, and
 * the choice of segments to hide when the row is too narrow. No widget is created; sizes go in and
 * frames come out.
 */
#include "uikit/views/QZSegmentGeometry.h"

#include <gtest/gtest.h>

using qz::QZSegmentGeometry;

TEST(QZSegmentGeometryTest, EqualSegmentsShareTheWidth)
{
    // 200 / 4 gives 50 for each segment; a count of zero must give an empty list.
    EXPECT_EQ(QZSegmentGeometry::equalSegments(4, QSizeF(200, 24)),
              (QList<QRectF>{QRectF(0, 0, 50, 24), QRectF(50, 0, 50, 24), QRectF(100, 0, 50, 24),
                             QRectF(150, 0, 50, 24)}));
    EXPECT_TRUE(QZSegmentGeometry::equalSegments(0, QSizeF(200, 24)).isEmpty());
}

TEST(QZSegmentGeometryTest, AdaptiveWidths)
{
    const struct
    {
        double title;
        double margin;
        // Minus one stands for no image and adds nothing to the width.
        double image;
        double width;
    } cases[] = {
        {0, 0, -1, 10},   // an empty title with no margin still gets 10 pt
        {40, 20, -1, 60},
        {40, 20, 16, 76},
        {0, 0, 16, 16},
        {0, 12, -1, 12},
    };
    for (const auto &c : cases)
        EXPECT_EQ(QZSegmentGeometry::adaptiveWidth(c.title, c.margin, c.image), c.width)
            << c.title << " + " << c.margin << " + " << c.image;
}

TEST(QZSegmentGeometryTest, AdaptiveSegmentsRunFromZeroRaisedByHalfTheSpareHeight)
{
    // Each frame is raised by half of what its title leaves free: (30 - 17) / 2 = 6.5 and (30 - 0)
    // / 2 = 15. The frames keep the full height of 30, and x adds up the widths.
    const QList<QRectF> frames = QZSegmentGeometry::adaptiveSegments({{60, 17}, {10, 0}}, 30);
    EXPECT_EQ(frames, (QList<QRectF>{QRectF(0, 6.5, 60, 30), QRectF(60, 15, 10, 30)}));
}

TEST(QZSegmentGeometryTest, OverflowKeepsOneSlotForTheMoreButton)
{
    const struct
    {
        double width;
        QList<bool> shown;
        // Index of the first hidden segment, whose slot the more button takes, so moreX is hideIdx
        // * 50.
        qint64 hideIdx;
        double moreX; // < 0: no more button
    } cases[] = {
        {240, {true, true, true, false, false}, 3, 150},
        {250, {true, true, true, true, true}, QZSegmentGeometry::kNotFound, -1},
        {300, {true, true, true, true, true}, QZSegmentGeometry::kNotFound, -1},
        {249, {true, true, true, false, false}, 3, 150},
        {200, {true, true, true, false, false}, 3, 150},
        {199, {true, true, false, false, false}, 2, 100},
        {99, {false, false, false, false, false}, 0, 0},
        {0, {false, false, false, false, false}, 0, 0},
    };
    for (const auto &c : cases) {
        // Five segments of 50 need 250. At 249 only four whole slots fit and one goes to the more
        // button, leaving three segments; at 199 three fit and two remain. Below two slots no
        // segment is shown, and the button stays at x 0 even when the width is 0.
        const QZSegmentGeometry::Overflow o = QZSegmentGeometry::overflow(5, 50, QSizeF(c.width, 22));
        EXPECT_EQ(o.shown, c.shown) << c.width;
        EXPECT_EQ(o.hideIdx, c.hideIdx) << c.width;
        EXPECT_EQ(o.moreShown, c.moreX >= 0) << c.width;
        if (c.moreX >= 0) {
            EXPECT_EQ(o.moreFrame, QRectF(c.moreX, 0, 50, 22)) << c.width;
        }
        // Hidden segments keep their slots in the row.
        ASSERT_EQ(o.frames.size(), 5);
        for (int i = 0; i < 5; ++i)
            EXPECT_EQ(o.frames[i], QRectF(i * 50, 0, 50, 22)) << c.width << " segment " << i;
    }
}
