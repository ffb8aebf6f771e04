/*
 * Runs SQL on a real SQLite file through a queue that lets one block at a time use the database.
 * inDatabase and inTransaction take a block, run it before they return and answer whether it ran
 * or was committed; failures come back as values with an SQLite code. The fixture makes one table
 * in a temporary folder, and the tests cover bound values, misuse, rollback, calls from inside a
 * block, several threads and reopening. Results are read inside the block that made them.
 */
#include "platform/QZDatabaseQueue.h"

#include <QDateTime>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

#include <sqlite3.h>

#include <atomic>
#include <memory>
#include <vector>

namespace {

class DatabaseQueueTest : public ::testing::Test
{
protected:
    // Declared before queue, so the queue is destroyed before the folder is removed.
    QTemporaryDir dir;
    std::unique_ptr<QZDatabaseQueue> queue;

    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        queue = std::make_unique<QZDatabaseQueue>(dir.filePath("StckInfo.db"));
        ASSERT_TRUE(queue->isOpen());
        // An ASSERT inside the block leaves the block and not SetUp; the outer one checks that the
        // block was run.
        ASSERT_TRUE(queue->inDatabase([](QZDatabase &db) {
            ASSERT_TRUE(db.executeUpdate("CREATE TABLE QZStockJsonTable (code TEXT PRIMARY KEY, "
                                         "name TEXT, price REAL, lot INTEGER, raw BLOB)"))
                << db.lastErrorMessage().toStdString();
        }));
    }

    // Gives -1 when the block is refused or the query fails, so neither can be taken for an empty
    // table. It enters the queue itself and must be called outside of blocks.
    int rowCount()
    {
        int n = -1;
        queue->inDatabase([&](QZDatabase &db) {
            QZResultSet rs = db.executeQuery("SELECT count(*) AS n FROM QZStockJsonTable");
            if (rs.next())
                n = rs.intForColumn("n");
        });
        return n;
    }
};

TEST_F(DatabaseQueueTest, CrudWithBoundParametersOfEveryType)
{
    queue->inDatabase([](QZDatabase &db) {
        // The blob's length is given because its first byte is zero, where a plain C string would
        // end.
        EXPECT_TRUE(db.executeUpdate("INSERT INTO QZStockJsonTable VALUES (?, ?, ?, ?, ?)",
                                     {"00700.HK", QString::fromUtf8("腾讯控股"), 301.4,
                                      qlonglong(100), QByteArray("\x00\x01", 2)}));
        EXPECT_EQ(db.changes(), 1);
        EXPECT_GT(db.lastInsertRowId(), 0);
        // A null string, an invalid variant and a null byte array are each bound as NULL, and true
        // is stored as an integer.
        EXPECT_TRUE(db.executeUpdate("INSERT INTO QZStockJsonTable VALUES (?, ?, ?, ?, ?)",
                                     {"AAPL", QString(), QVariant(), true, QByteArray()}));

        QZResultSet rs = db.executeQuery(
            "SELECT * FROM QZStockJsonTable WHERE code = ?", {"00700.HK"});
        ASSERT_TRUE(rs.ok());
        ASSERT_TRUE(rs.next());
        EXPECT_EQ(rs.stringForColumn("name"), QString::fromUtf8("腾讯控股"));
        EXPECT_DOUBLE_EQ(rs.doubleForColumn("price"), 301.4);
        EXPECT_EQ(rs.longLongIntForColumn("LOT"), 100); // column names ignore case
        EXPECT_EQ(rs.dataForColumn("raw"), QByteArray("\x00\x01", 2));
        EXPECT_EQ(rs.objectForColumn("lot").typeId(), QMetaType::LongLong);
        EXPECT_FALSE(rs.next());

        rs = db.executeQuery("SELECT * FROM QZStockJsonTable WHERE code = ?", {"AAPL"});
        ASSERT_TRUE(rs.next());
        EXPECT_TRUE(rs.columnIsNull("name")); // a null string binds NULL
        EXPECT_TRUE(rs.columnIsNull("price"));
        EXPECT_TRUE(rs.columnIsNull("raw"));
        EXPECT_TRUE(rs.boolForColumn("lot"));
        EXPECT_TRUE(rs.columnIsNull("no such column"));

        EXPECT_TRUE(db.executeUpdate("UPDATE QZStockJsonTable SET name = ? WHERE code = ?",
                                     {QString(""), "AAPL"}));
        rs = db.executeQuery("SELECT name FROM QZStockJsonTable WHERE code = ?", {"AAPL"});
        ASSERT_TRUE(rs.next());
        EXPECT_FALSE(rs.columnIsNull("name")); // an empty string is not NULL
        EXPECT_EQ(rs.stringForColumn("name"), "");

        EXPECT_TRUE(db.executeUpdate("DELETE FROM QZStockJsonTable WHERE code = ?", {"AAPL"}));
        EXPECT_EQ(db.changes(), 1);
        const QVariantList rows =
            db.executeQuery("SELECT code, lot FROM QZStockJsonTable").rows();
        ASSERT_EQ(rows.size(), 1);
        EXPECT_EQ(rows.first().toMap().value("code").toString(), "00700.HK");
    });
}

