/*
 * Stores, per security, the lists superimposed on its time, five-day and K-line charts, with two
 * reverse flags, in a database file in the member's folder. userDBManager gives the one instance
 * and opens the file, or changes to another when the member's path has changed. An operation takes
 * its own hold on the queue through queue() and runs its statements in a block on it; without an
 * open file it reports false or 0. The mutex guards only the m_db pointer, while the statements
 * run outside it.
 */
#include "session/stores/QZUserDataDBManager.h"

#include "common/CommonTools.h"
#include "platform/QZDatabase.h"
#include "platform/QZDatabaseQueue.h"
#include "session/codetable/DataBaseManager.h"
#include "session/QZSessionLog.h"

#include <QDir>
#include <QMutexLocker>

namespace {

// Every statement names our own table; values only ever travel as parameters.
QString qzUserDataSql(const char *format)
{
    // Fills %1 only; a statement that also has %2 gets its column name from a second arg call by
    // the caller.
    return QString::fromLatin1(format).arg(QLatin1String(QZUserDataDBManager::kTableName));
}

// The lists the chart panel hands over are arrays; anything else (absent,
// empty, a dictionary) is "no list".
bool qzUserDataIsFilledArray(const QVariant &list)
{
    const int type = list.typeId();
    if (type != QMetaType::QVariantList && type != QMetaType::QStringList)
        return false;
    // toList also turns a QStringList into a list of variants, so one emptiness test serves both
    // accepted types.
    return !list.toList().isEmpty();
}

// The archive to store, or invalid (NULL) for no list. A list that cannot be
// archived is left out rather than stored damaged.
QVariant qzUserDataArchive(const QVariant &list)
{
    if (!qzUserDataIsFilledArray(list))
        return QVariant();
    const std::optional<QByteArray> data = QZUserDataDBManager::NSDictionaryOrArrayToNSData(list);
    if (!data) {
        qCWarning(lcSession) << "superimposed list holds values that cannot be archived; left out";
        return QVariant();
    }
    return *data;
}

bool qzUserDataFlag(const QVariant &value)
{
    // Flags are written as 1 or 0, and any other number that is not zero also reads as true. Rows
    // that were there before the flag columns were added hold NULL in them and so read as not
    // reversed.
    switch (value.typeId()) {
    case QMetaType::LongLong:
    case QMetaType::Int:
        return value.toLongLong() != 0;
    case QMetaType::Double:
        return value.toDouble() != 0.0;
    default:
        return false; // NULL, text, blob
    }
}

bool qzUserDataRowExists(QZDatabase &db, const QString &code)
{
    QZResultSet rs = db.executeQuery(qzUserDataSql("select * from %1 where StockCode = ?"), {code});
    return rs.next();
}

// The whole row, in the block of an open transaction.
bool qzUserDataWriteRow(QZDatabase &db, const QString &code, const QVariant &timeChart,
                        const QVariant &fiveDayChart, const QVariant &klineChart, bool timeReverse,
                        bool klineReverse)
{
    // An invalid archive is bound as NULL here, so on an existing row an absent list wipes the
    // stored one. updateSuperImpose avoids this by not calling this function when the row exists.
    const QVariant time = qzUserDataArchive(timeChart);
    const QVariant fiveDay = qzUserDataArchive(fiveDayChart);
    const QVariant kline = qzUserDataArchive(klineChart);
    const int timeFlag = timeReverse ? 1 : 0;
    const int klineFlag = klineReverse ? 1 : 0;
    // StockCode is the primary key, so a second insert for the same security would be refused; the
    // lookup picks the statement that fits. The values are bound by position: the code comes last
    // in the update and first in the insert.
    if (qzUserDataRowExists(db, code))
        return db.executeUpdate(qzUserDataSql("update %1 set TimeChart = ?, FiveDayChart = ?, "
                                              "Kline = ?, TimeChartReverse = ?, "
                                              "KlineReverse = ? where StockCode = ?"),
                                {time, fiveDay, kline, timeFlag, klineFlag, code});
    return db.executeUpdate(qzUserDataSql("insert into %1 (StockCode, TimeChart, FiveDayChart, "
                                          "Kline, TimeChartReverse, KlineReverse) "
                                          "values (?, ?, ?, ?, ?, ?)"),
                            {code, time, fiveDay, kline, timeFlag, klineFlag});
}

// Brings the table of a freshly opened file up to date. A file of the first
// release has only the code and the three lists.
void qzUserDataPrepareTable(QZDatabase &db)
{
    const QString table = QLatin1String(QZUserDataDBManager::kTableName);
    // A new table gets all its columns at once and needs none of the steps below. Those are for a
    // table that already exists and may lack either flag column.
    if (!db.tableExists(table)) {
        if (!db.executeUpdate(qzUserDataSql(
                "create table if not exists %1 (StockCode text NOT NULL PRIMARY KEY, "
                "TimeChart BLOB, FiveDayChart BLOB, Kline BLOB, TimeChartReverse int, "
                "KlineReverse int)")))
            qCWarning(lcSession) << "superimposed-chart table cannot be created:"
                                 << db.lastErrorMessage();
        return;
    }
    // Each column on its own, so a file left half-upgraded is finished too.
    if (!db.columnExists(QStringLiteral("TimeChartReverse"), table) &&
        !db.executeUpdate(qzUserDataSql("ALTER TABLE %1 ADD TimeChartReverse int")))
        qCWarning(lcSession) << "superimposed-chart table cannot be upgraded:"
                             << db.lastErrorMessage();
    if (!db.columnExists(QStringLiteral("KlineReverse"), table) &&
        !db.executeUpdate(qzUserDataSql("ALTER TABLE %1 ADD KlineReverse int")))
        qCWarning(lcSession) << "superimposed-chart table cannot be upgraded:"
                             << db.lastErrorMessage();
}

} // namespace

