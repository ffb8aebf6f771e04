/*
 * Exercises the diagnostics upload against the sandbox's HTTP server, from signed form fields to
 * delayed start-up upload and file clean-up. Tests write a record into the log, start an upload,
 * then inspect what the server received and which files remain on disk. The work is split between
 * the analysis queue and the main thread's event loop, so checks come after both have had a chance
 * to run. Collector, root path, user defaults and current user are shared by the whole process;
 * what a test changes there is put back, or the next test would inherit it.
 */
#include "shell/QZDiagnosticsStarter.h"

#include "tests/session/http/QZNetworkingTestFixture.h"

#include "common/QZAppSettings.h"
#include "common/QZFoundationExtensions.h"
#include "platform/QZUserDefaults.h"
#include "platform/QZVirtualTime.h"
#include "sandbox/SandboxHttpSignature.h"
#include "sandbox/SandboxReportRoute.h"
#include "session/member/UserModel.h"
#include "session/diagnostics/QZAnalysis.h"
#include "session/diagnostics/QZAnalysisApiError.h"
#include "session/diagnostics/QZAnalysisPath.h"
#include "session/diagnostics/QZLogger.h"

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QSignalSpy>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <future>
#include <optional>

namespace {

// User-defaults entry the device identifier is read from; the fixture sets it to "abc", which the
// tests then expect as imei.
const char *const kDiagnosticsImeiKey = "QZForMacIMei";

} // namespace

// The sandbox's HTTP side with the diagnostics host setting pointing at it,
// a fixed device identifier and a fresh collector in a temporary folder.
class QZDiagnosticsStarterTest : public QZNetworkingSandboxTest
{
protected:
    void SetUp() override
    {
        // The base comes first because writing the settings below needs the sandbox server's base
        // URL.
        QZNetworkingSandboxTest::SetUp();
        ASSERT_TRUE(folder.isValid());
        writeDiagnosticsSettings(QString());
        QZAnalysis::resetForTesting();
        // Set before any record is written, so log, JSON and zip all land in this test's own
        // folder.
        QZAnalysisPath::setRootPathForTesting(folder.path());

        QZUserDefaults *defaults = QZUserDefaults::standardUserDefaults();
        // Kept as a QVariant so that an entry that was absent stays distinguishable from one
        // holding a value.
        savedImei = defaults->objectForKey(QLatin1String(kDiagnosticsImeiKey));
        defaults->setObject(QStringLiteral("abc"), QLatin1String(kDiagnosticsImeiKey));
    }

    void TearDown() override
    {
        // Runs while the temporary folder still exists, as the folder member is only removed when
        // the fixture is destroyed, after TearDown.
        QZAnalysis::resetForTesting();
        QZAnalysisPath::setRootPathForTesting(QString());
        QZUserDefaults *defaults = QZUserDefaults::standardUserDefaults();
        // An invalid variant means there was no entry before the test, so the entry is removed
        // again instead of being stored without a value.
        if (savedImei.isValid())
            defaults->setObject(savedImei, QLatin1String(kDiagnosticsImeiKey));
        else
            defaults->removeObjectForKey(QLatin1String(kDiagnosticsImeiKey));
        QZNetworkingSandboxTest::TearDown();
    }

    // The diagnostics host (the sandbox unless given), and the signing key
    // when one is given.
    void writeDiagnosticsSettings(const QString &signKey, const QString &host = QString())
    {
        // The check is for null, not for empty: a host left out becomes the sandbox's URL, while
        // an empty but non-null host is written as it stands.
        QStringList lines{QStringLiteral("[http]"),
                          QStringLiteral("diagnosticsHost=") + (host.isNull() ? server.baseUrl() : host)};
        // With a null key no [keys] section is written at all, which leaves the signing key to the
        // client's own default.
        if (!signKey.isNull())
            lines << QStringLiteral("[keys]") << QStringLiteral("diagnosticsSignKey=") + signKey;
        writeSettings(lines);
    }

    static void writeRecord(const QString &api)
    {
        // Sets the log path only if none is set yet, and does so on the analysis queue. The sync
        // call returns once that is done, so the record below has a file to go to.
        if (QZLogger::logFilepath().isEmpty())
            QZAnalysis::analysis()->queue().sync(
                [] { QZLogger::setLogFilepath(QZAnalysisPath::logPath()); });
        auto record = QZAnalysisApiError::error();
        record->setApi(api);
        QZAnalysis::writeLog(*record);
    }

