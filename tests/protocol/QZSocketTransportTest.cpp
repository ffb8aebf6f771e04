/*
 * Runs a QZTcpSocketTransport against real loopback sockets and checks what it reports to its
 * delegate. The delegate only records: connects, disconnect texts and read bytes pile up, and the
 * tests compare those lists. Socket events move only while a helper pumps the event loop, so a
 * test acts, waits for a condition, then settles before it counts reports. Polling runs on real
 * time, while the connect time-out runs on the virtual clock that a test advances by hand.
 */
#include "protocol/QZTcpSocketTransport.h"

#include "platform/QZVirtualTime.h"
#include "protocol/QZSocketTransportDelegate.h"
#include "tests/support/QZRefusingPort.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTcpServer>
#include <QTcpSocket>
#include <QThread>

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <functional>

class QZTransportTestDelegate : public QZSocketTransportDelegate
{
public:
    void socketDidConnectToHost(QZSocketTransport *, const QString &host, quint16 port) override
    {
        connects.append(host + ':' + QString::number(port));
    }
    // An empty error is appended too, so the list size counts the reports and a cut without error
    // still shows as one entry.
    void socketDidDisconnect(QZSocketTransport *, const QString &error) override
    {
        disconnects.append(error);
    }
    void socketDidReadData(QZSocketTransport *, const QByteArray &data, long) override
    {
        // Chunks are joined because TCP may deliver one write in several pieces.
        read += data;
    }

    QStringList connects;
    QStringList disconnects;
    QByteArray read;
};

namespace {

// The condition is tested before the clock, so one that already holds returns true without running
// the event loop. QElapsedTimer reads real time, so the wait ends even though virtual time stands
// still.
bool qzTransportTestWait(const std::function<bool()> &pred, int ms = 3000)
{
    QElapsedTimer t;
    t.start();
    while (!pred()) {
        if (t.elapsed() > ms)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        QThread::usleep(200);
    }
    return true;
}

// A few quiet event-loop passes, for asserting that nothing more comes.
void qzTransportTestSettle()
{
    QElapsedTimer t;
    t.start();
    // These 30 ms are real ones; they do not bring the virtual connect time-out any nearer.
    while (t.elapsed() < 30)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
}

} // namespace

class QZSocketTransportTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Port 0 lets the system pick a free port, which the tests read back through serverPort().
        ASSERT_TRUE(server.listen(QHostAddress::LocalHost, 0));
        transport.setDelegate(&delegate);
    }
    // Returns null when no connection arrives in time. The socket stays a child of the server, so
    // callers do not delete it.
    QTcpSocket *accepted()
    {
        if (!qzTransportTestWait([&] { return server.hasPendingConnections(); }))
            return nullptr;
        return server.nextPendingConnection();
    }

    // Members are destroyed in reverse order: the transport goes before the delegate it was given,
    // and the time scope goes last.
    QZVirtualTimeScope time;
    QTcpServer server;
    QZTransportTestDelegate delegate;
    QZTcpSocketTransport transport;
};

TEST_F(QZSocketTransportTest, ConnectsWritesReadsAndReportsThePeerClosingOnce)
{
    transport.connectToHost("127.0.0.1", server.serverPort(), 5000);
    ASSERT_TRUE(qzTransportTestWait([&] { return transport.isConnected(); }));
    EXPECT_EQ(delegate.connects, QStringList({"127.0.0.1:" + QString::number(server.serverPort())}));
    EXPECT_EQ(transport.localHost(), "127.0.0.1");
    QTcpSocket *peer = accepted();
    ASSERT_TRUE(peer);

    transport.writeData("ping");
    ASSERT_TRUE(qzTransportTestWait([&] { return peer->bytesAvailable() >= 4; }));
    EXPECT_EQ(peer->readAll(), "ping");
    peer->write("pong");
    ASSERT_TRUE(qzTransportTestWait([&] { return delegate.read == "pong"; }));

    peer->close();
    ASSERT_TRUE(qzTransportTestWait([&] { return !delegate.disconnects.isEmpty(); }));
    // Settling first gives a second report the chance to arrive, so the count of one below means
    // something.
    qzTransportTestSettle();
    ASSERT_EQ(delegate.disconnects.size(), 1);
    EXPECT_FALSE(delegate.disconnects[0].isEmpty()) << "the peer's close is an error";
    EXPECT_FALSE(transport.isConnected());
    // Nothing is asserted after this write; the call merely has to return once the connection is
    // gone.
    transport.writeData("dropped");
}

