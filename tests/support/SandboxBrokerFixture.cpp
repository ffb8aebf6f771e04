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

bool SandboxBrokerFixture::pointClientSettingsHere()
{
    if (!m_settingsDir.isValid() || baseUrl().isEmpty())
        return false;
    const QString path = m_settingsDir.filePath(QStringLiteral("settings.ini"));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    // The HTTP services too: nothing a test does reaches a fixed port of the
    // machine (another program may listen on the built-in 18080).
    file.write(QStringLiteral("[servers]\nserverListHost=%1\n"
                              "[http]\nserviceHost=%1\nquoteHost=%1\nquantHost=%1/api\n"
                              "diagnosticsHost=%1\nwebHost=%1\n"
                              "[signin]\nwebSiteHost=%1\n")
                   .arg(baseUrl())
                   .toUtf8());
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
