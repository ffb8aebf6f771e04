/*
 * Runs DataBaseManager against a database file in the fixture's directory and checks the stock
 * code table, its rebuild and the chart caches, mostly by reading the stored rows back with SQL. A
 * typical test writes a code document, takes the shared manager, whose first open fills the table
 * from that document, then changes or rebuilds the table and compares codes in rowid order. The
 * document has to be written before the manager is first taken, since an open that finds a table
 * leaves it as it is. To see a fresh open, a test resets the shared manager first. The concurrency
 * tests run the rebuild on a second thread while the test thread reads or writes through the
 * manager's queue.
 */
#include "tests/session/codetable/QZCodeTableTestFixture.h"

#include "platform/QZDatabase.h"
#include "platform/QZDatabaseQueue.h"
#include "session/stores/KLineViewDBCacheHandler.h"

#include <QDirIterator>
#include <QFileInfo>
#include <QThread>

#include <sys/resource.h>

#include <algorithm>
#include <atomic>
#include <csignal>

namespace {

// The helpers take the manager as an argument and read through its queue, so they see the tables
// as the manager's own connection sees them.
class DataBaseManagerTest : public QZCodeTableFixture
{
protected:
    // Gives an empty list both for a missing table and for one without rows, so a test that must
    // tell the two apart also asks tableExists(). Rowid order stands for the order of insertion.
    // The table name is spliced into the statement because SQL cannot bind identifiers.
    static QVariantList tableRows(DataBaseManager *manager,
                                  const QString &table = QStringLiteral("QZStockJsonTable"))
    {
        QVariantList rows;
        manager->dbQueue()->inDatabase([&](QZDatabase &db) {
            if (!db.tableExists(table))
                return;
            rows = db.executeQuery(QStringLiteral("SELECT * FROM %1 ORDER BY rowid").arg(table)).rows();
        });
        return rows;
    }
    // Codes come in rowid order, so comparing this list with an expected one checks the order and
    // the absence of extra rows as well as the codes.
    static QStringList tableCodes(DataBaseManager *manager)
    {
        QStringList codes;
        for (const QVariant &r : tableRows(manager))
            codes << r.toMap().value("code").toString();
        return codes;
    }
    static bool tableExists(DataBaseManager *manager, const QString &table)
    {
        bool exists = false;
        manager->dbQueue()->inDatabase([&](QZDatabase &db) { exists = db.tableExists(table); });
        return exists;
    }
    // Builds a record with both Chinese names alike. The section name and name are set to empty
    // text on purpose: they are stored as "" where a record that left them unset stores NULL, a
    // difference that a later test checks.
    static QZSearchStockData change(const QString &code, const QString &dataType,
                                    const QString &cnName)
    {
        QZSearchStockData r;
        r.setCode(code);
        r.setDataType(dataType);
        r.setCnName(cnName);
        r.setFtName(cnName);
        r.setEnName("en");
        r.setSecName(QStringLiteral(""));
        r.setName(QStringLiteral(""));
        return r;
    }
};

// The first shareManager() has to do the whole setup on its own: create the file, the two chart
// tables and the code table, and fill the latter from the stored document.
TEST_F(DataBaseManagerTest, FirstOpenCreatesTheTablesAndFillsTheCodeTable)
{
    // The second code is in lower case so that the derived column can be told from the code
    // itself: "aapl" is kept in code while codeShow becomes "AAPL".
    ASSERT_TRUE(writeStored(objectDocument({row("00700.HK", "腾讯控股"), row("aapl", "苹果", "20000")})));
    DataBaseManager *manager = DataBaseManager::shareManager();
    ASSERT_TRUE(manager->hasLoad());
    EXPECT_EQ(DataBaseManager::getDBPath(), QDir(m_dir.filePath("support")).filePath("StckInfo.db"));
    EXPECT_TRUE(QFile::exists(DataBaseManager::getDBPath()));
    EXPECT_TRUE(tableExists(manager, "KlineTableName"));
    EXPECT_TRUE(tableExists(manager, "KlineVolTable"));
    // The temporary table used for filling must be gone once the open returns.
    EXPECT_FALSE(tableExists(manager, "TMPQZStockJsonTable"));

    const QVariantList rows = tableRows(manager);
    ASSERT_EQ(rows.size(), 2);
    const QVariantMap apple = rows.at(1).toMap();
    EXPECT_EQ(apple.value("code"), "aapl");
    EXPECT_EQ(apple.value("codeShow"), "AAPL");
    EXPECT_EQ(apple.value("dataType"), "20000");
    EXPECT_EQ(apple.value("cnName"), "苹果");
    EXPECT_EQ(apple.value("enName"), "EN AAPL");
    EXPECT_EQ(apple.value("cnSpell"), "PIN");
    EXPECT_EQ(apple.value("cnSpellAbbr"), "P");
    EXPECT_EQ(apple.value("ftName"), "苹果");
    EXPECT_EQ(apple.value("secName"), "sec");
    EXPECT_EQ(apple.value("name"), "nm");
    EXPECT_EQ(DataBaseManager::shareManager(), manager);
}

TEST_F(DataBaseManagerTest, ADeletedFileIsRebuiltFromTheCodeTableAtTheNextOpen)
{
    ASSERT_TRUE(writeBundle(codesDocument({"HSI.HK", "GSPC"})));
    EXPECT_EQ(tableCodes(DataBaseManager::shareManager()), (QStringList{"HSI.HK", "GSPC"}));
    // The manager has to go before the file does: a further shareManager() would otherwise hand
    // back the same object, still bound to the removed file.
    DataBaseManager::resetSharedManagerForTesting();
    ASSERT_TRUE(QFile::remove(DataBaseManager::getDBPath()));
    // The first fill came from the bundled document alone. Now that a stored one exists as well,
    // it is the one the new table is filled from, so HSI.HK and GSPC do not come back.
    ASSERT_TRUE(writeStored(codesDocument({"00700.HK"})));
    DataBaseManager *manager = DataBaseManager::shareManager();
    EXPECT_TRUE(tableExists(manager, "KlineTableName"));
    EXPECT_TRUE(tableExists(manager, "KlineVolTable"));
    EXPECT_EQ(tableCodes(manager), QStringList{"00700.HK"});
}

// The document changes from 00700.HK to AAPL between two opens, yet the table still holds
// 00700.HK. Opening fills a table that is absent; picking up a new document into an existing table
// takes an explicit reload.
TEST_F(DataBaseManagerTest, AnExistingTableIsNotRebuiltAtOpen)
{
    ASSERT_TRUE(writeStored(codesDocument({"00700.HK"})));
    DataBaseManager::shareManager();
    DataBaseManager::resetSharedManagerForTesting();
    ASSERT_TRUE(writeStored(codesDocument({"AAPL"})));
    EXPECT_EQ(tableCodes(DataBaseManager::shareManager()), QStringList{"00700.HK"});
}

TEST_F(DataBaseManagerTest, DuplicateCodesKeepTheFirstRow)
{
    // Three rows with one code repeated give two: the row named 第二 is dropped without making the
    // rebuild answer false.
    ASSERT_TRUE(writeStored(objectDocument(
        {row("00700.HK", "第一"), row("AAPL", "苹果"), row("00700.HK", "第二")})));
    DataBaseManager *manager = DataBaseManager::shareManager();
    EXPECT_TRUE(manager->reloadStocksJsonDataToDB());
    const QVariantList rows = tableRows(manager);
    ASSERT_EQ(rows.size(), 2);
    EXPECT_EQ(rows.at(0).toMap().value("cnName"), "第一");
}

// Where a list repeats a code, the rebuild keeps its first row and every
// other row in the list's order, whether the copies share a block of the
// rebuild or not; the table then refuses the code again.
TEST_F(DataBaseManagerTest, ARepeatedCodeAnywhereInTheListKeepsItsFirstRowOnly)
{
    // Taken from the manager instead of written as a number, so the cases below stay on the block
    // borders if the block size changes.
    const qsizetype block = DataBaseManager::kRebuildRowsPerBlock;
    struct Case
    {
        const char *name;
        QList<qsizetype> copiesAt; // where 0700.HK comes again
        qsizetype rows;
    };
    // Index 0 holds the first 0700.HK and copiesAt lists the later ones. In the third case the
    // list has 2 * block + 5 rows, so index 2 * block + 4 is its last row; two copies drop out and
    // 2 * block + 3 rows remain.
    const QList<Case> cases{
        {"next to it", {1}, 10},
        {"in the next block", {block + 3}, block + 10},
        {"three times, the last at the end", {5, 2 * block + 4}, 2 * block + 5},
        {"last row of a block and first of the next", {block - 1, block}, block + 2},
    };
    // One manager serves the four cases, so a rebuild also has to clear away what the case before
    // it left.
    DataBaseManager *manager = DataBaseManager::shareManager();
    for (const Case &c : cases) {
        DataBaseManager::Rows list;
        QStringList expected;
        for (qsizetype i = 0; i < c.rows; ++i) {
            const bool copy = c.copiesAt.contains(i);
            // The filler codes start at 10001.HK for index 1 and have five digits, so none can
            // equal 0700.HK by chance. Copies carry another name, which would show in the table if
            // a later row won over the first.
            const QString code = i == 0 || copy ? QStringLiteral("0700.HK")
                                                : QStringLiteral("%1.HK").arg(10000 + i);
            list << change(code, "10000", copy ? QStringLiteral("后来") : QStringLiteral("第一"));
            if (!copy)
                expected << code;
        }
        ASSERT_TRUE(manager->reloadStocksJsonDataToDB(list)) << c.name;
        const QVariantList rows = tableRows(manager);
        QStringList codes;
        for (const QVariant &r : rows) {
            codes << r.toMap().value("code").toString();
            EXPECT_EQ(r.toMap().value("cnName"), "第一") << c.name;
        }
        EXPECT_EQ(codes, expected) << c.name;
        // A refused duplicate is not an error: the insert answers true while the row count and the
        // stored name stay as they were.
        EXPECT_TRUE(manager->insertSearchData({change("0700.HK", "10000", "再来")})) << c.name;
        EXPECT_EQ(tableRows(manager).size(), expected.size()) << c.name;
        EXPECT_EQ(tableRows(manager).value(0).toMap().value("cnName"), "第一") << c.name;
    }
}

// The rebuild writes many rows a statement: a row without a code is left
// out alone, and the rows around it keep their order, whatever the count.
TEST_F(DataBaseManagerTest, RowsWithoutACodeAreLeftOutAndTheRestKeepTheirOrder)
{
    const qsizetype perInsert = DataBaseManager::kRebuildRowsPerInsert;
    DataBaseManager *manager = DataBaseManager::shareManager();
    // The counts lie around the edges of a multi-row statement: a lone row, one short of full,
    // exactly full, one over, and three full ones with a remainder of five.
    for (const qsizetype count : {qsizetype(1), perInsert - 1, perInsert, perInsert + 1,
                                  3 * perInsert + 5}) {
        DataBaseManager::Rows list;
        QStringList expected;
        for (qsizetype i = 0; i < count; ++i) {
            // Indexes 3, 10, 17 and so on have no code, so the gaps fall at shifting places within
            // the statements. With a count of 1 there is no gap, as index 0 has a code.
            const bool noCode = i % 7 == 3;
            const QString code = noCode ? QString() : QStringLiteral("%1.HK").arg(20000 + i);
            list << change(code, "10000", QStringLiteral("名%1").arg(i));
            if (!noCode)
                expected << code;
        }
        ASSERT_TRUE(manager->reloadStocksJsonDataToDB(list)) << count;
        EXPECT_EQ(tableCodes(manager), expected) << count;
    }
}

// A file whose table still has the codes' primary key of an earlier
// version: it opens and takes changes as before, and its next rebuild makes
// the table anew.
TEST_F(DataBaseManagerTest, ATableOfTheEarlierFormKeepsItsCodesUniqueUntilItsRebuild)
{
    ASSERT_TRUE(writeStored(codesDocument({"00700.HK", "AAPL"})));
    // ASSERT_TRUE returns from the function it stands in, here the lambda, which therefore has to
    // return void; a failure in it is recorded but does not leave the test.
    DataBaseManager::shareManager()->dbQueue()->inDatabase([](QZDatabase &db) {
        // The table made by the open is replaced by a handwritten one with the key in its
        // definition and a single row, whose name 旧表 marks it as coming from here.
        ASSERT_TRUE(db.executeUpdate("DROP TABLE QZStockJsonTable"));
        ASSERT_TRUE(db.executeUpdate("CREATE TABLE QZStockJsonTable (code text NOT NULL "
                                     "PRIMARY KEY, codeShow text, dataType text, cnName text, "
                                     "enName text, cnSpell text, cnSpellAbbr text, ftName text, "
                                     "secName text, name text)"));
        ASSERT_TRUE(db.executeUpdate(
            "INSERT INTO QZStockJsonTable (code, codeShow, dataType, cnName) VALUES (?, ?, ?, ?)",
            {"00700.HK", "00700", "10000", "旧表"}));
    });
    DataBaseManager::resetSharedManagerForTesting();
    DataBaseManager *manager = DataBaseManager::shareManager();
    // AAPL is in the document but not in this table, so its absence shows that the reopen took the
    // table as it stood and did not refill it.
    EXPECT_EQ(tableCodes(manager), QStringList{"00700.HK"});
    // The batch mixes a code already present with a new one. The duplicate is passed over and must
    // not take the new row down with it.
    EXPECT_TRUE(manager->insertSearchData(
        {change("00700.HK", "10000", "重复"), change("09999.HK", "10000", "新")}));
    EXPECT_EQ(tableCodes(manager), (QStringList{"00700.HK", "09999.HK"}));
    EXPECT_EQ(tableRows(manager).value(0).toMap().value("cnName"), "旧表");

    // The rebuild goes by the document again: AAPL appears, and 09999.HK, which was inserted but
    // is not in the document, disappears.
    ASSERT_TRUE(manager->reloadStocksJsonDataToDB());
    EXPECT_EQ(tableCodes(manager), (QStringList{"00700.HK", "AAPL"}));
    // SQLite keeps a table's CREATE statement as text in sqlite_master, so the form of the table
    // can be read from there.
    QString form;
    manager->dbQueue()->inDatabase([&form](QZDatabase &db) {
        QZResultSet rs = db.executeQuery(
            "SELECT sql FROM sqlite_master WHERE name = 'QZStockJsonTable'");
        if (rs.next())
            form = rs.stringForColumn("sql");
    });
    EXPECT_FALSE(form.contains("PRIMARY KEY")) << qPrintable(form);
    // Codes must stay unique although the table's definition no longer names a primary key.
    EXPECT_TRUE(manager->insertSearchData({change("AAPL", "20000", "重复")}));
    EXPECT_EQ(tableCodes(manager), (QStringList{"00700.HK", "AAPL"}));
}

TEST_F(DataBaseManagerTest, RebuildSwapsInTheNewTableThroughTheTemporaryOne)
{
    ASSERT_TRUE(writeStored(codesDocument({"00700.HK", "AAPL"})));
    DataBaseManager *manager = DataBaseManager::shareManager();
    // A leftover from an earlier failed rebuild is emptied and reused.
    manager->dbQueue()->inDatabase([](QZDatabase &db) {
        // The leftover differs from a fresh temporary table in two ways, its key and the JUNK row;
        // a rebuild that merely appended to it would carry JUNK into the result.
        ASSERT_TRUE(db.executeUpdate("CREATE TABLE TMPQZStockJsonTable (code text NOT NULL "
                                     "PRIMARY KEY, codeShow text, dataType text, cnName text, "
                                     "enName text, cnSpell text, cnSpellAbbr text, ftName text, "
                                     "secName text, name text)"));
        ASSERT_TRUE(db.executeUpdate("INSERT INTO TMPQZStockJsonTable (code) VALUES (?)", {"JUNK"}));
    });
    // The new list shares no code with the old table, so a row kept from either the old table or
    // the leftover would show in the comparison.
    ASSERT_TRUE(writeStored(codesDocument({"MSFT", "600519.SH", "TSLA"})));
    EXPECT_TRUE(manager->reloadStocksJsonDataToDB());
    EXPECT_EQ(tableCodes(manager), (QStringList{"MSFT", "600519.SH", "TSLA"}));
    EXPECT_FALSE(tableExists(manager, "TMPQZStockJsonTable"));
}

// A disk that fills up during the rebuild: every write past the files'
// present size fails, as a full disk makes it fail.
TEST_F(DataBaseManagerTest, ARebuildThatCannotWriteItsRowsKeepsTheOldTable)
{
    ASSERT_TRUE(writeStored(codesDocument({"00700.HK", "AAPL"})));
    DataBaseManager *manager = DataBaseManager::shareManager();
    ASSERT_EQ(tableCodes(manager), (QStringList{"00700.HK", "AAPL"}));

    DataBaseManager::Rows many;
    // The long names make the list outgrow the room left by the limit: 200 of these characters
    // take 600 bytes in UTF-8, so 110 rows already hold more than 64 KiB of names.
    for (int i = 0; i < 3 * DataBaseManager::kRebuildRowsPerBlock; ++i)
        many << change(QStringLiteral("%1.HK").arg(i, 5, 10, QLatin1Char('0')), "10000",
                       QStringLiteral("名").repeated(200) + QString::number(i));

    // The limit counts for each file the process writes, so it is set from the largest file
    // present. Existing files can then still be rewritten in place, and growth well beyond that
    // size is what fails.
    qint64 largest = 0;
    QDirIterator files(m_dir.path(), QDir::Files, QDirIterator::Subdirectories);
    while (files.hasNext())
        largest = std::max(largest, QFileInfo(files.next()).size());
    rlimit before{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &before), 0);
    // By default SIGXFSZ ends the process when a write passes the limit. Ignored, it lets the
    // write return an error, which is the failure the rebuild has to cope with.
    const auto oldSignal = std::signal(SIGXFSZ, SIG_IGN);
    rlimit full = before;
    // Lowering the soft limit and leaving the hard one alone lets an unprivileged process raise it
    // again afterwards.
    full.rlim_cur = rlim_t(largest + 64 * 1024);
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &full), 0);
    const bool rebuilt = manager->reloadStocksJsonDataToDB(many);
    // Limit and signal handling belong to the whole process, so both are put back before the
    // checks, which still need to work with the files, and before later tests.
    setrlimit(RLIMIT_FSIZE, &before);
    std::signal(SIGXFSZ, oldSignal);

    EXPECT_FALSE(rebuilt);
    // The failed rebuild must leave no trace in the live table: both old codes are there, in their
    // old order, and none of the new rows.
    EXPECT_EQ(tableCodes(manager), (QStringList{"00700.HK", "AAPL"}));
    // With room again the next rebuild lands whole.
    ASSERT_TRUE(manager->reloadStocksJsonDataToDB(many));
    EXPECT_EQ(tableRows(manager).size(), many.size());
}

