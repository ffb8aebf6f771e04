/*
 * Follows diagnostic records from their creation to the zip that is handed over for upload.
 * Records go through a work queue into a text log, are merged from there into tmp/analysis.json,
 * trimmed to the newest crashes and packed together with the files they point to. Because that
 * work is queued, the tests drain the queue before they look at files, and run the file steps
 * themselves on it through onQueue. The log has to be opened before the first record is written.
 * The fixture's temporary root holds the files, and the text functions are checked without it.
 */
#include "tests/session/diagnostics/QZAnalysisTestFixture.h"

#include "session/diagnostics/QZAnalysisApiError.h"
#include "session/diagnostics/QZAnalysisCrashError.h"
#include "session/diagnostics/QZAnalysisSQLError.h"
#include "session/diagnostics/QZCrashCatcher.h"
#include "session/diagnostics/QZLogger.h"

#include <QFileInfo>
#include <QRegularExpression>

namespace {

// Matches the uppercase UUID and dash put before the name of a copied file. There is no anchor at
// the end because the original name follows.
const QRegularExpression kQZAnalysisBakName(
    QStringLiteral("^[0-9A-F]{8}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{12}-"));

// The smallest record that trimming can work with: the type, where "1" marks a crash, and the name
// of the report file.
QJsonObject qzAnalysisRecord(const char *errType, const QString &name)
{
    return QJsonObject{{QStringLiteral("errType"), QLatin1String(errType)},
                       {QStringLiteral("fileName"), name}};
}

} // namespace

// ---- records -------------------------------------------------------------------

TEST(QZAnalysisRecordTest, EachKindReportsItsFields)
{
    auto crash = QZAnalysisCrashError::error();
    crash->setErrDesc(QStringLiteral("Exception Type:  SEGV_MAPERR (SIGSEGV)"));
    // Of a path, the report keeps the last part: "/somewhere/tmp/ABC.crash" is reported as
    // "ABC.crash".
    crash->setFile(QStringLiteral("/somewhere/tmp/ABC.crash"));
    crash->setExtra({{QStringLiteral("memberId"), QStringLiteral("m1")}});

    auto api = QZAnalysisApiError::error();
    api->setApi(QStringLiteral("/api/test"));
    api->setRequest(QStringLiteral("q"));
    api->setResponse(QStringLiteral("r"));

    auto sql = QZAnalysisSQLError::error();
    sql->setKey(QStringLiteral("00700"));
    sql->setSql(QStringLiteral("SELECT 1"));
    // This kind reports its file name under the key "response", not "fileName" as a crash does.
    sql->setFile(QStringLiteral("/x/y/StckInfo.db"));

    const struct
    {
        // A plain pointer that owns nothing; the smart pointers above keep the records alive
        // through the loop.
        const QZAnalysisError *record;
        QVariantMap expected;
    } cases[] = {
        {crash.get(),
         {{"errType", "1"},
          {"errDesc", "Exception Type:  SEGV_MAPERR (SIGSEGV)"},
          {"fileName", "ABC.crash"},
          {"memberId", "m1"}}},
        {api.get(),
         {{"errType", "2"}, {"errDesc", "Api错误"}, {"api", "/api/test"}, {"request", "q"}, {"response", "r"}}},
        {sql.get(),
         {{"errType", "3"},
          {"errDesc", "搜索错误"},
          {"key", "00700"},
          {"sql", "SELECT 1"},
          {"response", "StckInfo.db"}}},
    };
    for (const auto &c : cases)
        EXPECT_EQ(c.record->convertToReport(), c.expected);
    // The base kind has no fields of its own to report, and a crash has no description until one
    // is set, unlike the other two kinds with their fixed texts.
    EXPECT_TRUE(QZAnalysisError::error()->convertToReport().isEmpty());
    EXPECT_TRUE(QZAnalysisCrashError::error()->errDesc().isEmpty());
}

// ---- writing records -----------------------------------------------------------

