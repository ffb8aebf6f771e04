/*
 * Checks the quote header's logic as plain functions: snapshot in, texts, flags, chip positions or
 * pop-up rows out, with no widget created. Price cases run from a parameter table, while the other
 * tests build their snapshots inline. Chip tests go through one helper that starts from the
 * initial chips and lets the logic fill them in against a fixed label rectangle. Watchlist tests
 * share one sample dictionary of three groups. Several expectations depend on the data type, so
 * the type string in each snapshot matters as much as its fields.
 */
#include "quote/detail/QZStockInfoHeaderLogic.h"

#include "tests/quote/DetailTestSupport.h"

#include <gtest/gtest.h>

#include <QVariantList>

namespace detail_header_logic_test {

using Logic = qz::QZStockInfoHeaderLogic;

using detailtest::snapshot;

// The inputs are strings because the snapshot takes its fields as text. priceText includes the
// arrow and a trailing space, and both belong to the comparison.
struct PriceCase
{
    const char *name;
    const char *dataType;
    const char *price;
    const char *zd;
    const char *zdf;
    const char *priceText;
    const char *changeText;
};

class HeaderPriceLine : public ::testing::TestWithParam<PriceCase>
{
};

TEST_P(HeaderPriceLine, ChangeAndArrow)
{
    const PriceCase &c = GetParam();
    // The previous close is fixed at 10 and must not be zero, since a zero close replaces the
    // price with 0.000, as a later test shows.
    QZStockInfoEntity e = snapshot("X", c.dataType,
                                   {{"price", c.price}, {"zd", c.zd}, {"zdf", c.zdf}, {"yClose", "10"}});
    const Logic::PriceLine line = Logic::priceLine(e);
    EXPECT_EQ(line.price, QString::fromUtf8(c.priceText));
    EXPECT_EQ(line.change, QString::fromUtf8(c.changeText));
}

// The arrow follows the change and not the price against the close: 17000.2 is far above 10 yet
// points down because the change is -12.5. Positive changes gain a plus sign; zero has neither
// sign nor arrow. For type 20000, changes of 0.5 and -1.5 print four decimals while 1.5 prints
// two. Type 10009 rounds towards positive infinity, so 17000.2 gives 17001 and -12.5 gives -12.
// -1e19 lies below the 64-bit integer minimum of about -9.22e18, so it shows 0 but keeps its
// arrow.
INSTANTIATE_TEST_SUITE_P(
    Cases, HeaderPriceLine,
    ::testing::Values(
        PriceCase{"UsUpSmall", "20000", "10.5", "0.5", "5.00%", "10.50↑ ", "+0.5000  +5.00%"},
        PriceCase{"UsDown", "20000", "8.5", "-1.5", "-15.00%", "8.50↓ ", "-1.5000  -15.00%"},
        PriceCase{"UsUpLarge", "20000", "11.5", "1.5", "15.00%", "11.50↑ ", "+1.50  +15.00%"},
        PriceCase{"Unchanged", "10000", "10", "0", "0.00%", "10.000 ", "0.000  0.00%"},
        PriceCase{"IndexFutureRoundsUp", "10009", "17000.2", "-12.5", "-0.07%", "17001↓ ", "-12  -0.07%"},
        // A server's number past a whole number's range shows 0, not what a
        // cast of it happens to give.
        PriceCase{"IndexFuturePastWholeNumbers", "10009", "1e300", "-1e19", "-0.07%", "0↓ ", "0  -0.07%"}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(HeaderTexts, NoPreviousCloseShowsZero)
{
    QZStockInfoEntity e = snapshot("00700.HK", "10000", {{"price", "300"}, {"zd", "2"}, {"yClose", "0"}});
    // Neither the price of 300 nor the change of 2 shows through: the text is zero and has no
    // arrow.
    EXPECT_EQ(Logic::priceLine(e).price, QStringLiteral("0.000 "));
}

TEST(HeaderTexts, TimeZonesAndStatus)
{
    QZStockInfoEntity us = snapshot("AAPL", "20000", {{"time", "2026-12-17 09:30"}});
    // The zone is a suffix chosen by data type. The digits are the same in both cases, so the time
    // is labelled and not converted.
    EXPECT_EQ(Logic::timeText(us), QStringLiteral("2026-12-17 09:30 美东"));
    QZStockInfoEntity hk = snapshot("00700.HK", "10000", {{"time", "2026-12-17 09:30"}});
    EXPECT_EQ(Logic::timeText(hk), QStringLiteral("2026-12-17 09:30 北京"));
    EXPECT_EQ(Logic::timeText(snapshot("00700.HK", "10000")), QStringLiteral("-- --"));

    QZStockInfoEntity suspended = snapshot("00700.HK", "10000");
    suspended.setTradeStatusCode(QStringLiteral("3"));
    suspended.setStatus(1);
    EXPECT_EQ(Logic::statusText(suspended), QStringLiteral("停牌"));
    EXPECT_TRUE(Logic::priceLine(suspended).grey);
    // The trade status code is still "3", so the status number alone moves the header out of
    // suspension and removes the grey.
    suspended.setStatus(3);
    EXPECT_EQ(Logic::statusText(suspended), QStringLiteral("交易中"));
    EXPECT_FALSE(Logic::priceLine(suspended).grey);
}

// These choices hang on the data type, except the underlying's type, which is worked out from the
// code itself: HSI.HK gives the index type and 00700.HK the stock type.
TEST(HeaderTexts, TradeButtonsAndUnderlying)
{
    EXPECT_TRUE(Logic::buttons(snapshot("00700.HK", "10000")).fastTrade);
    for (const char *dataType : {"10001", "30000", "10009"}) {
        const Logic::Buttons b = Logic::buttons(snapshot("X", dataType));
        EXPECT_FALSE(b.fastTrade) << dataType;
        // Where the fast trade button is absent, the alert button's right margin is expected to be
        // -44.
        EXPECT_EQ(b.alertRightMargin, -44) << dataType;
    }
    EXPECT_FALSE(Logic::buttons(snapshot("X", "10006")).alert);
    EXPECT_TRUE(Logic::hasUnderlyingLine(snapshot("18888.HK", "10003")));
    EXPECT_TRUE(Logic::hasUnderlyingLine(snapshot("55555.HK", "10004")));
    EXPECT_FALSE(Logic::hasUnderlyingLine(snapshot("00700.HK", "10000")));
    EXPECT_EQ(Logic::underlyingDataType("HSI.HK"), QStringLiteral("10001"));
    EXPECT_EQ(Logic::underlyingDataType("00700.HK"), QStringLiteral("10000"));
}

// ---- Chips ---------------------------------------------------------------------------------

const QRectF kLabel(10, 60, 100, 20); // from the header's bottom left

// Starts from fresh chips on every call, so no state carries over between cases. The decided
// result is optional; it is false when the snapshot lacks the flags needed to settle the chips, in
// which case the caller has to ask again later.
std::array<Logic::ChipState, 4> decide(const QZStockInfoEntity &e, bool hideMargin, bool *decided = nullptr,
                                       const QString &ratio = QString())
{
    std::array<Logic::ChipState, 4> chips = Logic::initialChips();
    const bool d = Logic::configTipsBtnHidden(e, hideMargin, kLabel, chips, ratio);
    if (decided)
        *decided = d;
    return chips;
}

TEST(HeaderChips, HongKongWithoutMargin)
{
    const auto chips = decide(snapshot("00700.HK", "10000",
                                       {{"emptyFlag", "Y"}, {"huFlag", "Y"}, {"shenFlag", "N"}, {"casFlag", "N"}}),
                              true);
    EXPECT_FALSE(chips[Logic::Finance].shown);
    EXPECT_TRUE(chips[Logic::ShortSell].shown);
    // The label ends at 10 + 100 = 110 and the first shown chip starts 8 after it, at 118. The
    // hidden margin chip takes up no space.
    EXPECT_EQ(chips[Logic::ShortSell].frame.x(), 10 + 100 + 8);
    EXPECT_TRUE(chips[Logic::Tong].shown);
    // Each further chip starts 16 + 4 = 20 after the one before, the chip's width plus a gap, so
    // this one sits at 138.
    EXPECT_EQ(chips[Logic::Tong].frame.x(), 10 + 100 + 8 + 16 + 4);
    EXPECT_EQ(chips[Logic::Tong].tip, QStringLiteral("沪港通标的股票"));
    EXPECT_FALSE(chips[Logic::Jing].shown);
}

TEST(HeaderChips, HongKongWithMarginPutsTheMarginChipFirst)
{
    const auto chips = decide(snapshot("00700.HK", "10000",
                                       {{"emptyFlag", "Y"}, {"huFlag", "Y"}, {"shenFlag", "N"}, {"casFlag", "N"}}),
                              false, nullptr, QStringLiteral("50"));
    EXPECT_TRUE(chips[Logic::Finance].shown);
    EXPECT_EQ(chips[Logic::Finance].tip, QStringLiteral("支持融资，融资抵押率50"));
    // The margin chip now holds the slot at 118, which pushes the other two along by 20 each, to
    // 138 and 158.
    EXPECT_EQ(chips[Logic::ShortSell].frame.x(), 10 + 100 + 8 + 16 + 4);
    EXPECT_EQ(chips[Logic::Tong].frame.x(), 10 + 100 + 8 + 16 + 4 + 16 + 4);
}

TEST(HeaderChips, ConnectChipByTheTwoFlags)
{
    // The chip is hidden only when both flags are present and "N". One "N" with the other flag
    // absent still shows it, with an empty tip.
    EXPECT_FALSE(decide(snapshot("X.HK", "10000", {{"huFlag", "N"}, {"shenFlag", "N"}}), true)[Logic::Tong].shown);
    const auto onlyHu = decide(snapshot("X.HK", "10000", {{"huFlag", "N"}}), true);
    EXPECT_TRUE(onlyHu[Logic::Tong].shown);
    EXPECT_EQ(onlyHu[Logic::Tong].tip, QString(""));
    EXPECT_EQ(decide(snapshot("X.HK", "10000", {{"huFlag", "Y"}, {"shenFlag", "Y"}}), true)[Logic::Tong].tip,
              QStringLiteral("沪深港通标的股票"));
    // No flags at all: undecided, asked again later.
    bool decided = true;
    decide(snapshot("X.HK", "10000"), true, &decided);
    EXPECT_FALSE(decided);
}

// A-shares reuse the Finance slot for the connect chip, with its own label and colour, so a shown
// Finance chip does not mean margin here. Flag "0" hides it, "3" and "4" select the tip, and a
// missing flag leaves the matter undecided.
TEST(HeaderChips, AShareConnectChipByHsgtFlag)
{
    EXPECT_FALSE(decide(snapshot("600519.SH", "30000", {{"hsgtFlag", "0"}}), false)[Logic::Finance].shown);
    const auto both = decide(snapshot("600519.SH", "30000", {{"hsgtFlag", "4"}}), false);
    EXPECT_TRUE(both[Logic::Finance].shown);
    EXPECT_EQ(both[Logic::Finance].label, QStringLiteral("通"));
    EXPECT_EQ(both[Logic::Finance].colour, QStringLiteral("#60B4F9"));
    EXPECT_EQ(both[Logic::Finance].tip, QStringLiteral("沪深股通标的股票"));
    EXPECT_EQ(decide(snapshot("000001.SZ", "30000", {{"hsgtFlag", "3"}}), false)[Logic::Finance].tip,
              QStringLiteral("深股通标的股票"));
    bool decided = true;
    decide(snapshot("600519.SH", "30000"), false, &decided);
    EXPECT_FALSE(decided);
}

// The short-sell flag and a ratio of 50 are supplied on purpose: neither may bring up a chip. The
// answer still counts as decided, so there is no reason to ask again.
TEST(HeaderChips, AUSStockNeverShowsAChip)
{
    bool decided = false;
    const auto chips = decide(snapshot("AAPL", "20000", {{"emptyFlag", "Y"}}), false, &decided, "50");
    EXPECT_TRUE(decided);
    for (const auto &chip : chips)
        EXPECT_FALSE(chip.shown);
}

// Both sides must allow the query. An index refuses it even for the margin member, and a member
// whose first value is "0" is refused even though the other three match the accepted one.
TEST(HeaderChips, MarginQueryOnlyForMarginMembersAndNeverForAnIndex)
{
    const Logic::Member margin{"6", "1", "2", "1"};
    const Logic::Member plain{"6", "0", "0", "0"};
    EXPECT_TRUE(Logic::needsMarginQuery(snapshot("00700.HK", "10000"), margin));
    EXPECT_FALSE(Logic::needsMarginQuery(snapshot("HSI.HK", "10001"), margin));
    EXPECT_TRUE(Logic::needsMarginQuery(snapshot("AAPL", "20000"), margin));
    EXPECT_FALSE(Logic::needsMarginQuery(snapshot("00700.HK", "10000"), plain));
    EXPECT_FALSE(Logic::needsMarginQuery(snapshot("00700.HK", "10000"), Logic::Member{"0", "1", "2", "1"}));
}

// ---- Watchlist pop-up ----------------------------------------------------------------------

QVariantMap groups()
{
    // The id serves as the order number too, so stored order and sort order agree and the tests do
    // not tell them apart.
    auto group = [](const char *name, const char *id, QVariantList stocks) {
        return QVariantMap{{"OptionalStock_GroupName", name},
                           {"OptionalStock_GroupId", id},
                           {"OptionalStock_GroupOrderNum", id},
                           {"OptionalStock_GroupArr", stocks}};
    };
    const QVariantMap tencent{{"securityCode", "00700.HK"}};
    const QVariantMap apple{{"securityCode", "AAPL"}};
    return {{"OptionalStock_Custom",
             QVariantList{group("港股", "11", {tencent}), group("美股", "12", {apple}), group("重仓", "13", {tencent, apple})}}};
}

// Mode 0 adds. The security is in none of the groups, so the result is the heading row, with id
// "-1" and already ticked, followed by all three groups unticked: four rows.
TEST(HeaderWatchlist, AddRowsListEveryGroupUnticked)
{
    const auto rows = Logic::configCustomGroups(0, groups(), "09988.HK");
    ASSERT_EQ(rows.size(), 4);
    EXPECT_EQ(rows[0].name, QStringLiteral("添加自选"));
    EXPECT_EQ(rows[0].groupId, QStringLiteral("-1"));
    EXPECT_TRUE(rows[0].isSelected);
    EXPECT_EQ(rows[1].name, QStringLiteral("港股"));
    EXPECT_FALSE(rows[1].isSelected);
    EXPECT_EQ(rows[3].name, QStringLiteral("重仓"));
}

// Mode 1 deletes. Group 12 lacks the security and drops out, leaving the heading plus 11 and 13,
// and every row starts ticked.
TEST(HeaderWatchlist, DeleteRowsListTheGroupsHoldingTheSecurity)
{
    const auto rows = Logic::configCustomGroups(1, groups(), "00700.HK");
    ASSERT_EQ(rows.size(), 3);
    EXPECT_EQ(rows[0].name, QStringLiteral("删除自选"));
    EXPECT_EQ(rows[1].groupId, QStringLiteral("11"));
    EXPECT_EQ(rows[2].groupId, QStringLiteral("13"));
    for (const auto &row : rows)
        EXPECT_TRUE(row.isSelected);
    // With no groups stored, adding still offers the heading row, so a caller can count on one row
    // in that mode.
    EXPECT_EQ(Logic::configCustomGroups(0, {}, "X").size(), 1);
    // A mode other than these two gives no rows at all, not even the heading.
    EXPECT_TRUE(Logic::configCustomGroups(2, groups(), "X").isEmpty());
}

// Horizontally 1000 - 276 = 724. The height is an input because the lower edge is what stays
// fixed, at 206 + 274 = 480: a taller pop-up grows upwards.
TEST(HeaderWatchlist, PopupSits276LeftAnd280BelowTheButton)
{
    // Its lower-left corner lands 280 below the button's: the top is 280 - 274 below.
    EXPECT_EQ(Logic::popupOrigin(QPointF(1000, 200), 274), QPointF(724, 206));
}

} // namespace detail_header_logic_test
