/*
 * Checks the moving averages that KLineCommon writes into candle records: MA, EMA, Bollinger bands
 * and volume averages. The tests build bars from text closes or volumes, run one calculation that
 * fills an optional item on each bar in place, and compare the resulting text. Blank text marks a
 * bar with too little history, which is different from an item that was never created. Many
 * expected values carry long digit tails because closes are read in single precision, so they also
 * pin the order and precision of the arithmetic.
 */
#include "charts/data/KLineChartEntity.h"
#include "charts/data/KLineCommon.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Bars with these closes (and volumes, when given); bar 0's previous close.
KLineChartEntity klcmaBars(std::initializer_list<const char *> closes, const char *yClose = "",
                           std::initializer_list<const char *> volumes = {})
{
    KLineChartEntity entity;
    entity.entityType = 2;
    QList<KLineChartRecordEntity> bars;
    for (const char *close : closes) {
        KLineChartRecordEntity bar;
        bar.price = QString::fromLatin1(close);
        bars.append(bar);
    }
    auto volume = volumes.begin();
    for (KLineChartRecordEntity &bar : bars) {
        if (volume != volumes.end())
            bar.volume = QString::fromLatin1(*volume++);
    }
    // An empty list has no first element, and calling first() on it is not allowed.
    if (!bars.isEmpty())
        bars.first().yClose = QString::fromLatin1(yClose);
    entity.records = bars;
    return entity;
}

// Makes long series cheaply: identical bars have a known mean and a deviation of zero at any
// period.
KLineChartEntity klcmaFlat(qsizetype count, const char *close)
{
    KLineChartEntity entity;
    KLineChartRecordEntity bar;
    bar.price = QString::fromLatin1(close);
    entity.records = QList<KLineChartRecordEntity>(count, bar);
    return entity;
}

// Dereferences without a check, so it is meant only for entities that hold candle records, as both
// builders above produce.
const QList<KLineChartRecordEntity> &klcmaOf(const KLineChartEntity &entity)
{
    return *entity.recordsOf<KLineChartRecordEntity>();
}

std::vector<QString> klcmaMA(const KLineChartEntity &entity, qint64 line)
{
    std::vector<QString> values;
    for (const KLineChartRecordEntity &bar : klcmaOf(entity))
        values.push_back(bar.maObj ? *bar.maObj->line(line) : QStringLiteral("<none>"));
    return values;
}

// The same as klcmaMA, but for the EMA item.
std::vector<QString> klcmaEMA(const KLineChartEntity &entity, qint64 line)
{
    std::vector<QString> values;
    for (const KLineChartRecordEntity &bar : klcmaOf(entity))
        values.push_back(bar.emaObj ? *bar.emaObj->line(line) : QStringLiteral("<none>"));
    return values;
}

using KlcmaTexts = std::vector<QString>;

} // namespace

// ---- MA ------------------------------------------------------------------------------------

TEST(KLineCommonMA, TrailingMeanWithWarmUpBlanks)
{
    struct Case
    {
        qint64 period;
        KlcmaTexts expected;
    };
    const Case cases[] = {
        {3, {"", "", "11", "12"}},
        {2, {"", "10.5", "11.5", "12.5"}},
        {1, {"10", "11", "12", "13"}},
        {4, {"", "", "", "11.5"}},
        {5, {"", "", "", ""}},
        {0, {"nan", "nan", "nan", "nan"}}, // 0 / 0, nothing blanked
        {-3, {"nan", "nan", "nan", "nan"}},
        {5000, {"", "", "", ""}},
    };
    for (const Case &c : cases) {
        KLineChartEntity entity = klcmaBars({"10", "11", "12", "13"});
        KLineCommon::_calculaMAData(&entity, c.period, 2);
        EXPECT_EQ(klcmaMA(entity, 2), c.expected) << c.period;
        EXPECT_TRUE(klcmaOf(entity)[3].maObj->ma1.isNull()) << c.period;
    }
}

// 1.1 has no exact float, so even a period of 1 returns 1.100000023841858. The mean itself is
// taken in double precision and printed with up to 16 significant digits.
TEST(KLineCommonMA, SinglePrecisionCloses)
{
    KLineChartEntity entity = klcmaBars({"1.1", "1.2", "10.1"});
    KLineCommon::_calculaMAData(&entity, 1, 1);
    EXPECT_EQ(klcmaMA(entity, 1),
              (KlcmaTexts{"1.100000023841858", "1.200000047683716", "10.10000038146973"}));
    KLineCommon::_calculaMAData(&entity, 2, 7);
    EXPECT_EQ(klcmaMA(entity, 7), (KlcmaTexts{"", "1.150000035762787", "5.650000214576721"}));
    // One record per bar holds every line.
    EXPECT_EQ(klcmaMA(entity, 1)[2], "10.10000038146973");
}

TEST(KLineCommonMA, LineOutsideSevenWritesNothing)
{
    KLineChartEntity entity = klcmaBars({"10", "11"});
    KLineCommon::_calculaMAData(&entity, 2, 8);
    for (const KLineChartRecordEntity &bar : klcmaOf(entity)) {
        ASSERT_TRUE(bar.maObj.has_value());
        EXPECT_EQ(*bar.maObj, MAItem());
    }
}

