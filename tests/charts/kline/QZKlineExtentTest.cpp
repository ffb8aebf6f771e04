// The interval rules of the K-line chart: bars under a dragged rectangle,
// where the band snaps, the zoom level of a span, and the band's own handle
// drags.

#include "charts/kline/QZExtentMaskModel.h"
#include "charts/kline/QZKlineExtent.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using qz::QZExtentMaskModel;
using qz::QZKlineExtent;
using ExtentRange = QZKlineExtent::Range;

// Ten bars 5 wide with 1 between, the first slot starting at 1: bar i's
// centre lies at 3.5 + 6 i.
struct ExtentTestBars
{
    std::vector<double> frames;
    QZKlineExtent::Bars bars(ExtentRange visible = {0, 10}) const { return {frames, 5, 1, visible}; }
    ExtentTestBars()
    {
        for (int i = 0; i < 10; ++i)
            frames.push_back(1 + 6.0 * i);
    }
};

struct ExtentRangeCase
{
    const char *what;
    double x;
    double width;
    ExtentRange visible;
    ExtentRange expected;
};

class KlineExtentRange : public ::testing::TestWithParam<ExtentRangeCase>
{
};

TEST_P(KlineExtentRange, BarsUnderTheRectangle)
{
    const ExtentRangeCase &c = GetParam();
    const ExtentTestBars bars;
    EXPECT_EQ(QZKlineExtent::extentRangeWithRect(bars.bars(c.visible), c.x, c.width), c.expected) << c.what;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, KlineExtentRange,
    ::testing::Values(
        ExtentRangeCase{"from left of bar 0's centre to bar 5's centre", 0, 33.5, {0, 10}, {0, 6}},
        ExtentRangeCase{"wholly at or right of the last centre", 57.5, 20, {0, 10}, {-1, 0}},
        ExtentRangeCase{"right edge past the bars", 10, 100, {0, 10}, {1, 9}},
        ExtentRangeCase{"both edges on bars", 10, 12, {0, 10}, {1, 3}},
        ExtentRangeCase{"a plain click on a bar", 16, 0, {0, 10}, {2, 1}},
        ExtentRangeCase{"left of the first visible bar takes the one before", 0, 30, {4, 6}, {3, 2}},
        ExtentRangeCase{"left edge off the first bar only", -5, 2, {0, 10}, {-1, 0}}));

TEST(KlineExtent, IndexSearchesForwardFromTheFirstVisibleBar)
{
    const ExtentTestBars bars;
    EXPECT_EQ(QZKlineExtent::idxAtPoint(bars.bars(), 3.5), 0);
    EXPECT_EQ(QZKlineExtent::idxAtPoint(bars.bars(), 3.4), QZKlineExtent::kNotFound);
    EXPECT_EQ(QZKlineExtent::idxAtPoint(bars.bars(), 57.4), 8);
    EXPECT_EQ(QZKlineExtent::idxAtPoint(bars.bars(), 57.5), QZKlineExtent::kNotFound);
    EXPECT_EQ(QZKlineExtent::idxAtPoint(bars.bars({-1, 0}), 20), QZKlineExtent::kNotFound);
}

TEST(KlineExtent, BandSnapsToTheSpansCentresUnlessDraggedFarOutside)
{
    const ExtentTestBars bars;
    // Bars 2 to 4: centres 15.5 and 27.5.
    QRectF band = QZKlineExtent::bandEdges(bars.bars(), {2, 3}, 14, 15);
    EXPECT_DOUBLE_EQ(band.x(), 15.5);
    EXPECT_DOUBLE_EQ(band.width(), 12);
    // More than a bar width outside on either side keeps the dragged edge.
    band = QZKlineExtent::bandEdges(bars.bars(), {2, 3}, 5, 40);
    EXPECT_DOUBLE_EQ(band.x(), 5);
    EXPECT_DOUBLE_EQ(band.width(), 40);
    // One bar: at least 2 wide.
    band = QZKlineExtent::bandEdges(bars.bars(), {2, 1}, 15, 1);
    EXPECT_DOUBLE_EQ(band.x(), 15.5);
    EXPECT_DOUBLE_EQ(band.width(), 2);
    // A span partly off screen still reaches its first bar's centre.
    band = QZKlineExtent::bandEdges(bars.bars({4, 6}), {2, 4}, 15, 20);
    EXPECT_DOUBLE_EQ(band.x(), 15.5);
    EXPECT_DOUBLE_EQ(band.width(), 18);
    // Out of view: the dragged position.
    band = QZKlineExtent::bandEdges(bars.bars({6, 4}), {0, 3}, 2, 10);
    EXPECT_DOUBLE_EQ(band.x(), 2);
    EXPECT_DOUBLE_EQ(band.width(), 10);
}

