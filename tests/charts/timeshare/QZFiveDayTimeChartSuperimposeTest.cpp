// Securities superimposed on the five-day chart: which ones the chart keeps,
// their own and shared ranges, lining their days up with the chart's slots,
// their lines, and their tags (keys, mirrored heights, zero close).

#include "charts/timeshare/QZFiveDayTimeChartModel.h"
#include "charts/timeshare/QZFiveDayTimeChartSuperimpose.h"

#include "tests/charts/timeshare/FiveDayTestData.h"

#include <gtest/gtest.h>

#include <cmath>

using qz::QZFiveDayTimeChartModel;
using qz::QZFiveDayTimeChartSuperimpose;
using qz::QZTimeChartTags;
using qz::test::fiveDayDay;
using qz::test::fiveDayEntity;
using qz::test::flatFiveDays;

namespace fiveday_superimpose {

// Loads a main security and a list of others into a five-day chart model, draws, and reads back
// the trimmed list, each security's value range, points, line segments and tags. The fixture
// shares its list with the model by pointer, so what the draw removes shows on both sides. The
// FiveDayAlignment tests skip the model and call superImposeDatasCompleted directly on days whose
// prices are their own slot numbers, so a result tells which source minute landed where. Markets
// 0, 1 and 2 are Hong Kong, A-share and US here, and stock type 8 is futures.
constexpr double kWidth = 523;
constexpr double kHeight = 300;

std::shared_ptr<QZKlineTimeDrawObj> object(const KLineChartEntity &entity)
{
    return QZKlineTimeDrawObj::klineTimeDrawObjWithStock(entity);
}

// Five days of n minutes rising by step from close.
KLineChartEntity rising(const QString &code, qint64 market, qint64 stockType, int n, double close, double step)
{
    // The last minute stands at close + step * (n - 1): 83 minutes from 100 by 0.05 end at 100 +
    // 82 * 0.05 = 104.1. A negative step gives a falling day.
    QList<FiveDayTimeChartRecordEntity> days;
    for (int d = 0; d < 5; ++d) {
        QList<double> prices;
        for (int i = 0; i < n; ++i)
            prices.push_back(close + step * i);
        // d runs from 0 to 4, giving 20240102 to 20240106. The pattern has room for one digit, so
        // d could go no higher than 7.
        days.push_back(fiveDayDay(QStringLiteral("2024010%1").arg(2 + d), QString::number(close), prices));
    }
    return fiveDayEntity(code, market, stockType, days);
}

class FiveDaySuperimpose : public ::testing::Test
{
protected:
    void load(const QList<KLineChartEntity> &others, const KLineChartEntity &main)
    {
        // A fresh list for each load, so entries dropped by an earlier draw do not affect the next
        // one. The model itself is reused.
        panel = std::make_shared<QZFiveDayTimeChartModel::Superimpose>();
        for (const KLineChartEntity &e : others)
            panel->push_back(object(e));
        model.resize(QSizeF(kWidth, kHeight));
        // The list must be set before the draw, because the draw filters it and maps its entries
        // against the main security.
        model.setArrSuperimpose(panel);
        model.drawFiveDayTimeChart(main, true);
    }
    QStringList codes() const
    {
        QStringList out;
        for (const auto &obj : model.arrSuperimpose())
            out << obj->chartEntity.stockcode();
        return out;
    }

