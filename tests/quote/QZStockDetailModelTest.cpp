/*
 * Drives QZStockDetailModel without widgets: a fake set of children turns the model's calls into
 * text lines, and the tests compare those lines, the parts placed and their frames. The services
 * handed to the model read flags of the fixture at the moment they are called, so a test steers
 * the model by changing a flag. Flags that decide the market part must be set before open(), or be
 * followed by switchLevel2(), because the model decides while it refreshes. open() also empties
 * the log, so expectations start from the first call a test makes itself.
 */
#include "quote/detail/QZStockDetailModel.h"

#include <gtest/gtest.h>

#include <QStringList>

namespace detail_model_test {

using qz::DetailPart;
using qz::QZStockDetailModel;

// The switch has no default, which lets a compiler warn when a new DetailPart is missing here. A
// value outside the enumerators gives a null string.
QString partName(DetailPart part)
{
    switch (part) {
    case DetailPart::Header: return QStringLiteral("header");
    case DetailPart::AHBox: return QStringLiteral("ah");
    case DetailPart::ADRBox: return QStringLiteral("adr");
    case DetailPart::FieldTable: return QStringLiteral("fields");
    case DetailPart::FundInflow: return QStringLiteral("funds");
    case DetailPart::BmpSwitch: return QStringLiteral("bmp");
    case DetailPart::EachTrade: return QStringLiteral("ticks");
    case DetailPart::FiveLev: return QStringLiteral("book");
    case DetailPart::IndexZdDis: return QStringLiteral("zdDis");
    case DetailPart::IndexStockList: return QStringLiteral("list");
    case DetailPart::OneLev: return QStringLiteral("oneLev");
    case DetailPart::BeforeAfterChart: return QStringLiteral("beforeAfter");
    }
    return {};
}

// Records what the page's children are told.
class FakeChildren : public qz::QZStockDetailChildren
{
public:
    void createPart(DetailPart p) override { log << "create " + partName(p); }
    void removePart(DetailPart p) override { log << "remove " + partName(p); }
    void refreshPart(DetailPart p, const QZStockItem &s, bool codeChanged, bool preIpo) override
    {
        // The two suffixes bring their own leading space, so a plain refresh reads "refresh funds
        // 09988.HK" and a grey one "refresh funds 02888.HK grey". Tests compare whole lines, so an
        // expected line without " new" also asserts that codeChanged was false.
        log << QStringLiteral("refresh %1 %2%3%4")
                   .arg(partName(p), s.securityCode(), codeChanged ? " new" : "", preIpo ? " grey" : "");
    }
    void blankHeader(const QZStockItem &s) override { log << "blank " + s.securityCode(); }
    void requestBoxes(const QZStockItem &s, bool isAuto, bool withAH) override
    {
        log << QStringLiteral("boxes %1 %2%3").arg(s.securityCode(), isAuto ? "auto" : "manual", withAH ? " ah" : "");
    }
    // Counted instead of logged, so that layout passes do not disturb the exact call lists the
    // tests compare.
    void layoutChanged() override { ++layouts; }
    void stockItemChanged(const QZStockItem &s) override { log << "delegate " + s.securityCode(); }
    void watchlistManualRefresh() override { log << "watchlist manual"; }
    void watchlistRefreshAll() override { log << "watchlist all"; }
    void infoBarRefresh(const QZStockItem &s, bool shouldRefresh) override
    {
        // The bool goes through the integer overload of arg(), hence "infobar 00700.HK 1" or a
        // trailing 0.
        log << QStringLiteral("infobar %1 %2").arg(s.securityCode()).arg(shouldRefresh);
    }
    void fieldTableRefresh(const QZStockItem &s, bool isAuto) override
    {
        log << QStringLiteral("fields %1 %2").arg(s.securityCode(), isAuto ? "auto" : "manual");
    }
    void chartChangeKlineType() override { log << "chart changeType"; }
    void chartShow(const QZStockItem &s) override { log << "chart " + s.securityCode(); }

