#pragma once

#include "platform/QZResultSet.h"

#include <QHash>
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
    explicit QZDatabase(const QString &path);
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
    sqlite3_stmt *prepare(const QString &sql, const QVariantList &params, bool *cached);
    void release(sqlite3_stmt *stmt, bool cached);
    void clearStatementCache();
    bool bind(sqlite3_stmt *stmt, const QVariantList &params);
    void recordSqliteError();
    void clearError();

    QString m_path;
    sqlite3 *m_db = nullptr;
    bool m_cacheStatements = true;
    QHash<QString, sqlite3_stmt *> m_statements;
    int m_lastErrorCode = 0;
    QString m_lastErrorMessage;
};