TEST_F(DataBaseManagerTest, CodeChangesDuringARebuildLandOnTheNewTable)
{
    ASSERT_TRUE(writeStored(codesDocument({"00700.HK"})));
    DataBaseManager *manager = DataBaseManager::shareManager();
    QStringList many;
    // Eight blocks make the fill long enough to be caught halfway. The codes start at 10000.HK, so
    // neither the old 00700.HK nor the 09999.HK inserted below is among them.
    for (int i = 0; i < 8 * int(DataBaseManager::kRebuildRowsPerBlock); ++i)
        many << QStringLiteral("%1.HK").arg(10000 + i);
    ASSERT_TRUE(writeStored(codesDocument(many)));

    // Written by the rebuild thread and read by the test thread, hence atomic; it is read after
    // wait(), when the answer is final.
    std::atomic<bool> rebuilt{false};
    QThread *rebuild = QThread::create([&] { rebuilt = manager->reloadStocksJsonDataToDB(); });
    rebuild->start();
    // Once the rebuild is filling its temporary table, a batch of changes
    // comes in; it must not go to the table the rebuild is about to drop.
    while (!rebuild->isFinished()) {
        // Stays 0 while there is nothing to count, and the loop goes round again. If the rebuild
        // ends before a filled table is seen, the loop ends too and the insert simply follows it;
        // the checks below hold in both cases.
        qint64 filled = 0;
        manager->dbQueue()->inDatabase([&filled](QZDatabase &db) {
            QZResultSet rs = db.executeQuery("SELECT count(*) AS n FROM TMPQZStockJsonTable");
            if (rs.next())
                filled = rs.longLongIntForColumn("n");
        });
        if (filled > 0)
            break;
        QThread::yieldCurrentThread();
    }
    // The change must survive the swap: a row written to the old table alone would vanish with it
    // although the insert had answered true.
    EXPECT_TRUE(manager->insertSearchData({change("09999.HK", "10000", "新上市")}));
    rebuild->wait();
    delete rebuild;
    ASSERT_TRUE(rebuilt.load());
    const QStringList codes = tableCodes(manager);
    // The new list plus the inserted code. A size of many.size() would mean the change was lost,
    // and one more than expected would mean the old 00700.HK was still there.
    EXPECT_EQ(codes.size(), many.size() + 1);
    EXPECT_TRUE(codes.contains("09999.HK"));
}

