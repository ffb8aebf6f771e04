/*
 * Carries a request from its send to its single outcome, held in a heap ticket that is a child of
 * the asking object. sendReading builds the ticket, listens for the answer and sends; it then
 * waits for initialisation, fails, or watches the connection. An answer, a lost connection or a
 * time-out after sending ends in requestFinish, a send that did not happen in requestNotSent. Both
 * empty and delete the ticket before calling a handler, so the pointer is dead once either
 * returns. Deleting a ticket in any other way cancels the request silently.
 */
#include "protocol/Request.h"

#include "common/CommonTools.h"
#include "platform/QZScheduler.h"
#include "platform/QZTimeoutScale.h"
#include "protocol/QZProtocolLog.h"
#include "protocol/QZSocketNotifyCenter.h"
#include "protocol/wire/QZSocketPayloads.h"
#include "protocol/wire/QZFrameCodec.h"

#include "PBEnvelope.pb.h"

#include <QPointer>

#include <memory>
#include <utility>

namespace qz {
namespace {

// Wording for the log lines only; a value not listed gives an empty text.
const char *requestConnectionName(Request::Connection connection)
{
    switch (connection) {
    case Request::Connection::Platform:
        return "platform";
    case Request::Connection::Quote:
        return "quote";
    case Request::Connection::QuotePush:
        return "quote-push";
    }
    return "";
}

const char *requestFailureName(RequestFailure::Kind kind)
{
    switch (kind) {
    case RequestFailure::Kind::NotSent:
        return "not sent";
    case RequestFailure::Kind::Refused:
        return "refused";
    case RequestFailure::Kind::Unreadable:
        return "answered unreadably";
    case RequestFailure::Kind::TimedOut:
        return "timed out";
    }
    return "";
}

// One request waiting for its answer. A child of its owner, so it goes with
// the owner; its time-out goes with it, and the notification centres drop
// its observer when it is destroyed (they may be gone already at exit).
class RequestTicket final : public QObject
{
public:
    RequestTicket(QObject *owner, Request::Connection connection, RequestMsgType requestMsgType)
        : QObject(owner), connection(connection), requestMsgType(requestMsgType)
    {}
    ~RequestTicket() override
    {
        // Null when no time-out was asked for, when the send failed at once, or when the timer has
        // already fired and let go of itself.
        if (timer)
            timer->invalidate();
    }

