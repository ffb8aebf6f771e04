#pragma once

#include "session/QZSearchStockData.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QVariant>
#include <QVariantList>
#include <QVariantMap>

#include <atomic>
#include <memory>
#include <optional>

class QZDatabase;
class QZDatabaseQueue;

// Keeps "StckInfo.db": a copy of the security code table in
// QZStockJsonTable, on which the security search runs, and two chart-cache
// tables. Every statement runs through one database queue, so callers on any
// thread wait their turn; no block on the queue starts another access to it.
class DataBaseManager
{
public:
    using Rows = QList<QZSearchStockData>;

    static constexpr const char *kStockTable = "QZStockJsonTable";
    static constexpr const char *kTempStockTable = "TMPQZStockJsonTable";
    static constexpr const char *kKlineTable = "KlineTableName";
    static constexpr const char *kKlineVolTable = "KlineVolTable";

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
    // complete new one. True when the new table is in place.
    bool reloadStocksJsonDataToDB();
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
    // The search's indexes on QZStockJsonTable; they leave every answer as it
    // would be without them. Made again after each rebuild's rename.
    static bool ensureSearchIndexes(QZDatabase &db);
    // The substring index QZStockJsonSearchGrams: per row, every run of one to
    // three letters or digits of each compared column. It only narrows the
    // rows a substring query reads; the query still tests every row it keeps.
    // Kept in step with the table by every write, in the write's transaction.
    static bool rebuildSearchGrams(QZDatabase &db);
    // At open: builds it when it is missing or does not cover the table.
    static bool checkSearchGrams(QZDatabase &db);
    // Re-indexes the rows that match (code and, when given, data type); with
    // remove, only takes them out.
    static void reindexSearchGrams(QZDatabase &db, const QString &code, const QString &dataType,
                                   bool remove);
    // Indexes the row just inserted.
    static void indexSearchGrams(QZDatabase &db, qint64 rowid);
    bool canWrite() const;
    enum class GramsStep { Before, Done, Failed };
    bool runBatch(const Rows &rows, const QString &sql,
                  QVariantList (*parameters)(const QZSearchStockData &row),
                  void (*grams)(QZDatabase &db, const QZSearchStockData &row, GramsStep step));

    std::unique_ptr<QZDatabaseQueue> m_dbQueue;
    bool m_hasLoad = false;
    std::atomic<bool> m_forbidCache{false};
    // The substring index is in step with the table (only read and written
    // inside queue blocks).
    bool m_searchGrams = false;
};
