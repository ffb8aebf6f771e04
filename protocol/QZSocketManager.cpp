#include "protocol/QZSocketManager.h"

#include "common/CommonTools.h"
#include "common/QZAppSettings.h"
#include "platform/QZClock.h"
#include "platform/QZDispatch.h"
#include "platform/QZNotificationCenter.h"
#include "platform/QZScheduler.h"
#include "platform/QZTimeoutScale.h"
#include "protocol/QZMainSerialExecutor.h"
#include "protocol/QZProtocolLog.h"
#include "protocol/QZServerListSource.h"
#include "protocol/QZSessionProvider.h"
#include "protocol/QZSocketNotificationNames.h"
#include "protocol/wire/QZSocketPayloads.h"
#include "protocol/QZSocketTransport.h"
#include "protocol/QZTcpSocketTransport.h"
#include "protocol/wire/QZFrameAssembler.h"
#include "protocol/wire/QZFrameCodec.h"

#include "ConnectionAndPushMessages.pb.h"
#include "PBEnvelope.pb.h"

#include <QCoreApplication>
#include <QPointer>
#include <QRandomGenerator>

#include <algorithm>

namespace {

using QZSocketManagerKind = QZSocketManager::SocketKind;

constexpr std::array<QZSocketManagerKind, 3> kQZSocketManagerKinds = {
    QZSocketManagerKind::Platform, QZSocketManagerKind::Quote, QZSocketManagerKind::QuotePush};

const char *qzSocketManagerKindName(QZSocketManagerKind kind)
{
    switch (kind) {
    case QZSocketManagerKind::Platform:
        return "platform";
    case QZSocketManagerKind::Quote:
        return "quote";
    case QZSocketManagerKind::QuotePush:
        return "quote-push";
    }
    return "";
}

// The server a connection names before any list has arrived: the setting
// "host:port", or the built-in port when the setting names none.
IPItem qzSocketManagerDefaultServer(QZSocketManagerKind kind)
{
    static const char *const keys[] = {"servers/platform", "servers/quote", "servers/quotePush"};
    const quint16 fallbackPort = kind == QZSocketManagerKind::Platform ? 8888 : 8889;
    const QString value = QZAppSettings::value(QString::fromLatin1(keys[int(kind)])).trimmed();
    const qsizetype colon = value.lastIndexOf(QLatin1Char(':'));
    bool ok = false;
    const qint64 port = colon > 0 ? value.mid(colon + 1).toLongLong(&ok) : 0;
    if (ok)
        return IPItem::itemWithHost(value.left(colon), port, QString(), QString());
    return IPItem::itemWithHost(value, fallbackPort, QString(), QString());
}

void qzSocketManagerPost(const QString &name, const QVariant &object = QVariant())
{
    QZNotificationCenter::defaultCenter()->post(name, object);
}

QString qzSocketManagerEventName(QZSocketManagerKind kind, bool connected)
{
    using Names = QZSocketNotificationNames;
    switch (kind) {
    case QZSocketManagerKind::Platform:
        return connected ? Names::ptConnected() : Names::ptDisconnected();
    case QZSocketManagerKind::Quote:
        return connected ? Names::hqConnected() : Names::hqDisconnected();
    case QZSocketManagerKind::QuotePush:
        return connected ? Names::hqPushConnected() : Names::hqPushDisconnected();
    }
    return QString();
}

} // namespace

struct QZSocketManager::Channel
{
    explicit Channel(SocketKind k) : kind(k) { state.ipObj = qzSocketManagerDefaultServer(k); }

    SocketKind kind;
    QZSocketChannelState state;
    std::unique_ptr<QZSocketTransport> transport;
    QZFrameAssembler assembler;
    // A deferred connect goes ahead only if nothing cut or redialled since.
    quint64 connectGeneration = 0;
};

QZSocketManager *QZSocketManager::shareSocketManager()
{
    // Lives for the whole run; never destroyed, like the notification centres.
    static QZSocketManager *const manager = new QZSocketManager;
    return manager;
}