    // Waits for the queue twice: the completion hands the clean-up to it.
    static void drainQueue()
    {
        QZAnalysis::analysis()->queue().sync([] {});
        QZAnalysis::analysis()->queue().sync([] {});
    }

    // One upload attempt to its end.
    bool uploadOnce(QZDiagnosticsStarter &starter)
    {
        // The spy is connected before the upload starts, so the signal cannot slip past it.
        QSignalSpy finished(&starter, &QZDiagnosticsStarter::reportUploadFinished);
        starter.startUploadAnalysis();
        // Waiting turns the event loop, for at most ten seconds. A timeout fails the test without
        // stopping it, which is why the return line checks for an empty spy before reading the
        // signal's success flag.
        EXPECT_TRUE(finished.wait(10000));
        drainQueue();
        return !finished.isEmpty() && finished.first().first().toBool();
    }

    SandboxReportRoute::Form lastForm() const
    {
        const SandboxHttpRequest request = server.lastRequest(QLatin1String(SandboxReportRoute::kPath));
        return SandboxReportRoute::parseMultipart(request.header("content-type"), request.body);
    }

    static bool uploadDataExists()
    {
        // Both files must be there; one alone counts as lost data.
        return QFile::exists(QZAnalysisPath::zipPath()) && QFile::exists(QZAnalysisPath::jsonPath());
    }

    QTemporaryDir folder;
    QVariant savedImei;
};

TEST_F(QZDiagnosticsStarterTest, SignsClientImeiAndTimestampInThatOrder)
{
    // Holds the clock still, so the timestamp in the fields and the one the test computes are the
    // same number.
    QZVirtualTimeScope time;
    const QVariantMap fields = QZDiagnosticsStarter::qz_generateUploadParameters();
    // A QVariantMap sorts its keys, so this order says nothing about the order of signing; the
    // text built further down fixes that.
    EXPECT_EQ(fields.keys(), (QStringList{"client", "imei", "sign", "timestamp"}));
    EXPECT_EQ(fields["timestamp"].toString(), QString::number(time.now()));
    EXPECT_EQ(fields["imei"].toString(), QStringLiteral("abc"));
    EXPECT_EQ(fields["client"].toString(), QStringLiteral("8"));
    const QString sign = fields["sign"].toString();
    // An HMAC-SHA1 digest has 20 bytes, and Base64 turns each started group of 3 into 4
    // characters: 7 groups, 28 characters.
    EXPECT_EQ(sign.size(), 28);
    const QString key = QZAppSettings::value(QStringLiteral("keys/diagnosticsSignKey"));
    EXPECT_EQ(sign, QZFoundationExtensions::SHA1(
                        QStringLiteral("client=8&imei=abc&timestamp=") + QString::number(time.now()), key));
}

TEST_F(QZDiagnosticsStarterTest, SandboxKeyAgreesWithTheClientsBuiltInSetting)
{
    // Names a file that is never created in the temporary folder, so the key read next comes from
    // the built-in settings, not from a user file.
    QZAppSettings::setUserFilePathForTesting(folder.filePath(QStringLiteral("none.ini")));
    const QString key = QZAppSettings::value(QStringLiteral("keys/diagnosticsSignKey"));
    EXPECT_EQ(key.size(), 28);
    EXPECT_EQ(SandboxReportRoute::defaultSignKey(), key);

    const QVariantMap fields = QZDiagnosticsStarter::qz_generateUploadParameters();
    // Signs the same three values with the sandbox's own code and compares the results, so a
    // change to the text or the key on one side alone fails here.
    EXPECT_EQ(SandboxHttpSignature::hmacSha1Base64(
                  SandboxReportRoute::signingText(fields["client"].toString(), fields["imei"].toString(),
                                                  fields["timestamp"].toString())
                      .toUtf8(),
                  SandboxReportRoute::defaultSignKey().toUtf8()),
              fields["sign"].toString());
}