// ---- EMA -----------------------------------------------------------------------------------

TEST(KLineCommonEMA, Seeds)
{
    struct Case
    {
        const char *yClose;
        const char *expected;
    };
    for (const Case &c :
         {Case{"10.0", "10"}, Case{"", "10.5"}, Case{"0", "10.5"}, Case{"--", "10.5"}}) {
        KLineChartEntity entity = klcmaBars({"10.5"}, c.yClose);
        KLineCommon::_calculateEMAData(&entity, 12, 1);
        EXPECT_EQ(klcmaEMA(entity, 1), (KlcmaTexts{c.expected})) << c.yClose;
    }
}

// Each bar is 2 x close / (N + 1) + previous x (N - 1) / (N + 1), and bar 0 is the previous close
// of 10.
TEST(KLineCommonEMA, ExponentialAverage)
{
    struct Case
    {
        qint64 period;
        KlcmaTexts expected;
    };
    const Case cases[] = {
        // 2 x 11 / 4 + 10 x 2 / 4, then 2 x 12 / 4 + 10.5 x 2 / 4.
        {3, {"10", "10.5", "11.25"}},
        // Period 0: 2 x close - previous.
        {0, {"10", "12", "12"}},
        {-5, {"10", "12", "12"}},
        {1, {"10", "11", "12"}},
    };
    for (const Case &c : cases) {
        KLineChartEntity entity = klcmaBars({"10.5", "11", "12"}, "10");
        KLineCommon::_calculateEMAData(&entity, c.period, 4);
        EXPECT_EQ(klcmaEMA(entity, 4), c.expected) << c.period;
    }
}

// The previous value is read back from the stored text, so keeping it in a double between bars
// would change the digits.
TEST(KLineCommonEMA, EachBarContinuesFromThePreviousText)
{
    // Bar 1 is 4/3 + 1/3 = 1.666666666666667; read back in single precision it
    // makes bar 2 1.888888875643412 rather than 1.888888888888889.
    KLineChartEntity entity = klcmaBars({"1", "2", "2"}, "0");
    KLineCommon::_calculateEMAData(&entity, 2, 3);
    EXPECT_EQ(klcmaEMA(entity, 3), (KlcmaTexts{"1", "1.666666666666667", "1.888888875643412"}));
    // Lines are independent and share the record.
    KLineCommon::_calculateEMAData(&entity, 1, 5);
    EXPECT_EQ(klcmaEMA(entity, 5), (KlcmaTexts{"1", "2", "2"}));
    EXPECT_EQ(klcmaEMA(entity, 3)[2], "1.888888875643412");
}

// As with the MA, an unknown line leaves default items behind on every bar.
TEST(KLineCommonEMA, LineOutsideSevenCreatesEmptyRecords)
{
    KLineChartEntity entity = klcmaBars({"10", "11"}, "9");
    KLineCommon::_calculateEMAData(&entity, 5, 9);
    for (const KLineChartRecordEntity &bar : klcmaOf(entity)) {
        ASSERT_TRUE(bar.emaObj.has_value());
        EXPECT_EQ(*bar.emaObj, EMAItem());
    }
}

// ---- BOLL ----------------------------------------------------------------------------------

TEST(KLineCommonBoll, BandsWithWarmUpBlanks)
{
    KLineChartEntity entity = klcmaBars({"1", "2", "3", "4"});
    KLineCommon::_calculateBollData(&entity, 2, 2);
    const auto &bars = klcmaOf(entity);
    EXPECT_EQ(*bars[0].bollObj, BollItem::bollWithMid("", "", ""));
    EXPECT_EQ(*bars[1].bollObj, BollItem::bollWithMid("1.5", "2.5", "0.5"));
    EXPECT_EQ(*bars[2].bollObj, BollItem::bollWithMid("2.5", "3.5", "1.5"));
    EXPECT_EQ(*bars[3].bollObj, BollItem::bollWithMid("3.5", "4.5", "2.5"));
}

// The lower band may fall below zero and is not cut off there, even though the closes are
// positive.
TEST(KLineCommonBoll, SinglePrecisionDeviation)
{
    // Mean 7/3; population variance 14/9 and its root taken in single precision.
    KLineChartEntity entity = klcmaBars({"1", "2", "4"});
    KLineCommon::_calculateBollData(&entity, 3, 2);
    EXPECT_EQ(
        *klcmaOf(entity)[2].bollObj,
        BollItem::bollWithMid("2.333333333333333", "4.827771504720053", "-0.1611048380533853"));
}

