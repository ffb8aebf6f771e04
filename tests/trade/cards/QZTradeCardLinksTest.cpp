/*
 * Checks the decisions a card makes when its panels are linked, on the logic class alone, without
 * views or storage. A card is filled with panel kinds and markets, given a source or a pending
 * jump, and asked for the steps of a follow pass; other tests ask what a clicked position or a
 * watchlist deal leads to, and which frame a resized panel gets. The card's tag picks between
 * rules throughout: 0 Hong Kong, 1 US, 2 custom. Steps name panels by their position in the list,
 * while a source is named by its slot key.
 */
#include "trade/cards/QZTradeCardLogic.h"

#include "session/records/UserTradeModel.h"
#include "tests/trade/cards/QZTradeCardVCTest.h"

#include <gtest/gtest.h>

namespace {

using LinkKinds = QZTradePanelKinds;
using LinkStep = QZTradeCardLogic::FollowStep;

// A card of the kind holding the panels, in order.
QZTradeCardLogic linksCard(qint64 tag, const QList<std::pair<QString, qint64>> &panels)
{
    QZTradeCardLogic card(tag);
    for (const auto &[className, market] : panels)
        card.append(className, market);
    return card;
}

// Builds the user info of a position notice. The name is a filler: the lookup goes by code. A dire
// of 1 asks for the sell side and 0 for the buy side.
QVariantMap linksPosition(const QString &code, qint64 tradeType, qint64 dire)
{
    return {{"model", QVariant::fromValue(UserTradeModel::itemWithCode(code, "name"))},
            {"TradeType", tradeType},
            {"dire", dire}};
}

} // namespace

