/*
 * Carries one client socket from raw bytes to answered requests. Incoming bytes go through the
 * frame assembler; a finished heartbeat may be echoed, while a request is first recorded with the
 * broker, then answered by a registered handler or by the built-in subscription code. Request 5
 * must succeed first, because until then other requests are refused as not initialised. Outgoing
 * frames pass through writeFrame, which may hold them until the store has kept a batch. Closing is
 * one-way: once markClosed has run, the remaining frames and the delayed answers are dropped.
 */
#include "sandbox/SandboxConnection.h"

#include "platform/QZScheduler.h"
#include "protocol/wire/QZDecodedFrame.h"
#include "protocol/wire/QZFrameCodec.h"
#include "sandbox/SandboxBroker.h"
#include "sandbox/SandboxLog.h"
#include "sandbox/SandboxMarketClock.h"
#include "sandbox/SandboxPushBuilder.h"
#include "sandbox/SandboxRequestRecord.h"
#include "sandbox/SandboxStore.h"

#include "ConnectionAndPushMessages.pb.h"
#include "PBEnvelope.pb.h"

#include <QTcpSocket>

#include <algorithm>

namespace {

// These three are answered by this class itself. 5 is taken before any registered handler is
// looked up, while 9 and 10 get here only if the broker has no handler for them.
constexpr qint32 kSandboxConnectionInitRequest = 5;
constexpr qint32 kSandboxConnectionSubscribeRequest = 9;
constexpr qint32 kSandboxConnectionUnsubscribeRequest = 10;

QString sandboxConnectionCodeText(qint32 code)
{
    switch (code) {
    case SandboxBroker::kCodeOk:
        return QStringLiteral("成功");
    case SandboxBroker::kCodeSessionExpired:
        return QStringLiteral("会话已过期，请重新登录");
    case SandboxBroker::kCodeSessionTimeOut:
        return QStringLiteral("会话超时，请重新登录");
    case SandboxBroker::kCodeMustInitialise:
        return QStringLiteral("连接未初始化");
    case SandboxBroker::kCodeKickedOut:
        return QStringLiteral("您的账号已在其他设备登录");
    case SandboxBroker::kCodeBadParameters:
        return QStringLiteral("参数错误");
    case SandboxBroker::kCodeUnsupportedRequest:
        return QStringLiteral("不支持的请求");
    default:
        return QStringLiteral("请求失败");
    }
}

// Reduces the payload's type URL to the message name for the record: "x/SocketInitRequest" becomes
// "SocketInitRequest". Without a slash lastIndexOf gives -1, so mid(0) keeps the whole text.
QString sandboxConnectionPayloadType(const PBRequest &request)
{
    if (!request.has_payload())
        return QString();
    const QString url = QString::fromStdString(request.payload().type_url());
    return url.mid(url.lastIndexOf(QLatin1Char('/')) + 1);
}

// Gives the topics that can be subscribed on each channel. A channel not named here serves none,
// so a new push topic has to be added here before answerSubscription accepts it.
bool sandboxConnectionTopicServed(SandboxChannel channel, const QString &topic)
{
    if (channel == SandboxChannel::Platform)
        return topic == QLatin1String("21");
    if (channel == SandboxChannel::QuotePush)
        return topic == QLatin1String("11") || topic == QLatin1String("14") ||
               topic == QLatin1String("16") || topic == QLatin1String("17");
    return false;
}

// Topic and relatedParam of request 9 or 10; false when the payload is not
// the message of that request.
bool sandboxConnectionReadSubscription(const PBRequest &request, QString *topic,
                                       QString *relatedParam)
{
    const qint32 number = static_cast<qint32>(request.requestmsgtype());
    std::string topicId;
    std::string related;
    if (number == kSandboxConnectionSubscribeRequest) {
        PushsubscribeRequest message;
        if (!request.payload().UnpackTo(&message))
            return false;
        topicId = message.topicid();
        related = message.relatedparam();
    } else if (number == kSandboxConnectionUnsubscribeRequest) {
        PushunsubscribeRequest message;
        if (!request.payload().UnpackTo(&message))
            return false;
        topicId = message.topicid();
        related = message.relatedparam();
    } else {
        // The output strings are written only on success, so a caller that ignores the result
        // still finds them as it left them.
        return false;
    }
    *topic = QString::fromStdString(topicId);
    *relatedParam = QString::fromStdString(related);
    return true;
}

// Overwrites code and text only. The detail follows the code's own text after a full-width colon,
// as in "参数错误：topicId 99".
void sandboxConnectionFail(PBResponse *response, qint32 code, const QString &detail = QString())
{
    QString text = sandboxConnectionCodeText(code);
    if (!detail.isEmpty())
        text += QStringLiteral("：") + detail;
    response->set_responsecode(code);
    response->set_responsemsg(text.toStdString());
}

} // namespace