namespace {

// Stands in until start-up installs the real source.
class QZNoServerListSource : public QZServerListSource
{
public:
    void fetchServerList(Success, Failure failure) override
    {
        if (failure)
            failure(QStringLiteral("no server list source installed"));
    }
};

std::function<std::shared_ptr<QZServerListSource>()> &qzSocketManagerDefaultSource()
{
    static std::function<std::shared_ptr<QZServerListSource>()> make = [] {
        return std::make_shared<QZNoServerListSource>();
    };
    return make;
}

} // namespace

void QZSocketManager::setDefaultServerListSource(
    std::function<std::shared_ptr<QZServerListSource>()> makeSource)
{
    if (makeSource)
        qzSocketManagerDefaultSource() = std::move(makeSource);
}

QZSocketManager::QZSocketManager(Dependencies dependencies, QObject *parent)
    : QObject(parent), m_dependencies(std::move(dependencies)),
      m_subscriptionQueue(new QZMainSerialExecutor(this))
{
    if (!m_dependencies.makeTransport)
        m_dependencies.makeTransport = [] { return std::make_unique<QZTcpSocketTransport>(); };
    if (!m_dependencies.serverListSource)
        m_dependencies.serverListSource = qzSocketManagerDefaultSource()();
    if (!m_dependencies.jitter)
        m_dependencies.jitter = [] { return QRandomGenerator::global()->generateDouble(); };
    for (SocketKind kind : kQZSocketManagerKinds)
        m_channels[size_t(kind)] = std::make_unique<Channel>(kind);
    QZNotificationCenter::defaultCenter()->addObserver(
        this, QZSocketNotificationNames::localNetworkChange(), QVariant(),
        [this](const QZNotification &notification) { localNetworkChangeHandle(notification); });
}

QZSocketManager::~QZSocketManager()
{
    QZNotificationCenter::defaultCenter()->removeObserver(this);
    if (m_connectTimer)
        m_connectTimer->invalidate();
    for (auto &c : m_channels)
        if (c->transport)
            c->transport->setDelegate(nullptr);
}

// ---- Connections ---------------------------------------------------------------

QZSocketManager::Channel &QZSocketManager::channel(SocketKind kind)
{
    return *m_channels[size_t(kind)];
}

const QZSocketManager::Channel &QZSocketManager::channel(SocketKind kind) const
{
    return *m_channels[size_t(kind)];
}

QZSocketManager::Channel *QZSocketManager::channelOf(const QZSocketTransport *sock)
{
    if (!sock)
        return nullptr;
    for (auto &c : m_channels)
        if (c->transport.get() == sock)
            return c.get();
    return nullptr;
}

std::optional<QZSocketManager::SocketKind>
QZSocketManager::kindOf(const QZSocketTransport *sock) const
{
    if (!sock)
        return std::nullopt;
    for (const auto &c : m_channels)
        if (c->transport.get() == sock)
            return c->kind;
    return std::nullopt;
}

QZSocketTransport *QZSocketManager::socketFor(SocketKind kind)
{
    Channel &c = channel(kind);
    if (!c.transport) {
        c.transport = m_dependencies.makeTransport();
        c.transport->setDelegate(this);
    }
    return c.transport.get();
}

QZSocketTransport *QZSocketManager::socket()
{
    return socketFor(SocketKind::Platform);
}

QZSocketTransport *QZSocketManager::hqSocket()
{
    return socketFor(SocketKind::Quote);
}

QZSocketTransport *QZSocketManager::hqPushSocket()
{
    return socketFor(SocketKind::QuotePush);
}

const QZSocketChannelState &QZSocketManager::state(SocketKind kind) const
{
    return channel(kind).state;
}

void QZSocketManager::setInited(SocketKind kind, bool inited)
{
    channel(kind).state.inited = inited;
    if (inited) {
        channel(kind).state.failedWalks = 0;
        Q_EMIT connectionInitialised(kind);
    }
}

qint64 QZSocketManager::walkRestCap(qint64 failedWalks)
{
    const qint64 doublings = std::clamp<qint64>(failedWalks - 1, 0, 16);
    return std::min(kMaxWalkRestMs, kFirstWalkRestMs << doublings);
}

