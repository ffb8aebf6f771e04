// The five-day chart's model without a display: slots and edge points per
// market, the price and volume ranges, the grid, the side, unit and date
// tags with their rebuild rules, and the volume bars' colours.

#include "charts/timeshare/QZFiveDayTimeChartModel.h"

#include "tests/charts/timeshare/FiveDayTestData.h"

#include "common/CommonTools.h"

#include <gtest/gtest.h>

#include <cmath>

using qz::QZFiveDayTimeChartModel;
using qz::QZTimeChartTags;
using qz::test::fiveDayDay;
using qz::test::fiveDayEntity;
using qz::test::flatFiveDays;

namespace fiveday_model {

// 415 points of plot: one point per Hong Kong slot.
constexpr double kWidth = 523;
constexpr double kHeight = 300;

// Each test gets a fresh model, but the model lives on through the test, so a second load() meets
// whatever the first one left. Tests on rebuild flags and on empty sets depend on that.
class FiveDayModel : public ::testing::Test
{
protected:
    // Sizes the model before handing it data, as the other tests here do by hand. needVol false
    // leaves the volume box with no height and no bars.
    void load(const KLineChartEntity &entity, bool needVol = true, QSizeF size = QSizeF(kWidth, kHeight))
    {
        model.resize(size);
        model.drawFiveDayTimeChart(entity, needVol);
    }
    // Read this only after the model has its size. At kWidth it is 523 - 54 - 54 = 415, so a day
    // is 83 points wide.
    double boxWidth() const { return model.priceFrame().width(); }

    QZFiveDayTimeChartModel model;
};

TEST_F(FiveDayModel, SlotsPerDayAndTheEdgeIndexFollowTheMarket)
{
    struct Case
    {
        qint64 market;
        qint64 stockType;
        qint64 count;
        qint64 edge;
    };
    // The edge index is the slot drawn on the day's right boundary. It is count - 1 in all rows
    // but market 2, where 99 slots have their edge at 97. Type 8 has its own count: 211 slots
    // against 83 in the same market.
    const Case cases[] = {{0, 0, 83, 82}, {0, 1, 83, 82}, {0, 8, 211, 210}, {2, 0, 99, 97}, {1, 0, 61, 60},
                          {1, 1, 61, 60}, {5, 0, 61, 60}};
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.market << "/" << c.stockType);
        model.resize(QSizeF(kWidth, kHeight));
        // Three minutes per day are enough: the slot count comes from market and type, not from
        // how many records arrived. Reusing one model across the cases also shows that the count
        // is worked out anew on each draw.
        model.drawFiveDayTimeChart(flatFiveDays("X", c.market, c.stockType, 3, 10, "10"), true);
        EXPECT_EQ(model.pointCount(), c.count);
        EXPECT_EQ(model.edgeIndex(), c.edge);
        // Slot width is the box over all five days' slots: 415 / (83 * 5) = 1 point for 83 slots,
        // 415 / (211 * 5), about 0.39, for 211.
        EXPECT_DOUBLE_EQ(model.volBarWidth(), boxWidth() / double(c.count * 5));
    }
}

// With a day of 83 points and slots 1 point wide, slot 81 of the first day stands at 81 but slot
// 82 jumps to 83, not 82. The jump joins each full day to the next without a gap.
TEST_F(FiveDayModel, FullDaysEndOnTheirBoundaryAndTheLastOneSlotShort)
{
    load(flatFiveDays("00700.HK", 0, 0, 83, 10, "10"));
    const auto &points = *model.pointArray();
    ASSERT_EQ(points.size(), 5);
    const double D = boxWidth() / 5;
    for (int k = 0; k < 4; ++k) {
        EXPECT_DOUBLE_EQ(points[k][82].pricePoint.x(), (k + 1) * D) << k;
        // The next day's first minute stands on the same x.
        EXPECT_DOUBLE_EQ(points[k + 1][0].pricePoint.x(), (k + 1) * D) << k;
        EXPECT_DOUBLE_EQ(points[k][81].pricePoint.x(), k * D + 81 * model.volBarWidth()) << k;
    }
    // The last day has no such jump: 4 * 83 + 82 = 414, one slot short of 415. The paths checked
    // next still end at 415, so pricePath() is not a plain copy of pointArray().
    EXPECT_NEAR(points[4][82].pricePoint.x(), boxWidth() - model.volBarWidth(), 1e-9);
    // The drawn line reaches the right edge.
    EXPECT_NEAR(model.pricePath().last().x(), boxWidth(), 1e-9);
    EXPECT_NEAR(model.averagePath().last().x(), boxWidth(), 1e-9);
}

