/*
 * Drives whole cards the way a user or a notice does, through a watchlist row, an order book
 * level, a posted position, a style change, a jump or a refresh pass, and compares the panels,
 * their frames and the stored layout. The layout is written to m_memory before a card is made,
 * with one entry per card position, so a custom card at 2 needs two entries ahead of its own.
 * Loops drop their card after each case, because cards share that memory and the notification
 * center. The tests of the code table's arrival build cards by hand, since makeLinksCard waits for
 * the load and then puts its own table in.
 */
#include "tests/trade/cards/QZTradeCardLinksFixture.h"

#include "platform/QZNotificationCenter.h"
#include "session/codetable/QZStockList.h"
#include "session/config/QZClientConfig.h"
#include "session/records/UserTradeModel.h"
#include "uikit/views/QZFlippedView.h"

#include <QCoreApplication>
#include <QThreadPool>

using LinksVCKinds = QZTradePanelKinds;
using qz::test::CardLinksFixture;

namespace {

// Posts what a click in a position list posts. The card under test is not named: whichever card is
// on screen picks the notice up, so a test reaches its card through the center and not by a direct
// call.
void linksPostPosition(const QString &code, qint64 tradeType, qint64 dire)
{
    QZNotificationCenter::defaultCenter()->post(
        "PositionListKey", QVariant(),
        {{"model", QVariant::fromValue(UserTradeModel::itemWithCode(code, "name"))},
         {"TradeType", tradeType},
         {"dire", dire}});
}

} // namespace

// The ticket is first put on the sell side with a stock, so that both effects of the row can be
// seen: it turns to buy, and it loses its stock because a Hong Kong ticket cannot hold AAPL. The
// second chart has to stay on 00700.HK, as a follow pass takes the first of each kind.
TEST_F(CardLinksFixture, AWatchlistRowMovesTheFirstChartQuoteAndTicketOnly)
{
    // A US stock in the Hong Kong card: chart and quote card show it, the
    // HK ticket goes to buy and empties itself.
    *m_memory.value = QVariantList{qz::test::cardTestEntry(
        {qz::test::cardTestPanel(LinksVCKinds::kWatchlist, {0, 0, 220, 704}),
         qz::test::cardTestPanel(LinksVCKinds::kChart, {240, 0, 360, 275}),
         qz::test::cardTestPanel(LinksVCKinds::kChart, {240, 300, 360, 275}),
         qz::test::cardTestPanel(LinksVCKinds::kQuote, {620, 0, 540, 430}),
         qz::test::cardTestPanel(LinksVCKinds::kTicket, {620, 450, 180, 275}, 0, 0)})};
    QZHkTradeVC *card = makeLinksCard<QZHkTradeVC>();
    QZBuyAndSellTradeVC *ticket = linksTicket(card, 4);
    ASSERT_TRUE(ticket);
    ticket->logic().positionListChangeDealDireAction(1, linksHk());
    ASSERT_TRUE(ticket->logic().stockItem());
    ASSERT_FALSE(ticket->isBuy());

    qz::test::tradeWatchlistSelect(linksPanel<QZFasterOptionalVC>(card, 0), linksUs());
    EXPECT_EQ(linksPanel<QZTradeChartsVC>(card, 1)->stockItem().securityCode(), "AAPL");
    EXPECT_EQ(linksPanel<QZTradeChartsVC>(card, 2)->stockItem().securityCode(), "00700.HK");
    EXPECT_EQ(linksPanel<QZQuoteVC>(card, 3)->stockItem().securityCode(), "AAPL");
    EXPECT_TRUE(ticket->isBuy());
    EXPECT_FALSE(ticket->logic().stockItem());
    // The selection saves what chart and quote card show; the emptied
    // ticket leaves its stored stock.
    EXPECT_EQ(linksStoredCode(0, 1), "AAPL");
    EXPECT_EQ(linksStoredCode(0, 2), "00700.HK");
    EXPECT_EQ(linksStoredCode(0, 3), "AAPL");
    EXPECT_EQ(linksStoredCode(0, 4), "00700.HK");
    // The source is used up by the pass; left set, it would steer the next pass, whatever started
    // that one.
    EXPECT_EQ(card->logic().sourceKey(), 0);
}

