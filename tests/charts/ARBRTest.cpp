#include "charts/data/KLineCommon.h"
#include "tests/charts/IndicatorTestBars.h"

#include <gtest/gtest.h>

TEST(ARBR, HandWorkedBars)
{
    // Terms (H-O, O-L, max(H-PC,0), max(PC-L,0)):
    //   bar 0: 2, 1, 2, 1; bar 1: 1, 3, 0, 4; bar 2: 6, 1, 7, 0.
    // Period 2: AR 2/1, 3/4, bar 2 drops bar 0: 7/4; BR 2/1, 2/5, 7/4.
    KLineChartEntity e = indicatorTestEntity({
        {.high = "12", .low = "9", .open = "10", .yClose = "10"},
        {.high = "12", .low = "8", .open = "11", .yClose = "12"},
        {.high = "15", .low = "8", .open = "9", .yClose = "8"},
    });
    KLineCommon::_calculateARBRData(&e, 2);
    EXPECT_EQ(indicatorTestTexts(e, &KLineChartRecordEntity::arbrObj, &ArBrItem::ar),
              (IndicatorTexts{"200", "75", "175"}));
    EXPECT_EQ(indicatorTestTexts(e, &KLineChartRecordEntity::arbrObj, &ArBrItem::br),
              (IndicatorTexts{"200", "40", "175"}));
}

TEST(ARBR, ZeroFallSumsAndClamp)
{
    // Open at the low: no AR fall, so AR is 0; a flat series has no BR fall either.
    KLineChartEntity flat = indicatorTestFlat(4, {.high = "5", .low = "5", .open = "5", .yClose = "5"});
    KLineCommon::_calculateARBRData(&flat, 26);
    EXPECT_EQ(indicatorTestTexts(flat, &KLineChartRecordEntity::arbrObj, &ArBrItem::ar),
              IndicatorTexts(4, "0"));
    EXPECT_EQ(indicatorTestTexts(flat, &KLineChartRecordEntity::arbrObj, &ArBrItem::br),
              IndicatorTexts(4, "0"));
    KLineChartEntity atLow = indicatorTestFlat(3, {.high = "6", .low = "4", .open = "4", .yClose = "5"});
    KLineCommon::_calculateARBRData(&atLow, 26);
    EXPECT_EQ(indicatorTestTexts(atLow, &KLineChartRecordEntity::arbrObj, &ArBrItem::ar),
              IndicatorTexts(3, "0"));
    EXPECT_EQ(indicatorTestTexts(atLow, &KLineChartRecordEntity::arbrObj, &ArBrItem::br),
              IndicatorTexts(3, "100"));

    // Period 1 acts as 2: bar 2 still sees bar 1.
    KLineChartEntity a = indicatorTestEntity({
        {.high = "12", .low = "9", .open = "10", .yClose = "10"},
        {.high = "12", .low = "8", .open = "11", .yClose = "12"},
        {.high = "15", .low = "8", .open = "9", .yClose = "8"},
    });
    KLineCommon::_calculateARBRData(&a, 1);
    EXPECT_EQ(indicatorTestBars(a)[2].arbrObj->ar, QStringLiteral("175"));
}

TEST(ARBR, PricesAreReadInSinglePrecision)
{
    // None of these prices is exact in single precision: high, low, open and
    // the previous close are each rounded to float and widened, as the formula
    // reads them (in the double precision of the prices AR would be 99.999...
    // and BR of bar 2 a huge ratio of rounding errors).
    KLineChartEntity e = indicatorTestEntity({
        {.high = "10.1", .low = "9.7", .open = "9.9", .yClose = "10.3"},
        {.high = "10.7", .low = "10.2", .open = "10.3", .yClose = "9.9"},
        {.high = "11.3", .low = "10.6", .open = "10.9", .yClose = "10.6"},
    });
    KLineCommon::_calculateARBRData(&e, 2);
    EXPECT_EQ(indicatorTestTexts(e, &KLineChartRecordEntity::arbrObj, &ArBrItem::ar),
              (IndicatorTexts{"100.000476837613", "200", "200.0002384188065"}));
    EXPECT_EQ(indicatorTestTexts(e, &KLineChartRecordEntity::arbrObj, &ArBrItem::br),
              (IndicatorTexts{"0", "133.3332803514606", "0"}));
}