TEST(KlineExtent, ZoomTakesTheLargestFittingLevelAndNeverLeavesLevelOne)
{
    // 10 points a bar: level 5 (5 + 3) fits, level 6 (9 + 3) does not.
    EXPECT_EQ(QZKlineExtent::zoomLevelForExtent(600, 60), 5);
    EXPECT_EQ(QZKlineExtent::zoomLevelForExtent(600, 10), 10);
    // Less than a point a bar: level 1, so the next zoom-in still shows.
    EXPECT_EQ(QZKlineExtent::zoomLevelForExtent(600, 1000), 1);
}

// ---- The band's own geometry and drags (y up) ---------------------------------------

class KlineExtentMask : public ::testing::Test
{
protected:
    void SetUp() override { band.setMarginFrame(QRectF(10, -2, 50, 104)); }
    QZExtentMaskModel band;
};

TEST_F(KlineExtentMask, CloseBoxAndHandlesFollowTheBand)
{
    EXPECT_EQ(band.closeRect(), QRectF(48, 75, 12, 12));
    EXPECT_EQ(band.areaLeft(), QRectF(6, 46, 8, 8));
    EXPECT_EQ(band.areaRight(), QRectF(56, 46, 8, 8));
    EXPECT_EQ(band.press(QPointF(54, 80)), QZExtentMaskModel::Part::Close);
    EXPECT_FALSE(band.dragging());
    EXPECT_EQ(band.press(QPointF(100, 50)), QZExtentMaskModel::Part::None);
}

TEST_F(KlineExtentMask, LeftHandlePastTheRightEdgeEndsTheEditWithoutAReport)
{
    ASSERT_EQ(band.press(QPointF(10, 50)), QZExtentMaskModel::Part::Left);
    ASSERT_TRUE(band.drag(QPointF(20, 50)));
    EXPECT_EQ(band.drawRect(), QRectF(20, -2, 40, 104));
    EXPECT_FALSE(band.drag(QPointF(59.5, 50)));
    EXPECT_FALSE(band.release(QPointF(59.5, 50)));
    EXPECT_EQ(band.drawRect(), QRectF(20, -2, 40, 104));
}

TEST_F(KlineExtentMask, EdgeAndWholeBandDragsReportTheirLastRectangle)
{
    ASSERT_EQ(band.press(QPointF(60, 50)), QZExtentMaskModel::Part::Right);
    band.drag(QPointF(70, 50));
    EXPECT_EQ(band.release(QPointF(80, 50)), QRectF(10, -2, 70, 104));

    ASSERT_EQ(band.press(QPointF(30, 20)), QZExtentMaskModel::Part::Body);
    band.drag(QPointF(35, 20));
    EXPECT_EQ(band.drawRect(), QRectF(15, -2, 60, 104));
    EXPECT_EQ(band.release(QPointF(40, 25)), QRectF(20, -2, 60, 104));
    EXPECT_FALSE(band.release(QPointF(40, 25)));
}

TEST_F(KlineExtentMask, NarrowBandShowsOneWayCursorsOnItsHandles)
{
    using C = QZExtentMaskModel::Cursor;
    EXPECT_EQ(band.cursorAt(QPointF(10, 50)), C::ResizeLeftRight);
    EXPECT_EQ(band.cursorAt(QPointF(30, 20)), C::OpenHand);
    EXPECT_EQ(band.cursorAt(QPointF(100, 20)), C::Arrow);
    band.setMarginFrame(QRectF(10, -2, 1.5, 104));
    EXPECT_EQ(band.cursorAt(QPointF(7, 50)), C::ResizeLeft);
    EXPECT_EQ(band.cursorAt(QPointF(15, 50)), C::ResizeRight);
}

} // namespace