// The card compares the row's stock with the one it already holds and not with what its panels
// show. That is why the chart, moved to 00700.HK on its own, is not pulled back when AAPL is
// selected again.
TEST_F(CardLinksFixture, ACustomCardFollowsAWatchlistRowOnlyWhenTheStockChanges)
{
    *m_memory.value = QVariantList{qz::test::cardTestEntry({}), qz::test::cardTestEntry({}),
                                   qz::test::cardTestEntry(
                                       {qz::test::cardTestPanel(LinksVCKinds::kWatchlist, {0, 0, 220, 704}),
                                        qz::test::cardTestPanel(LinksVCKinds::kChart, {240, 0, 360, 275})})};
    QZAddTradeCardVC *card = makeLinksCard<QZAddTradeCardVC>(2);
    auto *watchlist = linksPanel<QZFasterOptionalVC>(card, 0);
    auto *chart = linksPanel<QZTradeChartsVC>(card, 1);
    qz::test::tradeWatchlistSelect(watchlist, linksUs());
    EXPECT_EQ(chart->stockItem().securityCode(), "AAPL");
    EXPECT_EQ(card->stockItem().securityCode(), "AAPL");
    // The chart shows another stock meanwhile; the same row again does nothing.
    chart->setStockItem(linksHk());
    qz::test::tradeWatchlistSelect(watchlist, linksUs());
    EXPECT_EQ(chart->stockItem().securityCode(), "00700.HK");
}

TEST_F(CardLinksFixture, AWatchlistClickHighlightsItsFrameAndADealAsksForATicket)
{
    *m_memory.value = QVariantList{qz::test::cardTestEntry(
        {qz::test::cardTestPanel(LinksVCKinds::kWatchlist, {0, 0, 220, 704}),
         qz::test::cardTestPanel(LinksVCKinds::kChart, {240, 0, 360, 275})},
        1)};
    QZHkTradeVC *card = makeLinksCard<QZHkTradeVC>();
    QZSkinThemeManager *skin = QZSkinThemeManager::shareSkinManager();
    // The click changes the stacking and the colours but not the panel order: the watchlist is
    // still at index 0 of dragViewArray afterwards, while the last child of the background view,
    // the topmost one, is now its frame.
    qz::test::tradeWatchlistClick(linksPanel<QZFasterOptionalVC>(card, 0));
    // Highlighted and in front, the selected chart drawn as the others.
    EXPECT_EQ(card->dragViewArray()[0]->bgColor(), skin->colorForName("kTheme_f_high"));
    EXPECT_EQ(card->dragViewArray()[1]->bgColor(), skin->colorForName("kTheme_f_main"));
    EXPECT_EQ(card->bgView()->children().constLast(), card->dragViewArray()[0]);

    // Its trade item: the card's own market, a new HK ticket on the buy side.
    qz::test::tradeWatchlistDeal(linksPanel<QZFasterOptionalVC>(card, 0), linksHk());
    // Two panels were stored and neither was a ticket, so the deal has to create one, which is
    // appended at index 2.
    ASSERT_EQ(card->dragViewArray().size(), 3);
    QZBuyAndSellTradeVC *ticket = linksTicket(card, 2);
    ASSERT_TRUE(ticket);
    EXPECT_EQ(ticket->markType(), 0);
    EXPECT_TRUE(ticket->isBuy());
    EXPECT_EQ(ticket->logic().stockItem()->securityCode(), "00700.HK");
}