SandboxConnection::SandboxConnection(SandboxBroker *broker, SandboxChannel channel,
                                     QTcpSocket *socket, quint64 id, QObject *parent)
    : QObject(parent), m_broker(broker), m_store(SandboxStore::of(broker)), m_channel(channel),
      m_socket(socket), m_id(id), m_assembler(QZFrameCodec::Side::Server)
{
    // Takes the socket over from its former parent, so it lives exactly as long as this object and
    // m_socket needs no null check.
    m_socket->setParent(this);
    connect(m_socket, &QTcpSocket::readyRead, this, &SandboxConnection::readAvailable);
    connect(m_socket, &QTcpSocket::disconnected, this, &SandboxConnection::markClosed);
    // An error does not have to end the connection, so only one that leaves the socket unconnected
    // counts as a close. The disconnected signal may report the same end; markClosed ignores the
    // second call.
    connect(m_socket, &QTcpSocket::errorOccurred, this, [this](QAbstractSocket::SocketError) {
        if (m_socket->state() == QAbstractSocket::UnconnectedState)
            markClosed();
    });
}

SandboxConnection::~SandboxConnection()
{
    // The socket is a child and is deleted only in the QObject base destructor, when the members
    // here are already gone. Cutting its signals now keeps its own closing from calling back into
    // this object.
    m_socket->disconnect(this);
}

bool SandboxConnection::isOpen() const
{
    // Both tests are needed: a socket that is still closing has left ConnectedState although
    // markClosed has not run yet.
    return !m_closed && m_socket->state() == QAbstractSocket::ConnectedState;
}

quint16 SandboxConnection::peerPort() const
{
    return m_socket->peerPort();
}

QList<SandboxSubscription> SandboxConnection::subscriptions() const
{
    return m_subscriptions;
}

bool SandboxConnection::isSubscribed(const QString &topic, const QString &securityCode) const
{
    // The third field, the data-type code, stays empty because it takes no part in the match. The
    // binary search relies on the sort order that answerSubscription maintains.
    const SandboxSubscription key{topic, securityCode, QString()};
    return std::binary_search(m_subscriptions.cbegin(), m_subscriptions.cend(), key);
}

void SandboxConnection::writeFrame(const QByteArray &frame)
{
    // A push told inside a batch (a fill, an alert) leaves once what it tells is kept.
    const QPointer<SandboxConnection> self(this);
    // When the store takes the callback, the frame is written later or not at all, so nothing may
    // be written here as well. By then the connection may be deleted or closed, hence the guarded
    // pointer and the second isOpen test.
    if (m_store && m_store->holdUntilKept([self, frame] {
            if (self && self->isOpen())
                self->m_socket->write(frame);
        }))
        return;
    // A frame for a closed connection is dropped silently.
    if (isOpen())
        m_socket->write(frame);
}

