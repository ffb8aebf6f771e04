#pragma once

#include "protocol/IPItem.h"
#include "protocol/QZSocketChannelState.h"
#include "protocol/QZSocketTransportDelegate.h"
#include "protocol/QZSubscriptionBook.h"

#include "PBEnvelope.pb.h"

#include <QList>
#include <QObject>
#include <QString>

#include <array>
#include <functional>
#include <memory>
#include <optional>

class QZDecodedFrame;
class QZFrameAssembler;
class QZMainSerialExecutor;
class QZScheduledTimer;
class QZServerListSource;
class QZSocketTransport;
struct QZNotification;
namespace google::protobuf {
class Message;
}

// The three long-lived connections to the broker: the platform connection
// (member, watchlist, alerts, messages, trading), the quote connection
// (request and answer market data) and the quote-push connection
// (subscriptions and pushes). It connects and initialises them, keeps them
// alive with one 1 s timer (heartbeats every 30 s, a watchdog for
// initialisation, reconnection over the server lists), sends requests,
// routes answers and pushes as numbered notifications on the default
// notification centre, and keeps the push subscription book.
//
// Until a connection's initialisation answer has been seen by the shell (which
// sets its flag), everything sent on it but request 5 is dropped.
// Everything runs on the main thread.
class QZSocketManager : public QObject, public QZSocketTransportDelegate
{
    Q_OBJECT

public:
    enum class SocketKind { Platform = 0, Quote = 1, QuotePush = 2 };

    static constexpr qint64 kTimerIntervalMs = 1000;
    static constexpr qint64 kTimerCycle = 30; // heartbeat every 30th tick
    static constexpr qint64 kMaxInitWaitTicks = 10;
    static constexpr qint64 kMaxUnansweredBeats = 3;
    static constexpr qint64 kAttemptsPerServer = 5;
    static constexpr qint64 kServerListRefetchMs = 300000;
    static constexpr qint64 kMinAttemptSpacingMs = 1000;
    static constexpr qint64 kConnectTimeoutMs = 5000;
    // After a walk of the server list fails, the next walk starts after a rest
    // that doubles with each failed walk from the first to the cap, drawn
    // between half of it and all of it so that many clients do not return in
    // step. The cap keeps a server that comes back within kMaxWalkRestMs of
    // being dialled again.
    static constexpr qint64 kFirstWalkRestMs = 2000;
    static constexpr qint64 kMaxWalkRestMs = 30000;
    // A frame whose last byte has not come this long after its first cuts
    // the connection: the stream is stalled or lost its framing.
    static constexpr qint64 kFrameStallMs = 5000;
    static constexpr qint32 kSocketInitRequest = SocketInitRequestMsgType;
    static constexpr qint32 kSubscribeRequest = PushsubscribeRequestMsgType;
    static constexpr qint32 kUnsubscribeRequest = PushunsubscribeRequestMsgType;

    // What the manager is built on; tests replace the sockets and the
    // server-list source.
    struct Dependencies
    {
        // Makes each connection's socket on first use; QZTcpSocketTransport
        // when not set.
        std::function<std::unique_ptr<QZSocketTransport>()> makeTransport;
        // The server-list document; the installed default source when not
        // set (start-up installs the session's HTTP source).
        std::shared_ptr<QZServerListSource> serverListSource;
        // A number in [0, 1) for each rest's jitter; the global generator when
        // not set.
        std::function<double()> jitter;
    };

    // What a manager made without a server-list source fetches from. Without
    // one every fetch fails, so nothing is connected.
    static void setDefaultServerListSource(
        std::function<std::shared_ptr<QZServerListSource>()> makeSource);

    // The one manager of the program, made on first use on the main thread.
    static QZSocketManager *shareSocketManager();

    // Only shareSocketManager() is used by the program; tests make their own.
    explicit QZSocketManager(Dependencies dependencies = Dependencies(), QObject *parent = nullptr);
    ~QZSocketManager() override;

    // ---- Connections ----------------------------------------------------------

    // The sockets, made on first use and kept across reconnections.
    QZSocketTransport *socket();
    QZSocketTransport *hqSocket();
    QZSocketTransport *hqPushSocket();
    QZSocketTransport *socketFor(SocketKind kind);
    // Which connection a socket is, if it is one of the three.
    std::optional<SocketKind> kindOf(const QZSocketTransport *sock) const;