// The ticket is looked up by kind and market together. The card starts with a quote card and a
// ticket of the other market (2 - 0 = 2, or 2 - 2 = 0), so the first click must append a third
// panel, and the second click must find that panel again and not add a fourth.
TEST_F(CardLinksFixture, AnOrderBookClickFillsTheTicketOfItsMarketAddingOneOnlyWhenMissing)
{
    struct Case
    {
        const char *what;
        QZStockItem stock;
        qint64 market;
    };
    const Case cases[] = {{"HK level: module 3", linksHk(), 0}, {"US level: module 7", linksUs(), 2}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        *m_memory.value = QVariantList{qz::test::cardTestEntry(
            {qz::test::cardTestPanel(LinksVCKinds::kQuote, {20, 0, 540, 430}),
             // A ticket of the other market is not the one.
             qz::test::cardTestPanel(LinksVCKinds::kTicket, {600, 0, 180, 275}, 2 - c.market, 0)})};
        QZHkTradeVC *card = makeLinksCard<QZHkTradeVC>();
        auto *quote = linksPanel<QZQuoteVC>(card, 0);
        quote->fiveLevelConvenientlyTrade(linksLevel(c.stock, "12.5", "3000", true));
        ASSERT_EQ(card->dragViewArray().size(), 3);
        // The new ticket has to be in the stored layout too: item 0 of a stored panel is its class
        // name and item 3 its market.
        const QVariantList added = m_memory.control(0).value(2).toList();
        EXPECT_EQ(added.value(0).toString(), LinksVCKinds::kTicket);
        EXPECT_EQ(added.value(3).toLongLong(), c.market);
        QZBuyAndSellTradeVC *ticket = linksTicket(card, 2);
        ASSERT_TRUE(ticket);
        EXPECT_EQ(ticket->logic().stockItem()->securityCode(), c.stock.securityCode());
        EXPECT_EQ(ticket->text(QZBuyAndSellTradeFields::kLayoutOne, QZBuyAndSellTradeFields::kPriceField),
                  "12.5");
        // A bid level clicked: the ticket sells into it.
        EXPECT_FALSE(ticket->isBuy());

        // An empty number makes this a click on the price, and isBuyLev false makes it an ask
        // level. The ticket takes the new price and turns back to buy.
        quote->fiveLevelConvenientlyTrade(linksLevel(c.stock, "12.6", "", false));
        EXPECT_EQ(card->dragViewArray().size(), 3);
        EXPECT_EQ(ticket->text(QZBuyAndSellTradeFields::kLayoutOne, QZBuyAndSellTradeFields::kPriceField),
                  "12.6");
        EXPECT_TRUE(ticket->isBuy());
        m_cards.clear();
    }
}

// Tickets and charts follow different rules here. A position sets the side of both tickets of its
// market even when the code is unknown; what happens to their stock then depends on the card. The
// chart moves just in the Hong Kong card and for a known code, which includes TradeType 1, where
// no ticket is involved.
TEST_F(CardLinksFixture, APositionClickSetsEveryTicketOfItsMarketAndMovesChartsOnlyInTheHongKongCard)
{
    struct Case
    {
        const char *what;
        qint64 card;
        QString code;
        qint64 tradeType;
        QString ticketCode; // what both HK tickets hold after
        bool sell;
        QString chartCode;
        int panels;
    };
    const Case cases[] = {
        {"HK card, known code", 0, "00700.HK", 0, "00700.HK", true, "00700.HK", 5},
        {"US card, known code", 1, "00700.HK", 0, "00700.HK", true, "AAPL", 5},
        // The bare code empties the HK tickets; the US card keeps their stock.
        {"HK card, unknown code", 0, "09999.HK", 0, "", true, "AAPL", 5},
        {"US card, unknown code", 1, "09999.HK", 0, "00005.HK", true, "AAPL", 5},
        // No ticket for market 1 or 3, and none is touched.
        {"HK card, TradeType 1", 0, "00700.HK", 1, "00005.HK", false, "00700.HK", 5},
        {"US card, TradeType 3", 1, "00700.HK", 3, "00005.HK", false, "AAPL", 5},
        // A market without a ticket gets one.
        {"HK card, US position", 0, "AAPL", 2, "00005.HK", false, "AAPL", 6},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const QVariantMap entry = qz::test::cardTestEntry({
            qz::test::cardTestPanel(LinksVCKinds::kChart, {0, 0, 360, 275}),
            qz::test::cardTestPanel(LinksVCKinds::kQuote, {400, 0, 540, 430}),
            qz::test::cardTestPanel(LinksVCKinds::kTicket, {0, 300, 180, 275}, 0, 0),
            qz::test::cardTestPanel(LinksVCKinds::kFunds, {0, 600, 480, 90}),
            qz::test::cardTestPanel(LinksVCKinds::kTicket, {200, 300, 180, 275}, 0, 0)});
        *m_memory.value = QVariantList{entry, entry};
        QZTradeCardVC *card = makeLinksCardAt(c.card);
        // The stored panels start on 00700.HK, which is also the code most cases post. Moving the
        // chart to AAPL and the tickets to 00005.HK on the buy side makes a change, or the lack of
        // one, visible.
        linksPanel<QZTradeChartsVC>(card, 0)->setStockItem(linksUs());
        for (int i : {2, 4})
            linksTicket(card, i)->logic().positionListChangeDealDireAction(0, linksHsbc());
        linksPostPosition(c.code, c.tradeType, 1);
        EXPECT_EQ(card->dragViewArray().size(), c.panels);
        for (int i : {2, 4}) {
            QZBuyAndSellTradeVC *ticket = linksTicket(card, i);
            // An emptied ticket has no stock item to read, so it is compared as an empty string,
            // the value the table uses for it.
            EXPECT_EQ(ticket->logic().stockItem() ? ticket->logic().stockItem()->securityCode() : QString(),
                      c.ticketCode);
            EXPECT_EQ(ticket->isBuy(), !c.sell);
        }
        EXPECT_EQ(linksPanel<QZTradeChartsVC>(card, 0)->stockItem().securityCode(), c.chartCode);
        // A card left alive would still be on screen and take the next case's notice as well,
        // writing to the same stored layout.
        m_cards.clear();
    }
}