bool SandboxConnection::sendPush(qint32 notifyMsgType, qint32 notifyId,
                                 const google::protobuf::Message &payload)
{
    // The push is stamped with the market clock's time, not the system's, or with 0 once the
    // broker is gone. The result tells only that encoding worked: true is also returned when
    // writeFrame drops the frame.
    const std::optional<QByteArray> frame = SandboxPushBuilder::encodePush(
        notifyMsgType, notifyId, payload,
        m_broker ? SandboxMarketClock::of(m_broker.data())->currentMSecsSinceEpoch() : 0);
    if (!frame)
        return false;
    writeFrame(*frame);
    return true;
}

void SandboxConnection::close()
{
    if (m_closed)
        return;
    // abort discards unsent bytes and may emit disconnected at once, which already runs
    // markClosed. The call below covers a socket that emits nothing.
    m_socket->abort();
    markClosed();
}

void SandboxConnection::markClosed()
{
    if (m_closed)
        return;
    // Set before the signal goes out, so a receiver that calls close() again returns early and
    // closed is emitted once per connection.
    m_closed = true;
    m_initialised = false;
    m_assembler.reset();
    Q_EMIT closed(this);
}

void SandboxConnection::readAvailable()
{
    while (!m_closed && m_socket->bytesAvailable() > 0) {
        const QByteArray bytes = m_socket->readAll();
        const QList<QZDecodedFrame> frames = m_assembler.feed(bytes);
        // Handling a frame can close this connection, for instance when a handler calls close().
        // The frames are held in a local list, so the assembler's reset does not disturb the loop,
        // and the rest of them are skipped.
        for (const QZDecodedFrame &frame : frames) {
            if (m_closed)
                return;
            handleFrame(frame);
        }
    }
}

void SandboxConnection::handleFrame(const QZDecodedFrame &frame)
{
    // handleRequest and answerInit use m_broker without testing it and rely on this check.
    if (!m_broker)
        return;
    switch (frame.kind()) {
    case QZDecodedFrame::Kind::Heartbeat:
        // Recorded even when the faults suppress the echo.
        m_broker->recordHeartbeat(m_channel, m_id);
        if (m_broker->faults(m_channel).answerHeartbeats)
            writeFrame(QZFrameCodec::heartbeatFrame());
        break;
    case QZDecodedFrame::Kind::Request:
        handleRequest(frame.sharedRequest());
        break;
    default:
        // Clients send requests and heartbeats only; the older JSON form
        // is not spoken here.
        qCInfo(lcSandbox, "%s connection %llu: ignored a frame of protocol %u type %u",
               qPrintable(sandboxChannelName(m_channel)), static_cast<unsigned long long>(m_id),
               frame.protocolType(), frame.messageType());
        break;
    }
}