QZUserDataDBManager::QZUserDataDBManager() = default;

QZUserDataDBManager::~QZUserDataDBManager() = default;

// Each call checks the path again, so a change of member is noticed at the next access, and a
// database closed by closeDataBase opens again. The pointer is never null, even when opening
// failed; hasLoad tells whether a database is there.
QZUserDataDBManager *QZUserDataDBManager::userDBManager()
{
    static QZUserDataDBManager manager; // made once, also with several threads
    manager.loadDatabase();
    return &manager;
}

QString QZUserDataDBManager::getDBPath()
{
    return QDir(CommonTools::userAppSupportPath()).filePath(QLatin1String(kFileName));
}

void QZUserDataDBManager::loadDatabase()
{
    const QString path = getDBPath();
    // Held until the table is ready, so two threads cannot both open the file, and a thread asking
    // for the queue waits for a prepared one.
    QMutexLocker lock(&m_mutex);
    if (m_db) {
        if (m_db->path() == path)
            return;
        // Another member signed in without a close in between: that file is
        // not this member's to read or write.
        m_db.reset();
    }
    auto queue = std::make_shared<QZDatabaseQueue>(path);
    if (!queue->isOpen()) {
        // Nothing kept, so the next use tries again.
        qCWarning(lcSession, "QZUserData数据库打开失败");
        return;
    }
    // Runs before the queue is stored in m_db, so no other operation can reach a table that lacks
    // its columns only because the upgrade has not run yet. A failed upgrade is logged and the
    // file is used all the same.
    queue->inDatabase([](QZDatabase &db) {
        db.setShouldCacheStatements(true);
        qzUserDataPrepareTable(db);
    });
    m_db = std::move(queue);
}

void QZUserDataDBManager::closeDataBase()
{
    std::shared_ptr<QZDatabaseQueue> closing;
    {
        QMutexLocker lock(&m_mutex);
        // Taken out under the lock but released after it, so closing the file does not hold up
        // threads that wait for the mutex.
        closing.swap(m_db);
    }
    // The file closes with the last holder: here, or when an operation still
    // running on another thread ends.
    closing.reset();
}

bool QZUserDataDBManager::hasLoad() const
{
    QMutexLocker lock(&m_mutex);
    return m_db != nullptr;
}

std::shared_ptr<QZDatabaseQueue> QZUserDataDBManager::queue() const
{
    QMutexLocker lock(&m_mutex);
    // The copy is the caller's own hold: the database stays open until the caller drops it, even
    // if closeDataBase runs in the meantime.
    return m_db;
}