// Here a slot is 415 / 495, about 0.84 points. Slot 97 moves out to the boundary, and slot 98
// lands one slot past it, on the x of the next day's slot 1. Slot 96 still follows the plain rule,
// day start plus index times slot width.
TEST_F(FiveDayModel, AUSDayPutsSlot97OnTheBoundaryAndSlot98OneSlotBeyond)
{
    load(flatFiveDays("AAPL", 2, 0, 99, 190, "190"));
    const auto &points = *model.pointArray();
    const double D = boxWidth() / 5;
    EXPECT_DOUBLE_EQ(points[0][97].pricePoint.x(), D);
    EXPECT_NEAR(points[0][98].pricePoint.x(), D + model.volBarWidth(), 1e-9);
    EXPECT_NEAR(points[2][96].pricePoint.x(), 2 * D + 96 * model.volBarWidth(), 1e-9);
}

// The fifth day has 40 minutes, so its last index is 39 and the line stops at 4 * 83 + 39 = 371. A
// short last day must not be stretched to the right edge.
TEST_F(FiveDayModel, ATradingDayInProgressEndsAtItsLastMinutesSlot)
{
    QList<FiveDayTimeChartRecordEntity> days;
    for (int d = 0; d < 4; ++d)
        days.push_back(fiveDayDay(QStringLiteral("2024010%1").arg(2 + d), "10", QList<double>(83, 10)));
    days.push_back(fiveDayDay("20240108", "10", QList<double>(40, 10.1)));
    load(fiveDayEntity("00700.HK", 0, 0, days));
    EXPECT_DOUBLE_EQ(model.pricePath().last().x(), 4 * boxWidth() / 5 + 39 * model.volBarWidth());
    // The area closes down to the price box's bottom edge.
    const QList<QPointF> area = model.areaPath();
    ASSERT_GE(area.size(), 3);
    // y grows upwards from the box's bottom, so 0 is the bottom edge. The two closing corners come
    // in this order, right then left, to keep the outline from crossing itself.
    EXPECT_EQ(area[area.size() - 2], QPointF(model.pricePath().last().x(), 0));
    EXPECT_EQ(area.last(), QPointF(model.pricePath().first().x(), 0));
}

// A half day (Christmas Eve closes at noon) ends the lines' run: they do not
// run across its afternoon into the next day, and each run has its own area.
TEST_F(FiveDayModel, AHalfDayEndsTheLinesRunAndTheNextDayStartsAnother)
{
    using Runs = QList<std::pair<qsizetype, qsizetype>>;
    QList<FiveDayTimeChartRecordEntity> days;
    days.push_back(fiveDayDay("20241223", "10", QList<double>(83, 10)));
    days.push_back(fiveDayDay("20241224", "10", QList<double>(31, 10.2)));
    days.push_back(fiveDayDay("20241227", "10", QList<double>(83, 10.1)));
    days.push_back(fiveDayDay("20241230", "10", QList<double>(83, 10)));
    days.push_back(fiveDayDay("20241231", "10", QList<double>(31, 10.1)));
    load(fiveDayEntity("00700.HK", 0, 0, days));
    ASSERT_EQ(model.pricePath().size(), 83 + 31 + 83 + 83 + 31);
    // Runs are half-open index ranges into the path. The first two days give 83 + 31 = 114 points,
    // the other three 83 + 83 + 31 = 197, ending at 311. The last day is short too but splits
    // nothing, as no day follows it.
    EXPECT_EQ(model.pathRuns(), (Runs{{0, 114}, {114, 311}}));
    const QList<QPointF> &price = model.pricePath();
    const double D = boxWidth() / 5;
    // Index 113 is the half day's slot 30, at 83 + 30 = 113, well left of 2 * 83 - 40 = 126. The
    // half day's last point must stay at its own minute and not be pulled to the boundary.
    EXPECT_LT(price[113].x(), 2 * D - 40 * model.volBarWidth());
    EXPECT_DOUBLE_EQ(price[114].x(), 2 * D);
    const QList<QPointF> second = model.areaPath(114, 311);
    // 311 - 114 = 197 points of the run, plus the two corners on the bottom edge.
    ASSERT_EQ(second.size(), 197 + 2);
    EXPECT_EQ(second.first(), price[114]);
    EXPECT_EQ(second[second.size() - 2], QPointF(price[310].x(), 0));
    EXPECT_EQ(second.last(), QPointF(price[114].x(), 0));

    // Days traded to their close (the last day still trading) are one run.
    days[1] = fiveDayDay("20241224", "10", QList<double>(83, 10.2));
    load(fiveDayEntity("00700.HK", 0, 0, days));
    EXPECT_EQ(model.pathRuns(), (Runs{{0, model.pricePath().size()}}));
}

