// An envelope as the server sends it (first byte: answer, push or request),
// its payload unpacked by its type URL, and each message through the
// dictionary mapper and back.

#include "tests/fuzz/QZFuzzSupport.h"

#include "protocol/wire/QZMessageMapper.h"

#include "PBEnvelope.pb.h"

#include <google/protobuf/any.pb.h>
#include <google/protobuf/descriptor.h>
#include <google/protobuf/dynamic_message.h>
#include <google/protobuf/message.h>

#include <memory>

namespace {

using google::protobuf::Message;

// A dictionary filled back into a fresh message reads as the same dictionary.
void qzFuzzRoundTrip(const Message &message)
{
    const QVariantMap dictionary = QZMessageMapper::dictionaryFromMessage(message);
    std::unique_ptr<Message> back(message.New());
    QZ_FUZZ_CHECK(QZMessageMapper::fillMessage(dictionary, back.get()));
    QZ_FUZZ_CHECK(qz::fuzz::sameValue(QZMessageMapper::dictionaryFromMessage(*back), dictionary));
}

void qzFuzzPayload(const google::protobuf::Any &payload)
{
    const std::string &url = payload.type_url();
    const std::string name = url.substr(url.rfind('/') + 1);
    const google::protobuf::Descriptor *descriptor =
        google::protobuf::DescriptorPool::generated_pool()->FindMessageTypeByName(name);
    if (!descriptor)
        return;
    const Message *prototype =
        google::protobuf::MessageFactory::generated_factory()->GetPrototype(descriptor);
    if (!prototype)
        return;
    std::unique_ptr<Message> message(prototype->New());
    if (!payload.UnpackTo(message.get()))
        return;
    qzFuzzRoundTrip(*message);
}

template <typename Envelope> void qzFuzzEnvelope(const QByteArray &body)
{
    Envelope envelope;
    if (!envelope.ParseFromArray(body.constData(), int(body.size())))
        return;
    qzFuzzRoundTrip(envelope);
    if (envelope.has_payload())
        qzFuzzPayload(envelope.payload());
}

} // namespace

QZ_FUZZ_TARGET(envelope_mapper)(const uint8_t *data, size_t size)
{
    if (size < 1)
        return 0;
    const QByteArray body = qz::fuzz::bytes(data + 1, size - 1);
    switch (data[0] % 3) {
    case 0:
        qzFuzzEnvelope<PBResponse>(body);
        break;
    case 1:
        qzFuzzEnvelope<PBNotify>(body);
        break;
    default:
        qzFuzzEnvelope<PBRequest>(body);
        break;
    }
    return 0;
}