TEST_F(CardLinksFixture, OnlyTheCardOnScreenTakesAPositionClick)
{
    *m_memory.value = QVariantList{qz::test::cardTestEntry(
        {qz::test::cardTestPanel(LinksVCKinds::kChart, {0, 0, 360, 275})})};
    QZHkTradeVC *card = makeLinksCard<QZHkTradeVC>();
    // Leaving the screen is enough to stop the card from taking the notice, though the object
    // lives on. Without that, two living cards would both act on one click. Once the card appears
    // again, the same notice adds the missing ticket.
    card->lifetime().disappear();
    linksPostPosition("00700.HK", 0, 1);
    EXPECT_EQ(card->dragViewArray().size(), 1);
    card->lifetime().appear();
    linksPostPosition("00700.HK", 0, 1);
    EXPECT_EQ(card->dragViewArray().size(), 2);
}

// One ticket goes through four resizes, each starting from the frame the last one left, so the
// expected numbers build on each other and the steps cannot be reordered. Choosing a layout is
// saved, while showing or hiding the condition form changes the frame on screen alone.
TEST_F(CardLinksFixture, TheTicketsLayoutAndConditionFormResizeItsFrame)
{
    *m_memory.value = QVariantList{qz::test::cardTestEntry(
        {qz::test::cardTestPanel(LinksVCKinds::kTicket, {50, 40, 180, 275}, 0, 0),
         qz::test::cardTestPanel(LinksVCKinds::kChart, {600, 0, 360, 275})})};
    QZHkTradeVC *card = makeLinksCard<QZHkTradeVC>();
    QZBuyAndSellTradeVC *ticket = linksTicket(card, 0);
    QZDragView *frame = card->dragViewArray()[0];
    frame->setFrameRect({50, 40, 300, 275});
    // The right edge is at 50 + 300 = 350, and 350 - 400 = -50 is clamped to 5. From here on the
    // right edge is at 405.
    ticket->placeOrderStyleSelectType(1);
    EXPECT_EQ(frame->frameRect(), QRectF(5, 40, 400, 310));
    // Saved and selected: the ticket is the last panel, its layout stored.
    EXPECT_EQ(card->dragViewArray().last(), frame);
    // Selecting the ticket moves it behind the chart in the list, so its stored index goes from 0
    // to 1, and the selection index has to go with it.
    EXPECT_EQ(m_memory.selectIndex(0), 1);
    const QVariantList stored = m_memory.control(0).value(1).toList();
    EXPECT_EQ(stored.value(0).toString(), LinksVCKinds::kTicket);
    EXPECT_EQ(stored.value(1).toList(), (QVariantList{5.0, 40.0, 400.0, 310.0}));
    EXPECT_EQ(stored.value(4).toLongLong(), 1);
    // The ticket holds no stock yet: the stored one stays.
    EXPECT_EQ(linksStoredCode(0, 1), "00700.HK");
    // The condition form: a resize only, nothing saved; the wider ticket lies
    // above every panel it now covers.
    QZDragView *neighbour = card->dragViewArray().first();
    ASSERT_NE(neighbour, frame);
    const QRectF neighbourWas = neighbour->frameRect();
    // Puts the chart's frame inside the area of the ticket and on top of it. The ticket can then
    // be above it after the resize just because the resize raised it.
    neighbour->setFrameRect({10, 40, 150, 275});
    neighbour->raise();
    // The second argument says whether the form is shown, the third is the layout. In layout 1 the
    // form makes the ticket 440 wide: 405 - 440 = -35 is clamped to 5, so the right edge moves on
    // to 445.
    card->dealOrderDealVC(ticket, 1, 1);
    EXPECT_EQ(frame->frameRect(), QRectF(5, 40, 440, 310));
    // Qt keeps child widgets in stacking order, the last one on top, so a higher index means
    // nearer the front.
    const QObjectList stacking = frame->parentWidget()->children();
    int covered = 0;
    for (QZDragView *other : card->dragViewArray()) {
        if (other != frame && other->geometry().intersects(frame->geometry())) {
            ++covered;
            EXPECT_GT(stacking.indexOf(frame), stacking.indexOf(other));
        }
    }
    // Without an overlapping panel the loop would check nothing and still pass.
    EXPECT_GT(covered, 0);
    neighbour->setFrameRect(neighbourWas);
    // Hidden again, the right edge stays where the wider form put it.
    card->dealOrderDealVC(ticket, 0, 1);
    // 445 - 400 = 45, and not the 5 the ticket had before the form was shown. The stored frame
    // still reads 5, which shows that neither call saved.
    EXPECT_EQ(frame->frameRect(), QRectF(45, 40, 400, 310));
    EXPECT_EQ(m_memory.control(0).value(1).toList().value(1).toList(),
              (QVariantList{5.0, 40.0, 400.0, 310.0}));
    // Back to layout 0: right edge kept.
    ticket->placeOrderStyleSelectType(0);
    // Again from the right edge: 45 + 400 = 445, and 445 - 180 = 265.
    EXPECT_EQ(frame->frameRect(), QRectF(265, 40, 180, 275));
}

