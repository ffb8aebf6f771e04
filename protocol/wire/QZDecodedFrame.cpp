/*
 * Tags each frame with a kind and keeps its protobuf envelope behind a type-erased pointer.
 * Envelope frames are built through withEnvelope, where a null pointer yields an empty frame, so a
 * parser can report failure just by passing null. The readers compare the tag before casting back,
 * and that tag is the sole evidence that the unchecked casts fit.
 */
#include "protocol/wire/QZDecodedFrame.h"

#include "PBEnvelope.pb.h"

QZDecodedFrame::QZDecodedFrame(Kind kind, quint32 protocolType, quint32 messageType,
                               std::shared_ptr<const google::protobuf::Message> envelope)
    : m_kind(kind), m_protocolType(protocolType), m_messageType(messageType),
      m_envelope(std::move(envelope))
{
}

QZDecodedFrame QZDecodedFrame::withEnvelope(Kind kind, quint32 protocolType, quint32 messageType,
                                            std::shared_ptr<const google::protobuf::Message> envelope)
{
    // The default frame also drops the header's numbers: both types read 0.
    if (!envelope)
        return QZDecodedFrame();
    return QZDecodedFrame(kind, protocolType, messageType, std::move(envelope));
}

template <typename Envelope>
std::shared_ptr<const Envelope> QZDecodedFrame::envelopeAs(Kind kind) const
{
    if (m_kind != kind)
        return nullptr;
    // Shares ownership with m_envelope, so the result may outlive this frame.
    return std::static_pointer_cast<const Envelope>(m_envelope);
}

QZDecodedFrame QZDecodedFrame::heartbeat(quint32 protocolType, quint32 messageType)
{
    // Calls the constructor directly, since withEnvelope would turn the null envelope into
    // Nothing.
    return QZDecodedFrame(Kind::Heartbeat, protocolType, messageType, nullptr);
}

QZDecodedFrame QZDecodedFrame::request(quint32 protocolType, quint32 messageType,
                                       std::shared_ptr<const PBRequest> envelope)
{
    return withEnvelope(Kind::Request, protocolType, messageType, std::move(envelope));
}

QZDecodedFrame QZDecodedFrame::answer(quint32 protocolType, quint32 messageType,
                                      std::shared_ptr<const PBResponse> envelope)
{
    return withEnvelope(Kind::Answer, protocolType, messageType, std::move(envelope));
}

QZDecodedFrame QZDecodedFrame::push(quint32 protocolType, quint32 messageType,
                                    std::shared_ptr<const PBNotify> envelope)
{
    return withEnvelope(Kind::Push, protocolType, messageType, std::move(envelope));
}

QZDecodedFrame QZDecodedFrame::json(quint32 protocolType, quint32 messageType,
                                    QVariantMap dictionary)
{
    // A null envelope is normal here too; the dictionary is the content.
    QZDecodedFrame frame(Kind::Json, protocolType, messageType, nullptr);
    frame.m_json = std::move(dictionary);
    return frame;
}

const PBRequest *QZDecodedFrame::request() const
{
    // The raw pointer is borrowed: it lasts only while this frame or another owner holds the
    // envelope. Use sharedRequest() to keep it longer.
    return m_kind == Kind::Request ? static_cast<const PBRequest *>(m_envelope.get()) : nullptr;
}

const PBResponse *QZDecodedFrame::response() const
{
    return m_kind == Kind::Answer ? static_cast<const PBResponse *>(m_envelope.get()) : nullptr;
}

const PBNotify *QZDecodedFrame::notify() const
{
    return m_kind == Kind::Push ? static_cast<const PBNotify *>(m_envelope.get()) : nullptr;
}

std::shared_ptr<const PBRequest> QZDecodedFrame::sharedRequest() const
{
    return envelopeAs<PBRequest>(Kind::Request);
}

std::shared_ptr<const PBResponse> QZDecodedFrame::sharedResponse() const
{
    return envelopeAs<PBResponse>(Kind::Answer);
}

std::shared_ptr<const PBNotify> QZDecodedFrame::sharedNotify() const
{
    return envelopeAs<PBNotify>(Kind::Push);
}
