/*
 * Downloads a code table from a local sandbox server and checks what becomes of the stored file,
 * the loaded list, the database and the stored version. Each test starts from an old table of two
 * codes with version "1" already in use; most then publish a newer table and download it, some
 * with a fault in the way. A good download must change all four places. Failures before the
 * install must leave all four alone, while a failed rebuild leaves the new file beside the old
 * database and version.
 */
#include "tests/session/codetable/QZCodeTableTestFixture.h"

#include "sandbox/SandboxAppRoutes.h"
#include "sandbox/SandboxBroker.h"
#include "sandbox/SandboxCodeTable.h"
#include "sandbox/SandboxHttpServer.h"
#include "session/codetable/QZCodeTableDownload.h"
#include "session/config/QZClientConfig.h"
#include "tests/support/QZRefusingPort.h"

#include <QTest>

#include <optional>

namespace {

// An upper bound in milliseconds; the wait ends as soon as the outcome arrives.
constexpr int kQZCodeTableDownloadWaitMs = 20000;

// Downloads from the sandbox's HTTP server, over an old table that was
// loaded and built from the stored file.
class QZCodeTableDownloadTest : public QZCodeTableSandboxFixture
{
protected:
    void SetUp() override
    {
        QZCodeTableSandboxFixture::SetUp();
        // A fatal failure in the base SetUp returns only from that function, so it has to be
        // checked here before the broker is used.
        if (HasFatalFailure())
            return;
        table = SandboxCodeTable::of(&broker);
        ASSERT_NE(table, nullptr);
        url = broker.httpServer()->baseUrl() + QLatin1String(SandboxAppRoutes::kCodeTablePath);

        oldDocument = codesDocument({"OLD1.HK", "OLD2.HK"});
        // The file has to be written before the list is asked for, since the load reads it and
        // builds the database from it.
        ASSERT_TRUE(writeStored(oldDocument));
        QZStockList::getStcokData();
        ASSERT_TRUE(DataBaseManager::shareManager()->hasLoad());
        // The version is set by hand, so a test can tell an untouched version ("1") from one
        // stored by a download.
        QZUserDefaults::standardUserDefaults()->setObject("1", QZCodeTableFiles::kVersionKey);
        previousConfigVersion = QZClientConfig::shareClientConfig()->stockDefinitionVersion();
    }
    void TearDown() override
    {
        QZClientConfig::shareClientConfig()->setStockDefinitionVersion(previousConfigVersion);
        QZCodeTableSandboxFixture::TearDown();
    }

    // A new version of the sandbox's table, announced by the configuration.
    QString publishNewVersion()
    {
        // The table returns the version that its change produced, and the configuration announces
        // that same string, so the two agree when the download stores it.
        const QString version = table->addChange(
            SandboxCodeTable::Add, SandboxCodeTable::Row{"01810.HK", "10000", "小米集团-W", "XIAOMI",
                                                        "小米集團-W", "XIAOMIJITUAN", "XMJT", "", "",
                                                        "SEHK"});
        QZClientConfig::shareClientConfig()->setStockDefinitionVersion(version);
        return version;
    }

    // Gives no value when the download refuses to start or does not finish in time, so either case
    // fails a comparison with an expected outcome.
    std::optional<QZCodeTableDownload::Outcome> download(const QString &address)
    {
        std::optional<QZCodeTableDownload::Outcome> outcome;
        if (!QZCodeTableDownload::downFileWithURL(
                address, [&outcome](QZCodeTableDownload::Outcome o) { outcome = o; }))
            return std::nullopt;
        (void)QTest::qWaitFor([&outcome] { return outcome.has_value(); }, kQZCodeTableDownloadWaitMs);
        return outcome;
    }

