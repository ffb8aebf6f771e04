#include "charts/data/KLineCommon.h"
#include "tests/charts/IndicatorTestBars.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

IndicatorTexts emvEmv(const KLineChartEntity &e)
{
    return indicatorTestTexts(e, &KLineChartRecordEntity::emvObj, &EMVItem::emv);
}
IndicatorTexts emvEmva(const KLineChartEntity &e)
{
    return indicatorTestTexts(e, &KLineChartRecordEntity::emvObj, &EMVItem::emva);
}

// N 2, M 2, worked by hand (volume ratio = mean V / V, MM = move of H + L in
// per cent of H + L, raw = R * ratio * MM / mean R):
//   bar 0: ratio 1, MM 0                        -> raw 0,  EMV 0,      EMVA 0
//   bar 1: ratio 1, MM (16-10)*100/16 = 37.5,
//          R 2, mean R 2                       -> raw 37.5, EMV 18.75, EMVA 9.375
//   bar 2: ratio 75/50 = 1.5, MM (20-16)*100/20 = 20,
//          R 8, mean R 5                       -> raw 48, EMV 42.75,  EMVA 30.75
//   bar 3: ratio 37.5/25 = 1.5, MM (25-20)*100/25 = 20,
//          R 2, mean R 5                       -> raw 12, EMV 30,     EMVA 36.375
// Blanks: emv on bars 0-1, emva on bars 0-2.
KLineChartEntity emvBars(bool index)
{
    KLineChartEntity e = indicatorTestEntity({{.high = "6", .low = "4", .volume = "100"},
                                              {.high = "9", .low = "7", .volume = "100"},
                                              {.high = "14", .low = "6", .volume = "50"},
                                              {.high = "13.5", .low = "11.5", .volume = "25"}});
    if (index) {
        // An index weighs by turnover; its volume field is ignored.
        for (KLineChartRecordEntity &bar : indicatorTestBars(e)) {
            bar.amount = bar.volume;
            bar.volume = QStringLiteral("999");
        }
        e.stockType = 1;
    }
    return e;
}

} // namespace

TEST(EMV, HandWorkedBars)
{
    for (bool index : {false, true}) {
        KLineChartEntity e = emvBars(index);
        KLineCommon::_calculateEMVData(&e, 2, 2);
        EXPECT_EQ(emvEmv(e), (IndicatorTexts{"", "", "42.75", "30"})) << index;
        EXPECT_EQ(emvEmva(e), (IndicatorTexts{"", "", "", "36.375"})) << index;
    }
}

TEST(EMV, WarmUpBlanksAndClamp)
{
    struct Case
    {
        qint64 n, m;
        qsizetype emvBlank, emvaBlank;
    };
    const Case cases[] = {
        {14, 9, 26, 34},
        {1, 1, 2, 3},     // 2 and 2
        {91, 61, 40, 40}, // 90 and 60: beyond the bars
    };
    for (const Case &c : cases) {
        KLineChartEntity e = indicatorTestEntity({});
        QList<KLineChartRecordEntity> bars;
        for (int i = 0; i < 40; ++i) {
            KLineChartRecordEntity bar;
            bar.high = QString::number(20 + i % 4);
            bar.low = QString::number(15 - i % 3);
            bar.volume = QString::number(1000 + 10 * i);
            bars.append(bar);
        }
        e.records = bars;
        KLineCommon::_calculateEMVData(&e, c.n, c.m);
        EXPECT_TRUE(indicatorTestBlankFor(emvEmv(e), c.emvBlank)) << c.n;
        EXPECT_TRUE(indicatorTestBlankFor(emvEmva(e), c.emvaBlank)) << c.n;
    }
}

TEST(EMV, FlatSeriesIsZero)
{
    KLineChartEntity e = indicatorTestFlat(6, {.high = "5", .low = "4", .volume = "10"});
    KLineCommon::_calculateEMVData(&e, 2, 2);
    EXPECT_EQ(emvEmv(e), (IndicatorTexts{"", "", "0", "0", "0", "0"}));
    EXPECT_EQ(emvEmva(e), (IndicatorTexts{"", "", "", "0", "0", "0"}));
}

TEST(EMV, BarWithZeroHighPlusLowAddsNothing)
{
    // A bar with H + L = 0 used to divide by zero and turn every later value
    // into nan; it now moves nothing. Bar 2: MM (10-0)*100/10 = 100, R 2,
    // mean R (0+2)/2 = 1, ratio 1 -> raw 200; EMV (0+200)/2 = 100.
    KLineChartEntity e = indicatorTestEntity({{.high = "6", .low = "4", .volume = "5"},
                                              {.high = "0", .low = "0", .volume = "5"},
                                              {.high = "6", .low = "4", .volume = "5"},
                                              {.high = "6", .low = "4", .volume = "5"}});
    KLineCommon::_calculateEMVData(&e, 2, 2);
    EXPECT_EQ(emvEmv(e), (IndicatorTexts{"", "", "100", "100"}));
    EXPECT_EQ(emvEmva(e), (IndicatorTexts{"", "", "", "100"}));
}
