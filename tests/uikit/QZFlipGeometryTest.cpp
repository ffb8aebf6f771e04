/*
 * Checks the conversion between frames measured from the bottom left and Qt's top-left measure.
 * Rectangles, points and lines are turned over within a given height, or passed through when the
 * flipped flag is set. Placing a child widget builds on the same mapping with its parent's current
 * height.
 */
#include "uikit/QZFlipGeometry.h"

#include <QWidget>

#include <gtest/gtest.h>

namespace {

struct QZFlipCase
{
    const char *name;
    QRectF rect;
    double height;
    bool flipped;
    QRectF expected;
};

TEST(QZFlipGeometryTest, MapsRectanglesIntoQtsMeasure)
{
    // The new y is height - y - rectangle height: 50 - 0 - 10 = 40 for the bottom strip, and 23 -
    // 2.5 - 20 = 0.5 with fractions kept. A negative size is normalised first: (10, 10, -4, -6)
    // becomes (6, 4, 4, 6), and then 50 - 4 - 6 = 40.
    const QZFlipCase cases[] = {
        {"bottom strip", {0, 0, 100, 10}, 50, false, {0, 40, 100, 10}},
        {"top strip", {0, 40, 100, 10}, 50, false, {0, 0, 100, 10}},
        {"middle", {5, 5, 227, 104}, 114, false, {5, 5, 227, 104}},
        {"fractions", {1.5, 2.5, 41, 20}, 23, false, {1.5, 0.5, 41, 20}},
        {"flipped passes", {0, 0, 100, 10}, 50, true, {0, 0, 100, 10}},
        {"negative size", {10, 10, -4, -6}, 50, false, {6, 40, 4, 6}},
    };
    for (const QZFlipCase &c : cases)
        EXPECT_EQ(QZFlipGeometry::toQt(c.rect, c.height, c.flipped), c.expected) << c.name;
}

TEST(QZFlipGeometryTest, MapsPointsAndLines)
{
    EXPECT_EQ(QZFlipGeometry::toQt(QPointF(3, 0), 20, false), QPointF(3, 20));
    EXPECT_EQ(QZFlipGeometry::toQt(QPointF(3, 0), 20, true), QPointF(3, 0));
    const QLineF diagonal = QZFlipGeometry::toQt(QLineF(0, 0, 10, 20), 20, false);
    EXPECT_EQ(diagonal.p1(), QPointF(0, 20));
    EXPECT_EQ(diagonal.p2(), QPointF(10, 0));
}

TEST(QZFlipGeometryTest, PlacesChildrenAndFollowsTheParentsHeight)
{
    QWidget parent;
    parent.resize(200, 100);
    QWidget child(&parent);
    QZFlipGeometry::setFrame(&child, QRectF(10, 0, 50, 20), false);
    EXPECT_EQ(child.geometry(), QRect(10, 80, 50, 20));

    // After a resize the same frame lands elsewhere, so callers place again.
    parent.resize(200, 60);
    // The height is read at the time of the call: 100 - 20 gave 80 before, and 60 - 20 gives 40
    // now.
    QZFlipGeometry::setFrame(&child, QRectF(10, 0, 50, 20), false);
    EXPECT_EQ(child.geometry(), QRect(10, 40, 50, 20));

    QZFlipGeometry::setFrame(&child, QRectF(10, 0, 50, 20), true);
    EXPECT_EQ(child.geometry(), QRect(10, 0, 50, 20));

    QWidget orphan;
    orphan.setGeometry(1, 2, 3, 4);
    // Without a parent there is no height to turn over in, so the widget keeps its geometry.
    QZFlipGeometry::setFrame(&orphan, QRectF(10, 0, 50, 20), false);
    EXPECT_EQ(orphan.geometry(), QRect(1, 2, 3, 4));
}

} // namespace