// The rebuild writes on a connection of its own: while it waits for another
// writer of the file, the queue still answers from the old table, and the
// rebuild completes once the writer is done instead of failing.
TEST_F(DataBaseManagerTest, ARebuildWaitsForAnotherWriterWhileSearchesReadTheOldTable)
{
    ASSERT_TRUE(writeStored(codesDocument({"00700.HK", "AAPL"})));
    DataBaseManager *manager = DataBaseManager::shareManager();
    ASSERT_TRUE(writeStored(codesDocument({"MSFT", "TSLA"})));

    // A connection apart from the manager's queue plays the other writer. Its open transaction
    // keeps the rebuild from completing until the rollback below.
    QZDatabase writer(DataBaseManager::getDBPath());
    ASSERT_TRUE(writer.open());
    ASSERT_TRUE(writer.beginTransaction());
    // Says that the thread is running, not how far the rebuild has come.
    std::atomic<bool> started{false};
    std::atomic<bool> rebuilt{false};
    QThread *rebuild = QThread::create([&] {
        started = true;
        rebuilt = manager->reloadStocksJsonDataToDB();
    });
    rebuild->start();
    while (!started.load())
        QThread::yieldCurrentThread();
    // Both the plain read and the search have to answer here, with the transaction still open. If
    // they waited for the rebuild, the test would hang, since the rollback comes after them.
    EXPECT_EQ(tableCodes(manager), (QStringList{"00700.HK", "AAPL"}));
    const auto found = manager->searchInDataBaseWithStock("AAPL", -1, 10, true);
    ASSERT_TRUE(found.has_value());
    ASSERT_FALSE(found->isEmpty());
    EXPECT_EQ(found->first().code(), "AAPL");
    // Proves that the reads above were answered during the wait and not after a finished rebuild.
    EXPECT_FALSE(rebuild->isFinished());
    // Ends the transaction without changing anything, so what the table holds afterwards is the
    // rebuild's work alone.
    ASSERT_TRUE(writer.rollback());
    rebuild->wait();
    delete rebuild;
    EXPECT_TRUE(rebuilt.load());
    EXPECT_EQ(tableCodes(manager), (QStringList{"MSFT", "TSLA"}));
}

