#pragma once

// Scripted stand-ins for the sockets and the server-list source of the
// connection manager, and a fixture that runs it in virtual time.

#include "platform/QZNotificationCenter.h"
#include "platform/QZVirtualTime.h"
#include "protocol/QZServerListSource.h"
#include "protocol/QZSocketManager.h"
#include "protocol/QZSocketTransport.h"
#include "protocol/QZSocketTransportDelegate.h"
#include "protocol/wire/QZFrameCodec.h"
#include "tests/support/QZTestMember.h"

#include "ConnectionAndPushMessages.pb.h"
#include "PBEnvelope.pb.h"

#include <QCoreApplication>
#include <QList>
#include <QObject>
#include <QPair>
#include <QRandomGenerator>
#include <QStringList>

#include <gtest/gtest.h>

#include <memory>
#include <optional>

// A socket whose peer is the test. Connecting and cutting call the delegate
// at once; what the manager writes is kept frame by frame.
class QZFakeSocketTransport : public QZSocketTransport
{
public:
    enum class Dial { Accept, Refuse, Hang };

    void connectToHost(const QString &host, quint16 port, qint64 timeoutMs) override
    {
        if (m_connected || m_connecting)
            disconnect();
        attempts.append(qMakePair(host, port));
        lastTimeoutMs = timeoutMs;
        m_host = host;
        m_port = port;
        m_connecting = true;
        if (dial == Dial::Accept)
            acceptConnect();
        else if (dial == Dial::Refuse)
            endAttempt(QStringLiteral("Connection refused"));
    }
    void disconnect() override
    {
        if (!m_connected && !m_connecting)
            return;
        ++cuts;
        endAttempt(QString());
    }
    bool isConnected() const override { return m_connected; }
    void writeData(const QByteArray &data) override
    {
        if (!m_connected) {
            ++droppedWrites;
            return;
        }
        written.append(data);
    }
    QString localHost() const override
    {
        return m_connected ? QStringLiteral("127.0.0.1") : QString();
    }

    // The peer's side.
    void acceptConnect()
    {
        m_connecting = false;
        m_connected = true;
        if (delegate())
            delegate()->socketDidConnectToHost(this, m_host, m_port);
    }
    void peerCloses() { endAttempt(QStringLiteral("The remote host closed the connection")); }
    void receive(const QByteArray &bytes)
    {
        if (delegate())
            delegate()->socketDidReadData(this, bytes, 0);
    }

    // Requests written so far, decoded (heartbeats left out).
    QList<std::shared_ptr<const PBRequest>> requests() const
    {
        QList<std::shared_ptr<const PBRequest>> out;
        for (const QByteArray &frame : written) {
            const QZDecodedFrame decoded =
                QZFrameCodec::decodeFrameData(frame, QZFrameCodec::Side::Server);
            if (decoded.kind() == QZDecodedFrame::Kind::Request)
                out.append(decoded.sharedRequest());
        }
        return out;
    }
    QList<std::shared_ptr<const PBRequest>> requests(int requestMsgType) const
    {
        QList<std::shared_ptr<const PBRequest>> out;
        for (const auto &r : requests())
            if (r->requestmsgtype() == requestMsgType)
                out.append(r);
        return out;
    }
    int heartbeats() const { return int(written.count(QZFrameCodec::heartbeatFrame())); }

    Dial dial = Dial::Accept;
    QList<QPair<QString, quint16>> attempts;
    QList<QByteArray> written;
    int droppedWrites = 0;
    int cuts = 0;
    qint64 lastTimeoutMs = 0;

private:
    void endAttempt(const QString &error)
    {
        m_connected = false;
        m_connecting = false;
        if (delegate())
            delegate()->socketDidDisconnect(this, error);
    }

    bool m_connected = false;
    bool m_connecting = false;
    QString m_host;
    quint16 m_port = 0;
};

// Hands out a document set by the test. Answers on a later pass of the event
// loop, like the HTTP client, unless told to hold them.
class QZFakeServerListSource : public QZServerListSource
{
public:
    void fetchServerList(Success success, Failure failure) override
    {
        ++fetches;
        if (hold) {
            held.append(qMakePair(std::move(success), std::move(failure)));
            return;
        }
        const bool ok = !failing;
        const QZServerListDocument doc = document;
        QMetaObject::invokeMethod(
            QCoreApplication::instance(),
            [ok, doc, success = std::move(success), failure = std::move(failure)] {
                if (ok)
                    success(doc);
                else
                    failure(QStringLiteral("no route"));
            },
            Qt::QueuedConnection);
    }

    static QVariantMap section(const QList<QPair<QString, quint16>> &servers)
    {
        QVariantList bgp;
        for (const auto &s : servers)
            bgp.append(QVariantMap{{"ip", s.first}, {"port", s.second}, {"text", "t"},
                                   {"tc_text", "tc"}});
        return QVariantMap{{"bgp", bgp}};
    }
    void setServers(const QList<QPair<QString, quint16>> &platform,
                    const QList<QPair<QString, quint16>> &quote,
                    const QList<QPair<QString, quint16>> &push)
    {
        document = QZServerListDocument::fromVariant(QVariantMap{
            {"platform", section(platform)}, {"hq", section(quote)}, {"pcHqPush", section(push)}});
    }

    QZServerListDocument document;
    bool failing = false;
    bool hold = false;
    QList<QPair<Success, Failure>> held;
    int fetches = 0;
};

