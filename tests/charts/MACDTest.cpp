/*
 * Checks the MACD calculation by building short K-line entities, running it in place on the entity
 * and comparing the texts it leaves in the bars. The helpers pull one field of the MACD item out
 * of the bars, so an expectation reads as one text per bar. Comparing text rather than numbers
 * makes the last printed digit part of what is tested.
 */
#include "charts/data/KLineCommon.h"
#include "tests/charts/IndicatorTestBars.h"

#include <gtest/gtest.h>

namespace {

IndicatorTexts macdDif(const KLineChartEntity &e)
{
    return indicatorTestTexts(e, &KLineChartRecordEntity::macdObj, &MACDItem::dif);
}
IndicatorTexts macdDea(const KLineChartEntity &e)
{
    return indicatorTestTexts(e, &KLineChartRecordEntity::macdObj, &MACDItem::dea);
}
IndicatorTexts macdMacd(const KLineChartEntity &e)
{
    return indicatorTestTexts(e, &KLineChartRecordEntity::macdObj, &MACDItem::macd);
}

} // namespace

TEST(MACD, HandWorkedBars)
{
    // Periods 3, 7, 3: the weights are quarters and eighths, so every value is exact.
    // Bar 1: fast 8*2/4 + 2*16/4 = 12, slow 2*16/8 + 8*6/8 = 10, dif 2, dea 2*2/4 = 1.
    // Bar 2: fast 12*2/4 + 2*8/4 = 10, slow 2*8/8 + 10*6/8 = 9.5, dif 0.5,
    //        dea 1*2/4 + 2*0.5/4 = 0.75, macd 2*(0.5-0.75).
    KLineChartEntity e = indicatorTestEntity({{.close = "8"}, {.close = "16"}, {.close = "8"}});
    KLineCommon::_calculateMACDData(&e, 3, 7, 3);
    // Bar 0 seeds the fast and slow averages with the same close, 8, so its dif is 0 and dea
    // starts from 0.
    EXPECT_EQ(macdDif(e), (IndicatorTexts{"0", "2", "0.5"}));
    EXPECT_EQ(macdDea(e), (IndicatorTexts{"0", "1", "0.75"}));
    // The factor 2 applies to the difference: bar 1 gives 2*(2-1) = 2.
    EXPECT_EQ(macdMacd(e), (IndicatorTexts{"0", "2", "-0.5"}));
    EXPECT_EQ(indicatorTestTexts(e, &KLineChartRecordEntity::macdObj, &MACDItem::date),
              (IndicatorTexts{"2024-01-01", "2024-01-02", "2024-01-03"}));
}

TEST(MACD, CarriedAveragesPassThroughSinglePrecision)
{
    // Periods 2, 5, 2: bar 1's fast 1/3 + 4/3 carries as the float 1.6666666.
    KLineChartEntity e = indicatorTestEntity({{.close = "1"}, {.close = "2"}, {.close = "3"}});
    KLineCommon::_calculateMACDData(&e, 2, 5, 2);
    // Bar 1 starts from the close 1, which a float holds exactly, so its digits are full double
    // precision. Bar 2 builds on the rounded averages: 1.6666666/3 + 2 less the slow side gives
    // 0.66666662..., not two thirds.
    EXPECT_EQ(macdDif(e), (IndicatorTexts{"0", "0.3333333333333333", "0.6666666269302368"}));
    EXPECT_EQ(macdDea(e), (IndicatorTexts{"0", "0.2222222222222222", "0.5185184925794601"}));
}

TEST(MACD, SingleBarFlatSeriesAndClamps)
{
    KLineChartEntity single = indicatorTestEntity({{.close = "12.5"}});
    KLineCommon::_calculateMACDData(&single, 12, 26, 9);
    EXPECT_EQ(macdMacd(single), (IndicatorTexts{"0"}));
    EXPECT_EQ(macdDea(single), (IndicatorTexts{"0"}));

    // Forty bars run well past the slow period of 26, and the text must still be a bare 0 with no
    // rounding residue.
    KLineChartEntity flat = indicatorTestFlat(40, {.close = "10.1"});
    KLineCommon::_calculateMACDData(&flat, 12, 26, 9);
    for (const IndicatorTexts &texts : {macdDif(flat), macdDea(flat), macdMacd(flat)})
        EXPECT_EQ(texts, IndicatorTexts(40, "0"));

    // Periods below 2 act as 2, above 200 as 200.
    struct Case
    {
        // The first three go in as given, the last three are what they should act as, in the same
        // argument order.
        qint64 s, l, m, cs, cl, cm;
    };
    for (const Case c : {Case{1, 0, -5, 2, 2, 2}, Case{500, 201, 300, 200, 200, 200}}) {
        KLineChartEntity a = indicatorTestEntity({{.close = "1"}, {.close = "5"}, {.close = "2"}});
        // Taken before either calculation, so both runs start from the same closes.
        KLineChartEntity b = a;
        KLineCommon::_calculateMACDData(&a, c.s, c.l, c.m);
        KLineCommon::_calculateMACDData(&b, c.cs, c.cl, c.cm);
        EXPECT_EQ(macdMacd(a), macdMacd(b)) << c.s;
        EXPECT_EQ(macdDif(a), macdDif(b)) << c.s;
    }
}
