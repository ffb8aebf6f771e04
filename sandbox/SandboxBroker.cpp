/*
 * Runs the sandbox's three TCP channels and the optional HTTP server around one simulated market.
 * start() opens the ports, installs the services that answer requests and arms the push timer;
 * stop() undoes the ports, connections and timer, and also cleans up after a start that failed
 * halfway. Each push round moves the market, lets orders, conditions and alerts react, and then
 * writes the new quotes to the subscribed push connections. Per-channel state holds the listener,
 * the connections, the request handlers, the fault switches and the records of what clients sent,
 * and apart from the listener, port and connections it outlasts a stop.
 */
#include "sandbox/SandboxBroker.h"
#include "sandbox/SandboxStockReminds.h"

#include "platform/QZClock.h"
#include "platform/QZScheduler.h"
#include "protocol/wire/QZFrameCodec.h"
#include "sandbox/SandboxAppRoutes.h"
#include "sandbox/SandboxBrokerQueue.h"
#include "sandbox/SandboxConnection.h"
#include "sandbox/SandboxCrossListings.h"
#include "sandbox/SandboxIndexDistribution.h"
#include "sandbox/SandboxHttpServer.h"
#include "sandbox/SandboxInfoMines.h"
#include "sandbox/SandboxLog.h"
#include "sandbox/SandboxMarket.h"
#include "sandbox/SandboxMembers.h"
#include "sandbox/SandboxCondOrders.h"
#include "sandbox/SandboxOrderMatching.h"
#include "sandbox/SandboxPushBuilder.h"
#include "sandbox/SandboxMarketStatus.h"
#include "sandbox/SandboxHKBoards.h"
#include "sandbox/SandboxHKSections.h"
#include "sandbox/SandboxUSAShareLists.h"
#include "sandbox/SandboxHotMarketLists.h"
#include "sandbox/SandboxHotTiles.h"
#include "sandbox/SandboxHotRankings.h"
#include "sandbox/SandboxLeadBlocks.h"
#include "sandbox/SandboxOrderBook.h"
#include "sandbox/SandboxFundFlow.h"
#include "sandbox/SandboxPrePostMinutes.h"
#include "sandbox/SandboxStockDetail.h"
#include "sandbox/SandboxStockNews.h"
#include "sandbox/SandboxStockPicker.h"
#include "sandbox/SandboxStore.h"
#include "sandbox/SandboxWarrantScreen.h"
#include "sandbox/SandboxWarrantUnderlying.h"
#include "sandbox/SandboxAHList.h"
#include "sandbox/SandboxIndexStockLists.h"
#include "sandbox/SandboxChartHistory.h"
#include "sandbox/SandboxDayMinutes.h"
#include "sandbox/SandboxDayTape.h"
#include "sandbox/SandboxMarketClock.h"
#include "sandbox/SandboxTapePushes.h"
#include "sandbox/SandboxTicks.h"
#include "sandbox/SandboxTimeShare.h"
#include "sandbox/SandboxReferenceData.h"
#include "sandbox/SandboxWatchlist.h"

#include "ConnectionAndPushMessages.pb.h"
#include "PBEnvelope.pb.h"

#include <QJsonArray>
#include <QMap>
#include <QTcpServer>
#include <QTcpSocket>

#include <google/protobuf/empty.pb.h>

#include <algorithm>
#include <utility>

namespace {

// Each port becomes its own entry with the same host and texts, in the "bgp" form that
// SandboxAppRoutes::socketAddressList reads.
QJsonObject sandboxBrokerSection(const QString &host, const QList<quint16> &ports,
                                 const QString &text, const QString &tcText)
{
    QJsonArray servers;
    for (const quint16 port : ports) {
        servers.append(QJsonObject{{QStringLiteral("ip"), host},
                                   {QStringLiteral("port"), int(port)},
                                   {QStringLiteral("text"), text},
                                   {QStringLiteral("tc_text"), tcText}});
    }
    return QJsonObject{{QStringLiteral("bgp"), servers}};
}

} // namespace