TEST_F(FiveDayModel, CentredAndFullRangesKeepOneGridStepAtLeastOnePriceStep)
{
    // Every price on the previous close: the half range becomes s (H - 16) / 2p.
    load(flatFiveDays("00700.HK", 0, 0, 83, 10, "10"));
    const double s = CommonTools::minimumSpreads(10.0f, 0);
    // Over H - 16 points of height the whole range is s (H - 16) / p, so pricePad() points are
    // worth exactly one price step s. Without this floor a flat price would give a range of zero
    // to divide by.
    const double half = s * (model.yHeight() - 16) / (2 * model.pricePad());
    EXPECT_NEAR(model.maxValue(), 10 + half, 1e-6);
    EXPECT_NEAR(model.minValue(), 10 - half, 1e-6);
    EXPECT_DOUBLE_EQ(model.yCloseValue(), 10);

    // Full: the same spread about the price.
    QZFiveDayTimeChartModel full;
    full.resize(QSizeF(kWidth, kHeight));
    // The coordinate mode is set before any data here; the centred range test switches it
    // afterwards. Both orders must give the range of the new mode.
    full.setIsFullCoordinate(true);
    full.drawFiveDayTimeChart(flatFiveDays("00700.HK", 0, 0, 83, 10.5, "10"), true);
    const double s2 = CommonTools::minimumSpreads(10.0f, 0);
    const double half2 = s2 * (full.yHeight() - 16) / (2 * full.pricePad());
    EXPECT_NEAR(full.maxValue(), 10.5 + half2, 1e-5);
    EXPECT_NEAR(full.minValue(), 10.5 - half2, 1e-5);
}

TEST_F(FiveDayModel, CentredRangeSpansTheWidestMoveFromThePreviousClose)
{
    QList<FiveDayTimeChartRecordEntity> days;
    days.push_back(fiveDayDay("20240102", "100", {100, 104, 101}));
    days.push_back(fiveDayDay("20240103", "101", {99, 97, 98}));
    KLineChartEntity e = fiveDayEntity("00700.HK", 0, 0, days);
    load(e);
    // The centre is the first day's previous close, 100, not the second day's 101. The widest move
    // is 104 - 100 = 4 against 100 - 97 = 3, so the range is 100 ± 4.
    EXPECT_NEAR(model.maxValue(), 104, 1e-4);
    EXPECT_NEAR(model.minValue(), 96, 1e-4);
    // The entity's own high widens it.
    e.high = "106";
    load(e);
    // 106 is 6 above the close, and the lower end follows it down to 94 although no price went
    // there.
    EXPECT_NEAR(model.maxValue(), 106, 1e-4);
    EXPECT_NEAR(model.minValue(), 94, 1e-4);
    // Full: from the data's own low to its high.
    model.setIsFullCoordinate(true);
    EXPECT_NEAR(model.maxValue(), 106, 1e-4);
    EXPECT_NEAR(model.minValue(), 97, 1e-4);
}

