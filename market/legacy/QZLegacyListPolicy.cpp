/*
 * Builds one policy value per older list screen, for the shared list code to read. Apart from
 * base(), there are three starting points: mainBoard() for the boards, hsiIndex() for the index
 * screens and marketAll() for the watchlists. The other factories copy one of these, directly or
 * through a relative, and override what differs, so a field changed in a starting point reaches
 * the screens derived from it unless they set it themselves. The factories return by value and
 * share no state.
 */
#include "market/legacy/QZLegacyListPolicy.h"

#include "PBEnvelope.pb.h"

namespace {

using Policy = QZLegacyListPolicy;

} // namespace

// Keeps the header's defaults as they are: request number 0, rows sorted locally and no row menu.
QZLegacyListPolicy QZLegacyListPolicy::base() { return {}; }

// gem, allStocks, etf, connect and nasdaq copy this value, and nasdaq passes it on to the other US
// boards. Check their overrides before changing a field here.
QZLegacyListPolicy QZLegacyListPolicy::mainBoard()
{
    Policy p;
    p.screen = Screen::MainBoard;
    p.requestNumber = HqPublicQueryMainListRequestMsgType;
    p.secondMenu = QStringLiteral("2");
    p.serverSort = true;
    p.rowMenu = RowMenu::Board;
    p.level2Reaction = Level2Reaction::RequestList;
    return p;
}

QZLegacyListPolicy QZLegacyListPolicy::gem()
{
    Policy p = mainBoard();
    p.screen = Screen::Gem;
    p.requestNumber = HqPublicQueryGemListRequestMsgType;
    p.secondMenu = QStringLiteral("3");
    return p;
}

QZLegacyListPolicy QZLegacyListPolicy::allStocks()
{
    Policy p = mainBoard();
    p.screen = Screen::AllStocks;
    p.requestNumber = HqPublicQueryAllListRequestMsgType;
    // usAllStocks() sends the same request number with list type "2"; the list type tells the two
    // apart.
    p.listType = QStringLiteral("1");
    p.secondMenu = QStringLiteral("1");
    p.programSortBySortPath = true;
    p.sortAnswerSelectsFirstRow = true;
    p.removalIcon = false;
    return p;
}

QZLegacyListPolicy QZLegacyListPolicy::etf()
{
    Policy p = mainBoard();
    p.screen = Screen::Etf;
    p.requestNumber = HqPublicQueryHKETFBlockRequestMsgType;
    p.secondMenu = QStringLiteral("5");
    // Opens on the largest highAndLowLimited first, where the inherited defaults would give
    // securityCode ascending.
    p.defaultKey = QStringLiteral("highAndLowLimited");
    p.defaultOrder = QStringLiteral("DESC");
    p.basicHeaderSortIsPlain = true;
    p.programSortBySortPath = true;
    p.sortAnswerSelectsFirstRow = true;
    p.basicQuoteRefresh = false;
    p.manualRefreshReloadsList = true;
    p.refreshOnAppearWithoutLevel2 = false;
    p.isETF = true;
    p.redraw = Redraw::Visible;
    return p;
}

QZLegacyListPolicy QZLegacyListPolicy::connect()
{
    Policy p = mainBoard();
    p.screen = Screen::Connect;
    p.requestNumber = HqPublicQuerySecurityConnRequestMsgType;
    // allStocks() and zxHkMarket() also use "1", so the second menu alone does not identify a
    // screen.
    p.secondMenu = QStringLiteral("1");
    p.programSortBySortPath = true;
    p.sortAnswerSelectsFirstRow = true;
    p.removalIcon = false;
    return p;
}

QZLegacyListPolicy QZLegacyListPolicy::hsiIndex()
{
    // Starts from the defaults, not from mainBoard(), so rows sort locally and a change of the
    // Level-2 right asks nothing.
    Policy p;
    p.screen = Screen::Index;
    p.requestNumber = HqPublicQueryIndexConxRequestMsgType;
    p.indexCode = QStringLiteral("HSI.HK");
    p.merge = Merge::FirstMatchFresh;
    p.redraw = Redraw::Visible;
    p.rowMenu = RowMenu::Index;
    p.refreshOnAppearWithoutLevel2 = false;
    return p;
}

QZLegacyListPolicy QZLegacyListPolicy::hsceiIndex()
{
    Policy p = hsiIndex();
    p.indexCode = QStringLiteral("HSCEI.HK");
    return p;
}