void QZSocketManager::buildSocketConnect()
{
    if (m_connectTimer) {
        for (SocketKind kind : kQZSocketManagerKinds)
            tryReconnect(kind);
    }
    sestUpTimer();
}

void QZSocketManager::cutOffSocket()
{
    // What the book has queued (a withdrawal before a screen lock, say) goes
    // out before the connections close.
    runPendingSubscriptionWork();
    for (SocketKind kind : kQZSocketManagerKinds)
        cutOff(kind);
    if (m_connectTimer) {
        m_connectTimer->invalidate();
        m_connectTimer.reset();
    }
    for (SocketKind kind : kQZSocketManagerKinds) {
        resetReconnectState(kind);
        channel(kind).state.failedWalks = 0;
    }
}

void QZSocketManager::cutOff(SocketKind kind)
{
    Channel &c = channel(kind);
    c.state.beatCount = 0;
    ++c.connectGeneration;
    if (c.transport)
        c.transport->disconnect();
}

void QZSocketManager::setUpSoket(QZSocketTransport *sock)
{
    if (!sock)
        return;
    SocketInitRequest request;
    request.set_sellclient("8");
    request.set_sellchannel("600004");
    request.set_apptype(1);
    if (m_deviceNo.isNull())
        m_deviceNo = CommonTools::currentEnthernetMACAddress();
    request.set_deviceno(m_deviceNo.toStdString());
    request.set_clientip(sock->localHost().toStdString());
    request.set_version(QCoreApplication::applicationVersion().toStdString());
    request.set_requirecompress("YES");
    getPbDataWithHost(sock, QZFrameCodec::kProtocolPB, QZFrameCodec::kRequestType,
                      kSocketInitRequest, &request, CommonTools::generalRequestID(this));
}

void QZSocketManager::localNetworkChangeHandle(const QZNotification &notification)
{
    // A missing status reads as 0, not reachable.
    const int status = notification.object.toInt();
    if (status == 0 || status == -1) {
        cutOffSocket();
    } else if (qz::SessionProvider::hasLogin()) {
        buildSocketConnect();
        sestUpTimer();
    }
}

// ---- Socket callbacks ---------------------------------------------------------------

void QZSocketManager::socketDidConnectToHost(QZSocketTransport *sock, const QString &, quint16)
{
    Channel *c = channelOf(sock);
    if (!c)
        return;
    qCInfo(lcProtocol, "%s connection up", qzSocketManagerKindName(c->kind));
    // Reading is continuous; the initialisation request goes first.
    setUpSoket(sock);
    sestUpTimer();
    c->assembler.reset();
    c->state.partialFrameSince.reset();
    c->state.lastFrameAt = QZClock::shared()->currentMSecsSinceEpoch();
    c->state.silentSince.reset();
    qzSocketManagerPost(qzSocketManagerEventName(c->kind, true));
}

void QZSocketManager::socketDidDisconnect(QZSocketTransport *sock, const QString &error)
{
    Channel *c = channelOf(sock);
    if (!c)
        return;
    qCInfo(lcProtocol, "socketDidDisconnect:%p withError: %s", static_cast<void *>(sock),
           qPrintable(error));
    c->state.inited = false;
    c->assembler.reset();
    c->state.partialFrameSince.reset();
    const SocketKind kind = c->kind;
    Q_EMIT connectionLost(kind);
    qzSocketManagerPost(qzSocketManagerEventName(kind, false));
}

