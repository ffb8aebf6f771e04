/*
 * Checks the KDJ calculation on bars small enough to work by hand. A test builds an entity, runs
 * the calculation on it in place, and reads the K, D and J texts back from the bars' value
 * records. The cases cover a sliding window, bars without any price range, and periods outside the
 * accepted limits.
 */
#include "charts/data/KLineCommon.h"
#include "tests/charts/IndicatorTestBars.h"

#include <gtest/gtest.h>

namespace {

IndicatorTexts kdjK(const KLineChartEntity &e)
{
    return indicatorTestTexts(e, &KLineChartRecordEntity::kdjObj, &KDJItem::kValue);
}
IndicatorTexts kdjD(const KLineChartEntity &e)
{
    return indicatorTestTexts(e, &KLineChartRecordEntity::kdjObj, &KDJItem::dValue);
}
IndicatorTexts kdjJ(const KLineChartEntity &e)
{
    return indicatorTestTexts(e, &KLineChartRecordEntity::kdjObj, &KDJItem::jValue);
}

KLineChartEntity kdjBars()
{
    return indicatorTestEntity({
        {.close = "8", .high = "10", .low = "6"},
        {.close = "12", .high = "12", .low = "8"},
        {.close = "9", .high = "11", .low = "7"},
        {.close = "10", .high = "10", .low = "9"},
    });
}

} // namespace

TEST(KDJ, HandWorkedBars)
{
    // Window 3, smoothing 2 and 2.
    // RSV: (8-6)/(10-6) = 50; (12-6)/(12-6) = 100; (9-6)/(12-6) = 50; bar 3's
    // window (bars 1 to 3) no longer holds bar 0's low 6: (10-7)/(12-7) = 60.
    // K: 50, (100+50)/2 = 75, (50+75)/2 = 62.5, (60+62.5)/2 = 61.25.
    // D: 50, (50+75)/2 = 62.5, (62.5+62.5)/2 = 62.5, (62.5+61.25)/2 = 61.875.
    KLineChartEntity e = kdjBars();
    KLineCommon::_calculateKDJData(&e, 3, 2, 2);
    EXPECT_EQ(kdjK(e), (IndicatorTexts{"50", "75", "62.5", "61.25"}));
    EXPECT_EQ(kdjD(e), (IndicatorTexts{"50", "62.5", "62.5", "61.875"}));
    // J is 3K - 2D. Bar 1: 3*75 - 2*62.5 = 100; bar 3: 3*61.25 - 2*61.875 = 60.
    EXPECT_EQ(kdjJ(e), (IndicatorTexts{"50", "100", "62.5", "60"}));
    EXPECT_EQ(indicatorTestBars(e)[3].kdjObj->date, QStringLiteral("2024-01-04"));
}

TEST(KDJ, FlatBarsGiveZero)
{
    // High equals low, so the RSV divisor is 0; the lines have to read "0", not nan.
    KLineChartEntity e = indicatorTestFlat(12, {.close = "5.5", .high = "5.5", .low = "5.5"});
    KLineCommon::_calculateKDJData(&e, 9, 3, 3);
    for (const IndicatorTexts &texts : {kdjK(e), kdjD(e), kdjJ(e)})
        EXPECT_EQ(texts, IndicatorTexts(12, "0"));
}

TEST(KDJ, PeriodsAreClamped)
{
    struct Case
    {
        qint64 n, m1, m2, cn, cm1, cm2;
    };
    for (const Case c : {Case{1, 1, 0, 2, 2, 2}, Case{100, 50, 31, 90, 30, 30}}) {
        // The calculation writes into the bars, so the two runs need an entity each.
        KLineChartEntity a = kdjBars();
        KLineChartEntity b = kdjBars();
        KLineCommon::_calculateKDJData(&a, c.n, c.m1, c.m2);
        // J combines K and D, so comparing it covers both smoothing periods.
        KLineCommon::_calculateKDJData(&b, c.cn, c.cm1, c.cm2);
        EXPECT_EQ(kdjJ(a), kdjJ(b)) << c.n;
    }
}