// Records the posts of the names it is given, in order.
class QZSocketNoteRecorder : public QObject
{
public:
    explicit QZSocketNoteRecorder(const QStringList &names)
    {
        for (const QString &name : names)
            QZNotificationCenter::defaultCenter()->addObserver(
                this, name, QVariant(), [this](const QZNotification &n) { notes.append(n); });
    }
    QStringList names() const
    {
        QStringList out;
        for (const auto &n : notes)
            out.append(n.name);
        return out;
    }
    int count(const QString &name) const { return int(names().count(name)); }

    QList<QZNotification> notes;
};

// A manager whose three connections are up and initialised on fake sockets:
// what it sends is read from fake(kind)->requests(), answers are posted by
// the test.
inline std::unique_ptr<QZSocketManager> qzConnectedFakeManager()
{
    QZSocketManager::Dependencies deps;
    deps.makeTransport = [] { return std::make_unique<QZFakeSocketTransport>(); };
    deps.serverListSource = std::make_shared<QZFakeServerListSource>();
    auto manager = std::make_unique<QZSocketManager>(std::move(deps));
    for (auto kind : {QZSocketManager::SocketKind::Platform, QZSocketManager::SocketKind::Quote,
                      QZSocketManager::SocketKind::QuotePush}) {
        manager->socketFor(kind)->connectToHost(QStringLiteral("10.0.0.1"), 8888, 1000);
        manager->setInited(kind, true);
    }
    return manager;
}

inline QZFakeSocketTransport &qzFakeSocket(QZSocketManager &manager, QZSocketManager::SocketKind kind)
{
    return *static_cast<QZFakeSocketTransport *>(manager.socketFor(kind));
}

// A manager on fake sockets and a fake server list, in virtual time. The
// default list names one server per connection.
class QZSocketFakeFixture : public ::testing::Test
{
protected:
    using Kind = QZSocketManager::SocketKind;

    void SetUp() override
    {
        source = std::make_shared<QZFakeServerListSource>();
        source->setServers({{"10.0.0.1", 8888}}, {{"10.0.0.2", 8889}}, {{"10.0.0.3", 8889}});
        QZSocketManager::Dependencies deps;
        deps.makeTransport = [] { return std::make_unique<QZFakeSocketTransport>(); };
        deps.serverListSource = source;
        // The real generator unless a test fixes the draw.
        deps.jitter = [this] {
            return fixedJitter ? *fixedJitter : QRandomGenerator::global()->generateDouble();
        };
        manager = std::make_unique<QZSocketManager>(std::move(deps));
    }
    void TearDown() override
    {
        manager.reset();
        pump();
        qz::test::TestMember::installed().clear();
    }

    QZFakeSocketTransport &fake(Kind kind)
    {
        return *static_cast<QZFakeSocketTransport *>(manager->socketFor(kind));
    }
    QZFakeSocketTransport &pt() { return fake(Kind::Platform); }
    QZFakeSocketTransport &hq() { return fake(Kind::Quote); }
    QZFakeSocketTransport &push() { return fake(Kind::QuotePush); }

    // Deferred connects, server-list answers and queued subscription work.
    static void pump()
    {
        for (int i = 0; i < 4; ++i)
            QCoreApplication::sendPostedEvents();
    }
    // n timer ticks of virtual time, the event loop run after each, and the
    // healthy servers answering.
    void tick(int n = 1)
    {
        for (int i = 0; i < n; ++i) {
            time.advance(QZSocketManager::kTimerIntervalMs);
            pump();
            for (Kind kind : healthy)
                serve(kind);
        }
    }
    // A healthy server: answers the initialisation (and the shell marks the
    // connection) and every heartbeat.
    void serve(Kind kind)
    {
        QZFakeSocketTransport &sock = fake(kind);
        if (!sock.isConnected())
            return;
        if (!manager->inited(kind)) {
            sock.receive(answerFrame(5));
            manager->setInited(kind, true);
        }
        const int beats = sock.heartbeats();
        if (beats != answeredBeats[int(kind)]) {
            answeredBeats[int(kind)] = beats;
            sock.receive(heartbeatAnswer());
        }
    }
    // Starts the timer (tick 1) with the server lists in place, all three up.
    void connectAll()
    {
        manager->getServerIpList();
        pump();
        manager->buildSocketConnect();
        pump();
    }
    // Feeds one answer to the connection.
    static QByteArray answerFrame(int requestMsgType, int code = 0,
                                  const std::string &requestId = "rid")
    {
        PBResponse response;
        response.set_requestmsgtype(static_cast<RequestMsgType>(requestMsgType));
        response.set_responsecode(code);
        response.set_requestid(requestId);
        return QZFrameCodec::encodeResponseFrame(response).value();
    }
    static QByteArray pushFrame(int notifyMsgType, const google::protobuf::Message *payload)
    {
        PBNotify notify;
        notify.set_notifymsgtype(static_cast<NotifyMsgType>(notifyMsgType));
        if (payload)
            notify.mutable_payload()->PackFrom(*payload);
        return QZFrameCodec::encodeNotifyFrame(notify).value();
    }
    static QByteArray heartbeatAnswer() { return QZFrameCodec::heartbeatFrame(); }

    QZVirtualTimeScope time;
    std::optional<double> fixedJitter;
    QList<Kind> healthy;
    int answeredBeats[3] = {0, 0, 0};
    std::shared_ptr<QZFakeServerListSource> source;
    std::unique_ptr<QZSocketManager> manager;
};