void QZSocketManager::socketDidReadData(QZSocketTransport *sock, const QByteArray &data, long)
{
    Channel *c = channelOf(sock);
    if (!c || data.isEmpty())
        return;
    const SocketKind kind = c->kind;
    const bool wasPartial = c->assembler.hasPendingState();
    const QList<QZDecodedFrame> frames = c->assembler.feed(data);
    const bool refused = c->assembler.refused();
    // The stall clock runs from the first byte of the frame still open: a read
    // that completed a frame and began another starts it again.
    if (!c->assembler.hasPendingState())
        c->state.partialFrameSince.reset();
    else if (!wasPartial || !frames.isEmpty() || !c->state.partialFrameSince)
        c->state.partialFrameSince = QZClock::shared()->currentMSecsSinceEpoch();
    if (!frames.isEmpty())
        c->state.lastFrameAt = QZClock::shared()->currentMSecsSinceEpoch();
    for (const QZDecodedFrame &frame : frames)
        recvDataDistributed(frame, sock);
    if (refused) {
        // Reading on would take body bytes for headers; reconnecting
        // restores the framing.
        qCWarning(lcProtocol, "%s connection sent a frame over the size limit; cutting it",
                  qzSocketManagerKindName(kind));
        cutOff(kind);
    }
}

// ---- Sending and routing ----------------------------------------------------------------

bool QZSocketManager::getPbDataWithHost(QZSocketTransport *sock, quint32 reqProType,
                                        quint32 messageType, qint32 requestMsgType,
                                        const google::protobuf::Message *parameters,
                                        const QString &requestID)
{
    return sendPbData(sock, reqProType, messageType, requestMsgType, parameters, requestID)
           == SendResult::Sent;
}

QZSocketManager::SendResult QZSocketManager::sendPbData(QZSocketTransport *sock,
                                                        quint32 reqProType, quint32 messageType,
                                                        qint32 requestMsgType,
                                                        const google::protobuf::Message *parameters,
                                                        const QString &requestID)
{
    if (!sock)
        return SendResult::NotConnected;
    if (const Channel *c = channelOf(sock);
        c && !c->state.inited && requestMsgType != kSocketInitRequest)
        return SendResult::NotInitialised;
    if (!sock->isConnected())
        return SendResult::NotConnected;
    const std::optional<QByteArray> frame = QZFrameCodec::encodeOutgoingFrame(
        reqProType, messageType, requestMsgType, parameters, requestID,
        qz::SessionProvider::sid());
    if (!frame)
        return SendResult::NotEncoded;
    sock->writeData(*frame);
    return SendResult::Sent;
}

const char *QZSocketManager::sendResultText(SendResult result)
{
    switch (result) {
    case SendResult::Sent:
        return "sent";
    case SendResult::NotInitialised:
        return "connection not initialised";
    case SendResult::NotConnected:
        return "connection not connected";
    case SendResult::NotEncoded:
        return "message not serialisable";
    }
    return "";
}

QString QZSocketManager::answerNotificationName(SocketKind kind, int requestMsgType)
{
    if (kind == SocketKind::Platform)
        return QZSocketNotificationNames::ptAnswer(requestMsgType);
    if (kind == SocketKind::QuotePush && requestMsgType == kSocketInitRequest)
        return QZSocketNotificationNames::hqPushInited();
    return QZSocketNotificationNames::hqAnswer(requestMsgType);
}

void QZSocketManager::recvDataDistributed(const QZDecodedFrame &frame, QZSocketTransport *sock)
{
    Channel *c = channelOf(sock);
    if (!c)
        return;
    switch (frame.kind()) {
    case QZDecodedFrame::Kind::Heartbeat:
        c->state.beatCount = 0;
        break;
    case QZDecodedFrame::Kind::Answer:
        routeAnswer(*c, frame);
        break;
    case QZDecodedFrame::Kind::Push:
        routePush(*c, frame);
        break;
    case QZDecodedFrame::Kind::Json:
        routeJson(*c, frame);
        break;
    case QZDecodedFrame::Kind::Request:
    case QZDecodedFrame::Kind::Nothing:
        break;
    }
}

void QZSocketManager::routeAnswer(Channel &c, const QZDecodedFrame &frame)
{
    const std::shared_ptr<const PBResponse> response = frame.sharedResponse();
    if (!response)
        return;
    const int number = response->requestmsgtype();
    const QString name = answerNotificationName(c.kind, number);
    if (number == kSocketInitRequest) {
        c.state.initTimes = 0;
        resetReconnectState(c.kind);
    }
    QZSocketTransport *sock = c.transport.get();
    qzSocketManagerPost(name, QZSocketPayloads::fromResponse(response));
    checkResponseCodeState(QString::number(response->responsecode()), sock);
}

