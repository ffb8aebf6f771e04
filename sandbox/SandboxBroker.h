#pragma once

#include "sandbox/SandboxChannel.h"
#include "sandbox/SandboxFaults.h"
#include "sandbox/SandboxMarketClock.h"
#include "sandbox/SandboxPorts.h"
#include "sandbox/SandboxRequestRecord.h"
#include "sandbox/SandboxSubscription.h"

#include <QHash>
#include <QHostAddress>
#include <QJsonObject>
#include <QList>
#include <QObject>
#include <QPointer>

#include <array>
#include <functional>
#include <memory>
#include <optional>

class PBRequest;
class PBResponse;
class QTcpServer;
class QTcpSocket;
class QZScheduledTimer;
class SandboxConnection;
class SandboxHttpServer;
class SandboxMarket;
namespace google::protobuf {
class Message;
}

// The sandbox broker: the platform, quote and quote-push TCP servers (and the
// HTTP API) on loopback, with a small seeded market behind them. Lives on the
// main thread; timers and delays run on QZScheduler::shared(), so tests drive
// pushes and delayed answers in virtual time.
class SandboxBroker : public QObject
{
    Q_OBJECT

public:
    using Ports = SandboxPorts;

    // Response codes the servers answer with.
    static constexpr qint32 kCodeOk = 0;
    static constexpr qint32 kCodeSessionExpired = 10006;
    // Writes a successful answer of the given type, with its payload if any.
    static void answerOk(PBResponse *response, int responseMsgType, const google::protobuf::Message *payload);
    static void answerOk(PBResponse *response, int responseMsgType, const google::protobuf::Message &payload)
    {
        answerOk(response, responseMsgType, &payload);
    }
    static constexpr qint32 kCodeSessionTimeOut = 10007;
    static constexpr qint32 kCodeMustInitialise = 10014; // also sent for requests before init
    static constexpr qint32 kCodeKickedOut = 10016;
    static constexpr qint32 kCodeBadParameters = 10400;
    static constexpr qint32 kCodeUnsupportedRequest = 10404;

    static constexpr qint64 kDefaultPushIntervalMs = 1000;
    // How many requests requests() keeps per server, newest last.
    static constexpr int kKeptRequests = 1000;

    explicit SandboxBroker(QObject *parent = nullptr);
    ~SandboxBroker() override;

    // Listens on host with the given ports; false (with a reason) when a port
    // cannot be taken, in which case nothing is left listening.
    bool start(const QHostAddress &host = QHostAddress(QHostAddress::LocalHost),
               const Ports &ports = Ports(), QString *error = nullptr);
    // Closes every listener and connection and stops pushing.
    void stop();
    bool isStarted() const { return m_started; }

    QHostAddress host() const { return m_host; }
    // The port a server listens on (also while its listener is closed), 0
    // before start.
    quint16 port(SandboxChannel channel) const;
    quint16 platformPort() const { return port(SandboxChannel::Platform); }
    quint16 quotePort() const { return port(SandboxChannel::Quote); }
    quint16 pushPort() const { return port(SandboxChannel::QuotePush); }
    quint16 httpPort() const; // 0 when no HTTP server runs
    // The HTTP API, serving serverList() as "/pc_all_ip_list.json"; null
    // unless started withHttp.
    SandboxHttpServer *httpServer() const;

    SandboxMarket &market();
    const SandboxMarket &market() const;

    // --- server list "/pc_all_ip_list.json" ---------------------------------

    // The document served; until set, one entry per listener of this broker.
    QJsonObject serverList() const;
    void setServerList(const QJsonObject &document);
    // Replaces the document and announces the change (push 8) on every
    // initialised connection of announceOn. Returns how many were told.
    int swapServerList(const QJsonObject &document,
                       SandboxChannel announceOn = SandboxChannel::Platform);
    // {"platform":{"bgp":[...]},"hq":{"bgp":[...]},"pcHqPush":{"bgp":[...]}}
    // with one {"ip","port","text","tc_text"} per port.
    static QJsonObject serverListDocument(const QString &host, const QList<quint16> &platformPorts,
                                          const QList<quint16> &quotePorts,
                                          const QList<quint16> &pushPorts);
    // The document naming this broker's own three listeners.
    QJsonObject ownServerList() const;

