/*
 * Checks the chart entity and its row types as plain data: what a fresh one holds, which row type
 * it gives out, how bars compare by day and by value, and how numbers are read from a bar's texts.
 * No indicator is calculated here; the tests build the objects directly and read them back.
 */
#include "charts/data/KLineChartEntity.h"
#include "charts/data/KLineCommon.h"
#include "platform/QZVirtualTime.h"
#include "session/records/QZStockItem.h"

#include <gtest/gtest.h>

namespace {

// A null pointer gives a null text and "" an empty one, so a caller can test both forms of a
// missing timestamp.
KLineChartRecordEntity klceBarAt(const char *timestamp)
{
    KLineChartRecordEntity bar;
    bar.timestamp = timestamp ? QString::fromLatin1(timestamp) : QString();
    return bar;
}

} // namespace

TEST(KLineChartEntity, EntityForSecurity)
{
    const KLineChartEntity entity = KLineChartEntity::kEntityWithSotck(QZStockItem::itemWithCode(
        QStringLiteral("00700.HK"), QStringLiteral("腾讯控股"), QStringLiteral("10000")));
    EXPECT_EQ(entity.stockname, QStringLiteral("腾讯控股"));
    EXPECT_EQ(entity.stockcode(), "00700.HK");
    EXPECT_EQ(entity.dataType(), "10000");
    EXPECT_EQ(entity.marketType, 0);
    EXPECT_EQ(entity.stockType, 0);
    EXPECT_EQ(entity.entityType, 0);
    EXPECT_EQ(entity.mainTechIdxType, 0);
    EXPECT_EQ(entity.count, 0);
    EXPECT_FALSE(entity.volCharts.has_value());
    EXPECT_FALSE(entity.scales.has_value());
    // A new entity already holds an empty list of K-line bars, so the typed pointer is not null
    // although the count is 0.
    ASSERT_NE(entity.recordsOf<KLineChartRecordEntity>(), nullptr);
    EXPECT_EQ(entity.recordCount(), 0);

    // The data type decides market and stock type: "10000" gave 0 and 0 above, "40000" gives 3 and
    // -1.
    const KLineChartEntity unknown = KLineChartEntity::kEntityWithSotck(QZStockItem::itemWithCode(
        QStringLiteral("X"), QStringLiteral("x"), QStringLiteral("40000")));
    EXPECT_EQ(unknown.marketType, 3);
    EXPECT_EQ(unknown.stockType, -1);
}

TEST(KLineChartEntity, RowsOfOneKind)
{
    KLineChartEntity entity;
    // The entity holds rows of one type at a time. Asking for another type gives null, while
    // recordCount() counts the rows whatever their type.
    entity.records = QList<TimeChartRecordEntity>(3);
    EXPECT_EQ(entity.recordsOf<KLineChartRecordEntity>(), nullptr);
    ASSERT_NE(entity.recordsOf<TimeChartRecordEntity>(), nullptr);
    EXPECT_EQ(entity.recordCount(), 3);
}

TEST(KLineChartEntity, FreshRecords)
{
    const TimeChartRecordEntity minute;
    EXPECT_FALSE(minute.emptyRecord);
    FiveDayTimeChartRecordEntity day;
    EXPECT_TRUE(day.records.isEmpty());
    day.records.append(minute);
    EXPECT_EQ(day.records.size(), 1);

    const KLineChartRecordEntity bar;
    EXPECT_EQ(bar.sepType, 0);
    EXPECT_TRUE(bar.bulletinArr.isEmpty());
    EXPECT_TRUE(bar.price.isNull());
    EXPECT_FALSE(bar.maObj.has_value());
    EXPECT_FALSE(bar.volMaObj.has_value());
}

TEST(KLineChartEntity, IsSameDay)
{
    const QZVirtualTimeScope time;
    // 2024-01-02 00:30 and 23:59 in Shanghai, then 2024-01-03 00:00.
    const KLineChartRecordEntity morning = klceBarAt("1704126600000");
    // One minute before nextDay, so the comparison has to go by calendar day and not by the
    // distance in time.
    const KLineChartRecordEntity night = klceBarAt("1704211140000");
    const KLineChartRecordEntity nextDay = klceBarAt("1704211200000");
    EXPECT_TRUE(morning.isSameDay(night));
    EXPECT_FALSE(night.isSameDay(nextDay));
    EXPECT_FALSE(morning.isSameDay(klceBarAt(nullptr)));
    // Two missing timestamps are equal as texts, yet do not count as the same day.
    EXPECT_FALSE(klceBarAt(nullptr).isSameDay(klceBarAt(nullptr)));
    EXPECT_FALSE(morning.isSameDay(klceBarAt("")));
}

TEST(KLineChartEntity, ValueItemConstructors)
{
    const KDJItem kdj = KDJItem::kdjWithK("1", "2", "3", "2024-01-02");
    EXPECT_EQ(kdj.kValue, "1");
    EXPECT_EQ(kdj.dValue, "2");
    EXPECT_EQ(kdj.jValue, "3");
    EXPECT_EQ(kdj.date, "2024-01-02");
    const VOLVItem volv = VOLVItem::volvItemWithMa1("5", "10", "20");
    EXPECT_TRUE(volv.vvol.isNull());
    EXPECT_TRUE(volv.volume.isNull());
    EXPECT_EQ(volv.volMa1, "5");
    EXPECT_EQ(volv.volMa3, "20");
    MAItem ma;
    // Lines are numbered from 1 to 7, and the pointer writes straight into the matching field; 0
    // and 8 are out of range and give null.
    ASSERT_NE(ma.line(7), nullptr);
    *ma.line(7) = QStringLiteral("7");
    EXPECT_EQ(ma.ma7, "7");
    EXPECT_EQ(ma.line(0), nullptr);
    EXPECT_EQ(ma.line(8), nullptr);
}

TEST(KLineChartEntity, BarNumbersFollowTheirTextsAndCopies)
{
    KLineChartRecordEntity bar;
    bar.price = QStringLiteral("10.10");
    bar.volume = QStringLiteral("1500.75");
    bar.amount = QStringLiteral("8.5");
    // floatOf() goes through single precision, so the result is the float nearest 10.1 widened to
    // double, which differs from the double 10.1.
    EXPECT_EQ(bar.floatOf(bar.price), double(10.1f));
    // The integer reading drops the fraction: 1500.75 gives 1500.
    EXPECT_EQ(bar.integerOf(bar.volume), 1500);
    EXPECT_EQ(bar.doubleOf(bar.volume), 1500.75);
    // A text without a memo of its own is read all the same.
    EXPECT_EQ(bar.doubleOf(bar.amount), 8.5);

    KLineChartRecordEntity copy = bar;
    EXPECT_TRUE(copy == bar);
    copy.price = QStringLiteral("11");
    // Writing one character turns "1500.75" into "2500.75". A number read earlier must not survive
    // this, and the original bar must keep its own 1500.
    copy.volume[0] = QLatin1Char('2');
    EXPECT_EQ(copy.floatOf(copy.price), 11.0);
    EXPECT_EQ(copy.integerOf(copy.volume), 2500);
    EXPECT_EQ(bar.floatOf(bar.price), double(10.1f));
    EXPECT_EQ(bar.integerOf(bar.volume), 1500);
    bar.price = QStringLiteral("11");
    bar.volume = copy.volume;
    // The numbers read are no part of a bar's value.
    EXPECT_TRUE(copy == bar);
}
