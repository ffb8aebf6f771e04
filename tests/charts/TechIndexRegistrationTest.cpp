/*
 * Runs _calculateTechIndex for one indicator kind at a time over thirty identical bars and checks
 * that the kind's own slot is filled on each bar, so a kind number wired to the wrong formula
 * fails. A second, unforced run over altered bars then has to leave them untouched.
 */
#include "charts/data/KLineCommon.h"
#include "tests/charts/ChartTechModelsScope.h"
#include "tests/charts/IndicatorTestBars.h"

#include <gtest/gtest.h>

#include <functional>

// Every oscillator, momentum and volume kind reaches its formula through the
// dispatcher with the member's parameters.
TEST(TechIndexRegistration, EachKindFillsItsSlot)
{
    ChartTechModelsScope models;
    struct Case
    {
        qint64 kind;
        std::function<bool(const KLineChartRecordEntity &)> filled;
    };
    // For CCI the test is for null, not for empty: its blank first bar still has to count as
    // filled.
    const Case cases[] = {
        {1, [](const auto &b) { return b.macdObj.has_value(); }},
        {2, [](const auto &b) { return b.kdjObj.has_value(); }},
        {3, [](const auto &b) { return b.rsiObj.has_value(); }},
        {4, [](const auto &b) { return b.arbrObj.has_value(); }},
        {5, [](const auto &b) { return !b.CCI.isNull(); }},
        {6, [](const auto &b) { return b.dmaObj.has_value(); }},
        {9, [](const auto &b) { return b.emvObj.has_value(); }},
        {10, [](const auto &b) { return b.wrObj.has_value(); }},
        {11, [](const auto &b) { return b.mtmObj.has_value(); }},
        {12, [](const auto &b) { return b.obvObj.has_value(); }},
        {13, [](const auto &b) { return b.psyObj.has_value(); }},
        {14, [](const auto &b) { return b.vrObj.has_value(); }},
    };
    for (const Case &c : cases) {
        KLineChartEntity e = indicatorTestFlat(
            30, {.close = "10", .high = "11", .low = "9", .open = "10", .yClose = "9.5", .volume = "100"});
        KLineCommon::_calculateTechIndex(c.kind, &e, true);
        for (const KLineChartRecordEntity &bar : indicatorTestBars(e))
            EXPECT_TRUE(c.filled(bar)) << c.kind;

        // Not forced, a kind already present is kept as it is.
        if (c.kind == 5)
            continue; // CCI's first bar is always blank, so it is always recomputed
        // The copy already holds the kind's results, which is what the unforced call has to
        // notice.
        KLineChartEntity changed = e;
        indicatorTestBars(changed)[0].price = QStringLiteral("50");
        // Taken after the price edit, so the comparison shows only what the second call does; a
        // recalculation from the price 50 would be free to alter the results.
        const QList<KLineChartRecordEntity> before = indicatorTestBars(changed);
        KLineCommon::_calculateTechIndex(c.kind, &changed, false);
        EXPECT_EQ(indicatorTestBars(changed), before) << c.kind;
    }
}
