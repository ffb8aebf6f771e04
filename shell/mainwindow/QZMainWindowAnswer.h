#pragma once

#include "protocol/wire/QZSocketPayloads.h"

#include <google/protobuf/message.h>

#include <memory>
#include <optional>

class PBResponse;
class QObject;
class QZSocketManager;
struct QZNotification;

namespace qz {

// The main window's own platform queries, whose answers its callbacks read
// from the connection's answer notifications: sent under an identifier of
// the asker, and taken only when they carry it and the code 0.
class MainWindowAnswer
{
public:
    MainWindowAnswer() = delete;

    // Sends the request without payload on the platform connection; false
    // when it could not go out.
    static bool ask(QZSocketManager *sockets, int requestMsgType, const QObject *asker);
    // The answer when it is the asker's and succeeded, else null.
    static std::shared_ptr<const PBResponse> response(const QZNotification &notification,
                                                      const QObject *asker);
    // Its payload as Message, when response() gives one and it unpacks.
    template <class Message>
    static std::optional<Message> payload(const QZNotification &notification, const QObject *asker)
    {
        const std::shared_ptr<const PBResponse> answer = response(notification, asker);
        if (!answer)
            return std::nullopt;
        Message message;
        if (!unpack(*answer, &message))
            return std::nullopt;
        return message;
    }

private:
    static bool unpack(const PBResponse &answer, google::protobuf::Message *message);
};

} // namespace qz