TEST_F(DatabaseQueueTest, HostileTextStaysData)
{
    // The quote and the parenthesis would end the value and start a second statement if the text
    // were pasted into the SQL. As a bound value it goes in and comes back unchanged.
    const QString hostile = "x'); DROP TABLE QZStockJsonTable; --\"";
    queue->inDatabase([&](QZDatabase &db) {
        ASSERT_TRUE(db.executeUpdate("INSERT INTO QZStockJsonTable (code, name) VALUES (?, ?)",
                                     {hostile, hostile}));
        QZResultSet rs =
            db.executeQuery("SELECT name FROM QZStockJsonTable WHERE code = ?", {hostile});
        ASSERT_TRUE(rs.next());
        EXPECT_EQ(rs.stringForColumn("name"), hostile);
        EXPECT_TRUE(db.tableExists("QZStockJsonTable"));
        EXPECT_TRUE(db.tableExists("qzstockjsontable"));
        EXPECT_FALSE(db.tableExists(hostile));
        EXPECT_TRUE(db.columnExists("name", "QZStockJsonTable"));
        EXPECT_FALSE(db.columnExists("TimeChartReverse", "QZStockJsonTable"));
    });
    EXPECT_EQ(rowCount(), 1);
}

TEST_F(DatabaseQueueTest, MisuseIsAnErrorValue)
{
    struct Case
    {
        const char *what;
        QString sql;
        QVariantList params;
        int code;
    };
    // A wrong number of parameters is refused in both directions: one value for two markers and
    // two values for one both give SQLITE_RANGE, where plain SQLite would take the missing one as
    // NULL.
    const std::vector<Case> cases = {
        {"second statement", "DELETE FROM QZStockJsonTable; DROP TABLE QZStockJsonTable", {},
         SQLITE_MISUSE},
        {"too few parameters", "INSERT INTO QZStockJsonTable (code, name) VALUES (?, ?)", {"a"},
         SQLITE_RANGE},
        {"too many parameters", "DELETE FROM QZStockJsonTable WHERE code = ?", {"a", "b"},
         SQLITE_RANGE},
        {"unstorable parameter", "DELETE FROM QZStockJsonTable WHERE code = ?",
         {QVariant::fromValue(std::make_shared<int>(1))}, SQLITE_MISMATCH},
        {"syntax error", "SELEC nothing", {}, SQLITE_ERROR},
        {"no statement", "  -- only a comment", {}, SQLITE_MISUSE},
        {"missing table", "SELECT * FROM nowhere", {}, SQLITE_ERROR},
    };
    queue->inDatabase([&](QZDatabase &db) {
        for (const Case &c : cases) {
            EXPECT_FALSE(db.executeUpdate(c.sql, c.params)) << c.what;
            EXPECT_EQ(db.lastErrorCode(), c.code) << c.what;
            EXPECT_FALSE(db.lastErrorMessage().isEmpty()) << c.what;
            // The same text goes through the query path as well, where the result carries the code
            // itself.
            const QZResultSet rs = db.executeQuery(c.sql, c.params);
            EXPECT_FALSE(rs.ok()) << c.what;
            EXPECT_EQ(rs.errorCode(), c.code) << c.what;
        }
        // A trailing semicolon and comment are one statement.
        EXPECT_TRUE(db.executeUpdate("DELETE FROM QZStockJsonTable; -- done ")) 
            << db.lastErrorMessage().toStdString();
        EXPECT_FALSE(db.hadError());
        // The table is still there, so the DROP after the semicolon in the first case was not run.
        EXPECT_TRUE(db.tableExists("QZStockJsonTable"));
    });
}