TEST_F(QZAnalysisTest, RecordIsPrettyJsonFollowedByCommaNewlineWithExtraFieldsUnderneath)
{
    ASSERT_TRUE(QZLogger::setLogFilepath(QZAnalysisPath::logPath()));
    // The callback deliberately returns an errType as well, to collide with the record's own "2".
    QZAnalysis::setExtraDataCallback([] {
        return QVariantMap{{QStringLiteral("memberId"), QStringLiteral("m1")},
                           {QStringLiteral("errType"), QStringLiteral("from extra")}};
    });
    auto api = QZAnalysisApiError::error();
    api->setApi(QStringLiteral("/api/test"));
    QZAnalysis::writeLog(*api);
    drainQueue();

    const QByteArray log = readFile(QZAnalysisPath::logPath());
    // Each record ends in a comma and a newline, so that records can simply be written one after
    // another and later be put between the brackets of an array.
    ASSERT_TRUE(log.endsWith("},\n")) << log.toStdString();
    EXPECT_TRUE(log.startsWith("{\n"));
    // Dropping the last two bytes, the comma and the newline, leaves a single object that parses
    // as a document.
    const QJsonObject written = QJsonDocument::fromJson(log.chopped(2)).object();
    EXPECT_EQ(written.value("memberId").toString(), QStringLiteral("m1"));
    // The record's own fields win over extra fields of the same key.
    EXPECT_EQ(written.value("errType").toString(), QStringLiteral("2"));
    EXPECT_EQ(QString::fromUtf8(log),
              QZAnalysis::convertToJSONString(written.toVariantMap()) + QStringLiteral(",\n"));
}

TEST_F(QZAnalysisTest, CrashRecordCarriesOnlyItsOwnExtraFields)
{
    ASSERT_TRUE(QZLogger::setLogFilepath(QZAnalysisPath::logPath()));
    QZAnalysis::setExtraDataCallback(
        [] { return QVariantMap{{QStringLiteral("memberId"), QStringLiteral("now")}}; });
    // A crash is reported by a later run than the one it happened in, so the record brings the
    // fields of that time. The callback's "now" must not replace them.
    QZAnalysisCrashError crash;
    crash.setExtra({{QStringLiteral("memberId"), QStringLiteral("at crash")}});
    QZAnalysis::writeLog(crash);
    drainQueue();
    const QJsonObject written =
        QJsonDocument::fromJson(readFile(QZAnalysisPath::logPath()).chopped(2)).object();
    EXPECT_EQ(written.value("memberId").toString(), QStringLiteral("at crash"));
}

TEST_F(QZAnalysisTest, RecordWrittenBeforeTheLogIsOpenIsLost)
{
    // No log path has been set here. The record is dropped without an error, and writing it does
    // not create the file.
    QZAnalysis::writeLog(*QZAnalysisApiError::error());
    drainQueue();
    EXPECT_FALSE(QZAnalysisPath::existLogFile());
}

TEST_F(QZAnalysisTest, PointedFileIsCopiedToBakOnlyWhenItIsAFile)
{
    const QString source = QDir(root.path()).filePath(QStringLiteral("StckInfo.db"));
    writeFile(source, "database bytes");

    // One regular file, then a missing path, a folder and a null path. The last three must leave
    // the record without a file name.
    const struct
    {
        QString file;
        bool copied;
    } cases[] = {
        {source, true},
        {QDir(root.path()).filePath(QStringLiteral("missing.db")), false},
        {root.path(), false},
        {QString(), false},
    };
    ASSERT_TRUE(QZLogger::setLogFilepath(QZAnalysisPath::logPath()));
    for (const auto &c : cases) {
        // The log is emptied in each round so that it holds one record. With two in it, the
        // chopped text would be two objects in a row and would not parse.
        onQueue([] { QZAnalysis::cleanLogFile(); });
        auto sql = QZAnalysisSQLError::error();
        sql->setFile(c.file);
        QZAnalysis::writeLog(*sql);
        drainQueue();
        const QString response =
            QJsonDocument::fromJson(readFile(QZAnalysisPath::logPath()).chopped(2))
                .object()
                .value("response")
                .toString();
        if (c.copied) {
            // The record names the copy, not the source. The UUID in front keeps copies of files
            // with the same name apart.
            EXPECT_TRUE(kQZAnalysisBakName.match(response).hasMatch()) << response.toStdString();
            EXPECT_TRUE(response.endsWith(QStringLiteral("-StckInfo.db")));
            EXPECT_EQ(readFile(QDir(QZAnalysisPath::bakPath()).filePath(response)), "database bytes");
        } else {
            EXPECT_TRUE(response.isEmpty()) << c.file.toStdString();
        }
    }
    // Four rounds, one copy: the folder and the missing file left nothing behind in bak.
    EXPECT_EQ(QDir(QZAnalysisPath::bakPath()).entryList(QDir::Files).size(), 1);
}

