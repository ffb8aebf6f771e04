#include "tests/session/diagnostics/QZAnalysisTestFixture.h"

#include "session/diagnostics/QZCrashCatcher.h"

#include <QCoreApplication>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRegularExpression>

#include <stdexcept>

#include <unistd.h>

namespace {

const char *const kQZCrashChildRoot = "QZ_CRASH_CHILD_ROOT";
const char *const kQZCrashChildKind = "QZ_CRASH_CHILD_KIND";

int *volatile g_qzCrashChildNull = nullptr;

// A real fault, not the sanitizer's report of one: its null check would end
// the child with a plain exit before the store ever faults.
__attribute__((no_sanitize("null"))) void qzCrashChildWriteThroughNull()
{
    *g_qzCrashChildNull = 1;
}

void qzCrashChildThrow()
{
    throw std::runtime_error("diagnostics test");
}

void qzCrashChildEscape() noexcept
{
    qzCrashChildThrow();
}

const QByteArray kQZCrashSampleReport =
    "QZ crash report\n"
    "Process: lanzhou\n"
    "Version: 1.2.3\n"
    "System: Debian GNU/Linux 12 (bookworm)\n"
    "PID: 4242\n"
    "Crashed-At-Ms: 1704160805000\n"
    "Signal: 11 SIGSEGV\n"
    "Signal-Code: SEGV_MAPERR\n"
    "Fault-Address: 0x0\n"
    "Thread: 4243\n"
    "User: {\"memberId\":\"m1\",\"errTime\":\"2024-01-02 10:00:00\"}\n"
    "Backtrace:\n"
    "lanzhou(+0x1234)[0x5555]\n"
    "End-Of-Report\n";

// A pid no process has.
constexpr qint64 kQZCrashDeadPid = 2147483600;

} // namespace

// Runs only as the child of the crash tests: crashes the way it is told.
TEST(QZCrashCatcherChild, CrashesWhenAsked)
{
    const QString root = qEnvironmentVariable(kQZCrashChildRoot);
    if (root.isEmpty())
        GTEST_SKIP() << "only run as a crash test's child process";
    QZAnalysisPath::setRootPathForTesting(root);
    QZAnalysis::enableAnalysis();
    QZAnalysis::setExtraDataCallback([] {
        return QVariantMap{{QStringLiteral("memberId"), QStringLiteral("child-member")},
                           {QStringLiteral("errTime"), QStringLiteral("2000-01-01 00:00:00")}};
    });
    QZAnalysis::analysis()->queue().sync([] {});
    if (qEnvironmentVariable(kQZCrashChildKind) == QStringLiteral("exception"))
        qzCrashChildEscape();
    qzCrashChildWriteThroughNull();
    FAIL() << "still running";
}

class QZCrashCatcherCrashTest : public QZAnalysisTest
{
protected:
    // Runs this test binary as a child that crashes in the given way.
    void crashChild(const QString &kind)
    {
        QProcess child;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QLatin1String(kQZCrashChildRoot), root.path());
        environment.insert(QLatin1String(kQZCrashChildKind), kind);
        // Under the sanitizers the crash must reach our own handler, not theirs.
        for (const char *name : {"ASAN_OPTIONS", "UBSAN_OPTIONS"}) {
            const QString options = environment.value(QLatin1String(name));
            environment.insert(QLatin1String(name),
                               options + (options.isEmpty() ? "" : ":")
                                   + QStringLiteral("handle_segv=0:handle_abort=0:"
                                                    "allow_user_segv_handler=1:detect_leaks=0"));
        }
        child.setProcessEnvironment(environment);
        child.setProcessChannelMode(QProcess::MergedChannels);
        child.start(QCoreApplication::applicationFilePath(),
                    {QStringLiteral("--gtest_filter=QZCrashCatcherChild.CrashesWhenAsked")});
        ASSERT_TRUE(child.waitForFinished(60000));
        ASSERT_EQ(child.exitStatus(), QProcess::CrashExit) << child.readAll().toStdString();
    }

    // The crash record of the one report collected at the next start.
    QJsonObject collectOne()
    {
        QZAnalysis::enableAnalysis();
        const UploadRound round = runUpload();
        EXPECT_FALSE(round.zipPath.isNull());
        const QJsonArray records = jsonRecords();
        EXPECT_EQ(records.size(), 1);
        // Only this run's own report file is left.
        const QString store = QZAnalysisPath::crashStorePath();
        EXPECT_TRUE(QZCrashCatcher::pendingReportIdentifiers(store).isEmpty());
        EXPECT_EQ(QDir(store).entryList(QDir::Files).size(), 1);
        return records.at(0).toObject();
    }
};

