/*
 * Checks the trade card rules that need no window. Stored entries made by the two helpers below go
 * through buildPlan, which turns them into panel frames and stocks, while other tests drive a
 * card's slots and refresh counter directly or query the fixed rules of each panel kind. Rules
 * with many cases are tables run in one loop, so a new case is a new row. Each test builds its own
 * data and depends on no other.
 */
#include "trade/cards/QZTradeCardLogic.h"

#include <gtest/gtest.h>

namespace {

using CardKinds = QZTradePanelKinds;

// The default of -1 means no selected panel, the same value storedSelection returns for an index
// out of range.
QVariantMap cardLogicEntry(const QVariantList &control, int selectIndex = -1)
{
    return {{"selectIndex", selectIndex}, {"control", control}};
}

// The order of the elements is the stored format: class name, frame, stock, market, style. The
// market is fixed at 0 here.
QVariantList cardLogicPanel(const QString &className, const QVariantList &frame, qint64 style = 0)
{
    return {className, frame, QVariantMap{{"code", "00700.HK"}, {"name", "x"}, {"dataType", "10000"}},
            0, style};
}

} // namespace

TEST(QZTradeCardLogic, AnEmptyEntryOrAShortPanelBuildsNothing)
{
    EXPECT_TRUE(QZTradeCardLogic::buildPlan({}, false).isEmpty());
    EXPECT_TRUE(QZTradeCardLogic::buildPlan(cardLogicEntry({}), false).isEmpty());
    // One panel ends after its frame and the other has only three frame numbers; each is skipped
    // without a placement.
    const QVariantList shortPanel{"QZQuoteVC", QVariantList{1, 2, 3, 4}};
    const QVariantList shortFrame = cardLogicPanel("QZQuoteVC", {1, 2, 3});
    EXPECT_TRUE(QZTradeCardLogic::buildPlan(cardLogicEntry({shortPanel, shortFrame}), false).isEmpty());
}

TEST(QZTradeCardLogic, TheKindsSetTheirOwnSizesAndFractionsAreDropped)
{
    struct Case
    {
        const char *what;
        QVariantList panel;
        bool anyMargin;
        QRect expected;
    };
    // A ticket takes its size from its style. One saved at the widened size of that style keeps
    // its right edge: 288 + 400 - 180 = 508 for style 0, 248 + 440 - 400 = 288 for style 1. The
    // other ticket rows keep x at 10. Fractions are cut, not rounded, so 360.99 becomes 360.
    const Case cases[] = {
        {"ticket, style 1", cardLogicPanel(CardKinds::kTicket, {10, 20, 250, 250}, 1), false,
         QRect(10, 20, 400, 310)},
        {"ticket, style 0", cardLogicPanel(CardKinds::kTicket, {10, 20, 250, 250}, 0), false,
         QRect(10, 20, 180, 275)},
        // Saved while the condition-order form widened it to the left.
        {"ticket, style 0, widened", cardLogicPanel(CardKinds::kTicket, {288, 20, 400, 275}, 0),
         false, QRect(508, 20, 180, 275)},
        {"ticket, style 1, widened", cardLogicPanel(CardKinds::kTicket, {248, 20, 440, 310}, 1),
         false, QRect(288, 20, 400, 310)},
        {"ticket, widened from the left edge",
         cardLogicPanel(CardKinds::kTicket, {5, 20, 400, 275}, 0), false, QRect(225, 20, 180, 275)},
        {"ticket, style 1 at the widened size of style 0",
         cardLogicPanel(CardKinds::kTicket, {10, 20, 400, 275}, 1), false, QRect(10, 20, 400, 310)},
        {"funds, no margin", cardLogicPanel(CardKinds::kFunds, {762, 5, 480, 140}), false,
         QRect(762, 5, 480, 90)},
        {"funds, margin", cardLogicPanel(CardKinds::kFunds, {762, 5, 480, 90}), true,
         QRect(762, 5, 480, 140)},
        {"fractions", cardLogicPanel(CardKinds::kChart, {10.9, 20.5, 360.99, 275.2}), false,
         QRect(10, 20, 360, 275)},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // The explicit QVariant makes the panel one element of the control list; bare braces
        // around a single QVariantList may be taken as a copy of it.
        const auto plan = QZTradeCardLogic::buildPlan(cardLogicEntry({QVariant(c.panel)}), c.anyMargin);
        ASSERT_EQ(plan.size(), 1);
        EXPECT_EQ(plan[0].frame, c.expected);
    }
}

