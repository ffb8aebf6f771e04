#pragma once

#include <QByteArray>
#include <QString>
#include <QStringEncoder>
#include <QStringView>

#include <array>
#include <vector>

class QZDatabase;
struct sqlite3_stmt;

namespace qz {

// One prepared statement of a connection, for statements run many times
// with new values: text is bound as UTF-8 straight from the caller's
// string and columns are read one by one, without a variant per value.
// Values only ever reach SQL as bound parameters. Got from
// QZDatabase::statement(); valid inside the database block that got it.
// Going out of scope leaves a kept statement reset for its next use.
class QZDatabaseStatement
{
public:
    enum class Step { Row, Done, Failed };

    QZDatabaseStatement() = default;
    QZDatabaseStatement(QZDatabase *db, sqlite3_stmt *stmt, bool kept);
    ~QZDatabaseStatement();
    QZDatabaseStatement(QZDatabaseStatement &&other) noexcept;
    QZDatabaseStatement &operator=(QZDatabaseStatement &&other) noexcept;
    QZDatabaseStatement(const QZDatabaseStatement &) = delete;
    QZDatabaseStatement &operator=(const QZDatabaseStatement &) = delete;

    // False when the statement could not be prepared (the reason is the
    // database's last error).
    bool isValid() const { return m_stmt != nullptr; }

    // Parameters count from 1, as the "?" of the text. A null string binds
    // NULL. False (and the database's last error) when SQLite refuses.
    bool bindText(int index, QStringView text, bool isNull = false);
    bool bindText(int index, const QString &text) { return bindText(index, text, text.isNull()); }
    bool bindInt64(int index, qint64 value);
    bool bindNull(int index);

    // The next row, the end, or a failure recorded on the database.
    Step step();
    // Runs a statement that answers no rows to its end; true when it ended
    // without an error. Resets it for new values either way.
    bool execute();
    // Ready for new values (the bindings are cleared).
    void reset();

    // Columns of the current row, counting from 0. NULL reads as a null string.
    QString text(int column) const;
    qint64 int64(int column) const;

private:
    void release();
    bool check(int rc);

    QZDatabase *m_db = nullptr;
    sqlite3_stmt *m_stmt = nullptr;
    bool m_kept = false;
    QStringEncoder m_encoder{QStringEncoder::Utf8, QStringEncoder::Flag::Stateless};
    // The UTF-8 of each bound text, reused from one run to the next; bound
    // without a copy, so it stays as it is until rebound or reset.
    static constexpr int kScratchParameters = 16;
    std::array<QByteArray, kScratchParameters> m_scratch;
    // The same for the parameters past those (statements of many rows).
    std::vector<QByteArray> m_moreScratch;
};

} // namespace qz