void QZSocketManager::routePush(Channel &, const QZDecodedFrame &frame)
{
    const std::shared_ptr<const PBNotify> notify = frame.sharedNotify();
    if (!notify)
        return;
    const int number = notify->notifymsgtype();
    if (number == SocketServerIpChangedMsgType) {
        serverListDidChange();
        return;
    }
    if (!notify->has_payload())
        return;
    // The payload shares the envelope's lifetime; nothing is copied.
    const std::shared_ptr<const google::protobuf::Any> payload(notify, &notify->payload());
    if (number == MemberSessionKickedNotifyMsgType)
        qzSocketManagerPost(QZSocketNotificationNames::loginKicked(),
                            QZSocketPayloads::fromPayload(payload));
    else
        qzSocketManagerPost(QZSocketNotificationNames::push(number),
                            QZSocketPayloads::fromPayload(payload));
}

void QZSocketManager::routeJson(Channel &c, const QZDecodedFrame &frame)
{
    const QVariantMap &json = frame.json();
    const QVariantMap head = json.value(QStringLiteral("head")).toMap();
    const QString serviceName = head.value(QStringLiteral("serviceName")).toString();
    const QString code = head.value(QStringLiteral("responseCode")).toString();
    const QVariant topic = head.value(QStringLiteral("topicId"));
    if (topic.metaType().id() == QMetaType::QString && !topic.toString().isEmpty()) {
        qzSocketManagerPost(c.kind == SocketKind::Platform
                                ? QZSocketNotificationNames::ptJsonPush(topic.toString())
                                : QZSocketNotificationNames::hqJsonPush(topic.toString()),
                            QVariant(json));
        return;
    }
    QZSocketTransport *sock = c.transport.get();
    if (c.kind == SocketKind::Platform)
        qzSocketManagerPost(QZSocketNotificationNames::ptJsonAnswer(serviceName), QVariant(json));
    else if (c.kind == SocketKind::Quote)
        qzSocketManagerPost(QZSocketNotificationNames::hqJsonAnswer(serviceName), QVariant(json));
    checkResponseCodeState(code, sock);
}

void QZSocketManager::checkResponseCodeState(const QString &code, QZSocketTransport *sock)
{
    if (code == QLatin1String("10014")) {
        // The server wants a new initialisation: mute until the watchdog redials.
        if (Channel *c = channelOf(sock))
            c->state.inited = false;
        return;
    }
    const bool timedOut = code == QLatin1String("10007") || code == QLatin1String("10006");
    const bool kicked = code == QLatin1String("10016");
    if ((!timedOut && !kicked) || !qz::SessionProvider::hasLogin())
        return;
    qzSocketManagerPost(timedOut ? QZSocketNotificationNames::loginTimeOut()
                                 : QZSocketNotificationNames::loginKicked());
}

// ---- Timer, heartbeats, reconnection, server lists ------------------------------------------

void QZSocketManager::sestUpTimer()
{
    if (m_connectTimer)
        return;
    QPointer<QZSocketManager> guard(this);
    m_connectTimer = QZScheduler::shared()->scheduleTimer(kTimerIntervalMs, true, [guard] {
        if (guard)
            guard->longConnectTimerHandle();
    });
    longConnectTimerHandle();
}

void QZSocketManager::longConnectTimerHandle()
{
    m_timerCount = m_timerCount <= kTimerCycle - 2 ? m_timerCount + 1 : m_timerCount - (kTimerCycle - 1);
    // An observer of a cut may stop everything (cutOffSocket); then this tick
    // starts nothing more.
    const std::shared_ptr<QZScheduledTimer> timer = m_connectTimer;
    for (SocketKind kind : kQZSocketManagerKinds) {
        if (m_connectTimer != timer)
            return;
        Channel &c = channel(kind);
        QZSocketTransport *sock = socketFor(kind);
        if (!sock->isConnected()) {
            tryReconnect(kind);
            continue;
        }
        if (!c.state.inited) {
            const qint64 before = c.state.initTimes++;
            if (before >= QZTimeoutScale::scaled(kMaxInitWaitTicks)) {
                qCInfo(lcProtocol, "%s connection not initialised in time; redialling",
                       qzSocketManagerKindName(kind));
                cutOff(kind);
                tryReconnect(kind);
                c.state.initTimes = 0;
            }
        }
        if (checkFrameStall(kind))
            continue;
        if (m_timerCount == 0)
            longConnectSocket(sock);
    }
}