void SandboxConnection::handleRequest(const std::shared_ptr<const PBRequest> &request)
{
    if (!request)
        return;
    const qint32 number = static_cast<qint32>(request->requestmsgtype());
    // Taken from each request before any check, so refused requests and request 5 update it too.
    m_sid = QString::fromStdString(request->sid());

    SandboxRequestRecord record;
    record.channel = m_channel;
    record.connectionId = m_id;
    record.requestMsgType = number;
    record.requestId = QString::fromStdString(request->requestid());
    record.sid = m_sid;
    record.requestTime = request->requesttime();
    record.payloadType = sandboxConnectionPayloadType(*request);
    record.envelope = request;
    // The result is ignored on purpose: for requests other than 9 and 10 the two fields simply
    // stay empty.
    sandboxConnectionReadSubscription(*request, &record.topicId, &record.relatedParam);
    // Recording comes before any answer, so requests left unanswered show up as well. The index
    // lets sendResponse add the response code later.
    const int recordIndex = m_broker->recordRequest(record);

    // Comes before the silentRequest and initialised tests: request 5 has faults of its own in
    // answerInit and must get through while the connection is uninitialised.
    if (number == kSandboxConnectionInitRequest) {
        answerInit(*request, recordIndex);
        return;
    }

    if (m_broker->faults(m_channel).silentRequest == number) {
        qCInfo(lcSandbox, "%s connection %llu: request %d left unanswered",
               qPrintable(sandboxChannelName(m_channel)), static_cast<unsigned long long>(m_id),
               int(number));
        return;
    }
    PBResponse response;
    // The order of this chain matters. A forced code is asked for only on an initialised
    // connection, and it keeps the handler from running, so the request changes nothing.
    if (!m_initialised) {
        sandboxConnectionFail(&response, SandboxBroker::kCodeMustInitialise);
    } else if (const std::optional<qint32> code = m_broker->takeNextRequestCode(m_channel)) {
        sandboxConnectionFail(&response, *code);
        // The client has been told to initialise, so later requests fail the same way until
        // request 5 succeeds again.
        if (*code == SandboxBroker::kCodeMustInitialise)
            m_initialised = false;
    } else if (const SandboxBroker::RequestHandler handler =
                   m_broker->requestHandler(m_channel, number)) {
        // What the handler changed is kept before the answer says so.
        SandboxStore::Batch batch(m_store);
        handler(*this, *request, &response);
        // If the changes could not be kept, the handler's success code must not reach the client,
        // so it is replaced.
        if (!batch.finish())
            sandboxConnectionFail(&response, SandboxStore::kCodeNotKept,
                                  SandboxStore::notKeptText());
    } else if (number == kSandboxConnectionSubscribeRequest ||
               number == kSandboxConnectionUnsubscribeRequest) {
        answerSubscription(*request, &response);
    } else {
        sandboxConnectionFail(&response, SandboxBroker::kCodeUnsupportedRequest,
                              QString::number(number));
    }
    const SandboxFaults faults = m_broker->faults(m_channel);
    if (faults.heldRequest == number && faults.holdMs > 0) {
        // Only the answer waits; the work is already done. With holdMs 500, a handler's changes
        // take effect at once and the client hears of them half a second later. Request and
        // response are captured by value because the originals end with this call.
        QZScheduler::shared()->after(faults.holdMs, this, [this, request, response, recordIndex]() mutable {
            if (!m_closed)
                sendResponse(*request, response, recordIndex);
        });
        return;
    }
    sendResponse(*request, response, recordIndex);
}

void SandboxConnection::answerInit(const PBRequest &request, int recordIndex)
{
    const SandboxFaults faults = m_broker->faults(m_channel);
    if (!faults.answerInit) {
        qCInfo(lcSandbox, "%s connection %llu: initialisation left unanswered",
               qPrintable(sandboxChannelName(m_channel)), static_cast<unsigned long long>(m_id));
        return;
    }
    PBResponse response;
    SocketInitRequest init;
    // A payload of the wrong type is refused before the forced init code is looked at, so it gets
    // the bad-parameters code even when another one is set.
    if (!request.payload().UnpackTo(&init)) {
        sandboxConnectionFail(&response, SandboxBroker::kCodeBadParameters,
                              QStringLiteral("SocketInitRequest"));
    } else if (faults.initResponseCode != SandboxBroker::kCodeOk) {
        sandboxConnectionFail(&response, faults.initResponseCode);
    } else {
        response.set_responsecode(SandboxBroker::kCodeOk);
        response.set_responsemsg(sandboxConnectionCodeText(SandboxBroker::kCodeOk).toStdString());
    }

    auto answer = [this, request, response, recordIndex]() mutable {
        if (m_closed)
            return;
        // Decided when the answer leaves, not when the request arrives. With an initDelayMs of
        // 200, requests sent within those 200 ms of a first initialisation are still refused. A
        // later refused initialisation also clears the flag.
        m_initialised = response.responsecode() == SandboxBroker::kCodeOk;
        sendResponse(request, response, recordIndex);
    };
    if (faults.initDelayMs > 0)
        QZScheduler::shared()->after(faults.initDelayMs, this, std::move(answer));
    else
        answer();
}

