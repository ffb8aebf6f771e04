/*
 * Wraps one SQLite connection and runs one statement per call, keeping the last error as code and
 * message. prepareText() hands out a kept or a fresh statement, bind() fills it, the caller steps
 * it, and release() resets or finalizes it. statement() lends one out for longer: m_lent marks
 * kept statements in that state, and m_orphans holds those whose cache was cleared meanwhile. A
 * statement therefore needs one release(), with the cached flag it came with.
 */
#include "platform/QZDatabase.h"

#include "platform/QZPlatformLog.h"

#include <QDateTime>
#include <QFile>

#include <sqlite3.h>

#include <limits>

namespace {

// Before SQLite starts: its heap statistics, which nothing here reads, take
// one process-wide lock on every allocation of every connection, so a
// rebuild waited for the checkpoint's connection on another thread.
void qzDatabaseConfigureSqliteOnce()
{
    // A function-local static is set up once, even when several threads open databases together.
    static const int configured = sqlite3_config(SQLITE_CONFIG_MEMSTATUS, 0);
    (void)configured;
}

} // namespace

QZDatabase::QZDatabase(const QString &path, Locking locking) : m_path(path), m_locking(locking) {}

QZDatabase::~QZDatabase()
{
    close();
}

bool QZDatabase::open()
{
    // A second open() changes nothing, not even the last error.
    if (m_db)
        return true;
    clearError();
    qzDatabaseConfigureSqliteOnce();
    sqlite3 *db = nullptr;
    const QByteArray file = QFile::encodeName(m_path);
    // NOMUTEX leaves out SQLite's lock on the connection, so with OneThread the caller must keep
    // two threads from using it at once.
    const int rc = sqlite3_open_v2(file.constData(), &db,
                                   SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE
                                       | (m_locking == Locking::OneThread
                                              ? SQLITE_OPEN_NOMUTEX
                                              : SQLITE_OPEN_FULLMUTEX),
                                   nullptr);
    if (rc != SQLITE_OK) {
        // A failed open usually still yields a handle. It holds the detailed message and has to be
        // closed, so the message is read first.
        setLastError(rc, db ? QString::fromUtf8(sqlite3_errmsg(db))
                            : QString::fromUtf8(sqlite3_errstr(rc)));
        sqlite3_close_v2(db);
        qCWarning(lcPlatform) << "cannot open database" << m_path << m_lastErrorMessage;
        return false;
    }
    m_db = db;
    return true;
}

void QZDatabase::close()
{
    if (!m_db)
        return;
    // A statement still lent out survives this. sqlite3_close_v2() then keeps the connection alive
    // inside SQLite until that statement is finalized, where sqlite3_close() would refuse.
    clearStatementCache();
    sqlite3_close_v2(m_db);
    m_db = nullptr;
}

void QZDatabase::setShouldCacheStatements(bool value)
{
    m_cacheStatements = value;
    if (!value)
        clearStatementCache();
}

void QZDatabase::clearStatementCache()
{
    for (sqlite3_stmt *stmt : std::as_const(m_statements)) {
        // One in use is finalized when its user is done with it.
        if (m_lent.contains(stmt))
            m_orphans.insert(stmt);
        else
            sqlite3_finalize(stmt);
    }
    // The lent ones leave the map too, so the same SQL is prepared anew while release() finishes
    // the old statement.
    m_statements.clear();
}

void QZDatabase::clearError()
{
    m_lastErrorCode = 0;
    m_lastErrorMessage.clear();
}

void QZDatabase::setLastError(int code, const QString &message)
{
    m_lastErrorCode = code;
    m_lastErrorMessage = message;
}

// Reads the connection's latest error, so call it before release() or another SQLite call can
// replace it. The connection must be open.
void QZDatabase::recordSqliteError()
{
    setLastError(sqlite3_errcode(m_db), QString::fromUtf8(sqlite3_errmsg(m_db)));
}