    bool ptInited() const { return state(SocketKind::Platform).inited; }
    void setPtInited(bool inited) { setInited(SocketKind::Platform, inited); }
    bool hqInited() const { return state(SocketKind::Quote).inited; }
    void setHqInited(bool inited) { setInited(SocketKind::Quote, inited); }
    bool hqPushInited() const { return state(SocketKind::QuotePush).inited; }
    void setHqPushInited(bool inited) { setInited(SocketKind::QuotePush, inited); }
    bool inited(SocketKind kind) const { return state(kind).inited; }
    void setInited(SocketKind kind, bool inited);

    // The current servers: the defaults (servers/platform, servers/quote,
    // servers/quotePush settings) until the first attempt takes one from a list.
    IPItem ptIpObj() const { return state(SocketKind::Platform).ipObj; }
    IPItem hqIpObj() const { return state(SocketKind::Quote).ipObj; }
    IPItem hqPushIpObj() const { return state(SocketKind::QuotePush).ipObj; }

    QList<IPItem> ptHostList() const { return state(SocketKind::Platform).hostList; }
    QList<IPItem> hqHostList() const { return state(SocketKind::Quote).hostList; }
    QList<IPItem> hqPushHostList() const { return state(SocketKind::QuotePush).hostList; }

    // Counters, flags and the reconnection walk of one connection.
    const QZSocketChannelState &state(SocketKind kind) const;

    // The rest (ms) between the next two walks of a connection's servers for
    // the given count of walks that failed in a row (1 for the first): the
    // cap before jitter.
    static qint64 walkRestCap(qint64 failedWalks);

    // Starts or restarts the connections and the timer.
    void buildSocketConnect();
    // Cuts all three connections, stops the timer and resets the walks.
    void cutOffSocket();
    void cutOffPtSocket() { cutOff(SocketKind::Platform); }
    void cutOffHqSocket() { cutOff(SocketKind::Quote); }
    void cutOffHqPushSocket() { cutOff(SocketKind::QuotePush); }
    void cutOff(SocketKind kind);
    // Builds and sends the initialisation request (request 5) on the socket.
    void setUpSoket(QZSocketTransport *sock);
    // "KLocalNetworkChangeNotification": the object is the reachability status
    // (-1 unknown, 0 not reachable, 1 mobile network, 2 Wi-Fi).
    void localNetworkChangeHandle(const QZNotification &notification);

    // ---- Sending and routing ----------------------------------------------------

    // Sends one frame: message type 1 a request (protocol 1, the request number,
    // the message packed as the payload, the request identifier), 0 the
    // heartbeat. Dropped without a word on a connection that is not
    // initialised, unless it is request 5. False when nothing was written: a
    // closed gate, no socket, or a frame that cannot be built (logged once
    // where it fails, e.g. a message lacking a required field).
    bool getPbDataWithHost(QZSocketTransport *sock, quint32 reqProType, quint32 messageType,
                           qint32 requestMsgType, const google::protobuf::Message *parameters,
                           const QString &requestID);
    // The same send, saying whether the frame was written and why not.
    enum class SendResult { Sent, NotInitialised, NotConnected, NotEncoded };
    SendResult sendPbData(QZSocketTransport *sock, quint32 reqProType, quint32 messageType,
                          qint32 requestMsgType, const google::protobuf::Message *parameters,
                          const QString &requestID);
    static const char *sendResultText(SendResult result);
    // The notification the connection posts its answers to requestMsgType
    // under.
    static QString answerNotificationName(SocketKind kind, int requestMsgType);
    // Routes one decoded frame of a connection.
    void recvDataDistributed(const QZDecodedFrame &frame, QZSocketTransport *sock);
    // The session rules for one response code of a connection.
    void checkResponseCodeState(const QString &code, QZSocketTransport *sock);

    // ---- Timer, heartbeats, reconnection, server lists ------------------------------

    // Starts the 1 s timer if none runs and fires it once at once.
    void sestUpTimer();
    bool hasConnectTimer() const { return m_connectTimer != nullptr; }
    std::shared_ptr<QZScheduledTimer> connectTimer() const { return m_connectTimer; }
    // 0 to 29; 0 on every 30th tick.
    qint64 timerCount() const { return m_timerCount; }
    // One tick.
    void longConnectTimerHandle();
    // The heartbeat step of one connection.
    void longConnectSocket(QZSocketTransport *sock);
    void tryPtReconnect() { tryReconnect(SocketKind::Platform); }
    void tryHqReconnect() { tryReconnect(SocketKind::Quote); }
    void tryHqPushReconnect() { tryReconnect(SocketKind::QuotePush); }
    void tryReconnect(SocketKind kind);
    void resetPtReconnectState() { resetReconnectState(SocketKind::Platform); }
    void resetHqReconnectState() { resetReconnectState(SocketKind::Quote); }
    void resetHqPushReconectState() { resetReconnectState(SocketKind::QuotePush); }
    void resetReconnectState(SocketKind kind);
    // Fetches the server lists; on success they replace the three lists, the
    // walks are reset and completion (if any) runs.
    void getServerIpList(std::function<void()> completion = {});
    bool isIpExistInPtList(const QString &host) const { return isIpExistIn(SocketKind::Platform, host); }
    bool isIpExistInHqList(const QString &host) const { return isIpExistIn(SocketKind::Quote, host); }
    bool isIpExistInHqPushList(const QString &host) const
    {
        return isIpExistIn(SocketKind::QuotePush, host);
    }
    bool isIpExistIn(SocketKind kind, const QString &host) const;

