#pragma once

#include "session/codetable/QZSearchStockData.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QVariant>
#include <QVariantList>
#include <QVariantMap>

#include <QLatin1String>
#include <QMutex>
#include <QThreadPool>

#include <atomic>
#include <limits>
#include <memory>
#include <optional>
#include <vector>

class QZDatabase;
class QZDatabaseQueue;

// Keeps "StckInfo.db": a copy of the security code table in
// QZStockJsonTable, on which the security search runs, and two chart-cache
// tables. Every statement runs through one database queue, so callers on any
// thread wait their turn; no block on the queue starts another access to it.
// Only a rebuild of the code table and the fill of its substring index write
// on second connections of their own, so that searches read meanwhile
// instead of waiting.
class DataBaseManager
{
public:
    using Rows = QList<QZSearchStockData>;

    static constexpr const char *kStockTable = "QZStockJsonTable";
    static constexpr const char *kTempStockTable = "TMPQZStockJsonTable";
    static constexpr const char *kKlineTable = "KlineTableName";
    static constexpr const char *kKlineVolTable = "KlineVolTable";
    // Slots of the table that counts the substring index's words.
    static constexpr size_t kGramCountSlots = 65536;
    // Rows a rebuild writes in one transaction: each commit writes again
    // every page of the code index it touched (codes come in no order), so
    // fewer commits write far less; a write of the queue's connection waits
    // for one block at most (tens of milliseconds).
    static constexpr qsizetype kRebuildRowsPerBlock = 4000;
    // Rows of one insert statement of a rebuild.
    static constexpr qsizetype kRebuildRowsPerInsert = 16;

    // The manager of the run. The first call opens the database and, when
    // the code table is missing, builds it from the code-table file; callers
    // that arrive meanwhile wait for it.
    static DataBaseManager *shareManager();
    // "<application support>/StckInfo.db"; creates the folder when missing.
    static QString getDBPath();
    // Tests: closes the shared manager; the next shareManager opens afresh.
    // Nothing may be using it.
    static void resetSharedManagerForTesting();

    // Opens the file at path as shareManager does (the program uses
    // shareManager only).
    explicit DataBaseManager(const QString &path);
    ~DataBaseManager();
    DataBaseManager(const DataBaseManager &) = delete;
    DataBaseManager &operator=(const DataBaseManager &) = delete;

    // The database queue was opened.
    bool hasLoad() const { return m_hasLoad; }
    // While set, every write and search does nothing.
    bool forbidCache() const { return m_forbidCache.load(); }
    void setForbidCache(bool value) { m_forbidCache.store(value); }
    // For the searches; null when the file could not be opened.
    QZDatabaseQueue *dbQueue() const { return m_dbQueue.get(); }

    // ---- Code table -----------------------------------------------------------

    // Rebuilds QZStockJsonTable from the code-table file (source 2) through
    // TMPQZStockJsonTable and a rename, so searches see the old table or the
    // complete new one. Runs on the rebuild's own connection, so searches
    // meanwhile do not wait for it. True when the new table is in place.
    bool reloadStocksJsonDataToDB();
    // The same rebuild from rows already read (a download's new document),
    // without reading the file again.
    bool reloadStocksJsonDataToDB(const Rows &rows);
    // Inserts rows into QZStockJsonTable or TMPQZStockJsonTable of an open
    // database in one transaction. A row whose statement fails (a code
    // already there) is skipped. True when the transaction committed.
    bool insertSearchData(const Rows &rows, const QString &table, QZDatabase &db);
    // The batches of the code changes, each in one transaction; true when it
    // committed. Insert and update match rows by code, update also by data type.
    bool insertSearchData(const Rows &rows);
    bool updateSearchData(const Rows &rows);
    bool deleteSearchData(const Rows &rows);
    // Drops the three tables.
    void cleanAllDbTable();

    // ---- Security search ----------------------------------------------------------