TEST(QZTradeCardLogic, SelectionAndRemovalKeepPositionsAsIdentifiers)
{
    QZTradeCardLogic card(0);
    const int a = card.slots().size();
    card.append(CardKinds::kWatchlist, 0);
    card.append(CardKinds::kChart, 0);
    card.append(CardKinds::kQuote, 0);
    EXPECT_EQ(a, 0);
    // A key stays with its slot, while the index, which is also the identifier text, drops from 2
    // to 1 when an earlier slot goes.
    const int quoteKey = card.slots()[2].key;
    card.remove(1); // the second of three
    ASSERT_EQ(card.count(), 2);
    EXPECT_EQ(card.indexOfKey(quoteKey), 1);
    EXPECT_EQ(QZTradeCardLogic::identifier(card.indexOfKey(quoteKey)), "1");
    // Selecting moves the slot to the end, so the watchlist goes from index 0 to 1 and indexes
    // read earlier may name another panel.
    card.select(0);
    EXPECT_EQ(card.slots().last().className, CardKinds::kWatchlist);
    EXPECT_EQ(card.selectedIndex(), 1);
    // With 2 panels, a stored index of 3 is out of range and becomes -1, while 1 is the last valid
    // index.
    EXPECT_EQ(QZTradeCardLogic::storedSelection(cardLogicEntry({}, 3), 2), -1);
    EXPECT_EQ(QZTradeCardLogic::storedSelection(cardLogicEntry({}, 1), 2), 1);
}

TEST(QZTradeCardLogic, RefRateWrapsAtTheIntervalPerCard)
{
    const auto seen = [](qint64 tag, qint64 n, int passes) {
        QZTradeCardLogic card(tag);
        QList<int> out;
        for (int i = 0; i < passes; ++i) {
            out.append(card.refRate());
            card.stepRefRate(n);
        }
        return out;
    };
    // A step adds 3. Card 0 wraps once the counter has reached the interval, so 0 follows 30; card
    // 2 wraps only after passing it, so 33 comes first. An interval of 0 holds the counter at 0.
    EXPECT_EQ(seen(0, 30, 12), (QList<int>{0, 3, 6, 9, 12, 15, 18, 21, 24, 27, 30, 0}));
    EXPECT_EQ(seen(2, 30, 13), (QList<int>{0, 3, 6, 9, 12, 15, 18, 21, 24, 27, 30, 33, 0}));
    EXPECT_EQ(seen(0, 0, 3), (QList<int>{0, 0, 0}));
}