    // ---- Push subscriptions ---------------------------------------------------------

    // Socket type 0 is the quote-push connection, any other the platform one;
    // parameters are (security code, data-type code) pairs, none for topic
    // "21"; handler is the subscriber. The work is queued and runs in order,
    // subscriptions and cancellations alike, on the main thread.
    void subscribePbPushWithSocketType(qint64 socketType, const QString &topicID,
                                       const QZSubscriptionBook::Pairs &parameters,
                                       const QString &requestID, const void *handler,
                                       bool reSubscribe = false);
    // A null handler withdraws at the server and keeps the book.
    void cancelPbSubscribeWithSocketType(qint64 socketType, const QString &topicID,
                                         const QZSubscriptionBook::Pairs &paramters,
                                         const QString &requestID, const void *handler);
    // Replays the book after an initialisation: one request 9 per quote topic
    // listing all its securities; topic "21" on the platform connection.
    void resubScribedAllHQPush(const QString &requestID);
    void resubScribedAllPtPush(const QString &requestID);
    // Withdraws everything at the server and keeps the book (keepnInfo has no
    // effect).
    void UnsubscribedAllHQPush(const QString &requestID, bool keepnInfo);
    void UnsubscribedAllPtPush(const QString &requestID, bool keepnInfo);
    // The book itself; the skin and colour switches empty it.
    QZSubscriptionBook &orderCounter() { return m_orderCounter; }
    // Runs the queued subscription work now (main thread).
    void runPendingSubscriptionWork();

    // ---- Socket callbacks -------------------------------------------------------------

    void socketDidConnectToHost(QZSocketTransport *sock, const QString &host,
                                quint16 port) override;
    void socketDidDisconnect(QZSocketTransport *sock, const QString &error) override;
    void socketDidReadData(QZSocketTransport *sock, const QByteArray &data, long tag) override;

Q_SIGNALS:
    // The connection took its initialisation answer (setInited true):
    // requests made before it can go now.
    void connectionInitialised(QZSocketManager::SocketKind kind);
    // The connection closed, by either side: no answer to what was sent on it
    // will come.
    void connectionLost(QZSocketManager::SocketKind kind);

private:
    struct Channel;

    Channel &channel(SocketKind kind);
    const Channel &channel(SocketKind kind) const;
    Channel *channelOf(const QZSocketTransport *sock);
    void routeAnswer(Channel &c, const QZDecodedFrame &frame);
    void routePush(Channel &c, const QZDecodedFrame &frame);
    void routeJson(Channel &c, const QZDecodedFrame &frame);
    void serverListDidChange();
    // Cuts and redials a connection whose open frame stalled; true if it did.
    bool checkFrameStall(SocketKind kind);
    // Book work, run from the subscription queue.
    void runSubscribe(QZSubscriptionBook::Service service, const QString &topic,
                      const QZSubscriptionBook::Pairs &pairs, const QString &requestID,
                      const QString &subscriberId, bool reSubscribe);
    void runCancel(QZSubscriptionBook::Service service, const QString &topic,
                   const QZSubscriptionBook::Pairs &pairs, const QString &requestID,
                   const QString &subscriberId);
    void sendSubscriptionFrame(QZSubscriptionBook::Service service, qint32 requestMsgType,
                               const QZSubscriptionBook::Frame &frame, const QString &requestID);
    QZSocketTransport *socketForService(QZSubscriptionBook::Service service);

    Dependencies m_dependencies;
    std::array<std::unique_ptr<Channel>, 3> m_channels;
    std::shared_ptr<QZScheduledTimer> m_connectTimer;
    qint64 m_timerCount = 0;
    QZSubscriptionBook m_orderCounter;
    QZMainSerialExecutor *m_subscriptionQueue;
    // The device number of the initialisation request, read once.
    QString m_deviceNo;
};
