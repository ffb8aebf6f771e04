/*
 * Checks the outline that QZRoundedRectangle builds for a rectangle, a radius and a set of corner
 * bits. The tests ask the finished path whether it contains points close to the corners: a rounded
 * corner leaves its point outside, a square one keeps it inside.
 */
#include "common/QZRoundedRectangle.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// A point just inside each corner of a 100 x 20 rectangle at the origin, in
// coordinates where y grows upwards.
struct RoundedCornerProbe
{
    // The corner's flag in the corner set passed to bezierPathWithRoundedRect.
    int bit;
    QPointF point;
};
const RoundedCornerProbe kRoundedCornerProbes[] = {
    {QZRoundedRectangle::TopLeft, QPointF(0.5, 19.5)},
    {QZRoundedRectangle::BottomLeft, QPointF(0.5, 0.5)},
    {QZRoundedRectangle::TopRight, QPointF(99.5, 19.5)},
    {QZRoundedRectangle::BottomRight, QPointF(99.5, 0.5)},
};

TEST(RoundedRectangleTest, RadiusIsCutToHalfTheShorterSide)
{
    // The shorter side is 20, so 10 is the limit: 15 is cut to it and 4 passes unchanged.
    EXPECT_FLOAT_EQ(QZRoundedRectangle::clampedRadius(QRectF(0, 0, 100, 20), 15), 10);
    EXPECT_FLOAT_EQ(QZRoundedRectangle::clampedRadius(QRectF(0, 0, 100, 20), 4), 4);
}

TEST(RoundedRectangleTest, EveryCornerSetRoundsExactlyItsCorners)
{
    const QRectF rect(0, 0, 100, 20);
    // 0 to 15 covers each combination of the four flags. The radius of 15 becomes 10, and a probe
    // lies 9.5 * sqrt(2), about 13.4, from its arc's centre, so rounding leaves it outside.
    for (int corners = 0; corners <= 15; ++corners) {
        const QPainterPath path = QZRoundedRectangle::bezierPathWithRoundedRect(rect, 15, corners);
        EXPECT_EQ(path.boundingRect(), rect) << corners;
        EXPECT_TRUE(path.contains(rect.center())) << corners;
        for (const RoundedCornerProbe &probe : kRoundedCornerProbes)
            EXPECT_EQ(path.contains(probe.point), !(corners & probe.bit))
                << "corners " << corners << " bit " << probe.bit;
    }
}

TEST(RoundedRectangleTest, CornerSetSixRoundsBottomLeftAndTopRight)
{
    // The plain number fixes the flag values themselves, 2 for bottom left and 4 for top right,
    // which the loop over named flags does not.
    const QPainterPath path =
        QZRoundedRectangle::bezierPathWithRoundedRect(QRectF(0, 0, 100, 20), 15, 6);
    EXPECT_FALSE(path.contains(QPointF(0.5, 0.5)));
    EXPECT_FALSE(path.contains(QPointF(99.5, 19.5)));
    EXPECT_TRUE(path.contains(QPointF(0.5, 19.5)));
    EXPECT_TRUE(path.contains(QPointF(99.5, 0.5)));
    // The arc has radius 10 around (10, 10): just inside and just outside it.
    const double d = 10 - 10 / std::sqrt(2.0);
    // d is about 2.93, the point where the arc crosses the diagonal.
    EXPECT_TRUE(path.contains(QPointF(d + 0.3, d + 0.3)));
    EXPECT_FALSE(path.contains(QPointF(d - 0.3, d - 0.3)));
}

TEST(RoundedRectangleTest, ZeroRadiusAndOffsetRectanglesAreNotDrawnFromTheOrigin)
{
    const QRectF rect(50, 40, 100, 20);
    const QPainterPath plain = QZRoundedRectangle::bezierPathWithRoundedRect(rect, 0);
    EXPECT_EQ(plain.boundingRect(), rect);
    // Points 0.2 from two opposite corners are inside only if these stay square.
    EXPECT_TRUE(plain.contains(QPointF(50.2, 40.2)));
    EXPECT_TRUE(plain.contains(QPointF(149.8, 59.8)));

    const QPainterPath rounded = QZRoundedRectangle::bezierPathWithRoundedRect(rect, 8);
    EXPECT_EQ(rounded.boundingRect(), rect);
    // This point is about 10.6 from the arc's centre at (58, 48), beyond the radius of 8.
    EXPECT_FALSE(rounded.contains(QPointF(50.5, 40.5)));
}

} // namespace