TEST_F(QZCrashCatcherCrashTest, CrashInAChildIsCollectedAtTheNextStart)
{
    crashChild(QStringLiteral("segv"));
    ASSERT_EQ(QZCrashCatcher::pendingReportIdentifiers(QZAnalysisPath::crashStorePath()).size(), 1);

    const QJsonObject record = collectOne();
    EXPECT_EQ(record["errType"].toString(), QStringLiteral("1"));
    EXPECT_EQ(record["errDesc"].toString(), QStringLiteral("Exception Type:  SEGV_MAPERR (SIGSEGV)"));
    EXPECT_EQ(record["memberId"].toString(), QStringLiteral("child-member"));
    // The record's time is the crash's, not the prepared section's.
    const QString errTime = record["errTime"].toString();
    EXPECT_NE(errTime, QStringLiteral("2000-01-01 00:00:00"));
    EXPECT_TRUE(QRegularExpression("^\\d{4}-\\d\\d-\\d\\d \\d\\d:\\d\\d:\\d\\d$").match(errTime).hasMatch());

    const QString text = QString::fromUtf8(
        readFile(QDir(QZAnalysisPath::tmpPath()).filePath(record["fileName"].toString())));
    EXPECT_TRUE(text.startsWith(QStringLiteral("QZ crash report\n")));
    EXPECT_TRUE(text.contains(QStringLiteral("\nSignal: 11 SIGSEGV\n")));
    EXPECT_TRUE(text.contains(QStringLiteral("\nBacktrace:\n")));
    EXPECT_TRUE(text.endsWith(QStringLiteral("End-Of-Report\n")));
}

TEST_F(QZCrashCatcherCrashTest, UncaughtExceptionIsDescribedByItsLine)
{
    crashChild(QStringLiteral("exception"));
    const QJsonObject record = collectOne();
    EXPECT_EQ(record["errDesc"].toString(),
              QStringLiteral("Terminating app due to uncaught exception 'std::runtime_error', "
                             "reason: 'diagnostics test'"));
}

TEST(QZCrashCatcherReportTest, ReportTextReadsAsADictionary)
{
    const QVariantMap report = QZCrashCatcher::parseReportText(kQZCrashSampleReport);
    const QVariantMap error = report["crash"].toMap()["error"].toMap();
    EXPECT_EQ(error["signal"].toMap()["name"].toString(), QStringLiteral("SIGSEGV"));
    EXPECT_EQ(error["signal"].toMap()["signal"].toInt(), 11);
    EXPECT_EQ(error["signal"].toMap()["address"].toString(), QStringLiteral("0x0"));
    EXPECT_EQ(error["mach"].toMap()["exception_name"].toString(), QStringLiteral("SEGV_MAPERR"));
    EXPECT_EQ(report["user"].toMap(),
              (QVariantMap{{"memberId", "m1"}, {"errTime", "2024-01-02 10:00:00"}}));
    EXPECT_EQ(report["system"].toMap()["version"].toString(), QStringLiteral("1.2.3"));
    EXPECT_EQ(report["crashedAtMs"].toLongLong(), 1704160805000);
    EXPECT_EQ(QZCrashCatcher::formattedReportText(report), QString::fromUtf8(kQZCrashSampleReport));

    EXPECT_TRUE(QZCrashCatcher::parseReportText("").isEmpty());
    EXPECT_TRUE(QZCrashCatcher::parseReportText("something else\nSignal: 11\n").isEmpty());
}