bool QZSocketManager::checkFrameStall(SocketKind kind)
{
    QZSocketChannelState &s = channel(kind).state;
    const qint64 stallMs = QZTimeoutScale::scaled(kFrameStallMs);
    if (!s.partialFrameSince ||
        QZClock::shared()->currentMSecsSinceEpoch() - *s.partialFrameSince < stallMs)
        return false;
    qCWarning(lcProtocol, "%s connection left a frame unfinished for %lld ms; redialling",
              qzSocketManagerKindName(kind), static_cast<long long>(stallMs));
    s.partialFrameSince.reset();
    s.silentSince = s.lastFrameAt;
    cutOff(kind);
    tryReconnect(kind);
    return true;
}

void QZSocketManager::longConnectSocket(QZSocketTransport *sock)
{
    Channel *c = channelOf(sock);
    if (!c)
        return;
    const qint64 before = c->state.beatCount++;
    if (before >= kMaxUnansweredBeats) {
        qCInfo(lcProtocol, "%s connection missed %lld heartbeats; redialling",
               qzSocketManagerKindName(c->kind), static_cast<long long>(before));
        const SocketKind kind = c->kind;
        c->state.silentSince = c->state.lastFrameAt;
        cutOff(kind);
        tryReconnect(kind);
        return;
    }
    // A heartbeat carries no request number the server reads.
    getPbDataWithHost(sock, QZFrameCodec::kProtocolPB, QZFrameCodec::kHeartbeatType, 0, nullptr,
                      QStringLiteral(""));
}

void QZSocketManager::tryReconnect(SocketKind kind)
{
    Channel &c = channel(kind);
    QZSocketChannelState &s = c.state;
    if (s.hostList.isEmpty()) {
        getServerIpList();
        return;
    }
    const qint64 now = QZClock::shared()->currentMSecsSinceEpoch();
    // While a connection keeps failing the lists are asked again every 300 s
    // of the failure, whatever the walks do meanwhile.
    const std::optional<qint64> refetchFrom = s.failingSince ? s.failingSince : s.lastConectDate;
    if (refetchFrom && now - *refetchFrom >= kServerListRefetchMs) {
        getServerIpList();
        return;
    }
    if (s.connectTimes >= kAttemptsPerServer && s.currentIpIdx < s.hostList.size()) {
        s.currentIpIdx += 1;
        s.connectTimes = 0;
    }
    if (s.currentIpIdx >= s.hostList.size()) {
        // The walk failed: rest, then walk again from the first server.
        if (!s.walkRestUntil) {
            s.failedWalks += 1;
            const qint64 cap = walkRestCap(s.failedWalks);
            const double jitter = std::clamp(m_dependencies.jitter(), 0.0, 1.0);
            const qint64 rest = cap / 2 + qint64(jitter * double(cap - cap / 2));
            s.walkRestUntil = s.lastConectDate.value_or(now) + rest;
            qCInfo(lcProtocol, "%s servers all failed (walk %lld); next walk in %lld ms",
                   qzSocketManagerKindName(kind), static_cast<long long>(s.failedWalks),
                   static_cast<long long>(*s.walkRestUntil - now));
        }
        if (now < *s.walkRestUntil)
            return;
        s.walkRestUntil.reset();
        s.currentIpIdx = 0;
        s.connectTimes = 0;
    }
    if (s.currentIpIdx < 0)
        return;
    if (s.connectTimes > 0 && s.lastConectDate && now - *s.lastConectDate < kMinAttemptSpacingMs)
        return;

    s.inited = false;
    s.lastConectDate = now;
    if (!s.failingSince)
        s.failingSince = now;
    s.ipObj = s.hostList.at(s.currentIpIdx);
    const quint64 generation = ++c.connectGeneration;
    socketFor(kind)->disconnect();
    QZDispatch::mainAsync(this, [this, kind, generation] {
        Channel &later = channel(kind);
        if (later.connectGeneration != generation)
            return;
        socketFor(kind)->connectToHost(later.state.ipObj.host(), later.state.ipObj.port(),
                                       QZTimeoutScale::scaled(kConnectTimeoutMs));
        later.state.connectTimes += 1;
    });
}

