#pragma once

#include "protocol/QZSocketManager.h"
#include "protocol/RequestFailure.h"

#include <google/protobuf/any.pb.h>
#include <google/protobuf/empty.pb.h>

#include <QObject>
#include <QString>
#include <QVariant>

#include <functional>
#include <type_traits>
#include <utility>

namespace qz {

// The one way the client asks a server something and gets the answer.
//
//   qz::Request::send<HqPublicQueryTradeDateResponse>(
//       this, qz::Request::Connection::Quote, HqPublicQueryTradeDateRequestMsgType, &message,
//       [this](const HqPublicQueryTradeDateResponse &answer) { ... },
//       {.onFailure = [this](const qz::RequestFailure &failure) { ... }});
//
// The path observes the answer notification of the connection and request
// number, sends the message under an identifier made for this request,
// takes only the answer carrying that identifier, tests its code and
// unpacks its payload as the named answer message, then forgets the
// request. Exactly one of the handlers runs, once, on the main thread:
// onAnswer with the message, or onFailure (when given) with why there is
// none. Every failure is logged once.
//
// An answer without a payload reads as the answer message with every field
// at its default; a payload of another type is Unreadable. Name
// google::protobuf::Empty as the answer when only the code matters.
//
// Everything registered for an owner goes when the owner QObject is
// destroyed: pending requests are dropped (neither handler runs), their
// observers removed and their time-outs cancelled. Destroying the owner is
// how a screen cancels.
//
// Channels: a screen that asks again (another stock, page, period, tab)
// names a channel. A new request on an owner's channel supersedes the one
// pending there, whose handlers then never run, so a late answer to the
// older request is dropped. The channel's context (the stock, period,
// offset ... the request was for) is handed back to an onAnswer that takes
// a second parameter, so the screen can check it still shows that.
//
// Main thread only.
class Request
{
public:
    using Connection = QZSocketManager::SocketKind;

    static constexpr qint64 kDefaultTimeoutMs = 15000;

    struct Options
    {
        // Optional; failures are logged either way.
        std::function<void(const RequestFailure &)> onFailure;
        // Empty: the request supersedes nothing.
        QString channel;
        // Handed back with the answer.
        QVariant context;
        // Scheduler time; 0 or less waits for ever.
        qint64 timeoutMs = kDefaultTimeoutMs;
        // Whose identifier the request carries, when not the owner's (an
        // object that asks on behalf of another).
        const void *identifierOwner = nullptr;
        // The program's manager when null.
        QZSocketManager *sockets = nullptr;
        // False: a request that cannot go at once (its connection down or
        // coming up) fails NotSent at once instead of waiting for the
        // connection; an order must never leave later than it was confirmed.
        bool waitsForConnection = true;
    };

    Request() = delete;

    // Answer is the generated answer message; onAnswer takes
    // (const Answer &) or (const Answer &, const QVariant &context).
    // message may be null for a request without a payload. A request made
    // while the manager brings its connections up (buildSocketConnect) but
    // before this one's initialisation answer waits for that answer
    // (QZSocketManager::setInited) and goes then, its time-out running
    // meanwhile; any other failure to send reaches onFailure before send
    // returns. A request that went out on a connection that then closes
    // fails TimedOut at once: no answer can come on another connection.
    template <class Answer, class Handler>
    static void send(QObject *owner, Connection connection, RequestMsgType requestMsgType,
                     const google::protobuf::Message *message, Handler onAnswer, Options options)
    {
        static_assert(std::is_base_of_v<google::protobuf::Message, Answer>,
                      "the answer is a generated message");
        constexpr bool withContext = std::is_invocable_v<Handler &, const Answer &, const QVariant &>;
        static_assert(withContext || std::is_invocable_v<Handler &, const Answer &>,
                      "onAnswer takes (const Answer &) or (const Answer &, const QVariant &)");
        Reader reader = [handler = std::move(onAnswer)](const google::protobuf::Any &payload,
                                                        const QVariant &context) mutable {
            Answer answer;
            if (!unpack(payload, answer))
                return false;
            if constexpr (withContext)
                handler(std::as_const(answer), context);
            else
                handler(std::as_const(answer));
            return true;
        };
        sendReading(owner, connection, requestMsgType, message, std::move(reader),
                    std::move(options));
    }

    // Without options. An overload, not a default argument: clang refuses a
    // default built from Options' member initializers inside this class.
    template <class Answer, class Handler>
    static void send(QObject *owner, Connection connection, RequestMsgType requestMsgType,
                     const google::protobuf::Message *message, Handler onAnswer)
    {
        send<Answer>(owner, connection, requestMsgType, message, std::move(onAnswer), Options());
    }

    // Every answer to requestMsgType on the connection, whoever asked (the
    // shell's view of the initialisation answers). Registered once per owner
    // and connection and number; released with the owner.
    static void observeAnswers(QObject *owner, Connection connection, RequestMsgType requestMsgType,
                               std::function<void(const PBResponse &)> handler);

    // The responseMsg of the answer whose onAnswer runs now, as sender() is
    // the sender of the slot that runs: a refusal told by a flag in the
    // answer (success NO) keeps its reason there. Empty outside onAnswer.
    static QString answerMessage();
    // Requests of the owner still waiting for their answer.
    static int pendingCount(const QObject *owner);
    // Whether the channel of the owner has a request waiting.
    static bool isPending(const QObject *owner, const QString &channel);

private:
    using Reader = std::function<bool(const google::protobuf::Any &, const QVariant &)>;

    static bool unpack(const google::protobuf::Any &payload, google::protobuf::Message &answer);
    static void sendReading(QObject *owner, Connection connection, RequestMsgType requestMsgType,
                            const google::protobuf::Message *message, Reader reader,
                            Options options);
};

} // namespace qz
