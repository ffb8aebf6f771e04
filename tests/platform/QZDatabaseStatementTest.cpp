/*
 * Runs SQL through prepared statements on a real SQLite file and checks what comes back. Each test
 * gets its own temporary database holding one table, t, which it fills and reads through two small
 * helpers. The helpers ask for a statement by the same SQL text on every call, so repeated calls
 * also test the reuse of kept statements. Failures come back as false, Step::Failed or an invalid
 * statement, and the tests check those values.
 */
#include "platform/QZDatabase.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sqlite3.h>

#include <memory>

namespace {

using qz::QZDatabaseStatement;
using Step = QZDatabaseStatement::Step;

// The directory is declared before the database, so it is destroyed after it: the database object
// goes first, then its file is removed.
class DatabaseStatementTest : public ::testing::Test
{
protected:
    QTemporaryDir dir;
    std::unique_ptr<QZDatabase> db;

    // A fatal failure here makes GoogleTest skip the test body, so the tests can use db without
    // checking it.
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        db = std::make_unique<QZDatabase>(dir.filePath("statements.db"));
        ASSERT_TRUE(db->open());
        ASSERT_TRUE(db->executeUpdate("CREATE TABLE t (code TEXT PRIMARY KEY, name TEXT)"));
    }

    // Parameters count from 1. The && chain stops at the first refused bind, so a half-bound row
    // is never run. A duplicate code makes execute() return false.
    bool insert(const QString &code, const QString &name)
    {
        QZDatabaseStatement s = db->statement("INSERT INTO t (code, name) VALUES (?, ?)");
        return s.bindText(1, code) && s.bindText(2, name) && s.execute();
    }
    // Result columns count from 0, unlike parameters. The loop ends on Done and on Failed alike,
    // so a failed query gives an empty or short list, not an error.
    QStringList codes(const QString &pattern = QStringLiteral("%"))
    {
        QStringList out;
        QZDatabaseStatement s = db->statement("SELECT code FROM t WHERE code LIKE ? ORDER BY rowid");
        s.bindText(1, pattern);
        while (s.step() == Step::Row)
            out << s.text(0);
        return out;
    }
};

TEST_F(DatabaseStatementTest, TextRoundTripsAsBoundAndNullStaysNull)
{
    struct Case
    {
        QString code;
        QString name;
    };
    // An empty name must be stored as '' and a null QString as NULL. The code with the quote
    // travels as a bound value and is never parsed as SQL. PAIR starts with a character that takes
    // two UTF-16 units.
    const Case cases[] = {
        {"00700.HK", QStringLiteral("腾讯控股")},
        {"EMPTY", QStringLiteral("")},
        {"NULL", QString()},
        {"X'); DROP TABLE t; --", QStringLiteral("O'Neil \"q\" \\ %_")},
        {"LONG", QString(5000, QChar(0x4E2D))},
        {"PAIR", QString::fromUcs4(U"\U0001F600 surrogate pair")},
    };
    for (const Case &c : cases)
        ASSERT_TRUE(insert(c.code, c.name)) << qPrintable(c.code) << db->lastErrorMessage().toStdString();
    QZDatabaseStatement s =
        db->statement("SELECT name, name IS NULL, typeof(name) FROM t WHERE code = ?");
    for (const Case &c : cases) {
        s.bindText(1, c.code);
        ASSERT_EQ(s.step(), Step::Row) << qPrintable(c.code);
        EXPECT_EQ(s.text(0), c.name) << qPrintable(c.code);
        // QString compares null and empty as equal, so the comparison above cannot tell them
        // apart; the SQL columns can.
        EXPECT_EQ(s.int64(1), c.name.isNull() ? 1 : 0) << qPrintable(c.code);
        EXPECT_EQ(s.text(2), c.name.isNull() ? "null" : "text") << qPrintable(c.code);
        // SQLite refuses to bind to a statement that is in the middle of a run, so the reset must
        // come before the next bind.
        s.reset();
    }
}

TEST_F(DatabaseStatementTest, AKeptStatementRunsAgainWithNewValuesAndAFailureDoesNotStickToIt)
{
    ASSERT_TRUE(insert("A", "1"));
    // The same code again breaks the key; the next run of the same statement works.
    EXPECT_FALSE(insert("A", "2"));
    // Extended SQLite codes keep the primary code in the low byte: 1555, a primary key violation,
    // & 0xff gives 19, SQLITE_CONSTRAINT.
    EXPECT_EQ(db->lastErrorCode() & 0xff, SQLITE_CONSTRAINT);
    ASSERT_TRUE(insert("B", "3"));
    EXPECT_EQ(codes(), (QStringList{"A", "B"}));
    // A shorter text bound after a longer one is not read past its end.
    ASSERT_TRUE(insert("CCCCCCCCCC", "x"));
    ASSERT_TRUE(insert("D", "y"));
    // The pattern would also match D followed by leftover characters; the exact comparison is what
    // would catch them.
    EXPECT_EQ(codes("D%"), QStringList{"D"});
}

