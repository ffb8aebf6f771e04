/*
 * Checks two layers: the catalogue that turns a numbered field of a stock snapshot into title,
 * value and colour, and the table that shows a stored list of those fields. Catalogue cases feed a
 * snapshot built from a plain map and compare the resulting row. Table tests call the table's
 * callbacks directly with hand-made protobuf messages, so no network takes part. The order matters
 * there: a security is set with refreshWithStock before its answers or pushes are delivered. Field
 * lists come from an in-memory store, and redraw timing is driven by advancing the fixture's
 * scheduler.
 */
#include "quote/detail/QZStockBaseInfoVC.h"
#include "quote/detail/QZStockInfoFields.h"

#include "common/QZStockBaseInfo.h"
#include "platform/QZScheduler.h"
#include "session/records/QZStockInfoEntity.h"
#include "tests/common/settings/QZSetterTestFixture.h"
#include "tests/quote/DetailTestSupport.h"

#include "BasicReferenceDataMessages.pb.h"
#include "ConnectionAndPushMessages.pb.h"

#include <gtest/gtest.h>

#include <QVariantList>

namespace detail_fields_test {

using qz::QZStockInfoFields;

// Fixes the security code, so a case varies only by data type and field map.
QZStockInfoEntity entity(const QString &dataType, const QVariantMap &fields)
{
    return detailtest::snapshot(QStringLiteral("00700.HK"), dataType, fields);
}

// One row of the parameter table. The title and value are UTF-8 literals, which is why the test
// converts them with fromUtf8. The name becomes part of the gtest case name, so it must be unique
// and hold only letters and digits.
struct FieldCase
{
    const char *name;
    const char *dataType;
    QVariantMap fields;
    int id;
    const char *title;
    const char *value;
    // Runs against the direction of the price: a high of 10.5 over a previous close of 10 expects
    // -1, a low of 9.5 expects 1, and 0 is neutral.
    int colour;
};

class FieldCatalogue : public ::testing::TestWithParam<FieldCase>
{
};

TEST_P(FieldCatalogue, TitleValueAndColour)
{
    const FieldCase &c = GetParam();
    // The last argument is the basic-quote flag; it stays false here because true blanks some Hong
    // Kong fields, which has its own test below.
    const qz::QZStockInfoRow row = QZStockInfoFields::row(entity(c.dataType, c.fields), c.id, false);
    EXPECT_EQ(row.title, QString::fromUtf8(c.title));
    EXPECT_EQ(QZStockInfoFields::cellValue(row), QString::fromUtf8(c.value));
    EXPECT_EQ(row.colour, c.colour);
}

// Volumes switch unit at 10000: 9999 prints in full, 10000 becomes 1.000万, and 123456 / 10000 =
// 12.3456 becomes 12.35万. Type 30000 adds 手 in both ranges. A zero open or a zero index P/E reads
// "--", while a stock's zero P/E stays "0". For field 38 the sign picks the title and is then
// dropped from the value, but the colour does not follow it: -12.5 gives -1, whereas -0.5 and 3
// both give 1. Ids 39 and -1 lie outside the catalogue and give an empty title.
INSTANTIATE_TEST_SUITE_P(
    Cases, FieldCatalogue,
    ::testing::Values(
        FieldCase{"OpenZero", "10000", {{"open", "0"}, {"yClose", "10"}}, 0, "今    开", "--", 0},
        FieldCase{"HighAboveClose", "10000", {{"high", "10.5"}, {"yClose", "10"}}, 12, "最    高", "10.5", -1},
        FieldCase{"LowBelowClose", "10000", {{"low", "9.5"}, {"yClose", "10"}}, 13, "最    低", "9.5", 1},
        FieldCase{"PeZeroIndex", "10001", {{"syl", "0"}}, 3, "市盈率", "--", 0},
        FieldCase{"PeZeroStock", "10000", {{"syl", "0"}}, 3, "市盈率", "0", 0},
        FieldCase{"Eps", "10000", {{"EPS", "1.2"}}, 4, "每股收益ᵀᵀᴹ", "1.20", 0},
        FieldCase{"EpsMissing", "10000", {{"EPS", ""}}, 4, "每股收益ᵀᵀᴹ", "--", 0},
        FieldCase{"AShareVolume", "30000", {{"tradingCount", "123456"}}, 2, "成交量", "12.35万手", 0},
        FieldCase{"HkVolume", "10000", {{"tradingCount", "123456"}}, 2, "成交量", "12.35万", 0},
        // A volume in shares has no decimals.
        FieldCase{"NoVolume", "10000", {{"tradingCount", "0"}}, 2, "成交量", "0", 0},
        FieldCase{"SmallVolume", "10000", {{"tradingCount", "5"}}, 2, "成交量", "5", 0},
        FieldCase{"VolumeBelowWan", "20000", {{"tradingCount", "9999"}}, 2, "成交量", "9999", 0},
        FieldCase{"VolumeOfAWan", "10000", {{"tradingCount", "10000"}}, 2, "成交量", "1.000万", 0},
        FieldCase{"SmallAShareVolume", "30000", {{"tradingCount", "300"}}, 2, "成交量", "300手", 0},
        FieldCase{"Discount", "10009", {{"premiumOrDiscount", "-12.5"}}, 38, "高    水", "12.5", -1},
        FieldCase{"SmallDiscount", "10009", {{"premiumOrDiscount", "-0.5"}}, 38, "高    水", "0.5", 1},
        FieldCase{"Premium", "10009", {{"premiumOrDiscount", "3"}}, 38, "低    水", "3", 1},
        FieldCase{"LimitUp", "30000", {{"upStaying", "11.00"}}, 36, "涨停", "11.00", 0},
        FieldCase{"LimitDown", "30000", {{"fallStaying", "9.00"}}, 37, "跌停", "9.00", 0},
        FieldCase{"OutOfRange", "10000", {}, 39, "", "--", 0},
        FieldCase{"Negative", "10000", {}, -1, "", "--", 0},
        FieldCase{"Lot", "10000", {{"perCount", "100"}}, 11, "每    手", "100股", 0}),
    [](const auto &info) { return std::string(info.param.name); });

// List titles are looked up by id alone, without a snapshot. They differ from row titles for 36
// and 37, which are padded here but not in a row, and 38 takes the 低    水 form since there is no
// sign to choose by.
TEST(FieldCatalogueLists, ListTitlesSpreadTheLimitPrices)
{
    EXPECT_EQ(QZStockInfoFields::listTitle(36), QStringLiteral("涨    停"));
    EXPECT_EQ(QZStockInfoFields::listTitle(37), QStringLiteral("跌    停"));
    EXPECT_EQ(QZStockInfoFields::listTitle(38), QStringLiteral("低    水"));
    EXPECT_EQ(QZStockInfoFields::listTitle(40), QString(""));
}

TEST(FieldCatalogueLists, BasicQuoteHongKongHidesTheBuySellFigures)
{
    const QZStockInfoEntity e = entity("10000", {{"SellVol", "100"}, {"BuyVol", "50"}, {"entrustRatio", "3%"}});
    for (int id : {9, 20, 21})
        EXPECT_EQ(QZStockInfoFields::row(e, id, true).value, QStringLiteral("--")) << id;
    // The same snapshot with the flag off yields the figure, so the dashes above come from the
    // flag and not from absent data.
    EXPECT_EQ(QZStockInfoFields::row(e, 9, false).value, QStringLiteral("100"));
}

struct Store
{
    // Left invalid by default, which is the case of a store holding no dictionary.
    QVariant value;
    int writes = 0;
    QZStockInfoFields::Store store()
    {
        return {[this] { return value; }, [this](const QVariant &v) {
                    value = v;
                    ++writes;
                }};
    }
};

TEST(FieldCatalogueLists, AMissingOrEmptyListIsFilledFromTheDefaultsAndWrittenBack)
{
    Store s;
    s.value = QVariantMap{{QStringLiteral("10000"), QVariantList{}}, {QStringLiteral("20000"), QVariantList{1, 2}}};
    // An empty list counts as absent, so the 24 defaults are returned and also saved under the
    // same key.
    EXPECT_EQ(QZStockInfoFields::propertiesWithDataType("10000", s.store()).size(), 24);
    EXPECT_EQ(s.writes, 1);
    EXPECT_EQ(s.value.toMap().value("10000").toList().size(), 24);
    // Stored lists are taken as they stand; every index reads "10001".
    EXPECT_EQ(QZStockInfoFields::propertiesWithDataType("20000", s.store()), (QList<int>{1, 2}));
    // The index type 30006 has no entry of its own: its nine defaults are looked up and written
    // under "10001".
    EXPECT_EQ(QZStockInfoFields::propertiesWithDataType("30006", s.store()).size(), 9);
    EXPECT_EQ(s.value.toMap().value("10001").toList().size(), 9);
    // A code without a list, and a store that holds no dictionary.
    const int writes = s.writes;
    // No defaults exist for this code, so the result is empty and the write count must not move.
    EXPECT_TRUE(QZStockInfoFields::propertiesWithDataType("99999", s.store()).isEmpty());
    EXPECT_EQ(s.writes, writes);
    Store none;
    // Type 10000 does have defaults, yet without a dictionary nothing is returned and nothing is
    // written.
    EXPECT_TRUE(QZStockInfoFields::propertiesWithDataType("10000", none.store()).isEmpty());
    EXPECT_EQ(none.writes, 0);
}

// ---- The table itself -------------------------------------------------------------------

class FieldTableTest : public QZSetterFixture
{
protected:
    // The lambdas read the fixture's members when called, so a test can change lv2 without
    // rebuilding the services. Any table made from them must not outlive the fixture.
    qz::QZStockBaseInfoServices services()
    {
        qz::QZStockBaseInfoServices s;
        s.canReadLv2 = [this] { return lv2; };
        s.isGreyMarketStock = [](const QString &) { return false; };
        // With 0.0 here the throttle test below still measures 300 ms between redraws.
        s.pushFrequencyNum = [] { return 0.0; };
        s.store = store.store();
        return s;
    }
    // Previous close and open are fixed; tests tell snapshots apart by code and last price.
    static HqQueryBasicResponse basic(const char *code, const char *last)
    {
        HqQueryBasicResponse answer;
        answer.mutable_data()->set_securitycode(code);
        answer.mutable_data()->set_lastprice(last);
        answer.mutable_data()->set_precloseprice("300");
        answer.mutable_data()->set_openprice("301");
        return answer;
    }
    // A pull answer: 300 inner, 700 outer, order ratio 12.5 %.
    static HqPullBasicDataResponse pulled(const char *code)
    {
        HqPullBasicDataResponse answer;
        answer.mutable_data()->set_securitycode(code);
        answer.mutable_data()->set_buycount("700");
        answer.mutable_data()->set_sellcount("300");
        answer.mutable_data()->set_entrustratio("12.5%");
        return answer;
    }
    // Carries nothing but code and price, so a merge can be checked on the price alone.
    static StatisticsNotify push(const char *code, const char *price)
    {
        StatisticsNotify n;
        n.set_stockcode(code);
        n.set_lastprice(price);
        return n;
    }