TEST_F(FiveDayModel, ALowOfZeroAndAHighOfZeroAndANegativeMinimum)
{
    // A low of 0 is no low: the minutes decide.
    KLineChartEntity e = fiveDayEntity("00700.HK", 0, 0, {fiveDayDay("20240102", "100", {100, 99, 103})});
    e.low = "0";
    e.high = "0";
    model.resize(QSizeF(kWidth, kHeight));
    model.setIsFullCoordinate(true);
    model.drawFiveDayTimeChart(e, true);
    EXPECT_NEAR(model.minValue(), 99, 1e-4);
    EXPECT_NEAR(model.maxValue(), 103, 1e-4);

    // High 0 and every price 0: half a percent of the previous close.
    QZFiveDayTimeChartModel zero;
    zero.resize(QSizeF(kWidth, kHeight));
    zero.drawFiveDayTimeChart(flatFiveDays("00700.HK", 0, 0, 10, 0, "100"), true);
    // The close is 100, so half a percent is 0.5 on either side.
    EXPECT_NEAR(zero.maxValue(), 100.5, 1e-6);
    EXPECT_NEAR(zero.minValue(), 99.5, 1e-6);

    // A small close and a wide move: the minimum stops at 0.
    QZFiveDayTimeChartModel low;
    low.resize(QSizeF(kWidth, kHeight));
    low.drawFiveDayTimeChart(fiveDayEntity("08001.HK", 0, 0, {fiveDayDay("20240102", "0.05", {0.05, 0.5})}), true);
    // The move is 0.5 - 0.05 = 0.45, which would put the minimum at -0.4. Only the lower end is
    // cut, so the previous close is no longer in the middle of this range.
    EXPECT_DOUBLE_EQ(low.minValue(), 0);
    EXPECT_NEAR(low.maxValue(), 0.5, 1e-6);
}

TEST_F(FiveDayModel, ASetWithoutDaysKeepsThePreviousCloseAndMapsNothing)
{
    // A full set goes in first so that points, paths or bars left over from it would show up
    // below. The previous close is the one value meant to survive.
    load(flatFiveDays("00700.HK", 0, 0, 83, 10, "10"));
    KLineChartEntity empty = fiveDayEntity("00700.HK", 0, 0, {});
    empty.high = "11";
    empty.low = "9";
    load(empty);
    EXPECT_DOUBLE_EQ(model.yCloseValue(), 10);
    EXPECT_FALSE(model.pointArray().has_value());
    EXPECT_TRUE(model.pricePath().isEmpty());
    EXPECT_TRUE(model.bars().empty());
    // The grid is still there.
    EXPECT_FALSE(model.gridLines().empty());
}

TEST_F(FiveDayModel, PricesMapWith18PointsFreeAtTopAndBottom)
{
    QList<FiveDayTimeChartRecordEntity> days{fiveDayDay("20240102", "10", {9, 10, 11}, {0, 50, 100})};
    model.resize(QSizeF(kWidth, kHeight));
    model.setIsFullCoordinate(true);
    model.drawFiveDayTimeChart(fiveDayEntity("00700.HK", 0, 0, days), true);
    const auto &day = model.pointArray()->first();
    // 18 points at each end make 36. The lowest price maps to y = 18, the highest to 18 + H, and
    // 10 falls halfway between them.
    const double H = model.priceFrame().height() - 36;
    const double r = model.maxValue() - model.minValue();
    for (int i = 0; i < 3; ++i)
        EXPECT_NEAR(day[i].pricePoint.y(), 18 + (9 + i - model.minValue()) / r * H, 1e-4) << i;
    EXPECT_DOUBLE_EQ(day[0].volumePoint.y(), 0);
    // The largest volume stops 12 points below the top of its box, while a volume of 0 lies on the
    // bottom edge. Both point kinds are measured from the bottom of their own box, not from the
    // view.
    EXPECT_DOUBLE_EQ(day[2].volumePoint.y(), model.volumeFrame().height() - 12);
    EXPECT_EQ(day[1].date, days[0].records[1].date);
}

