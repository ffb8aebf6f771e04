/*
 * Checks KLineCommon's indicator maths on a few bars small enough to work out by hand, and the
 * copying of server-fed values onto bars. The computing tests build an entity, adjust a parameter
 * model through the fixture, call _calculateTechIndex with a kind (0 volume averages, 15 EMA, 16
 * MA, 17 BOLL) and read the texts back from the same entity. Its third argument forces a
 * recompute. MACD, KDJ and RSI come through _refreshKlineVolChartData instead, which copies
 * finished values.
 */
#include "charts/data/KLineChartEntity.h"
#include "charts/data/KLineCommon.h"
#include "charts/params/QZTechIndexBOLLModel.h"
#include "charts/params/QZTechIndexMAModel.h"
#include "charts/params/QZTechIndexVOLModel.h"
#include "tests/charts/ChartTechModelsScope.h"

#include <QVariant>
#include <QVariantMap>

#include <gtest/gtest.h>

namespace {

// Bar i has price 10 + i, previous close 9 + i and volume 100 x (i + 1). Three bars thus give
// prices 10, 11, 12 and volumes 100, 200, 300, from which the expected averages below follow.
KLineChartEntity klctiBars(int count)
{
    KLineChartEntity entity;
    entity.entityType = 2;
    QList<KLineChartRecordEntity> bars;
    for (int i = 0; i < count; ++i) {
        KLineChartRecordEntity bar;
        bar.date = QStringLiteral("2024-01-%1").arg(i + 2, 2, 10, QLatin1Char('0'));
        bar.price = QString::number(10 + i);
        bar.yClose = QString::number(9 + i);
        bar.volume = QString::number(100 * (i + 1));
        bars.append(bar);
    }
    entity.records = bars;
    return entity;
}

// Returns a reference into the entity, so one taken early shows what later calculations write.
// Tests that need the state before a call copy the list into a value.
const QList<KLineChartRecordEntity> &klctiOf(const KLineChartEntity &entity)
{
    return *entity.recordsOf<KLineChartRecordEntity>();
}

} // namespace

class KLineCommonTechIndexTest : public ::testing::Test
{
protected:
    // Tests change a local copy of a model and must set it back by name before a calculation can
    // see the new periods.
    ChartTechModelsScope models;
};

TEST_F(KLineCommonTechIndexTest, KindsWithoutFormulaTouchNothing)
{
    for (const qint64 kind : {-1LL, 7LL, 18LL, -2LL, 100LL}) {
        KLineChartEntity entity = klctiBars(3);
        const QList<KLineChartRecordEntity> before = klctiOf(entity);
        int refreshed = 0;
        // Force is true here, so a skipped calculation can't be put down to values already
        // present.
        KLineCommon::_calculateTechIndex(kind, &entity, true, [&refreshed] { ++refreshed; });
        EXPECT_EQ(klctiOf(entity), before) << kind;
        EXPECT_EQ(refreshed, 0) << kind;
    }
}

TEST_F(KLineCommonTechIndexTest, OnlyBarsAreComputed)
{
    KLineChartEntity minutes;
    minutes.records = QList<TimeChartRecordEntity>(3);
    const KLineChartEntity::Records before = minutes.records;
    for (const qint64 kind : {0, 15, 16, 17})
        KLineCommon::_calculateTechIndex(kind, &minutes, true);
    EXPECT_EQ(minutes.records, before);

    KLineChartEntity empty;
    KLineCommon::_calculateTechIndex(16, &empty, true);
    EXPECT_EQ(empty.recordCount(), 0);
    KLineCommon::_calculateTechIndex(16, nullptr, true);
}

