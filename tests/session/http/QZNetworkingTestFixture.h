#pragma once

#include "common/QZAppSettings.h"
#include "sandbox/SandboxHttpServer.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QTextStream>

#include <gtest/gtest.h>

#include <functional>

// The sandbox's HTTP side in this process, on a free loopback port, with the
// client's host settings pointing at it while a test runs.
class QZNetworkingSandboxTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        QString error;
        ASSERT_TRUE(server.listen(QHostAddress(QHostAddress::LocalHost), 0, &error))
            << error.toStdString();
        ASSERT_TRUE(settingsDir.isValid());
        writeSettings({});
    }

    void TearDown() override { QZAppSettings::setUserFilePathForTesting(QString()); }

    // The host settings for the sandbox, plus any extra "section/key" lines.
    void writeSettings(const QStringList &extraLines)
    {
        const QString path = settingsDir.filePath(QStringLiteral("settings.ini"));
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        QTextStream out(&file);
        const QString base = server.baseUrl();
        out << "[http]\nserviceHost=" << base << "\nquoteHost=" << base << "\nquantHost=" << base
            << "/api\n[servers]\nserverListHost=" << base << "\n";
        for (const QString &line : extraLines)
            out << line << "\n";
        out.flush();
        file.close();
        QZAppSettings::setUserFilePathForTesting(path);
    }

    // Runs the event loop until the condition holds, at most timeoutMs.
    static bool waitFor(const std::function<bool()> &condition, int timeoutMs = 5000)
    {
        return QTest::qWaitFor(condition, timeoutMs);
    }

    SandboxHttpServer server;
    QTemporaryDir settingsDir;
};
