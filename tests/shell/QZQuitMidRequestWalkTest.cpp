// Quitting while HTTP requests are still out: the member quits (Ctrl+Q, the
// main window and a SIGTERM all end in QCoreApplication::quit) while the
// sandbox holds the configuration POST and the server-time GET unanswered,
// a slow link trickles the code table download and a news answer that
// never end, short answers keep the client connecting anew, and the quit
// itself sends the logout, as a signed-in member's quit does, and more. The
// program runs as its own process, so its whole exit runs: the loop ends,
// main returns, the application object and the exit handlers go. It must
// end by itself, cleanly and soon.

#include "common/QZAppSettings.h"
#include "platform/QZUnixSignalQuit.h"
#include "sandbox/SandboxAppRoutes.h"
#include "sandbox/SandboxHttpServer.h"
#include "session/codetable/QZCodeTableDownload.h"
#include "session/config/QZClientConfig.h"
#include "session/config/QZTimestamper.h"
#include "session/http/QZNetworking.h"
#include "session/member/UserModel.h"
#include "shell/QZCompositionRoot.h"
#include "tests/support/QZBoundedExec.h"
#include "tests/support/SandboxBrokerFixture.h"

#include <QCoreApplication>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

const char *const kQZQuitChildSettings = "QZ_QUIT_CHILD_SETTINGS";
const char *const kQZQuitChildHost = "QZ_QUIT_CHILD_HOST";
const char *const kQZQuitChildSlowHost = "QZ_QUIT_CHILD_SLOW_HOST";
// Longer than any run: the answers never come.
constexpr qint64 kQZQuitHeldMs = 10 * 60 * 1000;
constexpr int kQZQuitChildStartMs = 60000;
// A clean quit takes well under a second; a hang or a wait on a stuck
// network thread takes longer than this.
constexpr int kQZQuitChildEndMs = 20000;
constexpr int kQZQuitChildren = 4;
// Short requests the shared client keeps out at once, more than it opens
// connections to one host: each answer closes its connection and a waiting
// request connects anew, by name.
constexpr int kQZQuitQueued = 200;
// And more of them sent by the quit itself.
constexpr int kQZQuitAtQuit = 40;

const QStringList &qzQuitHeldPaths()
{
    static const QStringList paths{QLatin1String(SandboxAppRoutes::kConfigPath),
                                   QLatin1String(SandboxAppRoutes::kSystemTimePath)};
    return paths;
}

// A slow link. A short request ("/short/...") gets its answer at once (or,
// sent by the quit, 3 ms later), and the answer closes the connection; any other gets a header
// promising far more than ever comes, then a few bytes every couple of milliseconds. The client's
// network threads are at work whenever the program ends.
class QZQuitSlowServer : public QObject
{
public:
    QZQuitSlowServer()
    {
        connect(&m_server, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket *socket = m_server.nextPendingConnection())
                connect(socket, &QTcpSocket::readyRead, socket, [this, socket] {
                    const QByteArray request = socket->readAll();
                    if (socket->property("answering").toBool())
                        return;
                    socket->setProperty("answering", true);
                    if (request.contains(" /short/")) {
                        ++m_short;
                        // The quit's own ones a little later: they land
                        // while the program ends.
                        QTimer::singleShot(request.contains(" /short/quit") ? 3 : 0, socket,
                                           [socket] {
                                               socket->write("HTTP/1.1 200 OK\r\nContent-Type: "
                                                             "application/json\r\nContent-Length: "
                                                             "2\r\nConnection: close\r\n\r\n{}");
                                               socket->disconnectFromHost();
                                           });
                        return;
                    }
                    ++m_trickled;
                    socket->write("HTTP/1.1 200 OK\r\nContent-Type: application/json\r\n"
                                  "Content-Length: 1000000000\r\n\r\n[");
                });
        });
        connect(&m_timer, &QTimer::timeout, this, [this] {
            for (QTcpSocket *socket : m_server.findChildren<QTcpSocket *>()) {
                if (socket->property("answering").toBool() &&
                    socket->state() == QAbstractSocket::ConnectedState)
                    socket->write(QByteArray(64, ' '));
            }
        });
        m_timer.start(2);
    }
    bool listen() { return m_server.listen(QHostAddress::LocalHost, 0); }
    QString baseUrl() const
    {
        return QStringLiteral("http://127.0.0.1:%1").arg(m_server.serverPort());
    }
    int trickledCount() const { return m_trickled; }
    int shortCount() const { return m_short; }

private:
    QTcpServer m_server;
    QTimer m_timer;
    int m_trickled = 0;
    int m_short = 0;
};

// One of the short requests the shared client keeps out: each answer or
// failure sends the next, until the application is about to quit.
void qzQuitKeepShortRequestsQueued(const QString &host, std::shared_ptr<bool> quitting)
{
    if (*quitting)
        return;
    const auto again = [host, quitting] { qzQuitKeepShortRequestsQueued(host, quitting); };
    QZNetworking::sharedRequest()->reqDataInGet(
        host, QStringLiteral("/short/list"), QVariant(), false,
        [again](const QVariant &) { again(); }, [again](const QZNetworkingError &) { again(); });
}

// "http://127.0.0.1:<port>" of a port bound but never listening, so a
// connection to it is refused at once; the descriptor stays open until exit.
QString qzQuitRefusingHost()
{
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    if (fd < 0 || ::bind(fd, reinterpret_cast<sockaddr *>(&address), length) != 0 ||
        ::getsockname(fd, reinterpret_cast<sockaddr *>(&address), &length) != 0)
        return QString();
    return QStringLiteral("http://127.0.0.1:%1").arg(ntohs(address.sin_port));
}

} // namespace