bool QZDatabase::bind(sqlite3_stmt *stmt, const QVariantList &params)
{
    const int expected = sqlite3_bind_parameter_count(stmt);
    // SQLite takes an unbound parameter as NULL, so a list that is too short would otherwise store
    // nulls without an error.
    if (expected != params.size()) {
        setLastError(SQLITE_RANGE, QStringLiteral("the statement takes %1 parameters, %2 given")
                                       .arg(expected)
                                       .arg(params.size()));
        return false;
    }
    for (int i = 0; i < params.size(); ++i) {
        const QVariant &v = params.at(i);
        // SQLite numbers parameters from 1.
        const int at = i + 1;
        int rc = SQLITE_OK;
        switch (v.typeId()) {
        case QMetaType::UnknownType:
        case QMetaType::Nullptr:
            rc = sqlite3_bind_null(stmt, at);
            break;
        case QMetaType::Bool:
            rc = sqlite3_bind_int64(stmt, at, v.toBool() ? 1 : 0);
            break;
        case QMetaType::Char:
        case QMetaType::SChar:
        case QMetaType::UChar:
        case QMetaType::Short:
        case QMetaType::UShort:
        case QMetaType::Int:
        case QMetaType::UInt:
        case QMetaType::Long:
        case QMetaType::LongLong:
            rc = sqlite3_bind_int64(stmt, at, v.toLongLong());
            break;
        case QMetaType::ULong:
        case QMetaType::ULongLong: {
            const qulonglong u = v.toULongLong();
            // SQLite integers are signed with 64 bits: 9223372036854775807 still fits, and one
            // more would turn negative in the cast below.
            if (u > qulonglong(std::numeric_limits<qint64>::max())) {
                setLastError(SQLITE_RANGE,
                             QStringLiteral("parameter %1 is too large for SQLite").arg(at));
                return false;
            }
            rc = sqlite3_bind_int64(stmt, at, qint64(u));
            break;
        }
        case QMetaType::Double:
        case QMetaType::Float:
            rc = sqlite3_bind_double(stmt, at, v.toDouble());
            break;
        case QMetaType::QString: {
            const QString s = v.toString();
            // A null string is stored as NULL, one that is merely empty as text of length 0.
            if (s.isNull()) {
                rc = sqlite3_bind_null(stmt, at);
            } else {
                const QByteArray utf8 = s.toUtf8();
                // SQLITE_TRANSIENT makes SQLite copy the bytes; utf8 is gone before the statement
                // is stepped.
                rc = sqlite3_bind_text64(stmt, at, utf8.constData(), sqlite3_uint64(utf8.size()),
                                         SQLITE_TRANSIENT, SQLITE_UTF8);
            }
            break;
        }
        case QMetaType::QByteArray: {
            const QByteArray b = v.toByteArray();
            rc = b.isNull() ? sqlite3_bind_null(stmt, at)
                            : sqlite3_bind_blob64(stmt, at, b.constData(),
                                                  sqlite3_uint64(b.size()), SQLITE_TRANSIENT);
            break;
        }
        case QMetaType::QDateTime: {
            const QDateTime dt = v.toDateTime();
            // Stored as seconds since 1970 with the milliseconds as the fraction: 1500 ms becomes
            // 1.5. A query gives it back as a double, not as a date.
            rc = dt.isValid() ? sqlite3_bind_double(stmt, at, dt.toMSecsSinceEpoch() / 1000.0)
                              : sqlite3_bind_null(stmt, at);
            break;
        }
        default:
            setLastError(SQLITE_MISMATCH, QStringLiteral("parameter %1 has a type SQLite cannot "
                                                         "store: %2")
                                              .arg(at)
                                              .arg(QString::fromLatin1(v.metaType().name())));
            return false;
        }
        if (rc != SQLITE_OK) {
            recordSqliteError();
            return false;
        }
    }
    return true;
}