TEST_F(QZDiagnosticsStarterTest, ExtraFieldsHoldTheMemberOnlyWhileOneIsSignedIn)
{
    QZVirtualTimeScope time;
    UserModel *user = UserModel::currentUser();
    // The current user is shared, so its values are saved here and restored at the end. The checks
    // in between are all EXPECTs, which let a failing test run on to the restoring lines.
    const QString savedMemberId = user->memberId();
    const QString savedQzNo = user->qzNo();
    user->setMemberId(QString());
    user->setQzNo(QString());

    QVariantMap fields = QZDiagnosticsStarter::qz_analysisExtraData();
    EXPECT_FALSE(fields.contains("memberId"));
    EXPECT_FALSE(fields.contains("qzNo"));
    EXPECT_EQ(fields["errTime"].toString(), QStringLiteral("2024-01-02 10:00:00"));
    EXPECT_TRUE(fields.contains("ip"));
    EXPECT_TRUE(fields.contains("sysVersion"));

    user->setMemberId(QStringLiteral("M100"));
    user->setQzNo(QStringLiteral("QZ200"));
    fields = QZDiagnosticsStarter::qz_analysisExtraData();
    EXPECT_EQ(fields["memberId"].toString(), QStringLiteral("M100"));
    EXPECT_EQ(fields["qzNo"].toString(), QStringLiteral("QZ200"));

    // Off the main thread: what the main thread saw last.
    time.advance(5000);
    // The async launch policy forces a real second thread. The member comes from the main thread's
    // last call, but the time is current: 5000 ms after 10:00:00 gives 10:00:05.
    const QVariantMap background = std::async(std::launch::async, [] {
                                       return QZDiagnosticsStarter::qz_analysisExtraData();
                                   }).get();
    EXPECT_EQ(background["memberId"].toString(), QStringLiteral("M100"));
    EXPECT_EQ(background["errTime"].toString(), QStringLiteral("2024-01-02 10:00:05"));

    user->setMemberId(savedMemberId);
    user->setQzNo(savedQzNo);
    // One more call on the main thread replaces the remembered M100 and QZ200 with the restored
    // values, so later background calls do not report the test's member.
    QZDiagnosticsStarter::qz_analysisExtraData();
}

TEST_F(QZDiagnosticsStarterTest, NothingToUploadSendsNoRequestAndCleansLeftovers)
{
    QFile leftover(QDir(QZAnalysisPath::tmpPath()).filePath(QStringLiteral("orphan.crash")));
    ASSERT_TRUE(leftover.open(QIODevice::WriteOnly));
    leftover.close();

    QZDiagnosticsStarter starter;
    starter.startUploadAnalysis();
    drainQueue();
    // Gives the event loop time to deliver a request, had one been sent; without it a count of 0
    // would prove little.
    QTest::qWait(50);
    EXPECT_EQ(server.requestCount(QLatin1String(SandboxReportRoute::kPath)), 0);
    EXPECT_FALSE(QFile::exists(leftover.fileName()));
}

TEST_F(QZDiagnosticsStarterTest, UploadIsTheSignedMultipartFormAndSuccessCleansUp)
{
    writeRecord(QStringLiteral("/api/one"));
    QZDiagnosticsStarter starter;
    EXPECT_TRUE(uploadOnce(starter));

    const SandboxHttpRequest request = server.lastRequest(QLatin1String(SandboxReportRoute::kPath));
    EXPECT_EQ(request.method, SandboxHttpRequest::Method::Post);
    const SandboxReportRoute::Form form = lastForm();
    ASSERT_TRUE(form.valid);
    EXPECT_EQ(form.field("client"), QStringLiteral("8"));
    EXPECT_EQ(form.field("imei"), QStringLiteral("abc"));
    EXPECT_FALSE(form.field("timestamp").isEmpty());
    EXPECT_EQ(form.field("sign").size(), 28);
    const SandboxReportRoute::Part *file = form.part("uploadFile");
    ASSERT_NE(file, nullptr);
    EXPECT_EQ(file->fileName, QStringLiteral("qz-analysis.zip"));
    EXPECT_EQ(file->contentType, "text/html");
    // These four bytes open a zip archive's first local file header, so the body is a real archive
    // with at least one entry.
    EXPECT_TRUE(file->body.startsWith("PK\x03\x04"));

    EXPECT_FALSE(QFile::exists(QZAnalysisPath::zipPath()));
    EXPECT_FALSE(QFile::exists(QZAnalysisPath::jsonPath()));
}