// Runs only as the child of the walk below: the program's start, its
// requests out, then its loop until the parent's SIGTERM quits it.
TEST(QZQuitMidRequestChild, RunsUntilQuit)
{
    const QString settings = qEnvironmentVariable(kQZQuitChildSettings);
    const QString host = qEnvironmentVariable(kQZQuitChildHost);
    const QString slowHost = qEnvironmentVariable(kQZQuitChildSlowHost);
    if (settings.isEmpty() || host.isEmpty() || slowHost.isEmpty())
        GTEST_SKIP() << "only run as the quit walk's child process";
    QZAppSettings::setUserFilePathForTesting(settings);
    QZUnixSignalQuit::install();

    // As app/main.cpp: the root lives until the loop has ended.
    qz::CompositionRoot::Options options;
    options.diagnostics = false;
    qz::CompositionRoot root(options);
    root.launch();
    QZClientConfig::shareClientConfig()->timestamper()->reqForSystemTime();
    ASSERT_TRUE(QZCodeTableDownload::downFileWithURL(
        slowHost + QLatin1String(SandboxAppRoutes::kCodeTablePath)));
    QZNetworking::sharedRequest()->reqDataInGet(slowHost, QStringLiteral("/news/list"), QVariant(),
                                                false, nullptr, nullptr);
    const QString refusing = qzQuitRefusingHost();
    ASSERT_FALSE(refusing.isEmpty());
    // By name, as the program's hosts are: every connection looks its
    // host up first.
    const auto byName = [](QString address) {
        return address.replace(QLatin1String("127.0.0.1"), QLatin1String("localhost"));
    };
    auto quitting = std::make_shared<bool>(false);
    for (int i = 0; i < kQZQuitQueued; ++i)
        qzQuitKeepShortRequestsQueued(byName(slowHost), quitting);
    // What the quit itself sends, as a signed-in member's does.
    QObject::connect(
        qApp, &QCoreApplication::aboutToQuit, &root,
        [host = byName(host), slowHost = byName(slowHost), refusing = byName(refusing), quitting] {
            *quitting = true;
            QZNetworking *client = QZNetworking::sharedRequest();
            client->getDataWithHost(host, QLatin1String(UserModel::kLogoutPath), QVariant(),
                                    nullptr, nullptr);
            client->reqDataInGet(refusing, QStringLiteral("/app/config/systemCurrentTime"),
                                 QVariant(), false, nullptr, nullptr);
            for (int i = 0; i < kQZQuitAtQuit; ++i)
                client->reqDataInGet(slowHost, QStringLiteral("/short/quit"), QVariant(), false,
                                     nullptr, nullptr);
        });
    // Only the parent's signal ends it in time.
    EXPECT_EQ(qzExecBounded(kQZQuitChildStartMs, 3), 0);
}

TEST(QZQuitMidRequestWalkTest, QuitWithRequestsInFlightEndsTheProgramCleanly)
{
    qz::test::SandboxBrokerFixture sandbox;
    QString error;
    ASSERT_TRUE(sandbox.start(&error)) << error.toStdString();
    sandbox.broker.setPushInterval(0);
    ASSERT_TRUE(sandbox.pointClientSettingsHere());
    SandboxHttpServer *http = sandbox.broker.httpServer();
    for (const QString &path : qzQuitHeldPaths())
        http->setAnswerDelay(path, kQZQuitHeldMs);
    QZQuitSlowServer slow;
    ASSERT_TRUE(slow.listen());

    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QLatin1String(kQZQuitChildSettings), QZAppSettings::userFilePath());
    environment.insert(QLatin1String(kQZQuitChildHost), sandbox.baseUrl());
    environment.insert(QLatin1String(kQZQuitChildSlowHost), slow.baseUrl());
    // A few at once: the exit races the network threads, so one run can be
    // lucky where several are not.
    std::vector<std::unique_ptr<QProcess>> children;
    for (int i = 0; i < kQZQuitChildren; ++i) {
        auto child = std::make_unique<QProcess>();
        child->setProcessEnvironment(environment);
        child->setProcessChannelMode(QProcess::MergedChannels);
        child->start(QCoreApplication::applicationFilePath(),
                     {QStringLiteral("--gtest_filter=QZQuitMidRequestChild.RunsUntilQuit")});
        ASSERT_TRUE(child->waitForStarted());
        children.push_back(std::move(child));
    }

    // Every child's requests reached the sandbox and wait for their answers.
    const bool allOut = QTest::qWaitFor(
        [&] {
            for (const QString &path : qzQuitHeldPaths()) {
                if (http->requestCount(path) < kQZQuitChildren)
                    return false;
            }
            return slow.trickledCount() >= 2 * kQZQuitChildren &&
                   slow.shortCount() >= kQZQuitQueued * kQZQuitChildren;
        },
        kQZQuitChildStartMs);
    for (const QString &path : qzQuitHeldPaths())
        EXPECT_GE(http->requestCount(path), kQZQuitChildren) << path.toStdString();
    EXPECT_GE(slow.trickledCount(), 2 * kQZQuitChildren);
    EXPECT_GE(slow.shortCount(), kQZQuitQueued * kQZQuitChildren);
    ASSERT_TRUE(allOut);

    for (const auto &child : children)
        child->terminate();
    for (const auto &child : children) {
        // The sandbox keeps serving while they end.
        const bool ended = QTest::qWaitFor([&] { return child->state() == QProcess::NotRunning; },
                                           kQZQuitChildEndMs);
        const std::string output = child->readAll().toStdString();
        if (!ended) {
            child->kill();
            child->waitForFinished();
        }
        EXPECT_TRUE(ended) << "still running after the quit\n" << output;
        EXPECT_EQ(child->exitStatus(), QProcess::NormalExit) << output;
        EXPECT_EQ(child->exitCode(), 0) << output;
    }
}