void QZSocketManager::resetReconnectState(SocketKind kind)
{
    QZSocketChannelState &s = channel(kind).state;
    s.currentIpIdx = 0;
    s.connectTimes = 0;
    s.lastConectDate.reset();
    s.walkRestUntil.reset();
    s.failingSince.reset();
    if (s.hostList.isEmpty())
        s.lastConectDate = QZClock::shared()->currentMSecsSinceEpoch();
}

void QZSocketManager::getServerIpList(std::function<void()> completion)
{
    QPointer<QZSocketManager> guard(this);
    m_dependencies.serverListSource->fetchServerList(
        [guard, completion = std::move(completion)](const QZServerListDocument &document) {
            if (!guard)
                return;
            guard->channel(SocketKind::Platform).state.hostList = document.platform();
            guard->channel(SocketKind::Quote).state.hostList = document.hq();
            guard->channel(SocketKind::QuotePush).state.hostList = document.hqPush();
            for (SocketKind kind : kQZSocketManagerKinds)
                guard->resetReconnectState(kind);
            if (completion)
                completion();
        },
        [guard](const QString &error) {
            if (!guard)
                return;
            qCWarning(lcProtocol).noquote() << "server list not fetched:" << error;
            const qint64 now = QZClock::shared()->currentMSecsSinceEpoch();
            for (SocketKind kind : kQZSocketManagerKinds) {
                QZSocketChannelState &s = guard->channel(kind).state;
                s.lastConectDate = now;
                if (s.failingSince)
                    s.failingSince = now;
            }
        });
}

bool QZSocketManager::isIpExistIn(SocketKind kind, const QString &host) const
{
    for (const IPItem &server : channel(kind).state.hostList)
        if (server.host() == host)
            return true;
    return false;
}

void QZSocketManager::serverListDidChange()
{
    QPointer<QZSocketManager> guard(this);
    getServerIpList([guard] {
        if (!guard)
            return;
        for (SocketKind kind : kQZSocketManagerKinds) {
            if (guard->isIpExistIn(kind, guard->channel(kind).state.ipObj.host()))
                continue;
            qCInfo(lcProtocol, "%s server left the server list; moving",
                   qzSocketManagerKindName(kind));
            guard->cutOff(kind);
            guard->tryReconnect(kind);
        }
    });
}

// ---- Push subscriptions -----------------------------------------------------------------------

void QZSocketManager::subscribePbPushWithSocketType(qint64 socketType, const QString &topicID,
                                                    const QZSubscriptionBook::Pairs &parameters,
                                                    const QString &requestID, const void *handler,
                                                    bool reSubscribe)
{
    if (topicID.isEmpty())
        return;
    if (!handler) {
        qCWarning(lcProtocol) << "subscription of topic" << topicID << "without a subscriber";
        return;
    }
    const auto service = QZSubscriptionBook::serviceForSocketType(socketType);
    const QString subscriberId = CommonTools::addressingString(handler);
    m_subscriptionQueue->async([this, service, topicID, parameters, requestID, subscriberId,
                                reSubscribe] {
        runSubscribe(service, topicID, parameters, requestID, subscriberId, reSubscribe);
    });
}

void QZSocketManager::cancelPbSubscribeWithSocketType(qint64 socketType, const QString &topicID,
                                                      const QZSubscriptionBook::Pairs &paramters,
                                                      const QString &requestID,
                                                      const void *handler)
{
    if (topicID.isEmpty())
        return;
    const auto service = QZSubscriptionBook::serviceForSocketType(socketType);
    const QString subscriberId = handler ? CommonTools::addressingString(handler) : QString();
    m_subscriptionQueue->async([this, service, topicID, paramters, requestID, subscriberId] {
        runCancel(service, topicID, paramters, requestID, subscriberId);
    });
}

