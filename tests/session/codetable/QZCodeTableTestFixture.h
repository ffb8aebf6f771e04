/*
 * Gives code table tests a private set of files and clears the process-wide state that the session
 * classes share, so that one test does not see another's data. SetUp points those classes at a
 * temporary folder and TearDown points them back. In between, a test builds documents with the row
 * and document helpers, writes them as the stored or the shipped copy, and then calls the code
 * under test. The sandbox fixture builds on this one: it starts its broker once the paths are set
 * and stops it before they are restored.
 */
#pragma once

#include "platform/QZDatabase.h"
#include "platform/QZDatabaseQueue.h"
#include "platform/QZUserDefaults.h"
#include "sandbox/SandboxBroker.h"
#include "tests/support/SandboxBrokerFixture.h"
#include "session/codetable/DataBaseManager.h"
#include "session/codetable/QZCodeTableFiles.h"
#include "session/codetable/QZSearchStockData.h"
#include "session/codetable/QZStockList.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QStringList>
#include <QTemporaryDir>

#include <gtest/gtest.h>

// A code table of its own: the stored document, the shipped copy and the
// code database in a temporary folder, fresh user defaults, an empty shared
// list and no database manager yet.
class QZCodeTableFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        DataBaseManager::resetSharedManagerForTesting();
        QZCodeTableFiles::setFolderForTesting(m_dir.filePath("support"));
        QZCodeTableFiles::setBundleResourcePathForTesting(m_dir.filePath("bundle.json"));
        QZUserDefaults::standardUserDefaults()->resetToFile(m_dir.filePath("user-defaults.dat"));
        QZStockList::setStockesArray({});
    }

    void TearDown() override
    {
        // The temporary folder still exists here, since m_dir is removed only when the fixture
        // object is destroyed, after TearDown.
        DataBaseManager::resetSharedManagerForTesting();
        QZStockList::setStockesArray({});
        QZCodeTableFiles::setFolderForTesting(QString());
        QZCodeTableFiles::setBundleResourcePathForTesting(QString());
        QZUserDefaults::standardUserDefaults()->resetToFile(QZUserDefaults::standardFilePath());
    }

    // A row of the object form: code, dataType, cnName, enName, ftName,
    // cnSpell, cnSpellAbbr, secName, name[, exchangeType].
    static QJsonArray row(const QString &code, const QString &cnName,
                          const QString &dataType = QStringLiteral("10000"),
                          const QString &exchangeType = QString())
    {
        QJsonArray r{code,  dataType, cnName,
                     QString(QStringLiteral("en ") + code), cnName, QStringLiteral("pin"),
                     QStringLiteral("p"), QStringLiteral("sec"), QStringLiteral("nm")};
        // The check is for null, not for empty: the default leaves a row of nine entries, while a
        // given text, even an empty one, adds the tenth.
        if (!exchangeType.isNull())
            r.append(exchangeType);
        return r;
    }
    static QByteArray objectDocument(const QJsonArray &rows, qint64 total = -1)
    {
        // A negative total stands for the true row count. Another number builds a document whose
        // total disagrees with its data, such as 3 for two rows.
        return QJsonDocument(QJsonObject{{"total", total < 0 ? rows.size() : total},
                                         {"data", rows}})
            .toJson(QJsonDocument::Compact);
    }
    static QByteArray codesDocument(const QStringList &codes)
    {
        QJsonArray rows;
        for (const QString &code : codes)
            rows.append(row(code, QString(QStringLiteral("名") + code)));
        return objectDocument(rows);
    }

    static bool writeFile(const QString &path, const QByteArray &bytes)
    {
        // SetUp only names the support folder, and opening a file does not create the folders
        // above it.
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile file(path);
        // A short write counts as a failure too, so a caller's ASSERT_TRUE stops the test before
        // it reads a partial document.
        return file.open(QIODevice::WriteOnly | QIODevice::Truncate)
            && file.write(bytes) == bytes.size();
    }
    static bool writeStored(const QByteArray &bytes)
    {
        return writeFile(QZCodeTableFiles::jsonFilePath(), bytes);
    }
    bool writeBundle(const QByteArray &bytes) const { return writeFile(m_dir.filePath("bundle.json"), bytes); }

    static QStringList codesOf(const QList<QZSearchStockData> &rows)
    {
        QStringList codes;
        for (const QZSearchStockData &r : rows)
            codes << r.code();
        return codes;
    }

    // The codes of QZStockJsonTable in insertion order.
    static QStringList databaseCodes()
    {
        QStringList codes;
        // The block fills a local by reference, so the result depends on inDatabase running it
        // before it returns.
        DataBaseManager::shareManager()->dbQueue()->inDatabase([&codes](QZDatabase &db) {
            QZResultSet rs = db.executeQuery(
                QStringLiteral("SELECT code FROM QZStockJsonTable ORDER BY rowid"));
            while (rs.next())
                codes << rs.stringForColumn(QStringLiteral("code"));
        });
        return codes;
    }
    static QString storedVersion()
    {
        return QZUserDefaults::standardUserDefaults()->stringForKey(
            QLatin1String(QZCodeTableFiles::kVersionKey));
    }

    QTemporaryDir m_dir;
};

// The same, with the sandbox broker on free loopback ports (no push rounds).
class QZCodeTableSandboxFixture : public QZCodeTableFixture
{
protected:
    void SetUp() override
    {
        QZCodeTableFixture::SetUp();
        QString error;
        ASSERT_TRUE(sandbox.start(&error))
            << qPrintable(error);
        broker.setPushInterval(0);
    }
    void TearDown() override
    {
        broker.stop();
        QZCodeTableFixture::TearDown();
    }

    qz::test::SandboxBrokerFixture sandbox;
    // Must stay below sandbox: members are initialised in order of declaration, and this one
    // refers into it.
    SandboxBroker &broker = sandbox.broker;
};
