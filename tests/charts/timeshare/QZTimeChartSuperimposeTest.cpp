// Securities superimposed on the intraday chart: which objects stay, their
// ranges and the common percentage scale, the minute alignment across
// markets, the line colours and the upside-down single line.

#include "charts/timeshare/QZChartNamedColors.h"
#include "charts/timeshare/QZTimeChart.h"
#include "charts/timeshare/QZTimeChartModel.h"
#include "charts/timeshare/QZTimeChartSuperimpose.h"

#include "tests/charts/timeshare/TimeChartTestData.h"
#include "uikit/QZFlipGeometry.h"

#include <QImage>

#include <gtest/gtest.h>

namespace {

using qz::QZTimeChartModel;
using qz::QZTimeChartSuperimpose;
using qz::test::timeChartEntity;

using SuperObj = std::shared_ptr<QZKlineTimeDrawObj>;

// Builds the model most tests here start from, sized before any drawing because the ranges and
// points depend on the area. The date callback always answers 5 March 2024, so results do not
// depend on the day of the run. Tests then hand over superimposed objects with setArrSuperimpose,
// call drawTimeChart with the main security, and read the ranges and points that the model wrote
// back into those same shared objects. Where a common scale matters they also call reloadData,
// since it needs the points of an earlier pass.
QZTimeChartModel superModel(double width = 439, double height = 300)
{
    QZTimeChartModel model([] { return QDate(2024, 3, 5); });
    model.resize(QSizeF(width, height));
    return model;
}

// Takes one price per minute. High and low are overwritten even when left out, so the default is
// an object whose snapshot has not arrived: both are empty and convert to 0.
SuperObj superObject(const QString &code, qint64 market, qint64 kind, const QString &yClose, const QList<double> &prices,
           const QString &high = QString(), const QString &low = QString())
{
    KLineChartEntity e = timeChartEntity(code, market, kind, yClose, prices);
    e.high = high;
    e.low = low;
    return QZKlineTimeDrawObj::klineTimeDrawObjWithStock(e);
}

// Minutes whose price tells their index: i + 1.
QList<double> superNumbered(int n)
{
    QList<double> prices;
    for (int i = 0; i < n; ++i)
        prices.push_back(i + 1);
    return prices;
}

// Placeholders read as -1, which cannot be mistaken for a numbered price because those start at 1.
// A price of 122 therefore means source minute 121, wherever it ended up.
double superPriceAt(const QList<TimeChartRecordEntity> &list, qsizetype i)
{
    return list.at(i).emptyRecord ? -1 : list.at(i).price.toDouble();
}

// ---- Clean-up ---------------------------------------------------------------------------------------

TEST(TimeChartSuperimposeTest, CleanUpDropsFromThePanelsOwnArray)
{
    struct Case
    {
        const char *name;
        qint64 chartMarket;
        QList<std::tuple<QString, qint64, int>> objects; // code, market, minutes
        QStringList kept;
    };
    // An object goes when it is the main security itself, or when just one of the two is from the
    // US market (2). Hong Kong (0) and A-share (1) objects may share a chart. Of two equal
    // securities the earlier is removed, which is why 00388 comes first in the last case. The
    // market rule waits until an object has minutes.
    const QList<Case> cases = {
        {"the main security itself", 0, {{"00700", 0, 3}, {"00005", 0, 3}}, {"00005"}},
        {"a US object on a Hong Kong chart", 0, {{"AAPL", 2, 3}, {"600519", 1, 3}}, {"600519"}},
        {"a Hong Kong object on a US chart", 2, {{"00005", 0, 3}, {"MSFT", 2, 3}}, {"MSFT"}},
        {"without minutes it stays, even from the US", 0, {{"AAPL", 2, 0}}, {"AAPL"}},
        {"the same security twice", 0, {{"00005", 0, 3}, {"00388", 0, 3}, {"00005", 0, 2}}, {"00388", "00005"}},
    };
    for (const Case &c : cases) {
        QZTimeChartModel model = superModel();
        // The panel is shared with the model, so the test can see removals in its own array rather
        // than in a copy.
        auto panel = std::make_shared<QZTimeChartModel::Superimpose>();
        for (const auto &[code, market, n] : c.objects)
            panel->push_back(superObject(code, market, 0, "50", superNumbered(n)));
        // Both 00005 objects have the same code, so only the pointer can tell which of them
        // survived.
        const SuperObj lastEqual = panel->last();
        model.setArrSuperimpose(panel);
        model.drawTimeChart(timeChartEntity(c.chartMarket == 2 ? "AAPL" : "00700", c.chartMarket, 0, "10",
                                            {10.0, 10.1, 10.2}),
                            true);
        QStringList kept;
        for (const SuperObj &o : *panel)
            kept.push_back(o->chartEntity.stockcode());
        EXPECT_EQ(kept, c.kept) << c.name;
        EXPECT_EQ(model.arrSuperimpose().size(), panel->size()) << c.name;
        if (QString(c.name) == "the same security twice") {
            EXPECT_EQ(panel->last(), lastEqual) << "the later one stays";
        }
    }
}

TEST(TimeChartSuperimposeTest, AnObjectWithoutMinutesGetsNoRangeOfItsOwn)
{
    QZTimeChartModel model = superModel();
    // A snapshot with a high and a low is given on purpose: without minutes even that must not
    // produce a range, and the fields keep their initial 0.
    SuperObj empty = superObject("00005", 0, 0, "50", {}, "52", "49");
    model.setArrSuperimpose({empty});
    model.drawTimeChart(timeChartEntity("00700", 0, 0, "10", {10.0, 10.1}), true);
    EXPECT_EQ(empty->maxValue, 0);
    EXPECT_EQ(empty->yClose, 0);
    EXPECT_FALSE(empty->pointArray.has_value());
}

// ---- Ranges -----------------------------------------------------------------------------------------

TEST(TimeChartSuperimposeTest, OneObjectKeepsTheMainScaleAndItsOwnCentredRange)
{
    const KLineChartEntity main = timeChartEntity("00700", 0, 0, "10", {10.0, 9.8, 10.1});
    // The main security drawn without company is the yardstick: one superimposed object must not
    // move its scale.
    QZTimeChartModel alone = superModel();
    alone.drawTimeChart(main, true);

    struct Case
    {
        const char *name;
        QString high, low;
        QList<double> prices;
        // The range is centred on the previous close of 50 and reaches as far as the largest
        // distance from it. A high of 52 is 2 away and a low of 49 only 1, giving 48 to 52. A
        // minute at 47 is 3 away, giving 47 to 53.
        double max, min;
    };
    const QList<Case> cases = {
        // The snapshot's high and low count with the minutes.
        {"snapshot wider than the minutes", "52", "49", {50, 50.5}, 52, 48},
        {"minutes wider than the snapshot", "50.5", "49.5", {50, 47}, 53, 47},
        // No snapshot yet: a low of 0 does not pull the range down.
        {"no snapshot", "", "", {50, 51}, 51, 49},
    };
    for (const Case &c : cases) {
        QZTimeChartModel model = superModel();
        SuperObj o = superObject("00005", 0, 0, "50", c.prices, c.high, c.low);
        model.setArrSuperimpose({o});
        model.drawTimeChart(main, true);
        // Unlike with two objects, the second pass must not switch to a common scale once the
        // object has points.
        model.reloadData();
        EXPECT_DOUBLE_EQ(model.maxValue(), alone.maxValue()) << c.name;
        EXPECT_DOUBLE_EQ(model.minValue(), alone.minValue()) << c.name;
        EXPECT_NEAR(o->maxValue, c.max, 1e-4) << c.name;
        EXPECT_NEAR(o->minValue, c.min, 1e-4) << c.name;
        EXPECT_DOUBLE_EQ(o->yClose, 50) << c.name;
        EXPECT_EQ(o->minVolume, 0) << c.name;
        EXPECT_EQ(o->maxVolume, 100) << c.name;
    }
}

// Price, high, low and previous close are all 50, so the range would have no extent. It is widened
// to a minimum that grows with the drawing height, in both coordinate modes and evenly about 50.
// With a height of 200 left, the span would be 200 * 0.001 / 40 = 0.005, that is 49.9975 to
// 50.0025.
TEST(TimeChartSuperimposeTest, AFlatObjectSpansTheMinimumStep)
{
    for (bool full : {false, true}) {
        QZTimeChartModel model = superModel();
        model.setIsFullCoordinate(full);
        SuperObj o = superObject("00005", 0, 0, "50", {50, 50}, "50", "50");
        model.setArrSuperimpose({o});
        model.drawTimeChart(timeChartEntity("00700", 0, 0, "10", {10.0, 10.1}), true);
        const double hB = model.priceFrame().height() - 18 - 16;
        EXPECT_NEAR(o->maxValue - o->minValue, hB * 0.001 / 40, 1e-9) << full;
        EXPECT_NEAR((o->maxValue + o->minValue) / 2, 50, 1e-9) << full;
    }
}

// Main -2 % to +1 %, objects -1 % to +3 % and -0.5 % to +0.5 %.
TEST(TimeChartSuperimposeTest, TwoOrMoreObjectsShareOnePercentageScale)
{
    struct Case
    {
        const char *name;
        bool full;
        double firstUp, firstDown; // the main security's own, copied to the objects
        double up, down;           // from the second reload on
    };
    // With full coordinates the scale runs from the lowest to the highest percentage of all three
    // securities, here -2 % to +3 %. Centred, the larger distance counts on both sides, so +3 %
    // also sets the bottom to -3 %. On the first pass only the main security counts, which gives
    // -2 % to +1 %, or 2 % either way when centred.
    const QList<Case> cases = {
        {"full coordinate", true, 0.01, -0.02, 0.03, -0.02},
        {"centred", false, 0.02, -0.02, 0.03, -0.03},
    };
    for (const Case &c : cases) {
        QZTimeChartModel model = superModel();
        model.setIsFullCoordinate(c.full);
        SuperObj a = superObject("00005", 0, 0, "50", {50, 49.5, 51.5}, "51.5", "49.5");
        SuperObj b = superObject("00388", 0, 0, "20", {20, 19.9, 20.1}, "20.1", "19.9");
        model.setArrSuperimpose({a, b});
        // The objects have no points yet in this first pass, so they take over the main security's
        // percentages: with full coordinates the first object's top is 50 * 1.01 = 50.5, although
        // it traded at 51.5.
        model.drawTimeChart(timeChartEntity("00700", 0, 0, "10", {10.0, 9.8, 10.1}), true);
        EXPECT_NEAR(model.maxValue(), 10 * (1 + c.firstUp), 1e-5) << c.name;
        EXPECT_NEAR(model.minValue(), 10 * (1 + c.firstDown), 1e-5) << c.name;
        EXPECT_NEAR(a->maxValue, 50 * (1 + c.firstUp), 1e-4) << c.name;
        EXPECT_NEAR(b->minValue, 20 * (1 + c.firstDown), 1e-4) << c.name;
        // The second round shows that the scale has settled: feeding the widened ranges back in
        // must not widen them again.
        for (int reload = 0; reload < 2; ++reload) {
            model.reloadData();
            EXPECT_NEAR(model.maxValue(), 10 * (1 + c.up), 1e-5) << c.name;
            EXPECT_NEAR(model.minValue(), 10 * (1 + c.down), 1e-5) << c.name;
            EXPECT_NEAR(a->maxValue, 50 * (1 + c.up), 1e-4) << c.name;
            EXPECT_NEAR(a->minValue, 50 * (1 + c.down), 1e-4) << c.name;
            EXPECT_NEAR(b->maxValue, 20 * (1 + c.up), 1e-4) << c.name;
            EXPECT_NEAR(b->minValue, 20 * (1 + c.down), 1e-4) << c.name;
        }
        // Every previous close at the same height.
        ASSERT_TRUE(a->pointArray && b->pointArray && model.pointArray());
        // Each security's first minute trades at its own previous close (10, 50 and 20), so equal
        // heights at slot 0 mean that the 0 % lines coincide.
        EXPECT_NEAR(a->pointArray->at(0).pricePoint.y(), model.pointArray()->at(0).pricePoint.y(), 1e-3);
        EXPECT_NEAR(b->pointArray->at(0).pricePoint.y(), model.pointArray()->at(0).pricePoint.y(), 1e-3);
    }
}

TEST(TimeChartSuperimposeTest, APreviousCloseOfZeroLeavesThePercentagesAtZero)
{
    // An object without a close neither widens the scale nor divides by 0.
    double max = 10.1, min = 9.8;
    // The scale function is called directly here, without a model, so the fields a reload would
    // fill are set by hand.
    SuperObj a = superObject("00005", 0, 0, "0", {1});
    a->maxValue = 5;
    a->minValue = 1;
    // A single default entry is enough for the object to count as drawn, so its range is
    // considered. The second object has no points and contributes nothing, but still receives the
    // scale.
    a->pointArray = QList<qz::QZTimeChartMinuteEntry>{{}};
    SuperObj b = superObject("00388", 0, 0, "20", {20});
    b->yClose = 20;
    // Only the main security sets the percentages: 10.1 over 10 is +1 %, so the second object's
    // top becomes 20 * 1.01 = 20.2. The first one has 0 as its close, and any percentage of it is
    // 0.
    ASSERT_TRUE(QZTimeChartSuperimpose::applyCommonScale({a, b}, 10, &max, &min));
    EXPECT_NEAR(max, 10.1, 1e-12);
    EXPECT_NEAR(min, 9.8, 1e-12);
    EXPECT_EQ(a->maxValue, 0);
    EXPECT_EQ(a->minValue, 0);
    EXPECT_NEAR(b->maxValue, 20.2, 1e-12);

    // A main security without a close: the objects' ratios alone.
    max = 0, min = 0;
    // Now the second object alone sets the scale: 22 over 20 is +10 % and 19 over 20 is -5 %.
    // Applied back to its own close this returns 22 and 19, while the main range stays at 0.
    b->maxValue = 22;
    b->minValue = 19;
    b->pointArray = QList<qz::QZTimeChartMinuteEntry>{{}};
    ASSERT_TRUE(QZTimeChartSuperimpose::applyCommonScale({a, b}, 0, &max, &min));
    EXPECT_EQ(max, 0);
    EXPECT_EQ(min, 0);
    EXPECT_NEAR(b->maxValue, 22, 1e-12);
    EXPECT_NEAR(b->minValue, 19, 1e-12);
    // Dividing 0 by 0 would give NaN, which then spreads through every later calculation with the
    // range.
    EXPECT_FALSE(std::isnan(a->maxValue));

    // A single object is left alone.
    EXPECT_FALSE(QZTimeChartSuperimpose::applyCommonScale({b}, 10, &max, &min));
}

// ---- Minute alignment ---------------------------------------------------------------------------------

TEST(TimeChartSuperimposeTest, MinutesLineUpAcrossMarkets)
{
    struct Case
    {
        const char *name;
        // N is the number of minutes the chart shows so far, maxCount the number of slots in its
        // whole day; n below is the number of minutes the object brings.
        qint64 chartMarket, chartKind, N, maxCount;
        qint64 market, kind;
        int n;
        qsizetype size;                          // -1: nothing to draw (nullopt)
        QList<std::pair<qsizetype, double>> at; // slot and price (-1 a placeholder)
    };
    // Hong Kong's morning fills slots 0 to 150, the A-share morning 0 to 120. An A-share on a Hong
    // Kong chart repeats slot 120 thirty times, so its minute 121 lands in slot 151. The other way
    // round, Hong Kong minutes 121 to 150 are left out and the rest is cut to 241. The index
    // future has 479 minutes before Hong Kong's first: they are cut off its front, or become
    // placeholders when it is the chart. On a complete Hong Kong day one minute more than the
    // chart's 331 is kept.
    const QList<Case> cases = {
        // 14:00: 211 Hong Kong minutes, 181 A-share ones.
        {"A-share on Hong Kong", 0, 0, 211, 331, 1, 0, 181, 211,
         {{120, 121}, {121, 121}, {150, 121}, {151, 122}, {210, 181}}},
        // Before the Hong Kong lunch: nothing to fill yet.
        {"A-share on Hong Kong, morning", 0, 0, 100, 331, 1, 0, 100, 100, {{99, 100}}},
        // After the A-share close: the last price carried on.
        {"A-share on Hong Kong, late", 0, 0, 331, 331, 1, 0, 241, 331, {{151, 122}, {270, 241}, {330, 241}}},
        {"Hong Kong on A-share", 1, 0, 241, 241, 0, 0, 331, 241, {{120, 121}, {121, 152}, {240, 271}}},
        {"Hong Kong on A-share, more A-share minutes", 1, 0, 200, 241, 0, 0, 150, -1, {}},
        {"index future on Hong Kong", 0, 0, 200, 331, 0, 8, 840, 361, {{0, 480}, {360, 840}}},
        {"index future on Hong Kong, day complete", 0, 0, 331, 331, 0, 8, 840, 332, {{0, 480}, {331, 811}}},
        {"short index future on Hong Kong", 0, 0, 331, 331, 0, 8, 400, 0, {}},
        {"Hong Kong on index future", 0, 8, 700, 840, 0, 0, 331, 810, {{0, -1}, {478, -1}, {479, 1}, {809, 331}}},
        {"Hong Kong on a short index future day", 0, 8, 300, 840, 0, 0, 331, 0, {}},
        {"same market", 0, 0, 200, 331, 0, 0, 150, 150, {{149, 150}}},
    };
    for (const Case &c : cases) {
        QZTimeChartSuperimpose::Slots chart{c.chartMarket, c.chartKind, c.N, c.maxCount};
        const auto list = QZTimeChartSuperimpose::superImposeDatasCompleted(
            timeChartEntity("X", c.market, c.kind, "1", superNumbered(c.n)), chart);
        // No value and an empty list are different answers: the first comes when 150 Hong Kong
        // minutes cannot cover 200 A-share slots, the second when an index future has not reached
        // minute 479.
        if (c.size < 0) {
            EXPECT_FALSE(list.has_value()) << c.name;
            continue;
        }
        ASSERT_TRUE(list.has_value()) << c.name;
        EXPECT_EQ(list->size(), c.size) << c.name;
        for (const auto &[slot, price] : c.at) {
            // The bound is asserted first because reading past the end of the list would abort the
            // whole run instead of failing one case.
            ASSERT_LT(slot, list->size()) << c.name;
            EXPECT_EQ(superPriceAt(*list, slot), price) << c.name << " slot " << slot;
        }
    }
}

TEST(TimeChartSuperimposeTest, InsertPointRefusesWhatItCannotInsert)
{
    TimeChartRecordEntity r;
    r.price = QStringLiteral("7");
    struct Case
    {
        const char *name;
        const TimeChartRecordEntity *record;
        qsizetype index;
        qint64 repeats;
        qsizetype size;
    };
    // The list starts with two records. An index equal to the size appends, one beyond it changes
    // nothing, and neither do zero repeats or a null record.
    const QList<Case> cases = {
        {"three at the front", &r, 0, 3, 5},
        {"at the end", &r, 2, 1, 3},
        {"past the end", &r, 3, 1, 2},
        {"none", &r, 0, 0, 2},
        {"a null record", nullptr, 0, 2, 2},
    };
    for (const Case &c : cases) {
        // The insertion changes the list in place, so each case needs a new one.
        QList<TimeChartRecordEntity> list(2);
        QZTimeChartSuperimpose::insertPoint(c.record, c.index, list, c.repeats);
        EXPECT_EQ(list.size(), c.size) << c.name;
    }
}

TEST(TimeChartSuperimposeTest, AnAShareOnAHongKongChartIsFlatThroughTheHongKongLunchMinutes)
{
    QZTimeChartModel model = superModel(720, 380);
    // 181 A-share minutes against 211 on the chart is the state at 14:00; the difference is the 30
    // repeated minutes checked below.
    QList<double> ashare = superNumbered(181);
    SuperObj o = superObject("600519", 1, 0, "100", ashare);
    model.setArrSuperimpose({o});
    model.drawTimeChart(timeChartEntity("00700", 0, 0, "100", qz::test::swingingPrices(211, 100, 2)), true);
    ASSERT_TRUE(o->pointArray.has_value());
    ASSERT_EQ(o->pointArray->size(), 211);
    const double y120 = o->pointArray->at(120).pricePoint.y();
    for (qsizetype i = 121; i <= 150; ++i)
        EXPECT_DOUBLE_EQ(o->pointArray->at(i).pricePoint.y(), y120) << i;
    // Model heights grow upwards, so the first minute after the break, priced 122 against 121, has
    // the larger y.
    EXPECT_GT(o->pointArray->at(151).pricePoint.y(), y120);
    EXPECT_NEAR(o->pointArray->at(151).pricePoint.x(), 151 * model.volBarWidth(), 1e-6);
}

TEST(TimeChartSuperimposeTest, AHongKongLineOnAnIndexFutureChartStartsAtSlot479)
{
    QZTimeChartModel model = superModel(720, 380);
    SuperObj o = superObject("00005", 0, 0, "50", superNumbered(100));
    model.setArrSuperimpose({o});
    model.drawTimeChart(timeChartEntity("HSIF", 0, 8, "16000", qz::test::swingingPrices(600, 16000, 50)), true);
    ASSERT_TRUE(o->pointArray.has_value());
    // The points also hold 479 placeholders for the time before Hong Kong opens. The path leaves
    // them out, so just the 100 real minutes remain, and the first keeps its own slot instead of
    // moving to the left edge.
    const QList<QPointF> path =
        QZTimeChartSuperimpose::linePath(*o->pointArray, model.maxCount(), model.volBarWidth());
    ASSERT_EQ(path.size(), 100);
    EXPECT_NEAR(path.first().x(), 479 * model.volBarWidth(), 1e-6);
}

// ---- Drawing ----------------------------------------------------------------------------------------

TEST(TimeChartSuperimposeTest, LineColoursByPosition)
{
    const QColor main(1, 2, 3);
    // Position 0 is the main security and uses the colour passed in. Superimposed objects count
    // from 1, and from the fourth on they all share the orange.
    const QList<std::pair<qint64, QColor>> cases = {
        {0, main},
        {1, QColor(0xF2, 0x4B, 0xEF)},
        {2, QColor(0xAD, 0xAD, 0xAD)},
        {3, QColor(0xFF, 0x54, 0x54)},
        {4, QColor(255, 128, 0)},
        {9, QColor(255, 128, 0)},
    };
    for (const auto &[index, colour] : cases) {
        const QColor got = QZTimeChartSuperimpose::priceLineColorForIndex(index, main);
        // Comparing rgba checks the 8-bit channels, whereas comparing QColor objects would also
        // depend on how each colour is stored.
        EXPECT_EQ(got.rgba(), colour.rgba()) << index;
    }
    EXPECT_EQ(qz::systemOrangeColor(), QColor(255, 128, 0));
}

TEST(TimeChartSuperimposeTest, ASingleReversedObjectFallsWhenItRises)
{
    QZTimeChartModel model = superModel(720, 380);
    model.setTimeReverse(true);
    SuperObj o = superObject("00005", 0, 0, "50", {49, 50, 51, 52});
    model.setArrSuperimpose({o});
    model.drawTimeChart(timeChartEntity("00700", 0, 0, "10", {10.0, 10.1, 10.2, 10.3}), true);
    ASSERT_TRUE(o->pointArray.has_value());
    const double h = model.priceFrame().height();
    // The points stay upright even though the model is set to reversed. The mirroring happens when
    // the path is built, as height minus y, so the same points serve both paths.
    const QList<QPointF> upright = QZTimeChartSuperimpose::linePath(*o->pointArray, 331, model.volBarWidth());
    const QList<QPointF> reversed =
        QZTimeChartSuperimpose::linePath(*o->pointArray, 331, model.volBarWidth(), true, h);
    ASSERT_EQ(reversed.size(), 4);
    for (qsizetype i = 1; i < reversed.size(); ++i) {
        EXPECT_GT(upright[i].y(), upright[i - 1].y());
        EXPECT_LT(reversed[i].y(), reversed[i - 1].y());
        // Mirrored about the area's middle line.
        EXPECT_NEAR(reversed[i].y() + upright[i].y(), h, 1e-9);
    }
}

TEST(TimeChartSuperimposeTest, TheLastSlotReachesTheRightEdgeAndPlaceholdersAreSkipped)
{
    // The entries lie at x 0, 10, 20 and 30. The second is a placeholder and drops out, and the
    // last one fills the final slot of the day, so it is moved from 30 to the right edge at 4 * 10
    // = 40.
    QList<qz::QZTimeChartMinuteEntry> entries(4);
    for (qsizetype i = 0; i < entries.size(); ++i)
        entries[i].pricePoint = QPointF(i * 10.0, 5);
    entries[1].empty = true;
    const QList<QPointF> path = QZTimeChartSuperimpose::linePath(entries, 4, 10);
    ASSERT_EQ(path.size(), 3);
    EXPECT_EQ(path[1].x(), 20);
    EXPECT_EQ(path[2].x(), 40);
}

} // namespace