    QZFiveDayTimeChartModel model;
    // Held by the test as well as the model, which lets a test see the draw shorten the caller's
    // own list.
    std::shared_ptr<QZFiveDayTimeChartModel::Superimpose> panel;
};

TEST_F(FiveDaySuperimpose, TheChartKeepsOnlyWhatItCanDraw)
{
    const KLineChartEntity main = flatFiveDays("00700.HK", 0, 0, 83, 300, "300");
    KLineChartEntity later = flatFiveDays("00005.HK", 0, 0, 83, 61, "60");
    // Both entries have the code 00005.HK, so the name is what tells which of them survived.
    later.stockname = "later";
    KLineChartEntity noData = fiveDayEntity("00939.HK", 0, 0, {});
    struct Case
    {
        const char *name;
        QList<KLineChartEntity> others;
        QStringList kept;
    };
    // In turn: the main security's own code goes, a repeated code is kept once, a US stock goes
    // from a Hong Kong chart while an A-share stays, and an entry with no days stays in the list.
    const QList<Case> cases = {
        {"itself", {main, flatFiveDays("00005.HK", 0, 0, 83, 60, "60")}, {"00005.HK"}},
        {"duplicate", {flatFiveDays("00005.HK", 0, 0, 83, 60, "60"), later}, {"00005.HK"}},
        {"US on Hong Kong", {flatFiveDays("AAPL", 2, 0, 99, 190, "190"), flatFiveDays("600519.SH", 1, 0, 61, 1700, "1700")},
         {"600519.SH"}},
        {"without data", {noData}, {"00939.HK"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        load(c.others, main);
        EXPECT_EQ(codes(), c.kept);
        // The panel's own list loses them too.
        EXPECT_EQ(panel->size(), c.kept.size());
    }
    // The later of the two entries stays.
    load({flatFiveDays("00005.HK", 0, 0, 83, 60, "60"), later}, main);
    EXPECT_EQ(model.arrSuperimpose().first()->chartEntity.stockname, "later");
    // No data: kept, not mapped, its values untouched.
    load({noData}, main);
    EXPECT_FALSE(model.arrSuperimpose().first()->fiveDayPointArray.has_value());
    // The range stays at 0 because there are no prices to derive it from, and no line is built for
    // the entry either.
    EXPECT_DOUBLE_EQ(model.arrSuperimpose().first()->maxValue, 0);
    EXPECT_TRUE(model.superimposeLines().empty());
}

TEST_F(FiveDaySuperimpose, OneSecurityKeepsItsOwnRangeTwoShareTheWidestBand)
{
    // The changes are the last minute against the close: 82 * 0.05 / 100 = 4.1 %, 82 * 0.05 / 50 =
    // 8.2 % and 82 * 0.001 / 5 = 1.64 %.
    const KLineChartEntity main = rising("00700.HK", 0, 0, 83, 100, 0.05);  // up 4.1 %
    const KLineChartEntity a = rising("00005.HK", 0, 0, 83, 50, -0.05);     // down 8.2 %
    const KLineChartEntity b = rising("00939.HK", 0, 0, 83, 5, 0.001);      // up 1.6 %
    load({a}, main);
    const QZKlineTimeDrawObj &only = *model.arrSuperimpose().first();
    EXPECT_DOUBLE_EQ(only.yClose, 50);
    // Alone, the security is centred on its own close and reaches as far as its largest move, 4.1
    // either way. The main chart keeps its own 100 ± 4.1, so equal heights mean different
    // percentages: 8.2 % on one and 4.1 % on the other.
    EXPECT_NEAR(only.maxValue, 50 + 4.1, 1e-3);
    EXPECT_NEAR(only.minValue, 50 - 4.1, 1e-3);
    EXPECT_NEAR(model.maxValue(), 100 + 4.1, 1e-3);

    load({a, b}, main);
    // With two securities the largest move of all three, 8.2 %, becomes the band for everyone, the
    // main chart included: 91.8 to 108.2 for the main one, 45.9 to 54.1 for the first and 4.59 to
    // 5.41 for the second.
    const double up = (model.maxValue() - 100) / 100;
    const double down = (model.minValue() - 100) / 100;
    EXPECT_NEAR(up, 0.082, 1e-4);
    EXPECT_NEAR(down, -0.082, 1e-4);
    for (const auto &obj : model.arrSuperimpose()) {
        EXPECT_NEAR((obj->maxValue - obj->yClose) / obj->yClose, up, 1e-9);
        EXPECT_NEAR((obj->minValue - obj->yClose) / obj->yClose, down, 1e-9);
        ASSERT_TRUE(obj->fiveDayPointArray.has_value());
        EXPECT_EQ(obj->fiveDayPointArray->size(), 5);
    }
    // One percentage change stands at one height on every line.
    const auto &mainLast = model.pointArray()->at(0).last();
    const auto &otherLast = model.arrSuperimpose()[0]->fiveDayPointArray->at(0).last();
    // Heights grow upwards in the model, so the main security at +4.1 % must have the larger y
    // than the other at -8.2 %.
    EXPECT_GT(mainLast.pricePoint.y(), otherLast.pricePoint.y());
}

// Alignment on hand-made day lists: days of n minutes priced by their slot.
KLineChartEntity slotDays(const QString &code, qint64 market, qint64 stockType, QList<int> counts)
{
    // Each price equals its slot index, which marks every record with the place it came from. All
    // days carry the same date, so these cases pair stock days with chart days by position in the
    // list.
    QList<FiveDayTimeChartRecordEntity> days;
    for (int n : counts) {
        QList<double> prices;
        for (int i = 0; i < n; ++i)
            prices.push_back(i);
        days.push_back(fiveDayDay("20240102", "1", prices));
    }
    return fiveDayEntity(code, market, stockType, days);
}

int slotOf(const TimeChartRecordEntity &r)
{
    // The price is text; rounding turns it back into a whole slot number. Records marked
    // emptyRecord are tested by that flag instead.
    return int(std::lround(r.price.toDouble()));
}

TEST(FiveDayAlignment, AnAShareOnAHongKongChartRepeatsSlot30AndPadsToTheDay)
{
    // The chart is described by its market, its stock type, the minutes of a full day and the
    // minutes it has for each day.
    QZFiveDayTimeChartSuperimpose::Chart chart{0, 0, 83, {83, 50}};
    const auto days = QZFiveDayTimeChartSuperimpose::superImposeDatasCompleted(
        slotDays("600519.SH", 1, 0, {61, 40}), chart);
    ASSERT_EQ(days.size(), 2);
    ASSERT_EQ(days[0].size(), 83);
    for (int i = 30; i <= 37; ++i)
        EXPECT_EQ(slotOf(days[0][i]), 30) << i;
    // Slot 30 fills eight places, itself and seven copies, so later slots move by 7 and slot 31
    // lands at 38.
    EXPECT_EQ(slotOf(days[0][38]), 31);
    // 61 + 7 = 68, then the last record up to 83.
    EXPECT_EQ(slotOf(days[0][67]), 60);
    EXPECT_EQ(slotOf(days[0][82]), 60);
    // The second day is padded to the chart's 50 minutes, not to a full 83: 40 + 7 = 47, then
    // three more copies of the last record.
    EXPECT_EQ(days[1].size(), 50);
}

TEST(FiveDayAlignment, AHongKongStockOnAnAShareChartLosesTheLunchAndTheLateMinutes)
{
    QZFiveDayTimeChartSuperimpose::Chart chart{1, 0, 61, {61, 40, 61}};
    const auto days = QZFiveDayTimeChartSuperimpose::superImposeDatasCompleted(
        slotDays("00700.HK", 0, 0, {83, 50, 20}), chart);
    // Slots 31-37 and 68 on go: 31 + 30 left.
    ASSERT_EQ(days[0].size(), 61);
    EXPECT_EQ(slotOf(days[0][30]), 30);
    EXPECT_EQ(slotOf(days[0][31]), 38);
    EXPECT_EQ(slotOf(days[0][60]), 67);
    // A shorter day loses only the lunch.
    ASSERT_EQ(days[1].size(), 43);
    EXPECT_EQ(slotOf(days[1][31]), 38);
    // Too short a day for the lunch: unchanged.
    EXPECT_EQ(days[2].size(), 20);
}

TEST(FiveDayAlignment, AFuturesChartEmptiesAStocksEarlySlotsAndAShortDayStopsTheWalk)
{
    QZFiveDayTimeChartSuperimpose::Chart chart{0, 8, 211, {211, 100, 211}};
    const auto days = QZFiveDayTimeChartSuperimpose::superImposeDatasCompleted(
        slotDays("00700.HK", 0, 0, {83, 83, 83}), chart);
    ASSERT_EQ(days.size(), 3);
    ASSERT_EQ(days[0].size(), 211);
    // The stock's first minute belongs at slot 120 of the futures day, so 120 empty records hold
    // the places before it.
    for (int i = 0; i < 120; ++i)
        ASSERT_TRUE(days[0][i].emptyRecord) << i;
    EXPECT_EQ(slotOf(days[0][120]), 0);
    // Slot 202 carried on to the future's end of day.
    EXPECT_EQ(slotOf(days[0][202]), 82);
    EXPECT_EQ(slotOf(days[0][210]), 82);
    // A futures day of 100 minutes empties the stock's day and ends the walk.
    EXPECT_TRUE(days[1].isEmpty());
    // The third day comes back as it went in, 83 records with no empty ones in front, because the
    // walk ended on the day before.
    EXPECT_EQ(days[2].size(), 83);
    EXPECT_FALSE(days[2][0].emptyRecord);

    // An A-share gets its lunch repeated as well: (211 - 150, at most 30) / 4 = 7.
    const auto ashare = QZFiveDayTimeChartSuperimpose::superImposeDatasCompleted(
        slotDays("600519.SH", 1, 0, {61}), QZFiveDayTimeChartSuperimpose::Chart{0, 8, 211, {211}});
    ASSERT_EQ(ashare[0].size(), 211);
    // Slot 30 sits at 120 + 30 = 150 and its seven copies run to 157. That makes 120 + 61 + 7 =
    // 188 records, and 23 copies of the last one fill the day to 211.
    for (int i = 150; i < 158; ++i)
        EXPECT_EQ(slotOf(ashare[0][i]), 30) << i;
}

TEST(FiveDayAlignment, FuturesOnAStockChartLoseTheirEarlyAndLateSlots)
{
    QZFiveDayTimeChartSuperimpose::Chart chart{0, 0, 83, {83, 83, 83}};
    const auto days = QZFiveDayTimeChartSuperimpose::superImposeDatasCompleted(
        slotDays("HSIF.HK", 0, 8, {211, 100, 211}), chart);
    // The reverse of placing a stock on a futures chart: 120 early and 8 late slots go, leaving
    // 211 - 128 = 83.
    ASSERT_EQ(days[0].size(), 83);
    EXPECT_EQ(slotOf(days[0][0]), 120);
    EXPECT_EQ(slotOf(days[0][82]), 202);
    // A futures day of 100 minutes ends before slot 120, so nothing is left of it, and the day
    // after keeps all its 211 slots.
    EXPECT_TRUE(days[1].isEmpty());
    EXPECT_EQ(days[2].size(), 211);
}

TEST_F(FiveDaySuperimpose, OnAFuturesChartEachDayOfAStockIsALineOfItsOwn)
{
    load({flatFiveDays("00700.HK", 0, 0, 83, 300, "300")}, flatFiveDays("HSIF.HK", 0, 8, 211, 17000, "17000"));
    const auto lines = model.superimposeLines();
    ASSERT_EQ(lines.size(), 1u);
    ASSERT_EQ(lines[0].segments.size(), 5);
    // Each starts on the stock's first real minute of its day.
    for (int d = 0; d < 5; ++d)
        EXPECT_NEAR(lines[0].segments[d].first().x(), d * model.priceFrame().width() / 5 + 120 * model.volBarWidth(),
                    1e-9)
            << d;
    // Same market and kind: one line over all days.
    load({flatFiveDays("00005.HK", 0, 0, 83, 60, "60")}, flatFiveDays("00700.HK", 0, 0, 83, 300, "300"));
    ASSERT_EQ(model.superimposeLines()[0].segments.size(), 1);
    EXPECT_EQ(model.superimposeLines()[0].segments[0].size(), 5 * 83);
}

TEST_F(FiveDaySuperimpose, ASingleSecuritysTagsSitInsideTheBoxMirroredWhenReversed)
{
    const KLineChartEntity main = rising("00700.HK", 0, 0, 83, 100, 0.05);
    for (bool reversed : {false, true}) {
        SCOPED_TRACE(reversed);
        load({rising("00005.HK", 0, 0, 83, 50, 0.02)}, main);
        model.setDrawSuperimposeTags(true);
        model.setTimeReverse(reversed);
        // Tags are read after drawTag, so the switches for superimposed tags and reversal have to
        // be set before it.
        model.drawTag(qz::test::fiveDayTagColors());
        const auto &left = model.tags().leftTagsDict();
        const auto &right = model.tags().rightTagsDict();
        const qint64 K = QZTimeChartTags::kSuperimposeKeyBase;
        // The base key holds the close in the middle, base + 1 the upper value and the negated key
        // the lower value.
        ASSERT_TRUE(left.contains(K));
        ASSERT_TRUE(left.contains(K + 1));
        ASSERT_TRUE(left.contains(-(K + 1)));
        const QRectF pf = model.priceFrame();
        const double mid = pf.y() + pf.height() / 2;
        const double p = model.pricePad();
        EXPECT_DOUBLE_EQ(left.value(K).frame.x(), std::trunc(pf.x() + 6));
        EXPECT_EQ(left.value(K).text, KLineCommon::floatPriceToString(50, 0, false));
        // The upper value sits above the middle, or below it when mirrored.
        EXPECT_DOUBLE_EQ(left.value(K + 1).frame.y(), std::trunc((reversed ? mid - p : mid + p) - 7.5));
        // The key and colour follow the value, not the place: the upper value keeps the increase
        // colour even when it is drawn below the middle.
        EXPECT_EQ(left.value(K + 1).color, qz::test::fiveDayTagColors().increaseColor);
        EXPECT_TRUE(right.value(K + 1).text.startsWith('+'));
        EXPECT_EQ(right.value(K + 1).alignment & Qt::AlignRight, Qt::AlignRight);
        EXPECT_EQ(model.mirrorsSuperimposed(), reversed);
    }
    // Two securities: no tags of their own, nothing mirrored.
    load({rising("00005.HK", 0, 0, 83, 50, 0.02), rising("00939.HK", 0, 0, 83, 5, 0.001)}, main);
    model.setDrawSuperimposeTags(true);
    model.setTimeReverse(true);
    model.drawTag(qz::test::fiveDayTagColors());
    // The passes above left this key in the dictionary, so its absence also shows that drawTag
    // clears the tags of an earlier single security.
    EXPECT_FALSE(model.tags().leftTagsDict().contains(QZTimeChartTags::kSuperimposeKeyBase));
    EXPECT_FALSE(model.mirrorsSuperimposed());
}

TEST(FiveDayPercentTags, AZeroCloseGivesNoPercentage)
{
    // A positive, a negative and a zero value, the last being 0 / 0, all end as the placeholder
    // text instead of an infinite or undefined number.
    for (const double value : {5.0, -3.0, 0.0})
        EXPECT_EQ(QZTimeChartTags::percentText(QZTimeChartTags::percentAgainst(value, 0)), "--") << value;
}

} // namespace fiveday_superimpose