// Returns a statement with nothing bound, or null with the last error set. The flag in cached says
// whether the map holds the statement, and release() needs it unchanged.
sqlite3_stmt *QZDatabase::prepareText(const QString &sql, bool *cached)
{
    clearError();
    *cached = false;
    if (!m_db) {
        setLastError(SQLITE_MISUSE, QStringLiteral("the database is not open"));
        return nullptr;
    }
    sqlite3_stmt *stmt = m_cacheStatements ? m_statements.value(sql, nullptr) : nullptr;
    if (stmt && !m_lent.contains(stmt)) {
        sqlite3_reset(stmt);
        sqlite3_clear_bindings(stmt);
        *cached = true;
        return stmt;
    }
    // A kept statement in use elsewhere is not reset under its user: this
    // call gets one of its own.
    const bool keep = m_cacheStatements && !stmt;
    stmt = nullptr;
    const QByteArray text = sql.toUtf8();
    const char *tail = nullptr;
    if (sqlite3_prepare_v2(m_db, text.constData(), int(text.size()), &stmt, &tail) != SQLITE_OK) {
        recordSqliteError();
        sqlite3_finalize(stmt);
        return nullptr;
    }
    // Blank text or a lone comment prepares without an error but yields no statement.
    if (!stmt) {
        setLastError(SQLITE_MISUSE, QStringLiteral("no SQL statement given"));
        return nullptr;
    }
    // Whatever follows the first statement must be blank or comments:
    // one call, one statement.
    const char *end = text.constData() + text.size();
    // The rest is prepared as a test and never run. "SELECT 1; -- note" yields no second statement
    // and passes; "SELECT 1; SELECT 2" yields one and is refused, as is a rest that does not
    // parse.
    if (tail && tail < end) {
        sqlite3_stmt *extra = nullptr;
        const int rc = sqlite3_prepare_v2(m_db, tail, int(end - tail), &extra, nullptr);
        sqlite3_finalize(extra);
        if (rc != SQLITE_OK || extra) {
            sqlite3_finalize(stmt);
            setLastError(SQLITE_MISUSE,
                         QStringLiteral("only one SQL statement may be run per call"));
            return nullptr;
        }
    }
    // Kept only after the checks, so a refused text never enters the map. The key is the exact
    // text, and another spacing makes another entry.
    if (keep)
        m_statements.insert(sql, stmt);
    *cached = keep;
    return stmt;
}

sqlite3_stmt *QZDatabase::prepare(const QString &sql, const QVariantList &params, bool *cached)
{
    sqlite3_stmt *stmt = prepareText(sql, cached);
    // After a failed bind the statement goes back at once and the caller has nothing to release.
    // The error from bind() stays, as release() does not touch it.
    if (stmt && !bind(stmt, params)) {
        release(stmt, *cached);
        return nullptr;
    }
    return stmt;
}

qz::QZDatabaseStatement QZDatabase::statement(const QString &sql)
{
    bool cached = false;
    sqlite3_stmt *stmt = prepareText(sql, &cached);
    if (!stmt)
        return qz::QZDatabaseStatement();
    // The mark stops prepareText() from handing the statement out twice and clearStatementCache()
    // from finalizing it in use. One that is not in the map needs no mark, since no other call can
    // reach it.
    if (cached)
        m_lent.insert(stmt);
    return qz::QZDatabaseStatement(this, stmt, cached);
}

void QZDatabase::release(sqlite3_stmt *stmt, bool cached)
{
    m_lent.remove(stmt);
    // Tested before the flag: a lent statement whose cache was cleared still comes with cached
    // true, but no map entry is left to keep it for.
    if (m_orphans.remove(stmt)) {
        sqlite3_finalize(stmt);
    } else if (cached) {
        // The reset ends a read the statement may still hold open, and clearing the bindings drops
        // the copied values.
        sqlite3_reset(stmt);
        sqlite3_clear_bindings(stmt);
    } else {
        sqlite3_finalize(stmt);
    }
}

bool QZDatabase::executeUpdate(const QString &sql, const QVariantList &params)
{
    bool cached = false;
    sqlite3_stmt *stmt = prepare(sql, params, &cached);
    if (!stmt)
        return false;
    int rc;
    while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
    }
    const bool ok = rc == SQLITE_DONE;
    if (!ok)
        recordSqliteError();
    release(stmt, cached);
    return ok;
}