// Packs the message into the response's Any field, which records its type along with its bytes.
// With a null payload the field is left untouched and the answer carries only the code and the
// types.
void SandboxBroker::answerOk(PBResponse *response, int responseMsgType, const google::protobuf::Message *payload)
{
    response->set_responsecode(kCodeOk);
    response->set_responsemsg("成功");
    response->set_responsemsgtype(static_cast<ResponseMsgType>(responseMsgType));
    if (payload)
        response->mutable_payload()->PackFrom(*payload);
}

// The market is owned by the broker and goes away with it, so the clock it calls may hold a plain
// this.
SandboxBroker::SandboxBroker(QObject *parent)
    : QObject(parent), m_market(std::make_unique<SandboxMarket>())
{
    // The quotes are stamped on the market clock (made on first use).
    m_market->setClock([this] { return SandboxMarketClock::of(this)->currentMSecsSinceEpoch(); });
}

SandboxBroker::~SandboxBroker()
{
    stop();
    // The last write, with what stopping changed, while the services and
    // the market still live.
    if (SandboxStore *store = SandboxStore::of(this))
        store->flushAtClose();
}

bool SandboxBroker::start(const QHostAddress &host, const Ports &ports, QString *error)
{
    // A second start begins from closed ports, so the listeners below can take the same ports
    // again.
    stop();
    m_host = host;
    // The day so far is made before the ports open: over a restart it is
    // the session's steps again, seconds late in the day, and a client
    // dialling in meanwhile would wait on its first answers.
    SandboxDayTape::install(this);
    // The broker may be started more than once on the same clock. The unique connection keeps one
    // rollover from being noted twice, and it works only with a member function as the slot, not
    // with a lambda.
    connect(SandboxMarketClock::of(this), &SandboxMarketClock::dayRolled, this,
            &SandboxBroker::noteDayRolled, Qt::UniqueConnection);
    // The array is indexed by the channel's numeric value, so its order must follow the
    // SandboxChannel enumerators. A port of 0 lets the system choose one, which listen() then
    // reads back.
    const std::array<quint16, 3> wanted = {ports.platform, ports.quote, ports.push};
    for (const SandboxChannel channel : kSandboxChannels) {
        // If one port cannot be opened, stop() closes those already open, so a failed start leaves
        // no channel listening. The error text is filled in by listen().
        if (!listen(channel, wanted[static_cast<int>(channel)], error)) {
            stop();
            return false;
        }
    }
    if (ports.withHttp) {
        m_http = new SandboxHttpServer(this);
        // The callbacks given to the HTTP server hold a guarded pointer, so a call that comes
        // after the broker is gone falls back to an empty list or the platform clock.
        QPointer<SandboxBroker> self(this);
        m_http->appRoutes().setServerListProvider(
            [self] { return self ? self->serverList() : QJsonObject(); });
        // The server time the client reads is the market clock's.
        m_http->appRoutes().setClock([self] {
            return self ? SandboxMarketClock::of(self.data())->currentMSecsSinceEpoch()
                        : QZClock::shared()->currentMSecsSinceEpoch();
        });
        if (!m_http->listen(m_host, ports.http, error)) {
            stop();
            return false;
        }
    }
    // Must be set before armPushTimer() below, which does nothing while the broker is not started.
    m_started = true;
    // The order of the installs matters where one service extends or wraps another's handler: the
    // later one has to find the earlier handler in place. Keep the orders noted below when adding
    // a service.
    SandboxReferenceData::install(this);
    SandboxWatchlist::install(this);
    SandboxWarrantUnderlying::install(this);
    SandboxWarrantScreen::install(this);
    SandboxMembers::install(this);
    SandboxMarketStatus::install(this);
    SandboxTimeShare::install(this);
    SandboxHKBoards::install(this);
    SandboxHKSections::install(this);
    SandboxUSAShareLists::install(this);
    SandboxAHList::install(this);
    // After the sections: it widens their constituents answer (10019).
    SandboxIndexStockLists::install(this);
    SandboxPrePostMinutes::install(this);
    SandboxChartHistory::install(this);
    SandboxDayMinutes::install(this);
    SandboxInfoMines::install(this);
    SandboxOrderBook::install(this);
    SandboxTapePushes::install(this);
    SandboxTicks::install(this);
    SandboxBrokerQueue::install(this);
    // After the time-share service: its basic data gains the trading flags.
    SandboxStockDetail::install(this);
    SandboxIndexDistribution::install(this);
    SandboxCrossListings::install(this);
    SandboxFundFlow::install(this);
    SandboxHotTiles::install(this);
    SandboxLeadBlocks::install(this);
    SandboxStockNews::install(this);
    SandboxStockPicker::install(this);
    // Last: it wraps the list handlers installed above.
    SandboxHotMarketLists::install(this);
    SandboxHotRankings::install(this);
    armPushTimer();
    qCInfo(lcSandbox, "listening on %s: platform %u quote %u push %u http %u",
           qPrintable(m_host.toString()), platformPort(), quotePort(), pushPort(), httpPort());
    return true;
}