TEST_F(DatabaseQueueTest, PrimaryKeyViolationFailsOneRowAndCachedStatementsKeepWorking)
{
    queue->inDatabase([](QZDatabase &db) {
        const QString sql = "INSERT INTO QZStockJsonTable (code, name) VALUES (?, ?)";
        EXPECT_TRUE(db.executeUpdate(sql, {"A", "first"}));
        EXPECT_FALSE(db.executeUpdate(sql, {"A", "second"}));
        // SQLite may answer with an extended code, whose low byte is the basic one: 1555 & 0xff =
        // 19, SQLITE_CONSTRAINT.
        EXPECT_EQ(db.lastErrorCode() & 0xff, SQLITE_CONSTRAINT);
        // The failed run has to be reset before the statement can take new values, or this insert
        // would fail too.
        EXPECT_TRUE(db.executeUpdate(sql, {"B", "third"})); // same cached statement
        db.setShouldCacheStatements(false);
        EXPECT_TRUE(db.executeUpdate(sql, {"C", "fourth"}));
        QZResultSet rs = db.executeQuery("SELECT name FROM QZStockJsonTable WHERE code = ?", {"A"});
        ASSERT_TRUE(rs.next());
        EXPECT_EQ(rs.stringForColumn("name"), "first");
    });
    EXPECT_EQ(rowCount(), 3);
}

TEST_F(DatabaseQueueTest, TransactionsCommitOrRollBack)
{
    const QString insert = "INSERT INTO QZStockJsonTable (code) VALUES (?)";
    EXPECT_TRUE(queue->inTransaction([&](QZDatabase &db) {
        EXPECT_TRUE(db.isInTransaction());
        // The block's answer decides: true commits, false rolls back. The && stops at the first
        // insert that fails and passes false on.
        return db.executeUpdate(insert, {"A"}) && db.executeUpdate(insert, {"B"});
    }));
    EXPECT_EQ(rowCount(), 2);

    // The block refuses: nothing of it stays.
    EXPECT_FALSE(queue->inTransaction([&](QZDatabase &db) {
        db.executeUpdate(insert, {"C"});
        return false;
    }));
    EXPECT_EQ(rowCount(), 2);

    // A failing statement the block reports: rolled back too.
    EXPECT_FALSE(queue->inTransaction([&](QZDatabase &db) {
        return db.executeUpdate(insert, {"D"}) && db.executeUpdate(insert, {"A"});
    }));
    EXPECT_EQ(rowCount(), 2);

    // A block that ends the transaction itself is not committed for it.
    EXPECT_FALSE(queue->inTransaction([&](QZDatabase &db) {
        db.executeUpdate(insert, {"E"});
        // After this no transaction is open, so the true below cannot lead to a commit and the
        // call answers false.
        db.rollback();
        return true;
    }));
    EXPECT_EQ(rowCount(), 2);

    // A transaction left open by a plain block does not leak into the next one.
    queue->inDatabase([&](QZDatabase &db) {
        db.beginTransaction();
        db.executeUpdate(insert, {"F"});
    });
    queue->inDatabase([](QZDatabase &db) { EXPECT_FALSE(db.isInTransaction()); });
    // Still 2: F was rolled back with the transaction that its block left open.
    EXPECT_EQ(rowCount(), 2);
}

TEST_F(DatabaseQueueTest, ReenteringTheQueueIsRefusedNotADeadlock)
{
    bool innerRan = false;
    bool innerAnswer = true;
    bool transactionAnswer = true;
    EXPECT_TRUE(queue->isCurrent() == false);
    queue->inDatabase([&](QZDatabase &db) {
        EXPECT_TRUE(queue->isCurrent());
        // Waiting here would block for ever, as the outer block can't end before the inner call
        // returns. So the call comes back with false, and the misuse is noted on the database.
        innerAnswer = queue->inDatabase([&](QZDatabase &) { innerRan = true; });
        EXPECT_EQ(db.lastErrorCode(), SQLITE_MISUSE);
        transactionAnswer = queue->inTransaction([&](QZDatabase &) {
            innerRan = true;
            return true;
        });
        // The outer block goes on normally.
        EXPECT_TRUE(db.executeUpdate("INSERT INTO QZStockJsonTable (code) VALUES (?)", {"A"}));
    });
    EXPECT_FALSE(innerRan);
    EXPECT_FALSE(innerAnswer);
    EXPECT_FALSE(transactionAnswer);
    EXPECT_FALSE(queue->isCurrent());
    EXPECT_EQ(rowCount(), 1);

    // Through a second queue and back again is caught as well.
    QZDatabaseQueue other(dir.filePath("other.db"));
    bool backAgain = true;
    queue->inDatabase([&](QZDatabase &) {
        // The innermost block now belongs to other, so a check of that one alone would miss that
        // queue is still busy further out on the same call path.
        other.inDatabase([&](QZDatabase &) { backAgain = queue->inDatabase([](QZDatabase &) {}); });
    });
    EXPECT_FALSE(backAgain);
}