    // Returns the lines since the last call and empties the log, so each comparison covers one
    // step of a test. Reading log directly leaves the lines in place for the next take().
    QStringList take()
    {
        QStringList out = log;
        log.clear();
        return out;
    }
    QStringList log;
    int layouts = 0;
};

// The third argument is the data type by which the model picks the market part. kTencent, kAlibaba
// and kGrey share 10000, so moving among them is a change of code without a change of type.
// Passing one constant twice counts as the same handle, while a new itemWithCode() call makes a
// new handle even for an equal code.
const QZStockItem kTencent = QZStockItem::itemWithCode("00700.HK", "腾讯控股", "10000");
const QZStockItem kAlibaba = QZStockItem::itemWithCode("09988.HK", "阿里巴巴-W", "10000");
const QZStockItem kGrey = QZStockItem::itemWithCode("02888.HK", "暗盘股", "10000");
const QZStockItem kHsi = QZStockItem::itemWithCode("HSI.HK", "恒生指数", "10001");
const QZStockItem kApple = QZStockItem::itemWithCode("AAPL", "苹果", "20000");
const QZStockItem kFuture = QZStockItem::itemWithCode("HSIF.HK", "恒指期货", "10009");
const QZStockItem kWarrant = QZStockItem::itemWithCode("12345.HK", "腾讯认购", "10003");

class DetailModelTest : public ::testing::Test
{
protected:
    // The lambdas capture the fixture and not the values, so a flag changed later is seen at the
    // model's next question. A data type absent from fields counts as 24 fields.
    QZStockDetailModel::Services services()
    {
        QZStockDetailModel::Services s;
        s.canReadLv2 = [this] { return lv2; };
        s.isGreyMarketStock = [](const QString &code) { return code == kGrey.securityCode(); };
        s.aSharePermission = [this] { return aShare; };
        s.fieldCount = [this](const QString &dataType) { return fields.value(dataType, 24); };
        s.fiveLevPreference = [this] { return fiveLev; };
        return s;
    }
    // A page built with stock (not grey-checked), then stock shown anew.
    void open(const QZStockItem &stock)
    {
        // The placeholder's code and data type match none of the test stocks, so the refresh below
        // is a full switch of security and places the market part afresh.
        model.setInitialStock(QZStockItem::itemWithCode("none", "", "-"));
        model.build();
        model.refreshDataWithStock(stock, false);
        children.take();
    }
    // Leaves out the header, the boxes and the field table, and keeps the order of model.parts().
    // An expectation such as {"book", "ticks"} therefore checks the order too.
    QStringList market() const
    {
        QStringList out;
        for (DetailPart p : model.parts())
            if (p != DetailPart::Header && p != DetailPart::FieldTable && p != DetailPart::AHBox
                && p != DetailPart::ADRBox)
                out << partName(p);
        return out;
    }