void SandboxBroker::stop()
{
    // The timer goes first, so no push round starts while the channels are being taken down.
    if (m_pushTimer) {
        m_pushTimer->invalidate();
        m_pushTimer.reset();
    }
    for (const SandboxChannel channel : kSandboxChannels) {
        Server &s = server(channel);
        // Connections close before their listener is deleted, because a socket handed out by a
        // QTcpServer is by default its child and would be deleted along with it.
        disconnectClients(channel);
        if (s.listener) {
            s.listener->close();
            delete s.listener;
            s.listener = nullptr;
        }
        // A channel closed by closeListener() has no open listener but still holds its port
        // through this socket.
        releasePortHold(s);
        // A port of 0 marks the channel as not started, and reopenListener() refuses it.
        s.port = 0;
    }
    if (m_http) {
        m_http->close();
        delete m_http;
        m_http = nullptr;
    }
    m_started = false;
}

bool SandboxBroker::listen(SandboxChannel channel, quint16 port, QString *error)
{
    Server &s = server(channel);
    // A listener closed by closeListener() is kept and used again here. Connecting only on
    // creation keeps acceptPending() from being called twice for each new client after a
    // reopening.
    if (!s.listener) {
        s.listener = new QTcpServer(this);
        connect(s.listener, &QTcpServer::newConnection, this,
                [this, channel] { acceptPending(channel); });
    }
    if (!s.listener->listen(m_host, port)) {
        if (error) {
            *error = QStringLiteral("%1 server cannot listen on %2:%3: %4")
                         .arg(sandboxChannelName(channel), m_host.toString())
                         .arg(port)
                         .arg(s.listener->errorString());
        }
        return false;
    }
    // Stores the port really bound, which differs from the argument when that was 0. Reopening
    // asks for this number, so clients find the channel where it was.
    s.port = s.listener->serverPort();
    return true;
}

void SandboxBroker::acceptPending(SandboxChannel channel)
{
    Server &s = server(channel);
    // One signal may stand for several waiting clients, so the loop runs until the queue is empty.
    while (s.listener && s.listener->hasPendingConnections()) {
        QTcpSocket *socket = s.listener->nextPendingConnection();
        if (!socket)
            break;
        // The counter is shared by the three channels, so an id names one connection across the
        // whole broker.
        const quint64 id = m_nextConnectionId++;
        auto *connection = new SandboxConnection(this, channel, socket, id, this);
        connect(connection, &SandboxConnection::closed, this,
                [this, channel](SandboxConnection *c) { forgetConnection(channel, c); });
        // The connection enters the list before it can be closed below: forgetConnection() ignores
        // one that is not listed, and would then neither delete it nor announce its end.
        s.connections.append(connection);
        ++s.accepted;
        Q_EMIT clientConnected(channel, id);
        // A client may have hung up before we saw it.
        if (socket->state() != QAbstractSocket::ConnectedState)
            connection->close();
    }
}

void SandboxBroker::forgetConnection(SandboxChannel channel, SandboxConnection *connection)
{
    Server &s = server(channel);
    const qsizetype before = s.connections.size();
    // Entries whose connection has already been destroyed are swept out in the same pass.
    s.connections.removeIf([connection](const QPointer<SandboxConnection> &c) {
        return c.isNull() || c == connection;
    });
    // Nothing removed means this connection was forgotten before, so it is not deleted or
    // announced a second time.
    if (s.connections.size() == before)
        return;
    const quint64 id = connection->id();
    // The call comes from the connection's own closed signal, so deleting it at once would destroy
    // an object whose code is still running.
    connection->deleteLater();
    Q_EMIT clientDisconnected(channel, id);
}

