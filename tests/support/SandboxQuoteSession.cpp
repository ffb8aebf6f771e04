/*
 * Builds a socket manager fed with the test broker's server list and brings it up in a fixed
 * order: fetch the list, open the connections, wait for the initialisation. The waits pump the
 * event loop, because broker and manager live in the same process. Disconnecting cuts the sockets,
 * drains events and only then destroys the manager, and a second call does nothing.
 */
#include "tests/support/SandboxQuoteSession.h"

#include "tests/support/BrokerServerListSource.h"
#include "tests/support/SandboxBrokerFixture.h"

#include "protocol/Request.h"

#include "PBEnvelope.pb.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QThread>

namespace qz::test {

bool SandboxQuoteSession::connect()
{
    QZSocketManager::Dependencies deps;
    deps.serverListSource = std::make_shared<BrokerServerListSource>(
        [this] { return m_sandbox.broker.serverList(); });
    m_manager = std::make_unique<QZSocketManager>(std::move(deps));
    // The program's start-up marks each connection ready on its init answer.
    for (const Request::Connection connection :
         {Request::Connection::Platform, Request::Connection::Quote, Request::Connection::QuotePush})
        Request::observeAnswers(&m_owner, connection, SocketInitRequestMsgType,
                                [this, connection](const PBResponse &answer) {
                                    // An init answer with another code leaves its connection
                                    // unmarked.
                                    if (answer.responsecode() == 0)
                                        m_manager->setInited(connection, true);
                                });
    m_manager->getServerIpList();
    if (!waitFor([this] { return !m_manager->hqHostList().isEmpty(); }))
        return false;
    m_manager->buildSocketConnect();
    return waitFor([this] { return m_manager->hqInited(); });
}

void SandboxQuoteSession::disconnect()
{
    if (!m_manager)
        return;
    m_manager->cutOffSocket();
    for (int i = 0; i < 20; ++i)
        QCoreApplication::processEvents();
    m_manager.reset();
}

bool SandboxQuoteSession::waitFor(const std::function<bool()> &pred)
{
    QElapsedTimer total;
    total.start();
    // The condition is tested before the clock, so one that already holds returns at once. The
    // short sleep keeps the loop from using a whole core.
    while (!pred()) {
        if (total.elapsed() > 20000)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents);
        QThread::usleep(200);
    }
    return true;
}

} // namespace qz::test
