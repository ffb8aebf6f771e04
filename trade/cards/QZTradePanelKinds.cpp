/*
 * Holds the rules that tell panel kinds and cards apart, as pure functions over constants with no
 * state that changes. A module number becomes a class, a market and a centred frame; a class and a
 * card become resize limits; a card becomes a set of behaviour flags. The fund height is worked
 * out first by moduleFundHeight and then handed to module, which only places it.
 */
#include "trade/cards/QZTradePanelKinds.h"

#include "common/QZKeyValueConversion.h"

const QString QZTradePanelKinds::kWatchlist = QStringLiteral("QZFasterOptionalVC");
const QString QZTradePanelKinds::kChart = QStringLiteral("QZTradeChartsVC");
const QString QZTradePanelKinds::kQuote = QStringLiteral("QZQuoteVC");
const QString QZTradePanelKinds::kTicket = QStringLiteral("QZBuyAndSellTradeVC");
const QString QZTradePanelKinds::kFunds = QStringLiteral("QZAccountInfoVC");
const QString QZTradePanelKinds::kPositions = QStringLiteral("QZAccountsListView");
const QString QZTradePanelKinds::kOrders = QStringLiteral("QZOrderListVC");

// The match is exact and case-sensitive. A new kind has to be added here, in limits and in the
// factory's branches alike.
bool QZTradePanelKinds::isKnownClass(const QString &c)
{
    return c == kWatchlist || c == kChart || c == kQuote || c == kTicket || c == kFunds ||
           c == kPositions || c == kOrders;
}

std::optional<QZTradePanelKinds::Module> QZTradePanelKinds::module(qint64 module,
                                                                   const QSizeF &area,
                                                                   double fundHeight)
{
    if (module < 0 || module > 10)
        return std::nullopt;
    struct Row
    {
        // Points at the shared constants, so building the table copies no strings.
        const QString *className;
        double dx, dy, w, h;
    };
    // Modules 3 to 6 and 7 to 10 are the same kinds in the two markets.
    const double fh = fundHeight;
    // Offsets run from the centre of the area to the frame's origin. The funds row takes half of
    // its own height, which keeps it vertically centred at 90 as well as at 140.
    const Row rows[] = {
        {&kWatchlist, -110, -305, 220, 704}, {&kChart, -180, -137.5, 360, 275},
        {&kQuote, -270, -215, 540, 430},     {&kTicket, -90, -137.5, 180, 275},
        {&kFunds, -390, -fh / 2, 480, fh},   {&kPositions, -390, -150, 480, 268},
        {&kOrders, -390, -150, 480, 300},
    };
    // Module 8 reads row 4, the funds row, just as module 4 does; only the market differs, 2
    // against 0.
    const Row &r = rows[module <= 6 ? module : module - 4];
    Module m;
    m.className = *r.className;
    m.marketType = module >= 7 ? 2 : 0;
    // Module 1 in an area of 1000 x 800 lands at (320, 262.5) with 360 x 275. An area smaller than
    // the frame gives a negative origin, which is not clamped.
    m.frame = QRectF(area.width() / 2 + r.dx, area.height() / 2 + r.dy, r.w, r.h);
    return m;
}

bool QZTradePanelKinds::isMargin(const QString &marginStatus)
{
    // Any non-zero number counts, a negative one too.
    return QZKeyValueConversion::int64FromText(marginStatus) != 0;
}

double QZTradePanelKinds::moduleFundHeight(Card card, qint64 module, const Margins &margins)
{
    bool margin = false;
    switch (card) {
    case Card::HongKong:
    case Card::Custom:
        // With only the US flag set, module 4 is 90 high in the Hong Kong card but 140 in the US
        // card, which looks at both flags.
        margin = module == 8 ? margins.us : margins.hk;
        break;
    case Card::US:
        margin = margins.hk || margins.us;
        break;
    }
    return margin ? kMarginFundHeight : kFundHeight;
}

QZTradePanelKinds::Limits QZTradePanelKinds::limits(const QString &c, Card card)
{
    // Stands for no practical upper bound on a side.
    const double u = 3.4028234663852886e38;
    if (c == kWatchlist)
        return {false, {220, 430}, {300, u}};
    if (c == kChart)
        return {true, {360, 275}, {720, 550}};
    if (c == kQuote)
        return {card != Card::Custom, {540, 430}, {540, u}};
    if (c == kTicket) {
        // Default QSizeF values are -1 x -1, invalid rather than zero, so they mean that no size
        // is set. Elsewhere equal minimum and maximum pin the ticket.
        if (card == Card::Custom)
            return {false, {}, {}};
        return {false, {180, 275}, {180, 275}};
    }
    if (c == kFunds)
        return {true, {480, 140}, {u, 140}};
    if (c == kPositions || c == kOrders)
        return {true, {480, 300}, {u, u}};
    return {};
}

QSizeF QZTradePanelKinds::ticketSize(qint64 panelStyle)
{
    return panelStyle == 0 ? QSizeF(180, 275) : QSizeF(400, 310);
}

// The quote and the ticket are in neither list, so no card lays them out again through this flag.
bool QZTradePanelKinds::Traits::relayoutOnResize(const QString &c) const
{
    if (card == Card::HongKong)
        return c == kWatchlist || c == kChart || c == kPositions || c == kOrders || c == kFunds;
    return c == kChart || c == kPositions;
}

QZTradePanelKinds::Traits QZTradePanelKinds::traits(Card card)
{
    const bool hk = card == Card::HongKong;
    const bool custom = card == Card::Custom;
    // Zeroed first, so a flag added to the struct but not assigned here reads false in all three
    // cards.
    Traits t{};
    // relayoutOnResize reads this field, so a Traits value needs it set to answer for the right
    // card.
    t.card = card;
    t.hasTradeDelegate = !custom;
    t.keepsNegativeStyle = hk;
    t.ticketRefreshesBalance = hk;
    t.positionsNeedUnlock = !custom;
    t.lev2ScrollOnlyWithoutRight = hk;
    t.cutsColumnsToSix = !hk;
    t.fullStepAtInterval = !custom;
    t.referenceIsCanvas = !custom;
    t.ticketTakesJump = !custom;
    t.positionKeepsUnknownCode = hk;
    t.positionFollows = hk;
    t.quoteTakesHeight = hk;
    t.watchlistSkipsSameStock = custom;
    t.watchlistDealCardMarket = !custom;
    t.newChartIsSource = card == Card::US;
    return t;
}