quint16 SandboxBroker::port(SandboxChannel channel) const
{
    return server(channel).port;
}

quint16 SandboxBroker::httpPort() const
{
    return m_http ? m_http->port() : 0;
}

SandboxHttpServer *SandboxBroker::httpServer() const
{
    return m_http;
}

SandboxMarket &SandboxBroker::market()
{
    return *m_market;
}

const SandboxMarket &SandboxBroker::market() const
{
    return *m_market;
}

// --- server list -------------------------------------------------------------

QJsonObject SandboxBroker::serverListDocument(const QString &host,
                                              const QList<quint16> &platformPorts,
                                              const QList<quint16> &quotePorts,
                                              const QList<quint16> &pushPorts)
{
    return QJsonObject{
        {QStringLiteral("platform"),
         sandboxBrokerSection(host, platformPorts, QStringLiteral("沙盒交易"),
                              QStringLiteral("沙盒交易"))},
        {QStringLiteral("hq"), sandboxBrokerSection(host, quotePorts, QStringLiteral("沙盒行情"),
                                                    QStringLiteral("沙盒行情"))},
        {QStringLiteral("pcHqPush"),
         sandboxBrokerSection(host, pushPorts, QStringLiteral("沙盒推送"),
                              QStringLiteral("沙盒推送"))},
    };
}

QJsonObject SandboxBroker::ownServerList() const
{
    // A suspended channel keeps its port number, so the list still names the port on which the
    // channel will come back.
    return serverListDocument(m_host.toString(), {platformPort()}, {quotePort()}, {pushPort()});
}

QJsonObject SandboxBroker::serverList() const
{
    // The flag, not the content, decides, so even an empty document can be set in place of the
    // broker's own.
    return m_serverListSet ? m_serverList : ownServerList();
}

void SandboxBroker::setServerList(const QJsonObject &document)
{
    m_serverList = document;
    m_serverListSet = true;
    Q_EMIT serverListChanged();
}

int SandboxBroker::swapServerList(const QJsonObject &document, SandboxChannel announceOn)
{
    // The new document is in place before the push goes out, so a client that asks for the list on
    // receiving it gets the new servers. The result counts the connections told.
    setServerList(document);
    SocketServerIpChangedNotify changed;
    changed.set_servertype(static_cast<int>(announceOn));
    return sendPush(announceOn, SandboxPushBuilder::kServerListChangedPush, changed);
}

// --- fault switches ----------------------------------------------------------

SandboxFaults SandboxBroker::faults(SandboxChannel channel) const
{
    return server(channel).faults;
}

void SandboxBroker::setFaults(SandboxChannel channel, const SandboxFaults &faults)
{
    // Replaces all switches of the channel at once, including a response code still waiting for
    // the next request.
    server(channel).faults = faults;
}

void SandboxBroker::setInitAnswered(SandboxChannel channel, bool answered)
{
    server(channel).faults.answerInit = answered;
}

void SandboxBroker::setInitDelay(SandboxChannel channel, qint64 delayMs)
{
    server(channel).faults.initDelayMs = std::max<qint64>(0, delayMs);
}

void SandboxBroker::setInitResponseCode(SandboxChannel channel, qint32 code)
{
    server(channel).faults.initResponseCode = code;
}

void SandboxBroker::answerNextRequestWithCode(SandboxChannel channel, qint32 code)
{
    server(channel).faults.nextRequestCode = code;
}

void SandboxBroker::setHeartbeatsAnswered(SandboxChannel channel, bool answered)
{
    server(channel).faults.answerHeartbeats = answered;
}

std::optional<qint32> SandboxBroker::takeNextRequestCode(SandboxChannel channel)
{
    // Swapping with an empty value reads and clears the switch in one step. After
    // answerNextRequestWithCode(channel, 500) the first call returns 500 and the second returns
    // nothing.
    std::optional<qint32> code;
    std::swap(code, server(channel).faults.nextRequestCode);
    return code;
}