    // The tiered search of QZStockJsonTable for a typed code, Chinese name or
    // spelling: exact matches before prefixes, prefixes before substrings,
    // with the ranking-list and (while the stock module is shown) indicator
    // shortcuts unless onlyMatchStock. marketType 0 Hong Kong, 1 A-shares,
    // 2 US, any other all markets. At most count rows, without market 1 rows
    // for a member without the A-share right. None when the database is not
    // open, the store is disabled or the text is empty once its backslashes
    // are removed. The text only ever reaches SQL as a bound parameter; "%"
    // and "_" in it keep their pattern meaning.
    std::optional<Rows> searchInDataBaseWithStock(const QString &text, qint64 marketType,
                                                  quint64 count, bool onlyMatchStock);

    // The substring index that speeds up the "contains" tiers is filled on a
    // background thread after an open or a rebuild; until then the same
    // queries run without it. Runs the fill on the calling thread, block by
    // block (at most maxBlocks when not negative); true once the index covers
    // the table.
    bool fillSearchGrams(int rowsPerBlock = 1000, int maxBlocks = -1);
    bool searchGramsReady();
    // Tests: waits for the background fill; with paused set, opens and
    // rebuilds leave the fill to the caller.
    void waitForSearchGramsFillForTesting();
    static void setSearchGramsFillPausedForTesting(bool paused);
    // Tests: the text of each tier statement meant to read an index (the
    // equal and begins-with probes of each column, the block tiers), with
    // that index's name.
    static QList<std::pair<QString, QString>> indexedSearchStatementsForTesting();

    // ---- Chart cache ------------------------------------------------------------
    // Null byte arrays stand for NULL columns. Updates write only the columns
    // given (non-null). Writes are refused for an empty code.

    bool isKlineRecordExist(const QString &code);
    bool insertKline(const QString &code, const QByteArray &timeChart,
                     const QByteArray &fiveDayChart, const QByteArray &klineDay,
                     const QByteArray &klineWeek, const QByteArray &klineMonth);
    bool updateKline(const QString &code, const QByteArray &timeChart,
                     const QByteArray &fiveDayChart, const QByteArray &klineDay,
                     const QByteArray &klineWeek, const QByteArray &klineMonth);
    // False when there is no row; each pointer given receives its column.
    bool selectKline(const QString &code, QByteArray *timeChart, QByteArray *fiveDayChart,
                     QByteArray *klineDay, QByteArray *klineWeek, QByteArray *klineMonth);
    bool deleteKlineRecord(const QString &code);

    bool isVolChartRecordExist(const QString &code, qint64 klineType);
    bool insertKlineVol(const QString &code, const QByteArray &macd, const QByteArray &kdj,
                        const QByteArray &rsi, qint64 klineType);
    bool updateKlineVol(const QString &code, const QByteArray &macd, const QByteArray &kdj,
                        const QByteArray &rsi, qint64 klineType);
    bool selectKlineVol(const QString &code, QByteArray *macd, QByteArray *kdj, QByteArray *rsi,
                        qint64 klineType);
    // Every K-line type of the code.
    bool deleteKlineVolRecord(const QString &code);

    // One column of one row, for the cache handler: the check and the write
    // of a save run in one queue block and one transaction.
    std::optional<QByteArray> klineColumn(const QString &code, const QString &column);
    bool saveKlineColumn(const QString &code, const QString &column, const QByteArray &data);
    std::optional<QByteArray> klineVolColumn(const QString &code, qint64 klineType,
                                             const QString &column);
    bool saveKlineVolColumn(const QString &code, qint64 klineType, const QString &column,
                            const QByteArray &data);

