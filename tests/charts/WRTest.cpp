/*
 * Checks the WR indicator, which places the close within the high-low range of a window: 0 at the
 * top, 100 at the bottom. The tests run two periods side by side on four hand-made bars, then
 * cover bars without a range and periods at or below one.
 */
#include "charts/data/KLineCommon.h"
#include "tests/charts/IndicatorTestBars.h"

#include <gtest/gtest.h>

namespace {

KLineChartEntity wrBars()
{
    return indicatorTestEntity({
        {.close = "8", .high = "10", .low = "6"},
        {.close = "12", .high = "12", .low = "8"},
        {.close = "9", .high = "11", .low = "7"},
        {.close = "7", .high = "9", .low = "7"},
    });
}

} // namespace

TEST(WR, HandWorkedBars)
{
    // Period 2: (10-8)*100/4 = 50; close at the high 0; window bars 1-2
    // (12-9)*100/(12-7) = 60; close at the low (bars 2-3) 100.
    // Period 3: 50, 0, (12-9)*100/(12-6) = 50, bars 1-3 (12-7)*100/(12-7) = 100.
    KLineChartEntity e = wrBars();
    // The first bars use the shorter window available instead of staying blank, so bar 0 is 50 for
    // both periods.
    KLineCommon::_calculateWRData(&e, 2, 3, 80, 20);
    EXPECT_EQ(indicatorTestTexts(e, &KLineChartRecordEntity::wrObj, &WRItem::wr1),
              (IndicatorTexts{"50", "0", "60", "100"}));
    EXPECT_EQ(indicatorTestTexts(e, &KLineChartRecordEntity::wrObj, &WRItem::wr2),
              (IndicatorTexts{"50", "0", "50", "100"}));
}

TEST(WR, FlatBarsAndPeriodsBelowOne)
{
    // High equals low, so the range is 0 and the result is set to 0 instead of dividing by it.
    KLineChartEntity flat = indicatorTestFlat(6, {.close = "3", .high = "3", .low = "3"});
    KLineCommon::_calculateWRData(&flat, 10, 6, 80, 20);
    EXPECT_EQ(indicatorTestTexts(flat, &KLineChartRecordEntity::wrObj, &WRItem::wr1),
              IndicatorTexts(6, "0"));

    // A period below 1 leaves whatever the bars held.
    for (const auto &periods : {std::pair<qint64, qint64>{0, 6}, {10, -1}}) {
        KLineChartEntity e = wrBars();
        indicatorTestBars(e)[1].wrObj = WRItem::wrItemWith(QStringLiteral("old"), QString());
        const QList<KLineChartRecordEntity> before = indicatorTestBars(e);
        KLineCommon::_calculateWRData(&e, periods.first, periods.second, 80, 20);
        EXPECT_EQ(indicatorTestBars(e), before) << periods.first;
    }
    // A period of 1 is the bar's own range.
    KLineChartEntity one = wrBars();
    // Bar 2 tells the periods apart: its own range gives (11 - 9) * 100 / (11 - 7) = 50, where
    // period 2 gives 60.
    KLineCommon::_calculateWRData(&one, 1, 1, 80, 20);
    EXPECT_EQ(indicatorTestTexts(one, &KLineChartRecordEntity::wrObj, &WRItem::wr1),
              (IndicatorTexts{"50", "0", "50", "100"}));
}