void SandboxConnection::answerSubscription(const PBRequest &request, PBResponse *response)
{
    const bool subscribe =
        static_cast<qint32>(request.requestmsgtype()) == kSandboxConnectionSubscribeRequest;
    if (m_channel == SandboxChannel::Quote) {
        sandboxConnectionFail(response, SandboxBroker::kCodeUnsupportedRequest,
                              QStringLiteral("本服务器不提供推送"));
        return;
    }
    QString topic;
    QString relatedParam;
    if (!sandboxConnectionReadSubscription(request, &topic, &relatedParam)) {
        sandboxConnectionFail(response, SandboxBroker::kCodeBadParameters,
                              subscribe ? QStringLiteral("PushsubscribeRequest")
                                        : QStringLiteral("PushunsubscribeRequest"));
        return;
    }
    if (!sandboxConnectionTopicServed(m_channel, topic)) {
        sandboxConnectionFail(response, SandboxBroker::kCodeBadParameters,
                              QStringLiteral("topicId %1").arg(topic));
        return;
    }
    QString error;
    const std::optional<QList<SandboxSubscription>> entries =
        SandboxSubscription::parseRelatedParam(topic, relatedParam, &error);
    if (!entries) {
        sandboxConnectionFail(response, SandboxBroker::kCodeBadParameters, error);
        return;
    }
    // The gate sees each entry before the list is touched, so a request succeeds or fails as a
    // whole: if the third of three entries is refused, the first two are not added either.
    // Unsubscribing is never gated.
    if (subscribe && m_broker) {
        if (const SandboxBroker::SubscriptionGate gate = m_broker->subscriptionGate(topic)) {
            for (const SandboxSubscription &entry : *entries) {
                qint32 code = SandboxBroker::kCodeOk;
                QString message;
                if (!gate(*this, request, entry, &code, &message)) {
                    sandboxConnectionFail(response, code, message);
                    return;
                }
            }
        }
    }
    for (const SandboxSubscription &entry : *entries) {
        // lower_bound gives the entry's place or the spot where it belongs, which keeps the list
        // sorted and free of duplicates. With A and C held, subscribing B inserts it before C, and
        // a second B replaces the first. Unsubscribing an entry that is not held still succeeds.
        const auto it = std::lower_bound(m_subscriptions.begin(), m_subscriptions.end(), entry);
        const bool present = it != m_subscriptions.end() && *it == entry;
        if (subscribe && present)
            *it = entry; // the latest data-type code holds
        else if (subscribe)
            m_subscriptions.insert(it, entry);
        else if (present)
            m_subscriptions.erase(it);
    }
    response->set_responsecode(SandboxBroker::kCodeOk);
    response->set_responsemsg(sandboxConnectionCodeText(SandboxBroker::kCodeOk).toStdString());
    if (subscribe) {
        SubscribResponse counted;
        // Counts the parsed entries, including those already held: three entries of which one was
        // present give 3.
        counted.set_successcnt(int(entries->size()));
        response->mutable_payload()->PackFrom(counted);
    }
}

void SandboxConnection::sendResponse(const PBRequest &request, PBResponse &response,
                                     int recordIndex)
{
    // The id and number of the request are echoed so that the client can match the answer to it,
    // whatever a handler put there.
    response.set_requestid(request.requestid());
    response.set_requestmsgtype(request.requestmsgtype());
    const std::optional<QByteArray> frame = QZFrameCodec::encodeResponseFrame(response);
    // On failure the client gets no answer, and the record keeps no response code from here.
    if (!frame) {
        qCWarning(lcSandbox, "%s connection %llu: answer to request %d could not be encoded",
                  qPrintable(sandboxChannelName(m_channel)), static_cast<unsigned long long>(m_id),
                  static_cast<int>(request.requestmsgtype()));
        return;
    }
    if (m_broker)
        m_broker->setRecordedResponseCode(m_channel, recordIndex, response.responsecode());
    writeFrame(*frame);
}