TEST_F(QZAnalysisTest, StoreTellsReportsFromFilesOfRunningProcesses)
{
    const QDir store(QZAnalysisPath::crashStorePath());
    const QString own = QString::number(qint64(::getpid()));
    const QString dead = QString::number(kQZCrashDeadPid);
    const struct
    {
        QString name;
        QByteArray content;
        bool report;
        bool purged;
    } cases[] = {
        {"100-" + dead + ".qzcrash", kQZCrashSampleReport, true, true},
        // Cut short, but its process is gone: still what is left of a crash.
        {"101-" + dead + ".qzcrash", kQZCrashSampleReport.left(60), true, true},
        {"102-" + dead + ".qzcrash", QByteArray(), false, true},
        {"103-" + own + ".qzcrash", QByteArray(), false, false},
        {"104-" + own + ".qzcrash", kQZCrashSampleReport, true, true},
        {"105-" + own + ".qzcrash", kQZCrashSampleReport.left(60), false, false},
        {"other.txt", "not a report", false, false},
    };
    QStringList expected;
    for (const auto &c : cases) {
        writeFile(store.filePath(c.name), c.content);
        if (c.report)
            expected.append(c.name);
    }
    EXPECT_EQ(QZCrashCatcher::pendingReportIdentifiers(store.path()), expected);
    EXPECT_TRUE(QZCrashCatcher::loadReport(store.path(), QStringLiteral("../x.qzcrash")).isEmpty());

    QZCrashCatcher::purgePendingReports(store.path());
    for (const auto &c : cases)
        EXPECT_EQ(QFile::exists(store.filePath(c.name)), !c.purged) << c.name.toStdString();
}

TEST_F(QZAnalysisTest, ReportFileOfThisRunIsRemovedWhenUnusedAndKeptAsIsOtherwise)
{
    ASSERT_TRUE(QZCrashCatcher::install(QZAnalysisPath::crashStorePath()));
    ASSERT_TRUE(QZCrashCatcher::install(QZAnalysisPath::crashStorePath()));
    const QStringList files = QDir(QZAnalysisPath::crashStorePath()).entryList(QDir::Files);
    ASSERT_EQ(files.size(), 1);
    EXPECT_TRUE(files.first().endsWith(QStringLiteral("-") + QString::number(qint64(::getpid())) +
                                       QStringLiteral(".qzcrash")));
    QZCrashCatcher::uninstall();
    EXPECT_FALSE(QZCrashCatcher::isInstalled());
    EXPECT_TRUE(QDir(QZAnalysisPath::crashStorePath()).isEmpty());
}

// Starts and normal quits leave no file of their own; an empty file a killed
// run left goes at the next start, a report stays for its collection.
TEST_F(QZAnalysisTest, TwoStartsAndQuitsLeaveNoEmptyCrashFile)
{
    const QDir store(QZAnalysisPath::crashStorePath());
    ASSERT_TRUE(QDir().mkpath(store.path()));
    const QString dead = QString::number(kQZCrashDeadPid);
    const QString killedRun = "100-" + dead + ".qzcrash";
    const QString crashedRun = "101-" + dead + ".qzcrash";
    writeFile(store.filePath(killedRun), QByteArray());
    writeFile(store.filePath(crashedRun), kQZCrashSampleReport);
    for (int run = 0; run < 2; ++run) {
        QZAnalysis::enableAnalysis();
        drainQueue();
        EXPECT_TRUE(QZCrashCatcher::isInstalled());
        EXPECT_FALSE(store.exists(killedRun));
        EXPECT_EQ(store.entryList(QDir::Files).size(), 2) << run;
        QZAnalysis::disableAnalysis();
        EXPECT_FALSE(QZCrashCatcher::isInstalled());
        EXPECT_EQ(store.entryList(QDir::Files), QStringList{crashedRun}) << run;
    }
}
