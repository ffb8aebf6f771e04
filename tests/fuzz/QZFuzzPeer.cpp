/*
 * Plays the servers' end of the client's connections inside the fuzzing process. The socket
 * manager is given transports that keep each decoded request, and a loopback HTTP server keeps the
 * sockets whose requests await a reply. Each input piece then selects a script step, which turns
 * the piece's bytes into an answer, a refusal, a push, a wait or an HTTP reply, and the event
 * queue is pumped after it. Socket time is moved by hand, while HTTP waits take real time. One
 * peer serves all inputs of the process, so leftover requests are cleared when a play ends.
 */
#include "tests/fuzz/QZFuzzPeer.h"

#include "protocol/QZServerListDocument.h"
#include "protocol/QZServerListSource.h"
#include "protocol/QZSocketTransport.h"
#include "protocol/QZSocketTransportDelegate.h"
#include "protocol/wire/QZFrameCodec.h"

#include "PBEnvelope.pb.h"

#include "common/QZAppSettings.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QSettings>
#include <QTcpServer>
#include <QTcpSocket>
#include <QThread>
#include <QVariantList>
#include <QVariantMap>

// A socket whose far end is the peer: it connects at once and keeps the
// requests written to it until they are answered or dropped.
class QZFuzzPeerTransport : public QZSocketTransport
{
public:
    void connectToHost(const QString &host, quint16 port, qint64) override
    {
        // Set before the delegate is told, so a delegate that asks or writes from within the
        // callback already finds the socket open.
        m_connected = true;
        if (delegate())
            delegate()->socketDidConnectToHost(this, host, port);
    }
    void disconnect() override
    {
        // Closing a closed socket tells the delegate nothing, so each connection ends with one
        // notice.
        if (!m_connected)
            return;
        m_connected = false;
        if (delegate())
            delegate()->socketDidDisconnect(this, QString());
    }
    bool isConnected() const override { return m_connected; }
    void writeData(const QByteArray &data) override
    {
        // Heartbeats are only counted here. Peer::serve answers them later, so the manager isn't
        // called back from inside its own write.
        if (data == QZFrameCodec::heartbeatFrame()) {
            ++beats;
            return;
        }
        // These bytes come from the client, so they are decoded as the server would. Whatever is
        // not a request is dropped.
        const QZDecodedFrame frame = QZFrameCodec::decodeFrameData(data, QZFrameCodec::Side::Server);
        if (frame.kind() == QZDecodedFrame::Kind::Request)
            asked.append(frame.sharedRequest());
    }
    QString localHost() const override { return m_connected ? QStringLiteral("127.0.0.1") : QString(); }

    void receive(const QByteArray &bytes)
    {
        if (delegate())
            delegate()->socketDidReadData(this, bytes, 0);
    }

    // Requests in the order they were written. Answering takes out the oldest of a type, and
    // Peer::play empties the list at its end.
    QList<std::shared_ptr<const PBRequest>> asked;
    int beats = 0;

private:
    bool m_connected = false;
};

// The HTTP services on a loopback port: requests are kept in arrival order
// until the input answers them.
class QZFuzzHttpPeer
{
public:
    QZFuzzHttpPeer()
    {
        // Port 0 lets the system choose a free one, so several fuzzing processes can run side by
        // side.
        m_server.listen(QHostAddress::LocalHost, 0);
        QObject::connect(&m_server, &QTcpServer::newConnection, [this] {
            // One signal may stand for several connections, so all that are pending are taken.
            while (QTcpSocket *sock = m_server.nextPendingConnection()) {
                m_buffers.insert(sock, QByteArray());
                QObject::connect(sock, &QTcpSocket::readyRead, [this, sock] { read(sock); });
                // The socket leaves both containers before it is deleted, so next() can't hand out
                // a dead pointer. It may be pending more than once, hence removeAll.
                QObject::connect(sock, &QTcpSocket::disconnected, [this, sock] {
                    m_buffers.remove(sock);
                    m_pending.removeAll(sock);
                    sock->deleteLater();
                });
            }
        });
    }
    QString base() const { return QStringLiteral("http://127.0.0.1:%1").arg(m_server.serverPort()); }

