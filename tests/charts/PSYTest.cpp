/*
 * Checks the PSY calculation, which counts rising bars in a sliding window as a percentage, and
 * the moving average of that percentage. Unlike the momentum and OBV tests, a period of 1 is taken
 * as it is here, and anything lower makes the calculation leave the bars alone.
 */
#include "charts/data/KLineCommon.h"
#include "tests/charts/IndicatorTestBars.h"

#include <gtest/gtest.h>

namespace {

IndicatorTexts psyPsy(const KLineChartEntity &e)
{
    return indicatorTestTexts(e, &KLineChartRecordEntity::psyObj, &PSYItem::psy);
}
IndicatorTexts psyMa(const KLineChartEntity &e)
{
    return indicatorTestTexts(e, &KLineChartRecordEntity::psyObj, &PSYItem::psyMa);
}

} // namespace

TEST(PSY, HandWorkedBars)
{
    // N 2, M 2. Up, down, up, up against each bar's own previous close.
    // U: 1, 1, 2 - bar 0's rise = 1, 2 - bar 1 (none) = 2; PSY U/2*100.
    KLineChartEntity e = indicatorTestEntity({{.close = "11", .yClose = "10"},
                                              {.close = "9", .yClose = "11"},
                                              {.close = "12", .yClose = "9"},
                                              {.close = "13", .yClose = "12"}});
    KLineCommon::_calculatePSYData(&e, 2, 2);
    EXPECT_EQ(psyPsy(e), (IndicatorTexts{"50", "50", "50", "100"}));
    // Bar 3 averages 50 and 100 to 75; bar 0 has too few values.
    EXPECT_EQ(psyMa(e), (IndicatorTexts{"", "50", "50", "75"}));
}

TEST(PSY, DivisorIsAlwaysN)
{
    // 1/12*100, 2/12*100, 3/12*100 while the window fills.
    KLineChartEntity e = indicatorTestEntity({{.close = "2", .yClose = "1"},
                                              {.close = "3", .yClose = "2"},
                                              {.close = "4", .yClose = "3"}});
    KLineCommon::_calculatePSYData(&e, 12, 6);
    // The last digits depend on dividing first: 1/12*100 prints 8.333333333333332, while 100/12
    // would end in 4.
    EXPECT_EQ(psyPsy(e), (IndicatorTexts{"8.333333333333332", "16.66666666666666", "25"}));
    // Three bars never fill the averaging window of 6.
    EXPECT_EQ(psyMa(e), IndicatorTexts(3, ""));
}

TEST(PSY, FlatSeriesAndPeriodsBelowOne)
{
    KLineChartEntity flat = indicatorTestFlat(4, {.close = "5", .yClose = "5"});
    KLineCommon::_calculatePSYData(&flat, 1, 1);
    EXPECT_EQ(psyPsy(flat), IndicatorTexts(4, "0"));
    // With M 1 the window is full from bar 0, so nothing is blank.
    EXPECT_EQ(psyMa(flat), IndicatorTexts(4, "0"));

    // One bad period is enough to stop the run, whichever of the two it is.
    for (const auto &periods : {std::pair<qint64, qint64>{0, 6}, {12, 0}, {-1, -1}}) {
        KLineChartEntity e = indicatorTestFlat(3, {.close = "6", .yClose = "5"});
        // A marker from an earlier run; it must survive, so clearing the old result would fail as
        // well. The bars rise, so a calculation that did run would write values other than 0.
        indicatorTestBars(e)[0].psyObj = PSYItem::psyItemWith(QStringLiteral("old"), QString());
        const QList<KLineChartRecordEntity> before = indicatorTestBars(e);
        KLineCommon::_calculatePSYData(&e, periods.first, periods.second);
        EXPECT_EQ(indicatorTestBars(e), before) << periods.first << "," << periods.second;
    }
}
