/*
 * Runs a sandbox broker inside the test process on loopback and can redirect the client's settings
 * to it. The broker must be started with HTTP before the settings are pointed, because the file
 * written holds the HTTP server's base address. Stopping undoes both, and a flag keeps it from
 * resetting a settings path that was not set here.
 */
#include "tests/support/SandboxBrokerFixture.h"

#include "common/QZAppSettings.h"
#include "sandbox/SandboxHttpServer.h"

#include <QFile>
#include <QHostAddress>

namespace qz::test {

bool SandboxBrokerFixture::start(QString *error, bool withHttp)
{
    SandboxBroker::Ports ports;
    ports.withHttp = withHttp;
    return broker.start(QHostAddress(QHostAddress::LocalHost), ports, error);
}

void SandboxBrokerFixture::stop()
{
    broker.stop();
    if (m_settingsPointed) {
        QZAppSettings::setUserFilePathForTesting(QString());
        m_settingsPointed = false;
    }
}

bool SandboxBrokerFixture::pointClientSettingsHere(bool everyHost)
{
    if (!m_settingsDir.isValid() || baseUrl().isEmpty())
        return false;
    const QString path = m_settingsDir.filePath(QStringLiteral("settings.ini"));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    QString text = QStringLiteral("[servers]\nserverListHost=%1\n").arg(baseUrl());
    if (everyHost)
        text += QStringLiteral("[http]\nserviceHost=%1\nquoteHost=%1\nquantHost=%1/api\ndiagnosticsHost=%1\n"
                               "webHost=%1\n[signin]\nwebSiteHost=%1\n")
                    .arg(baseUrl());
    file.write(text.toUtf8());
    // Closed, and so flushed, before the settings learn the path, so they can't read a
    // half-written file.
    file.close();
    QZAppSettings::setUserFilePathForTesting(path);
    m_settingsPointed = true;
    return true;
}

QString SandboxBrokerFixture::baseUrl() const
{
    return broker.httpServer() ? broker.httpServer()->baseUrl() : QString();
}

} // namespace qz::test