TEST_F(QZSocketTransportTest, RefusedConnectFollowsTheDisconnectPath)
{
    const QZRefusingPort refusing;
    ASSERT_TRUE(refusing.isHeld());
    QTcpServer squatter;
    EXPECT_FALSE(squatter.listen(QHostAddress::LocalHost, refusing.port()))
        << "nobody else may serve on the held port";
    transport.connectToHost("127.0.0.1", refusing.port(), 5000);
    ASSERT_TRUE(qzTransportTestWait([&] { return !delegate.disconnects.isEmpty(); }));
    qzTransportTestSettle();
    // A refusal shows up as a disconnect with a text, with no connect reported before it.
    EXPECT_TRUE(delegate.connects.isEmpty());
    ASSERT_EQ(delegate.disconnects.size(), 1);
    EXPECT_FALSE(delegate.disconnects[0].isEmpty());
}

TEST_F(QZSocketTransportTest, OwnCutFlushesWhatWasWrittenAndReportsWithoutError)
{
    transport.connectToHost("127.0.0.1", server.serverPort(), 5000);
    ASSERT_TRUE(qzTransportTestWait([&] { return transport.isConnected(); }));
    QTcpSocket *peer = accepted();
    ASSERT_TRUE(peer);
    // The cut follows the write with no event-loop pass between them, so all 262144 bytes must
    // outlive the call to disconnect().
    const QByteArray big(256 * 1024, 'z');
    transport.writeData(big);
    transport.disconnect();
    QByteArray got;
    ASSERT_TRUE(qzTransportTestWait([&] {
        // The predicate itself collects the data: each poll adds what has arrived until the sizes
        // match.
        got += peer->readAll();
        return got.size() == big.size();
    }));
    ASSERT_TRUE(qzTransportTestWait([&] { return !delegate.disconnects.isEmpty(); }));
    qzTransportTestSettle();
    // One report with an empty text. QString compares null and empty as equal, so either would
    // pass.
    EXPECT_EQ(delegate.disconnects, QStringList({QString()}));
    transport.disconnect();
    EXPECT_EQ(delegate.disconnects.size(), 1) << "nothing left to cut";
}

TEST_F(QZSocketTransportTest, RedialWhileConnectedEndsTheOldConnectionFirst)
{
    transport.connectToHost("127.0.0.1", server.serverPort(), 5000);
    ASSERT_TRUE(qzTransportTestWait([&] { return transport.isConnected(); }));
    transport.connectToHost("127.0.0.1", server.serverPort(), 5000);
    // Checked before the event loop runs again: the end of the old connection is reported from
    // inside the second connectToHost.
    EXPECT_EQ(delegate.disconnects.size(), 1);
    ASSERT_TRUE(qzTransportTestWait([&] { return delegate.connects.size() == 2; }));
    EXPECT_TRUE(transport.isConnected());
}

TEST_F(QZSocketTransportTest, ConnectThatHangsIsGivenUpAfterItsTimeOut)
{
    // A listener whose accept queue is full lets further handshakes hang.
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    // The zeroed address leaves the port at 0, so bind picks a free one and getsockname reads it
    // back.
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ASSERT_EQ(::bind(fd, reinterpret_cast<sockaddr *>(&addr), sizeof addr), 0);
    ASSERT_EQ(::listen(fd, 0), 0);
    socklen_t len = sizeof addr;
    ::getsockname(fd, reinterpret_cast<sockaddr *>(&addr), &len);
    const quint16 port = ntohs(addr.sin_port);
    QList<QTcpSocket *> fillers;
    for (int i = 0; i < 3; ++i) {
        // The server is the parent and frees the fillers; until then they keep occupying the
        // accept queue.
        fillers.append(new QTcpSocket(&server));
        fillers.back()->connectToHost("127.0.0.1", port);
    }
    qzTransportTestSettle();

    transport.connectToHost("127.0.0.1", port, 5000);
    qzTransportTestSettle();
    // How many handshakes a backlog of 0 admits depends on the system. If the dial got through or
    // was refused, there is no hanging connect to time, so the test is skipped.
    if (transport.isConnected() || !delegate.disconnects.isEmpty()) {
        ::close(fd);
        GTEST_SKIP() << "this system completes the handshake anyway";
    }
    // With a limit of 5000, 4999 must report nothing and one more millisecond must end the
    // attempt.
    time.advance(4999);
    qzTransportTestSettle();
    EXPECT_TRUE(delegate.disconnects.isEmpty());
    time.advance(1);
    // No event-loop pass is needed here, since advancing the virtual clock runs the expired timer
    // before it returns.
    EXPECT_EQ(delegate.disconnects, QStringList({"connect timed out"}));
    EXPECT_FALSE(transport.isConnected());
    ::close(fd);
}
