// A change of the MA settings works out only the lines whose period changed;
// every text must end as a full run with the new settings leaves it.
#include "charts/data/KLineChartEntity.h"
#include "charts/data/KLineCommon.h"
#include "charts/indicators/KLineMAChange.h"
#include "charts/params/QZTechIndexMAModel.h"

#include <QVariant>

#include <gtest/gtest.h>

#include <array>
#include <cmath>

namespace {

QZTechIndexMAModel kmacModel(const std::array<qint64, 7> &p)
{
    QZTechIndexMAModel ma;
    ma.setMovingAvgPeriod1(p[0]);
    ma.setMovingAvgPeriod2(p[1]);
    ma.setMovingAvgPeriod3(p[2]);
    ma.setMovingAvgPeriod4(p[3]);
    ma.setMovingAvgPeriod5(p[4]);
    ma.setMovingAvgPeriod6(p[5]);
    ma.setMovingAvgPeriod7(p[6]);
    return ma;
}

// The prices are a slow wave between about 93 and 107 plus a tiny step repeating every five bars.
// Nothing is random, so entities built separately with the same count can be compared text by
// text.
KLineChartEntity kmacBars(qsizetype count)
{
    KLineChartEntity entity;
    entity.entityType = 2;
    QList<KLineChartRecordEntity> bars;
    for (qsizetype i = 0; i < count; ++i) {
        KLineChartRecordEntity bar;
        bar.price = QString::number(100 + 7 * std::sin(double(i) / 9.0) + double(i % 5) / 100.0, 'f', 3);
        bars.append(bar);
    }
    entity.records = bars;
    return entity;
}

// The final 0 starts the run at the first bar. The result serves both as the state before a change
// and as the full-run reference to compare with.
KLineChartEntity kmacComputed(qsizetype count, const std::array<qint64, 7> &periods)
{
    KLineChartEntity entity = kmacBars(count);
    KLineCommon::_calculateTechIndexMA(entity, QVariant::fromValue(kmacModel(periods)), {}, 0);
    return entity;
}

// Every line's texts, bar by bar.
void kmacExpectSameTexts(const KLineChartEntity &got, const KLineChartEntity &expected, const char *label)
{
    const auto &a = *got.recordsOf<KLineChartRecordEntity>();
    const auto &b = *expected.recordsOf<KLineChartRecordEntity>();
    // Keeps the loop from indexing b past its end. A failed ASSERT leaves this helper only; the
    // calling test goes on.
    ASSERT_EQ(a.size(), b.size()) << label;
    for (qsizetype i = 0; i < a.size(); ++i) {
        // Both bars need an MA item before it is dereferenced below.
        ASSERT_TRUE(a[i].maObj && b[i].maObj) << label << " bar " << i;
        for (qint64 line = 1; line <= 7; ++line)
            ASSERT_EQ(a[i].maObj->line(line)->text(), b[i].maObj->line(line)->text())
                << label << " bar " << i << " line " << line;
    }
}

} // namespace

TEST(KLineMAChange, OnlyTheChangedLinesAreWorkedOutAndTheTextsEndAsAFullRun)
{
    using P = std::array<qint64, 7>;
    const P start{5, 10, 20, 30, 60, 120, 250};
    struct Case
    {
        const char *name;
        P now;
        quint8 lines;
    };
    const Case cases[] = {
        {"one period", {5, 12, 20, 30, 60, 120, 250}, 0x02},
        {"two periods", {1, 10, 20, 30, 60, 120, 1000}, 0x41},
        {"beyond the bars", {5, 10, 20, 30, 60, 400, 250}, 0x20},
        {"a period typed away to 0", {5, 10, 0, 30, 60, 120, 250}, 0x04},
        {"nothing but switches", start, 0x00},
    };
    for (const Case &c : cases) {
        KLineChartEntity entity = kmacComputed(300, start);
        EXPECT_EQ(qz::klineMARecalculateChanged(entity, kmacModel(start), kmacModel(c.now)), c.lines) << c.name;
        kmacExpectSameTexts(entity, kmacComputed(300, c.now), c.name);
    }
}

TEST(KLineMAChange, BarsNotHoldingTheOldValuesAreWorkedOutWhole)
{
    using P = std::array<qint64, 7>;
    const P before{5, 10, 20, 30, 60, 120, 250};
    const P now{5, 11, 20, 30, 60, 120, 250};
    // Computed with other settings than the ones named as before.
    KLineChartEntity entity = kmacComputed(200, {6, 10, 20, 30, 60, 120, 250});
    EXPECT_EQ(qz::klineMARecalculateChanged(entity, kmacModel(before), kmacModel(now)), qz::kMAAllLines);
    kmacExpectSameTexts(entity, kmacComputed(200, now), "other settings");

    // Never computed.
    KLineChartEntity fresh = kmacBars(50);
    EXPECT_EQ(qz::klineMARecalculateChanged(fresh, kmacModel(before), kmacModel(now)), qz::kMAAllLines);
    kmacExpectSameTexts(fresh, kmacComputed(50, now), "never computed");

    KLineChartEntity empty;
    // Without bars there is nothing to work out, so the answer is 0 and not kMAAllLines.
    EXPECT_EQ(qz::klineMARecalculateChanged(empty, kmacModel(before), kmacModel(now)), 0);
}

TEST(KLineMAChange, ANewestBarChangedAfterAChangeGoesOnFromTheBarBefore)
{
    using P = std::array<qint64, 7>;
    const P before{5, 10, 20, 30, 60, 120, 250};
    const P now{5, 10, 21, 30, 60, 120, 250};
    KLineChartEntity entity = kmacComputed(300, before);
    qz::klineMARecalculateChanged(entity, kmacModel(before), kmacModel(now));
    // A live price on the newest bar: the run resumes there, as it does
    // after a full run.
    auto &bars = *entity.recordsOf<KLineChartRecordEntity>();
    bars.last().price = QStringLiteral("123.456");
    EXPECT_EQ(KLineCommon::_calculateTechIndexMA(entity, QVariant::fromValue(kmacModel(now)), {}, bars.size() - 1),
              bars.size() - 1);
    // Gets the live price before its single run from bar 0, so it owes nothing to a resumed
    // calculation.
    KLineChartEntity expected = kmacBars(300);
    expected.recordsOf<KLineChartRecordEntity>()->last().price = QStringLiteral("123.456");
    KLineCommon::_calculateTechIndexMA(expected, QVariant::fromValue(kmacModel(now)), {}, 0);
    kmacExpectSameTexts(entity, expected, "live newest bar");
}