namespace {

TEST(TimeChartSuperimposeTest, ADropLaterOnRebuildsTheValueTags)
{
    QZTimeChartModel model = superModel();
    model.setDrawSuperimposeTags(true);
    auto panel = std::make_shared<QZTimeChartModel::Superimpose>();
    // A US object without minutes yet stays, with tags of its own.
    panel->push_back(superObject("AAPL", 2, 0, "150", {}));
    model.setArrSuperimpose(panel);
    model.drawTimeChart(timeChartEntity("00700", 0, 0, "10", {10.0, 10.1}), true);
    // Building the tags clears the rebuild flag. If it were still set here, finding it set after
    // the reload would prove nothing.
    model.drawTag({});
    EXPECT_FALSE(model.shouldResestPriceTags());
    // Its minutes arrive: it is dropped, and the tags are built anew.
    panel->first()->chartEntity = timeChartEntity("AAPL", 2, 0, "150", {150, 151});
    model.reloadData();
    EXPECT_TRUE(panel->isEmpty());
    EXPECT_TRUE(model.shouldResestPriceTags());
    model.drawTag({});
    // No superimposed object is left, so each tag in the left set must start to the left of the
    // price area.
    for (const qz::QZPaintedText &tag : model.tags().leftTagsDict())
        EXPECT_LT(tag.frame.x(), model.priceFrame().left()) << tag.text.toStdString();
}

} // namespace