TEST_F(FiveDayModel, GridRowsStandAboutTheMiddleWithoutTheOuterPair)
{
    // A height whose grid has four price steps.
    double height = 0;
    // Grid steps depend on the size alone, so no data is loaded. The loop stops right after the
    // first match and leaves the model at that height for the checks below.
    for (double h = 200; h < 900 && height == 0; h += 1) {
        model.resize(QSizeF(kWidth, h));
        if (model.pricePadCount() == 4)
            height = h;
    }
    ASSERT_GT(height, 0);
    const QRectF pf = model.priceFrame();
    const double mid = pf.y() + pf.height() / 2;
    const double p = model.pricePad();
    QList<double> rows;
    // Keeps the horizontal lines that start at the price box's left edge and lie no lower than its
    // bottom, which leaves out the volume box's rows.
    for (const QLineF &l : model.gridLines())
        if (l.y1() == l.y2() && l.x1() == pf.x() && l.y1() >= pf.y())
            rows.push_back(l.y1());
    EXPECT_TRUE(rows.contains(mid));
    EXPECT_TRUE(rows.contains(mid + p));
    EXPECT_TRUE(rows.contains(mid - p));
    EXPECT_TRUE(rows.contains(pf.y() + pf.height())); // the top border
    // Four steps reach two rows either side of the middle. The rows at mid ± p are drawn, the
    // outer pair at mid ± 2p is not.
    EXPECT_FALSE(rows.contains(mid - 2 * p));
    // Four day separators across both boxes.
    int separators = 0;
    for (const QLineF &l : model.gridLines())
        if (l.x1() == l.x2())
            ++separators;
    // Four separators, each drawn once per box. The count takes in every vertical line, so it also
    // shows that gridLines() holds no side borders.
    EXPECT_EQ(separators, 8);
    EXPECT_EQ(model.volumeBorderFrame(), QRectF(pf.x(), pf.y(), pf.width(), 1));
}

TEST(FiveDayTags, VolumeRowsSitOnWholePointsUnderTheirKeys)
{
    struct Case
    {
        double boxHeight;
        double volPad;
        QList<double> ys; // tag frames' y
    };
    // The rows lie one volPad apart from the box's bottom at 16, and the tags about 7.5 lower, cut
    // to a whole number: 16 + 40 - 7.5 = 48.5 gives 48, and 16 + 80 - 7.5 gives 88. The 60-point
    // box has a tag for its first row only.
    const Case cases[] = {{60, 30, {38}}, {80, 40, {48, 88}}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.boxHeight);
        QZTimeChartTags tags;
        QZTimeChartTags::Input in;
        in.viewWidth = kWidth;
        // The volume box is at the bottom, from y = 16, and the price box stands directly on it.
        // The tags are built from this input alone, with no model behind them.
        in.priceFrame = QRectF(54, 16 + c.boxHeight, 415, 200);
        in.volumeFrame = QRectF(54, 16, 415, c.boxHeight);
        in.volPad = c.volPad;
        in.maxVolume = 1000;
        in.colors = qz::test::fiveDayTagColors();
        in.wholeTagY = true;
        tags.drawVolumeTags(in);
        for (qsizetype i = 0; i < c.ys.size(); ++i) {
            const auto &left = tags.leftTagsDict().value(QZTimeChartTags::kVolumeKeyBase + i);
            EXPECT_DOUBLE_EQ(left.frame.y(), c.ys[i]) << i;
            EXPECT_FALSE(left.hidden);
            // 523 - 52 = 471, 2 points to the right of the boxes, which end at 54 + 415 = 469.
            EXPECT_DOUBLE_EQ(tags.rightTagsDict().value(QZTimeChartTags::kVolumeKeyBase + i).frame.x(), kWidth - 52);
        }
        EXPECT_FALSE(tags.leftTagsDict().contains(QZTimeChartTags::kVolumeKeyBase + c.ys.size()));
        EXPECT_DOUBLE_EQ(tags.leftTagsDict().value(QZTimeChartTags::kUnitKey).frame.y(), 12);
    }
}

TEST(FiveDayTags, TheUnitTagNamesTheVolumeWord)
{
    struct Case
    {
        qint64 market;
        bool index;
        qint64 maxVolume;
        QString unit;
    };
    // The index flag decides before the market does: an index counts money (元, here in units of 万,
    // ten thousand), while market 1 counts 手 and markets 0 and 2 count 股.
    const Case cases[] = {{0, true, 5000000, "万元"}, {1, false, 500, "手"}, {0, false, 500, "股"},
                          {2, false, 500, "股"}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.unit.toStdString());
        QZTimeChartTags tags;
        QZTimeChartTags::Input in;
        in.viewWidth = kWidth;
        in.volumeFrame = QRectF(54, 16, 415, 80);
        in.volPad = 40;
        in.maxVolume = c.maxVolume;
        in.marketType = c.market;
        in.isIndexPage = c.index;
        in.colors = qz::test::fiveDayTagColors();
        in.wholeTagY = true;
        tags.drawVolumeTags(in);
        EXPECT_EQ(tags.leftTagsDict().value(QZTimeChartTags::kUnitKey).text, c.unit);
        EXPECT_EQ(tags.rightTagsDict().value(QZTimeChartTags::kUnitKey).text, c.unit);
    }
}

