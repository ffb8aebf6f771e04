#include "charts/data/KLineCommon.h"
#include "tests/charts/IndicatorTestBars.h"

#include <gtest/gtest.h>

namespace {

IndicatorTexts dmaDif(const KLineChartEntity &e)
{
    return indicatorTestTexts(e, &KLineChartRecordEntity::dmaObj, &DMAItem::dif);
}
IndicatorTexts dmaDifMa(const KLineChartEntity &e)
{
    return indicatorTestTexts(e, &KLineChartRecordEntity::dmaObj, &DMAItem::difMa);
}

} // namespace

TEST(DMA, HandWorkedBars)
{
    // Short 2, long 3, average 2. DIF: 0, 0, 2.5-2, 5-4, 7.5-6.
    // DIFMA of bar 4: (1+1.5)/2. Blanks: dif on bars 0-1, difMa on bars 0-3.
    KLineChartEntity e = indicatorTestEntity(
        {{.close = "1"}, {.close = "2"}, {.close = "3"}, {.close = "7"}, {.close = "8"}});
    KLineCommon::_calculateDMAData(&e, 2, 3, 2);
    EXPECT_EQ(dmaDif(e), (IndicatorTexts{"", "", "0.5", "1", "1.5"}));
    EXPECT_EQ(dmaDifMa(e), (IndicatorTexts{"", "", "", "", "1.25"}));
}

TEST(DMA, WarmUpBlanksUseTheLongerPeriod)
{
    struct Case
    {
        qint64 s, l, m;
        qsizetype difBlank, difMaBlank;
    };
    const Case cases[] = {
        {5, 10, 10, 9, 19},
        {10, 5, 10, 9, 19},     // the short period may be the longer one
        {1, 0, 1, 1, 3},        // all clamped to 2
        {61, 251, 101, 30, 30}, // 60, 250, 100: beyond the bars
    };
    for (const Case &c : cases) {
        KLineChartEntity e = indicatorTestEntity({});
        QList<KLineChartRecordEntity> bars;
        for (int i = 0; i < 30; ++i) {
            KLineChartRecordEntity bar;
            bar.price = QString::number(10 + (i * 7) % 5);
            bars.append(bar);
        }
        e.records = bars;
        KLineCommon::_calculateDMAData(&e, c.s, c.l, c.m);
        EXPECT_TRUE(indicatorTestBlankFor(dmaDif(e), c.difBlank)) << c.s << "," << c.l;
        EXPECT_TRUE(indicatorTestBlankFor(dmaDifMa(e), c.difMaBlank)) << c.s << "," << c.l;
    }
}

// The settings take a long period up to 250, and that period is drawn: a
// long period above 100 was drawn as 100 under the member's 150 or 200.
TEST(DMA, TheLongPeriodIsTheOneTheSettingsTakeUpTo250)
{
    KLineChartEntity e = indicatorTestEntity({});
    QList<KLineChartRecordEntity> bars;
    for (int i = 1; i <= 300; ++i) {
        KLineChartRecordEntity bar;
        bar.price = QString::number(i);
        bars.append(bar);
    }
    e.records = bars;
    // Closes 1 to 300: the mean of the last n is 300 - (n - 1) / 2, so the
    // last DIF with short 10 is 295.5 - (300 - (l - 1) / 2).
    const struct
    {
        qint64 longPeriod;
        const char *dif;
    } cases[] = {{100, "45"}, {150, "70"}, {200, "95"}, {250, "120"}, {300, "120"}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.longPeriod);
        KLineCommon::_calculateDMAData(&e, 10, c.longPeriod, 10);
        EXPECT_EQ(dmaDif(e).back(), QString::fromLatin1(c.dif));
    }
}

TEST(DMA, FlatSeries)
{
    KLineChartEntity e = indicatorTestFlat(25, {.close = "3.3"});
    KLineCommon::_calculateDMAData(&e, 10, 24, 10);
    for (qsizetype i = 0; i < 25; ++i) {
        EXPECT_EQ(dmaDif(e)[size_t(i)], i < 23 ? QString("") : QString("0")) << i;
        EXPECT_EQ(dmaDifMa(e)[size_t(i)], QString("")) << i;
    }
}
