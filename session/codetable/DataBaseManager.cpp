#include "session/codetable/DataBaseManager.h"

#include "platform/QZDatabase.h"
#include "platform/QZDatabaseQueue.h"
#include "session/codetable/QZCodeTableFiles.h"
#include "session/QZSessionLog.h"
#include "session/codetable/QZStockList.h"

#include <QMutex>

#include <algorithm>

namespace {

struct DataBaseManagerShared
{
    QMutex mutex;
    std::unique_ptr<DataBaseManager> manager;
};

DataBaseManagerShared &dataBaseManagerShared()
{
    static DataBaseManagerShared shared;
    return shared;
}

// The rebuild's table: its codes are made unique by an index built once the
// rows are in (one sort instead of a lookup per row); a file of an earlier
// version keeps its primary key until its next rebuild.
const QLatin1String kDataBaseManagerTempTableSql(
    "CREATE TABLE TMPQZStockJsonTable (code text NOT NULL, codeShow text, dataType text, "
    "cnName text, enName text, cnSpell text, cnSpellAbbr text, ftName text, secName text, "
    "name text)");
// Only when the list repeats a code: its first row stays, as an insert of a
// code already there keeps the stored row.
const QLatin1String kDataBaseManagerFirstOfEachCodeSql(
    "DELETE FROM QZStockJsonTable WHERE rowid NOT IN (SELECT min(rowid) FROM "
    "QZStockJsonTable GROUP BY code)");

QString dataBaseManagerWithoutSpaces(const QString &text)
{
    if (!text.contains(QLatin1Char(' ')))
        return text; // no copy for the common case
    QString copy = text;
    return copy.remove(QLatin1Char(' '));
}

QVariantList dataBaseManagerDeleteParameters(const QZSearchStockData &row)
{
    return {row.code()};
}

QVariantList dataBaseManagerUpdateParameters(const QZSearchStockData &row)
{
    // Unlike the insert, the update keeps the spaces of the names.
    return {row.codeShowed(), row.cnName(),  row.enName(), row.cnSpell(), row.cnSpellAbbr(),
            row.ftName(),     row.secName(), row.name(),   row.code(),    row.dataType()};
}

} // namespace

DataBaseManager *DataBaseManager::shareManager()
{
    DataBaseManagerShared &shared = dataBaseManagerShared();
    // Held through the open (and a first build), so later callers wait for it.
    QMutexLocker lock(&shared.mutex);
    if (!shared.manager)
        shared.manager = std::make_unique<DataBaseManager>(getDBPath());
    return shared.manager.get();
}

void DataBaseManager::resetSharedManagerForTesting()
{
    DataBaseManagerShared &shared = dataBaseManagerShared();
    QMutexLocker lock(&shared.mutex);
    shared.manager.reset();
}

QString DataBaseManager::getDBPath()
{
    return QZCodeTableFiles::databasePath();
}