int SandboxBroker::sendOverlongHeader(SandboxChannel channel)
{
    // An answer announcing one byte more than a receiver accepts.
    QByteArray bytes = QZFrameCodec::protocBufHeaderDataForProtocol(
        QZFrameCodec::kProtocolPB, QZFrameCodec::kAnswerType, 0, QZFrameHeader::kMaxBodyLength + 1);
    // Only 16 bytes follow the header, far fewer than it announces, so a receiver has to judge the
    // frame by its header and not wait for the body.
    bytes.append(QByteArray(16, '\x5A'));
    int sent = 0;
    // Unlike sendPush(), this also reaches connections that have not been initialised.
    for (SandboxConnection *c : connections(channel)) {
        c->writeFrame(bytes);
        ++sent;
    }
    return sent;
}

void SandboxBroker::closeListener(SandboxChannel channel)
{
    Server &s = server(channel);
    // The check keeps a second call from replacing the socket that already holds the port. Closing
    // the listener before the clients means one that redials at once is turned away.
    if (s.listener && s.listener->isListening()) {
        s.listener->close();
        // The port is held until reopenListener. Its closed connections'
        // TIME_WAIT would refuse a bind that does not reuse the address; a
        // socket bound so still keeps other servers' chosen ports off it.
        s.portHold = new QTcpSocket(this);
        s.portHold->bind(m_host, s.port, QAbstractSocket::ReuseAddressHint);
    }
    // Runs even if the listener was already closed, so no client stays connected either way.
    disconnectClients(channel);
}

void SandboxBroker::releasePortHold(Server &s)
{
    delete s.portHold;
    s.portHold = nullptr;
}

bool SandboxBroker::reopenListener(SandboxChannel channel, QString *error)
{
    Server &s = server(channel);
    // A port of 0 means there is none to return to, as after a stop.
    if (!m_started || s.port == 0) {
        if (error)
            *error = QStringLiteral("the broker is not started");
        return false;
    }
    // An open channel counts as success, so resume() can be called again after a partial failure.
    if (s.listener && s.listener->isListening())
        return true;
    // The holding socket occupies the very port that is wanted, so it must go before the listener
    // binds. If listening fails, the port number is kept and a later call can try again.
    releasePortHold(s);
    return listen(channel, s.port, error);
}

void SandboxBroker::suspend()
{
    // Only the three TCP channels close. The HTTP server and the push timer go on, so the market
    // keeps moving while clients are shut out.
    for (SandboxChannel channel :
         {SandboxChannel::Platform, SandboxChannel::Quote, SandboxChannel::QuotePush})
        closeListener(channel);
}

bool SandboxBroker::resume(QString *error)
{
    for (SandboxChannel channel :
         {SandboxChannel::Platform, SandboxChannel::Quote, SandboxChannel::QuotePush}) {
        // Stops at the first channel that fails and leaves the ones before it open.
        if (!reopenListener(channel, error))
            return false;
    }
    return true;
}

bool SandboxBroker::isListening(SandboxChannel channel) const
{
    const Server &s = server(channel);
    return s.listener && s.listener->isListening();
}

int SandboxBroker::disconnectClients(SandboxChannel channel)
{
    // Works on a copy of the list, because closing a connection can lead to forgetConnection(),
    // which removes entries from the channel's own list.
    const QList<SandboxConnection *> open = connections(channel);
    for (SandboxConnection *c : open)
        c->close();
    return int(open.size());
}

void SandboxBroker::resetFaults()
{
    for (Server &s : m_servers)
        s.faults = SandboxFaults();
}

// --- records -------------------------------------------------------------------

QList<SandboxConnection *> SandboxBroker::connections(SandboxChannel channel) const
{
    QList<SandboxConnection *> result;
    // Skips destroyed entries and connections that are closed but not yet forgotten, so the
    // callers can use each pointer returned without a null check.
    for (const QPointer<SandboxConnection> &c : server(channel).connections) {
        if (c && c->isOpen())
            result.append(c.data());
    }
    return result;
}

int SandboxBroker::connectionCount(SandboxChannel channel) const
{
    return int(connections(channel).size());
}

int SandboxBroker::initialisedConnectionCount(SandboxChannel channel) const
{
    const QList<SandboxConnection *> open = connections(channel);
    return int(std::count_if(open.cbegin(), open.cend(),
                             [](const SandboxConnection *c) { return c->isInitialised(); }));
}