    Request::Connection connection;
    RequestMsgType requestMsgType;
    QString requestID;
    QString channel;
    QVariant context;
    std::function<bool(const google::protobuf::Any &, const QVariant &)> reader;
    std::function<void(const RequestFailure &)> onFailure;
    std::shared_ptr<QZScheduledTimer> timer;
    // While the connection is not initialised: what goes once it is.
    std::unique_ptr<google::protobuf::Message> waitingMessage;
    // Kept so that the first initialisation, or the time-out, can end the wait.
    QMetaObject::Connection waitingForInit;
    // Waiting for its connection, not sent yet.
    bool waiting = false;
};

void requestFinish(RequestTicket *ticket, const PBResponse *response,
                   const QString &noAnswer = QStringLiteral("no answer"));

// Once the request is out, a close of its connection ends it: the answer
// would have come on that connection.
void requestWatchConnection(QZSocketManager *sockets, RequestTicket *ticket)
{
    // The ticket is the context object, so the connection goes with it and a later close cannot
    // reach a finished request.
    QObject::connect(sockets, &QZSocketManager::connectionLost, ticket,
                     [ticket](QZSocketManager::SocketKind kind) {
                         if (kind == ticket->connection)
                             requestFinish(ticket, nullptr,
                                           QStringLiteral("connection closed before the answer"));
                     });
}

void requestFail(Request::Connection connection, RequestMsgType requestMsgType,
                 const std::function<void(const RequestFailure &)> &onFailure,
                 RequestFailure failure)
{
    // A request that was not sent is logged as information, the other kinds as warnings.
    if (failure.kind == RequestFailure::Kind::NotSent)
        qCInfo(lcProtocol, "request %d on the %s connection not sent: %s", int(requestMsgType),
               requestConnectionName(connection), qUtf8Printable(failure.message));
    else
        qCWarning(lcProtocol, "request %d on the %s connection %s: %d %s", int(requestMsgType),
                  requestConnectionName(connection), requestFailureName(failure.kind),
                  int(failure.code), qUtf8Printable(failure.message));
    if (onFailure)
        onFailure(failure);
}

// The responseMsg of the answer being read (main thread only).
QString requestAnswerMessage;

// Takes everything the ticket holds and drops it before any handler runs: a
// handler may ask again on the same channel, or destroy the owner.
void requestFinish(RequestTicket *ticket, const PBResponse *response, const QString &noAnswer)
{
    // Copied out because the failure paths below still need them after the ticket is deleted.
    const Request::Connection connection = ticket->connection;
    const RequestMsgType requestMsgType = ticket->requestMsgType;
    auto reader = std::move(ticket->reader);
    auto onFailure = std::move(ticket->onFailure);
    const QVariant context = std::move(ticket->context);
    delete ticket;

    // No response stands for both a time-out and a closed connection; the kind is TimedOut for
    // both and only the noAnswer text tells them apart.
    if (!response) {
        requestFail(connection, requestMsgType, onFailure,
                    {RequestFailure::Kind::TimedOut, 0, noAnswer});
        return;
    }
    // Any code but 0 is a refusal: the reader does not run, and the failure carries the code, the
    // server's message and the serialised payload.
    if (response->responsecode() != 0) {
        requestFail(connection, requestMsgType, onFailure,
                    {RequestFailure::Kind::Refused, response->responsecode(),
                     QString::fromStdString(response->responsemsg()),
                     QByteArray::fromStdString(response->payload().SerializeAsString())});
        return;
    }
    // The previous text is put back after the reader because handlers can nest: if the handler for
    // "A" runs an event loop in which answer "B" is read, answerMessage gives "B" inside and "A"
    // again afterwards. The outermost call restores the empty text.
    const QString outerMessage =
        std::exchange(requestAnswerMessage, QString::fromStdString(response->responsemsg()));
    const bool read = reader(response->payload(), context);
    requestAnswerMessage = outerMessage;
    // The reader returns false only when unpacking failed, before onAnswer was called, so
    // onFailure does not come on top of onAnswer.
    if (!read)
        requestFail(connection, requestMsgType, onFailure,
                    {RequestFailure::Kind::Unreadable, 0,
                     QStringLiteral("payload %1")
                         .arg(QString::fromStdString(response->payload().type_url()))});
}

QZSocketManager::SendResult requestSend(QZSocketManager *sockets, const RequestTicket *ticket,
                                        const google::protobuf::Message *message)
{
    return sockets->sendPbData(sockets->socketFor(ticket->connection), QZFrameCodec::kProtocolPB,
                               QZFrameCodec::kRequestType, ticket->requestMsgType, message,
                               ticket->requestID);
}

void requestNotSent(RequestTicket *ticket, QZSocketManager::SendResult result)
{
    const Request::Connection connection = ticket->connection;
    const RequestMsgType requestMsgType = ticket->requestMsgType;
    // Taken out before the delete, so that the handler runs with the ticket gone and may ask again
    // or destroy the owner.
    const auto onFailure = std::move(ticket->onFailure);
    delete ticket;
    RequestFailure failure{RequestFailure::Kind::NotSent, 0,
                           QString::fromLatin1(QZSocketManager::sendResultText(result))};
    // Set only for these two results, so a handler can tell a missing connection from another
    // reason for not sending.
    failure.connectionDown = result == QZSocketManager::SendResult::NotInitialised ||
                             result == QZSocketManager::SendResult::NotConnected;
    requestFail(connection, requestMsgType, onFailure, failure);
}

// A waiting request's send once its connection is initialised.
void requestSendOrFail(QZSocketManager *sockets, RequestTicket *ticket,
                       const google::protobuf::Message *message)
{
    const QZSocketManager::SendResult sent = requestSend(sockets, ticket, message);
    if (sent != QZSocketManager::SendResult::Sent)
        requestNotSent(ticket, sent);
    else
        requestWatchConnection(sockets, ticket);
}

QList<RequestTicket *> requestTickets(const QObject *owner)
{
    QList<RequestTicket *> tickets;
    if (!owner)
        return tickets;
    // RequestTicket has no Q_OBJECT, so qobject_cast cannot find it and dynamic_cast is used. The
    // result is a separate list, which lets a caller delete tickets while walking it although each
    // delete changes the owner's children. Only direct children are looked at.
    for (QObject *child : owner->children())
        if (auto *ticket = dynamic_cast<RequestTicket *>(child))
            tickets.append(ticket);
    return tickets;
}

} // namespace

// With Empty as the answer the payload is not looked at, whatever it holds. Otherwise UnpackTo
// gives false for a payload of another type or one that does not parse.
bool Request::unpack(const google::protobuf::Any &payload, google::protobuf::Message &answer)
{
    // An answer that carries nothing is the message at its defaults.
    if (answer.GetDescriptor() == google::protobuf::Empty::descriptor()
        || (payload.type_url().empty() && payload.value().empty()))
        return true;
    return payload.UnpackTo(&answer);
}

void Request::sendReading(QObject *owner, Connection connection, RequestMsgType requestMsgType,
                          const google::protobuf::Message *message, Reader reader,
                          Options options)
{
    if (!owner) {
        requestFail(connection, requestMsgType, options.onFailure,
                    {RequestFailure::Kind::NotSent, 0, QStringLiteral("no owner")});
        return;
    }
    // Runs before the new ticket exists, so the new one cannot match itself. The older request is
    // dropped even if the new one then fails to send. An empty channel skips this, so requests
    // without a channel live side by side.
    if (!options.channel.isEmpty()) {
        for (RequestTicket *older : requestTickets(owner))
            if (older->channel == options.channel)
                delete older;
    }

    QZSocketManager *sockets =
        options.sockets ? options.sockets : QZSocketManager::shareSocketManager();
    auto *ticket = new RequestTicket(owner, connection, requestMsgType);
    // Unique per request: two requests of one owner in the same millisecond
    // still tell their answers apart. Ownership reads only the text before
    // the first "_".
    static quint64 serial = 0;
    // The serial is shared by all owners and goes up with each request: if the first part were
    // "P_1", the requests numbered 3 and 4 would carry "P_1__3" and "P_1__4".
    ticket->requestID =
        CommonTools::generalRequestID(options.identifierOwner ? options.identifierOwner : owner)
        + QStringLiteral("__") + QString::number(++serial);
    ticket->channel = options.channel;
    ticket->context = std::move(options.context);
    ticket->reader = std::move(reader);
    ticket->onFailure = std::move(options.onFailure);

    RequestTicket *const observer = ticket;
    // The notification name tells only the connection and the request number, so two pending
    // requests of the same number both see each answer; the identifier decides whose it is.
    QZSocketNotifyCenter::defaultCenter()->addObserver(
        ticket,
        [observer](const QZNotification &notification) {
            // This local shared pointer keeps the response alive while requestFinish deletes the
            // ticket and reads on from it.
            const std::shared_ptr<const PBResponse> response =
                QZSocketPayloads::response(notification.object);
            if (!response || QString::fromStdString(response->requestid()) != observer->requestID)
                return;
            requestFinish(observer, response.get());
        },
        QZSocketManager::answerNotificationName(connection, requestMsgType));

    // NotInitialised is the only result that can wait, and only while the manager has its connect
    // timer and the caller allows it. Any other failure, NotConnected among them, is reported
    // before this call returns.
    const QZSocketManager::SendResult sent = requestSend(sockets, ticket, message);
    if (sent == QZSocketManager::SendResult::NotInitialised && sockets->hasConnectTimer() &&
        options.waitsForConnection) {
        // A screen that asks while the connections are coming up, before
        // the initialisation answer (at sign-in, on a restored page), is
        // answered after it, not dropped. The time-out runs from now.
        if (message) {
            // New makes an empty message of the same concrete type. The copy is needed because the
            // caller's message may be gone when the connection comes up; a null message stays null
            // and is sent as such.
            ticket->waitingMessage.reset(message->New());
            ticket->waitingMessage->CopyFrom(*message);
        }
        QPointer<QZSocketManager> manager(sockets);
        ticket->waiting = true;
        ticket->waitingForInit = QObject::connect(
            sockets, &QZSocketManager::connectionInitialised, ticket,
            [ticket, manager](QZSocketManager::SocketKind kind) {
                // Each connection announces its own initialisation; those of the other kinds leave
                // this request waiting.
                if (kind != ticket->connection || !manager)
                    return;
                // Without this a later initialisation of the same connection would send the
                // request again. Clearing waiting makes a time-out from here on count as TimedOut
                // instead of NotSent.
                QObject::disconnect(ticket->waitingForInit);
                ticket->waiting = false;
                const std::unique_ptr<google::protobuf::Message> waiting =
                    std::move(ticket->waitingMessage);
                requestSendOrFail(manager, ticket, waiting.get());
            });
    } else if (sent != QZSocketManager::SendResult::Sent) {
        // The ticket is deleted here, so the return must come before the timer code below.
        requestNotSent(ticket, sent);
        return;
    } else {
        requestWatchConnection(sockets, ticket);
    }
    // The clock starts now, also for a waiting request: before scaling, with 15000 ms and an
    // initialisation after 4000 ms, 11000 ms are left for the answer.
    if (options.timeoutMs > 0) {
        QPointer<RequestTicket> guard(ticket);
        ticket->timer = QZScheduler::shared()->scheduleTimer(
            QZTimeoutScale::scaled(options.timeoutMs), false, [guard] {
                if (!guard)
                    return;
                // One-shot and firing: nothing left to cancel.
                guard->timer.reset();
                // Never sent: the connection did not come up in time, so the
                // server surely has not taken it.
                if (guard->waiting) {
                    QObject::disconnect(guard->waitingForInit);
                    requestNotSent(guard, QZSocketManager::SendResult::NotInitialised);
                    return;
                }
                requestFinish(guard, nullptr);
            });
    }
}

void Request::observeAnswers(QObject *owner, Connection connection, RequestMsgType requestMsgType,
                             std::function<void(const PBResponse &)> handler)
{
    if (!owner || !handler)
        return;
    // No identifier is compared here, so the handler sees refusals and answers to other objects'
    // requests too. Notifications that hold no response are passed over.
    QZSocketNotifyCenter::defaultCenter()->addObserver(
        owner,
        [handler = std::move(handler)](const QZNotification &notification) {
            if (const auto response = QZSocketPayloads::response(notification.object))
                handler(*response);
        },
        QZSocketManager::answerNotificationName(connection, requestMsgType));
}

QString Request::answerMessage()
{
    return requestAnswerMessage;
}

int Request::pendingCount(const QObject *owner)
{
    // Counts requests sent and those waiting for their connection. A ticket is deleted before its
    // handler runs, so a handler does not find its own request counted.
    return int(requestTickets(owner).size());
}

bool Request::isPending(const QObject *owner, const QString &channel)
{
    // An empty channel matches requests made without one, although such requests do not supersede
    // each other.
    for (const RequestTicket *ticket : requestTickets(owner))
        if (ticket->channel == channel)
            return true;
    return false;
}

} // namespace qz