// ---- merging the log into analysis.json ------------------------------------------

TEST_F(QZAnalysisTest, MergeAppendsTheLogsRecordsInOrderAcrossRounds)
{
    ASSERT_TRUE(QZLogger::setLogFilepath(QZAnalysisPath::logPath()));
    auto api = QZAnalysisApiError::error();
    // The same object is changed and written again, possibly before the queue has handled the
    // first write. writeLog therefore has to take the fields before it returns; otherwise "/b"
    // could be logged twice.
    for (const char *name : {"/a", "/b"}) {
        api->setApi(QLatin1String(name));
        QZAnalysis::writeLog(*api);
    }
    onQueue([] {
        // The merge has to come before the clean, or the records would be lost. A failing ASSERT
        // inside the lambda leaves just the lambda, so the clean is then skipped while the test
        // goes on.
        ASSERT_TRUE(QZAnalysis::logWriteToAnalysisJSONFile());
        QZAnalysis::cleanLogFile();
    });
    EXPECT_EQ(readFile(QZAnalysisPath::logPath()), QByteArray());

    // The log is open again after the clean.
    api->setApi(QStringLiteral("/c"));
    QZAnalysis::writeLog(*api);
    onQueue([] { ASSERT_TRUE(QZAnalysis::logWriteToAnalysisJSONFile()); });

    const QJsonArray records = jsonRecords();
    // Two records from the first merge and one from the second: the later merge adds to the array
    // instead of replacing it.
    ASSERT_EQ(records.size(), 3);
    EXPECT_EQ(records.at(0)["api"].toString(), QStringLiteral("/a"));
    EXPECT_EQ(records.at(1)["api"].toString(), QStringLiteral("/b"));
    EXPECT_EQ(records.at(2)["api"].toString(), QStringLiteral("/c"));
}

TEST_F(QZAnalysisTest, MergeKeepsEveryRecordWhateverTheJsonFileHeld)
{
    // An empty array used to become "[,\n...]": invalid, and then replaced by
    // an empty array, losing the records.
    const struct
    {
        const char *name;
        QByteArray json;
        // Tells a missing file from an existing empty one, since the json bytes are empty in both
        // rows.
        bool present;
        // How many records of the old file survive; the log's two records follow at the indexes
        // kept and kept + 1.
        int kept;
    } cases[] = {
        {"no file", QByteArray(), false, 0},
        {"empty array", "[]", true, 0},
        {"empty file", "", true, 0},
        {"damaged file", "[{\"errType\": \"2\"", true, 0},
        {"one record", "[{\"errType\": \"2\", \"api\": \"/old\"}]", true, 1},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        QFile::remove(QZAnalysisPath::jsonPath());
        if (c.present)
            writeFile(QZAnalysisPath::jsonPath(), c.json);
        // The log is written by hand in the logger's format, so this needs neither an open log nor
        // a writeLog call.
        writeFile(QZAnalysisPath::logPath(),
                  "{\n    \"api\": \"/x\",\n    \"errType\": \"2\"\n},\n"
                  "{\n    \"api\": \"/y\",\n    \"errType\": \"2\"\n},\n");
        onQueue([] { EXPECT_TRUE(QZAnalysis::logWriteToAnalysisJSONFile()); });
        const QJsonArray records = jsonRecords();
        // For the last row this is 1 + 2 = 3, with "/old" first, "/x" at index 1 and "/y" at index
        // 2. A damaged file counts as holding nothing.
        ASSERT_EQ(records.size(), c.kept + 2);
        EXPECT_EQ(records.at(c.kept)["api"].toString(), QStringLiteral("/x"));
        EXPECT_EQ(records.at(c.kept + 1)["api"].toString(), QStringLiteral("/y"));
    }
}