// Reads all rows into memory and releases the statement before returning, so the result needs no
// open statement and the same SQL can run again while it is being read.
QZResultSet QZDatabase::executeQuery(const QString &sql, const QVariantList &params)
{
    bool cached = false;
    sqlite3_stmt *stmt = prepare(sql, params, &cached);
    if (!stmt)
        return QZResultSet::failure(m_lastErrorCode, m_lastErrorMessage);
    const int columns = sqlite3_column_count(stmt);
    QStringList names;
    for (int c = 0; c < columns; ++c)
        names << QString::fromUtf8(sqlite3_column_name(stmt, c));
    std::vector<QVariantList> rows;
    int rc;
    while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
        QVariantList row;
        row.reserve(columns);
        for (int c = 0; c < columns; ++c) {
            // Asked for each value, because one SQLite column can hold different types from row to
            // row.
            switch (sqlite3_column_type(stmt, c)) {
            case SQLITE_INTEGER:
                row << QVariant(qlonglong(sqlite3_column_int64(stmt, c)));
                break;
            case SQLITE_FLOAT:
                row << QVariant(sqlite3_column_double(stmt, c));
                break;
            case SQLITE_TEXT:
                row << QVariant(QString::fromUtf8(
                    reinterpret_cast<const char *>(sqlite3_column_text(stmt, c)),
                    sqlite3_column_bytes(stmt, c)));
                break;
            case SQLITE_BLOB: {
                const auto *p = static_cast<const char *>(sqlite3_column_blob(stmt, c));
                const int n = sqlite3_column_bytes(stmt, c);
                // SQLite gives a null pointer for a blob of length 0. This keeps it a non-null
                // array, apart from NULL, which becomes an invalid QVariant.
                row << QVariant(n > 0 ? QByteArray(p, n) : QByteArray(""));
                break;
            }
            default:
                row << QVariant();
                break;
            }
        }
        rows.push_back(std::move(row));
    }
    // An error midway drops the rows already read: the caller gets the whole result or a failure.
    if (rc != SQLITE_DONE) {
        recordSqliteError();
        release(stmt, cached);
        return QZResultSet::failure(m_lastErrorCode, m_lastErrorMessage);
    }
    release(stmt, cached);
    return QZResultSet(names, std::move(rows));
}

bool QZDatabase::beginTransaction()
{
    // IMMEDIATE asks for the write lock now, so a database locked by another writer fails here and
    // not halfway through the work. SQLite does not nest transactions, and a second BEGIN fails.
    return executeUpdate(QStringLiteral("BEGIN IMMEDIATE TRANSACTION"));
}

bool QZDatabase::commit()
{
    return executeUpdate(QStringLiteral("COMMIT TRANSACTION"));
}

bool QZDatabase::rollback()
{
    return executeUpdate(QStringLiteral("ROLLBACK TRANSACTION"));
}

bool QZDatabase::isInTransaction() const
{
    // SQLite turns autocommit off at BEGIN and back on when an error makes it roll back by itself,
    // which a flag kept in this class would miss.
    return m_db && sqlite3_get_autocommit(m_db) == 0;
}

bool QZDatabase::tableExists(const QString &tableName)
{
    // Both sides are lowered because SQLite matches table names without regard to case. Views are
    // not counted.
    QZResultSet rs = executeQuery(
        QStringLiteral("SELECT 1 FROM sqlite_master WHERE type = 'table' AND lower(name) = lower(?)"),
        {tableName});
    return rs.next();
}

bool QZDatabase::columnExists(const QString &columnName, const QString &tableName)
{
    QZResultSet rs = executeQuery(
        QStringLiteral("SELECT 1 FROM pragma_table_info(?) WHERE lower(name) = lower(?)"),
        {tableName, columnName});
    return rs.next();
}

qint64 QZDatabase::lastInsertRowId() const
{
    // Later statements that insert nothing leave this value standing, so it does not prove that
    // the last call inserted a row.
    return m_db ? sqlite3_last_insert_rowid(m_db) : 0;
}

int QZDatabase::changes() const
{
    // Counts the rows of the latest INSERT, UPDATE or DELETE; other statements leave it as it was,
    // so read it right after the change in question.
    return m_db ? sqlite3_changes(m_db) : 0;
}
