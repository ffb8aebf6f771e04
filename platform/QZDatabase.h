#pragma once

#include "platform/QZDatabaseStatement.h"
#include "platform/QZResultSet.h"

#include <QHash>
#include <QSet>
#include <QString>
#include <QVariant>
#include <QVariantList>

struct sqlite3;
struct sqlite3_stmt;

// One SQLite connection. Values only ever reach SQL as bound parameters
// ("?" in the text): null (an invalid QVariant or a null string/bytes), integers
// and bools as int64, doubles, strings as text, byte arrays as blobs, dates as
// seconds since 1970. Each call runs one statement; text after the first
// statement is refused, not silently dropped. Failures are values: false or a
// failed result set, with lastErrorCode()/lastErrorMessage().
//
// Not thread-safe by itself: share it through QZDatabaseQueue.
class QZDatabase
{
public:
    // Serialized: SQLite also locks the connection on every call. OneThread:
    // the owner never lets two threads use it at once (a connection made and
    // used inside one function), and each call goes without that lock.
    enum class Locking { Serialized, OneThread };
    explicit QZDatabase(const QString &path, Locking locking = Locking::Serialized);
    ~QZDatabase();
    QZDatabase(const QZDatabase &) = delete;
    QZDatabase &operator=(const QZDatabase &) = delete;

    QString databasePath() const { return m_path; }

    // Creates the file when missing.
    bool open();
    bool isOpen() const { return m_db != nullptr; }
    void close();

    bool executeUpdate(const QString &sql, const QVariantList &params = {});
    QZResultSet executeQuery(const QString &sql, const QVariantList &params = {});

    // The statement of sql, prepared once and kept for the connection's life
    // (while statements are cached), to be run again and again with new
    // values. Invalid, with the reason as the last error, when it does not
    // prepare or holds more than one statement. A kept statement already in
    // use elsewhere gives a fresh one that is finalized after use.
    qz::QZDatabaseStatement statement(const QString &sql);
    // Lets the kept statements go (one in use goes when its user is done);
    // later calls prepare them again.
    void clearStatementCache();

    bool beginTransaction();
    bool commit();
    bool rollback();
    bool isInTransaction() const;

    bool tableExists(const QString &tableName);
    bool columnExists(const QString &columnName, const QString &tableName);

    qint64 lastInsertRowId() const;
    int changes() const;

    // Prepared statements are kept per SQL text for the connection's life.
    bool shouldCacheStatements() const { return m_cacheStatements; }
    void setShouldCacheStatements(bool value);

    int lastErrorCode() const { return m_lastErrorCode; }
    QString lastErrorMessage() const { return m_lastErrorMessage; }
    bool hadError() const { return m_lastErrorCode != 0; }

    // Records a failure that did not come from SQLite (a refused call).
    void setLastError(int code, const QString &message);

private:
    friend class qz::QZDatabaseStatement;

    sqlite3_stmt *prepareText(const QString &sql, bool *cached);
    sqlite3_stmt *prepare(const QString &sql, const QVariantList &params, bool *cached);
    void release(sqlite3_stmt *stmt, bool cached);
    bool bind(sqlite3_stmt *stmt, const QVariantList &params);
    void recordSqliteError();
    void clearError();

    QString m_path;
    Locking m_locking = Locking::Serialized;
    sqlite3 *m_db = nullptr;
    bool m_cacheStatements = true;
    QHash<QString, sqlite3_stmt *> m_statements;
    // Kept statements a QZDatabaseStatement holds at the moment.
    QSet<sqlite3_stmt *> m_lent;
    // Lent statements the cache let go of: finalized when given back.
    QSet<sqlite3_stmt *> m_orphans;
    int m_lastErrorCode = 0;
    QString m_lastErrorMessage;
};