QList<SandboxSubscription> SandboxBroker::subscriptions(SandboxChannel channel) const
{
    QList<SandboxSubscription> all;
    for (const SandboxConnection *c : connections(channel))
        all.append(c->subscriptions());
    // Several clients may hold the same subscription. Sorting brings equal ones together, which
    // std::unique needs, as it drops only neighbouring duplicates.
    std::sort(all.begin(), all.end());
    all.erase(std::unique(all.begin(), all.end()), all.end());
    return all;
}

QList<SandboxRequestRecord> SandboxBroker::requests(SandboxChannel channel) const
{
    return server(channel).requests;
}

QList<SandboxRequestRecord> SandboxBroker::requests(SandboxChannel channel,
                                                    qint32 requestMsgType) const
{
    QList<SandboxRequestRecord> result;
    for (const SandboxRequestRecord &r : server(channel).requests) {
        if (r.requestMsgType == requestMsgType)
            result.append(r);
    }
    return result;
}

int SandboxBroker::heartbeatCount(SandboxChannel channel) const
{
    return server(channel).heartbeats;
}

int SandboxBroker::acceptedCount(SandboxChannel channel) const
{
    return server(channel).accepted;
}

void SandboxBroker::clearRecords()
{
    for (Server &s : m_servers) {
        // Cleared requests stay counted, so serials go on rising: after three requests (serials 0
        // to 2) and a clear, the next one gets 3 + 1 - 1 = 3.
        s.clearedRequests += int(s.requests.size());
        s.requests.clear();
        s.heartbeats = 0;
        s.accepted = 0;
    }
}

int SandboxBroker::recordRequest(const SandboxRequestRecord &record)
{
    Server &s = server(record.channel);
    // A long-running sandbox must not keep every request it ever saw.
    if (s.requests.size() >= kKeptRequests) {
        s.requests.removeFirst();
        // Counting the dropped request keeps the serials of the remaining ones right, although
        // each has moved down one place.
        ++s.clearedRequests;
    }
    s.requests.append(record);
    // Taken before the signal, since a slot may clear the records or cause new ones.
    const int serial = s.clearedRequests + int(s.requests.size()) - 1;
    Q_EMIT requestReceived(record);
    return serial;
}

void SandboxBroker::setRecordedResponseCode(SandboxChannel channel, int serial, qint32 code)
{
    Server &s = server(channel);
    // Turns the serial back into a position. With five requests dropped, serial 7 is at index 2,
    // while serial 4 gives -1: that request is gone and its code is ignored.
    const int index = serial - s.clearedRequests;
    if (index >= 0 && index < s.requests.size())
        s.requests[index].responseCode = code;
}

void SandboxBroker::recordHeartbeat(SandboxChannel channel, quint64 connectionId)
{
    ++server(channel).heartbeats;
    Q_EMIT heartbeatReceived(channel, connectionId);
}

// --- pushes --------------------------------------------------------------------

void SandboxBroker::setPushInterval(qint64 intervalMs)
{
    m_pushIntervalMs = std::max<qint64>(0, intervalMs);
    // An interval of 0 turns the timer off and leaves the market's last step interval as it was,
    // so pushNow() still moves the market by a usable step.
    if (m_pushIntervalMs > 0)
        m_market->setStepInterval(m_pushIntervalMs);
    armPushTimer();
}

void SandboxBroker::armPushTimer()
{
    // The old timer is always dropped first, so a changed interval does not leave two timers
    // running rounds side by side.
    if (m_pushTimer) {
        m_pushTimer->invalidate();
        m_pushTimer.reset();
    }
    // An interval set before the start is only stored; start() calls this again and the timer then
    // picks it up.
    if (!m_started || m_pushIntervalMs <= 0)
        return;
    QPointer<SandboxBroker> self(this);
    m_pushTimer = QZScheduler::shared()->scheduleTimer(m_pushIntervalMs, true, [self] {
        if (self)
            self->pushRound();
    });
}

void SandboxBroker::pushNow()
{
    pushRound();
}