TEST_F(DatabaseQueueTest, BlocksFromManyThreadsRunOneAtATime)
{
    // Durability is not what this checks; skip the disk flush per commit.
    queue->inDatabase([](QZDatabase &db) { db.executeUpdate("PRAGMA synchronous = OFF"); });
    std::vector<QThread *> threads;
    for (int t = 0; t < 4; ++t) {
        threads.push_back(QThread::create([this, t] {
            for (int i = 0; i < 50; ++i) {
                queue->inTransaction([&](QZDatabase &db) {
                    // The codes 0-0 to 3-49 are all different, so no insert hits the primary key
                    // and 4 * 50 = 200 rows remain.
                    return db.executeUpdate("INSERT INTO QZStockJsonTable (code) VALUES (?)",
                                            {QString("%1-%2").arg(t).arg(i)});
                });
            }
        }));
    }
    for (QThread *t : threads)
        t->start();
    for (QThread *t : threads) {
        t->wait();
        delete t;
    }
    EXPECT_EQ(rowCount(), 200);
}

TEST_F(DatabaseQueueTest, AWaitingBlockRunsBeforeTheNextBlockOfABusyThread)
{
    // One thread runs block after block with no pause between them, as a
    // rebuild does; a search asked meanwhile gets the next turn.
    std::atomic<int> busyBlocks{0};
    std::atomic<bool> stop{false};
    QThread *busy = QThread::create([&] {
        while (!stop.load()) {
            queue->inDatabase([&](QZDatabase &) {
                // Counted at the start of the block, so the number includes the block now running.
                ++busyBlocks;
                QThread::usleep(200);
            });
        }
    });
    busy->start();
    for (int asks = 0; asks < 20; ++asks) {
        // Three more blocks have to pass for each ask, so the busy thread is in full swing when it
        // comes.
        while (busyBlocks.load() < 3 * (asks + 1))
            QThread::yieldCurrentThread();
        // One more block can start between this reading and the ask: with 7 read, the asking block
        // may see 7 or 8, but 9 means that it was passed over.
        const int before = busyBlocks.load();
        int atEntry = -1;
        ASSERT_TRUE(queue->inDatabase([&](QZDatabase &) { atEntry = busyBlocks.load(); }));
        // The block running when we asked, and none after it.
        EXPECT_LE(atEntry - before, 1) << "ask " << asks;
    }
    stop.store(true);
    // The thread uses locals of this test by reference and has to end before they do.
    busy->wait();
    delete busy;
}

TEST_F(DatabaseQueueTest, CloseThenUseReopensAndDataPersists)
{
    queue->inDatabase([](QZDatabase &db) {
        db.executeUpdate("INSERT INTO QZStockJsonTable (code, lot) VALUES (?, ?)", {"A", 5});
    });
    queue->close();
    EXPECT_FALSE(queue->isOpen());
    // rowCount goes through the closed queue, which opens the file again by itself and finds the
    // row.
    EXPECT_EQ(rowCount(), 1);
    queue.reset();
    QZDatabaseQueue reopened(dir.filePath("StckInfo.db"));
    int lot = 0;
    reopened.inDatabase([&](QZDatabase &db) {
        QZResultSet rs = db.executeQuery("SELECT lot FROM QZStockJsonTable");
        if (rs.next())
            lot = rs.intForColumn("lot");
    });
    EXPECT_EQ(lot, 5);
}

TEST(DatabaseQueue, UnopenableFileIsReportedAndBlocksDoNotRun)
{
    QTemporaryDir dir;
    // SQLite creates a missing file but no missing folders, so the open fails.
    QZDatabaseQueue q(dir.filePath("no/such/folder/x.db"));
    EXPECT_FALSE(q.isOpen());
    EXPECT_FALSE(q.openErrorMessage().isEmpty());
    bool ran = false;
    EXPECT_FALSE(q.inDatabase([&](QZDatabase &) { ran = true; }));
    EXPECT_FALSE(q.inTransaction([&](QZDatabase &) { return ran = true; }));
    EXPECT_FALSE(ran);
}

TEST(Database, DatesBindAsSecondsSince1970)
{
    QZDatabase db(":memory:");
    ASSERT_TRUE(db.open());
    QZResultSet rs = db.executeQuery(
        "SELECT ? AS t", {QDateTime::fromMSecsSinceEpoch(1704160800500, Qt::UTC)});
    ASSERT_TRUE(rs.next());
    // The 500 milliseconds stay as a fraction: 1704160800500 / 1000 = 1704160800.5.
    EXPECT_DOUBLE_EQ(rs.doubleForColumn("t"), 1704160800.5);
    db.close();
    // After close() the database refuses statements with SQLITE_MISUSE and does not open itself
    // again, unlike the queue.
    EXPECT_FALSE(db.executeUpdate("SELECT 1"));
    EXPECT_EQ(db.lastErrorCode(), SQLITE_MISUSE);
}

} // namespace