// A log too short to hold a record is no failure: the merge returns true and does not even create
// the JSON file.
TEST_F(QZAnalysisTest, ShortLogLeavesTheJsonFileAlone)
{
    for (const QByteArray &log : {QByteArray(), QByteArray("{")}) {
        writeFile(QZAnalysisPath::logPath(), log);
        onQueue([] { EXPECT_TRUE(QZAnalysis::logWriteToAnalysisJSONFile()); });
        EXPECT_FALSE(QFile::exists(QZAnalysisPath::jsonPath()));
    }
}

TEST(QZAnalysisLogTextTest, DamagedRecordIsSkippedAndTheOthersKept)
{
    // The first record has braces and an escaped quote inside a string, which must not count as
    // the end of the record. The second has a key without a value and is dropped. In the third,
    // the inner closing brace does not end the record either.
    const QByteArray text = "{\n    \"a\": \"1 } {\\\" \"\n},\n"
                            "{\n    \"b\": \n},\n"
                            "{\n    \"c\": {\"d\": \"3\"}\n},\n";
    const QJsonArray records = QZAnalysis::recordsFromLogText(text);
    ASSERT_EQ(records.size(), 2);
    EXPECT_EQ(records.at(0)["a"].toString(), QStringLiteral("1 } {\" "));
    EXPECT_EQ(records.at(1)["c"]["d"].toString(), QStringLiteral("3"));
}

// ---- trimming crash records ------------------------------------------------------

TEST_F(QZAnalysisTest, KeepsTheFiveNewestCrashesAndEveryOtherRecord)
{
    QJsonArray records;
    // Records are appended from oldest to newest, so position in the array stands for age. Of the
    // seven crashes, 1 and 2 are beyond the limit of five; the two API records lie among them to
    // show that they are neither counted nor dropped.
    for (int i = 1; i <= 7; ++i) {
        const QString name = QStringLiteral("crash%1.crash").arg(i);
        writeFile(QDir(QZAnalysisPath::tmpPath()).filePath(name), "report");
        records.append(qzAnalysisRecord("1", name));
        if (i == 1 || i == 6)
            records.append(QJsonObject{{"errType", "2"}, {"api", QStringLiteral("/api%1").arg(i)}});
    }
    writeFile(QZAnalysisPath::jsonPath(), QJsonDocument(records).toJson());

    onQueue([] { QZAnalysis::removeBeyondMaxCountCrashFiles(); });

    // Collects one name per record, whatever its type, so that a single comparison covers both
    // what was kept and its order.
    QStringList kept;
    for (const QJsonValue &record : jsonRecords()) {
        kept.append(record["errType"].toString() == "1" ? record["fileName"].toString()
                                                        : record["api"].toString());
    }
    EXPECT_EQ(kept, (QStringList{"/api1", "crash3.crash", "crash4.crash", "crash5.crash",
                                 "crash6.crash", "/api6", "crash7.crash"}));
    // The report files of the dropped crashes go with their records.
    EXPECT_EQ(tmpFiles(), (QStringList{"analysis.json", "crash3.crash", "crash4.crash",
                                       "crash5.crash", "crash6.crash", "crash7.crash"}));
}

TEST_F(QZAnalysisTest, OldCrashRecordNamesOnlyFilesInsideTmp)
{
    const QString outside = QDir(root.path()).filePath(QStringLiteral("keep.txt"));
    writeFile(outside, "not ours");
    QJsonArray records;
    // Taken from tmp, this name leads one level up to the file written above. As the oldest of six
    // crash records it is the one to be dropped, which is when its file would be deleted.
    records.append(qzAnalysisRecord("1", QStringLiteral("../keep.txt")));
    for (int i = 0; i < 5; ++i)
        records.append(qzAnalysisRecord("1", QStringLiteral("n%1.crash").arg(i)));
    writeFile(QZAnalysisPath::jsonPath(), QJsonDocument(records).toJson());

    onQueue([] { QZAnalysis::removeBeyondMaxCountCrashFiles(); });

    EXPECT_TRUE(QFile::exists(outside));
    // Six less one: the record goes even though its file is left alone.
    EXPECT_EQ(jsonRecords().size(), 5);
}