namespace {

// Frames in the code database's log, and how many of them are in the file,
// as a checkpoint of another connection finds them.
std::pair<qint64, qint64> dataBaseManagerTestLogFrames(const QString &path)
{
    // Failing to open or to get a row gives {-1, -1}, which cannot match the frame count the test
    // expects.
    QZDatabase probe(path);
    if (!probe.open())
        return {-1, -1};
    // A passive checkpoint copies the frames it can without waiting for readers or writers. Its
    // single row holds a busy flag, the frames in the log and the frames copied; the flag in
    // column 0 is passed over.
    QZResultSet rs = probe.executeQuery("PRAGMA wal_checkpoint(PASSIVE)");
    if (!rs.next())
        return {-1, -1};
    return {rs.objectForColumnIndex(1).toLongLong(), rs.objectForColumnIndex(2).toLongLong()};
}

// Reads the integer that SQLite keeps in the file header for the application's use; -1 means the
// query gave no row.
qint64 dataBaseManagerTestUserVersion(QZDatabase &db)
{
    QZResultSet rs = db.executeQuery("PRAGMA user_version");
    return rs.next() ? rs.objectForColumnIndex(0).toLongLong() : -1;
}

// Keeps the fill of the search grams paused for a scope, and lifts the pause even when a failed
// ASSERT returns early. The flag is static and the destructor clears it unconditionally, so two of
// these must not overlap: the end of the inner one would end the pause for both.
struct DataBaseManagerTestFillPause
{
    DataBaseManagerTestFillPause() { DataBaseManager::setSearchGramsFillPausedForTesting(true); }
    ~DataBaseManagerTestFillPause() { DataBaseManager::setSearchGramsFillPausedForTesting(false); }
};

} // namespace

