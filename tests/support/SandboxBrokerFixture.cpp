#include "tests/support/SandboxBrokerFixture.h"

#include "sandbox/SandboxHttpServer.h"

#include <QHostAddress>

namespace qz::test {

bool SandboxBrokerFixture::start(QString *error, bool withHttp)
{
    SandboxBroker::Ports ports;
    ports.withHttp = withHttp;
    return broker.start(QHostAddress(QHostAddress::LocalHost), ports, error);
}

QString SandboxBrokerFixture::baseUrl() const
{
    return broker.httpServer() ? broker.httpServer()->baseUrl() : QString();
}

} // namespace qz::test
