// The time-share chart's reload: layout, ranges, the mapping to minute
// entries, the dot, the redraw rules and the grid lines.

#include "charts/timeshare/QZTimeChartModel.h"
#include "charts/timeshare/QZTimeChartCrossHair.h"

#include "tests/charts/timeshare/TimeChartTestData.h"

#include <gtest/gtest.h>

#include <algorithm>

using qz::QZTimeChartModel;
using qz::test::timeChartEntity;

namespace {

// A model sized like a view, with a fixed server date.
QZTimeChartModel sizedModel(double width, double height)
{
    // The injected date callback pins the server date, so no expectation depends on the day the
    // tests run.
    QZTimeChartModel model([] { return QDate(2024, 3, 5); });
    // The size goes in before a chart is drawn, because a resize that changes the size runs
    // set-up, which switches the volume area back on. Resizing after a draw without volume would
    // undo that choice.
    model.resize(QSizeF(width, height));
    return model;
}

// A day of n minutes all at one price, used where only the number of minutes matters or where the
// range must collapse.
QList<double> flat(int n, double price)
{
    // Parentheses select the count-and-value constructor; braces would ask for a list holding n
    // and price as its two elements.
    return QList<double>(n, price);
}

// ---- Layout ---------------------------------------------------------------------------

struct LayoutCase
{
    // Becomes the suffix of the generated test name, so it must be unique within the suite and
    // hold only characters that GoogleTest accepts there.
    const char *name;
    double height;
    bool needVol;
    // Row height and row count go together: at height 196 the 4 rows of 30 fill the 120-point
    // price area exactly, while at 300 the 8 rows of 26 make 208 of its 209 points.
    double pricePad;
    qint64 pricePadCount;
    double volPad;
    qint64 volPadCount;
    // The volume area is volPad times volPadCount, 25 x 3 = 75 at height 300, or 0 when the caller
    // wants no volume. The row values themselves stay at 25 and 3 in that case.
    double volumeHeight;
    double yHeight;
};

// An empty fixture that exists to carry the parameter type, which TEST_P needs.
class TimeChartLayoutTest : public ::testing::TestWithParam<LayoutCase>
{};

// Checks that the areas stack without gaps. At 300 with volume, 16 for the bottom strip, 75 for
// volume and 209 for price add up to 300; without volume the price area takes the 75 and becomes
// 284.
TEST_P(TimeChartLayoutTest, SplitsTheHeightIntoRowsAndAreas)
{
    const LayoutCase c = GetParam();
    QZTimeChartModel model = sizedModel(439, c.height);
    // The third argument after the code is the close as text, preceded by market and kind. In
    // these tests market 0 is Hong Kong, 1 the A-share market and 2 the US; kind 8 goes with the
    // index futures.
    model.drawTimeChart(timeChartEntity("00700", 0, 0, "10", flat(10, 10)), c.needVol);
    EXPECT_EQ(model.pricePad(), c.pricePad);
    EXPECT_EQ(model.pricePadCount(), c.pricePadCount);
    EXPECT_EQ(model.volPad(), c.volPad);
    EXPECT_EQ(model.volPadCount(), c.volPadCount);
    EXPECT_EQ(model.volumeHeight(), c.volumeHeight);
    // The plot is the view's width less 54 on each side: 439 - 108 = 331.
    EXPECT_EQ(model.xWidth(), 331);
    EXPECT_EQ(model.yHeight(), c.yHeight);
    // Frames count y upwards from the bottom of the chart: the bottom strip starts at 0, volume
    // sits on it at 16 and price above that. This is why higher prices get larger y values in the
    // tests below.
    EXPECT_EQ(model.bottomFrame(), QRectF(54, 0, 331, 16));
    EXPECT_EQ(model.volumeFrame(), QRectF(54, 16, 331, c.volumeHeight));
    EXPECT_EQ(model.middleGapFrame(), QRectF(0, 16 + c.volumeHeight, 439, 0));
    EXPECT_EQ(model.priceFrame(), QRectF(54, 16 + c.volumeHeight, 331, c.yHeight));
}

// The three cases cover both row layouts and the volume switch. The lambda turns the name field
// into the test's suffix, so a failure names its view size instead of an index.
INSTANTIATE_TEST_SUITE_P(
    Heights, TimeChartLayoutTest,
    ::testing::Values(LayoutCase{"View300WithVolume", 300, true, 26, 8, 25, 3, 75, 209},
                      LayoutCase{"View300WithoutVolume", 300, false, 26, 8, 25, 3, 0, 284},
                      LayoutCase{"View196", 196, true, 30, 4, 30, 2, 60, 120}),
    [](const auto &info) { return std::string(info.param.name); });

// The width of 439 is chosen so that 331 slots meet 331 points, which makes a minute's index equal
// to its x and leaves no scaling in the expected values.
TEST(TimeChartModelTest, AHongKongDayHasOneSlotPerPointAndItsLastMinuteReachesTheRightEdge)
{
    QZTimeChartModel model = sizedModel(439, 300);
    model.drawTimeChart(timeChartEntity("00700", 0, 0, "10", flat(331, 10)), true);
    EXPECT_EQ(model.maxCount(), 331);
    EXPECT_DOUBLE_EQ(model.volBarWidth(), 1.0);
    // Must hold before the optional point array is dereferenced, so it is an ASSERT that ends the
    // test.
    ASSERT_TRUE(model.hasPoints());
    const auto &entries = *model.pointArray();
    ASSERT_EQ(entries.size(), 331);
    EXPECT_DOUBLE_EQ(entries[1].pricePoint.x(), 1);
    EXPECT_DOUBLE_EQ(entries[330].pricePoint.x(), 330);
    EXPECT_DOUBLE_EQ(entries[330].volumePoint.x(), 330);
    // The entry of the last minute stays at x 330 while both drawn paths end at 331, so the line
    // touches the right edge. Minutes before it, such as 329, keep their own x in the path.
    EXPECT_DOUBLE_EQ(model.pricePath().last().x(), 331);
    EXPECT_DOUBLE_EQ(model.averagePath().last().x(), 331);
    EXPECT_DOUBLE_EQ(model.pricePath()[329].x(), 329);
}

// With 390 slots over 331 points, index i lies at i x 331 / 390. The 391st minute has index 390
// and so lands on the right edge itself, one slot beyond the last regular one at index 389.
TEST(TimeChartModelTest, AUSDayHas390SlotsAndAnExtraMinuteMapsPastTheEdge)
{
    QZTimeChartModel model = sizedModel(439, 300);
    model.drawTimeChart(timeChartEntity("AAPL", 2, 0, "10", flat(391, 10)), true);
    EXPECT_EQ(model.maxCount(), 390);
    ASSERT_EQ(model.pointArray()->size(), 391);
    // A tolerance is used because the slot width of 331 / 390 is not exact in binary.
    EXPECT_NEAR(model.pointArray()->last().pricePoint.x(), model.xWidth(), 1e-9);
    // No dot on a minute past the day's last slot.
    EXPECT_TRUE(model.dotHidden());
}

// ---- Ranges and mapping -------------------------------------------------------------------

TEST(TimeChartModelTest, MapsTheRangeToTheAreaLeaving18PointsAboveAndBelow)
{
    QZTimeChartModel model = sizedModel(439, 300);
    // Close 10, high 10.5, low 9.8: centred, 9.5 to 10.5.
    model.drawTimeChart(timeChartEntity("00700", 0, 0, "10", {10.0, 10.5, 9.8, 10.0, 9.5}, {10, 50, 40, 0, 5}),
                        true);
    EXPECT_NEAR(model.maxValue(), 10.5, 1e-6);
    EXPECT_NEAR(model.minValue(), 9.5, 1e-6);
    const auto &e = *model.pointArray();
    // Entry 1 holds 10.5, the top of the range, and entry 4 holds 9.5, the bottom. The y values
    // are relative to the price area, not to the whole chart.
    EXPECT_NEAR(e[1].pricePoint.y(), 191, 1e-4);
    EXPECT_NEAR(e[4].pricePoint.y(), 18, 1e-4);
    EXPECT_NEAR(e[0].pricePoint.y(), 104.5, 1e-4);
    EXPECT_NEAR(e[0].averagePoint.y(), 104.5, 1e-4);
    EXPECT_EQ(model.maxVolume(), 50);
    EXPECT_EQ(model.minVolume(), 0);
    // The largest volume, 50, reaches 63 of the 75-point volume area, so 12 points stay free above
    // it. Other bars scale from zero: 40 gives 40 / 50 x 63 = 50.4.
    EXPECT_DOUBLE_EQ(e[1].volumePoint.y(), 63);
    EXPECT_DOUBLE_EQ(e[3].volumePoint.y(), 0);
    EXPECT_DOUBLE_EQ(e[2].volumePoint.y(), 40.0 / 50 * 63);
}

struct RangeCase
{
    const char *name;
    qint64 market;
    QString yClose;
    QList<double> prices;
    // False centres the scale on the previous close; true fits it to the day's own low and high.
    bool full;
    double maxValue;
    double minValue;
};

// Carries the RangeCase parameter; the cases share one test body and differ in data alone.
class TimeChartRangeTest : public ::testing::TestWithParam<RangeCase>
{};

TEST_P(TimeChartRangeTest, PriceRange)
{
    const RangeCase c = GetParam();
    QZTimeChartModel model = sizedModel(439, 300);
    // Drawing first and switching the mode afterwards also covers the reload from the entity the
    // model already holds. For the cases with full set to false the switch changes nothing, since
    // that is the starting value.
    model.drawTimeChart(timeChartEntity("600000.SH", c.market, 0, c.yClose, c.prices), true);
    model.setIsFullCoordinate(c.full);
    EXPECT_NEAR(model.maxValue(), c.maxValue, 1e-4);
    EXPECT_NEAR(model.minValue(), c.minValue, 1e-4);
}

// In centred mode the largest distance from the close counts both ways: 10.3 against 10.00 is
// 0.30, giving 9.7 to 10.3. In NeverBelowZero a price of 5 against a close of 1 would give -3 to
// 5, and the lower end is held at 0.
INSTANTIATE_TEST_SUITE_P(
    Cases, TimeChartRangeTest,
    ::testing::Values(
        // 0.60 / 193 x 26 is about 0.081, above the 0.01 step: not widened.
        RangeCase{"CentredAShare", 1, "10.00", {10.0, 9.9, 10.3, 10.1}, false, 10.3, 9.7},
        // Every price 10.00: widened to a step per row, 0.01 x 193 / 26 / 2 each way.
        RangeCase{"FullFlatAShare", 1, "10.00", {10, 10, 10}, true, 10.0 + 0.01 * 193 / 26 / 2,
                  10.0 - 0.01 * 193 / 26 / 2},
        RangeCase{"FullAShare", 1, "10.00", {10.0, 10.2, 10.5, 10.1}, true, 10.5, 10.0},
        // A flat centred day widens to a step per two half-rows.
        RangeCase{"CentredFlatAShare", 1, "10.00", {10, 10}, false, 10.0 + 0.01 * 193 / 52, 10.0 - 0.01 * 193 / 52},
        // No minutes yet (before the open): about the previous close as a
        // flat day, not from 0 to twice it.
        RangeCase{"NoMinutesCentred", 1, "10.00", {}, false, 10.0 + 0.01 * 193 / 52, 10.0 - 0.01 * 193 / 52},
        RangeCase{"NoMinutesFull", 1, "10.00", {}, true, 10.0 + 0.01 * 193 / 26 / 2, 10.0 - 0.01 * 193 / 26 / 2},
        // The scale never reaches below 0.
        RangeCase{"NeverBelowZero", 1, "1.00", {5.0}, false, 5.0, 0.0}),
    [](const auto &info) { return std::string(info.param.name); });

// An empty day leaves the optional point array unset instead of holding an empty list, so callers
// must test it before use.
TEST(TimeChartModelTest, NoMinutesGiveNoPointsAndNoDot)
{
    QZTimeChartModel model = sizedModel(439, 300);
    model.drawTimeChart(timeChartEntity("00700", 0, 0, "10", {}), true);
    EXPECT_FALSE(model.pointArray().has_value());
    EXPECT_TRUE(model.pricePath().isEmpty());
    EXPECT_TRUE(model.dotHidden());
}

// Mapping divides by the width of the range, so a width of zero needs its own answer: the middle
// line, 18 + 173 / 2 = 104.5, instead of a division by zero.
TEST(TimeChartModelTest, AZeroWidthRangePutsEveryPointOnTheMiddleLine)
{
    QZTimeChartModel model = sizedModel(439, 300);
    // A close of 0 in Hong Kong has no price step, so nothing widens the range.
    model.drawTimeChart(timeChartEntity("00700", 0, 0, "0", {0, 0, 0}), true);
    // States the premise. If the range were widened after all, the mid-line checks below would no
    // longer exercise the zero-width case.
    ASSERT_EQ(model.maxValue(), model.minValue());
    for (const auto &e : *model.pointArray()) {
        EXPECT_DOUBLE_EQ(e.pricePoint.y(), 104.5);
        EXPECT_DOUBLE_EQ(e.averagePoint.y(), 104.5);
    }
}

// An index future flat at its close, above Hong Kong's spread table: the
// axis keeps a range in both modes (it read "17040.000" on every line and
// the cross-hair 0.000 and -100.00%).
TEST(TimeChartModelTest, AFlatDayAboveTheSpreadTableKeepsARange)
{
    for (const bool full : {false, true}) {
        SCOPED_TRACE(full);
        QZTimeChartModel model = sizedModel(439, 300);
        // Set before the draw here, so the first reload already runs in the mode under test.
        model.setIsFullCoordinate(full);
        model.drawTimeChart(timeChartEntity("HSIF", 0, 8, "17040", flat(30, 17040)), true);
        EXPECT_GT(model.maxValue(), 17040.0);
        EXPECT_LT(model.minValue(), 17040.0);
        // Widening must be equal on both sides, or the flat line would leave the middle of the
        // chart.
        EXPECT_NEAR((model.maxValue() + model.minValue()) / 2, 17040.0, 1e-6);
    }
}

// When the smallest and largest volume are equal, zeros must give bars of no height, while equal
// trades must not vanish. The scale's base of 0 rather than the minimum tells the two apart.
TEST(TimeChartModelTest, EqualVolumeExtremesGiveFlatBars)
{
    QZTimeChartModel model = sizedModel(439, 300);
    model.drawTimeChart(timeChartEntity("00700", 0, 0, "10", flat(5, 10), {0}), true);
    for (const auto &e : *model.pointArray())
        EXPECT_DOUBLE_EQ(e.volumePoint.y(), 0);
    // Equal non-zero volumes stand full height: the scale starts at 0.
    model.drawTimeChart(timeChartEntity("00700", 0, 0, "10", flat(5, 10), {7}), true);
    for (const auto &e : *model.pointArray())
        EXPECT_DOUBLE_EQ(e.volumePoint.y(), 63);
}

// The live snapshot's trade status and trading day (a half day closed at
// noon) stay over a redraw of the same security's minutes, which carry
// neither; a new security starts without them, and a told status replaces
// the kept one.
TEST(TimeChartModelTest, TheSnapshotsTradeStatusStaysOverTheSameSecuritysMinutes)
{
    QZTimeChartModel model = sizedModel(439, 300);
    model.drawTimeChart(timeChartEntity("00700", 0, 0, "10", flat(5, 10)), true);
    // Writes straight into the held entity, standing for a snapshot that arrives between two loads
    // of minutes.
    model.mutableTimeChartEntity()->setTradeStatusCode(QStringLiteral("5"));
    model.mutableTimeChartEntity()->time = QStringLiteral("20261231");
    model.drawTimeChart(timeChartEntity("00700", 0, 0, "10", flat(6, 10)), true);
    EXPECT_EQ(model.timeChartEntity()->tradeStatusCode(), "5");
    EXPECT_EQ(model.timeChartEntity()->time, "20261231");
    // Shows that the new minutes did replace the old ones, 6 for 5, so status and day were carried
    // over rather than the whole entity being kept.
    EXPECT_EQ(model.timeChartEntity()->recordCount(), 6);
    KLineChartEntity told = timeChartEntity("00700", 0, 0, "10", flat(6, 10));
    told.setTradeStatusCode(QStringLiteral("3"));
    model.drawTimeChart(told, true);
    EXPECT_EQ(model.timeChartEntity()->tradeStatusCode(), "3");
    // Gives the old security a status again, so the empty string expected after the switch to
    // another code proves that it was dropped.
    model.mutableTimeChartEntity()->setTradeStatusCode(QStringLiteral("5"));
    model.drawTimeChart(timeChartEntity("00005", 0, 0, "10", flat(6, 10)), true);
    EXPECT_EQ(model.timeChartEntity()->tradeStatusCode(), "");
    EXPECT_EQ(model.timeChartEntity()->time, "");
}

// The two comparisons treat equality differently. Against the close the first bar rises only if it
// is higher; against the minute before, an unchanged price counts as a rise. So 10.1, 10.0, 10.0,
// 10.2, 9.9 with close 10 gives rise, fall, rise, rise, fall.
TEST(TimeChartModelTest, BarColourFirstAgainstTheCloseThenAgainstTheMinuteBefore)
{
    QZTimeChartModel model = sizedModel(439, 300);
    model.drawTimeChart(timeChartEntity("00700", 0, 0, "10", {10.1, 10.0, 10.0, 10.2, 9.9}), true);
    QList<bool> rise;
    for (const auto &e : *model.pointArray())
        rise.push_back(e.rise);
    EXPECT_EQ(rise, (QList<bool>{true, false, true, true, false}));
    // At the close the first bar falls.
    model.drawTimeChart(timeChartEntity("00700", 0, 0, "10", {10.0, 10.0}), true);
    EXPECT_FALSE(model.pointArray()->at(0).rise);
    EXPECT_TRUE(model.pointArray()->at(1).rise);
}

// ---- The dot ---------------------------------------------------------------------------------

TEST(TimeChartModelTest, DotColourFollowsTheLastPriceOfTheSameSecurity)
{
    QZTimeChartModel model = sizedModel(439, 300);
    model.drawTimeChart(timeChartEntity("00700", 0, 0, "10", {10.0, 10.1}), true);
    EXPECT_EQ(model.dotImageName(), "QZStock_dotCycle_blue");
    model.drawTimeChart(timeChartEntity("00700", 0, 0, "10", {10.0, 10.2}), true);
    EXPECT_EQ(model.dotImageName(), "QZStock_dotCycle_red");
    model.drawTimeChart(timeChartEntity("00700", 0, 0, "10", {10.0, 10.05}), true);
    EXPECT_EQ(model.dotImageName(), "QZStock_dotCycle_green");
    model.drawTimeChart(timeChartEntity("00700", 0, 0, "10", {10.0, 10.05}), true);
    EXPECT_EQ(model.dotImageName(), "QZStock_dotCycle_blue");
    // Another security starts blue, whatever its price.
    model.drawTimeChart(timeChartEntity("00005", 0, 0, "10", {10.0, 50.0}), true);
    EXPECT_EQ(model.dotImageName(), "QZStock_dotCycle_blue");
}

// Each length from 1 to 331 gets a fresh model, since the pulse state carries over from one draw
// to the next and would falsify the later lengths.
TEST(TimeChartModelTest, DotShowsOnTheLastMinuteAtIndexes1To328Of331)
{
    QList<int> shown;
    for (int n = 1; n <= 331; ++n) {
        QZTimeChartModel model = sizedModel(439, 300);
        model.drawTimeChart(timeChartEntity("00700", 0, 0, "10", flat(n, 10.0)), true);
        if (!model.dotHidden()) {
            // The last minute's index is one less than the number of minutes, so n = 2 is recorded
            // as 1.
            shown.push_back(n - 1);
            EXPECT_TRUE(model.isPulsing());
        } else {
            EXPECT_FALSE(model.isPulsing()) << n - 1;
        }
    }
    // Guards the calls to first and last, which need a list with elements.
    ASSERT_FALSE(shown.isEmpty());
    EXPECT_EQ(shown.first(), 1);
    EXPECT_EQ(shown.last(), 328);
    // First 1, last 328 and a count of 328 together prove that no index between them is skipped.
    // Indexes 0, 329 and 330 hide the dot.
    EXPECT_EQ(shown.size(), 328);

    // Centred on the middle of the last slot at the last price.
    QZTimeChartModel model = sizedModel(439, 300);
    model.drawTimeChart(timeChartEntity("00700", 0, 0, "10", flat(101, 10.0)), true);
    const QRectF dot = model.dotFrame();
    EXPECT_EQ(dot.size(), QSizeF(6, 6));
    // The plot starts at 54, the last of 101 minutes has index 100, and half a slot is taken off
    // its right end: 154.5. The dot's frame is in chart coordinates, unlike the entries.
    EXPECT_DOUBLE_EQ(dot.center().x(), 54 + 100 + 1 - 0.5);
    // The price area starts at 16 + 75 = 91, and a flat day at its close lies on the middle line
    // at 104.5 within it.
    EXPECT_DOUBLE_EQ(dot.center().y(), 91 + 104.5);
}

// Being shown and pulsing are separate states. A pass that hides the dot also ends the pulse, and
// a later pass that shows the dot again doesn't restart it; set-up does.
TEST(TimeChartModelTest, AfterTheOpeningMinuteTheDotShowsStillUntilTheNextSetUp)
{
    QZTimeChartModel model = sizedModel(439, 300);
    model.drawTimeChart(timeChartEntity("00700", 0, 0, "10", flat(1, 10.0)), true);
    EXPECT_TRUE(model.dotHidden());
    EXPECT_FALSE(model.isPulsing());
    model.drawTimeChart(timeChartEntity("00700", 0, 0, "10", flat(5, 10.0)), true);
    EXPECT_FALSE(model.dotHidden());
    EXPECT_FALSE(model.isPulsing());
    model.setUp();
    EXPECT_TRUE(model.isPulsing());
    EXPECT_FALSE(model.dotHidden());
    // Set-up on a full day: the pass after it ends the pulse at once.
    model.drawTimeChart(timeChartEntity("00700", 0, 0, "10", flat(331, 10.0)), true);
    // The last minute has index 330, past the last index that shows a dot, so the pulse that
    // set-up starts doesn't outlive its own pass.
    model.setUp();
    EXPECT_FALSE(model.isPulsing());
    EXPECT_TRUE(model.dotHidden());
}

// ---- Redraw rules ------------------------------------------------------------------------------

TEST(TimeChartModelTest, TheSameFullCoordinateValueDoesNotReload)
{
    QZTimeChartModel model = sizedModel(439, 300);
    model.drawTimeChart(timeChartEntity("00700", 0, 0, "10", {10.0, 10.5}), true);
    // The generation counter grows with each reload, so comparing it shows whether a setter
    // reloaded even when the resulting values would be equal.
    const quint64 before = model.reloadGeneration();
    model.setIsFullCoordinate(false);
    EXPECT_EQ(model.reloadGeneration(), before);
    model.setIsFullCoordinate(true);
    EXPECT_EQ(model.reloadGeneration(), before + 1);
    // With close 10 and prices 10.0 and 10.5 the full scale starts at the low, 10.0, where the
    // centred one started at 9.5. This shows the reload used the new mode.
    EXPECT_NEAR(model.minValue(), 10.0, 1e-6);
    model.setIsFullCoordinate(true);
    EXPECT_EQ(model.reloadGeneration(), before + 1);
}

TEST(TimeChartModelTest, AResizeRunsSetUpAndBringsTheVolumeBack)
{
    QZTimeChartModel model = sizedModel(439, 300);
    model.drawTimeChart(timeChartEntity("00700", 0, 0, "10", {10.0, 10.5}), false);
    EXPECT_EQ(model.volumeHeight(), 0);
    // An unchanged size returns false and skips set-up, so the choice to draw without volume
    // survives. A new width returns true, and set-up then restores the volume: 500 - 108 = 392
    // wide, 75 high.
    EXPECT_FALSE(model.resize(QSizeF(439, 300)));
    EXPECT_EQ(model.volumeHeight(), 0);
    EXPECT_TRUE(model.resize(QSizeF(500, 300)));
    EXPECT_TRUE(model.needVol());
    EXPECT_EQ(model.volumeHeight(), 75);
    EXPECT_EQ(model.xWidth(), 392);
}

// Price tags depend on the security, time labels on the trading hours. The two flags are therefore
// raised by different changes and must not be merged.
TEST(TimeChartModelTest, AnotherSecurityResetsTheValueTagsTheSameOneKeepsThem)
{
    QZTimeChartModel model = sizedModel(439, 300);
    model.drawTimeChart(timeChartEntity("00700", 0, 0, "10", {10.0}), true);
    // Clearing both flags by hand stands for labels already laid out; otherwise a flag left over
    // from the first draw would look like a new request.
    model.tags().setShouldResestPriceTags(false);
    model.sessions().setShouldResetTimeTags(false);
    model.drawTimeChart(timeChartEntity("00700", 0, 0, "10", {10.0, 10.1}), true);
    EXPECT_FALSE(model.shouldResestPriceTags());
    EXPECT_FALSE(model.shouldResetTimeTags());
    // Same market and kind: the time labels stay.
    model.drawTimeChart(timeChartEntity("00005", 0, 0, "10", {10.0}), true);
    EXPECT_TRUE(model.shouldResestPriceTags());
    EXPECT_FALSE(model.shouldResetTimeTags());
    // Another market: new time labels too.
    model.drawTimeChart(timeChartEntity("AAPL", 2, 0, "10", {10.0}), true);
    EXPECT_TRUE(model.shouldResetTimeTags());
    EXPECT_EQ(model.maxCount(), 390);
}

// The model writes the mapped points into the objects it was handed, so the test reads them
// through its own handles. They are set before the draw because the reload does the mapping.
TEST(TimeChartModelTest, SuperimposedObjectsAreMappedOnTheirOwnRanges)
{
    QZTimeChartModel model = sizedModel(439, 300);
    auto same = QZKlineTimeDrawObj::klineTimeDrawObjWithStock(timeChartEntity("00005", 0, 0, "50", {50, 60}));
    auto us = QZKlineTimeDrawObj::klineTimeDrawObjWithStock(timeChartEntity("AAPL", 2, 0, "50", {50, 60}));
    model.setArrSuperimpose({same, us});
    model.drawTimeChart(timeChartEntity("00700", 0, 0, "10", {10.0, 10.5}), true);
    ASSERT_TRUE(same->pointArray.has_value());
    // Centred on its own close: 40 to 60.
    EXPECT_NEAR(same->pointArray->at(0).pricePoint.y(), 18 + 173 / 2.0, 1e-6);
    // The price 60 is the top of this object's own range and reaches 191, though the main chart's
    // range is 9.5 to 10.5.
    EXPECT_NEAR(same->pointArray->at(1).pricePoint.y(), 191, 1e-6);
    // A US security does not share a Hong Kong chart.
    EXPECT_FALSE(us->pointArray.has_value());
}

// ---- Grid ----------------------------------------------------------------------------------------

using GridColor = QZTimeChartModel::GridColor;

// Keeps the model's drawing order, which the callers rely on when they look at the first lines. It
// returns lines of both the price and the volume area.
std::vector<QZTimeChartModel::GridLine> horizontal(const QZTimeChartModel &m)
{
    std::vector<QZTimeChartModel::GridLine> out;
    for (const auto &g : m.gridLines())
        if (g.line.y1() == g.line.y2())
            out.push_back(g);
    return out;
}

// Vertical lines over the price area, left to right, without the edges.
std::vector<QZTimeChartModel::GridLine> hourLines(const QZTimeChartModel &m)
{
    std::vector<QZTimeChartModel::GridLine> out;
    const QRectF pf = m.priceFrame();
    for (const auto &g : m.gridLines()) {
        // Requiring a start at the bottom of the price area drops the segments that run over the
        // volume area, so a line drawn in two parts is counted once.
        if (g.line.x1() != g.line.x2() || g.line.y1() != pf.y())
            continue;
        if (g.line.x1() == pf.x() || g.line.x1() == pf.x() + pf.width())
            continue;
        out.push_back(g);
    }
    return out;
}

// At height 196 the price area runs from 76 to 196 with its middle at 136. The expected order is
// the close at 136, the top edge at 196, then 166 and 106, one row of 30 each way.
TEST(TimeChartGridTest, FourPriceRowsCentredOnTheClose)
{
    QZTimeChartModel model = sizedModel(439, 196);
    model.drawTimeChart(timeChartEntity("00700", 0, 0, "10", {10.0, 10.5}), true);
    ASSERT_EQ(model.pricePadCount(), 4);
    const QRectF pf = model.priceFrame();
    const double midY = pf.y() + pf.height() / 2;
    std::vector<QZTimeChartModel::GridLine> price;
    for (const auto &g : horizontal(model))
        if (g.line.y1() >= pf.y())
            price.push_back(g);
    ASSERT_EQ(price.size(), 4u);
    EXPECT_EQ(price[0].line.y1(), midY);
    EXPECT_EQ(price[0].color, GridColor::Close);
    EXPECT_EQ(price[0].width, 1.5);
    EXPECT_EQ(price[1].line.y1(), pf.y() + pf.height());
    EXPECT_EQ(price[2].line.y1(), midY + 30);
    EXPECT_EQ(price[3].line.y1(), midY - 30);
    for (size_t i = 1; i < price.size(); ++i) {
        EXPECT_EQ(price[i].color, GridColor::Line);
        EXPECT_EQ(price[i].width, 1.0);
        EXPECT_EQ(price[i].line.x2(), pf.x() + pf.width());
    }
    // Volume lines at the area's bottom and each row up, then the border.
    const QRectF vf = model.volumeFrame();
    int volumeLines = 0;
    for (const auto &g : horizontal(model))
        if (g.line.y1() < pf.y())
            ++volumeLines;
    // The volume area runs from 16 to 76 in rows of 30, so the lines lie at 16 and 46. The one at
    // 76 isn't a grid line but the separate border frame checked next.
    EXPECT_EQ(volumeLines, 2);
    EXPECT_EQ(model.volumeBorderFrame(), QRectF(vf.x(), vf.y() + vf.height(), vf.width(), 1));
}

// In full mode the close need not be in the middle, so it gets its own line at its mapped height.
// Here the close of 10 is also the day's low, which maps to the 18-point margin above the price
// area's bottom.
TEST(TimeChartGridTest, FullCoordinateDrawsThePreviousCloseWhereThePriceLineWould)
{
    QZTimeChartModel model = sizedModel(439, 300);
    model.setIsFullCoordinate(true);
    model.drawTimeChart(timeChartEntity("600000.SH", 1, 0, "10", {10.0, 10.5}), true);
    const auto lines = horizontal(model);
    ASSERT_GE(lines.size(), 2u);
    EXPECT_EQ(lines[0].color, GridColor::Close);
    EXPECT_EQ(lines[0].width, 1.5);
    EXPECT_NEAR(lines[0].line.y1(), model.priceFrame().y() + 18, 1e-9);
    // The middle line is an ordinary one.
    EXPECT_EQ(lines[1].color, GridColor::Line);
    EXPECT_EQ(lines[1].width, 1.0);

    // A close of 0 is no close: no line stands for it.
    model.drawTimeChart(timeChartEntity("00700", 0, 0, "0", {0, 0}), true);
    ASSERT_EQ(model.maxValue(), model.minValue());
    for (const auto &g : horizontal(model))
        EXPECT_EQ(g.color, GridColor::Line) << g.line.y1();
}

// The tags a model hands its view, shown ones only.
std::vector<QString> shownModelTags(const QZTimeChartModel &model)
{
    std::vector<QString> shown;
    for (const auto *table : {&model.tags().leftTagsDict(), &model.tags().rightTagsDict()}) {
        for (auto it = table->cbegin(); it != table->cend(); ++it) {
            if (!it.value().hidden)
                shown.push_back(it.value().text);
        }
    }
    return shown;
}

// Any valid colours would do, as the tests here read the tags' text and visibility and not their
// colour.
const qz::QZTimeChartTags::Colors kEmptyChartColors{QColor("#888888"), QColor("#ff0000"), QColor("#00ff00"),
                                                    QColor("#ffffff")};

// Before any answer, and after one without minutes or previous close, the
// chart is an empty grid: no price, percent or volume figure, no close line.
TEST(TimeChartGridTest, AnEmptyChartIsAGridWithoutFigures)
{
    for (const bool full : {false, true}) {
        // This model never gets an entity, so drawing tags must cope with having no data at all.
        // The second model below has an entity whose close and minutes are empty, which is a
        // separate path to the same result.
        QZTimeChartModel unanswered = sizedModel(439, 300);
        unanswered.setIsFullCoordinate(full);
        unanswered.drawTag(kEmptyChartColors);
        EXPECT_TRUE(shownModelTags(unanswered).empty()) << full;

        QZTimeChartModel model = sizedModel(439, 300);
        model.setIsFullCoordinate(full);
        model.drawTimeChart(timeChartEntity("600000.SH", 1, 0, "", {}), true);
        model.drawTag(kEmptyChartColors);
        EXPECT_FALSE(model.hasPoints());
        EXPECT_TRUE(shownModelTags(model).empty()) << full;
        for (const auto &g : horizontal(model))
            EXPECT_EQ(g.color, GridColor::Line) << full << " " << g.line.y1();
        // The cross-hair's labels have nothing to read either.
        const QRectF pf = model.priceFrame();
        // Samples the price area near its bottom, at its middle and near its top, and then the
        // volume area, since the labels come from a different scale in each.
        for (const double y : {pf.y() + 20, pf.center().y(), pf.y() + pf.height() - 20, model.volumeFrame().center().y()}) {
            const auto h = qz::QZTimeChartCrossHair::horizontalAt(model, QPointF(pf.center().x(), y));
            EXPECT_EQ(h.leftText, "--") << full << " " << y;
            EXPECT_EQ(h.rightText, "--") << full << " " << y;
        }
    }
}

// A previous close without minutes (before the open) gives the centred
// scale real prices around it; there is no volume yet, so no unit.
TEST(TimeChartGridTest, APreviousCloseAloneKeepsTheCentredScale)
{
    QZTimeChartModel model = sizedModel(439, 300);
    model.drawTimeChart(timeChartEntity("00700", 0, 0, "10", {}), true);
    model.drawTag(kEmptyChartColors);
    const auto &left = model.tags().leftTagsDict();
    const auto &right = model.tags().rightTagsDict();
    // Key 0 is the tag on the centre line, which shows the close itself and so 0.00%. The check
    // comes first because the lines below index the table with that key.
    ASSERT_TRUE(left.contains(0));
    EXPECT_FALSE(left[0].hidden);
    EXPECT_EQ(left[0].text, "10.000");
    EXPECT_EQ(right[0].text, "0.00%");
    EXPECT_TRUE(left[qz::QZTimeChartTags::kUnitKey].hidden);
    EXPECT_EQ(horizontal(model)[0].color, GridColor::Close);
}

TEST(TimeChartGridTest, WithoutVolumeNoVolumeLinesAndHourLinesOverThePriceAreaOnly)
{
    QZTimeChartModel model = sizedModel(439, 300);
    model.drawTimeChart(timeChartEntity("00700", 0, 0, "10", {10.0}), false);
    const QRectF pf = model.priceFrame();
    // A null rectangle has neither width nor height, so there is no border at all, not merely a
    // flat one.
    EXPECT_TRUE(model.volumeBorderFrame().isNull());
    for (const auto &g : model.gridLines()) {
        if (g.color == GridColor::Session)
            continue; // drawn over the volume area even at no height
        EXPECT_GE(std::min(g.line.y1(), g.line.y2()), pf.y());
    }
}

// A width of 438 leaves 330 points for the 330 minutes of trading, one point each. Trading opens
// at 9:30, so the first full hour is 30 points in and the others follow at steps of 60.
TEST(TimeChartGridTest, HongKongHourLinesAre60ApartWithTheLunchLineAt150)
{
    QZTimeChartModel model = sizedModel(438, 300);
    model.drawTimeChart(timeChartEntity("00700", 0, 0, "10", {10.0}), true);
    ASSERT_EQ(model.xWidth(), 330);
    const double x0 = model.priceFrame().x();
    std::vector<double> plain;
    std::vector<double> lunch;
    for (const auto &g : hourLines(model))
        (g.color == GridColor::Session ? lunch : plain).push_back(g.line.x1() - x0);
    EXPECT_EQ(plain, (std::vector<double>{30, 90, 150, 210, 270}));
    // The lunch line shares x = 150 with an ordinary hour line, two and a half hours after the
    // open, so both lists contain it.
    EXPECT_EQ(lunch, (std::vector<double>{150}));
    // The lunch line spans the volume area too.
    int lunchSegments = 0;
    for (const auto &g : model.gridLines())
        lunchSegments += g.color == GridColor::Session;
    // One segment over the price area and one over the volume area; hourLines sees only the first.
    EXPECT_EQ(lunchSegments, 2);
}

// 508 - 108 leaves 400 points for four trading hours, 100 each, with the break after two. The US
// day runs from 9:30 to 16:00 without a break, which gives the six full hours from 10:00 to 15:00.
TEST(TimeChartGridTest, AShareLunchLineAtTheMiddleAndUSHasNone)
{
    QZTimeChartModel model = sizedModel(508, 300);
    model.drawTimeChart(timeChartEntity("600000.SH", 1, 0, "10", {10.0}), true);
    const double x0 = model.priceFrame().x();
    std::vector<double> plain;
    std::vector<double> lunch;
    for (const auto &g : hourLines(model))
        (g.color == GridColor::Session ? lunch : plain).push_back(g.line.x1() - x0);
    EXPECT_EQ(plain, (std::vector<double>{100, 200, 300}));
    EXPECT_EQ(lunch, (std::vector<double>{200}));

    model.drawTimeChart(timeChartEntity("AAPL", 2, 0, "10", {10.0}), true);
    int coloured = 0;
    for (const auto &g : model.gridLines())
        coloured += g.color == GridColor::Session;
    EXPECT_EQ(coloured, 0);
    EXPECT_EQ(hourLines(model).size(), 6u);
}

struct FuturesGridCase
{
    double xWidth;
    // Counts the ordinary lines only; the midnight line is counted apart.
    size_t hourLines;
};

class TimeChartFuturesGridTest : public ::testing::TestWithParam<FuturesGridCase>
{};

TEST_P(TimeChartFuturesGridTest, HourLineCountByWidthWithTheMidnightLine)
{
    const FuturesGridCase c = GetParam();
    // Adds back the 54-point margins on both sides, so the plot gets exactly the width named in
    // the case.
    QZTimeChartModel model = sizedModel(c.xWidth + 108, 300);
    model.drawTimeChart(timeChartEntity("HSI2403", 0, 8, "16000", {16000}), true);
    ASSERT_EQ(model.maxCount(), 840);
    size_t plain = 0;
    std::vector<double> midnight;
    for (const auto &g : hourLines(model)) {
        if (g.color == GridColor::Session)
            midnight.push_back(g.line.x1() - model.priceFrame().x());
        else
            ++plain;
    }
    EXPECT_EQ(plain, c.hourLines);
    ASSERT_EQ(midnight.size(), 1u);
    // The 840 slots are 14 hours, and midnight falls 6.75 hours in. At width 434 an hour takes 31
    // points and the line stands at 209.25.
    EXPECT_DOUBLE_EQ(midnight[0], c.xWidth / 14 * 6.75);
}

// The pairs straddle the two thresholds: 433 and 434 for the change from 3 lines to 7, and 596 and
// 597 for the change from 7 to 14.
INSTANTIATE_TEST_SUITE_P(Widths, TimeChartFuturesGridTest,
                         ::testing::Values(FuturesGridCase{433, 3}, FuturesGridCase{434, 7},
                                           FuturesGridCase{596, 7}, FuturesGridCase{597, 14}));

TEST(TimeChartGridTest, GreyMarketHasTwoHalfHourLinesAndNoColouredOne)
{
    QZTimeChartModel model = sizedModel(558, 300);
    model.drawTimeChart(timeChartEntity("00700", 0, 0, "10", {10.0}), true);
    model.setIsPreIpo(true);
    // The first draw used the regular Hong Kong day; the reload after setting the flag applies the
    // 135 slots and the other lines.
    model.reloadData();
    EXPECT_EQ(model.maxCount(), 135);
    std::vector<double> xs;
    for (const auto &g : hourLines(model)) {
        EXPECT_NE(g.color, GridColor::Session);
        xs.push_back(g.line.x1() - model.priceFrame().x());
    }
    // 558 - 108 = 450 points over 4.5 units gives 100 a unit, so the lines stand at 150 and 350.
    // The expected values repeat the division so that they round the same way.
    EXPECT_EQ(xs, (std::vector<double>{450 / 4.5 * 1.5, 450 / 4.5 * 3.5}));
}

} // namespace
