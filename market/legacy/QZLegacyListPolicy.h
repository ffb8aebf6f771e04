#pragma once

#include <QString>

// What one older list screen does differently from the others on the shared
// core (QZLegacyListLogic). A plain value; each screen installs its own.
struct QZLegacyListPolicy
{
    enum class Screen {
        Base,      // a list without a server: local sort, nothing asked
        MainBoard, // request 49
        Gem,       // 50
        AllStocks, // 10024, listType "1"
        Etf,       // 43
        Connect,   // HK Connect, 10032
        Index,     // an index's constituents, 10008 in one answer
        Watchlist, // the member's watchlist, filtered by market
        UsExchange, // a US exchange, request 56 by marketType
        UsChinese,  // US-listed Chinese companies, 55
        UsEtf,      // US ETFs, 44 by code and type
    };
    // How a quote answer replaces rows.
    enum class Merge {
        AllMatchesKeepSign, // every row of the code, keeping its alert sign
        FirstMatch,
        NeedsDataType, // the first match of code and data type
        FirstMatchFresh, // the first match, the record as it comes
        AllMatchesWithDataType, // every row of the code, records with a data type only
    };
    // What a quote answer redraws.
    enum class Redraw {
        VisibleOrWhole, // Level-2 answers the visible cells, basic ones the table
        Visible,
        Whole,
    };
    enum class ColumnMenu {
        Board,
        SectionBlocks,       // a section screen showing its blocks: 13 items
        SectionConstituents, // a block's stocks: the 24
        UsIndexList,         // the US index list of type 0: 12 items
        UsIndexListExtended, // any other type: those 12, then 12 more
    };
    enum class RowMenu {
        None,
        Board,
        Index, // an index's constituents board: no alert item
        Watchlist,
        SectionBlocks,
        SectionConstituents,
        IndexList, // the indexes themselves: no trade item
        IndexConstituents,
    };
    // Which of the watchlist's securities a watchlist screen lists.
    enum class WatchlistMarket { All, HongKong, US };
    // How a watchlist screen builds its rows from the watchlist.
    enum class ListBuild {
        ThenManualRefresh, // replace, then ask every row's quotes
        OnCanReload,       // replace; redraw and ask only while canReload
        OnFirstIn,         // replace; redraw and ask only while isFirstIn
    };
    // The periodic refresh of a watchlist without Level-2, after the first.
    enum class BasicTick {
        UsAndIndexBmp, // the US and index rows, "__bmp"; all rows the first time
        IndexPlain,    // the index rows; the first time the manual refresh
        AllRows,       // every row, whatever the right
    };
    // What a change of the Level-2 right asks.
    enum class Level2Reaction { Nothing, RequestList, RefreshQuotes };

    Screen screen = Screen::Base;
    int requestNumber = 0;
    QString listType; // sent in every request when not empty
    qint64 level2PageSize = 100;
    qint64 basicPageSize = 20;
    QString defaultKey = QStringLiteral("securityCode");
    QString defaultOrder = QStringLiteral("ASC");
    // The view state's "secondMenu" naming this screen in the market module.
    QString secondMenu;
    // A header click sorts on the server (else the rows are sorted here).
    bool serverSort = false;
    // A header click without Level-2 asks a plain page instead of "__sort".
    bool basicHeaderSortIsPlain = false;
    // The programmatic re-sort goes by the sort path in both modes.
    bool programSortBySortPath = false;
    // A sort answer selects row 0 at once.
    bool sortAnswerSelectsFirstRow = false;
    // Without Level-2 the first rows' quotes are asked (else nothing).
    bool basicQuoteRefresh = true;
    // The bar's refresh asks the list again (else the quotes).
    bool manualRefreshReloadsList = false;
    // Shown without Level-2, the quotes of the rows shown are asked.
    bool refreshOnAppearWithoutLevel2 = true;
    // The removal confirmation shows the question image.
    bool removalIcon = true;
    bool isETF = false;
    // A watchlist: rows may be dragged, no paging, watchlist colours.
    bool isOptionalView = false;
    bool isUSAView = false;
    // A drag uploads the new watchlist order.
    bool uploadsOrderAfterDrag = false;
    Merge merge = Merge::AllMatchesKeepSign;
    Redraw redraw = Redraw::VisibleOrWhole;
    ColumnMenu columnMenu = ColumnMenu::Board;
    RowMenu rowMenu = RowMenu::None;
    Level2Reaction level2Reaction = Level2Reaction::Nothing;

    // The US boards: pages of 100, header sorts and the visible rows' quotes
    // the same with or without the Level-2 right, no basic-quote bar.
    bool pagesForEveryMember = false;
    // A header sort on "ssrq" asks "listingDate".
    bool renamesListingDate = true;
    // A header click on the blank column sorts on the server by the empty key.
    bool blankColumnSorts = false;
    // 56's exchange; 44's code and type.
    QString marketType;
    QString etfCode;
    QString etfType;

    // Index screens: the index asked.
    QString indexCode;
    // Watchlist screens.
    WatchlistMarket watchlistMarket = WatchlistMarket::All;
    ListBuild listBuild = ListBuild::ThenManualRefresh;
    BasicTick basicTick = BasicTick::UsAndIndexBmp;
    // The manual refresh is marked "__bmp" (else "__manualRefresh"); its
    // answer redraws the whole table.
    bool manualRefreshIsBmp = false;
    // No manual refresh of its own (the bar's refresh asks nothing).
    bool hasManualRefresh = true;
    // The first answer after appearing is taken even while scrolling.
    bool firstAnswerIgnoresScroll = false;
    // The first appearance opens the watchlist's first item and redraws.
    bool firstAppearOpensFirstItem = false;
    // Loading opens the first item of the screen's market.
    bool loadOpensFirstItem = false;
    // Leaving the screen makes the next refresh the first again.
    bool disappearResetsFirstIn = false;
    // An answer to the periodic refresh ends the first refresh.
    bool answerClearsFirstIn = false;

    static QZLegacyListPolicy base();
    static QZLegacyListPolicy mainBoard();
    static QZLegacyListPolicy gem();
    static QZLegacyListPolicy allStocks();
    static QZLegacyListPolicy etf();
    static QZLegacyListPolicy connect();
    static QZLegacyListPolicy hsiIndex();
    static QZLegacyListPolicy hsceiIndex();
    static QZLegacyListPolicy marketAll();
    static QZLegacyListPolicy zxHkMarket();
    static QZLegacyListPolicy zxUSMarket();
    static QZLegacyListPolicy nasdaq();
    static QZLegacyListPolicy nyse();
    static QZLegacyListPolicy amex();
    static QZLegacyListPolicy ccs();
    static QZLegacyListPolicy usAllStocks();
    static QZLegacyListPolicy usEtf();
};