// Merges into an existing row: a filled list replaces the stored one, an absent or empty one
// leaves it alone, and both flags are overwritten. With lists A for time and B for K-line stored,
// a call that brings only C for time leaves C and B. An empty list therefore cannot remove a
// stored one; the delete methods do that.
bool QZUserDataDBManager::updateSuperImpose(const QString &code, const QVariant &timeChart,
                                            const QVariant &fiveDayChart,
                                            const QVariant &klineChart, bool timeReverse,
                                            bool klineReverse)
{
    if (code.isEmpty())
        return false;
    const std::shared_ptr<QZDatabaseQueue> q = queue();
    if (!q)
        return false;
    // One transaction, so the choices of a security are stored whole or not at all.
    return q->inTransaction([&](QZDatabase &db) {
        // With no row there is nothing to keep, so the whole row is written and absent lists
        // become NULL.
        if (!qzUserDataRowExists(db, code))
            return qzUserDataWriteRow(db, code, timeChart, fiveDayChart, klineChart, timeReverse,
                                      klineReverse);
        const struct
        {
            const QVariant &list;
            const char *sql;
        } lists[] = {
            {timeChart, "update %1 set TimeChart = ? where StockCode = ?"},
            {fiveDayChart, "update %1 set FiveDayChart = ? where StockCode = ?"},
            {klineChart, "update %1 set Kline = ? where StockCode = ?"},
        };
        for (const auto &entry : lists) {
            const QVariant archive = qzUserDataArchive(entry.list);
            // A list that could not be archived also ends up here, so the stored one survives that
            // case too.
            if (!archive.isValid())
                continue; // no list: the stored one stays
            if (!db.executeUpdate(qzUserDataSql(entry.sql), {archive, code}))
                return false;
        }
        // The flags have no "not given" value, so a caller that changes only a list must pass the
        // current flags as well.
        return db.executeUpdate(qzUserDataSql("update %1 set TimeChartReverse = ?, "
                                              "KlineReverse = ? where StockCode = ?"),
                                {timeReverse ? 1 : 0, klineReverse ? 1 : 0, code});
    });
}

// Replaces the row as a whole, also when the security already has one: with lists A for time and B
// for K-line stored, a call that brings only C for time leaves C and no K-line list.
// updateSuperImpose is the call that keeps B.
bool QZUserDataDBManager::insertSuperImpose(const QString &code, const QVariant &timeChart,
                                            const QVariant &fiveDayChart,
                                            const QVariant &klineChart, bool timeReverse,
                                            bool klineReverse)
{
    if (code.isEmpty())
        return false;
    const std::shared_ptr<QZDatabaseQueue> q = queue();
    if (!q)
        return false;
    return q->inTransaction([&](QZDatabase &db) {
        return qzUserDataWriteRow(db, code, timeChart, fiveDayChart, klineChart, timeReverse,
                                  klineReverse);
    });
}

// Any output pointer may be null when the caller does not need that value. Outputs are written
// only for what is found: without a row none is touched, and a NULL or unreadable list leaves its
// output as it was, so callers should set them beforehand.
bool QZUserDataDBManager::selecSuperImpose(const QString &code, QVariantList *timeChart,
                                           QVariantList *fiveDayChart, QVariantList *klineChart,
                                           bool *timeReverse, bool *klineReverse)
{
    if (code.isEmpty())
        return false;
    const std::shared_ptr<QZDatabaseQueue> q = queue();
    if (!q)
        return false;
    // The block's own return only ends the block; the result reaches the caller through this
    // variable.
    bool found = false;
    q->inDatabase([&](QZDatabase &db) {
        // "*": a file whose upgrade failed still gives its lists, and flags read NO.
        QZResultSet rs =
            db.executeQuery(qzUserDataSql("select * from %1 where StockCode = ?"), {code});
        if (!rs.next())
            return;
        found = true;
        const struct
        {
            QVariantList *out;
            const char *column;
        } lists[] = {
            {timeChart, "TimeChart"}, {fiveDayChart, "FiveDayChart"}, {klineChart, "Kline"}};
        for (const auto &entry : lists) {
            const QString column = QLatin1String(entry.column);
            if (!entry.out || rs.columnIsNull(column))
                continue;
            // A stored list is never empty: an empty read is a damaged archive.
            const QVariantList list = NSDataToNSArray(rs.dataForColumn(column));
            if (!list.isEmpty())
                *entry.out = list;
        }
        // Unlike the lists, a requested flag is written whenever the row exists, as false when
        // nothing usable is stored.
        if (timeReverse)
            *timeReverse = qzUserDataFlag(rs.objectForColumn(QStringLiteral("TimeChartReverse")));
        if (klineReverse)
            *klineReverse = qzUserDataFlag(rs.objectForColumn(QStringLiteral("KlineReverse")));
    });
    return found;
}