    // A file that cannot be opened reads as empty, which does not equal the documents it is
    // compared with.
    static QByteArray storedBytes()
    {
        QFile file(QZCodeTableFiles::jsonFilePath());
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    // The old table is still the one in use, everywhere.
    void expectOldTable()
    {
        // The file is compared byte for byte, so even a rewrite with the same rows in another
        // layout would be noticed.
        EXPECT_EQ(storedBytes(), oldDocument);
        EXPECT_EQ(codesOf(QZStockList::getStcokData()), (QStringList{"OLD1.HK", "OLD2.HK"}));
        EXPECT_EQ(databaseCodes(), (QStringList{"OLD1.HK", "OLD2.HK"}));
        EXPECT_EQ(storedVersion(), "1");
    }

    SandboxCodeTable *table = nullptr;
    QString url;
    QByteArray oldDocument;
    QString previousConfigVersion;
};

TEST_F(QZCodeTableDownloadTest, AddressesThatAreNotWebDownloadsStartNothing)
{
    // The addresses fail in different ways: empty, a bare scheme, no scheme, schemes other than
    // http, and http without a host.
    for (const QString &address : {QString(), QStringLiteral("http:"), QStringLiteral("abcde"),
                                   QStringLiteral("file:///etc/passwd"),
                                   QStringLiteral("ftp://127.0.0.1/table.json"),
                                   QStringLiteral("http:///no-host")}) {
        EXPECT_FALSE(QZCodeTableDownload::downFileWithURL(address)) << qPrintable(address);
    }
    // Gives a request that was started by mistake time to reach the server before the requests are
    // counted.
    QTest::qWait(50);
    EXPECT_EQ(broker.httpServer()->requestCount(SandboxAppRoutes::kCodeTablePath), 0);
    EXPECT_FALSE(QFile::exists(QZCodeTableFiles::tempJsonFilePath()));
}

// Takes the form of the document as its parameter, so the same install test runs once for the
// object form and once for the list form.
class QZCodeTableDownloadFormTest : public QZCodeTableDownloadTest,
                                    public ::testing::WithParamInterface<SandboxCodeTable::Form>
{
};

TEST_P(QZCodeTableDownloadFormTest, ANewTableReplacesTheFileAndThenStoresItsVersion)
{
    // The form is chosen before the download, because it decides the bytes the server sends and
    // those expected in the stored file.
    table->setForm(GetParam());
    const QString version = publishNewVersion();
    ASSERT_EQ(download(url), QZCodeTableDownload::Outcome::Installed);

    // Read from the sandbox's table after the new version was published, so the expected codes
    // include the added one and stand in the table's order.
    const QStringList expected = [this] {
        QStringList codes;
        for (const SandboxCodeTable::Row &row : table->rows())
            codes << row.code;
        return codes;
    }();
    ASSERT_TRUE(expected.contains("01810.HK"));
    EXPECT_EQ(storedBytes(), table->document());
    EXPECT_FALSE(QFile::exists(QZCodeTableFiles::tempJsonFilePath()));
    EXPECT_EQ(codesOf(QZStockList::getStcokData()), expected);
    EXPECT_EQ(databaseCodes(), expected);
    EXPECT_EQ(storedVersion(), version);
}

INSTANTIATE_TEST_SUITE_P(BothForms, QZCodeTableDownloadFormTest,
                         ::testing::Values(SandboxCodeTable::Form::Object,
                                           SandboxCodeTable::Form::List));

TEST_F(QZCodeTableDownloadTest, AFailedRebuildKeepsTheOldVersion)
{
    publishNewVersion();
    // Forbidding the cache makes the rebuild fail after the file has already been replaced.
    // Keeping version "1" matters then: it still describes the rows in the database and differs
    // from the announced version.
    DataBaseManager::shareManager()->setForbidCache(true);
    ASSERT_EQ(download(url), QZCodeTableDownload::Outcome::RebuildFailed);
    // The manager is shared, so the switch is put back before the checks and cannot reach later
    // tests.
    DataBaseManager::shareManager()->setForbidCache(false);
    EXPECT_EQ(storedBytes(), table->document());
    EXPECT_EQ(databaseCodes(), (QStringList{"OLD1.HK", "OLD2.HK"}));
    EXPECT_EQ(storedVersion(), "1");
}

TEST_F(QZCodeTableDownloadTest, AServerErrorLeavesTheOldTableWorking)
{
    publishNewVersion();
    table->setFault(SandboxCodeTable::Fault::HttpError);
    ASSERT_EQ(download(url), QZCodeTableDownload::Outcome::DownloadFailed);
    // A count of one shows that the error was not followed by another request.
    EXPECT_EQ(broker.httpServer()->requestCount(SandboxAppRoutes::kCodeTablePath), 1);
    EXPECT_FALSE(QFile::exists(QZCodeTableFiles::tempJsonFilePath()));
    expectOldTable();
}

TEST_F(QZCodeTableDownloadTest, ATruncatedDownloadLeavesTheOldTableWorking)
{
    publishNewVersion();
    table->setFault(SandboxCodeTable::Fault::Truncated);
    // The outcome is NoRows and not DownloadFailed: the cut-off bytes do arrive as a file, but no
    // rows can be read from them.
    ASSERT_EQ(download(url), QZCodeTableDownload::Outcome::NoRows);
    // The unreadable download waits for the next one to remove it.
    EXPECT_TRUE(QFile::exists(QZCodeTableFiles::tempJsonFilePath()));
    expectOldTable();

    // The next download clears it and installs the table.
    table->setFault(SandboxCodeTable::Fault::None);
    ASSERT_EQ(download(url), QZCodeTableDownload::Outcome::Installed);
    EXPECT_FALSE(QFile::exists(QZCodeTableFiles::tempJsonFilePath()));
    EXPECT_TRUE(databaseCodes().contains("01810.HK"));
}

TEST_F(QZCodeTableDownloadTest, NoServerLeavesTheOldTableWorking)
{
    // Holds a port that refuses connections; the object has to live until the download has ended,
    // so that the port stays held.
    const QZRefusingPort refusing;
    ASSERT_TRUE(refusing.isHeld());
    publishNewVersion();
    ASSERT_EQ(download(QStringLiteral("http://127.0.0.1:%1/stock/CDefaultNetworkingFile.json")
                           .arg(refusing.port())),
              QZCodeTableDownload::Outcome::DownloadFailed);
    expectOldTable();
}

TEST_F(QZCodeTableDownloadTest, ADocumentWithoutRowsChangesNothing)
{
    publishNewVersion();
    // Answers the table's own path with a successful, well-formed but empty list, so neither an
    // HTTP error nor broken JSON can explain the refusal.
    broker.httpServer()->addRoute(SandboxAppRoutes::kCodeTablePath, SandboxHttpRequest::Method::Get,
                                  SandboxHttpServer::Signing::None, [](const SandboxHttpRequest &) {
                                      return SandboxHttpAnswer::plain(200, "application/json", "[]");
                                  });
    ASSERT_EQ(download(url), QZCodeTableDownload::Outcome::NoRows);
    expectOldTable();
}

} // namespace
