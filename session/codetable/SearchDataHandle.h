#pragma once

#include "session/codetable/QZSearchStockData.h"

#include <QList>
#include <QString>

#include <optional>

class HqBasicDataQueryCurrentSehkEpVo;
class QZNotesModel;

// The code table's loading at start and the security searches on it: the
// search box's, the order ticket's and the notes' searches on the code
// database, and the searches over lists a screen already holds (grey-market
// stocks, the notes' securities, brokers, notes).
//
// Every search answers none for a text that is empty once its backslashes
// are removed; the in-memory ones answer an empty list for an empty list.
// They keep no state and may run on any thread.
class SearchDataHandle
{
public:
    using Rows = QList<QZSearchStockData>;
    using Brokers = QList<HqBasicDataQueryCurrentSehkEpVo>;
    using Notes = QList<QZNotesModel>;

    SearchDataHandle() = delete;

    // Starts the load on a background thread and returns at once.
    static void loadJsonStockData();

    // The built-in chart-indicator rows (searchType 0) and ranking-list rows
    // (searchType 2), made once on first use from any thread.
    static const Rows &IndexsDataArray();
    static const Rows &fuctionDataArray();

    // The search box's search, over all markets: at most 60 Hong Kong rows
    // (no blocks, warrants or CBBCs) with onlyHKStock, else at most 100 rows.
    // onlyMatchStock leaves out shortcut and block rows; exceptSectionStocks
    // leaves out industry and concept blocks.
    static std::optional<Rows> searchStockDataWithString(const QString &text, bool onlyMatchStock,
                                                         bool onlyHKStock,
                                                         bool exceptSectionStocks);
    // The search box's search with both filters off.
    static std::optional<Rows> searchStockDataWithStringOnlyMatchStock(const QString &text,
                                                                       bool onlyMatchStock);
    // Securities of one market (0 Hong Kong, 1 A-shares, 2 US, any other all),
    // at most 100; without containIndexes no indexes or blocks.
    static std::optional<Rows> searchStockDataWithString(const QString &text, qint64 withType,
                                                         bool containIndexes);

    // ---- Searches over given lists ----------------------------------------------
    // marketType 0 keeps data types "1000x", 2 keeps "2000x", any other value
    // keeps every row.

    // Securities within greyMarketArray, at most maxCount, one row per code.
    static std::optional<Rows> searchUsePredicateWithStock(const QString &text,
                                                           const Rows &greyMarketArray,
                                                           qint64 marketType, quint64 maxCount);
    // The same over the shared code-table list.
    static std::optional<Rows> searchUsePredicateWithStock(const QString &text, qint64 marketTypt,
                                                           quint64 maxCount);
    // Brokers by number (names that begin with the digits first) or by name
    // and spelling; the name tiers list each name once.
    static std::optional<Brokers>
    searchUseBrokersWithStock(const QString &text, const Brokers &MarketArray, quint64 maxCount);
    // The same by names and spellings only: digits are matched as a name.
    static std::optional<Brokers> searchNameUseBrokersWithStock(const QString &text,
                                                                const Brokers &MarketArray,
                                                                quint64 maxCount);
    // Notes whose title begins with the text, then those whose title contains it.
    static std::optional<Notes> searchUseNotesWithStock(const QString &text,
                                                        const Notes &MarketArray, quint64 maxCount);
};
