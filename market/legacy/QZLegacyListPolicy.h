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
    };
    // How a quote answer replaces rows.
    enum class Merge {
        AllMatchesKeepSign, // every row of the code, keeping its alert sign
        FirstMatch,
        NeedsDataType, // the first match of code and data type
    };
    // What a quote answer redraws.
    enum class Redraw {
        VisibleOrWhole, // Level-2 answers the visible cells, basic ones the table
        Visible,
    };
    enum class ColumnMenu {
        Board,
        SectionBlocks,       // a section screen showing its blocks: 13 items
        SectionConstituents, // a block's stocks: the 24
    };
    enum class RowMenu {
        None,
        Board,
        SectionBlocks,
        SectionConstituents,
        IndexList,         // the indexes themselves: no trade item
        IndexConstituents,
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

    static QZLegacyListPolicy base();
    static QZLegacyListPolicy mainBoard();
    static QZLegacyListPolicy gem();
    static QZLegacyListPolicy allStocks();
    static QZLegacyListPolicy etf();
};
