#include "platform/QZDatabaseStatement.h"

#include "platform/QZDatabase.h"

#include <sqlite3.h>

#include <utility>

namespace qz {

QZDatabaseStatement::QZDatabaseStatement(QZDatabase *db, sqlite3_stmt *stmt, bool kept)
    : m_db(db), m_stmt(stmt), m_kept(kept)
{
}

QZDatabaseStatement::~QZDatabaseStatement()
{
    release();
}

QZDatabaseStatement::QZDatabaseStatement(QZDatabaseStatement &&other) noexcept
    : m_db(std::exchange(other.m_db, nullptr)), m_stmt(std::exchange(other.m_stmt, nullptr)),
      m_kept(other.m_kept), m_scratch(std::move(other.m_scratch)),
      m_moreScratch(std::move(other.m_moreScratch))
{
}

QZDatabaseStatement &QZDatabaseStatement::operator=(QZDatabaseStatement &&other) noexcept
{
    if (this != &other) {
        release();
        m_db = std::exchange(other.m_db, nullptr);
        m_stmt = std::exchange(other.m_stmt, nullptr);
        m_kept = other.m_kept;
        m_scratch = std::move(other.m_scratch);
        m_moreScratch = std::move(other.m_moreScratch);
    }
    return *this;
}

void QZDatabaseStatement::release()
{
    if (!m_stmt)
        return;
    // A kept statement stays with the connection, reset: it must not keep
    // pointers into this object's buffers.
    m_db->release(m_stmt, m_kept);
    m_stmt = nullptr;
}

bool QZDatabaseStatement::check(int rc)
{
    if (rc == SQLITE_OK)
        return true;
    if (m_db)
        m_db->setLastError(rc, QString::fromUtf8(sqlite3_errmsg(sqlite3_db_handle(m_stmt))));
    return false;
}

bool QZDatabaseStatement::bindText(int index, QStringView text, bool isNull)
{
    if (!m_stmt)
        return false;
    if (isNull)
        return bindNull(index);
    // Parameters the statement has keep their UTF-8 here; any other index is
    // refused by SQLite below.
    if (index >= 1 && index <= sqlite3_bind_parameter_count(m_stmt)) {
        if (index > kScratchParameters && m_moreScratch.size() < size_t(index - kScratchParameters))
            m_moreScratch.resize(size_t(index - kScratchParameters));
        QByteArray &utf8 = index <= kScratchParameters
                               ? m_scratch[size_t(index - 1)]
                               : m_moreScratch[size_t(index - kScratchParameters - 1)];
        utf8.resize(m_encoder.requiredSpace(text.size()));
        char *end = m_encoder.appendToBuffer(utf8.data(), text);
        return check(sqlite3_bind_text64(m_stmt, index, utf8.constData(),
                                         sqlite3_uint64(end - utf8.constData()), SQLITE_STATIC,
                                         SQLITE_UTF8));
    }
    const QByteArray utf8 = text.toUtf8();
    return check(sqlite3_bind_text64(m_stmt, index, utf8.constData(), sqlite3_uint64(utf8.size()),
                                     SQLITE_TRANSIENT, SQLITE_UTF8));
}

bool QZDatabaseStatement::bindInt64(int index, qint64 value)
{
    return m_stmt && check(sqlite3_bind_int64(m_stmt, index, value));
}

bool QZDatabaseStatement::bindNull(int index)
{
    return m_stmt && check(sqlite3_bind_null(m_stmt, index));
}

QZDatabaseStatement::Step QZDatabaseStatement::step()
{
    if (!m_stmt)
        return Step::Failed;
    const int rc = sqlite3_step(m_stmt);
    if (rc == SQLITE_ROW)
        return Step::Row;
    if (rc == SQLITE_DONE)
        return Step::Done;
    check(rc);
    return Step::Failed;
}

bool QZDatabaseStatement::execute()
{
    Step last;
    while ((last = step()) == Step::Row) {
    }
    reset();
    return last == Step::Done;
}

void QZDatabaseStatement::reset()
{
    if (!m_stmt)
        return;
    sqlite3_reset(m_stmt);
    sqlite3_clear_bindings(m_stmt);
}

QString QZDatabaseStatement::text(int column) const
{
    if (!m_stmt)
        return QString();
    const auto *p = reinterpret_cast<const char *>(sqlite3_column_text(m_stmt, column));
    if (!p)
        return QString();
    return QString::fromUtf8(p, sqlite3_column_bytes(m_stmt, column));
}

qint64 QZDatabaseStatement::int64(int column) const
{
    return m_stmt ? sqlite3_column_int64(m_stmt, column) : 0;
}

} // namespace qz
