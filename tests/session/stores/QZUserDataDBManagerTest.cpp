/*
 * Tests the per-member SQLite store that keeps, for each security code, the lists superimposed on
 * three charts and two reverse flags. Getting the manager opens the current member's file if
 * needed, so most calls fetch it anew, and a change of member takes effect at the next fetch.
 * Several tests open a second connection to the same file, either to prepare odd contents or to
 * see what was really written. The manager and the current user are shared by the whole process,
 * so the fixture closes the one and restores the other around each test.
 */
#include "session/stores/QZUserDataDBManager.h"
#include "common/CommonTools.h"
#include "platform/QZDatabase.h"
#include "platform/QZKeyedArchiver.h"
#include "session/member/UserModel.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>

#include <gtest/gtest.h>

#include <thread>

namespace {

const char *const kTable = "QZKlineTimeSuperImposeTable";

// Each test starts signed in as its own member, with no file and the
// manager closed, and leaves the manager closed.
class QZUserDataDBManagerTest : public ::testing::Test
{
protected:
    // The member number is saved before signInAs replaces it, and the manager is closed first so
    // that it holds no open handle to a file about to be deleted.
    void SetUp() override
    {
        m_savedQzNo = UserModel::currentUser()->qzNo();
        QZUserDataDBManager::userDBManager()->closeDataBase();
        signInAs(QStringLiteral("80010001"));
    }

    void TearDown() override
    {
        // Fetching the manager can open the current member's file again, so the close comes before
        // the removal. The paths were collected at sign-in because getDBPath() answers for the
        // current member only.
        QZUserDataDBManager::userDBManager()->closeDataBase();
        for (const QString &path : m_files)
            removeFile(path);
        UserModel::currentUser()->setQzNo(m_savedQzNo);
    }

    // A member with a fresh file; the manager itself is not touched.
    void signInAs(const QString &qzNo)
    {
        UserModel::currentUser()->setQzNo(qzNo);
        // The path depends on the member number, so it must be asked for after setQzNo. Asked for
        // earlier, it would name the former member's file, and that one would be deleted.
        const QString path = QZUserDataDBManager::getDBPath();
        removeFile(path);
        m_files << path;
    }

    static void removeFile(const QString &path)
    {
        // One test puts a folder where the file belongs, and QFile::remove does not delete
        // folders.
        if (QFileInfo(path).isDir())
            QDir(path).removeRecursively();
        else
            QFile::remove(path);
    }

    static QZUserDataDBManager *manager() { return QZUserDataDBManager::userDBManager(); }

    // What the chart panel stores: one dictionary per superimposed security.
    static QVariantList superImposed(const QStringList &codes)
    {
        QVariantList list;
        for (const QString &code : codes)
            list << QVariantMap{{"stockCode", code},
                                {"stockName", QString(QStringLiteral("名") + code)},
                                {"dataType", QStringLiteral("10000")}};
        return list;
    }

    // The stored row as the file has it, read past the manager.
    static QVariantMap rawRow(const QString &code)
    {
        // A connection of its own shows NULL columns and raw numbers, which selecSuperImpose hides
        // from its caller.
        QZDatabase db(QZUserDataDBManager::getDBPath());
        if (!db.open())
            return {};
        // SQLite cannot bind a table name, so that is put into the text, while the code is bound
        // as a value.
        QZResultSet rs = db.executeQuery(
            QStringLiteral("SELECT * FROM %1 WHERE StockCode = ?").arg(kTable), {code});
        // No row and a failed open both give an empty map, so a test that expects a NULL column
        // should also check a value that is present.
        return rs.next() ? rs.resultDictionary() : QVariantMap();
    }

    QString m_savedQzNo;
    QStringList m_files;
};

// The out-values as a caller leaves them before reading, so "untouched" shows.
struct SuperImposeOut
{
    QVariantList time{QStringLiteral("untouched-time")};
    QVariantList fiveDay{QStringLiteral("untouched-five")};
    QVariantList kline{QStringLiteral("untouched-kline")};
    bool timeReverse = false;
    bool klineReverse = false;