    bool lv2 = true;
    bool aShare = false;
    bool fiveLev = true;
    QMap<QString, int> fields;
    FakeChildren children;
    // Declared last: children and the flags are then constructed before the model takes their
    // addresses and destroyed after it.
    QZStockDetailModel model{&children, services()};
};

struct MarketCase
{
    // Becomes the suffix of the test's name, so it must be unique in the table and use letters,
    // digits or underscores.
    const char *name;
    QZStockItem stock;
    bool lv2;
    QStringList parts;
};

// WithParamInterface is added beside the fixture, since TestWithParam would bring in
// ::testing::Test a second time.
class DecisionTable : public DetailModelTest, public ::testing::WithParamInterface<MarketCase>
{
};

TEST_P(DecisionTable, PlacesTheMarketPartOfTheRow)
{
    lv2 = GetParam().lv2;
    open(GetParam().stock);
    EXPECT_EQ(market(), GetParam().parts);
}

// Rows that differ in one input show what decides. HSI swaps "list" for "bmp" when the Level-2
// right is missing, and kGrey keeps "funds" without that right where kTencent, of the same data
// type, gets "bmp".
INSTANTIATE_TEST_SUITE_P(
    Rows, DecisionTable,
    ::testing::Values(
        MarketCase{"UsIndex", QZStockItem::itemWithCode(".DJI", "道琼斯", "20001"), false, {"zdDis", "list"}},
        MarketCase{"AShareBlock", QZStockItem::itemWithCode("BK001", "银行", "30006"), true, {"zdDis", "list"}},
        MarketCase{"HkIndexLv2", kHsi, true, {"zdDis", "list"}},
        MarketCase{"HkIndexBasic", kHsi, false, {"zdDis", "bmp"}},
        MarketCase{"UsStock", kApple, false, {"funds"}},
        MarketCase{"AShareStock", QZStockItem::itemWithCode("600519.SH", "贵州茅台", "30000"), false, {"funds"}},
        MarketCase{"OtherMarket", QZStockItem::itemWithCode("X1", "其他", "40000"), true, {}},
        MarketCase{"HkStockBasic", kTencent, false, {"bmp"}},
        MarketCase{"HkGreyBasic", kGrey, false, {"funds"}},
        MarketCase{"HkFutureLv2", kFuture, true, {"book", "ticks"}},
        MarketCase{"HkStockLv2", kTencent, true, {"funds"}},
        MarketCase{"HkWarrantLv2", kWarrant, true, {"funds"}}),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(DetailModelTest, IndexFuturesStackTicksOverTheOrderBookAtTheBottom)
{
    const double w = 360, h = 900;
    open(kFuture);
    // Changed after open() on purpose: the field table keeps the height of the 24 fields counted
    // while refreshing, as fieldBottom below expects.
    fields["10009"] = 9;
    // The book hangs from the bottom edge: 900 - 138 puts its top at 762. Selecting type 1 below
    // makes it 100 taller, and the top rises to 662.
    EXPECT_EQ(model.frame(DetailPart::FiveLev, w, h), QRectF(0, h - 138, w, 138));
    const double fieldBottom = 85 + QZStockDetailModel::fieldTableHeight(24);
    // The ticks get what is left between the field table and the book, so their height depends on
    // both neighbours.
    EXPECT_EQ(model.frame(DetailPart::EachTrade, w, h), QRectF(0, fieldBottom, w, h - 138 - fieldBottom));
    model.fiveLevDidSelectType(1);
    EXPECT_EQ(model.frame(DetailPart::FiveLev, w, h), QRectF(0, h - 238, w, 238));
}

TEST_F(DetailModelTest, AnAutomaticRefreshOfABasicQuoteHongKongStockStopsAfterTheBaseStep)
{
    lv2 = false;
    open(kTencent);
    // No stock means the automatic tick, which refreshes the security already shown.
    model.refreshDataWithStock(std::nullopt, false);
    // Watchlist, bar and boxes only; no field table, no chart, column kept.
    EXPECT_EQ(children.take(),
              (QStringList{"watchlist all", "infobar 00700.HK 1", "boxes 00700.HK auto"}));
    EXPECT_EQ(market(), QStringList{"bmp"});
}

TEST_F(DetailModelTest, AHongKongIndexWithoutLevel2IsStillRefreshedOnTheTick)
{
    lv2 = false;
    open(kHsi);
    model.refreshDataWithStock(std::nullopt, false);
    // Unlike the stock above, the index goes on to its part, the fields and the chart. The switch
    // bar is also placed here, yet the exact list has no refresh for it.
    EXPECT_EQ(children.take(), (QStringList{"watchlist all", "infobar HSI.HK 1", "boxes HSI.HK auto",
                                            "refresh zdDis HSI.HK", "fields HSI.HK auto", "chart HSI.HK"}));
}

TEST_F(DetailModelTest, ADataTypeChangeTearsDownTheMarketPartAndBlanksTheHeader)
{
    open(kTencent);
    model.refreshDataWithStock(kWarrant, false);
    const QStringList log = children.take();
    // Both data types use the funds container, but 10000 to 10003 is a change of type, so it is
    // removed and created again instead of being reused.
    EXPECT_TRUE(log.contains("remove funds"));
    EXPECT_TRUE(log.contains("create funds"));
    EXPECT_TRUE(log.contains("blank 12345.HK"));
    EXPECT_EQ(model.headerHeightNow(), 100);
    model.refreshDataWithStock(kApple, false);
    EXPECT_EQ(model.headerHeightNow(), 85);
}

TEST_F(DetailModelTest, SameDataTypeKeepsTheContainerAndAGreyCodeRebuildsIt)
{
    open(kTencent);
    model.refreshDataWithStock(kAlibaba, false);
    QStringList log = children.take();
    EXPECT_FALSE(log.contains("remove funds"));
    EXPECT_TRUE(log.contains("refresh funds 09988.HK"));
    // The data type is still 10000; the grey code alone forces the rebuild.
    model.refreshDataWithStock(kGrey, false);
    log = children.take();
    EXPECT_TRUE(log.contains("remove funds"));
    EXPECT_TRUE(log.contains("refresh funds 02888.HK grey"));
}

TEST_F(DetailModelTest, AGreyStockGivingWayToAnOrdinaryOneLeavesOnlyTheSwitchBar)
{
    lv2 = false;
    open(kGrey);
    EXPECT_EQ(market(), QStringList{"funds"});
    // Same data type again, so the change of grey state has to take the funds container away;
    // otherwise it would stay beside the switch bar.
    model.refreshDataWithStock(kTencent, false);
    EXPECT_EQ(market(), QStringList{"bmp"});
}

TEST_F(DetailModelTest, FieldTableHeightsFollowTheFieldCount)
{
    // The tenth field starts a new row, which costs 16: 67 becomes 83.
    EXPECT_EQ(QZStockDetailModel::fieldTableHeight(10), 83);
    EXPECT_EQ(QZStockDetailModel::fieldTableHeight(9), 67);
    fields["10000"] = 10;
    open(kTencent);
    EXPECT_EQ(model.fieldTableHeightNow(), 83);
    EXPECT_EQ(model.frame(DetailPart::FieldTable, 360, 900), QRectF(0, 85, 360, 83));
    EXPECT_EQ(model.frame(DetailPart::FundInflow, 360, 900), QRectF(0, 168, 360, 900 - 168));
    // Configured down to 9 fields: the table shrinks and the part moves up.
    fields["10000"] = 9;
    // The field count is taken up again here. The part's top moves from 168 to 85 + 67 = 152.
    model.fieldsConfigured();
    EXPECT_EQ(model.frame(DetailPart::FundInflow, 360, 900).top(), 85 + 67);
}

TEST_F(DetailModelTest, BoxesStackUnderTheHeaderAndTheAHLineHidesWhileAnADRShows)
{
    fields["10000"] = 9;
    open(kTencent);
    model.setHasAH(true);
    model.setHasADR(true);
    // Each box is 39 high: AH covers 85 to 124, ADR 124 to 163, and the field table starts at 163.
    // Removing a box closes its gap, which gives 124 and then 85.
    EXPECT_EQ(model.frame(DetailPart::AHBox, 360, 900), QRectF(0, 85, 360, 39));
    EXPECT_EQ(model.frame(DetailPart::ADRBox, 360, 900), QRectF(0, 124, 360, 39));
    EXPECT_EQ(model.frame(DetailPart::FieldTable, 360, 900).top(), 163);
    EXPECT_TRUE(model.ahLineHidden());
    model.setHasADR(false);
    EXPECT_FALSE(model.ahLineHidden());
    EXPECT_FALSE(model.has(DetailPart::ADRBox));
    EXPECT_EQ(model.frame(DetailPart::FieldTable, 360, 900).top(), 124);
    model.setHasAH(false);
    EXPECT_EQ(model.frame(DetailPart::FieldTable, 360, 900).top(), 85);
    // Only an ADR: straight under the header.
    model.setHasADR(true);
    EXPECT_EQ(model.frame(DetailPart::ADRBox, 360, 900).top(), 85);
}

TEST_F(DetailModelTest, WhatEachPartReceives)
{
    // This permission is what adds " ah" to the box requests; without it the same stock logs
    // "boxes 00700.HK auto".
    aShare = true;
    open(kTencent);
    // A new security.
    model.refreshDataWithStock(kAlibaba, false, false);
    // The order matters: the delegate hears of the security first and the chart is asked last. The
    // 0 after infobar is the third argument, which yields 1 when omitted.
    EXPECT_EQ(children.take(),
              (QStringList{"delegate 09988.HK", "watchlist manual", "infobar 09988.HK 0", "blank 09988.HK",
                           "boxes 09988.HK manual ah", "refresh funds 09988.HK", "fields 09988.HK manual",
                           "chart 09988.HK"}));
    // The same handle: no delegate, nothing blanked.
    model.refreshDataWithStock(kAlibaba, true);
    EXPECT_EQ(children.take(),
              (QStringList{"watchlist manual", "infobar 09988.HK 1", "boxes 09988.HK manual ah",
                           "refresh funds 09988.HK", "fields 09988.HK manual", "chart 09988.HK"}));
    // A new handle of the same code: the delegate hears it, nothing rebuilt.
    model.refreshDataWithStock(QZStockItem::itemWithCode("09988.HK", "阿里巴巴-W", "10000"), false);
    const QStringList log = children.take();
    EXPECT_EQ(log.first(), "delegate 09988.HK");
    EXPECT_FALSE(log.join(',').contains("create"));
    EXPECT_FALSE(log.join(',').contains("blank"));
    // The tick.
    model.refreshDataWithStock(std::nullopt, false);
    EXPECT_EQ(children.take(),
              (QStringList{"watchlist all", "infobar 09988.HK 1", "boxes 09988.HK auto ah", "refresh funds 09988.HK",
                           "fields 09988.HK auto", "chart 09988.HK"}));
}

TEST_F(DetailModelTest, ATickBeforeAnySecurityDoesNothing)
{
    // Shares children with the fixture's model, which this test never opens, so an empty log
    // speaks for the new model.
    QZStockDetailModel empty(&children, services());
    empty.refreshDataWithStock(std::nullopt, false);
    EXPECT_TRUE(children.log.isEmpty());
}

TEST_F(DetailModelTest, TheBasicQuoteCaseAsksTheChartAgainOnAManualRefresh)
{
    lv2 = false;
    open(kTencent);
    model.refreshDataWithStock(kTencent, true);
    const QStringList log = children.take();
    EXPECT_EQ(log.mid(log.size() - 3),
              (QStringList{"fields 00700.HK manual", "chart changeType", "chart 00700.HK"}));
}

TEST_F(DetailModelTest, TheLevel2SwitchSwapsTheSwitchBarForTheFundsContainer)
{
    lv2 = false;
    open(kTencent);
    EXPECT_EQ(market(), QStringList{"bmp"});
    lv2 = true;
    model.switchLevel2();
    EXPECT_EQ(market(), QStringList{"funds"});
    const QStringList log = children.take();
    EXPECT_TRUE(log.contains("remove bmp"));
    // The bar is refreshed last and with 0, after the fields and the chart have been asked by the
    // manual path.
    EXPECT_EQ(log.mid(log.size() - 4), (QStringList{"fields 00700.HK manual", "chart changeType", "chart 00700.HK",
                                                     "infobar 00700.HK 0"}));
    lv2 = false;
    model.switchLevel2();
    EXPECT_EQ(market(), QStringList{"bmp"});
}

TEST_F(DetailModelTest, CollapsingAndExpandingTheInformationBar)
{
    // By hand: the height before comes back.
    EXPECT_EQ(model.expandBottom(false, false, 310), 28);
    // The first collapse stored 310, so the 28 passed in now is not what decides the result.
    EXPECT_EQ(model.expandBottom(true, false, 28), 310);
    // Starting collapsed, then expanding.
    QZStockDetailModel fresh(&children, services());
    // With the second argument true the 310 is not stored, so the expansion below falls back to
    // 280.
    EXPECT_EQ(fresh.expandBottom(false, true, 310), 28);
    EXPECT_EQ(fresh.expandBottom(true, false, 28), 280);
}

} // namespace detail_model_test