    // A dictionary becomes JSON, a list a keyed archive, anything else none.
    static std::optional<QByteArray> NSDictionaryOrArrayToNSData(const QVariant &object);
    // Empty when the data is not a JSON object.
    static QVariantMap NSDataToNSDictionary(const QByteArray &data);
    // Empty when the data is not a keyed archive of a list.
    static QVariantList NSDataToNSArray(const QByteArray &data);
    // The dictionary or the list; invalid when the data is neither.
    static QVariant NSDataToNSDictionaryOrArray(const QByteArray &data);

private:
    // The rebuild, with m_reloadMutex held.
    bool reloadLocked(const Rows &rows);
    bool insertRows(const QZSearchStockData *rows, qsizetype count, const QString &table,
                    QZDatabase &db);
    // The search's indexes on QZStockJsonTable; they leave every answer as it
    // would be without them. Made again after each rebuild's rename.
    static bool ensureSearchIndexes(QZDatabase &db);
    static const QList<QLatin1String> &searchIndexStatements();
    // The codes are unique through this index, made in the rebuild's swap.
    static constexpr const char *kCodeIndexSql =
        "CREATE UNIQUE INDEX IF NOT EXISTS QZStockJsonTable_code ON QZStockJsonTable (code)";
    // The substring index QZStockJsonSearchGrams: per row, every run of one to
    // three letters or digits of each compared column. It only narrows the
    // rows a substring query reads; the query still tests every row it keeps.
    // It covers the rows up to m_gramsCoveredTo; writes keep the covered rows
    // in step, in the write's transaction, and the fill covers the rest in
    // short transactions on its own connection, so a search never waits
    // behind it. Searches
    // use it only once it covers the whole table.
    // Empties it (the fill starts over); false when it cannot be made.
    bool resetSearchGrams(QZDatabase &db);
    // The same without touching m_gramsCoveredTo (the rebuild's connection).
    static bool makeEmptySearchGrams(QZDatabase &db);
    // A connection of its own to the file for a rebuild or a fill of the
    // substring index; null when it cannot be opened.
    std::unique_ptr<QZDatabase> openWriterConnection() const;
    // At open: ready when it covers the table, else emptied; true when a fill
    // is needed.
    bool prepareSearchGrams(QZDatabase &db);
    // Indexes up to rows more rows in one transaction of fillDb; true while
    // rows remain.
    bool fillSearchGramsChunk(QZDatabase &fillDb, int rows);
    // The fill on the manager's own background thread.
    void startSearchGramsFill();
    // Counts the words of an index that was complete at open, on that thread.
    void startGramCount();
    void countSearchGrams();
    // Adds counts to m_gramCounts (inside a queue block).
    void addGramCounts(const std::vector<quint16> &counts);
    // Copies the log into the file on that same thread, before any fill
    // queued after it.
    void startCheckpoint();
    // The copy on db; when it copied the whole log, a commit that starts the
    // log over. True when it did.
    static bool checkpointAndRestartLog(QZDatabase &db);
    // Re-indexes the covered rows that match (code and, when given, data
    // type); with remove, only takes them out.
    static void reindexSearchGrams(QZDatabase &db, const QString &code, const QString &dataType,
                                   bool remove, qint64 coveredTo);
    // Indexes the row just inserted.
    static void indexSearchGrams(QZDatabase &db, qint64 rowid);
    bool canWrite() const;
    enum class GramsStep { Before, Done, Failed };
    bool runBatch(const Rows &rows, const QString &sql,
                  QVariantList (*parameters)(const QZSearchStockData &row),
                  void (*grams)(QZDatabase &db, const QZSearchStockData &row, GramsStep step,
                                qint64 coveredTo));

    std::unique_ptr<QZDatabaseQueue> m_dbQueue;
    // Held by a rebuild from its first block to its last, so a second
    // rebuild or a batch of code changes waits for the new table.
    QMutex m_reloadMutex;
    // How long a write waits for the other connection's transaction.
    static constexpr int kBusyTimeoutMs = 10000;
    bool m_hasLoad = false;
    std::atomic<bool> m_forbidCache{false};
    // The last row id the substring index covers (read and written inside
    // queue blocks only).
    static constexpr qint64 kGramsNone = -1;
    static constexpr qint64 kGramsReady = std::numeric_limits<qint64>::max();
    qint64 m_gramsCoveredTo = kGramsNone;
    std::atomic<bool> m_stopGramsFill{false};
    // About how many rows hold each word of the substring index (words share
    // a slot by hash; counts stop at the type's top): the substring search
    // asks for the rarest words of a long text. Made by the fill, or at open
    // for an index already complete; edits leave them as they are. Read and
    // written inside queue blocks only.
    std::vector<quint16> m_gramCounts;
    bool m_gramCountsReady = false;
    // One thread: checkpoints and fills run one after another; waited for at
    // destruction.
    QThreadPool m_gramsFillPool;
};