    // Values the manager leaves alone keep what they held, so take a fresh struct for each read.
    // Otherwise the result of an earlier read could pass for a new one.
    bool read(const QString &code)
    {
        return QZUserDataDBManager::userDBManager()->selecSuperImpose(code, &time, &fiveDay, &kline,
                                                                      &timeReverse, &klineReverse);
    }
};

TEST_F(QZUserDataDBManagerTest, OpensTheMembersFileAndCreatesTheTable)
{
    QZUserDataDBManager *m = manager();
    EXPECT_EQ(QZUserDataDBManager::userDBManager(), m);
    // The file was removed in SetUp, so a loaded manager means that fetching it created both the
    // file and, as checked below, the table.
    ASSERT_TRUE(m->hasLoad());
    EXPECT_EQ(QZUserDataDBManager::getDBPath(),
              QDir(CommonTools::userAppSupportPath()).filePath("QZUserData.db"));
    ASSERT_TRUE(QFile::exists(QZUserDataDBManager::getDBPath()));

    QZDatabase db(QZUserDataDBManager::getDBPath());
    ASSERT_TRUE(db.open());
    for (const char *column :
         {"StockCode", "TimeChart", "FiveDayChart", "Kline", "TimeChartReverse", "KlineReverse"})
        EXPECT_TRUE(db.columnExists(column, kTable)) << column;
}

TEST_F(QZUserDataDBManagerTest, StoredChoicesReadBackWithFlagsAndUntouchedOutValues)
{
    const QVariantList time = superImposed({"00005.HK", "HSI.HK"});
    // The table is still empty, so this update has to create the row. Absent lists are stored as
    // NULL.
    ASSERT_TRUE(manager()->updateSuperImpose("00700.HK", time, QVariant(), QVariant(), true, true));

    SuperImposeOut out;
    ASSERT_TRUE(out.read("00700.HK"));
    EXPECT_EQ(out.time, time);
    EXPECT_EQ(out.time.at(0).toMap().value("stockName"), "名00005.HK");
    EXPECT_TRUE(out.timeReverse);
    EXPECT_TRUE(out.klineReverse);
    // NULL lists leave what the caller had.
    EXPECT_EQ(out.fiveDay, QVariantList{"untouched-five"});
    EXPECT_EQ(out.kline, QVariantList{"untouched-kline"});

    const QVariantMap raw = rawRow("00700.HK");
    EXPECT_FALSE(raw.value("FiveDayChart").isValid());
    EXPECT_FALSE(raw.value("Kline").isValid());
    EXPECT_EQ(raw.value("TimeChartReverse").toLongLong(), 1);
    // The time list is stored as an archive that the manager's own converter can read. This check
    // also proves that the raw row was found, which the two NULL checks above cannot do alone.
    EXPECT_EQ(QZUserDataDBManager::NSDataToNSArray(raw.value("TimeChart").toByteArray()), time);

    // Out-values not asked for are simply not written.
    EXPECT_TRUE(
        manager()->selecSuperImpose("00700.HK", nullptr, nullptr, nullptr, nullptr, nullptr));
}

TEST_F(QZUserDataDBManagerTest, ReadingWithoutARowAnswersNoAndTouchesNothing)
{
    ASSERT_TRUE(manager()->updateSuperImpose("00700.HK", superImposed({"HSI.HK"}), QVariant(),
                                             QVariant(), true, true));
    // An unknown code, an empty one and a null one must all behave as "no row". When reading, null
    // does not mean every row, as it does for the delete calls.
    for (const QString &code : {QStringLiteral("AAPL"), QStringLiteral(""), QString()}) {
        SuperImposeOut out;
        // The flags start as true so that a read which reset them to false would show.
        out.timeReverse = out.klineReverse = true;
        EXPECT_FALSE(out.read(code)) << code.toStdString();
        EXPECT_EQ(out.time, QVariantList{"untouched-time"});
        EXPECT_TRUE(out.timeReverse);
        EXPECT_TRUE(out.klineReverse);
        EXPECT_FALSE(manager()->isKlineTimeSuperImposeRecordExist(code));
    }
    EXPECT_TRUE(manager()->isKlineTimeSuperImposeRecordExist("00700.HK"));
}

TEST_F(QZUserDataDBManagerTest, AnEmptyCodeIsNeverStored)
{
    // Both writing calls refuse an empty and a null code and report false. The count afterwards
    // proves that no row with a time list slipped in.
    for (const QString &code : {QStringLiteral(""), QString()}) {
        EXPECT_FALSE(manager()->updateSuperImpose(code, superImposed({"HSI.HK"}), QVariant(),
                                                  QVariant(), true, false));
        EXPECT_FALSE(manager()->insertSuperImpose(code, superImposed({"HSI.HK"}), QVariant(),
                                                  QVariant(), true, false));
    }
    EXPECT_EQ(manager()->selectTimeSuperimpose(), 0);
}

TEST_F(QZUserDataDBManagerTest, UpdateReplacesOnlyFilledListsAndAlwaysTheFlags)
{
    const QVariantList oldTime = superImposed({"HSI.HK"});
    const QVariantList kline = superImposed({"00005.HK", "00941.HK"});
    ASSERT_TRUE(manager()->insertSuperImpose("00700.HK", oldTime, QVariant(), kline, true, true));

    // An empty list, an absent one and a dictionary all leave their column.
    const QVariantList newTime = superImposed({"AAPL"});
    // The five-day argument is a dictionary and the K-line argument an empty list. Neither counts
    // as a filled list, so the K-line column keeps its two securities and the five-day column
    // stays NULL. The flags go from true and true to false and true.
    ASSERT_TRUE(manager()->updateSuperImpose("00700.HK", newTime, QVariantMap{{"stockCode", "X"}},
                                             QVariantList(), false, true));
    SuperImposeOut out;
    ASSERT_TRUE(out.read("00700.HK"));
    EXPECT_EQ(out.time, newTime);
    EXPECT_EQ(out.kline, kline);
    EXPECT_EQ(out.fiveDay, QVariantList{"untouched-five"});
    EXPECT_FALSE(out.timeReverse);
    EXPECT_TRUE(out.klineReverse);

    // Nothing but the flags.
    ASSERT_TRUE(
        manager()->updateSuperImpose("00700.HK", QVariant(), QVariant(), QVariant(), true, false));
    // Flags have no "leave as it is" value. A caller who wants to change just one must pass the
    // other's current value along.
    SuperImposeOut again;
    ASSERT_TRUE(again.read("00700.HK"));
    EXPECT_EQ(again.time, newTime);
    EXPECT_EQ(again.kline, kline);
    EXPECT_TRUE(again.timeReverse);
    EXPECT_FALSE(again.klineReverse);
}

TEST_F(QZUserDataDBManagerTest, InsertWritesTheWholeRowOverAnExistingOne)
{
    ASSERT_TRUE(manager()->insertSuperImpose("00700.HK", superImposed({"HSI.HK"}), QVariant(),
                                             superImposed({"AAPL"}), true, true));
    const QVariantList time = superImposed({"00005.HK"});
    // Insert differs from update here: an empty or absent list overwrites the column with NULL, so
    // the stored K-line list with AAPL is lost.
    ASSERT_TRUE(
        manager()->insertSuperImpose("00700.HK", time, QVariant(), QVariantList(), false, false));

    const QVariantMap raw = rawRow("00700.HK");
    EXPECT_FALSE(raw.value("Kline").isValid());
    EXPECT_EQ(raw.value("KlineReverse").toLongLong(), 0);
    SuperImposeOut out;
    ASSERT_TRUE(out.read("00700.HK"));
    EXPECT_EQ(out.time, time);
    EXPECT_EQ(out.kline, QVariantList{"untouched-kline"});
    // The row still exists, but the count takes in only rows that hold a K-line list.
    EXPECT_EQ(manager()->selectKlineSuperimpose(), 0);
}

TEST_F(QZUserDataDBManagerTest, ClearingWithANullCodeEmptiesEveryRow)
{
    const QStringList codes{"00700.HK", "AAPL", "600000.SH"};
    for (const QString &code : codes)
        ASSERT_TRUE(manager()->insertSuperImpose(code, superImposed({"HSI.HK"}), QVariant(),
                                                 superImposed({"GSPC"}), false, false));
    // The counts below trace the rule: 3 rows with a time list, still 3 after an empty code, 2
    // after AAPL, and 0 after a null code.
    EXPECT_EQ(manager()->selectTimeSuperimpose(), 3);

    // An empty text is a code like any other: it matches no row.
    EXPECT_TRUE(manager()->deleteTimeSuperImpose(QStringLiteral("")));
    EXPECT_EQ(manager()->selectTimeSuperimpose(), 3);
    EXPECT_TRUE(manager()->deleteTimeSuperImpose("AAPL"));
    EXPECT_EQ(manager()->selectTimeSuperimpose(), 2);
    // A null QString clears the list in every row, so a caller whose code may be unset must check
    // it first.
    EXPECT_TRUE(manager()->deleteTimeSuperImpose(QString()));
    EXPECT_EQ(manager()->selectTimeSuperimpose(), 0);

    // The K-line lists and the rows stay.
    EXPECT_EQ(manager()->selectKlineSuperimpose(), 3);
    // Clearing a list empties its column but keeps the row, so the flags and the other lists have
    // a place to stay.
    for (const QString &code : codes)
        EXPECT_TRUE(manager()->isKlineTimeSuperImposeRecordExist(code));
    EXPECT_TRUE(manager()->deleteKlineSuperImpose("00700.HK"));
    EXPECT_EQ(manager()->selectKlineSuperimpose(), 2);
    EXPECT_TRUE(manager()->deleteKlineSuperImpose(QString()));
    EXPECT_EQ(manager()->selectKlineSuperimpose(), 0);
}

TEST_F(QZUserDataDBManagerTest, DeletingRowsByCodeOrAll)
{
    for (const char *code : {"00700.HK", "AAPL", "600000.SH"})
        ASSERT_TRUE(manager()->insertSuperImpose(code, superImposed({"HSI.HK"}), QVariant(),
                                                 QVariant(), false, false));
    // Deleting whole rows follows the same rule as clearing lists: an empty text matches nothing,
    // a null one matches everything.
    EXPECT_TRUE(manager()->deleteSuperImposeData(QStringLiteral("")));
    EXPECT_EQ(manager()->selectTimeSuperimpose(), 3);
    EXPECT_TRUE(manager()->deleteSuperImposeData("AAPL"));
    EXPECT_FALSE(manager()->isKlineTimeSuperImposeRecordExist("AAPL"));
    EXPECT_TRUE(manager()->isKlineTimeSuperImposeRecordExist("00700.HK"));
    EXPECT_TRUE(manager()->deleteSuperImposeData(QString()));
    EXPECT_FALSE(manager()->isKlineTimeSuperImposeRecordExist("00700.HK"));
    EXPECT_FALSE(manager()->isKlineTimeSuperImposeRecordExist("600000.SH"));
}

TEST_F(QZUserDataDBManagerTest, AFourColumnFileGainsTheFlagColumnsOnOpening)
{
    const QVariantList time = superImposed({"HSI.HK"});
    {
        // The manager has been closed since SetUp, so it first meets this hand-made table when it
        // is fetched below. The block ends this connection before that happens.
        QZDatabase db(QZUserDataDBManager::getDBPath());
        ASSERT_TRUE(db.open());
        ASSERT_TRUE(db.executeUpdate(
            QStringLiteral("CREATE TABLE %1 (StockCode text NOT NULL PRIMARY KEY, TimeChart BLOB, "
                           "FiveDayChart BLOB, Kline BLOB)")
                .arg(kTable)));
        ASSERT_TRUE(db.executeUpdate(
            QStringLiteral("INSERT INTO %1 (StockCode, TimeChart) VALUES (?, ?)").arg(kTable),
            {"00700.HK", QZKeyedArchiver::archivedDataWithRootObject(time)}));
    }

    SuperImposeOut out;
    // Both flags start as true to prove that the read writes them: a row that has never had flags
    // reads as false and false. A NULL list, in contrast, leaves the caller's value alone.
    out.timeReverse = out.klineReverse = true;
    ASSERT_TRUE(out.read("00700.HK"));
    EXPECT_EQ(out.time, time);
    EXPECT_FALSE(out.timeReverse);
    EXPECT_FALSE(out.klineReverse);
    {
        QZDatabase db(QZUserDataDBManager::getDBPath());
        ASSERT_TRUE(db.open());
        EXPECT_TRUE(db.columnExists("TimeChartReverse", kTable));
        EXPECT_TRUE(db.columnExists("KlineReverse", kTable));
    }

    // The upgraded row takes flags like any other.
    ASSERT_TRUE(
        manager()->updateSuperImpose("00700.HK", QVariant(), QVariant(), QVariant(), false, true));
    SuperImposeOut again;
    ASSERT_TRUE(again.read("00700.HK"));
    EXPECT_EQ(again.time, time);
    EXPECT_TRUE(again.klineReverse);
}

TEST_F(QZUserDataDBManagerTest, AFileLeftHalfUpgradedIsFinished)
{
    {
        // Just one of the two flag columns exists here, so the upgrade has to check for each on
        // its own. Taking TimeChartReverse as a sign that both are there would leave KlineReverse
        // missing.
        QZDatabase db(QZUserDataDBManager::getDBPath());
        ASSERT_TRUE(db.open());
        ASSERT_TRUE(db.executeUpdate(
            QStringLiteral("CREATE TABLE %1 (StockCode text NOT NULL PRIMARY KEY, TimeChart BLOB, "
                           "FiveDayChart BLOB, Kline BLOB, TimeChartReverse int)")
                .arg(kTable)));
    }
    ASSERT_TRUE(manager()->updateSuperImpose("AAPL", superImposed({"GSPC"}), QVariant(), QVariant(),
                                             true, true));
    SuperImposeOut out;
    ASSERT_TRUE(out.read("AAPL"));
    // Reading both flags back as true shows that the added column works next to the one that was
    // already there.
    EXPECT_TRUE(out.timeReverse);
    EXPECT_TRUE(out.klineReverse);
}

TEST_F(QZUserDataDBManagerTest, FlagsReadYesOnlyForNonZeroNumbers)
{
    ASSERT_TRUE(manager()->insertSuperImpose("00700.HK", superImposed({"HSI.HK"}), QVariant(),
                                             QVariant(), false, false));
    // Values are bound straight into the columns, because the manager's own calls take only bool.
    // 0.5 must read as true, so the number may not be cut to an integer before the test against
    // zero. NULL, text and blobs read as false.
    const struct
    {
        QVariant stored;
        bool reads;
    } cases[] = {
        {QVariant(), false},
        {qlonglong(0), false},
        {qlonglong(1), true},
        {qlonglong(7), true},
        {qlonglong(-1), true},
        {0.5, true},
        {QStringLiteral("yes"), false},
        {QByteArray("\x01"), false},
    };
    for (const auto &c : cases) {
        {
            // This connection is closed before the read below, while the manager keeps its own
            // open. The update needs no WHERE because the table holds a single row.
            QZDatabase db(QZUserDataDBManager::getDBPath());
            ASSERT_TRUE(db.open());
            ASSERT_TRUE(db.executeUpdate(
                QStringLiteral("UPDATE %1 SET TimeChartReverse = ?, KlineReverse = ?").arg(kTable),
                {c.stored, c.stored}));
        }
        SuperImposeOut out;
        // Starting from the opposite of the expected answer makes a flag that was not written fail
        // the test.
        out.timeReverse = out.klineReverse = !c.reads;
        ASSERT_TRUE(out.read("00700.HK"));
        EXPECT_EQ(out.timeReverse, c.reads) << c.stored.toString().toStdString();
        EXPECT_EQ(out.klineReverse, c.reads) << c.stored.toString().toStdString();
    }
}

TEST_F(QZUserDataDBManagerTest, AfterAMemberChangeTheFormerMembersChoicesAreNotRead)
{
    const QString firstPath = QZUserDataDBManager::getDBPath();
    ASSERT_TRUE(manager()->updateSuperImpose("00700.HK", superImposed({"HSI.HK"}), QVariant(),
                                             QVariant(), true, true));

    // Sign-out closes the file; the next use opens the new member's.
    QZUserDataDBManager *m = manager();
    m->closeDataBase();
    EXPECT_FALSE(m->hasLoad());
    signInAs(QStringLiteral("80010002"));
    EXPECT_NE(QZUserDataDBManager::getDBPath(), firstPath);
    SuperImposeOut out;
    // This read fetches the manager, which opens the second member's new file. That file has no
    // row for 00700.HK, so a hit would mean the first member's file was still in use.
    EXPECT_FALSE(out.read("00700.HK"));
    EXPECT_FALSE(manager()->isKlineTimeSuperImposeRecordExist("00700.HK"));
    EXPECT_EQ(manager()->selectTimeSuperimpose(), 0);
    ASSERT_TRUE(manager()->updateSuperImpose("AAPL", superImposed({"GSPC"}), QVariant(), QVariant(),
                                             false, false));
    EXPECT_TRUE(QFile::exists(QZUserDataDBManager::getDBPath()));

    // The first member's file kept its own choices, and only those.
    manager()->closeDataBase();
    // signInAs would delete the first member's file, so here the number alone is switched back.
    UserModel::currentUser()->setQzNo(QStringLiteral("80010001"));
    SuperImposeOut back;
    EXPECT_TRUE(back.read("00700.HK"));
    EXPECT_TRUE(back.timeReverse);
    EXPECT_FALSE(manager()->isKlineTimeSuperImposeRecordExist("AAPL"));
}

TEST_F(QZUserDataDBManagerTest, AMemberChangeWithoutACloseStillOpensTheNewMembersFile)
{
    ASSERT_TRUE(manager()->updateSuperImpose("00700.HK", superImposed({"HSI.HK"}), QVariant(),
                                             QVariant(), true, true));
    // Only the current user changes here, and the manager still holds the first member's file. The
    // fetch inside read() has to notice that the path is different and open the new file.
    signInAs(QStringLiteral("80010003"));
    SuperImposeOut out;
    EXPECT_FALSE(out.read("00700.HK"));
    ASSERT_TRUE(manager()->updateSuperImpose("AAPL", superImposed({"GSPC"}), QVariant(), QVariant(),
                                             false, false));

    // Nothing of the second member reached the first member's file.
    UserModel::currentUser()->setQzNo(QStringLiteral("80010001"));
    EXPECT_TRUE(manager()->isKlineTimeSuperImposeRecordExist("00700.HK"));
    EXPECT_FALSE(manager()->isKlineTimeSuperImposeRecordExist("AAPL"));
}

TEST_F(QZUserDataDBManagerTest, BeforeSignInTheSignedOutFolderIsUsed)
{
    signInAs(QString());
    // The inner QFileInfo gives the folder that holds the database file, and the outer one takes
    // that folder's own name.
    EXPECT_EQ(QFileInfo(QFileInfo(QZUserDataDBManager::getDBPath()).absolutePath()).fileName(),
              "qzUser");
    ASSERT_TRUE(manager()->updateSuperImpose("00700.HK", superImposed({"HSI.HK"}), QVariant(),
                                             QVariant(), false, false));
    EXPECT_TRUE(QFile::exists(QZUserDataDBManager::getDBPath()));
}

TEST_F(QZUserDataDBManagerTest, AFileThatCannotBeOpenedSkipsEverythingWithoutACrash)
{
    // A folder where the file should be: SQLite cannot open it.
    ASSERT_TRUE(QDir().mkpath(QZUserDataDBManager::getDBPath()));

    QZUserDataDBManager *m = manager();
    // Fetching the manager still returns an object when the open fails. The calls below then
    // answer false or 0 and leave the out-values as they were.
    EXPECT_FALSE(m->hasLoad());
    EXPECT_FALSE(m->updateSuperImpose("00700.HK", superImposed({"HSI.HK"}), QVariant(), QVariant(),
                                      true, true));
    EXPECT_FALSE(m->insertSuperImpose("00700.HK", superImposed({"HSI.HK"}), QVariant(), QVariant(),
                                      true, true));
    SuperImposeOut out;
    out.timeReverse = true;
    EXPECT_FALSE(out.read("00700.HK"));
    EXPECT_EQ(out.time, QVariantList{"untouched-time"});
    EXPECT_TRUE(out.timeReverse);
    EXPECT_FALSE(m->isKlineTimeSuperImposeRecordExist("00700.HK"));
    EXPECT_EQ(m->selectTimeSuperimpose(), 0);
    EXPECT_EQ(m->selectKlineSuperimpose(), 0);
    EXPECT_FALSE(m->deleteTimeSuperImpose(QString()));
    EXPECT_FALSE(m->deleteKlineSuperImpose("00700.HK"));
    EXPECT_FALSE(m->deleteSuperImposeData(QString()));
    // Closing when nothing is open has to be harmless, since sign-out may follow a failed open.
    m->closeDataBase();

    // Once the way is clear, the next use opens the file.
    ASSERT_TRUE(QDir(QZUserDataDBManager::getDBPath()).removeRecursively());
    // A failed open is not remembered: fetching the manager tries again, now that the folder is
    // gone.
    EXPECT_TRUE(manager()->hasLoad());
    EXPECT_TRUE(manager()->updateSuperImpose("00700.HK", superImposed({"HSI.HK"}), QVariant(),
                                             QVariant(), true, true));
}

TEST_F(QZUserDataDBManagerTest, ACodeWithQuotesIsJustData)
{
    // These codes would change the statement if they were pasted into its text. The quotes in the
    // first would make a condition true for every row, the second would end the statement and drop
    // the table, and the third holds placeholder signs that formatting or binding could replace.
    // Bound as values, they are plain keys.
    const QStringList codes{
        QStringLiteral("x' OR '1'='1"),
        QStringLiteral("a\"; DROP TABLE QZKlineTimeSuperImposeTable; --"),
        QStringLiteral("%1 %@ ? '"),
    };
    ASSERT_TRUE(manager()->insertSuperImpose("00700.HK", superImposed({"HSI.HK"}), QVariant(),
                                             superImposed({"HSI.HK"}), false, false));
    for (const QString &code : codes) {
        ASSERT_TRUE(manager()->updateSuperImpose(code, superImposed({code}), QVariant(),
                                                 superImposed({code}), true, false))
            << code.toStdString();
        SuperImposeOut out;
        ASSERT_TRUE(out.read(code));
        EXPECT_EQ(out.time.at(0).toMap().value("stockCode"), code);
        EXPECT_TRUE(manager()->isKlineTimeSuperImposeRecordExist(code));
    }
    // Three odd codes and 00700.HK make four rows, so no code replaced another's row.
    EXPECT_EQ(manager()->selectTimeSuperimpose(), 4);

    for (const QString &code : codes) {
        // The lists are cleared before the row is deleted, so all three delete calls meet a row
        // that exists.
        EXPECT_TRUE(manager()->deleteTimeSuperImpose(code));
        EXPECT_TRUE(manager()->deleteKlineSuperImpose(code));
        EXPECT_TRUE(manager()->deleteSuperImposeData(code));
    }
    // Only those rows went; the table and the other row are whole.
    EXPECT_EQ(manager()->selectTimeSuperimpose(), 1);
    EXPECT_EQ(manager()->selectKlineSuperimpose(), 1);
    EXPECT_TRUE(manager()->isKlineTimeSuperImposeRecordExist("00700.HK"));
}

TEST_F(QZUserDataDBManagerTest, ADamagedListReadsAsAbsent)
{
    ASSERT_TRUE(manager()->insertSuperImpose("00700.HK", superImposed({"HSI.HK"}), QVariant(),
                                             superImposed({"AAPL"}), true, false));
    {
        QZDatabase db(QZUserDataDBManager::getDBPath());
        ASSERT_TRUE(db.open());
        // The bytes are a valid blob but not an archive, so the column is filled and yet cannot be
        // decoded.
        ASSERT_TRUE(db.executeUpdate(QStringLiteral("UPDATE %1 SET TimeChart = ?").arg(kTable),
                                     {QByteArray("not an archive")}));
    }
    SuperImposeOut out;
    // The read still succeeds because the row exists. A list that cannot be decoded is treated
    // like a NULL one, and the other columns are delivered as usual.
    ASSERT_TRUE(out.read("00700.HK"));
    EXPECT_EQ(out.time, QVariantList{"untouched-time"});
    EXPECT_EQ(out.kline, superImposed({"AAPL"}));
    EXPECT_TRUE(out.timeReverse);
}

TEST_F(QZUserDataDBManagerTest, UsedFromSeveralThreadsNothingIsLost)
{
    const int perThread = 40;
    // Each thread has its own prefix, so no two threads write the same row, and a missing row can
    // only mean a lost write. The results are not checked inside the lambda; the count at the end
    // does that.
    auto store = [perThread](const QString &prefix) {
        for (int i = 0; i < perThread; ++i) {
            const QString code = prefix + QString::number(i);
            QZUserDataDBManager::userDBManager()->updateSuperImpose(
                code, superImposed({"HSI.HK"}), QVariant(), QVariant(), i % 2 == 0, false);
            // Reading after each write mixes queries with the other threads' updates on the shared
            // manager.
            QVariantList time;
            QZUserDataDBManager::userDBManager()->selecSuperImpose(code, &time, nullptr, nullptr,
                                                                   nullptr, nullptr);
        }
    };
    std::thread a(store, QStringLiteral("A"));
    std::thread b(store, QStringLiteral("B"));
    // The test's own thread takes part as the third writer while the other two are running.
    store(QStringLiteral("M"));
    // Both threads must finish before the count, which then has to be 3 * 40 = 120.
    a.join();
    b.join();
    EXPECT_EQ(manager()->selectTimeSuperimpose(), 3 * perThread);
    SuperImposeOut out;
    ASSERT_TRUE(out.read("B10"));
    // In B10 the index is 10, an even number, so its time flag was stored as true.
    EXPECT_TRUE(out.timeReverse);
}

// The converters are static and need neither a member nor a file, so the fixture is not used. The
// suite has a name of its own because GoogleTest does not let TEST and TEST_F share one.
TEST(QZUserDataDBManagerConverters, ListsArchiveDictionariesBecomeJsonOthersNothing)
{
    const QVariantList list{QVariantMap{{"stockCode", "00700.HK"}, {"dataType", "10000"}}};
    const std::optional<QByteArray> archive =
        QZUserDataDBManager::NSDictionaryOrArrayToNSData(list);
    // The optional is checked with ASSERT because the next line dereferences it, which is
    // undefined when it is empty.
    ASSERT_TRUE(archive);
    EXPECT_EQ(QZUserDataDBManager::NSDataToNSArray(*archive), list);

    const QVariantMap map{{"stockCode", "AAPL"}};
    // Dictionaries take a different format from lists, so the bytes must go back through the
    // matching reader: NSDataToNSDictionary for JSON, NSDataToNSArray for an archive.
    const std::optional<QByteArray> json = QZUserDataDBManager::NSDictionaryOrArrayToNSData(map);
    ASSERT_TRUE(json);
    EXPECT_TRUE(QJsonDocument::fromJson(*json).isObject());
    EXPECT_EQ(QZUserDataDBManager::NSDataToNSDictionary(*json), map);

    // A value that is neither a list nor a dictionary gives no bytes at all, while unreadable
    // bytes give an empty list rather than an error.
    EXPECT_FALSE(QZUserDataDBManager::NSDictionaryOrArrayToNSData(QStringLiteral("text")));
    EXPECT_TRUE(QZUserDataDBManager::NSDataToNSArray(QByteArray("junk")).isEmpty());
}

} // namespace