TEST_F(QZAnalysisTest, UnreadableJsonBecomesAnEmptyArrayAndAMissingOneStaysMissing)
{
    // With no file there is nothing to trim, and none is created.
    onQueue([] { QZAnalysis::removeBeyondMaxCountCrashFiles(); });
    EXPECT_FALSE(QFile::exists(QZAnalysisPath::jsonPath()));

    writeFile(QZAnalysisPath::jsonPath(), "not json");
    onQueue([] { QZAnalysis::removeBeyondMaxCountCrashFiles(); });
    // Looks at the document itself, because an empty record list alone would not tell a written
    // "[]" from an empty file.
    EXPECT_TRUE(QJsonDocument::fromJson(readFile(QZAnalysisPath::jsonPath())).isArray());
    EXPECT_TRUE(jsonRecords().isEmpty());
}

// ---- crash descriptions -----------------------------------------------------------

TEST(QZAnalysisCrashTextTest, DescriptionIsTheUncaughtExceptionLine)
{
    const QString text = QStringLiteral(
        "QZ crash report\nSignal: 6 SIGABRT\n"
        "*** Terminating app due to uncaught exception 'std::runtime_error', reason: 'boom'\n"
        "Backtrace:\n");
    // The leading "*** " and the line break are not part of the description, and neither are the
    // lines around it.
    EXPECT_EQ(QZAnalysis::catchCrashDesc(text),
              QStringLiteral("Terminating app due to uncaught exception 'std::runtime_error', "
                             "reason: 'boom'"));
    // A report without such a line gives a null string.
    EXPECT_TRUE(QZAnalysis::catchCrashDesc(QStringLiteral("QZ crash report\nSignal: 11\n")).isNull());
}