    // Whether a request is waiting, giving one in flight up to waitMs.
    bool waitForRequest(int waitMs)
    {
        // With a wait of 0 the loop is skipped and only requests already read count.
        QElapsedTimer waited;
        waited.start();
        while (m_pending.isEmpty() && waited.elapsed() < waitMs) {
            // Client and server share this thread, so a request can arrive only while events are
            // processed here.
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
            QThread::usleep(100);
        }
        return !m_pending.isEmpty();
    }

    // The socket of the oldest request not answered, waiting a little for
    // one in flight.
    QTcpSocket *next(int waitMs)
    {
        // Taking the socket off the list means each request is answered once.
        return waitForRequest(waitMs) ? m_pending.takeFirst() : nullptr;
    }

private:
    void read(QTcpSocket *sock)
    {
        QByteArray &buffer = m_buffers[sock];
        buffer += sock->readAll();
        // One read may bring part of a request or several at once. The loop takes out every
        // complete one and leaves the rest for the next read.
        for (;;) {
            const qsizetype end = buffer.indexOf("\r\n\r\n");
            if (end < 0)
                return;
            qsizetype length = 0;
            // Splitting at the newline leaves a carriage return that trimmed() removes:
            // "Content-Length: 12" gives 12. Without such a line the body counts as empty.
            for (const QByteArray &line : buffer.left(end).split('\n')) {
                if (line.toLower().startsWith("content-length:"))
                    length = line.mid(15).trimmed().toLongLong();
            }
            // With the blank line at 100 and a body of 12, the request is complete at 116 bytes.
            if (buffer.size() < end + 4 + length)
                return;
            buffer.remove(0, end + 4 + length);
            // Only the socket is kept. The reply is made from the input, not from what was asked.
            m_pending.append(sock);
        }
    }

    QTcpServer m_server;
    QHash<QTcpSocket *, QByteArray> m_buffers;
    QList<QTcpSocket *> m_pending;
};

namespace {

// Names one loopback address for each section and answers within the call. The ports are only
// labels, since the transports open no real connection.
class QZFuzzPeerServerList : public QZServerListSource
{
public:
    void fetchServerList(Success success, Failure) override
    {
        const auto section = [](quint16 port) {
            return QVariantMap{{"bgp", QVariantList{QVariantMap{{"ip", "127.0.0.1"}, {"port", port}}}}};
        };
        success(QZServerListDocument::fromVariant(
            QVariantMap{{"platform", section(1)}, {"hq", section(2)}, {"pcHqPush", section(3)}}));
    }
};

// Also the order in which Peer::play looks for a waiting request, so the first connection that has
// one is answered.
constexpr QZSocketManager::SocketKind kQZFuzzKinds[] = {
    QZSocketManager::SocketKind::Platform, QZSocketManager::SocketKind::Quote,
    QZSocketManager::SocketKind::QuotePush};

QByteArray qzFuzzAnswerFrame(const PBRequest &request, qint32 code, const std::string &type,
                             const QByteArray &bytes)
{
    PBResponse response;
    // The id and type are copied from the request so that the answer can be matched to it.
    response.set_requestid(request.requestid());
    response.set_requestmsgtype(request.requestmsgtype());
    response.set_responsecode(code);
    // A refusal and an initialisation answer pass an empty type and so carry no payload.
    if (!type.empty()) {
        response.mutable_payload()->set_type_url("type.googleapis.com/" + type);
        response.mutable_payload()->set_value(bytes.toStdString());
    }
    return QZFrameCodec::encodeResponseFrame(response).value_or(QByteArray());
}

// A refusal's code: the piece's first four bytes, big-endian (1 when none).
qint32 failureCode(const QByteArray &bytes)
{
    if (bytes.isEmpty())
        return 1;
    // Bytes 01 02 give 258, and FF FF FF FF gives -1. A fifth byte and later ones are ignored.
    quint32 code = 0;
    for (qsizetype i = 0; i < std::min<qsizetype>(bytes.size(), 4); ++i)
        code = (code << 8) | quint8(bytes[i]);
    return qint32(code);
}

} // namespace