// Counts the securities that have a list in the given column. 0 can mean that there are none or
// that no database is open.
qint64 QZUserDataDBManager::countNotNull(const char *column)
{
    const std::shared_ptr<QZDatabaseQueue> q = queue();
    if (!q)
        return 0;
    qint64 count = 0;
    q->inDatabase([&](QZDatabase &db) {
        QZResultSet rs =
            db.executeQuery(qzUserDataSql("select count(*) from %1 where %2 is not null")
                                .arg(QLatin1String(column)));
        if (rs.next())
            count = rs.objectForColumnIndex(0).toLongLong();
    });
    return count;
}

qint64 QZUserDataDBManager::selectTimeSuperimpose()
{
    return countNotNull("TimeChart");
}

qint64 QZUserDataDBManager::selectKlineSuperimpose()
{
    return countNotNull("Kline");
}

// Sets one column to NULL and keeps the row, so the security's other lists and both flags remain.
bool QZUserDataDBManager::clearColumn(const char *column, const QString &code)
{
    const std::shared_ptr<QZDatabaseQueue> q = queue();
    if (!q)
        return false;
    bool done = false;
    q->inDatabase([&](QZDatabase &db) {
        // The text ends without a condition, so it applies to the whole table unless the where
        // part is added below. The invalid QVariant bound to it is what stores NULL.
        const QString assign = qzUserDataSql("update %1 set %2 = ?").arg(QLatin1String(column));
        // Null code: every row. An empty text is a code like any other and matches none.
        done = code.isNull() ? db.executeUpdate(assign, {QVariant()})
                             : db.executeUpdate(assign + QStringLiteral(" where StockCode = ?"),
                                                {QVariant(), code});
    });
    return done;
}

// Clears the time chart's list only; the five-day list and the time flag stay as they are.
bool QZUserDataDBManager::deleteTimeSuperImpose(const QString &code)
{
    return clearColumn("TimeChart", code);
}

bool QZUserDataDBManager::deleteKlineSuperImpose(const QString &code)
{
    return clearColumn("Kline", code);
}

// Removes the row with its lists and flags, where the two methods above only empty a column. A
// null code empties the whole table, so a caller that means one security must make sure its code
// is not null.
bool QZUserDataDBManager::deleteSuperImposeData(const QString &code)
{
    const std::shared_ptr<QZDatabaseQueue> q = queue();
    if (!q)
        return false;
    bool done = false;
    q->inDatabase([&](QZDatabase &db) {
        done = code.isNull()
                   ? db.executeUpdate(qzUserDataSql("delete from %1"))
                   : db.executeUpdate(qzUserDataSql("delete from %1 where StockCode = ?"), {code});
    });
    return done;
}

// Asks for the row, not for a list in it: a security whose lists were all cleared still counts
// until deleteSuperImposeData removes the row. False can also mean that no database is open.
bool QZUserDataDBManager::isKlineTimeSuperImposeRecordExist(const QString &code)
{
    if (code.isEmpty())
        return false;
    const std::shared_ptr<QZDatabaseQueue> q = queue();
    if (!q)
        return false;
    bool exists = false;
    q->inDatabase([&](QZDatabase &db) { exists = qzUserDataRowExists(db, code); });
    return exists;
}

// These conversions are passed on to DataBaseManager, so the lists stored here have the same byte
// format as the data it converts for the chart cache.
std::optional<QByteArray> QZUserDataDBManager::NSDictionaryOrArrayToNSData(const QVariant &object)
{
    return DataBaseManager::NSDictionaryOrArrayToNSData(object);
}

QVariantList QZUserDataDBManager::NSDataToNSArray(const QByteArray &data)
{
    return DataBaseManager::NSDataToNSArray(data);
}

QVariantMap QZUserDataDBManager::NSDataToNSDictionary(const QByteArray &data)
{
    return DataBaseManager::NSDataToNSDictionary(data);
}