TEST(QZAnalysisCrashTextTest, TypeComesFromTheExceptionNameAndSignal)
{
    // Builds the nesting that the function reads: crash, then error, then signal and mach. An
    // empty mach map is left out altogether, to stand for a report without that part.
    const auto report = [](const QVariantMap &signal, const QVariantMap &mach) {
        QVariantMap error{{"signal", signal}};
        if (!mach.isEmpty())
            error.insert("mach", mach);
        return QVariantMap{{"crash", QVariantMap{{"error", error}}}};
    };
    // The signal's name is preferred and its number stands in when there is no name, as in "(6)".
    // A missing exception name shows as 0, so an empty report still gives "Exception Type:  0 ()".
    const struct
    {
        QVariantMap report;
        QString expected;
    } cases[] = {
        {report({{"name", "SIGSEGV"}, {"signal", 11}}, {{"exception_name", "SEGV_MAPERR"}}),
         "Exception Type:  SEGV_MAPERR (SIGSEGV)"},
        {report({{"signal", 6}}, {{"exception_name", "SI_TKILL"}}), "Exception Type:  SI_TKILL (6)"},
        {report({{"name", "SIGBUS"}}, {}), "Exception Type:  0 (SIGBUS)"},
        {QVariantMap(), "Exception Type:  0 ()"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(QZAnalysis::catchCrashType(c.report), c.expected);
}

// ---- the upload steps -------------------------------------------------------------

TEST_F(QZAnalysisTest, NothingRecordedGivesNoZip)
{
    const UploadRound round = runUpload();
    // A null path is how an upload round says that there is nothing to send; it leaves neither a
    // zip nor a JSON file behind.
    EXPECT_TRUE(round.zipPath.isNull());
    EXPECT_FALSE(QFile::exists(QZAnalysisPath::zipPath()));
    EXPECT_FALSE(QFile::exists(QZAnalysisPath::jsonPath()));
}

TEST_F(QZAnalysisTest, UploadPacksTmpAndTheCompletionDecidesWhetherFilesStay)
{
    ASSERT_TRUE(QZLogger::setLogFilepath(QZAnalysisPath::logPath()));
    const QString source = QDir(root.path()).filePath(QStringLiteral("query.txt"));
    writeFile(source, "the query");
    auto sql = QZAnalysisSQLError::error();
    sql->setFile(source);
    QZAnalysis::writeLog(*sql);

    UploadRound round = runUpload();
    ASSERT_EQ(round.zipPath, QZAnalysisPath::zipPath());
    const QMap<QString, QByteArray> entries = zipEntries(round.zipPath);
    // The JSON file and the one copied file, with no folders or leftovers beside them.
    ASSERT_EQ(entries.size(), 2) << entries.keys().join(",").toStdString();
    EXPECT_EQ(QJsonDocument::fromJson(entries.value("analysis.json")).array().size(), 1);
    // The name in the record is also the name of the entry in the zip, which is how a record leads
    // to its file.
    const QString copied = jsonRecords().at(0)["response"].toString();
    EXPECT_EQ(entries.value(copied), "the query");
    // After packing, the copy is gone from bak and the record from the log; both now live in tmp,
    // which lets a later round pack them again.
    EXPECT_TRUE(QDir(QZAnalysisPath::bakPath()).isEmpty());
    EXPECT_EQ(readFile(QZAnalysisPath::logPath()), QByteArray());

    // Not cleaned: the next round holds the old records and the new ones.
    round.completion(false);
    // This record points to no file. Together with the one kept from the first round it makes the
    // two expected below.
    QZAnalysis::writeLog(*QZAnalysisApiError::error());
    round = runUpload();
    ASSERT_FALSE(round.zipPath.isNull());
    EXPECT_EQ(QJsonDocument::fromJson(zipEntries(round.zipPath).value("analysis.json")).array().size(), 2);

    // Cleaned; a second answer to the same round changes nothing.
    round.completion(true);
    // The completion leaves the deleting to the queue, so the files may still exist until it is
    // drained.
    drainQueue();
    EXPECT_FALSE(QFile::exists(QZAnalysisPath::zipPath()));
    EXPECT_FALSE(QFile::exists(QDir(root.path()).filePath(QStringLiteral("tmp"))));
    // Cleaning takes the zip and the tmp folder but not the log, which stays for further records.
    EXPECT_TRUE(QZAnalysisPath::existLogFile());
}

TEST_F(QZAnalysisTest, EnableOpensTheLogAndInstallsTheCatcherOnce)
{
    EXPECT_FALSE(QZAnalysis::analysis()->enable());
    QZAnalysis::enableAnalysis();
    QZAnalysis::enableAnalysis();
    drainQueue();
    EXPECT_TRUE(QZAnalysis::analysis()->enable());
    EXPECT_TRUE(QZCrashCatcher::isInstalled());
    // Both sides are made absolute so that two spellings of the same path compare equal.
    EXPECT_EQ(QFileInfo(QZLogger::logFilepath()).absoluteFilePath(),
              QFileInfo(QZAnalysisPath::logPath()).absoluteFilePath());
    // This run's own report file is no report of an earlier run.
    EXPECT_TRUE(QZCrashCatcher::pendingReportIdentifiers(QZAnalysisPath::crashStorePath()).isEmpty());
    // One file after two calls: the second enableAnalysis opened no further report.
    EXPECT_EQ(QDir(QZAnalysisPath::crashStorePath()).entryList(QDir::Files).size(), 1);
}

TEST_F(QZAnalysisTest, PathsLieUnderTheRootAndFoldersAreMadeOnDemand)
{
    const QDir base(root.path());
    EXPECT_EQ(QZAnalysisPath::rootPath(), root.path());
    EXPECT_EQ(QZAnalysisPath::logPath(), base.filePath("analysis.log"));
    EXPECT_EQ(QZAnalysisPath::zipPath(), base.filePath("qz-analysis.zip"));
    EXPECT_EQ(QZAnalysisPath::jsonPath(), base.filePath("tmp/analysis.json"));
    // Asking for the bak path creates the folder, whereas asking for the log path creates nothing.
    EXPECT_TRUE(QFileInfo(QZAnalysisPath::bakPath()).isDir());
    EXPECT_FALSE(QFile::exists(QZAnalysisPath::logPath()));

    // A null root puts the default location back, which ends in a folder of its own.
    QZAnalysisPath::setRootPathForTesting(QString());
    EXPECT_TRUE(QZAnalysisPath::rootPath().endsWith(QStringLiteral("/QZAnalysis")));
}