// The result is a bit mask, so one pass can ask for several reloads. Hong Kong funds, positions
// and orders run their full query only with the counter at 0 or at the interval of 30; in between,
// positions just re-price and orders refresh only the condition orders. Those kinds are not
// throttled for market 2.
TEST(QZTradeCardLogic, ReloadTablePerKindAndCard)
{
    using L = QZTradeCardLogic;
    struct Case
    {
        const char *what;
        qint64 card;
        QString className;
        qint64 market;
        qint32 refRate;
        bool unlocked;
        unsigned expected;
    };
    // A full query re-prices on its own answer.
    const unsigned positions = L::kRefreshPositions;
    // The locked rows use counter 0, where the throttle lets a full query through, so the lock
    // alone empties the Hong Kong card's result; the custom card queries even when locked.
    const Case cases[] = {
        {"watchlist", 1, CardKinds::kWatchlist, 0, 3, true, L::kRefreshAllStock},
        {"chart", 2, CardKinds::kChart, 0, 3, true, L::kRefreshChartsData},
        {"quote", 0, CardKinds::kQuote, 0, 3, false, L::kRefreshQuoteData},
        {"HK ticket", 0, CardKinds::kTicket, 0, 3, true, L::kRefreshEnableBalance},
        {"US card ticket", 1, CardKinds::kTicket, 2, 3, true, 0},
        {"HK funds throttled", 0, CardKinds::kFunds, 0, 3, true, 0},
        {"HK funds at 0", 0, CardKinds::kFunds, 0, 0, true, L::kRefreshFunds},
        {"HK funds at the interval", 0, CardKinds::kFunds, 0, 30, true, L::kRefreshFunds},
        {"US funds never throttled", 0, CardKinds::kFunds, 2, 3, true, L::kRefreshFunds},
        {"positions locked, HK card", 0, CardKinds::kPositions, 0, 0, false, 0},
        {"positions locked, custom card", 2, CardKinds::kPositions, 0, 0, false, positions},
        {"positions throttled", 1, CardKinds::kPositions, 0, 6, true, L::kRepricePositions},
        {"positions full, HK card", 0, CardKinds::kPositions, 0, 0, true, positions},
        {"positions, US card", 1, CardKinds::kPositions, 2, 6, true, positions},
        {"HK orders throttled", 0, CardKinds::kOrders, 0, 6, true, L::kRefreshConditionOrders},
        {"HK orders full", 0, CardKinds::kOrders, 0, 0, true,
         L::kRefreshOrderList | L::kRefreshConditionOrders},
        {"US orders", 0, CardKinds::kOrders, 2, 6, true, L::kRefreshOrderList},
        {"unknown", 0, "Nope", 0, 0, true, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        QZTradeCardLogic card(c.card);
        card.setRefRate(c.refRate);
        EXPECT_EQ(card.reloadActions(c.className, c.market, 30, c.unlocked), c.expected);
    }
}

TEST(QZTradePanelKinds, ModuleFramesInTheReferenceArea)
{
    struct Case
    {
        qint64 module;
        double fundHeight;
        const QString *className;
        qint64 market;
        QRectF frame;
    };
    const QSizeF area(1000, 800);
    // Chart and ticket are centred, as in (1000 - 360) / 2 = 320. The 480 wide panels sit 150 left
    // of centre, 260 - 150 = 110. Funds are centred by the height passed in, (800 - 140) / 2 =
    // 330, but positions, 268 high, start at 250 like the 300 high orders.
    const Case cases[] = {
        {0, 90, &CardKinds::kWatchlist, 0, QRectF(390, 95, 220, 704)},
        {1, 90, &CardKinds::kChart, 0, QRectF(320, 262.5, 360, 275)},
        {4, 90, &CardKinds::kFunds, 0, QRectF(110, 355, 480, 90)},
        {8, 140, &CardKinds::kFunds, 2, QRectF(110, 330, 480, 140)},
        {5, 90, &CardKinds::kPositions, 0, QRectF(110, 250, 480, 268)},
        {6, 90, &CardKinds::kOrders, 0, QRectF(110, 250, 480, 300)},
        {10, 90, &CardKinds::kOrders, 2, QRectF(110, 250, 480, 300)},
        {7, 90, &CardKinds::kTicket, 2, QRectF(410, 262.5, 180, 275)},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.module);
        const auto m = CardKinds::module(c.module, area, c.fundHeight);
        ASSERT_TRUE(m);
        EXPECT_EQ(m->className, *c.className);
        EXPECT_EQ(m->marketType, c.market);
        EXPECT_EQ(m->frame, c.frame);
    }
    EXPECT_FALSE(CardKinds::module(-1, area, 90));
    EXPECT_FALSE(CardKinds::module(11, area, 90));
}