// One round of the sandbox, run by the timer or by pushNow(). The order carries the meaning: the
// day and the phases are settled, the market steps, orders, conditions and alerts react to the new
// prices, and only then do the quotes go out, so a client sees no quote ahead of its effects in
// the same round.
void SandboxBroker::pushRound()
{
    // A market that passed into a new trading day puts the old one away
    // first. A market moves only in its trading hours, so the lists, the
    // snapshot and the day tape of a closed market agree.
    SandboxMarketClock *clock = SandboxMarketClock::of(this);
    // Comes before the step, so no price of the new day is recorded under the old one.
    clock->rollDays();
    const qint64 now = clock->currentMSecsSinceEpoch();
    SandboxDayTape *tape = SandboxDayTape::of(this);
    // The step's own moment, which a restart takes it at again.
    const qint64 at = tape ? tape->nextStepAt(*m_market, now, clock->runsTheSession()) : now;
    using Clock = SandboxMarketClock;
    // Each market's phase by its digit's place (1 Hong Kong, 2 US, 3 the A shares).
    const std::array<Clock::Phase, 3> phases{Clock::phaseAt(Clock::Market::HongKong, at),
                                             Clock::phaseAt(Clock::Market::US, at),
                                             Clock::phaseAt(Clock::Market::AShare, at)};
    // Set before the step, which reads it to decide which markets move. Phases are judged at the
    // step's own moment, not at the time of the round, as the two can differ.
    for (int digit = 1; digit <= 3; ++digit)
        m_market->setTrading(digit, phases[std::size_t(digit - 1)] == Clock::Phase::Trading);
    tellPhaseChanges(phases);
    m_market->step();
    // The fills and alerts of the round are kept in one transaction.
    SandboxStore::Batch batch(SandboxStore::of(this));
    // Open orders meet the moved book before the quotes go out.
    if (SandboxOrderMatching *matching = SandboxOrderMatching::of(this))
        matching->matchStep();
    // Waiting condition orders meet the moved prices; a placed one fills from the next step.
    if (SandboxCondOrders *conditions = SandboxCondOrders::of(this))
        conditions->checkStep();
    // Recorded after the step, so the tape takes the moved prices; the time-share data is folded
    // from the tape and therefore follows it.
    if (tape) {
        tape->recordStep(*m_market, at);
        SandboxTimeShare::foldStep(*m_market, *tape);
    }
    // Price alerts the moved prices meet go to their members.
    if (SandboxStockReminds *reminds = SandboxStockReminds::of(this))
        reminds->checkPrices(*m_market, now);
    // The round's changes are closed off before the network writes begin, so the transaction does
    // not span them.
    batch.finish();
    // Each security's frames are encoded once per round and shared by every
    // connection that subscribed it.
    QMap<std::pair<QString, QString>, QByteArray> encoded;
    for (SandboxConnection *c : connections(SandboxChannel::QuotePush)) {
        // A connection that has not finished its initialisation gets no quotes, even if it is
        // open.
        if (!c->isInitialised())
            continue;
        QByteArray bytes;
        for (const SandboxSubscription &sub : c->subscriptions()) {
            const std::pair<QString, QString> key(sub.topic, sub.securityCode);
            auto it = encoded.find(key);
            // If three connections subscribe the same topic and code, pushFrames() runs once and
            // all three receive identical bytes, notify ids included.
            if (it == encoded.end())
                it = encoded.insert(key, pushFrames(sub));
            bytes.append(*it);
        }
        // All frames of a connection leave in one write, and one with nothing to report gets no
        // write at all.
        if (!bytes.isEmpty())
            c->writeFrame(bytes);
    }
}

void SandboxBroker::tellPhaseChanges(const std::array<SandboxMarketClock::Phase, 3> &phases)
{
    // On the first round there is no earlier value, so this is false and the phases are only
    // stored.
    const bool changed = m_phases && *m_phases != phases;
    // A market's new day (New York's at 04:00 there, before its pre-market,
    // with no change of phase) is a new start of its quotes as well: pages
    // left open ask again for the previous close, the day's chart and ticks.
    // Nothing is told before the first round, as for the phases.
    const bool rolled = std::exchange(m_dayRolled, false) && m_phases;
    m_phases = phases;
    // A phase change and a new day in the same round lead to a single push. It carries no data: it
    // only tells clients to query again.
    if (changed || rolled)
        sendPush(SandboxChannel::QuotePush, ToQueryBasicMsgType, google::protobuf::Empty());
}

