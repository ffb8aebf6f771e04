#pragma once

#include <QString>

#include <functional>

namespace google::protobuf {
class Message;
}

// Where the session's own queries leave for the quote connection. The
// connection layer installs the sender; until then nothing is sent. The
// answer comes back as "KSocketHqPbNotifyNamPrefix_<request type>".
class QZQuoteRequestHook
{
public:
    // payload is null for a request without one.
    using Sender = std::function<void(int requestMsgType, const google::protobuf::Message *payload,
                                      const QString &requestID)>;

    QZQuoteRequestHook() = delete;

    // An empty sender removes the one installed.
    static void setSender(Sender sender);
    static bool hasSender();
    // False when no sender is installed.
    static bool send(int requestMsgType, const google::protobuf::Message *payload,
                     const QString &requestID);
};