// The copy of a rebuild's log into the file, behind the rebuild, also starts
// the log over: the next rebuild neither syncs a new log header on its way
// nor grows the log past what one rebuild writes.
TEST_F(DataBaseManagerTest, TheCopyBehindARebuildStartsTheLogOver)
{
    // Comes before the manager is first taken, so the pause already holds during the first open.
    // Writes of the fill would otherwise add frames to the log being measured.
    const DataBaseManagerTestFillPause paused;
    QStringList many;
    for (int i = 0; i < 3000; ++i)
        many << QStringLiteral("%1.HK").arg(10000 + i);
    ASSERT_TRUE(writeStored(codesDocument(many)));
    DataBaseManager *manager = DataBaseManager::shareManager();
    // A marker in the file header. Rebuilds and the restart of the log must leave it alone; it is
    // read back after the last round.
    manager->dbQueue()->inDatabase(
        [](QZDatabase &db) { ASSERT_TRUE(db.executeUpdate("PRAGMA user_version = 7")); });
    const QString log = DataBaseManager::getDBPath() + QStringLiteral("-wal");

    qint64 firstLogSize = 0;
    for (int rebuild = 0; rebuild < 3; ++rebuild) {
        SCOPED_TRACE(rebuild);
        ASSERT_TRUE(manager->reloadStocksJsonDataToDB());
        // The copy runs behind the rebuild's answer, so the log is looked at after that work has
        // ended; before, the frame count would depend on timing.
        manager->waitForSearchGramsFillForTesting();
        // Only the commit that started the log over is left in it.
        const auto [frames, copied] = dataBaseManagerTestLogFrames(DataBaseManager::getDBPath());
        // One frame in the log, and that one copied too, means the file itself is complete and
        // nothing of the rebuild waits in the log.
        EXPECT_EQ(frames, 1);
        EXPECT_EQ(copied, frames);
        // Starting a log over reuses it from the beginning without shortening the file, so its
        // size tells the furthest point ever written. Were the log not started over, a second
        // rebuild would append to the first and outgrow the allowance of two frames: two pages of
        // 4096 bytes with 24 bytes of header apiece, 8240 bytes.
        const qint64 logSize = QFileInfo(log).size();
        if (rebuild == 0)
            firstLogSize = logSize;
        else
            EXPECT_LE(logSize, firstLogSize + 2 * 4096 + 24 * 2);
        EXPECT_EQ(tableCodes(manager), many);
    }
    qint64 version = -1;
    manager->dbQueue()->inDatabase([&](QZDatabase &db) { version = dataBaseManagerTestUserVersion(db); });
    EXPECT_EQ(version, 7);
}

// What a crash leaves once the rebuild answered: the file and its log, no
// shared memory. Opened from copies of them, the file holds the new table,
// whole; so does the file reopened after a clean close.
TEST_F(DataBaseManagerTest, AfterTheSwapTheFileAndItsLogHoldTheNewTableWhole)
{
    ASSERT_TRUE(writeStored(codesDocument({"00700.HK", "AAPL"})));
    DataBaseManager *manager = DataBaseManager::shareManager();
    QStringList many;
    for (int i = 0; i < 3000; ++i)
        many << QStringLiteral("%1.HK").arg(20000 + i);
    ASSERT_TRUE(writeStored(codesDocument(many)));
    ASSERT_TRUE(manager->reloadStocksJsonDataToDB());
    // Lets the work behind the rebuild end, so that the two files stand still while they are
    // copied one after the other.
    manager->waitForSearchGramsFillForTesting();

    // Opens the path directly and not through a manager, whose open could fill a missing table and
    // hide the loss. The ASSERTs in here leave the lambda, and the test goes on with the next
    // path.
    const auto check = [&many](const QString &path) {
        SCOPED_TRACE(path.toStdString());
        QZDatabase db(path);
        ASSERT_TRUE(db.open());
        // SQLite answers with the single row "ok" when it finds nothing wrong, and with
        // descriptions of the problems otherwise.
        QZResultSet integrity = db.executeQuery("PRAGMA integrity_check");
        ASSERT_TRUE(integrity.next());
        EXPECT_EQ(integrity.objectForColumnIndex(0).toString(), "ok");
        QStringList codes;
        QZResultSet rs = db.executeQuery("SELECT code FROM QZStockJsonTable ORDER BY rowid");
        while (rs.next())
            codes << rs.objectForColumnIndex(0).toString();
        EXPECT_EQ(codes, many);
        EXPECT_FALSE(db.tableExists("TMPQZStockJsonTable"));
    };
    const QString copies = m_dir.filePath("crash");
    ASSERT_TRUE(QDir().mkpath(copies));
    const QString copy = QDir(copies).filePath("StckInfo.db");
    ASSERT_TRUE(QFile::copy(DataBaseManager::getDBPath(), copy));
    // SQLite looks for the log under the database's own name plus "-wal", so the copy has to
    // follow that pattern. The shared memory file is left behind on purpose; SQLite builds it anew
    // from the log.
    ASSERT_TRUE(QFile::copy(DataBaseManager::getDBPath() + "-wal", copy + "-wal"));
    check(copy);

    // Dropping the manager closes its connections, so the second check meets the file as a clean
    // close leaves it.
    DataBaseManager::resetSharedManagerForTesting();
    check(DataBaseManager::getDBPath());
    EXPECT_EQ(tableCodes(DataBaseManager::shareManager()), many);
}