// The linking rules: which panels a follow pass hands the stock, by source.
TEST(QZTradeCardLinks, FollowPassTakesTheFirstOfEachKindAndTheTicketOnlyForAWatchlistOrAJump)
{
    // Each linked kind appears twice so that first and later panels can be told apart: charts at 1
    // and 2, quote cards at 3 and 7, tickets at 4 and 5. The funds and orders panels are there to
    // show that they get no step.
    const QList<std::pair<QString, qint64>> panels = {
        {LinkKinds::kWatchlist, 0}, {LinkKinds::kChart, 0},  {LinkKinds::kChart, 0},
        {LinkKinds::kQuote, 0},     {LinkKinds::kTicket, 0}, {LinkKinds::kTicket, 2},
        {LinkKinds::kFunds, 0},     {LinkKinds::kQuote, 0},  {LinkKinds::kOrders, 0}};
    struct Case
    {
        const char *what;
        qint64 card;
        int source; // panel position, -1 none
        bool jump;
        QList<LinkStep> steps;
        bool jumpAfter;
    };
    const LinkStep chart{1, LinkStep::ShowStock}, quote{3, LinkStep::ShowStock},
        ticket{4, LinkStep::TicketBuy};
    // The first chart and first quote card get a step in every case. The first ticket joins for a
    // watchlist source, or for a jump in cards 0 and 1. A ticket as the source is not handed its
    // own stock back.
    const Case cases[] = {
        {"watchlist row, HK card", 0, 0, false, {chart, quote, ticket}, false},
        {"watchlist row, custom card", 2, 0, false, {chart, quote, ticket}, false},
        {"the ticket changed its stock", 0, 4, false, {chart, quote}, false},
        {"a position click (no source)", 0, -1, false, {chart, quote}, false},
        {"a jump, HK card", 0, -1, true, {chart, quote, ticket}, false},
        {"a jump, US card", 1, -1, true, {chart, quote, ticket}, false},
        // The custom card has no pending jump.
        {"a jump flag in a custom card", 2, -1, true, {chart, quote}, true},
        // A source chart or quote card follows too, besides the first ones.
        {"the second chart as source", 1, 2, false, {chart, {2, LinkStep::ShowStock}, quote}, false},
        {"the second quote as source", 1, 7, false, {chart, quote, {7, LinkStep::ShowStock}}, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        QZTradeCardLogic card = linksCard(c.card, panels);
        card.setIsJumpDeal(c.jump);
        // A source of -1 leaves the key unset, which is how a pass without a source panel looks to
        // the card.
        if (c.source >= 0)
            card.setSourceKey(card.slots().at(c.source).key);
        EXPECT_EQ(card.followPass(), c.steps);
        EXPECT_EQ(card.isJumpDeal(), c.jumpAfter);
        // The source lasts one pass.
        EXPECT_EQ(card.sourceKey(), 0);
    }
}

// With no ticket to serve, the pass must leave the jump flag set, or the stock would never reach a
// ticket opened afterwards. The ticket appended later gets position 2 and takes the step, even
// though the source is then a chart, which by itself brings no ticket along. That pass clears the
// flag.
TEST(QZTradeCardLinks, APendingJumpWaitsForATicketAndMovesTheNextOneCreated)
{
    QZTradeCardLogic card = linksCard(0, {{LinkKinds::kChart, 0}, {LinkKinds::kQuote, 0}});
    card.setIsJumpDeal(true);
    EXPECT_EQ(card.followPass(), (QList<LinkStep>{{0, LinkStep::ShowStock}, {1, LinkStep::ShowStock}}));
    EXPECT_TRUE(card.isJumpDeal());
    card.append(LinkKinds::kTicket, 0);
    // Whatever the next pass's source, the first ticket takes its stock.
    card.setSourceKey(card.slots().at(0).key);
    EXPECT_EQ(card.followPass().constLast(), (LinkStep{2, LinkStep::TicketBuy}));
    EXPECT_FALSE(card.isJumpDeal());
}

TEST(QZTradeCardLinks, PositionListKeyResolvesTheCodePerCard)
{
    const QList<QZSearchStockData> table = {qz::test::cardCodeRow("00700.HK", "腾讯控股", "10000"),
                                            qz::test::cardCodeRow("AAPL", "Apple", "20000")};
    struct Case
    {
        const char *what;
        qint64 card;
        bool loaded;
        QString code;
        qint64 tradeType;
        QString stockCode; // "" no stock
        QString dataType;
        // Depends on the market alone: 0 and 2 can have a ticket, 1 and 3 cannot, even when the
        // code is known.
        bool creates;
        // True just for the Hong Kong card with a code found in the table, whatever the TradeType;
        // the US and custom cards leave their charts alone.
        bool follows;
    };
    const Case cases[] = {
        {"HK card, known code", 0, true, "00700.HK", 0, "00700.HK", "10000", true, true},
        {"US card, known code", 1, true, "AAPL", 2, "AAPL", "20000", true, false},
        {"custom card, known code", 2, true, "AAPL", 2, "AAPL", "20000", true, false},
        // The HK card still hands the bare code: a ticket empties on it.
        {"HK card, unknown code", 0, true, "09999.HK", 0, "09999.HK", "", true, false},
        {"US card, unknown code", 1, true, "ZZZZ", 2, "", "", true, false},
        {"custom card, unknown code", 2, true, "ZZZZ", 2, "", "", true, false},
        // While the table loads every lookup misses.
        {"HK card, table not published", 0, false, "00700.HK", 0, "00700.HK", "", true, false},
        // A notice may name any market: no ticket is made for 1 or 3.
        {"HK card, TradeType 1", 0, true, "00700.HK", 1, "00700.HK", "10000", false, true},
        {"US card, TradeType 3", 1, true, "AAPL", 3, "AAPL", "20000", false, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        QZTradeCardLogic card(c.card);
        // Without this call the table is empty, the state of a card whose load has not been handed
        // over, so 00700.HK ends up like an unknown code.
        if (c.loaded)
            card.setStockData(table);
        const auto intent = card.positionIntent(linksPosition(c.code, c.tradeType, 1));
        EXPECT_EQ(intent.market, c.tradeType);
        EXPECT_EQ(intent.dire, 1);
        EXPECT_EQ(intent.stock.securityCode(), c.stockCode);
        EXPECT_EQ(intent.stock.dataType(), c.dataType);
        EXPECT_EQ(intent.createsTicket, c.creates);
        EXPECT_EQ(intent.follows, c.follows);
    }
}

TEST(QZTradeCardLinks, AWatchlistDealAsksTheCardsMarketOrTheStocks)
{
    const QZStockItem aapl = QZStockItem::itemWithCode("AAPL", "Apple", "20000");
    struct Case
    {
        qint64 card;
        qint64 cardMarket;
        qint64 tradeType;
    };
    // The stock is a US one in all three cases. The Hong Kong card still asks for market 0 and the
    // US card for 2, both their own, while the custom card is passed 0 but takes 2 from the
    // stock's data type.
    for (const Case &c : {Case{0, 0, 0}, Case{1, 2, 2}, Case{2, 0, 2}}) {
        SCOPED_TRACE(c.card);
        const QVariantMap info = QZTradeCardLogic(c.card).watchlistDealInfo(aapl, c.cardMarket);
        EXPECT_EQ(info.value("TradeType").toLongLong(), c.tradeType);
        EXPECT_EQ(info.value("dire").toLongLong(), 0);
        EXPECT_EQ(info.value("model").value<UserTradeModel>().stockCode(), "AAPL");
    }
}

TEST(QZTradeCardLinks, TicketResizesAreRightAnchoredAndNeverLeftOfFive)
{
    struct Case
    {
        const char *what;
        QRectF frame;
        qint64 layout;
        // Empty means a plain layout switch; true and false mean the condition form has just been
        // shown or hidden, which changes the width but not the height.
        std::optional<bool> conditionForm;
        QRectF expected;
    };
    // The new left edge is the old right edge minus the new width, but at least 5. A frame at 500,
    // 400 wide, ends at 900, so 180 wide puts it at 900 - 180 = 720. At 50 and 300 wide it ends at
    // 350, and 350 - 400 = -50 becomes 5, which moves the right edge to 405.
    const Case cases[] = {
        {"300 wide at 50 to layout 1: clamped", {50, 40, 300, 275}, 1, std::nullopt, {5, 40, 400, 310}},
        {"layout 1 to 0 keeps the right edge", {500, 40, 400, 310}, 0, std::nullopt, {720, 40, 180, 275}},
        {"condition form shown in layout 1", {500, 40, 400, 310}, 1, true, {460, 40, 440, 310}},
        {"condition form shown in layout 0", {500, 40, 180, 275}, 0, true, {280, 40, 400, 275}},
        {"condition form hidden in layout 1", {460, 40, 440, 310}, 1, false, {500, 40, 400, 310}},
        {"condition form hidden in layout 0", {280, 40, 400, 275}, 0, false, {500, 40, 180, 275}},
        {"exactly at the left edge", {0, 40, 400, 310}, 1, std::nullopt, {5, 40, 400, 310}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(QZTradeCardLogic::rightAnchored(
                      c.frame, QZTradeCardLogic::ticketLayoutSize(c.layout, c.conditionForm)),
                  c.expected);
    }
}

TEST(QZTradeCardLinks, QuoteResizeKeepsTheHeightOfResizableStylesExceptInTheHongKongCard)
{
    struct Case
    {
        const char *what;
        qint64 card;
        QRectF frame;
        qint64 style;
        QSizeF size;
        QRectF expected;
        bool zoom;
    };
    // The left edge follows the tickets' rule: 20 + 540 - 360 = 200. Styles 0 and 4 may be zoomed
    // by hand, so the frame's current height is kept, except in the Hong Kong card when nothing is
    // clamped: there style 4 takes the new 600. Styles 1 and 2 take the new height in each case
    // here, clamped or not, and turn zooming off.
    const Case cases[] = {
        {"HK, style 4", 0, {20, 10, 540, 430}, 4, {360, 600}, {200, 10, 360, 600}, true},
        {"US, style 4", 1, {20, 10, 540, 430}, 4, {360, 600}, {200, 10, 360, 430}, true},
        {"custom, style 0", 2, {20, 10, 360, 430}, 0, {540, 430}, {5, 10, 540, 430}, true},
        // Clamped at the left: every card keeps its height.
        {"HK, style 4, clamped", 0, {0, 10, 300, 700}, 4, {360, 600}, {5, 10, 360, 700}, true},
        {"US, style 2, 10 levels", 1, {20, 10, 540, 430}, 2, {360, 548}, {200, 10, 360, 548}, false},
        {"HK, style 1, clamped", 0, {0, 10, 360, 348}, 1, {540, 430}, {5, 10, 540, 430}, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const auto r = QZTradeCardLogic(c.card).quoteResize(c.frame, c.style, c.size);
        EXPECT_EQ(r.frame, c.expected);
        EXPECT_EQ(r.allowZoom, c.zoom);
    }
}

TEST(QZTradeCardLinks, TicketsAndOrdersPanelsAreFoundByMarketInPanelOrder)
{
    // Markets are mixed on purpose: the US tickets sit at 0 and 3 around a Hong Kong one, and the
    // first orders panel is not the US one, so a search by kind alone would give 1 instead of 4.
    QZTradeCardLogic card = linksCard(1, {{LinkKinds::kTicket, 2},
                                          {LinkKinds::kOrders, 0},
                                          {LinkKinds::kTicket, 0},
                                          {LinkKinds::kTicket, 2},
                                          {LinkKinds::kOrders, 2}});
    EXPECT_EQ(card.ticketsOf(2), (QList<int>{0, 3}));
    EXPECT_EQ(card.ticketsOf(0), (QList<int>{2}));
    EXPECT_TRUE(card.ticketsOf(1).isEmpty());
    EXPECT_EQ(card.firstOf(LinkKinds::kOrders, 2), 4);
    EXPECT_EQ(card.firstOf(LinkKinds::kOrders, 3), -1);
    EXPECT_EQ(QZTradeCardLogic::marketOf(QZStockItem::itemWithCode("AAPL", "Apple", "20000")), 2);
    EXPECT_EQ(QZTradeCardLogic::marketOf(QZStockItem::itemWithCode("00700.HK", "x", "10000")), 0);
    // These are the tool bar's numbers for the same panels: 3 and 7 open the first button of the
    // Hong Kong and US groups, 6 and 10 the last.
    EXPECT_EQ(QZTradeCardLogic::ticketModule(2), 7);
    EXPECT_EQ(QZTradeCardLogic::ticketModule(0), 3);
    EXPECT_EQ(QZTradeCardLogic::ordersModule(2), 10);
    EXPECT_EQ(QZTradeCardLogic::ordersModule(0), 6);
}