// Periods are held between 2 and 999. For 0 and 1 the second bar is therefore already the mean of
// two closes, (1 + 2) / 2 = 1.5.
TEST(KLineCommonBoll, PeriodBounds)
{
    for (const qint64 period : {0, 1, 2}) {
        KLineChartEntity entity = klcmaBars({"1", "2", "3"});
        KLineCommon::_calculateBollData(&entity, period, 1);
        EXPECT_EQ(klcmaOf(entity)[0].bollObj->mid, "") << period;
        EXPECT_EQ(klcmaOf(entity)[1].bollObj->mid, "1.5") << period;
    }
    // 1000 behaves as 999: bar 998 is the first with values.
    for (const qint64 period : {999, 1000}) {
        // A thousand bars are needed to see the upper bound: with a true period of 1000, bar 998
        // would still be blank.
        KLineChartEntity entity = klcmaFlat(1000, "5");
        KLineCommon::_calculateBollData(&entity, period, 2);
        EXPECT_EQ(klcmaOf(entity)[997].bollObj->upper, "") << period;
        EXPECT_EQ(*klcmaOf(entity)[998].bollObj, BollItem::bollWithMid("5", "5", "5")) << period;
    }
}

// With equal closes the deviation must be exactly zero. Any rounding left in the variance would
// push the upper and lower bands away from the middle.
TEST(KLineCommonBoll, FlatSeries)
{
    KLineChartEntity entity = klcmaFlat(5, "7.3");
    KLineCommon::_calculateBollData(&entity, 3, 2);
    const BollItem flat =
        BollItem::bollWithMid("7.300000190734863", "7.300000190734863", "7.300000190734863");
    const auto &bars = klcmaOf(entity);
    EXPECT_EQ(bars[1].bollObj->mid, "");
    for (int i = 2; i < 5; ++i)
        EXPECT_EQ(*bars[i].bollObj, flat) << i;
}

// A multiple of 0 folds both bands onto the mean. The second call overwrites that item: mean 2 and
// deviation 1 give 3 and 1.
TEST(KLineCommonBoll, MultipleZeroAndReplacedRecords)
{
    KLineChartEntity entity = klcmaBars({"1", "3"});
    KLineCommon::_calculateBollData(&entity, 2, 0);
    EXPECT_EQ(*klcmaOf(entity)[1].bollObj, BollItem::bollWithMid("2", "2", "2"));
    KLineCommon::_calculateBollData(&entity, 2, 1);
    EXPECT_EQ(*klcmaOf(entity)[1].bollObj, BollItem::bollWithMid("2", "3", "1"));
}

// ---- Volume averages -----------------------------------------------------------------------

TEST(KLineCommonVolMa, IntegerMeansWithWarmUpBlanks)
{
    KLineChartEntity entity = klcmaBars({"1", "1"}, "", {"1", "2"});
    auto &bars = *entity.recordsOf<KLineChartRecordEntity>();
    KLineCommon::_calculateVolMaDatas(bars, 2, 2, 2);
    EXPECT_EQ(*bars[0].volMaObj, VolMAItem::volItemWithMa1("", "", ""));
    EXPECT_EQ(*bars[1].volMaObj, VolMAItem::volItemWithMa1("1", "1", "1")); // 3 / 2 truncated
}

// Volumes run from 1 to 12, so the first full windows end at bar 4 for period 5 and bar 9 for
// period 10. Twelve bars never fill a window of 20, which leaves ma3 blank throughout.
TEST(KLineCommonVolMa, DefaultPeriodsOverTwelveBars)
{
    KLineChartEntity entity;
    QList<KLineChartRecordEntity> bars(12);
    for (int i = 0; i < 12; ++i)
        bars[i].volume = QString::number(i + 1);
    KLineCommon::_calculateVolMaDatas(bars, 5, 10, 20);
    for (int i = 0; i < 12; ++i) {
        ASSERT_TRUE(bars[i].volMaObj.has_value());
        EXPECT_EQ(bars[i].volMaObj->ma1.isEmpty(), i < 4) << i;
        EXPECT_EQ(bars[i].volMaObj->ma2.isEmpty(), i < 9) << i;
        EXPECT_EQ(bars[i].volMaObj->ma3, "") << i;
    }
    EXPECT_EQ(bars[4].volMaObj->ma1, "3");   // 15 / 5
    EXPECT_EQ(bars[11].volMaObj->ma1, "10"); // (8 + ... + 12) / 5
    EXPECT_EQ(bars[9].volMaObj->ma2, "5");   // 55 / 10 truncated
    EXPECT_EQ(bars[11].volMaObj->ma2, "7");  // 75 / 10 truncated
}

// Periods below 2 count as 2, so both 1 and -4 average two bars, while 600 finds too few bars and
// stays blank. Text that is not a number counts as zero: (12 + 0) / 2 = 6, then (0 + 9) / 2 = 4
// after truncation.
TEST(KLineCommonVolMa, PeriodBoundsAndVolumeTexts)
{
    QList<KLineChartRecordEntity> bars(3);
    bars[0].volume = QStringLiteral("12.9"); // the integer part
    bars[1].volume = QStringLiteral("--");
    bars[2].volume = QStringLiteral("9");
    KLineCommon::_calculateVolMaDatas(bars, 1, -4, 600);
    EXPECT_EQ(*bars[1].volMaObj, VolMAItem::volItemWithMa1("6", "6", ""));
    EXPECT_EQ(*bars[2].volMaObj, VolMAItem::volItemWithMa1("4", "4", ""));
}