TEST_F(DataBaseManagerTest, RebuildReadsTheFileNotTheSharedList)
{
    ASSERT_TRUE(writeStored(codesDocument({"00700.HK"})));
    DataBaseManager *manager = DataBaseManager::shareManager();
    // The in-memory list is given a code that the document lacks. Were the rebuild to take its
    // rows from there, ONLYINMEMORY would stand in the table in place of 00700.HK.
    QZSearchStockData other;
    other.setCode("ONLYINMEMORY");
    QZStockList::setStockesArray({other});
    EXPECT_TRUE(manager->reloadStocksJsonDataToDB());
    EXPECT_EQ(tableCodes(manager), QStringList{"00700.HK"});
}

TEST_F(DataBaseManagerTest, ARebuildFromRowsAlreadyReadTakesThoseRows)
{
    ASSERT_TRUE(writeStored(codesDocument({"00700.HK"})));
    DataBaseManager *manager = DataBaseManager::shareManager();
    // Has nothing but a code, to show which columns are derived from it and which stay NULL.
    QZSearchStockData bare;
    bare.setCode("aapl");
    // Spaces out, the first of a code kept, unset texts stored as NULL: as
    // a rebuild from the file stores them.
    ASSERT_TRUE(manager->reloadStocksJsonDataToDB(
        {change("600519.SH", "30000", "贵州 茅台"), bare, change("600519.SH", "30000", "第二")}));
    const QVariantList rows = tableRows(manager);
    ASSERT_EQ(rows.size(), 2);
    const QVariantMap first = rows.at(0).toMap();
    EXPECT_EQ(first.value("code"), "600519.SH");
    EXPECT_EQ(first.value("codeShow"), "600519");
    EXPECT_EQ(first.value("cnName"), "贵州茅台");
    EXPECT_EQ(first.value("enName"), "EN");
    // Empty text set by change() stays empty text, while the columns that bare never set come back
    // below as invalid variants, that is, as NULL.
    EXPECT_EQ(first.value("secName"), "");
    const QVariantMap second = rows.at(1).toMap();
    EXPECT_EQ(second.value("code"), "aapl");
    EXPECT_EQ(second.value("codeShow"), "AAPL");
    EXPECT_FALSE(second.value("cnName").isValid());
    EXPECT_FALSE(second.value("name").isValid());

    // Over several blocks, in order; then none at all.
    DataBaseManager::Rows many;
    // Two full blocks and seven rows more, with codes padded to five digits: 00000.HK, 00001.HK
    // and so on.
    QStringList expected;
    for (int i = 0; i < 2 * DataBaseManager::kRebuildRowsPerBlock + 7; ++i) {
        expected << QStringLiteral("%1.HK").arg(i, 5, 10, QLatin1Char('0'));
        many << change(expected.last(), "10000", QStringLiteral("名%1").arg(i));
    }
    ASSERT_TRUE(manager->reloadStocksJsonDataToDB(many));
    EXPECT_EQ(tableCodes(manager), expected);
    // An empty list passed in is an order to empty the table, unlike the call without an argument,
    // which reads the document. The stored document still holds 00700.HK, so a table without rows
    // shows that it was not read.
    ASSERT_TRUE(manager->reloadStocksJsonDataToDB(DataBaseManager::Rows()));
    EXPECT_TRUE(tableExists(manager, "QZStockJsonTable"));
    EXPECT_TRUE(tableRows(manager).isEmpty());
}

TEST_F(DataBaseManagerTest, TheCodeDatabaseIsWrittenAheadWithoutAFullSyncPerCommit)
{
    DataBaseManager *manager = DataBaseManager::shareManager();
    QString journal;
    qint64 synchronous = -1;
    manager->dbQueue()->inDatabase([&](QZDatabase &db) {
        QZResultSet mode = db.executeQuery("PRAGMA journal_mode");
        if (mode.next())
            journal = mode.objectForColumnIndex(0).toString();
        QZResultSet sync = db.executeQuery("PRAGMA synchronous");
        if (sync.next())
            synchronous = sync.objectForColumnIndex(0).toLongLong();
    });
    EXPECT_EQ(journal, "wal");
    EXPECT_EQ(synchronous, 1); // NORMAL
}

TEST_F(DataBaseManagerTest, AnInsertWithoutTheCodeTableAnswersFalse)
{
    DataBaseManager *manager = DataBaseManager::shareManager();
    // The table is taken away under an open manager, which created it at its open and does not
    // look for it again before the insert.
    manager->dbQueue()->inDatabase(
        [](QZDatabase &db) { ASSERT_TRUE(db.executeUpdate("DROP TABLE QZStockJsonTable")); });
    EXPECT_FALSE(manager->insertSearchData({change("00700.HK", "10000", "腾讯")}));
    // The next rebuild brings the table back.
    ASSERT_TRUE(manager->reloadStocksJsonDataToDB({change("00700.HK", "10000", "腾讯")}));
    EXPECT_EQ(tableCodes(manager), QStringList{"00700.HK"});
}

// With no document to read, open and rebuild both succeed and leave a table with no rows. Checking
// that the table exists matters here, since tableRows() alone cannot tell an empty table from a
// missing one.
TEST_F(DataBaseManagerTest, WithoutAnyDocumentTheRebuildLeavesAnEmptyTable)
{
    DataBaseManager *manager = DataBaseManager::shareManager();
    EXPECT_TRUE(tableExists(manager, "QZStockJsonTable"));
    EXPECT_TRUE(manager->reloadStocksJsonDataToDB());
    EXPECT_TRUE(tableExists(manager, "QZStockJsonTable"));
    EXPECT_TRUE(tableRows(manager).isEmpty());
}