TEST_F(KLineCommonTechIndexTest, UsesTheMembersParameters)
{
    QZTechIndexMAModel ma = models.get<QZTechIndexMAModel>(QStringLiteral("MA"));
    // On the last of the prices 10, 11, 12, period 2 gives (11 + 12) / 2 = 11.5, period 1 gives
    // the price 12 itself, and period 0 prints as nan.
    ma.setMovingAvgPeriod1(2);
    ma.setMovingAvgPeriod2(1);
    ma.setMovingAvgPeriod7(0);
    models.set(QStringLiteral("MA"), ma);
    KLineChartEntity entity = klctiBars(3);
    int refreshed = 0;
    KLineCommon::_calculateTechIndex(16, &entity, false, [&refreshed] { ++refreshed; });
    const auto &bars = klctiOf(entity);
    ASSERT_TRUE(bars[2].maObj.has_value());
    EXPECT_EQ(bars[2].maObj->ma1, "11.5");
    EXPECT_EQ(bars[2].maObj->ma2, "12");
    EXPECT_EQ(bars[2].maObj->ma3, ""); // default 20: still warming up
    EXPECT_EQ(bars[2].maObj->ma7, "nan");
    EXPECT_EQ(refreshed, 0);

    QZTechIndexBOLLModel boll = models.get<QZTechIndexBOLLModel>(QStringLiteral("BOLL"));
    // Bar 1 averages 10 and 11 to 10.5. The deviation divides by the count and is 0.5, so the
    // bands lie 2 x 0.5 away, at 11.5 and 9.5.
    boll.setCountPeriod(2);
    boll.setStdMultiple(2);
    models.set(QStringLiteral("BOLL"), boll);
    KLineCommon::_calculateTechIndex(17, &entity, false);
    EXPECT_EQ(*bars[1].bollObj, BollItem::bollWithMid("10.5", "11.5", "9.5"));

    KLineCommon::_calculateTechIndex(15, &entity, false);
    ASSERT_TRUE(bars[0].emaObj.has_value());
    EXPECT_EQ(bars[0].emaObj->ema1, "9"); // the first bar's previous close
    EXPECT_FALSE(bars[0].emaObj->ema7.isEmpty());
}

TEST_F(KLineCommonTechIndexTest, PresentValuesAreKeptUnlessForced)
{
    KLineChartEntity entity = klctiBars(3);
    KLineCommon::_calculateTechIndex(16, &entity, true);
    const QList<KLineChartRecordEntity> first = klctiOf(entity);

    QZTechIndexMAModel ma = models.get<QZTechIndexMAModel>(QStringLiteral("MA"));
    ma.setMovingAvgPeriod1(1);
    models.set(QStringLiteral("MA"), ma);
    // Switching back to MA keeps what is there.
    KLineCommon::_calculateTechIndex(16, &entity, false);
    EXPECT_EQ(klctiOf(entity), first);
    // A parameter change forces it.
    KLineCommon::_calculateTechIndex(16, &entity, true);
    EXPECT_EQ(klctiOf(entity)[2].maObj->ma1, "12");
}

TEST_F(KLineCommonTechIndexTest, VolumeIsAlwaysRecomputed)
{
    KLineChartEntity entity = klctiBars(3);
    for (KLineChartRecordEntity &bar : *entity.recordsOf<KLineChartRecordEntity>())
        bar.volMaObj = VolMAItem::volItemWithMa1("stale", "stale", "stale");
    QZTechIndexVOLModel vol = models.get<QZTechIndexVOLModel>(QStringLiteral("VOL"));
    vol.setMovingAvgPeriod1(2);
    models.set(QStringLiteral("VOL"), vol);
    // Force is false and each bar already holds values, yet the stale ones must go: (100 + 200) /
    // 2 = 150 on bar 1, (200 + 300) / 2 = 250 on bar 2.
    KLineCommon::_calculateTechIndex(0, &entity, false);
    EXPECT_EQ(*klctiOf(entity)[1].volMaObj, VolMAItem::volItemWithMa1("150", "", ""));
    EXPECT_EQ(*klctiOf(entity)[2].volMaObj, VolMAItem::volItemWithMa1("250", "", ""));
}

