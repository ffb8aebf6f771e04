/*
 * Pins down the static lookups a trade ticket is built from: the order types of a market, the rule
 * that enables the grey-market type, and the price-source, settings-key and exchange codes. A
 * market is a plain number, 0 or 2 here, and an order type can be reached by its menu tag or by
 * its entrust code; the first test checks that both routes end at the same table entry. The
 * lookups are called through the class without an object or any set-up, so the tests share no
 * state and need no order among them.
 */
#include "trade/ticket/QZTradeOrderTypes.h"

#include <QVariant>

#include <gtest/gtest.h>

namespace {

using qz::QZTradeOrderTypes;
using qz::TradeOrderType;
using Price = TradeOrderType::Price;

TEST(QZTradeOrderTypesTest, MenusTitlesTextsAndCodesPerMarket)
{
    struct Case
    {
        qint64 market;
        int tag;
        const char *menuTitle;
        const char *typeText;
        const char *code;
        Price price;
        bool disclosure;
    };
    // The menu titles of tag 0 end in blanks that the type texts lack, so trimming either of them
    // shows up as a mismatch. Tags are reused between markets: tag 2 is 竞价限价单 with code 0 in
    // market 0, but 条件单 with code -1 in market 2.
    const Case cases[] = {
        {0, 0, "增强限价单    ", "增强限价单", "2", Price::InUse, false},
        {0, 1, "竞价单", "竞价单", "1", Price::HiddenEmptied, false},
        {0, 2, "竞价限价单", "竞价限价单", "0", Price::InUse, false},
        {0, 3, "条件单", "条件单", "-1", Price::ConditionForm, true},
        {0, 4, "暗盘交易", "暗盘交易", "6", Price::InUse, true},
        {2, 0, "限价单            ", "限价单", "3", Price::InUse, false},
        {2, 1, "市价单", "市价单", "5", Price::HiddenKept, false},
        {2, 2, "条件单", "条件单", "-1", Price::ConditionForm, true},
    };
    EXPECT_EQ(QZTradeOrderTypes::orderTypes(0).size(), 5);
    EXPECT_EQ(QZTradeOrderTypes::orderTypes(2).size(), 3);
    for (const Case &c : cases) {
        const TradeOrderType *type = QZTradeOrderTypes::orderTypeForTag(c.market, c.tag);
        // An ASSERT, because the checks after it dereference the pointer.
        ASSERT_NE(type, nullptr) << c.market << "/" << c.tag;
        EXPECT_EQ(type->tag, c.tag);
        EXPECT_EQ(type->menuTitle, QString::fromUtf8(c.menuTitle));
        EXPECT_EQ(type->typeText, QString::fromUtf8(c.typeText));
        EXPECT_EQ(type->entrustType, QString::fromLatin1(c.code));
        EXPECT_EQ(type->price, c.price) << c.typeText;
        EXPECT_EQ(type->needsDisclosure, c.disclosure) << c.typeText;
        // Compares addresses, not contents: the lookup by code has to return the very entry that
        // the lookup by tag returned, so codes must be unique within a market.
        EXPECT_EQ(QZTradeOrderTypes::orderTypeForEntrustType(c.market, type->entrustType), type);
    }
    EXPECT_EQ(QZTradeOrderTypes::orderTypeForTag(2, 3), nullptr);
    EXPECT_EQ(QZTradeOrderTypes::orderTypeForTag(0, -1), nullptr);
    // Code 2 exists in market 0 but not in market 2, so a code is looked up within its own market.
    EXPECT_EQ(QZTradeOrderTypes::orderTypeForEntrustType(2, QStringLiteral("2")), nullptr);
    EXPECT_EQ(QZTradeOrderTypes::defaultOrderType(0).entrustType, QStringLiteral("2"));
    EXPECT_EQ(QZTradeOrderTypes::defaultOrderType(2).entrustType, QStringLiteral("3"));
    // The hints keep their punctuation: ASCII commas, then a full-width comma and stop.
    EXPECT_EQ(QZTradeOrderTypes::orderTypeForTag(0, 1)->hint,
              QStringLiteral("竞价交易需在9:00-9:20下单,无需指定价格,9:15之后将不能改单和撤单"));
    EXPECT_EQ(QZTradeOrderTypes::orderTypeForTag(0, 4)->hint,
              QStringLiteral("暗盘交易需在新股上市前一交易日的16:15-18:30下单，需指定价格。"));
    EXPECT_TRUE(QZTradeOrderTypes::orderTypeForTag(0, 4)->greyMarketOnly);
}

TEST(QZTradeOrderTypesTest, GreyMarketTypeOnlyForListedCodesOrAnEmptyField)
{
    const QStringList grey{QStringLiteral("02550.HK"), QStringLiteral("09999.hk")};
    EXPECT_TRUE(QZTradeOrderTypes::greyMarketTypeEnabled(QString(), grey));
    // The listed codes carry a market suffix and the field holds the bare code; 09999 has to match
    // 09999.hk as well, whose suffix is in lower case.
    EXPECT_TRUE(QZTradeOrderTypes::greyMarketTypeEnabled(QStringLiteral("02550"), grey));
    EXPECT_TRUE(QZTradeOrderTypes::greyMarketTypeEnabled(QStringLiteral("09999"), grey));
    EXPECT_FALSE(QZTradeOrderTypes::greyMarketTypeEnabled(QStringLiteral("00700"), grey));
    EXPECT_FALSE(QZTradeOrderTypes::greyMarketTypeEnabled(QStringLiteral("00700"), {}));
}

TEST(QZTradeOrderTypesTest, PriceSourcesAndKeys)
{
    EXPECT_EQ(QZTradeOrderTypes::priceSourceTitles(),
              QStringList({QStringLiteral("指定价"), QStringLiteral("最新价"),
                           QStringLiteral("卖一价"), QStringLiteral("买一价")}));
    EXPECT_EQ(QZTradeOrderTypes::priceSourceTitle(6), QStringLiteral("卖一价"));
    EXPECT_EQ(QZTradeOrderTypes::priceSourceTitle(8), QString());
    EXPECT_EQ(QZTradeOrderTypes::priceSourceKey(0, true), QStringLiteral("dealHKBuySelectPrice"));
    EXPECT_EQ(QZTradeOrderTypes::priceSourceKey(0, false), QStringLiteral("dealHKSellSelectPrice"));
    EXPECT_EQ(QZTradeOrderTypes::priceSourceKey(2, true), QStringLiteral("dealUSBuySelectPrice"));
    EXPECT_EQ(QZTradeOrderTypes::priceSourceKey(2, false), QStringLiteral("dealUSSellSelectPrice"));
    EXPECT_EQ(QZTradeOrderTypes::quantityPresetKey(0, true), QStringLiteral("dealHKBuySelectNum"));
    EXPECT_EQ(QZTradeOrderTypes::quantityPresetKey(2, false),
              QStringLiteral("dealUSSellSelectNum"));
    EXPECT_EQ(QZTradeOrderTypes::defaultPriceSource(true), 2);
    EXPECT_EQ(QZTradeOrderTypes::defaultPriceSource(false), 7);
    EXPECT_EQ(QZTradeOrderTypes::sidePriceSource(QVariant(3), true), 3);
    // A stored value counts only if it suits the side: for a buy 3 passes and 4 gives -1, the same
    // result an unset value gives.
    EXPECT_EQ(QZTradeOrderTypes::sidePriceSource(QVariant(4), true), -1);
    EXPECT_EQ(QZTradeOrderTypes::sidePriceSource(QVariant(7), false), 7);
    EXPECT_EQ(QZTradeOrderTypes::sidePriceSource(QVariant(), false), -1);
    EXPECT_EQ(QZTradeOrderTypes::exchangeType(0), QStringLiteral("K"));
    EXPECT_EQ(QZTradeOrderTypes::exchangeType(2), QStringLiteral("P"));
    EXPECT_EQ(QZTradeOrderTypes::entrustBs(false), QStringLiteral("2"));
}

} // namespace