TEST_F(QZDiagnosticsStarterTest, RefusedOrFailedUploadKeepsTheFilesForTheNextTry)
{
    const struct
    {
        // Serves both as the trace label and as the api of the record written for the case.
        const char *name;
        QString clientKey;
        // Without a fault the server answers normally, and the refusal has to come from the
        // signature check.
        std::optional<SandboxHttpFault> fault;
    } cases[] = {
        {"wrong key", QStringLiteral("0000000000000000000000000000"), std::nullopt},
        {"server error", QString(), SandboxHttpFault::httpError(500)},
        {"refusing code", QString(), SandboxHttpFault::answerCode("9999", "busy")},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        writeDiagnosticsSettings(c.clientKey);
        if (c.fault)
            server.setFault(QLatin1String(SandboxReportRoute::kPath), *c.fault);
        writeRecord(QString::fromLatin1(c.name));
        QZDiagnosticsStarter starter;
        EXPECT_FALSE(uploadOnce(starter));
        EXPECT_TRUE(uploadDataExists());
        // A fault left in place could also hit the next case or the final upload, which has to
        // succeed.
        server.clearFaults();
    }

    // The next try sends every record kept so far, and is taken.
    writeDiagnosticsSettings(QString());
    QZDiagnosticsStarter starter;
    EXPECT_TRUE(uploadOnce(starter));
    EXPECT_FALSE(uploadDataExists());
    // Three failed cases and the final success: the server counts the uploads it refused as well.
    EXPECT_EQ(server.requestCount(QLatin1String(SandboxReportRoute::kPath)), 4);
}

TEST_F(QZDiagnosticsStarterTest, UnreachableServiceKeepsTheFiles)
{
    writeDiagnosticsSettings(QString(), QStringLiteral("http://127.0.0.1:1"));
    writeRecord(QStringLiteral("/api/one"));
    QZDiagnosticsStarter starter;
    // The finished signal is still expected when no connection can be made, carrying false.
    EXPECT_FALSE(uploadOnce(starter));
    EXPECT_TRUE(uploadDataExists());
}

TEST_F(QZDiagnosticsStarterTest, NoServiceAddressMeansNoUploadAtAll)
{
    writeDiagnosticsSettings(QString(), QStringLiteral(""));
    writeRecord(QStringLiteral("/api/one"));
    QZDiagnosticsStarter starter;
    starter.startUploadAnalysis();
    drainQueue();
    EXPECT_FALSE(QFile::exists(QZAnalysisPath::zipPath()));
    // The log stays where it was and no zip was packed, so the records remain available for a
    // later upload.
    EXPECT_TRUE(QFile::exists(QZAnalysisPath::logPath()));
}

TEST_F(QZDiagnosticsStarterTest, StartUpUploadsOnceThirtySecondsAfterLaunch)
{
    // Declared before the starter, so the virtual clock is in force when the delay is scheduled
    // and outlives the starter.
    QZVirtualTimeScope time;
    QZDiagnosticsStarter starter;
    QSignalSpy finished(&starter, &QZDiagnosticsStarter::reportUploadFinished);
    starter.qz_enableQZAnalysis();
    // Without a record the upload would have nothing to send, and no request would reach the
    // server to be counted.
    writeRecord(QStringLiteral("/api/early"));

    // Stops one millisecond short of the delay; the single millisecond added further down then has
    // to trigger the upload.
    time.advance(QZDiagnosticsStarter::kUploadDelayMs - 1);
    drainQueue();
    QTest::qWait(50);
    EXPECT_EQ(server.requestCount(QLatin1String(SandboxReportRoute::kPath)), 0);

    time.advance(1);
    ASSERT_TRUE(finished.wait(10000));
    EXPECT_TRUE(finished.first().first().toBool());

    // Ten more virtual minutes must bring neither a second request nor a second finished signal.
    time.advance(10 * 60 * 1000);
    drainQueue();
    EXPECT_TRUE(QTest::qWaitFor(
        [&] { return server.requestCount(QLatin1String(SandboxReportRoute::kPath)) >= 1; }, 20000));
    EXPECT_EQ(server.requestCount(QLatin1String(SandboxReportRoute::kPath)), 1);
    EXPECT_EQ(finished.size(), 1);
}
