/*
 * Works the RSI formula out by hand for short series of bars and compares it with what
 * KLineCommon::_calculateRSIData writes into each bar's rsiObj. Each test builds an entity, runs
 * the calculation on it in place, then picks one of the three lines through rsiLine and compares
 * texts, so the expected values fix the printed digits as well as the numbers.
 */
#include "charts/data/KLineCommon.h"
#include "tests/charts/IndicatorTestBars.h"

#include <gtest/gtest.h>

namespace {

IndicatorTexts rsiLine(const KLineChartEntity &e, KLineTechText RSIItem::*line)
{
    return indicatorTestTexts(e, &KLineChartRecordEntity::rsiObj, line);
}

// Changes against each bar's own previous close: +1, -3, +2.
KLineChartEntity rsiBars()
{
    // The previous closes do not chain: a formula that took the neighbouring bar's close would see
    // -2 and +4 here instead of -3 and +2.
    return indicatorTestEntity({{.close = "10", .yClose = "9"},
                                {.close = "8", .yClose = "11"},
                                {.close = "12", .yClose = "10"}});
}

} // namespace

TEST(RSI, HandWorkedBars)
{
    // Period 2: U 1, (1+0)/2 = 0.5, (0.5+2)/2 = 1.25; A 1, (1+3)/2 = 2, (2+2)/2 = 2.
    // Period 4: U 1, 3/4, (0.75*3+2)/4 = 1.0625; A 1, (3+3)/4 = 1.5, (1.5*3+2)/4 = 1.625.
    // Period 5: U 1, 4/5 = 0.8, A 1, 7/5 = 1.4; bar 2 reads 0.8 and 1.4 back as floats.
    KLineChartEntity e = rsiBars();
    KLineCommon::_calculateRSIData(&e, 2, 4, 5, 80, 20);
    EXPECT_EQ(rsiLine(e, &RSIItem::rsi1), (IndicatorTexts{"100", "25", "62.5"}));
    EXPECT_EQ(rsiLine(e, &RSIItem::rsi2), (IndicatorTexts{"100", "50", "65.38461538461539"}));
    // Exact arithmetic gives 1.04 / 1.52 = 68.421052...; the expected text departs from it at the
    // sixth decimal because of the float read-back.
    EXPECT_EQ(rsiLine(e, &RSIItem::rsi3),
              (IndicatorTexts{"100", "57.14285714285715", "68.42105411756735"}));
    EXPECT_EQ(indicatorTestBars(e)[0].rsiObj->date, QStringLiteral("2024-01-01"));
}

TEST(RSI, OwnPreviousCloseAndFlatSeries)
{
    // Always above its own previous close: 100; equal to it: A = 0, so 0.
    KLineChartEntity rising = indicatorTestFlat(5, {.close = "10", .yClose = "9.5"});
    KLineCommon::_calculateRSIData(&rising, 6, 12, 24, 80, 20);
    EXPECT_EQ(rsiLine(rising, &RSIItem::rsi1), IndicatorTexts(5, "100"));
    KLineChartEntity flat = indicatorTestFlat(5, {.close = "10", .yClose = "10"});
    KLineCommon::_calculateRSIData(&flat, 6, 12, 24, 80, 20);
    EXPECT_EQ(rsiLine(flat, &RSIItem::rsi3), IndicatorTexts(5, "0"));
    // An empty previous close reads 0: the first change is the close itself.
    KLineChartEntity first = indicatorTestEntity({{.close = "10"}, {.close = "9", .yClose = "10"}});
    KLineCommon::_calculateRSIData(&first, 2, 2, 2, 80, 20);
    // U (10+0)/2 = 5, A (10+1)/2 = 5.5.
    EXPECT_EQ(rsiLine(first, &RSIItem::rsi1), (IndicatorTexts{"100", "90.90909090909091"}));
}

TEST(RSI, PeriodsAreClampedPerLine)
{
    KLineChartEntity a = rsiBars();
    KLineChartEntity b = rsiBars();
    // Each of these periods lies just or well outside its line's range: 1 is raised to 2, 300 cut
    // to 250, 501 cut to 500.
    KLineCommon::_calculateRSIData(&a, 1, 300, 501, 0, 0);
    KLineCommon::_calculateRSIData(&b, 2, 250, 500, 0, 0);
    for (KLineTechText RSIItem::*line : {&RSIItem::rsi1, &RSIItem::rsi2, &RSIItem::rsi3})
        EXPECT_EQ(rsiLine(a, line), rsiLine(b, line));
    KLineChartEntity c = rsiBars();
    // The same period on both lines: 121 is over the first line's cap of 120 but under the
    // second's 250.
    KLineCommon::_calculateRSIData(&c, 121, 121, 121, 0, 0);
    EXPECT_NE(rsiLine(c, &RSIItem::rsi1), rsiLine(c, &RSIItem::rsi2)); // 120 against 121
}
