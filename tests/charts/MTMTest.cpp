/*
 * Checks the momentum calculation and its moving average on short price series, comparing the
 * texts left in the bars. Momentum has a value from bar 0 on, while the average stays blank until
 * its window is full.
 */
#include "charts/data/KLineCommon.h"
#include "tests/charts/IndicatorTestBars.h"

#include <gtest/gtest.h>

namespace {

IndicatorTexts mtmMtm(const KLineChartEntity &e)
{
    return indicatorTestTexts(e, &KLineChartRecordEntity::mtmObj, &MTMItem::mtm);
}
IndicatorTexts mtmMa(const KLineChartEntity &e)
{
    return indicatorTestTexts(e, &KLineChartRecordEntity::mtmObj, &MTMItem::mtmMa);
}

} // namespace

TEST(MTM, HandWorkedBars)
{
    // N 2, M 2. MTM: 0, 12-10 (against bar 0), 15-10, 11-12. MTMMA: (0+2)/2,
    // (2+5)/2, (5-1)/2; bar 0 blank.
    KLineChartEntity e = indicatorTestEntity(
        {{.close = "10"}, {.close = "12"}, {.close = "15"}, {.close = "11"}});
    KLineCommon::_calculateMTMData(&e, 2, 2);
    EXPECT_EQ(mtmMtm(e), (IndicatorTexts{"0", "2", "5", "-1"}));
    // Bar 0's momentum of 0 is no placeholder: it counts in bar 1's average, (0+2)/2 = 1.
    EXPECT_EQ(mtmMa(e), (IndicatorTexts{"", "1", "3.5", "2"}));
}

TEST(MTM, EarlyBarsMeasureFromBarZero)
{
    KLineChartEntity e = indicatorTestEntity({});
    QList<KLineChartRecordEntity> bars;
    for (int i = 0; i < 14; ++i) {
        KLineChartRecordEntity bar;
        // Squares make each distance different, so measuring from a wrong bar shows up at once.
        bar.price = QString::number(20 + i * i);
        bars.append(bar);
    }
    e.records = bars;
    KLineCommon::_calculateMTMData(&e, 12, 6);
    const IndicatorTexts mtm = mtmMtm(e);
    for (int i = 0; i < 12; ++i)
        EXPECT_EQ(mtm[size_t(i)], QString::number(i * i)) << i;
    // Bar 12 is the first with a bar 12 places back: 164 against bar 0's 20. Bar 13 moves on to
    // bar 1: 189-21 = 168.
    EXPECT_EQ(mtm[12], QString::number(144 - 0));
    EXPECT_EQ(mtm[13], QString::number(169 - 1));
    // With M 6 the first full window ends at bar 5.
    EXPECT_TRUE(indicatorTestBlankFor(mtmMa(e), 5));
}

TEST(MTM, FlatSeriesAndClamp)
{
    KLineChartEntity flat = indicatorTestFlat(8, {.close = "7.7"});
    KLineCommon::_calculateMTMData(&flat, 0, 0); // both act as 2
    EXPECT_EQ(mtmMtm(flat), IndicatorTexts(8, "0"));
    EXPECT_EQ(mtmMa(flat), (IndicatorTexts{"", "0", "0", "0", "0", "0", "0", "0"}));
}
