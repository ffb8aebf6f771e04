// The five-day inflow bars: scale and baseline by the extremes, the 1-point
// floor of tiny bars, and the amount text's units.

#include "quote/detail/QZFiveDayInflowView.h"

#include <gtest/gtest.h>

namespace five_day_inflow_test {

using Layout = qz::QZFiveDayInflowLayout;

// The expected numbers below are all worked out from this 400 by 190 area.
constexpr double kFiveDayW = 400;
constexpr double kFiveDayH = 190;

TEST(FiveDayInflowLayoutTest, AllZeroValuesSitOnABaselineAt99AsOnePointSlivers)
{
    // "x" is not a number and counts as zero, so it gets the same bar as the two real zeros.
    const Layout l = Layout::compute({"a", "b", "c"}, {"0", "0.00", "x"}, kFiveDayW, kFiveDayH);
    EXPECT_EQ(l.baseline, 99);
    // The line keeps 14 points free on each side: 400 - 28 = 372.
    EXPECT_EQ(l.baselineRect, QRectF(14, 99, 372, 1));
    ASSERT_EQ(l.bars.size(), 3);
    for (const Layout::Bar &bar : l.bars) {
        EXPECT_TRUE(bar.inflow);
        EXPECT_EQ(bar.bar.height(), 1);
        // QRectF::bottom() is top + height, unlike QRect's, so this bar runs from 97 to 98.
        EXPECT_EQ(bar.bar.bottom(), 98); // ends one point above the baseline
        EXPECT_EQ(bar.amount, "0.0");
        EXPECT_EQ(bar.amountFrame.top(), 106);
    }
}

TEST(FiveDayInflowLayoutTest, OnlyInflowsOrOnlyOutflowsGiveTheLargestBar74Points)
{
    const Layout in = Layout::compute({}, {"100", "50"}, kFiveDayW, kFiveDayH);
    // The full bar of 74 plus 74 points above it put the baseline at 148; 50 is half of 100 and
    // gets 37.
    EXPECT_DOUBLE_EQ(in.baseline, 148);
    EXPECT_NEAR(in.bars[0].bar.height(), 74, 1e-9);
    EXPECT_NEAR(in.bars[1].bar.height(), 37, 1e-9);
    EXPECT_EQ(in.bars[0].amountFrame.top(), 155); // below the baseline

    const Layout out = Layout::compute({}, {"-100", "-25"}, kFiveDayW, kFiveDayH);
    // With outflows alone the bars hang from the baseline: 74 down to 148 for the largest, and the
    // amount moves above the line.
    EXPECT_DOUBLE_EQ(out.baseline, 74);
    EXPECT_FALSE(out.bars[0].inflow);
    EXPECT_DOUBLE_EQ(out.bars[0].bar.top(), 74);
    EXPECT_NEAR(out.bars[0].bar.bottom(), 148, 1e-9);
    EXPECT_EQ(out.bars[0].amountFrame.top(), 54); // above the baseline
    // The extreme keeps its sign.
    EXPECT_EQ(out.maxFLen, -100);
}

TEST(FiveDayInflowLayoutTest, ATinyOutflowBesideAHugeInflowIsDrawnOnePointHigh)
{
    const Layout l = Layout::compute({"d1", "d2"}, {"1000000", "-10"}, kFiveDayW, kFiveDayH);
    // By this scale -10 would be 0.00074 points high, so the floor of 1 is what makes it visible.
    EXPECT_DOUBLE_EQ(l.scale, 74.0 / 1000000);
    EXPECT_EQ(l.bars[1].bar.height(), 1);
    EXPECT_EQ(l.bars[1].date, "d2");
    // Slots of (W - 60) / n; bars 28 points narrower, one more point a bar.
    EXPECT_DOUBLE_EQ(l.bars[1].bar.left(), 170 + 38 + 1);
    EXPECT_DOUBLE_EQ(l.bars[1].bar.width(), 142);
    EXPECT_EQ(l.bars[1].dateFrame, QRectF(200, 166, 170, 24));
}

TEST(FiveDayInflowLayoutTest, EmptyValuesDrawOnlyTheBaseline)
{
    const Layout l = Layout::compute({}, {}, kFiveDayW, kFiveDayH);
    EXPECT_EQ(l.baseline, 99);
    EXPECT_TRUE(l.bars.isEmpty());
}

TEST(FiveDayInflowLayoutTest, AmountTextUnits)
{
    // The limits belong to the smaller unit: 10000000 is still written in 万 and 10000001 already
    // in 千万. A negative amount takes its unit by size and keeps its sign.
    const struct
    {
        double value;
        const char *text;
    } cases[] = {
        {9876.5, "9876.5"},     {12500, "1.25万"},     {10000000, "1000.00万"},  {10000001, "1.00千万"},
        {25000000, "2.50千万"}, {100000000, "10.00千万"}, {250000000, "2.50亿"}, {-12500, "-1.25万"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(Layout::changeValuePattern(c.value, 1), QString::fromUtf8(c.text)) << c.value;
}

TEST(FiveDayInflowViewTest, ReloadLaysTheNewDataOut)
{
    QZFiveDayInflowView view(QRect(0, 0, 400, 190));
    view.setRefs({"12-15", "12-16"});
    view.setVals({"20000", "-10000"});
    // The setters just store; the bars are laid out here, and the reload count of 1 shows that
    // setting did not reload.
    view.reloadData();
    ASSERT_EQ(view.barLayout().bars.size(), 2);
    EXPECT_EQ(view.barLayout().bars[0].amount, QStringLiteral("2.00万"));
    EXPECT_EQ(view.barLayout().bars[1].date, "12-16");
    EXPECT_EQ(view.reloadCount(), 1);
}

} // namespace five_day_inflow_test