TEST_F(CardLinksFixture, AQuoteCardsStyleResizesItsFrameByCard)
{
    struct Case
    {
        const char *what;
        qint64 card;
        qint64 style;
        QRectF expected;
        bool zoom;
    };
    const Case cases[] = {
        {"HK, style 4", 0, 4, {200, 10, 360, 600}, true},
        {"US, style 4", 1, 4, {200, 10, 360, 430}, true},
        {"custom, style 2", 2, 2, {200, 10, 360, 348}, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const QVariantMap entry = qz::test::cardTestEntry(
            {qz::test::cardTestPanel(LinksVCKinds::kQuote, {20, 10, 540, 430})});
        *m_memory.value = QVariantList{entry, entry, entry};
        QZTradeCardVC *card = makeLinksCardAt(c.card);
        // The quote card works out its own size for the style and the card then fits the frame to
        // it. All three cases end 360 wide at 20 + 540 - 360 = 200. The height differs: the US
        // card keeps 430 for style 4, where the Hong Kong card takes 600.
        linksPanel<QZQuoteVC>(card, 0)->InitializeStyleTypeKline(c.style);
        EXPECT_EQ(card->dragViewArray()[0]->frameRect(), c.expected);
        EXPECT_EQ(card->dragViewArray()[0]->allowZoom(), c.zoom);
        m_cards.clear();
    }
}

// The flag has to outlive a jump that found no ticket. The chart still follows that first jump;
// module 3 then adds a Hong Kong ticket, and the second jump fills it and clears the flag.
TEST_F(CardLinksFixture, AJumpWithoutATicketLeavesThePendingFlagForTheNextTicket)
{
    *m_memory.value = QVariantList{qz::test::cardTestEntry(
        {qz::test::cardTestPanel(LinksVCKinds::kChart, {0, 0, 360, 275}),
         qz::test::cardTestPanel(LinksVCKinds::kQuote, {400, 0, 540, 430})})};
    QZHkTradeVC *card = makeLinksCard<QZHkTradeVC>();
    card->setIsJumpDeal(true);
    card->refreshHKJumpTradeData(linksHk());
    EXPECT_EQ(linksPanel<QZTradeChartsVC>(card, 0)->stockItem().securityCode(), "00700.HK");
    EXPECT_TRUE(card->isJumpDeal());
    card->createDesignationModuleView(3);
    card->refreshHKJumpTradeData(linksHsbc());
    EXPECT_FALSE(card->isJumpDeal());
    EXPECT_EQ(linksTicket(card, 2)->logic().stockItem()->securityCode(), "00005.HK");
}

// The counter is read before each pass. A pass adds 3, or sets it to 0 once the interval is
// reached: with 30 the Hong Kong and US cards restart on the pass that sees 30, but the custom
// card goes on to 33, as it restarts only above the interval. An empty interval counts as 0, so
// the counter never leaves 0.
TEST_F(CardLinksFixture, RefreshPassesSeeTheCounterStepByCard)
{
    struct Case
    {
        const char *what;
        qint64 card;
        QString interval;
        QList<int> seen;
    };
    const Case cases[] = {
        {"HK card", 0, "30", {0, 3, 6, 9, 12, 15, 18, 21, 24, 27, 30, 0}},
        {"US card", 1, "30", {0, 3, 6, 9, 12, 15, 18, 21, 24, 27, 30, 0}},
        {"custom card", 2, "30", {0, 3, 6, 9, 12, 15, 18, 21, 24, 27, 30, 33, 0}},
        {"HK card, no interval", 0, "", {0, 0, 0, 0}},
    };
    // The client configuration is shared by the whole process, so the interval in use is kept here
    // and put back at the end of the test.
    const QString saved = QZClientConfig::shareClientConfig()->holdingsRefreshInterval();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        QZClientConfig::shareClientConfig()->setHoldingsRefreshInterval(c.interval);
        *m_memory.value = QVariantList{qz::test::cardTestEntry({}), qz::test::cardTestEntry({}),
                                       qz::test::cardTestEntry({})};
        QZTradeCardVC *card = makeLinksCardAt(c.card);
        QList<int> seen;
        for (qsizetype i = 0; i < c.seen.size(); ++i) {
            seen.append(card->logic().refRate());
            card->refreshTradeData(std::nullopt);
        }
        EXPECT_EQ(seen, c.seen);
        m_cards.clear();
    }
    // A deal notice starts over and refreshes at once: the next tick sees 3.
    QZClientConfig::shareClientConfig()->setHoldingsRefreshInterval("30");
    QZHkTradeVC *card = makeLinksCard<QZHkTradeVC>();
    for (int i = 0; i < 4; ++i)
        card->refreshTradeData(std::nullopt);
    // Four passes have brought the counter to 12. Carrying on would give 15; 3 shows that the
    // notice set it to 0 and then ran a pass.
    QZNotificationCenter::defaultCenter()->post("ClinchaDealNotification");
    EXPECT_EQ(card->logic().refRate(), 3);
    QZClientConfig::shareClientConfig()->setHoldingsRefreshInterval(saved);
}

