#pragma once

#include <QVariantMap>

#include <memory>

class PBRequest;
class PBResponse;
class PBNotify;
namespace google::protobuf {
class Message;
}

// One decoded frame: its header's protocol and message type, and what the
// body held. The parsed envelope is shared and immutable, so copies are cheap
// and can travel as notification objects.
class QZDecodedFrame
{
public:
    enum class Kind {
        Nothing,   // nothing to route (bad body, unexpected type)
        Heartbeat, // a heartbeat, or its answer; the body is not read
        Request,   // PBRequest (read by the server side)
        Answer,    // PBResponse
        Push,      // PBNotify
        Json,      // older JSON frame, a dictionary
    };

    QZDecodedFrame() = default;

    static QZDecodedFrame heartbeat(quint32 protocolType, quint32 messageType);
    static QZDecodedFrame request(quint32 protocolType, quint32 messageType,
                                  std::shared_ptr<const PBRequest> envelope);
    static QZDecodedFrame answer(quint32 protocolType, quint32 messageType,
                                 std::shared_ptr<const PBResponse> envelope);
    static QZDecodedFrame push(quint32 protocolType, quint32 messageType,
                               std::shared_ptr<const PBNotify> envelope);
    static QZDecodedFrame json(quint32 protocolType, quint32 messageType, QVariantMap dictionary);

    Kind kind() const { return m_kind; }
    bool isNothing() const { return m_kind == Kind::Nothing; }
    quint32 protocolType() const { return m_protocolType; }
    quint32 messageType() const { return m_messageType; }

    // The envelope of its kind, or nullptr.
    const PBRequest *request() const;
    const PBResponse *response() const;
    const PBNotify *notify() const;
    std::shared_ptr<const PBRequest> sharedRequest() const;
    std::shared_ptr<const PBResponse> sharedResponse() const;
    std::shared_ptr<const PBNotify> sharedNotify() const;
    // The parsed envelope whatever its kind; nullptr for heartbeat, JSON, nothing.
    const google::protobuf::Message *envelope() const { return m_envelope.get(); }

    // The JSON dictionary; empty unless kind() is Json.
    const QVariantMap &json() const { return m_json; }

private:
    QZDecodedFrame(Kind kind, quint32 protocolType, quint32 messageType,
                   std::shared_ptr<const google::protobuf::Message> envelope);
    // A frame of an envelope kind; Nothing when there is no envelope.
    static QZDecodedFrame withEnvelope(Kind kind, quint32 protocolType, quint32 messageType,
                                       std::shared_ptr<const google::protobuf::Message> envelope);
    template <typename Envelope>
    std::shared_ptr<const Envelope> envelopeAs(Kind kind) const;

    Kind m_kind = Kind::Nothing;
    quint32 m_protocolType = 0;
    quint32 m_messageType = 0;
    std::shared_ptr<const google::protobuf::Message> m_envelope;
    QVariantMap m_json;
};