TEST_F(DataBaseManagerTest, InsertDropsSpacesFromNamesAndUpdateKeepsThem)
{
    DataBaseManager *manager = DataBaseManager::shareManager();
    // Insert and update treat the same kind of name differently: 腾讯 控股 is inserted as 腾讯控股, while
    // the update below stores 腾讯 控股 新 with both spaces.
    EXPECT_TRUE(manager->insertSearchData({change("00700.HK", "10000", "腾讯 控股")}));
    EXPECT_EQ(tableRows(manager).value(0).toMap().value("cnName"), "腾讯控股");
    EXPECT_EQ(tableRows(manager).value(0).toMap().value("ftName"), "腾讯控股");

    EXPECT_TRUE(manager->updateSearchData({change("00700.HK", "10000", "腾讯 控股 新")}));
    const QVariantMap updated = tableRows(manager).value(0).toMap();
    EXPECT_EQ(updated.value("cnName"), "腾讯 控股 新");
    EXPECT_EQ(updated.value("ftName"), "腾讯 控股 新");
    EXPECT_EQ(updated.value("secName"), "");
}

TEST_F(DataBaseManagerTest, UpdateMatchesCodeAndDataTypeDeleteMatchesCode)
{
    DataBaseManager *manager = DataBaseManager::shareManager();
    ASSERT_TRUE(manager->insertSearchData(
        {change("00700.HK", "10000", "腾讯"), change("AAPL", "20000", "苹果")}));

    // The stored row has data type 10000, so 10003 matches nothing and the old name stays. The
    // answer is still true: it tells that the update went through, not that a row was changed.
    EXPECT_TRUE(manager->updateSearchData({change("00700.HK", "10003", "换了类型")}));
    EXPECT_EQ(tableRows(manager).value(0).toMap().value("cnName"), "腾讯");

    // Deleting a code that is not there also answers true and leaves both rows.
    EXPECT_TRUE(manager->deleteSearchData({change("UNKNOWN", "10000", "")}));
    EXPECT_EQ(tableCodes(manager), (QStringList{"00700.HK", "AAPL"}));
    // The data type 99999 differs from the stored 20000, yet the row goes, because a delete
    // compares the code alone.
    EXPECT_TRUE(manager->deleteSearchData({change("AAPL", "99999", "")}));
    EXPECT_EQ(tableCodes(manager), QStringList{"00700.HK"});

    // An insert of a code already there keeps the stored row.
    EXPECT_TRUE(manager->insertSearchData({change("00700.HK", "10000", "重复")}));
    EXPECT_EQ(tableRows(manager).value(0).toMap().value("cnName"), "腾讯");
}

TEST_F(DataBaseManagerTest, TextThatLooksLikeSqlIsStoredAsText)
{
    DataBaseManager *manager = DataBaseManager::shareManager();
    // Pasted into a quoted statement, this code would close the string and drop the table. Bound
    // as a value it is just an odd text, and the delete below has to find the row by it again.
    const QString code = QStringLiteral("X'); DROP TABLE QZStockJsonTable; --");
    ASSERT_TRUE(manager->insertSearchData({change(code, "10000", "O'Neil \"q\" \\")}));
    const QVariantMap stored = tableRows(manager).value(0).toMap();
    EXPECT_EQ(stored.value("code"), code);
    // Quotes and the backslash are kept as they are; the missing spaces are the insert's usual
    // removal of spaces from names.
    EXPECT_EQ(stored.value("cnName"), "O'Neil\"q\"\\");
    EXPECT_TRUE(manager->deleteSearchData({change(code, "10000", "")}));
    EXPECT_TRUE(tableExists(manager, "QZStockJsonTable"));
    EXPECT_TRUE(tableRows(manager).isEmpty());
}

TEST_F(DataBaseManagerTest, OnlyTheCodeTablesTakeInserts)
{
    DataBaseManager *manager = DataBaseManager::shareManager();
    // Starts as true, so the check also fails if the lambda is not run.
    bool inserted = true;
    manager->dbQueue()->inDatabase([&](QZDatabase &db) {
        // This overload works on the connection handed to it, hence the call from inside
        // inDatabase(). The chart table does exist after the open, so the refusal comes from the
        // table's name and not from its absence.
        inserted = manager->insertSearchData({change("A", "1", "a")}, "KlineTableName", db);
    });
    EXPECT_FALSE(inserted);
}

TEST_F(DataBaseManagerTest, ForbiddenCacheWritesNothing)
{
    ASSERT_TRUE(writeStored(codesDocument({"00700.HK"})));
    DataBaseManager *manager = DataBaseManager::shareManager();
    // Set after the open, so there is a filled table that the refused calls could have changed.
    manager->setForbidCache(true);
    EXPECT_FALSE(manager->insertSearchData({change("AAPL", "20000", "苹果")}));
    EXPECT_FALSE(manager->deleteSearchData({change("00700.HK", "10000", "")}));
    EXPECT_FALSE(manager->reloadStocksJsonDataToDB());
    EXPECT_FALSE(manager->saveKlineColumn("AAPL", "KlineDay", "x"));
    // Lifted before the table is read. The surviving 00700.HK shows that the refused delete and
    // rebuild did nothing, and the missing AAPL that the insert did nothing either.
    manager->setForbidCache(false);
    EXPECT_EQ(tableCodes(manager), QStringList{"00700.HK"});
}

TEST_F(DataBaseManagerTest, AFileThatCannotBeOpenedRefusesEveryWrite)
{
    // A regular file stands where the path needs a folder, so the database cannot be created there
    // whatever rights the test runs with.
    ASSERT_TRUE(writeFile(m_dir.filePath("plain"), "not a folder"));
    // A manager of its own with an explicit path, which leaves the shared one out of this.
    DataBaseManager manager(m_dir.filePath("plain/StckInfo.db"));
    EXPECT_FALSE(manager.hasLoad());
    EXPECT_FALSE(manager.reloadStocksJsonDataToDB());
    EXPECT_FALSE(manager.insertSearchData({change("AAPL", "20000", "苹果")}));
    EXPECT_FALSE(manager.updateSearchData({change("AAPL", "20000", "苹果")}));
    EXPECT_FALSE(manager.deleteSearchData({change("AAPL", "20000", "苹果")}));
    // With no database the column comes back without a value, and the call returns like the writes
    // above instead of failing harder.
    EXPECT_FALSE(manager.klineColumn("AAPL", "KlineDay"));
}

