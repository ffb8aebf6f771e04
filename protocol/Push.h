#pragma once

#include "platform/QZNotificationCenter.h"
#include "protocol/wire/QZSocketPayloads.h"

#include <google/protobuf/any.pb.h>

#include <QObject>
#include <QString>

#include <functional>
#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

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
        observeName(owner, notifyMsgType,
                    [handler = std::move(handler)](const QZNotification &notification) mutable {
                        Latest<Message> &latest = latestOf<Message>();
                        const Message *message = unpacked<Message>(notification.object);
                        if (!message)
                            return;
                        ++latest.delivering;
                        handler(*message);
                        if (--latest.delivering == 0)
                            latest.retired.clear();
                    });
    }

    // A push whose payload nobody reads (the local push 1 after the quote
    // connection's initialisation, the Level-2 withdrawal ...).
    static void observe(QObject *owner, NotifyMsgType notifyMsgType, std::function<void()> handler);

    // Payloads unpacked so far, for tests.
    static quint64 unpackCount();

private:
    // Registers on the socket notification centre under the push's name.
    static void observeName(QObject *owner, NotifyMsgType notifyMsgType,
                            std::function<void(const QZNotification &)> callback);

    // The latest post of Message's pushes and its message, unpacked on its
    // first read. A message replaced while a handler still reads it (a post
    // made from inside a handler) is retired until no handler runs.
    template <class Message>
    struct Latest
    {
        // Held, so that a later payload cannot take its address.
        std::shared_ptr<const google::protobuf::Any> payload;
        std::unique_ptr<Message> message;
        bool read = false;
        int delivering = 0;
        std::vector<std::unique_ptr<Message>> retired;
    };

    template <class Message>
    static Latest<Message> &latestOf()
    {
        static Latest<Message> latest;
        return latest;
    }

    // Null when the post has no payload or another one.
    template <class Message>
    static const Message *unpacked(const QVariant &object)
    {
        Latest<Message> &latest = latestOf<Message>();
        const google::protobuf::Any *payload = QZSocketPayloads::payloadData(object);
        if (!payload)
            return nullptr;
        if (latest.payload.get() != payload) {
            if (latest.message && latest.delivering > 0)
                latest.retired.push_back(std::move(latest.message));
            if (!latest.message)
                latest.message = std::make_unique<Message>();
            latest.payload = QZSocketPayloads::payload(object);
            latest.read = unpack(*payload, *latest.message);
        }
        return latest.read ? latest.message.get() : nullptr;
    }

    static bool unpack(const google::protobuf::Any &payload, google::protobuf::Message &message);
};

} // namespace qz