TEST_F(FiveDayModel, DateTagsShowMonthAndDayUnderEachDay)
{
    QList<FiveDayTimeChartRecordEntity> days;
    for (const char *date : {"20240102", "20240103", "2024-1-4", "20240105", "20240108"})
        days.push_back(fiveDayDay(QString::fromLatin1(date), "10", {10, 10}));
    load(fiveDayEntity("00700.HK", 0, 0, days));
    model.drawTag(qz::test::fiveDayTagColors());
    const QList<qz::QZPaintedText> &tips = model.timeTipsLbl();
    ASSERT_EQ(tips.size(), 5);
    // "2024-1-4" is not in the eight-digit form, so its text is empty. Its tag still takes its
    // place in the list, which keeps the later dates under their own days.
    const QStringList expected = {"01-02", "01-03", "", "01-05", "01-08"};
    const double D = boxWidth() / 5;
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(tips[i].text, expected[i]) << i;
        // The tag is 48 wide and centred on its day: for the first, 0.5 * 83 + 54 - 24 = 71.5, cut
        // to 71. It lies from y = 2 to 14, under the volume box that starts at 16.
        EXPECT_EQ(tips[i].frame, QRectF(std::trunc((i + 0.5) * D + 54 - 24), 2, 48, 12)) << i;
    }
}

TEST_F(FiveDayModel, TheMainPriceTagsCentreOnThePreviousClose)
{
    load(flatFiveDays("00700.HK", 0, 0, 83, 10.2, "10"));
    model.drawTag(qz::test::fiveDayTagColors());
    const auto &left = model.tags().leftTagsDict();
    const auto &right = model.tags().rightTagsDict();
    // Tags are keyed by their distance in rows from the middle: 0 is the previous close, positive
    // keys lie above it and negative ones below. Key 0 therefore reads 10 although every price is
    // 10.2.
    ASSERT_TRUE(left.contains(0));
    EXPECT_EQ(left.value(0).text, KLineCommon::floatPriceToString(10, 0, false));
    EXPECT_EQ(left.value(0).color, qz::test::fiveDayTagColors().sameColor);
    EXPECT_EQ(right.value(0).text, "0.00%");
    const double mid = model.priceFrame().y() + model.priceFrame().height() / 2;
    EXPECT_DOUBLE_EQ(left.value(0).frame.y(), std::trunc(mid - 7.5));
    EXPECT_EQ(left.value(1).color, qz::test::fiveDayTagColors().increaseColor);
    EXPECT_TRUE(right.value(1).text.startsWith('+'));
    EXPECT_EQ(left.value(-1).color, qz::test::fiveDayTagColors().decreaseColor);
}