DataBaseManager::DataBaseManager(const QString &path)
    : m_dbQueue(std::make_unique<QZDatabaseQueue>(path))
{
    if (!m_dbQueue->isOpen()) {
        qCWarning(lcSession, "StockInfo数据库Queue打开失败");
        qCWarning(lcSession) << "code database:" << m_dbQueue->openErrorMessage();
        return;
    }
    m_hasLoad = true;
    m_gramsFillPool.setMaxThreadCount(1);
    bool hasStockTable = false;
    bool needsFill = false;
    m_dbQueue->inDatabase([this, &hasStockTable, &needsFill](QZDatabase &db) {
        db.setShouldCacheStatements(true);
        // The file is a cache, always rebuilt from the code-table file: a
        // power cut may cost the last commits, never the file's consistency,
        // and the rebuild's commits need not each wait for the disk.
        db.executeUpdate(QStringLiteral("PRAGMA journal_mode = WAL"));
        db.executeUpdate(QStringLiteral("PRAGMA synchronous = NORMAL"));
        // A rebuild writes on its own connection; a write here waits for it.
        db.executeUpdate(QStringLiteral("PRAGMA busy_timeout = %1").arg(kBusyTimeoutMs));
        db.executeUpdate(QStringLiteral(
            "CREATE TABLE IF NOT EXISTS KlineTableName (StockCode text NOT NULL PRIMARY KEY, "
            "TimeChart BLOB, FiveDayChart BLOB, KlineDay BLOB, KlineWeek BLOB, KlineMonth BLOB)"));
        db.executeUpdate(QStringLiteral(
            "CREATE TABLE IF NOT EXISTS KlineVolTable (StockCode text NOT NULL, MACD BLOB, "
            "KDJ BLOB, RSI BLOB, KlineType int NOT NULL, PRIMARY KEY (StockCode, KlineType))"));
        hasStockTable = db.tableExists(QLatin1String(kStockTable));
        if (hasStockTable) {
            // A file from before the indexes gets them now.
            ensureSearchIndexes(db);
            needsFill = prepareSearchGrams(db);
        }
    });
    if (!hasStockTable)
        reloadStocksJsonDataToDB();
    else if (needsFill)
        startSearchGramsFill();
    else
        startGramCount();
}

void DataBaseManager::startCheckpoint()
{
    m_gramsFillPool.start([this] {
        if (const std::unique_ptr<QZDatabase> db = openWriterConnection())
            checkpointAndRestartLog(*db);
    });
}

bool DataBaseManager::checkpointAndRestartLog(QZDatabase &db)
{
    // busy, frames in the log, frames copied into the file
    QZResultSet done = db.executeQuery(QStringLiteral("PRAGMA wal_checkpoint(PASSIVE)"));
    if (!done.next() || done.objectForColumnIndex(0).toLongLong() != 0)
        return false;
    const qint64 frames = done.objectForColumnIndex(1).toLongLong();
    if (frames <= 0 || done.objectForColumnIndex(2).toLongLong() != frames)
        return false;
    // The first commit after a complete copy starts the log over, and must
    // sync the log's new header first: here, instead of in the next rebuild,
    // whose rows then overwrite the log where it is instead of growing it.
    // The commit rewrites the version number the file already holds, which
    // nothing reads. A writer busy meanwhile has started the log over itself.
    QZResultSet version = db.executeQuery(QStringLiteral("PRAGMA user_version"));
    if (!version.next())
        return false;
    db.executeUpdate(QStringLiteral("PRAGMA busy_timeout = 0"));
    const bool restarted = db.executeUpdate(
        QStringLiteral("PRAGMA user_version = %1").arg(version.objectForColumnIndex(0).toLongLong()));
    db.executeUpdate(QStringLiteral("PRAGMA busy_timeout = %1").arg(kBusyTimeoutMs));
    return restarted;
}

DataBaseManager::~DataBaseManager()
{
    m_stopGramsFill.store(true);
    m_gramsFillPool.waitForDone();
}

std::unique_ptr<QZDatabase> DataBaseManager::openWriterConnection() const
{
    // Each is made, used and closed by one thread.
    auto db = std::make_unique<QZDatabase>(m_dbQueue->path(), QZDatabase::Locking::OneThread);
    if (!db->open()) {
        qCWarning(lcSession) << "code database, second connection:" << db->lastErrorMessage();
        return {};
    }
    db->setShouldCacheStatements(true);
    db->executeUpdate(QStringLiteral("PRAGMA busy_timeout = %1").arg(kBusyTimeoutMs));
    db->executeUpdate(QStringLiteral("PRAGMA synchronous = NORMAL"));
    // Room for the index builds' pages (32 MB; the default is 2 MB). An index
    // build also sorts in memory up to this size before it would spill.
    db->executeUpdate(QStringLiteral("PRAGMA cache_size = -32768"));
    // Statement journals stay in memory instead of a file of their own (on a
    // busy disk, making and unlinking one takes a tenth of a second): the
    // main file's transactions are unchanged.
    db->executeUpdate(QStringLiteral("PRAGMA temp_store = MEMORY"));
    // The file holds a public code list and market data: freed pages need
    // not be zeroed and written again (a drop of the old table would write
    // every one of its pages into the log, and the checkpoint again).
    db->executeUpdate(QStringLiteral("PRAGMA secure_delete = FAST"));
    return db;
}