    // --- fault switches ----------------------------------------------------

    SandboxFaults faults(SandboxChannel channel) const;
    void setFaults(SandboxChannel channel, const SandboxFaults &faults);
    // false: request 5 is never answered, so the client's watchdog must act.
    void setInitAnswered(SandboxChannel channel, bool answered);
    void setInitDelay(SandboxChannel channel, qint64 delayMs);
    // Every answer to request 5 carries this code; 0 initialises.
    void setInitResponseCode(SandboxChannel channel, qint32 code);
    // The next request other than 5 on this server is answered with code
    // (10014, 10006, 10007, 10016 ...) instead of its normal answer. 10014
    // also leaves that connection uninitialised.
    void answerNextRequestWithCode(SandboxChannel channel, qint32 code);
    void setHeartbeatsAnswered(SandboxChannel channel, bool answered);
    // Writes a header announcing 500001 bytes, then a few bytes of junk, to
    // every connection of the server. Returns how many got it.
    int sendOverlongHeader(SandboxChannel channel);
    // Stops accepting on the server's port and cuts its connections, as a
    // server that went down; reopenListener listens on the same port again.
    void closeListener(SandboxChannel channel);
    bool reopenListener(SandboxChannel channel, QString *error = nullptr);
    bool isListening(SandboxChannel channel) const;
    // The three servers down at once, as in an outage: their connections cut
    // and new ones refused until resume() listens on the same ports again.
    // The HTTP API stays up.
    void suspend();
    bool resume(QString *error = nullptr);
    // Cuts the server's connections and keeps listening. Returns how many.
    int disconnectClients(SandboxChannel channel);
    // Every server healthy again (listeners are not reopened).
    void resetFaults();

    // --- what the servers saw, for assertions --------------------------------

    QList<SandboxConnection *> connections(SandboxChannel channel) const;
    int connectionCount(SandboxChannel channel) const;
    int initialisedConnectionCount(SandboxChannel channel) const;
    // The subscriptions of the server's open connections, sorted, each once.
    QList<SandboxSubscription> subscriptions(SandboxChannel channel) const;
    // The requests the server received (heartbeats excluded), in order; the
    // last kKeptRequests of them.
    QList<SandboxRequestRecord> requests(SandboxChannel channel) const;
    QList<SandboxRequestRecord> requests(SandboxChannel channel, qint32 requestMsgType) const;
    int heartbeatCount(SandboxChannel channel) const;
    int acceptedCount(SandboxChannel channel) const; // connections accepted so far
    void clearRecords();

    // --- pushes --------------------------------------------------------------

    // Time between push rounds; each round steps the market once and pushes
    // topics "11", "14", "16" and "17" for what every connection subscribed.
    // 0 stops the rounds.
    void setPushInterval(qint64 intervalMs);
    qint64 pushInterval() const { return m_pushIntervalMs; }
    // One round now, outside the timer.
    void pushNow();
    // Sends one push to every initialised connection of the server. Returns
    // how many got it.
    int sendPush(SandboxChannel channel, qint32 notifyMsgType,
                 const google::protobuf::Message &payload);

    // --- growing the servers -------------------------------------------------

    // Answers one request number on one server, once the connection is
    // initialised. The handler fills code, message, payload and
    // responseMsgType; requestId and requestMsgType are filled by the broker.
    // Replaces the built-in answer, except for request 5.
    using RequestHandler = std::function<void(SandboxConnection &connection,
                                              const PBRequest &request, PBResponse *response)>;
    void setRequestHandler(SandboxChannel channel, qint32 requestMsgType, RequestHandler handler);
    RequestHandler requestHandler(SandboxChannel channel, qint32 requestMsgType) const;