namespace qz::fuzz {

Peer &Peer::shared()
{
    // Never deleted, so no destructor runs at exit, when the application object may already be
    // gone.
    static Peer *peer = new Peer;
    return *peer;
}

// The HTTP server comes first because the settings written below need its port.
Peer::Peer() : m_http(std::make_unique<QZFuzzHttpPeer>())
{
    // The HTTP services point here, in a settings file of the process's home,
    // which goes with the process (the temporary folder does not).
    const QString settings = QDir::home().filePath(QStringLiteral("qz-fuzz.ini"));
    {
        // The inner block ends the QSettings object, which writes its values to disk before the
        // application is pointed at the file.
        QSettings ini(settings, QSettings::IniFormat);
        for (const char *key : {"http/serviceHost", "http/quoteHost", "http/quantHost", "http/updateHost",
                                "http/diagnosticsHost", "servers/serverListHost"})
            ini.setValue(QLatin1String(key), m_http->base());
    }
    QZAppSettings::setUserFilePathForTesting(settings);
    QZSocketManager::Dependencies deps;
    // Every socket of the manager is made here, which is what makes the cast in transport() valid.
    deps.makeTransport = [] { return std::make_unique<QZFuzzPeerTransport>(); };
    deps.serverListSource = std::make_shared<QZFuzzPeerServerList>();
    m_manager = std::make_unique<QZSocketManager>(std::move(deps));
    // The server list must be in before the sockets are built, so the queue is pumped between the
    // two. The closing serve() then initialises the connections for the first input.
    m_manager->getServerIpList();
    pump();
    m_manager->buildSocketConnect();
    pump();
    serve();
}

// Defined here, where the HTTP class is complete, as its unique_ptr needs when it deletes.
Peer::~Peer() = default;

QZFuzzPeerTransport *Peer::transport(QZSocketManager::SocketKind kind)
{
    return static_cast<QZFuzzPeerTransport *>(m_manager->socketFor(kind));
}

void Peer::pump()
{
    // Handling one event may post another, so the queue is emptied several times. A longer chain
    // goes on at the next pump.
    for (int i = 0; i < 4; ++i) {
        QCoreApplication::sendPostedEvents();
        m_time.advance(0);
    }
    // The objects the screens let go, as the event loop would delete them.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// Reconnects what went down, answers the initialisations and heartbeats.
void Peer::serve()
{
    for (QZSocketManager::SocketKind kind : kQZFuzzKinds) {
        QZFuzzPeerTransport *sock = transport(kind);
        if (!sock->isConnected())
            sock->connectToHost(QStringLiteral("127.0.0.1"), 1, 0);
        // No request was taken from the list for this, so a bare one with just the type stands in
        // to shape the answer. The manager's own mark is then set.
        if (!m_manager->inited(kind)) {
            PBRequest init;
            init.set_requestmsgtype(static_cast<RequestMsgType>(QZSocketManager::kSocketInitRequest));
            sock->receive(qzFuzzAnswerFrame(init, 0, std::string(), QByteArray()));
            m_manager->setInited(kind, true);
        }
        while (sock->beats > 0) {
            // Counted down before the reply, because the delegate may write another heartbeat
            // while receiving it.
            --sock->beats;
            sock->receive(QZFrameCodec::heartbeatFrame());
        }
    }
    pump();
}

void Peer::wait(qint64 ms)
{
    // In steps of the manager's tick, so its heartbeats are answered in time.
    while (ms > 0) {
        // The last step is whatever remains, so the total is exactly the time asked for.
        const qint64 step = std::min(ms, QZSocketManager::kTimerIntervalMs);
        m_time.advance(step);
        ms -= step;
        serve();
    }
}

// Plays the pieces in order against whatever the screen has asked so far. Callers send their
// requests first, and requests sent in reply to an answer can be met by later pieces.
void Peer::play(const QList<Piece> &input, const Script &script)
{
    pump();
    for (const Piece &p : input) {
        if (script.empty())
            break;
        // The modulo makes every kind a valid step. The check above keeps it from dividing by
        // zero.
        const Step &step = script[p.kind % script.size()];
        switch (step.act) {
        case Act::Answer:
        case Act::Fail: {
            for (QZSocketManager::SocketKind kind : kQZFuzzKinds) {
                QZFuzzPeerTransport *sock = transport(kind);
                auto it = std::find_if(sock->asked.begin(), sock->asked.end(), [&](const auto &request) {
                    return request->requestmsgtype() == step.number;
                });
                if (it == sock->asked.end())
                    continue;
                // The pointer is copied before the erase, which drops the list's hold on the
                // request. Receiving the answer may also append new requests, so the iterator must
                // not be used after this.
                const std::shared_ptr<const PBRequest> request = *it;
                sock->asked.erase(it);
                const qint32 code = step.act == Act::Fail ? failureCode(p.bytes) : 0;
                sock->receive(qzFuzzAnswerFrame(*request, code, step.act == Act::Fail ? std::string() : step.type,
                                                p.bytes));
                // One piece answers one request at most. If no connection has a request of this
                // type, the piece has no effect.
                break;
            }
            break;
        }
        case Act::Push: {
            PBNotify notify;
            notify.set_notifymsgtype(static_cast<NotifyMsgType>(step.number));
            notify.mutable_payload()->set_type_url("type.googleapis.com/" + step.type);
            // The bytes go in as they are and need not parse as the named type, so the client's
            // handling of damaged payloads is reached as well.
            notify.mutable_payload()->set_value(p.bytes.toStdString());
            if (const std::optional<QByteArray> frame = QZFrameCodec::encodeNotifyFrame(notify))
                transport(step.connection)->receive(*frame);
            break;
        }
        case Act::Wait:
            // The first byte counts tenths of a second: 7 waits 700 ms, 0 none, and a piece
            // without bytes 100 ms.
            wait(100 * (p.bytes.isEmpty() ? 1 : quint8(p.bytes[0])));
            break;
        case Act::Http:
            // Waits up to 200 ms of real time for a request, and passes on if none comes.
            if (QTcpSocket *sock = m_http->next(200))
                answerHttp(sock, 200, p.bytes);
            break;
        }
        pump();
    }
    // An answer in the next input must not meet a request left over from this one.
    for (QZSocketManager::SocketKind kind : kQZFuzzKinds)
        transport(kind)->asked.clear();
    finishHttp();
}

void Peer::answerHttp(QTcpSocket *sock, int status, const QByteArray &body)
{
    // The connection stays open after the reply, so the client needs the length to know where the
    // body ends.
    const QByteArray reply = "HTTP/1.1 " + QByteArray::number(status) + (status == 200 ? " OK" : " Error")
                       + "\r\nContent-Type: application/json;charset=UTF-8\r\nContent-Length: "
                       + QByteArray::number(body.size()) + "\r\n\r\n" + body;
    sock->write(reply);
    sock->flush();
    // Until the client has read it and handed it on.
    QElapsedTimer waited;
    waited.start();
    // The whole 20 ms is always spent, as nothing here tells when the client has finished, so
    // every HTTP reply adds that much to a run.
    while (waited.elapsed() < 20) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        QThread::usleep(100);
    }
}

// Requests the input left unanswered fail, so none waits into the next input.
void Peer::finishHttp()
{
    // A refused client may ask again while the reply is being delivered. The loop catches that too
    // and ends when nothing is waiting.
    while (QTcpSocket *sock = m_http->next(0))
        answerHttp(sock, 503, QByteArray());
}

bool Peer::awaitHttp(int ms)
{
    // The HTTP client starts its requests from posted events and timers.
    pump();
    return m_http->waitForRequest(ms);
}

QString Peer::httpBase() const
{
    return m_http->base();
}

QList<qint32> Peer::askedNumbers() const
{
    QList<qint32> out;
    // Grouped by connection, then by arrival, with repeats kept. The cast is there because
    // transport() isn't const, and the lists are only read.
    for (QZSocketManager::SocketKind kind : kQZFuzzKinds) {
        for (const auto &request : const_cast<Peer *>(this)->transport(kind)->asked)
            out.append(request->requestmsgtype());
    }
    return out;
}

} // namespace qz::fuzz