QByteArray SandboxBroker::pushFrames(const SandboxSubscription &subscription)
{
    QByteArray frames;
    const qint64 now = SandboxMarketClock::of(this)->currentMSecsSinceEpoch();
    // Each call takes a new notify id, even when the encoding fails and no frame is added, so ids
    // may have gaps.
    auto add = [this, &frames, now](qint32 number, const google::protobuf::Message &payload) {
        if (const std::optional<QByteArray> frame =
                SandboxPushBuilder::encodePush(number, m_nextNotifyId++, payload, now))
            frames.append(*frame);
    };
    const QString &code = subscription.securityCode;
    // A registered topic comes before the built-in ones: pushes set for "14" replace the ticker
    // below, they do not add to it.
    if (const TopicPushes pushes = m_topicPushes.value(subscription.topic)) {
        pushes(subscription, add);
    } else if (subscription.topic == QLatin1String("11")) {
        if (const auto n = SandboxPushBuilder::statistics(*m_market, code))
            add(SandboxPushBuilder::kStatisticsPush, *n);
    } else if (subscription.topic == QLatin1String("14")) {
        if (const auto n = SandboxPushBuilder::ticker(*m_market, code))
            add(SandboxPushBuilder::kTradeTickerPush, *n);
    } else if (subscription.topic == QLatin1String("16")) {
        // The broker queue and the order book can yield several messages for one security, each in
        // its own frame, while the statistics and the ticker yield one at most.
        for (const BrokerQueueNotify &n : SandboxPushBuilder::brokerQueue(*m_market, code))
            add(SandboxPushBuilder::kBrokerQueuePush, n);
    } else if (subscription.topic == QLatin1String("17")) {
        for (const OrderBookFullNotify &n : SandboxPushBuilder::orderBook(*m_market, code))
            add(SandboxPushBuilder::kOrderBookFullPush, n);
    }
    // Empty for an unknown topic or a security without data, and the round then sends nothing for
    // it.
    return frames;
}

int SandboxBroker::sendPush(SandboxChannel channel, qint32 notifyMsgType,
                            const google::protobuf::Message &payload)
{
    // Encoded once for the whole channel, so each receiver gets the same notify id and time.
    const std::optional<QByteArray> frame =
        SandboxPushBuilder::encodePush(notifyMsgType, m_nextNotifyId++, payload,
                                       SandboxMarketClock::of(this)->currentMSecsSinceEpoch());
    // The result is 0 both when the payload cannot be encoded and when no initialised connection
    // is there to receive it.
    if (!frame)
        return 0;
    int sent = 0;
    for (SandboxConnection *c : connections(channel)) {
        if (!c->isInitialised())
            continue;
        c->writeFrame(*frame);
        ++sent;
    }
    return sent;
}

// --- handlers ------------------------------------------------------------------

void SandboxBroker::setRequestHandler(SandboxChannel channel, qint32 requestMsgType,
                                      RequestHandler handler)
{
    // One handler per message type: a new one replaces the old, and an empty one removes it.
    if (handler)
        server(channel).handlers.insert(requestMsgType, std::move(handler));
    else
        server(channel).handlers.remove(requestMsgType);
}

void SandboxBroker::setTopicPushes(const QString &topic, TopicPushes pushes)
{
    // Removing the pushes of "11", "14", "16" or "17" brings the built-in frames of that topic
    // back.
    if (pushes)
        m_topicPushes.insert(topic, std::move(pushes));
    else
        m_topicPushes.remove(topic);
}

void SandboxBroker::setSubscriptionGate(const QString &topic, SubscriptionGate gate)
{
    if (gate)
        m_gates.insert(topic, std::move(gate));
    else
        m_gates.remove(topic);
}

SandboxBroker::RequestHandler SandboxBroker::requestHandler(SandboxChannel channel,
                                                            qint32 requestMsgType) const
{
    // Gives a copy, or an empty function if none is set. A service can take the current handler,
    // keep it inside its own and install that in its place, so check it before calling.
    return server(channel).handlers.value(requestMsgType);
}