    // The pushes of one topic for one subscription in each push round, in
    // place of the built-in ones: add(push number, payload) once per push.
    using PushAdder = std::function<void(qint32 notifyMsgType, const google::protobuf::Message &payload)>;
    using TopicPushes = std::function<void(const SandboxSubscription &subscription, const PushAdder &add)>;
    void setTopicPushes(const QString &topic, TopicPushes pushes);
    // Asked for every security of a subscription request on the quote-push
    // server; a refusal (false, with the code and message) fails the request
    // and subscribes none of its securities.
    using SubscriptionGate = std::function<bool(const SandboxConnection &connection, const PBRequest &request,
                                                const SandboxSubscription &subscription, qint32 *code,
                                                QString *message)>;
    void setSubscriptionGate(const QString &topic, SubscriptionGate gate);
    SubscriptionGate subscriptionGate(const QString &topic) const { return m_gates.value(topic); }

Q_SIGNALS:
    void clientConnected(SandboxChannel channel, quint64 connectionId);
    void clientDisconnected(SandboxChannel channel, quint64 connectionId);
    void requestReceived(const SandboxRequestRecord &record);
    void heartbeatReceived(SandboxChannel channel, quint64 connectionId);
    void serverListChanged();

private:
    friend class SandboxConnection;

    struct Server
    {
        QTcpServer *listener = nullptr;
        // While the listener is closed: its port bound without listening,
        // so that dials are refused and no other server takes the port.
        QTcpSocket *portHold = nullptr;
        quint16 port = 0;
        SandboxFaults faults;
        QList<QPointer<SandboxConnection>> connections;
        QList<SandboxRequestRecord> requests;
        QHash<qint32, RequestHandler> handlers;
        int heartbeats = 0;
        int accepted = 0;
        int clearedRequests = 0; // records dropped so far, for serials
    };

    static void releasePortHold(Server &s);
    Server &server(SandboxChannel channel) { return m_servers[static_cast<int>(channel)]; }
    const Server &server(SandboxChannel channel) const
    {
        return m_servers[static_cast<int>(channel)];
    }
    bool listen(SandboxChannel channel, quint16 port, QString *error);
    void acceptPending(SandboxChannel channel);
    void forgetConnection(SandboxChannel channel, SandboxConnection *connection);
    void armPushTimer();
    void pushRound();
    // Tells every quote-push connection to query its snapshots again when
    // a market opened, broke for lunch, went on, closed or began a new day
    // since the last round: a snapshot's trading phase is not in the quote
    // pushes, nor is a new day's previous close taken from them.
    void tellPhaseChanges(const std::array<SandboxMarketClock::Phase, 3> &phases);
    void noteDayRolled() { m_dayRolled = true; }
    QByteArray pushFrames(const SandboxSubscription &subscription);

    // Called by the connections. recordRequest returns a serial that
    // setRecordedResponseCode takes, valid across clearRecords.
    int recordRequest(const SandboxRequestRecord &record);
    void setRecordedResponseCode(SandboxChannel channel, int serial, qint32 code);
    void recordHeartbeat(SandboxChannel channel, quint64 connectionId);
    std::optional<qint32> takeNextRequestCode(SandboxChannel channel);

    bool m_started = false;
    QHostAddress m_host;
    std::array<Server, 3> m_servers;
    std::unique_ptr<SandboxMarket> m_market;
    SandboxHttpServer *m_http = nullptr;
    QJsonObject m_serverList;
    bool m_serverListSet = false;
    qint64 m_pushIntervalMs = kDefaultPushIntervalMs;
    std::shared_ptr<QZScheduledTimer> m_pushTimer;
    QHash<QString, TopicPushes> m_topicPushes;
    QHash<QString, SubscriptionGate> m_gates;
    quint64 m_nextConnectionId = 1;
    qint32 m_nextNotifyId = 1;
    // Each market's phase at the last round, none before the first, so a
    // change is told once; and whether a market began a new day since.
    std::optional<std::array<SandboxMarketClock::Phase, 3>> m_phases;
    bool m_dayRolled = false;
};