bool DataBaseManager::canWrite() const
{
    return m_hasLoad && !forbidCache();
}

bool DataBaseManager::reloadStocksJsonDataToDB()
{
    if (!m_hasLoad)
        return false;
    QMutexLocker reloading(&m_reloadMutex);
    // Read before the queue blocks: the file is the source, not the shared
    // list, and searches need not wait for the parse.
    return reloadLocked(
        QZStockList::stockListObject(QZStockList::kSourceStoredThenBundle).value_or(Rows()));
}

bool DataBaseManager::reloadStocksJsonDataToDB(const Rows &rows)
{
    if (!m_hasLoad)
        return false;
    QMutexLocker reloading(&m_reloadMutex);
    return reloadLocked(rows);
}

bool DataBaseManager::reloadLocked(const Rows &rows)
{
    qCInfo(lcSession, "reload search db data...");
    const auto failed = [] {
        qCWarning(lcSession, "reload search db data failed");
        return false;
    };

    // The rebuild writes on a connection of its own: in WAL mode the queue's
    // connection meanwhile reads the old table, so a search never waits for
    // the rebuild; it sees the old table until the swap commits, then the
    // complete new one.
    // Opened for each rebuild: the queue may have closed and opened the file
    // again since the last one.
    const std::unique_ptr<QZDatabase> db = openWriterConnection();
    if (!db)
        return failed();
    // No checkpoint after each of the rebuild's commits (each one syncs the
    // file twice, and on a busy disk a sync takes tens of milliseconds): one
    // after the rebuild on the pool's thread (or here, after a failure), so
    // none lands on the queue's.
    db->executeUpdate(QStringLiteral("PRAGMA wal_autocheckpoint = 0"));
    const auto checkpoint = [&db] {
        db->executeUpdate(QStringLiteral("PRAGMA wal_checkpoint(PASSIVE)"));
    };
    const auto failedAfterWrites = [&] {
        checkpoint();
        return failed();
    };
    const QString temp = QLatin1String(kTempStockTable);
    // A leftover of a failed rebuild goes, whatever its form.
    const bool prepared =
        db->executeUpdate(QStringLiteral("DROP TABLE IF EXISTS TMPQZStockJsonTable")) &&
        db->executeUpdate(kDataBaseManagerTempTableSql);
    if (!prepared)
        return failedAfterWrites();
    // Blocks, so that a write of the queue's connection (a chart cache save)
    // waits for one block at most.
    for (qsizetype at = 0; at < rows.size(); at += kRebuildRowsPerBlock) {
        const qsizetype n = std::min(kRebuildRowsPerBlock, rows.size() - at);
        if (!insertRows(rows.constData() + at, n, temp, *db))
            return failedAfterWrites(); // the temporary table stays for the next rebuild
    }

    // The substring index goes with the old table: searches stop using it
    // before the swap and until its fill over the new table is complete.
    qint64 coveredBefore = kGramsNone;
    m_dbQueue->inDatabase([&](QZDatabase &) {
        coveredBefore = m_gramsCoveredTo;
        m_gramsCoveredTo = kGramsNone;
    });
    bool swapped = false;
    // Drop, rename and the unique codes commit together: a failed step keeps
    // the old table.
    if (db->beginTransaction()) {
        swapped = (!db->tableExists(QLatin1String(kStockTable))
                   || db->executeUpdate(QStringLiteral("DROP TABLE QZStockJsonTable")))
                  && db->executeUpdate(
                      QStringLiteral("ALTER TABLE TMPQZStockJsonTable RENAME TO QZStockJsonTable"))
                  && (db->executeUpdate(QLatin1String(kCodeIndexSql))
                      || (db->executeUpdate(kDataBaseManagerFirstOfEachCodeSql)
                          && db->executeUpdate(QLatin1String(kCodeIndexSql))))
                  && makeEmptySearchGrams(*db) && db->commit();
        if (!swapped)
            db->rollback();
    }
    // The kept statements were made for the old table.
    m_dbQueue->inDatabase([&](QZDatabase &queueDb) {
        m_gramsCoveredTo = swapped ? 0 : coveredBefore;
        queueDb.clearStatementCache();
    });
    if (!swapped) {
        if (coveredBefore != kGramsNone && coveredBefore != kGramsReady)
            startSearchGramsFill();
        return failedAfterWrites();
    }
    // The old table's indexes went with it: the new one gets its own on the
    // rebuild's connection. Searches meanwhile read the table without them.
    // Each build is a statement of its own, with no statement journal: with
    // temporary storage in files, its sort keeps its rows in one block of
    // memory (up to the cache size) instead of one allocation a row.
    db->executeUpdate(QStringLiteral("PRAGMA temp_store = FILE"));
    ensureSearchIndexes(*db);
    // The log now holds the whole new table and its indexes: copying them
    // into the file syncs the disk twice, which on a busy disk takes longer
    // than the rebuild. Nobody waits for it, so it runs behind.
    startCheckpoint();
    startSearchGramsFill();
    return true;
}