void QZSocketManager::resubScribedAllHQPush(const QString &requestID)
{
    // The walk runs in the queue too, so it sees every change queued before it.
    m_subscriptionQueue->async([this, requestID] {
        const QString self = CommonTools::addressingString(this);
        const auto service = QZSubscriptionBook::Service::HqPush;
        for (const auto &topic : m_orderCounter.topicsWithEntries(service))
            runSubscribe(service, topic.topic, topic.pairs, requestID, self, true);
    });
}

void QZSocketManager::resubScribedAllPtPush(const QString &requestID)
{
    m_subscriptionQueue->async([this, requestID] {
        const auto service = QZSubscriptionBook::Service::Pt;
        if (m_orderCounter.hasOrderTopic(service))
            runSubscribe(service, QZSubscriptionBook::orderTopic(), {}, requestID,
                         CommonTools::addressingString(this), true);
    });
}

void QZSocketManager::UnsubscribedAllHQPush(const QString &requestID, bool)
{
    m_subscriptionQueue->async([this, requestID] {
        const auto service = QZSubscriptionBook::Service::HqPush;
        for (const auto &topic : m_orderCounter.topicsWithEntries(service))
            runCancel(service, topic.topic, topic.pairs, requestID, QString());
    });
}

void QZSocketManager::UnsubscribedAllPtPush(const QString &requestID, bool)
{
    m_subscriptionQueue->async([this, requestID] {
        const auto service = QZSubscriptionBook::Service::Pt;
        if (m_orderCounter.hasOrderTopic(service))
            runCancel(service, QZSubscriptionBook::orderTopic(), {}, requestID, QString());
    });
}

void QZSocketManager::runPendingSubscriptionWork()
{
    m_subscriptionQueue->drain();
}

void QZSocketManager::runSubscribe(QZSubscriptionBook::Service service, const QString &topic,
                                   const QZSubscriptionBook::Pairs &pairs,
                                   const QString &requestID, const QString &subscriberId,
                                   bool reSubscribe)
{
    if (const auto frame = m_orderCounter.subscribe(service, topic, pairs, subscriberId, reSubscribe))
        sendSubscriptionFrame(service, kSubscribeRequest, *frame, requestID);
}

void QZSocketManager::runCancel(QZSubscriptionBook::Service service, const QString &topic,
                                const QZSubscriptionBook::Pairs &pairs, const QString &requestID,
                                const QString &subscriberId)
{
    if (const auto frame = m_orderCounter.cancel(service, topic, pairs, subscriberId))
        sendSubscriptionFrame(service, kUnsubscribeRequest, *frame, requestID);
}

void QZSocketManager::sendSubscriptionFrame(QZSubscriptionBook::Service service,
                                            qint32 requestMsgType,
                                            const QZSubscriptionBook::Frame &frame,
                                            const QString &requestID)
{
    QZSocketTransport *sock = socketForService(service);
    if (requestMsgType == kSubscribeRequest) {
        PushsubscribeRequest request;
        request.set_topicid(frame.topicId.toStdString());
        request.set_relatedparam(frame.relatedParam.toStdString());
        getPbDataWithHost(sock, QZFrameCodec::kProtocolPB, QZFrameCodec::kRequestType,
                          requestMsgType, &request, requestID);
    } else {
        PushunsubscribeRequest request;
        request.set_topicid(frame.topicId.toStdString());
        request.set_relatedparam(frame.relatedParam.toStdString());
        getPbDataWithHost(sock, QZFrameCodec::kProtocolPB, QZFrameCodec::kRequestType,
                          requestMsgType, &request, requestID);
    }
}

QZSocketTransport *QZSocketManager::socketForService(QZSubscriptionBook::Service service)
{
    return service == QZSubscriptionBook::Service::HqPush ? hqPushSocket() : socket();
}