// Loading takes two steps: a pool thread reads the table, then an event posted to the main thread
// hands it to the card. Waiting for the pool and sending the posted events separately lets the
// test look at the card between the two, when it must show an empty table and not a partial one.
TEST_F(CardLinksFixture, TheCodeTableIsPublishedWholeOnTheMainThread)
{
    const QList<QZSearchStockData> saved = QZStockList::getStcokData();
    // The list is static and would be seen by later tests, so the test replaces it with a single
    // row it can recognise and restores the old one when done.
    QZStockList::setStockesArray({qz::test::cardCodeRow("00700.HK", "腾讯控股", "10000")});
    *m_memory.value = QVariantList{qz::test::cardTestEntry({})};
    auto card = std::make_unique<QZHkTradeVC>(nullptr, m_memory.store());
    card->loadViewIfNeeded();
    QThreadPool::globalInstance()->waitForDone();
    // Read, but not yet handed over: a lookup still misses.
    EXPECT_TRUE(card->logic().stockData().isEmpty());
    QCoreApplication::sendPostedEvents();
    ASSERT_EQ(card->logic().stockData().size(), 1);
    EXPECT_EQ(card->logic().stockData().first().code(), "00700.HK");
    // A card gone before the table arrives takes nothing.
    auto gone = std::make_unique<QZHkTradeVC>(nullptr, m_memory.store());
    gone->loadViewIfNeeded();
    QThreadPool::globalInstance()->waitForDone();
    // The card is destroyed after the read has finished but before its result is delivered.
    // Sending the events next must not reach the deleted card; the check is that the test gets
    // through this without touching it.
    gone.reset();
    QCoreApplication::sendPostedEvents();
    QZStockList::setStockesArray(saved);
}