namespace {

// The row of a column that comes nearest the colour (an antialiased line
// rarely covers a pixel fully), or -1 when nothing there comes near it.
int superRowOfColour(const QImage &image, int x, const QColor &colour)
{
    int best = -1;
    // This start value is also the limit: the three channel differences must add up to less than
    // 300. Black against the magenta line gives 242 + 75 + 239 = 556 and is ignored. On a tie the
    // upper row stays.
    int bestDistance = 300;
    for (int y = 0; y < image.height(); ++y) {
        const QColor c = image.pixelColor(x, y);
        const int d = std::abs(c.red() - colour.red()) + std::abs(c.green() - colour.green())
                      + std::abs(c.blue() - colour.blue());
        if (d < bestDistance) {
            bestDistance = d;
            best = y;
        }
    }
    return best;
}

QImage superRenderChart(const QList<SuperObj> &objects, bool reversed)
{
    QZTimeChart chart;
    chart.resize(720, 380);
    chart.setTimeReverse(reversed);
    chart.setUp();
    chart.setArrSuperimpose(objects);
    // The main security stays flat at its previous close for the full 331 minutes, so it does not
    // add a slope of its own to the picture.
    chart.drawTimeChart(timeChartEntity("00700", 0, 0, "10", QList<double>(331, 10.0)), true, false);
    QImage image(chart.size(), QImage::Format_ARGB32_Premultiplied);
    // A new QImage has undefined pixels. Filled with transparent ones, places the chart does not
    // paint read as black, too far from the magenta to be found.
    image.fill(Qt::transparent);
    chart.render(&image);
    return image;
}

TEST(TimeChartSuperimposeDrawTest, TheSingleReversedLineIsPaintedUpsideDown)
{
    QList<double> rising;
    // The price climbs evenly from 49 to 49 + 2 * 330 / 330 = 51, one either side of the close.
    // The object's own range is then 49 to 51, so the line crosses the full height of its area.
    for (int i = 0; i < 331; ++i)
        rising.push_back(49 + 2.0 * i / 330);
    const QColor magenta(0xF2, 0x4B, 0xEF);
    for (bool reversed : {false, true}) {
        QZTimeChartModel probe = superModel(720, 380);
        const QImage image = superRenderChart({superObject("00005", 0, 0, "50", rising)}, reversed);
        // This model is only used to learn where the price area lies in a chart of the same size.
        // Its frame counts from the bottom and is converted to Qt's rows from the top.
        probe.drawTimeChart(timeChartEntity("00700", 0, 0, "10", {10.0}), true);
        const QRectF area = QZFlipGeometry::toQt(probe.priceFrame(), 380, false);
        // Both columns lie 8 pixels inside the area, away from its border. The line is still close
        // to its extremes there, so the two rows differ by well over 150.
        const int left = superRowOfColour(image, int(area.left()) + 8, magenta);
        const int right = superRowOfColour(image, int(area.right()) - 8, magenta);
        ASSERT_GE(left, 0) << reversed;
        ASSERT_GE(right, 0) << reversed;
        // Rows grow downwards on the image.
        if (reversed)
            EXPECT_GT(right, left + 150) << "a rising line falls";
        else
            EXPECT_LT(right, left - 150) << "a rising line rises";
    }
}

TEST(TimeChartSuperimposeDrawTest, TheFourthLineIsOrange)
{
    // Four levels, the fourth object highest.
    QList<SuperObj> objects;
    const QStringList codes = {"00005", "00388", "00941", "01299"};
    // The prices are 49, 49.5, 50 and 50.5, or -2 %, -1 %, 0 % and +1 % of the close, which keeps
    // the four lines apart and puts the fourth on top.
    for (int k = 0; k < 4; ++k)
        objects.push_back(superObject(codes[k], 0, 0, "50", QList<double>(331, 50 - 1.0 + 0.5 * k)));
    QZTimeChart chart;
    chart.resize(720, 380);
    chart.setUp();
    chart.setArrSuperimpose(objects);
    chart.drawTimeChart(timeChartEntity("00700", 0, 0, "10", QList<double>(331, 10.0)), true, false);
    // The common scale reads the lines of the reload before.
    chart.reloadData();
    QImage image(chart.size(), QImage::Format_ARGB32_Premultiplied);
    chart.render(&image);
    // At +1 %, the fourth line stands above the middle.
    const int row = superRowOfColour(image, 300, qz::systemOrangeColor());
    ASSERT_GE(row, 0);
    EXPECT_LT(row, QZFlipGeometry::toQt(chart.model().priceFrame(), 380, false).center().y());
    // Nearer orange than any other line colour.
    const QColor c = image.pixelColor(300, row);
    // The row search accepts fairly distant colours: the third line's red is only 44 + 84 = 128
    // away from the orange. The pixel found must therefore also be nearer to orange than to the
    // other three superimposed colours.
    auto distance = [&](const QColor &o) {
        return std::abs(c.red() - o.red()) + std::abs(c.green() - o.green()) + std::abs(c.blue() - o.blue());
    };
    const int orange = distance(qz::systemOrangeColor());
    for (qint64 k = 1; k <= 3; ++k)
        EXPECT_LT(orange, distance(QZTimeChartSuperimpose::priceLineColorForIndex(k, Qt::black))) << k;
}

} // namespace