// Margin gives 140, otherwise 90. The Hong Kong and custom cards check the account of the module's
// own market, Hong Kong for 4 and US for 8. On the US card either account is enough, so module 8
// gets 140 from Hong Kong margin alone.
TEST(QZTradePanelKinds, FundHeightOfANewPanelPerCard)
{
    using C = CardKinds::Card;
    struct Case
    {
        C card;
        qint64 module;
        bool hk, us;
        double h;
    };
    const Case cases[] = {
        {C::HongKong, 4, false, true, 90}, {C::HongKong, 8, false, true, 140},
        {C::US, 4, false, true, 140},      {C::US, 8, true, false, 140},
        {C::US, 8, false, false, 90},      {C::Custom, 4, true, false, 140},
        {C::Custom, 8, true, false, 90},
    };
    for (const Case &c : cases)
        EXPECT_EQ(CardKinds::moduleFundHeight(c.card, c.module, {c.hk, c.us}), c.h);
    EXPECT_TRUE(CardKinds::isMargin("1"));
    EXPECT_FALSE(CardKinds::isMargin(""));
    EXPECT_FALSE(CardKinds::isMargin("0"));
}

TEST(QZTradePanelKinds, LimitsPerKindAndCard)
{
    using C = CardKinds::Card;
    const double u = 3.4028234663852886e38;
    struct Case
    {
        const QString *className;
        C card;
        bool zoom;
        QSizeF min, max;
    };
    // Equal minimum and maximum values fix a side, such as the quote's width of 540. Empty braces
    // give a default QSizeF, which is -1 by -1 and not 0 by 0.
    const Case cases[] = {
        {&CardKinds::kWatchlist, C::HongKong, false, {220, 430}, {300, u}},
        {&CardKinds::kChart, C::Custom, true, {360, 275}, {720, 550}},
        {&CardKinds::kQuote, C::US, true, {540, 430}, {540, u}},
        {&CardKinds::kQuote, C::Custom, false, {540, 430}, {540, u}},
        {&CardKinds::kTicket, C::HongKong, false, {180, 275}, {180, 275}},
        {&CardKinds::kTicket, C::Custom, false, {}, {}},
        {&CardKinds::kFunds, C::US, true, {480, 140}, {u, 140}},
        {&CardKinds::kPositions, C::HongKong, true, {480, 300}, {u, u}},
        {&CardKinds::kOrders, C::Custom, true, {480, 300}, {u, u}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.className->toStdString());
        const auto l = CardKinds::limits(*c.className, c.card);
        EXPECT_EQ(l.allowZoom, c.zoom);
        EXPECT_EQ(l.minSize, c.min);
        EXPECT_EQ(l.maxSize, c.max);
    }
}

// The stored layouts give every panel the Hong Kong default stock; a US
// chart or quote card opens on a US stock, a stored US stock stays, and the
// Hong Kong panels keep theirs.
TEST(QZTradeCardLogic, USChartsAndQuoteCardsNeverOpenOnAHongKongStock)
{
    const auto panel = [](const QString &className, qint64 market, const char *code,
                          const char *dataType) {
        return QVariantList{className, QVariantList{0, 0, 300, 300},
                            QVariantMap{{"code", code}, {"name", "x"}, {"dataType", dataType}},
                            market, 0};
    };
    const QList<QZTradeCardLogic::Placement> plan = QZTradeCardLogic::buildPlan(
        cardLogicEntry({panel(CardKinds::kChart, 2, "00700.HK", "10000"),
                        panel(CardKinds::kQuote, 2, "00700.HK", "10000"),
                        panel(CardKinds::kQuote, 2, "TSLA", "20000"),
                        panel(CardKinds::kChart, 0, "00700.HK", "10000")}),
        false);
    ASSERT_EQ(plan.size(), 4);
    // Both panels pair market 2 with a Hong Kong code, and that mismatch is what brings in the
    // default US stock.
    for (int i : {0, 1}) {
        EXPECT_EQ(QZTradeCardLogic::marketOf(plan.at(i).stock), 2) << i;
        EXPECT_EQ(plan.at(i).stock.securityCode(),
                  QZTradeCardLogic::defaultUsStock().securityCode());
    }
    EXPECT_EQ(plan.at(2).stock.securityCode(), "TSLA");
    EXPECT_EQ(plan.at(3).stock.securityCode(), "00700.HK");
}
