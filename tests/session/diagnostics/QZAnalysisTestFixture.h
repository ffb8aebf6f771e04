#pragma once

#include "session/diagnostics/QZAnalysis.h"
#include "session/diagnostics/QZAnalysisPath.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QStringList>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <minizip/unzip.h>

#include <functional>
#include <future>
#include <memory>

// A fresh collector whose folders live in a temporary directory.
class QZAnalysisTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(root.isValid());
        QZAnalysis::resetForTesting();
        QZAnalysisPath::setRootPathForTesting(root.path());
    }

    void TearDown() override
    {
        QZAnalysis::resetForTesting();
        QZAnalysisPath::setRootPathForTesting(QString());
    }

    // Waits until the queue has run everything given to it so far.
    static void drainQueue()
    {
        QZAnalysis::analysis()->queue().sync([] {});
    }

    // Runs fn on the queue and waits for it.
    static void onQueue(const std::function<void()> &fn)
    {
        QZAnalysis::analysis()->queue().sync(fn);
    }

    // One upload round: the zip path the block got, and its completion.
    struct UploadRound
    {
        QString zipPath;
        QZAnalysis::UploadCompletion completion;
    };
    static UploadRound runUpload()
    {
        auto promise = std::make_shared<std::promise<UploadRound>>();
        std::future<UploadRound> result = promise->get_future();
        QZAnalysis::uploadReport(
            [promise](const QString &zipPath, const QZAnalysis::UploadCompletion &completion) {
                promise->set_value(UploadRound{zipPath, completion});
            });
        return result.get();
    }

    static QByteArray readFile(const QString &path)
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    static void writeFile(const QString &path, const QByteArray &bytes)
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate)) << path.toStdString();
        file.write(bytes);
    }

    static QJsonArray jsonRecords()
    {
        return QJsonDocument::fromJson(readFile(QZAnalysisPath::jsonPath())).array();
    }

    static QStringList tmpFiles()
    {
        return QDir(QZAnalysisPath::tmpPath()).entryList(QDir::Files, QDir::Name);
    }

    // Entry names and contents of a zip file.
    static QMap<QString, QByteArray> zipEntries(const QString &path)
    {
        QMap<QString, QByteArray> entries;
        unzFile zip = unzOpen64(QFile::encodeName(path).constData());
        if (!zip)
            return entries;
        for (int rc = unzGoToFirstFile(zip); rc == UNZ_OK; rc = unzGoToNextFile(zip)) {
            char name[512] = {};
            unz_file_info64 info = {};
            unzGetCurrentFileInfo64(zip, &info, name, sizeof name - 1, nullptr, 0, nullptr, 0);
            QByteArray content(qsizetype(info.uncompressed_size), '\0');
            if (unzOpenCurrentFile(zip) == UNZ_OK) {
                unzReadCurrentFile(zip, content.data(), unsigned(content.size()));
                unzCloseCurrentFile(zip);
            }
            entries.insert(QString::fromUtf8(name), content);
        }
        unzClose(zip);
        return entries;
    }

    QTemporaryDir root;
};