    // Seven ids on purpose: at three to a row they need three rows, the last one only partly
    // filled.
    Store store{QVariantMap{{QStringLiteral("10000"), QVariantList{12, 13, 2, 0, 1, 14, 16}}}};
    bool lv2 = true;
};

TEST_F(FieldTableTest, SevenFieldsFillThreeRowsAndTheFirstRefreshRedrawsAtOnce)
{
    QZStockBaseInfoVC table(services());
    table.refreshWithStock(QZStockItem::itemWithCode("00700.HK", "腾讯控股", "10000"), false);
    EXPECT_EQ(table.rowCount(), 3);
    EXPECT_EQ(table.datas().size(), 7);
    // Choosing the security draws once, before any answer has arrived.
    EXPECT_EQ(table.reloadCount(), 1);
    table.baseStockInfoCallback(basic("00700.HK", "305"));
    // The scheduler has not been advanced, so this redraw came from the callback itself and not
    // from a timer.
    EXPECT_EQ(table.reloadCount(), 2);
    EXPECT_EQ(table.orderedItem().securityCode(), QStringLiteral("00700.HK"));
    // Another security's answer is not taken.
    table.baseStockInfoCallback(basic("09988.HK", "1"));
    EXPECT_EQ(table.stockEntity().price, QStringLiteral("305"));
}

// Without level 2 rights the same answer that fills orderedItem in the previous test must leave it
// empty, and the table reports itself as polled.
TEST_F(FieldTableTest, APolledSecurityIsNeverSubscribed)
{
    lv2 = false;
    QZStockBaseInfoVC table(services());
    const QZStockItem tencent = QZStockItem::itemWithCode("00700.HK", "腾讯控股", "10000");
    table.refreshWithStock(tencent, false);
    table.baseStockInfoCallback(basic("00700.HK", "305"));
    EXPECT_TRUE(table.orderedItem().securityCode().isEmpty());
    EXPECT_TRUE(table.isPolled());
}

TEST_F(FieldTableTest, PushesRedrawAtMostOncePerInterval)
{
    QZStockBaseInfoVC table(services());
    table.refreshWithStock(QZStockItem::itemWithCode("00700.HK", "腾讯控股", "10000"), false);
    table.baseStockInfoCallback(basic("00700.HK", "305"));
    // Lets any interval begun by the snapshot's redraw run out, so that the next push is the first
    // of a new one and the baseline count is stable.
    m_scheduler.advance(1000);
    const int before = table.reloadCount();
    table.pushCallback(push("00700.HK", "306"));
    EXPECT_EQ(table.reloadCount(), before + 1);
    m_scheduler.advance(100);
    table.pushCallback(push("00700.HK", "307"));
    // Merged at once, drawn 0.3 s after the first.
    EXPECT_EQ(table.stockEntity().price, QStringLiteral("307"));
    EXPECT_EQ(table.reloadCount(), before + 1);
    // 100 + 199 = 299 ms after the first push: still waiting. One more millisecond completes the
    // 300. Counted from the second push, the redraw would come only at 400.
    m_scheduler.advance(199);
    EXPECT_EQ(table.reloadCount(), before + 1);
    m_scheduler.advance(1);
    EXPECT_EQ(table.reloadCount(), before + 2);
    // Another security's push is ignored.
    table.pushCallback(push("09988.HK", "1"));
    EXPECT_EQ(table.stockEntity().price, QStringLiteral("307"));
}

// The buy count of 700 goes to SellVol and the sell count of 300 to BuyVol. The crossing is
// expected behaviour; straightening either side alone breaks it. The pull is accepted once the
// security is set, even before a basic answer.
TEST_F(FieldTableTest, BuySellVolumesLandCrossed)
{
    QZStockBaseInfoVC table(services());
    table.refreshWithStock(QZStockItem::itemWithCode("00700.HK", "腾讯控股", "10000"), false);
    table.qryBuySellVolCallBack(pulled("00700.HK"));
    EXPECT_EQ(table.stockEntity().SellVol, QStringLiteral("700"));
    EXPECT_EQ(table.stockEntity().BuyVol, QStringLiteral("300"));
    EXPECT_EQ(table.stockEntity().entrustRatio, QStringLiteral("12.5%"));
}

// A new snapshot (as each basic push asks for) does not blank the pulled
// outer and inner volume and order ratio: they stay until the next pull,
// which the snapshot asks for.
TEST_F(FieldTableTest, ASnapshotKeepsThePulledVolumesAndOrderRatio)
{
    QZStockBaseInfoVC table(services());
    table.refreshWithStock(QZStockItem::itemWithCode("00700.HK", "腾讯控股", "10000"), false);
    table.baseStockInfoCallback(basic("00700.HK", "305"));
    table.qryBuySellVolCallBack(pulled("00700.HK"));
    // This second snapshot sets a new price but no volumes or ratio, so the values checked next
    // can only be left over from the pull.
    table.baseStockInfoCallback(basic("00700.HK", "306"));
    EXPECT_EQ(table.stockEntity().price, QStringLiteral("306"));
    EXPECT_EQ(table.stockEntity().SellVol, QStringLiteral("700"));
    EXPECT_EQ(table.stockEntity().BuyVol, QStringLiteral("300"));
    EXPECT_EQ(table.stockEntity().entrustRatio, QStringLiteral("12.5%"));
    // Another security starts without them.
    table.refreshWithStock(QZStockItem::itemWithCode("00005.HK", "汇丰控股", "10000"), false);
    table.baseStockInfoCallback(basic("00005.HK", "60"));
    // Only the old figures are ruled out; what the new security shows in their place is left open.
    EXPECT_NE(table.stockEntity().entrustRatio, QStringLiteral("12.5%"));
    EXPECT_NE(table.stockEntity().SellVol, QStringLiteral("700"));
}

// Tests the two ends only: a short value is not bold, a long one is bold at 11 pixels. The width
// at which the font changes is not fixed here.
TEST(FieldTableFont, WideValuesTakeTheSmallBoldFont)
{
    EXPECT_FALSE(QZStockBaseInfoVC::valueFont(QStringLiteral("1.2")).bold());
    const QFont wide = QZStockBaseInfoVC::valueFont(QStringLiteral("123456789.123万"));
    EXPECT_TRUE(wide.bold());
    EXPECT_EQ(wide.pixelSize(), 11);
}

} // namespace detail_fields_test