TEST_F(DataBaseManagerTest, ChartCacheKeepsOneColumnPerChart)
{
    DataBaseManager *manager = DataBaseManager::shareManager();
    // One dictionary and one list, since the cache takes both and has to give back the same kind
    // that was saved.
    const QVariantMap day{{"bars", 3}};
    const QVariantList week{1, "two"};
    EXPECT_FALSE(KLineViewDBCacheHandler::refreshKlineDataFromCacheData("AAPL", 2).isValid());
    ASSERT_TRUE(KLineViewDBCacheHandler::saveKlineData(day, "AAPL", 2));
    ASSERT_TRUE(KLineViewDBCacheHandler::saveKlineData(week, "AAPL", 3));
    EXPECT_EQ(KLineViewDBCacheHandler::refreshKlineDataFromCacheData("AAPL", 2).toMap(), day);
    EXPECT_EQ(KLineViewDBCacheHandler::refreshKlineDataFromCacheData("AAPL", 3).toList(), week);
    // The other columns of the row stay empty.
    EXPECT_FALSE(KLineViewDBCacheHandler::refreshKlineDataFromCacheData("AAPL", 0).isValid());
    // Type 2 was saved into the day column. The time column was not written and comes back as a
    // null array, which is how an unset column is told from a stored one.
    QByteArray time, five, dayData, weekData, month;
    ASSERT_TRUE(manager->selectKline("AAPL", &time, &five, &dayData, &weekData, &month));
    EXPECT_TRUE(time.isNull());
    EXPECT_FALSE(dayData.isNull());

    // Three refusals: a chart type without a column, an empty code, and a value that is neither a
    // dictionary nor a list.
    EXPECT_FALSE(KLineViewDBCacheHandler::saveKlineData(day, "AAPL", 5));
    EXPECT_FALSE(KLineViewDBCacheHandler::saveKlineData(day, "", 2));
    EXPECT_FALSE(KLineViewDBCacheHandler::saveKlineData(QVariant("text"), "AAPL", 2));

    EXPECT_TRUE(manager->deleteKlineRecord("AAPL"));
    EXPECT_FALSE(manager->isKlineRecordExist("AAPL"));
}

TEST_F(DataBaseManagerTest, IndicatorCacheIsPerKlineType)
{
    DataBaseManager *manager = DataBaseManager::shareManager();
    // The last two arguments of the calls below are the kline type and the indicator. The same
    // code is used throughout, so the rows differ by kline type and the columns by indicator.
    const QVariantMap macd{{"dif", "0.1"}};
    const QVariantMap kdj{{"k", "50"}};
    ASSERT_TRUE(KLineViewDBCacheHandler::saveKlineVolDataToCacheData(macd, "AAPL", 2, 1));
    ASSERT_TRUE(KLineViewDBCacheHandler::saveKlineVolDataToCacheData(kdj, "AAPL", 2, 2));
    ASSERT_TRUE(KLineViewDBCacheHandler::saveKlineVolDataToCacheData(kdj, "AAPL", 3, 2));
    EXPECT_EQ(KLineViewDBCacheHandler::refreshKlineVolDataFromCacheData("AAPL", 2, 1).toMap(), macd);
    EXPECT_EQ(KLineViewDBCacheHandler::refreshKlineVolDataFromCacheData("AAPL", 2, 2).toMap(), kdj);
    // Type 3 was given indicator 2 but not 1. The dictionary stored as indicator 1 under type 2
    // must not show through here.
    EXPECT_FALSE(KLineViewDBCacheHandler::refreshKlineVolDataFromCacheData("AAPL", 3, 1).isValid());
    EXPECT_TRUE(manager->isVolChartRecordExist("AAPL", 3));
    // Time-share charts have no indicators.
    EXPECT_FALSE(KLineViewDBCacheHandler::saveKlineVolDataToCacheData(macd, "AAPL", 0, 1));
    EXPECT_FALSE(KLineViewDBCacheHandler::saveKlineVolDataToCacheData(macd, "AAPL", 1, 1));
    EXPECT_FALSE(KLineViewDBCacheHandler::saveKlineVolDataToCacheData(macd, "AAPL", 2, 4));

    // The null arrays mean "leave this column": the third column takes the new bytes while the
    // first still holds what was saved earlier.
    EXPECT_TRUE(manager->updateKlineVol("AAPL", QByteArray(), QByteArray(), "rsi", 2));
    QByteArray m, k, r;
    ASSERT_TRUE(manager->selectKlineVol("AAPL", &m, &k, &r, 2));
    EXPECT_EQ(r, "rsi");
    EXPECT_FALSE(m.isNull());
    // Takes no kline type, so it removes the code's rows for types 2 and 3 together.
    EXPECT_TRUE(manager->deleteKlineVolRecord("AAPL"));
    EXPECT_FALSE(manager->isVolChartRecordExist("AAPL", 2));
    EXPECT_FALSE(manager->isVolChartRecordExist("AAPL", 3));
}

// A plain TEST without the fixture: the converters are static and need no database or file.
TEST(DataBaseManagerConvertersTest, DictionariesAsJsonListsAsArchives)
{
    const QVariantMap dictionary{{"a", 1}};
    const QVariantList list{"x", 2};
    const std::optional<QByteArray> json = DataBaseManager::NSDictionaryOrArrayToNSData(dictionary);
    const std::optional<QByteArray> archive = DataBaseManager::NSDictionaryOrArrayToNSData(list);
    // Both must hold a value before they are dereferenced below.
    ASSERT_TRUE(json && archive);
    EXPECT_EQ(*json, "{\"a\":1}");
    EXPECT_FALSE(DataBaseManager::NSDictionaryOrArrayToNSData(QVariant(3)));
    EXPECT_EQ(DataBaseManager::NSDataToNSDictionary(*json), dictionary);
    EXPECT_EQ(DataBaseManager::NSDataToNSArray(*archive), list);
    // A decoder given the other format answers with an empty container, so a caller cannot tell
    // that from a stored container that was empty.
    EXPECT_TRUE(DataBaseManager::NSDataToNSArray(*json).isEmpty());
    EXPECT_TRUE(DataBaseManager::NSDataToNSDictionary(*archive).isEmpty());
    // The general converter, given bytes in neither format, answers with an invalid variant and
    // not with an empty container.
    EXPECT_FALSE(DataBaseManager::NSDataToNSDictionaryOrArray("junk").isValid());
}

} // namespace
