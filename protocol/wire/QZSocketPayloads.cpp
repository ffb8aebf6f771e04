#include "protocol/wire/QZSocketPayloads.h"

#include "PBEnvelope.pb.h"

QVariant QZSocketPayloads::fromResponse(std::shared_ptr<const PBResponse> response)
{
    return QVariant::fromValue(std::move(response));
}

QVariant QZSocketPayloads::fromPayload(std::shared_ptr<const google::protobuf::Any> payload)
{
    return QVariant::fromValue(std::move(payload));
}

std::shared_ptr<const PBResponse> QZSocketPayloads::response(const QVariant &object)
{
    if (object.metaType() != QMetaType::fromType<std::shared_ptr<const PBResponse>>())
        return nullptr;
    return object.value<std::shared_ptr<const PBResponse>>();
}

std::shared_ptr<const google::protobuf::Any> QZSocketPayloads::payload(const QVariant &object)
{
    if (object.metaType() != QMetaType::fromType<std::shared_ptr<const google::protobuf::Any>>())
        return nullptr;
    return object.value<std::shared_ptr<const google::protobuf::Any>>();
}

const google::protobuf::Any *QZSocketPayloads::payloadData(const QVariant &object)
{
    if (object.metaType() != QMetaType::fromType<std::shared_ptr<const google::protobuf::Any>>())
        return nullptr;
    return static_cast<const std::shared_ptr<const google::protobuf::Any> *>(object.constData())
        ->get();
}
