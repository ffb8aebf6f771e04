#pragma once

#include "protocol/QZSocketNotificationNames.h"
#include "protocol/QZSocketNotifyCenter.h"
#include "protocol/wire/QZSocketPayloads.h"

#include <google/protobuf/any.pb.h>

#include <QObject>

#include <functional>
#include <memory>
#include <type_traits>
#include <utility>

enum NotifyMsgType : int;

namespace qz {

// Pushes as typed messages.
//
//   qz::Push::observe<StatisticsNotify>(this, StatisticsMsgType,
//                                       [this](const StatisticsNotify &push) { ... });
//
// Each post of a push is unpacked once, whatever the number of observers,
// and every observer reads the same message. A payload that is not the
// named message is logged once per post and reaches no observer. The
// registration keeps the rule of the socket notification centre: one per
// owner and push number, the first one wins. It is released when the owner
// is destroyed. Main thread only.
class Push
{
public:
    Push() = delete;

    template <class Message, class Handler>
    static void observe(QObject *owner, NotifyMsgType notifyMsgType, Handler handler)
    {
        static_assert(std::is_base_of_v<google::protobuf::Message, Message>,
                      "the push is a generated message");
        static_assert(std::is_invocable_v<Handler &, const Message &>,
                      "the handler takes (const Message &)");
        QZSocketNotifyCenter::defaultCenter()->addObserver(
            owner,
            [handler = std::move(handler)](const QZNotification &notification) mutable {
                if (const std::shared_ptr<const Message> message =
                        unpacked<Message>(QZSocketPayloads::payload(notification.object)))
                    handler(*message);
            },
            QZSocketNotificationNames::push(int(notifyMsgType)));
    }

    // A push whose payload nobody reads (the local push 1 after the quote
    // connection's initialisation, the Level-2 withdrawal ...).
    static void observe(QObject *owner, NotifyMsgType notifyMsgType, std::function<void()> handler);

    static void stopObserving(QObject *owner, NotifyMsgType notifyMsgType);

    // Payloads unpacked so far, for tests.
    static quint64 unpackCount();

private:
    // The message of the latest post of Message's pushes, unpacked on its
    // first read; null when the post has no payload or another one.
    template <class Message>
    static std::shared_ptr<const Message>
    unpacked(const std::shared_ptr<const google::protobuf::Any> &payload)
    {
        struct Latest
        {
            // Held, so that a later payload cannot take its address.
            std::shared_ptr<const google::protobuf::Any> payload;
            std::shared_ptr<const Message> message;
        };
        static Latest latest;
        if (!payload)
            return nullptr;
        if (latest.payload != payload) {
            auto message = std::make_shared<Message>();
            const bool read = unpack(*payload, *message);
            latest.payload = payload;
            latest.message = read ? std::move(message) : nullptr;
        }
        return latest.message;
    }

    static bool unpack(const google::protobuf::Any &payload, google::protobuf::Message &message);
};

} // namespace qz