TEST_F(DatabaseStatementTest, AStatementInUseIsNotResetByASecondUseOfTheSameText)
{
    for (const char *code : {"A", "B", "C"})
        ASSERT_TRUE(insert(code, code));
    const QString sql = QStringLiteral("SELECT code FROM t ORDER BY rowid");
    QZDatabaseStatement outer = db->statement(sql);
    ASSERT_EQ(outer.step(), Step::Row);
    EXPECT_EQ(outer.text(0), "A");
    {
        // The outer statement stands on row A here. The inner one needs a cursor of its own, or
        // the next outer step would not give B.
        QZDatabaseStatement inner = db->statement(sql);
        ASSERT_EQ(inner.step(), Step::Row);
        EXPECT_EQ(inner.text(0), "A");
        // So is a plain query of that text.
        EXPECT_EQ(db->executeQuery(sql).rowCount(), 3);
    }
    ASSERT_EQ(outer.step(), Step::Row);
    EXPECT_EQ(outer.text(0), "B");
    // Letting the cache go while the statement is in use leaves it working.
    db->clearStatementCache();
    ASSERT_EQ(outer.step(), Step::Row);
    EXPECT_EQ(outer.text(0), "C");
    EXPECT_EQ(outer.step(), Step::Done);
    outer = QZDatabaseStatement();
    EXPECT_EQ(codes(), (QStringList{"A", "B", "C"}));
}

TEST_F(DatabaseStatementTest, KeptStatementsFollowATableReplacedUnderThemAndAReopen)
{
    ASSERT_TRUE(insert("OLD", ""));
    EXPECT_EQ(codes(), QStringList{"OLD"});
    ASSERT_TRUE(db->executeUpdate("CREATE TABLE t2 (code TEXT PRIMARY KEY, name TEXT)"));
    ASSERT_TRUE(db->executeUpdate("INSERT INTO t2 (code) VALUES ('NEW')"));
    ASSERT_TRUE(db->executeUpdate("DROP TABLE t"));
    // No table: the kept statement fails as a value.
    EXPECT_TRUE(codes().isEmpty());
    ASSERT_TRUE(db->executeUpdate("ALTER TABLE t2 RENAME TO t"));
    EXPECT_EQ(codes(), QStringList{"NEW"});
    db->close();
    // A closed database hands out an invalid statement. After the reopen the same SQL text has to
    // work on the new connection.
    EXPECT_FALSE(db->statement("SELECT 1").isValid());
    ASSERT_TRUE(db->open());
    EXPECT_EQ(codes(), QStringList{"NEW"});
}

// SQLite keeps no heap statistics: they take a lock that every connection of
// the process shares on every allocation.
TEST_F(DatabaseStatementTest, SqliteKeepsNoHeapStatisticsThatConnectionsWouldShare)
{
    for (int i = 0; i < 200; ++i)
        ASSERT_TRUE(insert(QString::number(i), QString(200, QLatin1Char('x'))));
    EXPECT_EQ(codes().size(), 200);
    // With statistics on, the open connection alone would make this count positive, so zero means
    // that counting is off, not that no memory is in use.
    EXPECT_EQ(sqlite3_memory_used(), 0);
}

TEST_F(DatabaseStatementTest, TextThatIsNotOneStatementIsRefused)
{
    struct Case
    {
        const char *sql;
    };
    // Two statements, a syntax error, empty text and an unknown table are all refused when the
    // statement is made. The refused object can still be called: its step fails and its bind
    // returns false.
    for (const Case c : {Case{"SELECT 1; SELECT 2"}, Case{"SELEC 1"}, Case{""},
                         Case{"SELECT code FROM missing"}}) {
        QZDatabaseStatement s = db->statement(QString::fromUtf8(c.sql));
        EXPECT_FALSE(s.isValid()) << c.sql;
        EXPECT_TRUE(db->hadError()) << c.sql;
        EXPECT_EQ(s.step(), Step::Failed) << c.sql;
        EXPECT_FALSE(s.bindText(1, QStringLiteral("x"))) << c.sql;
    }
    // A trailing comment is not a second statement.
    QZDatabaseStatement s = db->statement("SELECT 7 -- seven");
    ASSERT_TRUE(s.isValid());
    ASSERT_EQ(s.step(), Step::Row);
    EXPECT_EQ(s.int64(0), 7);
}

} // namespace

namespace {

// A statement of many rows: every text keeps its own bytes until the run,
// the parameters past the first sixteen included, and an index the
// statement does not have is refused.
TEST_F(DatabaseStatementTest, ManyParametersEachKeepTheirText)
{
    constexpr int kRows = 30;
    QString sql = QStringLiteral("INSERT INTO t (code, name) VALUES ");
    for (int i = 0; i < kRows; ++i)
        sql += i ? QStringLiteral(", (?, ?)") : QStringLiteral("(?, ?)");
    QZDatabaseStatement s = db->statement(sql);
    ASSERT_TRUE(s.isValid());
    QStringList expected;
    for (int i = 0; i < kRows; ++i) {
        const QString code = QStringLiteral("C%1").arg(i, 2, 10, QLatin1Char('0'));
        // Row i owns parameters 2i+1 and 2i+2, so the last row, i = 29, binds 59 and 60, and index
        // 61 below is refused.
        ASSERT_TRUE(s.bindText(2 * i + 1, code));
        // Names differ in both length and character, so a text that overwrote another one would
        // show.
        ASSERT_TRUE(s.bindText(2 * i + 2, QString(i + 1, QChar(0x4E00 + i))));
        expected << code;
    }
    EXPECT_FALSE(s.bindText(2 * kRows + 1, QStringLiteral("none")));
    ASSERT_TRUE(s.execute());
    EXPECT_EQ(codes(), expected);
    QZDatabaseStatement names = db->statement("SELECT name FROM t ORDER BY rowid");
    for (int i = 0; i < kRows; ++i) {
        ASSERT_EQ(names.step(), Step::Row);
        EXPECT_EQ(names.text(0), QString(i + 1, QChar(0x4E00 + i))) << i;
    }
}

} // namespace