TEST_F(KLineCommonTechIndexTest, MissingModelMeansZeroParameters)
{
    KLineChartEntity entity = klctiBars(2);
    KLineCommon::_calculateTechIndexMA(entity, QVariant(), {});
    EXPECT_EQ(klctiOf(entity)[1].maObj->ma1, "nan");
    // With period 0 the weight 2 / (period + 1) becomes 2, so the previous value counts -1 times.
    // That value is 9, seeded from the first bar's previous close.
    KLineCommon::_calculateTechIndexEMA(entity, QVariant(), {});
    EXPECT_EQ(klctiOf(entity)[1].emaObj->ema1, "13"); // 2 x 11 - 9
    // A zero multiple collapses both bands onto the middle, the mean of the two bars. Volume below
    // likewise gives the mean, 150, where MA gave nan.
    KLineCommon::_calculateTechIndexBOLL(entity, QVariant(), {});
    EXPECT_EQ(*klctiOf(entity)[1].bollObj, BollItem::bollWithMid("10.5", "10.5", "10.5"));
    KLineCommon::_calculateTechIndexVOL(entity, QVariant(), {});
    EXPECT_EQ(*klctiOf(entity)[1].volMaObj, VolMAItem::volItemWithMa1("150", "150", "150"));
}

// ---- Server-fed values ------------------------------------------------------------------

namespace {

// Each value names its column and record, such as b1 for the second key of record 1, so a value in
// the wrong field or bar shows up at once.
QVariantList klctiServerRecords(int count, const char *a, const char *b, const char *c)
{
    QVariantList records;
    for (int i = 0; i < count; ++i) {
        const QString n = QString::number(i);
        records.append(QVariantMap{{QStringLiteral("date"), QString(u'd' + n)},
                                   {QLatin1String(a), QString(u'a' + n)},
                                   {QLatin1String(b), QString(u'b' + n)},
                                   {QLatin1String(c), QString(u'c' + n)}});
    }
    return records;
}

} // namespace

TEST_F(KLineCommonTechIndexTest, ServerFedValuesGoToBarsByIndex)
{
    KLineChartEntity entity = klctiBars(5);
    // Three records fill bars 0 to 2 of five and leave the others without values. The record dates
    // d0 to d2 match no bar's date, so placement can rest on the index alone.
    KLineCommon::_refreshKlineVolChartData(klctiServerRecords(3, "dif", "dea", "macd"), &entity, 2,
                                           1);
    const auto &bars = klctiOf(entity);
    for (int i = 0; i < 3; ++i) {
        ASSERT_TRUE(bars[i].macdObj.has_value()) << i;
        const QString n = QString::number(i);
        EXPECT_EQ(*bars[i].macdObj, MACDItem::macdWithDif("a" + n, "b" + n, "c" + n, "d" + n));
    }
    EXPECT_FALSE(bars[3].macdObj.has_value());
    EXPECT_FALSE(bars[4].macdObj.has_value());

    // The last argument picks the indicator: 1 MACD, 2 KDJ, 3 RSI. The one before it is the chart
    // type.
    KLineCommon::_refreshKlineVolChartData(klctiServerRecords(1, "k", "d", "j"), &entity, 7, 2);
    EXPECT_EQ(*bars[0].kdjObj, KDJItem::kdjWithK("a0", "b0", "c0", "d0"));
    KLineCommon::_refreshKlineVolChartData(klctiServerRecords(2, "rsi1", "rsi2", "rsi3"), &entity,
                                           4, 3);
    EXPECT_EQ(*bars[1].rsiObj, RSIItem::rsiWithRsi1("a1", "b1", "c1", "d1"));
}

TEST_F(KLineCommonTechIndexTest, ServerFedValuesRefused)
{
    struct Case
    {
        const char *what;
        int records;
        qint64 chartType;
        qint64 volType;
    };
    // Each row breaks one condition and is valid otherwise. Too many records refuse the whole
    // batch; it isn't cut to fit the bars.
    const Case cases[] = {
        {"more records than bars", 5, 2, 1}, {"no records", 0, 2, 1},
        {"time-share chart", 3, 0, 1},       {"five-day chart", 3, 1, 2},
        {"unknown kind", 3, 2, 4},           {"kind 0", 3, 2, 0},
    };
    for (const Case &c : cases) {
        KLineChartEntity entity = klctiBars(3);
        const QList<KLineChartRecordEntity> before = klctiOf(entity);
        KLineCommon::_refreshKlineVolChartData(klctiServerRecords(c.records, "dif", "dea", "macd"),
                                               &entity, c.chartType, c.volType);
        EXPECT_EQ(klctiOf(entity), before) << c.what;
    }
    KLineCommon::_refreshKlineVolChartData(klctiServerRecords(1, "dif", "dea", "macd"), nullptr, 2,
                                           1);
}