QZLegacyListPolicy QZLegacyListPolicy::marketAll()
{
    Policy p;
    p.screen = Screen::Watchlist;
    p.secondMenu = QStringLiteral("0");
    p.isOptionalView = true;
    p.uploadsOrderAfterDrag = true;
    p.merge = Merge::AllMatchesWithDataType;
    p.redraw = Redraw::Visible;
    p.rowMenu = RowMenu::Watchlist;
    p.level2Reaction = Level2Reaction::RefreshQuotes;
    p.firstAppearOpensFirstItem = true;
    p.disappearResetsFirstIn = true;
    // Takes effect only together with a visible-rows redraw: mergeWatchlistDetail clears isFirstIn
    // in that branch alone.
    p.answerClearsFirstIn = true;
    return p;
}

QZLegacyListPolicy QZLegacyListPolicy::zxHkMarket()
{
    Policy p = marketAll();
    p.watchlistMarket = WatchlistMarket::HongKong;
    p.secondMenu = QStringLiteral("1");
    p.uploadsOrderAfterDrag = false;
    // The rows are still replaced on every build; canReload decides only whether the build also
    // redraws and asks quotes.
    p.listBuild = ListBuild::OnCanReload;
    p.basicTick = BasicTick::IndexPlain;
    p.manualRefreshIsBmp = true;
    p.firstAnswerIgnoresScroll = true;
    p.refreshOnAppearWithoutLevel2 = false;
    p.firstAppearOpensFirstItem = false;
    p.loadOpensFirstItem = true;
    // On this screen isFirstIn ends in the answer callback instead, through
    // firstAnswerIgnoresScroll.
    p.answerClearsFirstIn = false;
    return p;
}

QZLegacyListPolicy QZLegacyListPolicy::nasdaq()
{
    Policy p = mainBoard();
    p.screen = Screen::UsExchange;
    p.requestNumber = HqPublicQueryUsMarketBlockRequestMsgType;
    p.marketType = QStringLiteral("1");
    // Drops the "2" inherited from mainBoard(); an inherited value that does not apply has to be
    // cleared explicitly.
    p.secondMenu.clear();
    p.isUSAView = true;
    p.pagesForEveryMember = true;
    p.blankColumnSorts = true;
    p.refreshOnAppearWithoutLevel2 = false;
    p.redraw = Redraw::Visible;
    p.level2Reaction = Level2Reaction::Nothing;
    return p;
}

QZLegacyListPolicy QZLegacyListPolicy::nyse()
{
    Policy p = nasdaq();
    p.marketType = QStringLiteral("2");
    return p;
}

QZLegacyListPolicy QZLegacyListPolicy::amex()
{
    Policy p = nasdaq();
    p.marketType = QStringLiteral("3");
    return p;
}

QZLegacyListPolicy QZLegacyListPolicy::ccs()
{
    Policy p = nasdaq();
    p.screen = Screen::UsChinese;
    p.requestNumber = HqPublicQueryChinaConceptRequestMsgType;
    // Without this the "1" of nasdaq() would stay in the policy.
    p.marketType.clear();
    return p;
}

QZLegacyListPolicy QZLegacyListPolicy::usAllStocks()
{
    Policy p = nasdaq();
    p.screen = Screen::AllStocks;
    p.requestNumber = HqPublicQueryAllListRequestMsgType;
    p.marketType.clear();
    p.listType = QStringLiteral("2");
    // The "__sort" path of the Hong Kong all-stocks board.
    p.programSortBySortPath = allStocks().programSortBySortPath;
    // Read from allStocks() instead of written out, so a change there reaches this screen and,
    // through it, usEtf().
    p.sortAnswerSelectsFirstRow = allStocks().sortAnswerSelectsFirstRow;
    return p;
}

QZLegacyListPolicy QZLegacyListPolicy::usEtf()
{
    Policy p = usAllStocks();
    p.screen = Screen::UsEtf;
    p.requestNumber = HqPublicQueryUsETFBlockRequestMsgType;
    // A list type that is not empty goes out with every request, so the inherited "2" has to go.
    p.listType.clear();
    p.etfCode = QString();
    p.etfType = QStringLiteral("0");
    p.renamesListingDate = false;
    p.isETF = true;
    return p;
}

QZLegacyListPolicy QZLegacyListPolicy::zxUSMarket()
{
    Policy p = marketAll();
    p.watchlistMarket = WatchlistMarket::US;
    p.secondMenu = QStringLiteral("2");
    p.isUSAView = true;
    p.uploadsOrderAfterDrag = false;
    p.redraw = Redraw::Whole;
    p.listBuild = ListBuild::OnFirstIn;
    p.basicTick = BasicTick::AllRows;
    // watchlistManualRefresh() returns at once on this screen, and moveToFirst() falls back to the
    // ordinary refresh.
    p.hasManualRefresh = false;
    p.level2Reaction = Level2Reaction::Nothing;
    p.refreshOnAppearWithoutLevel2 = false;
    p.firstAppearOpensFirstItem = false;
    p.loadOpensFirstItem = true;
    p.disappearResetsFirstIn = false;
    p.answerClearsFirstIn = false;
    return p;
}