TEST_F(FiveDayModel, RebuildFlagsFollowTheSecurityMarketAndKind)
{
    load(flatFiveDays("00700.HK", 0, 0, 83, 10, "10"));
    // drawTag() clears both flags, so it is called again wherever the next check needs to start
    // from a clean state.
    model.drawTag(qz::test::fiveDayTagColors());
    EXPECT_FALSE(model.shouldResestPriceTags());
    EXPECT_FALSE(model.shouldResetTimeTags());

    model.drawFiveDayTimeChart(flatFiveDays("00700.HK", 0, 0, 83, 10, "10"), true);
    EXPECT_FALSE(model.shouldResestPriceTags());
    EXPECT_FALSE(model.shouldResetTimeTags());

    // Another security of the same market and kind has new prices but the same trading hours, so
    // only the side tags are due for a rebuild.
    model.drawFiveDayTimeChart(flatFiveDays("00005.HK", 0, 0, 83, 60, "60"), true);
    EXPECT_TRUE(model.shouldResestPriceTags());
    EXPECT_FALSE(model.shouldResetTimeTags());
    model.drawTag(qz::test::fiveDayTagColors());

    model.drawFiveDayTimeChart(flatFiveDays("600519.SH", 1, 0, 61, 1700, "1700"), true);
    EXPECT_TRUE(model.shouldResestPriceTags());
    EXPECT_TRUE(model.shouldResetTimeTags());
    model.drawTag(qz::test::fiveDayTagColors());

    // Index futures are another kind; an index of the same market is not.
    model.drawFiveDayTimeChart(flatFiveDays("000001.SH", 1, 1, 61, 3000, "3000"), true);
    EXPECT_FALSE(model.shouldResetTimeTags());
    model.drawFiveDayTimeChart(flatFiveDays("HSIF.HK", 1, 8, 211, 17000, "17000"), true);
    EXPECT_TRUE(model.shouldResetTimeTags());
    EXPECT_FALSE(model.isIndexPage());
    // The time flag is not checked here, since no drawTag() has cleared it since the futures were
    // drawn.
    model.drawFiveDayTimeChart(flatFiveDays("HSI.HK", 1, 1, 61, 17000, "17000"), true);
    EXPECT_TRUE(model.isIndexPage());

    // The switches' setters mark the side tags only when their value changes.
    model.drawTag(qz::test::fiveDayTagColors());
    // Both switches are already false, so these calls change nothing and must leave the flag
    // alone.
    model.setTimeReverse(false);
    model.setDrawSuperimposeTags(false);
    EXPECT_FALSE(model.shouldResestPriceTags());
    model.setTimeReverse(true);
    EXPECT_TRUE(model.shouldResestPriceTags());
    model.drawTag(qz::test::fiveDayTagColors());
    // The superimposed list is different: setting it marks the tags even when, as here, an empty
    // list replaces an empty one.
    model.setArrSuperimpose(QZFiveDayTimeChartModel::Superimpose{});
    EXPECT_TRUE(model.shouldResestPriceTags());
}

TEST_F(FiveDayModel, TheSameFullCoordinateDoesNotReloadAndAResizeBringsVolumeBack)
{
    load(flatFiveDays("00700.HK", 0, 0, 83, 10, "10"), false);
    EXPECT_DOUBLE_EQ(model.volumeHeight(), 0);
    EXPECT_TRUE(model.bars().empty());
    const quint64 before = model.reloadGeneration();
    // The return value tells whether the mode changed, and reloadGeneration() shows that an
    // unchanged mode does no work.
    EXPECT_FALSE(model.setIsFullCoordinate(false));
    EXPECT_EQ(model.reloadGeneration(), before);
    EXPECT_TRUE(model.setIsFullCoordinate(true));
    EXPECT_GT(model.reloadGeneration(), before);

    // The set was drawn with needVol false, yet a new size turns volume on again. Whoever wants
    // the chart without volume has to ask for it again after a resize.
    model.resize(QSizeF(kWidth + 10, kHeight));
    EXPECT_TRUE(model.needVol());
    EXPECT_GT(model.volumeHeight(), 0);
}

TEST_F(FiveDayModel, VolumeBarsRiseAgainstTheirDayAndTheMinuteBefore)
{
    QList<FiveDayTimeChartRecordEntity> days;
    // Opens on its close (falls), then flat (rises), then down, then up.
    days.push_back(fiveDayDay("20240102", "10", {10, 10, 9.9, 10.1}));
    // Opens above its own close but below the first day's.
    days.push_back(fiveDayDay("20240103", "9", {9.5, 9.4}));
    load(fiveDayEntity("00700.HK", 0, 0, days));
    const auto &bars = model.bars();
    ASSERT_EQ(bars.size(), 6u);
    // A day's first bar rises only if its price is strictly above that day's previous close, so 10
    // on 10 falls. Later bars compare with the minute before, and there an equal price counts as a
    // rise. On the second day 9.5 rises against its own close of 9; against the first day's 10 it
    // would fall.
    const bool expected[] = {false, true, false, true, true, false};
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(bars[size_t(i)].rise, expected[i]) << i;
    // Half a slot wide, from the volume box's bottom up to the point.
    EXPECT_DOUBLE_EQ(bars[0].rect.width(), model.volBarWidth() * 0.5);
    EXPECT_DOUBLE_EQ(bars[0].rect.y(), model.volumeFrame().y());
    // One point per slot: no edge lines.
    EXPECT_FALSE(model.barsHaveEdges());
    // Four times the box width makes a slot 4 points wide instead of 1, and the bars then get
    // edges. The resize alone is enough, without drawing the data again.
    model.resize(QSizeF(54 + 54 + 415 * 4, kHeight));
    EXPECT_TRUE(model.barsHaveEdges());
}

} // namespace fiveday_model