bool DataBaseManager::insertSearchData(const Rows &rows, const QString &table, QZDatabase &db)
{
    return insertRows(rows.constData(), rows.size(), table, db);
}

bool DataBaseManager::insertRows(const QZSearchStockData *rows, qsizetype count,
                                 const QString &table, QZDatabase &db)
{
    if (!canWrite())
        return false;
    // The table name cannot be a bound parameter, so only ours are taken.
    const bool stockTable = table == QLatin1String(kStockTable);
    if (!stockTable && table != QLatin1String(kTempStockTable))
        return false;
    if (!db.beginTransaction())
        return false;
    // A row the temporary table refuses (no code) is skipped without a
    // statement journal per row. The rebuild writes many rows a statement:
    // a statement run costs about as much as the row it writes.
    const qsizetype perStatement = stockTable ? 1 : kRebuildRowsPerInsert;
    const auto insertSql = [&](qsizetype rowsInIt) {
        QString sql = QStringLiteral("INSERT %1INTO %2 (code, codeShow, dataType, cnName, enName, "
                                     "cnSpell, cnSpellAbbr, ftName, secName, name) VALUES ")
                          .arg(stockTable ? QLatin1String() : QLatin1String("OR IGNORE "), table);
        for (qsizetype i = 0; i < rowsInIt; ++i)
            sql += i ? QLatin1String(", (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)")
                     : QLatin1String("(?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
        return sql;
    };
    qz::QZDatabaseStatement many = db.statement(insertSql(perStatement));
    qz::QZDatabaseStatement one =
        perStatement == 1 ? qz::QZDatabaseStatement() : db.statement(insertSql(1));
    if (!many.isValid() || (perStatement != 1 && !one.isValid())) {
        // No table to write to: nothing was inserted.
        db.rollback();
        return false;
    }
    const auto bindRow = [](qz::QZDatabaseStatement &insert, int at, const QZSearchStockData &row) {
        insert.bindText(at + 1, row.code());
        insert.bindText(at + 2, row.codeShowed());
        insert.bindText(at + 3, row.dataType());
        insert.bindText(at + 4, dataBaseManagerWithoutSpaces(row.cnName()));
        insert.bindText(at + 5, row.enName());
        insert.bindText(at + 6, row.cnSpell());
        insert.bindText(at + 7, row.cnSpellAbbr());
        insert.bindText(at + 8, dataBaseManagerWithoutSpaces(row.ftName()));
        insert.bindText(at + 9, row.secName());
        insert.bindText(at + 10, row.name());
    };
    // Into the temporary table nothing fails but the file: the block fails,
    // and the old table stays in use, rather than a table with rows missing.
    bool written = true;
    qsizetype i = 0;
    for (; written && perStatement > 1 && i + perStatement <= count; i += perStatement) {
        for (qsizetype k = 0; k < perStatement; ++k)
            bindRow(many, int(k) * 10, rows[i + k]);
        written = many.execute();
    }
    qz::QZDatabaseStatement &insert = perStatement == 1 ? many : one;
    for (; written && i < count; ++i) {
        bindRow(insert, 0, rows[i]);
        const bool inserted = insert.execute();
        // A failing row of the code table (a code already there) is skipped;
        // the first stays.
        written = inserted || stockTable;
        if (inserted && stockTable && db.lastInsertRowId() <= m_gramsCoveredTo)
            indexSearchGrams(db, db.lastInsertRowId());
    }
    if (written && db.commit())
        return true;
    db.rollback();
    return false;
}

bool DataBaseManager::insertSearchData(const Rows &rows)
{
    if (!canWrite())
        return false;
    // A batch waits for a running rebuild, so it lands on the new table.
    QMutexLocker reloading(&m_reloadMutex);
    bool committed = false;
    m_dbQueue->inDatabase([&](QZDatabase &db) {
        committed = insertSearchData(rows, QLatin1String(kStockTable), db);
    });
    return committed;
}

bool DataBaseManager::runBatch(const Rows &rows, const QString &sql,
                               QVariantList (*parameters)(const QZSearchStockData &row),
                               void (*grams)(QZDatabase &db, const QZSearchStockData &row,
                                             GramsStep step, qint64 coveredTo))
{
    if (!canWrite())
        return false;
    QMutexLocker reloading(&m_reloadMutex);
    return m_dbQueue->inTransaction([&](QZDatabase &db) {
        for (const QZSearchStockData &row : rows) {
            grams(db, row, GramsStep::Before, m_gramsCoveredTo);
            // A failing statement is skipped.
            const bool done = db.executeUpdate(sql, parameters(row));
            grams(db, row, done ? GramsStep::Done : GramsStep::Failed, m_gramsCoveredTo);
        }
        return true;
    });
}

bool DataBaseManager::updateSearchData(const Rows &rows)
{
    return runBatch(rows,
                    QStringLiteral("UPDATE QZStockJsonTable SET codeShow = ?, cnName = ?, "
                                   "enName = ?, cnSpell = ?, cnSpellAbbr = ?, ftName = ?, "
                                   "secName = ?, name = ? WHERE code = ? AND dataType = ?"),
                    &dataBaseManagerUpdateParameters,
                    [](QZDatabase &db, const QZSearchStockData &row, GramsStep step,
                       qint64 coveredTo) {
                        if (step == GramsStep::Done)
                            reindexSearchGrams(db, row.code(), row.dataType(), false, coveredTo);
                    });
}

bool DataBaseManager::deleteSearchData(const Rows &rows)
{
    return runBatch(rows, QStringLiteral("DELETE FROM QZStockJsonTable WHERE code = ?"),
                    &dataBaseManagerDeleteParameters,
                    [](QZDatabase &db, const QZSearchStockData &row, GramsStep step,
                       qint64 coveredTo) {
                        // Out first; back in when the row stays after all.
                        if (step != GramsStep::Done)
                            reindexSearchGrams(db, row.code(), QString(),
                                               step == GramsStep::Before, coveredTo);
                    });
}

void DataBaseManager::cleanAllDbTable()
{
    if (!m_hasLoad)
        return;
    m_dbQueue->inDatabase([this](QZDatabase &db) {
        m_gramsCoveredTo = kGramsNone;
        db.executeUpdate(QStringLiteral("DROP TABLE IF EXISTS KlineTableName"));
        db.executeUpdate(QStringLiteral("DROP TABLE IF EXISTS KlineVolTable"));
        db.executeUpdate(QStringLiteral("DROP TABLE IF EXISTS QZStockJsonTable"));
        db.executeUpdate(QStringLiteral("DROP TABLE IF EXISTS QZStockJsonSearchGrams"));
    });
}
