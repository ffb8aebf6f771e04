/*
 * Checks the CCI values that KLineCommon writes into the bars as text, with small series worked
 * out by hand. Each test builds an entity, runs the calculation on it in place and reads the texts
 * back through cciTexts(). Bars without a full window stay blank, so the position of the empty
 * texts is checked along with the numbers.
 */
#include "charts/data/KLineCommon.h"
#include "tests/charts/IndicatorTestBars.h"

#include <gtest/gtest.h>

namespace {

IndicatorTexts cciTexts(const KLineChartEntity &e)
{
    IndicatorTexts texts;
    for (const KLineChartRecordEntity &bar : *e.recordsOf<KLineChartRecordEntity>())
        texts.push_back(bar.CCI);
    return texts;
}

} // namespace

TEST(CCI, HandWorkedBars)
{
    // High = low = close, so the typical price is the close.
    // Bar 2: mean (1+2+6)/3 = 3, deviation (2+1+3)/3 = 2, (6-3)/(2*0.015) = 100.
    // Bar 3: window 2, 6, 7: mean 5, deviation (3+1+2)/3 = 2, (7-5)/0.03.
    KLineChartEntity e = indicatorTestEntity({{.close = "1", .high = "1", .low = "1"},
                                              {.close = "2", .high = "2", .low = "2"},
                                              {.close = "6", .high = "6", .low = "6"},
                                              {.close = "7", .high = "7", .low = "7"}});
    KLineCommon::_calculateCCIData(&e, 3);
    // With period 3 the first full window ends at bar 2, so bars 0 and 1 are blank.
    EXPECT_EQ(cciTexts(e), (IndicatorTexts{"", "", "100", "66.66666666666667"}));
}

TEST(CCI, WarmUpBlanksFlatSeriesAndClamp)
{
    KLineChartEntity twenty = indicatorTestEntity({});
    QList<KLineChartRecordEntity> bars;
    for (int i = 0; i < 20; ++i) {
        // The remainders vary price, high and low in different rhythms, so the windows differ,
        // while low < price <= high holds in every bar.
        KLineChartRecordEntity bar;
        bar.price = QString::number(10 + i % 3);
        bar.high = QString::number(12 + i % 5);
        bar.low = QString::number(8 - i % 2);
        bars.append(bar);
    }
    twenty.records = bars;
    KLineCommon::_calculateCCIData(&twenty, 14);
    // Period 14 leaves 13 bars blank; the value starts at the fourteenth.
    EXPECT_TRUE(indicatorTestBlankFor(cciTexts(twenty), 13));

    KLineChartEntity flat = indicatorTestFlat(5, {.close = "4.5", .high = "5", .low = "4"});
    KLineCommon::_calculateCCIData(&flat, 2);
    // All typical prices are equal, so the mean deviation is 0, and the result must be "0" instead
    // of a division by zero.
    EXPECT_EQ(cciTexts(flat), (IndicatorTexts{"", "0", "0", "0", "0"}));

    // Period 1 acts as 2, 101 as 100.
    for (const auto &periods : {std::pair<qint64, qint64>{1, 2}, {101, 100}}) {
        // Each period gets its own copy, because the calculation writes into the entity it is
        // given.
        KLineChartEntity a = twenty;
        KLineChartEntity b = twenty;
        KLineCommon::_calculateCCIData(&a, periods.first);
        KLineCommon::_calculateCCIData(&b, periods.second);
        EXPECT_EQ(cciTexts(a), cciTexts(b)) << periods.first;
    }
}
