/*
 * Checks the VR indicator, a ratio of volume on rising bars to volume on falling bars, and its
 * moving average. The tests call the calculation directly on small hand-made series and compare
 * the texts it leaves in the bars, covering a sliding window, flat prices, zero volume and periods
 * below one.
 */
#include "charts/data/KLineCommon.h"
#include "tests/charts/IndicatorTestBars.h"

#include <gtest/gtest.h>

namespace {

IndicatorTexts vrVr(const KLineChartEntity &e)
{
    return indicatorTestTexts(e, &KLineChartRecordEntity::vrObj, &VRItem::vr);
}
IndicatorTexts vrMa(const KLineChartEntity &e)
{
    return indicatorTestTexts(e, &KLineChartRecordEntity::vrObj, &VRItem::vrMa);
}

} // namespace

TEST(VR, HandWorkedBars)
{
    // N 2, M 2. Bar 0 is unchanged by rule (its yClose is ignored).
    //   bar 0: PV 100                 -> (0+100)*100/(0+100) = 100
    //   bar 1: UV 200, PV 100, /2      -> (200+50)*100/50 = 500
    //   bar 2: drops bar 0; UV 200, DV 100, /2 -> 200*100/100 = 200
    //   bar 3: drops bar 1; UV 300, DV 100, /2 -> 300*100/100 = 300
    //   bar 4: drops bar 2; only rises -> denominator 0 -> 0
    KLineChartEntity e = indicatorTestEntity({{.close = "10", .yClose = "5", .volume = "100"},
                                              {.close = "11", .yClose = "10", .volume = "200"},
                                              {.close = "9", .yClose = "11", .volume = "100"},
                                              {.close = "12", .yClose = "9", .volume = "300"},
                                              {.close = "13", .yClose = "12", .volume = "100"}});
    KLineCommon::_calculateVRData(&e, 2, 2);
    EXPECT_EQ(vrVr(e), (IndicatorTexts{"100", "500", "200", "300", "0"}));
    // The average spans two bars and is blank until both exist: (100 + 500) / 2 = 300, then 350,
    // 250 and 150.
    EXPECT_EQ(vrMa(e), (IndicatorTexts{"", "300", "350", "250", "150"}));
}

TEST(VR, FlatSeriesAndPeriodsBelowOne)
{
    KLineChartEntity flat = indicatorTestFlat(5, {.close = "4", .yClose = "4", .volume = "10"});
    // The window of 26 works with the five bars there are. Unchanged volume counts half on both
    // sides, hence 100, while an average over 6 stays blank.
    KLineCommon::_calculateVRData(&flat, 26, 6);
    EXPECT_EQ(vrVr(flat), IndicatorTexts(5, "100"));
    EXPECT_EQ(vrMa(flat), IndicatorTexts(5, ""));

    KLineChartEntity none = indicatorTestFlat(2, {.close = "4", .yClose = "4", .volume = "0"});
    // Without volume the denominator is 0 and the result is 0 rather than a failed division.
    // Period 1 averages from the first bar.
    KLineCommon::_calculateVRData(&none, 26, 1);
    EXPECT_EQ(vrVr(none), IndicatorTexts(2, "0"));
    EXPECT_EQ(vrMa(none), IndicatorTexts(2, "0"));

    // One period below one is enough to stop the whole calculation; the planted "old" must survive
    // and the other bars stay empty.
    for (const auto &periods : {std::pair<qint64, qint64>{0, 6}, {26, 0}}) {
        KLineChartEntity e = indicatorTestFlat(3, {.close = "6", .yClose = "5", .volume = "1"});
        indicatorTestBars(e)[2].vrObj = VRItem::vrItemWith(QStringLiteral("old"), QString());
        const QList<KLineChartRecordEntity> before = indicatorTestBars(e);
        KLineCommon::_calculateVRData(&e, periods.first, periods.second);
        EXPECT_EQ(indicatorTestBars(e), before) << periods.first << "," << periods.second;
    }
}
