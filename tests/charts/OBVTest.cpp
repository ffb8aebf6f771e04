/*
 * Checks on-balance volume, a running total that adds a bar's volume on a rise and subtracts it on
 * a fall, together with its moving average. Direction comes from the bar's own previous close
 * field, so even bar 0 has one.
 */
#include "charts/data/KLineCommon.h"
#include "tests/charts/IndicatorTestBars.h"

#include <gtest/gtest.h>

namespace {

IndicatorTexts obvObv(const KLineChartEntity &e)
{
    return indicatorTestTexts(e, &KLineChartRecordEntity::obvObj, &OBVItem::obv);
}
IndicatorTexts obvMa(const KLineChartEntity &e)
{
    return indicatorTestTexts(e, &KLineChartRecordEntity::obvObj, &OBVItem::obvMa);
}

} // namespace

TEST(OBV, HandWorkedBars)
{
    // Rise +100, fall -200, flat +0; bar 3 falls -50.5 (volumes read as doubles).
    // OBVMA (period 2): bar 0 blank, (100-100)/2, (-100-100)/2, (-100-150.5)/2.
    KLineChartEntity e = indicatorTestEntity({{.close = "11", .yClose = "10", .volume = "100"},
                                              {.close = "9", .yClose = "11", .volume = "200"},
                                              {.close = "9", .yClose = "9", .volume = "300"},
                                              {.close = "8", .yClose = "9", .volume = "50.5"}});
    KLineCommon::_calculateOBVData(&e, 2);
    // Bar 1 goes from 100 to 100-200 = -100, bar 2 leaves it there despite its volume of 300, and
    // bar 3 takes off 50.5.
    EXPECT_EQ(obvObv(e), (IndicatorTexts{"100", "-100", "-100", "-150.5"}));
    EXPECT_EQ(obvMa(e), (IndicatorTexts{"", "0", "-100", "-125.25"}));
}

TEST(OBV, BarZeroAndFlatSeriesAndClamp)
{
    // Bar 0 against its own previous close: minus its volume when it fell.
    KLineChartEntity fell = indicatorTestEntity({{.close = "9", .yClose = "10", .volume = "70"}});
    KLineCommon::_calculateOBVData(&fell, 30);
    EXPECT_EQ(obvObv(fell), (IndicatorTexts{"-70"}));
    // One bar cannot fill a window of 30, so the average is an empty text rather than 0.
    EXPECT_EQ(obvMa(fell), (IndicatorTexts{""}));

    KLineChartEntity flat = indicatorTestFlat(4, {.close = "9", .yClose = "9", .volume = "70"});
    KLineCommon::_calculateOBVData(&flat, 1); // acts as 2
    // The volume of 70 is there to show that an unchanged close adds nothing.
    EXPECT_EQ(obvObv(flat), IndicatorTexts(4, "0"));
    // The blank at bar 0 shows the period acting as 2, since a window of 1 would be full there.
    EXPECT_EQ(obvMa(flat), (IndicatorTexts{"", "0", "0", "0"}));
}