TEST_F(CardLinksFixture, APositionAskedBeforeTheCodeTableCameIsTakenWhenItComes)
{
    // An alert's sell button opening the trading page for the first time:
    // the card asks for its table as it shows, and the position comes at
    // once. The ticket gets the stock on sell once the table is there,
    // rather than a stock it cannot place.
    const QList<QZSearchStockData> saved = QZStockList::getStcokData();
    QZStockList::setStockesArray({qz::test::cardCodeRow("00700.HK", "腾讯控股", "10000")});
    *m_memory.value = QVariantList{qz::test::cardTestEntry(
        {qz::test::cardTestPanel(LinksVCKinds::kChart, {0, 0, 360, 275}),
         qz::test::cardTestPanel(LinksVCKinds::kTicket, {0, 300, 180, 275}, 0, 0)})};
    struct Case
    {
        const char *what;
        // Whether the card leaves the screen between the notice and the table. If it does, the
        // waiting position is dropped and the ticket and chart keep what they had.
        bool leavesFirst;
        QString ticketCode;
        bool sell;
        QString chartCode;
    };
    const Case cases[] = {
        {"on screen", false, "00700.HK", true, "00700.HK"},
        {"gone from the screen before the table", true, "00005.HK", false, "AAPL"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        auto card = std::make_unique<QZHkTradeVC>(nullptr, m_memory.store());
        card->resize(1300, 900);
        card->show();
        card->lifetime().appear();
        QZBuyAndSellTradeVC *ticket = linksTicket(card.get(), 1);
        ASSERT_TRUE(ticket);
        // Hands the stock to the ticket directly, without a lookup, so it works while the table is
        // still missing. It gives the ticket a known stock on the buy side, to be compared after
        // the position has been taken or dropped.
        ticket->logic().positionListChangeDealDireAction(0, linksHsbc());
        linksPanel<QZTradeChartsVC>(card.get(), 0)->setStockItem(linksUs());
        // At this point the code cannot be looked up yet. Acting at once would hand the ticket a
        // bare code with no data type, and that empties it, so the card has to hold the position
        // until the events below bring the table.
        linksPostPosition("00700.HK", 0, 1);
        if (c.leavesFirst)
            card->lifetime().disappear();
        QThreadPool::globalInstance()->waitForDone();
        QCoreApplication::sendPostedEvents();
        ASSERT_TRUE(ticket->logic().stockItem());
        EXPECT_EQ(ticket->logic().stockItem()->securityCode(), c.ticketCode);
        EXPECT_EQ(ticket->isBuy(), !c.sell);
        EXPECT_EQ(linksPanel<QZTradeChartsVC>(card.get(), 0)->stockItem().securityCode(),
                  c.chartCode);
    }
    QZStockList::setStockesArray(saved);
}
