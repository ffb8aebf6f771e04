#pragma once

#include <QMetaType>
#include <QVariant>

#include <memory>

class PBResponse;
namespace google::protobuf {
class Any;
}

// How answers and pushes travel as notification objects: an answer is the
// decoded PBResponse, a push is its Any payload, both shared and immutable so
// every observer of one post reads the same object without a copy.
class QZSocketPayloads
{
public:
    QZSocketPayloads() = delete;

    static QVariant fromResponse(std::shared_ptr<const PBResponse> response);
    static QVariant fromPayload(std::shared_ptr<const google::protobuf::Any> payload);

    // The object of an answer or push notification; nullptr for anything else
    // (a local push without an object, a JSON dictionary ...).
    static std::shared_ptr<const PBResponse> response(const QVariant &object);
    static std::shared_ptr<const google::protobuf::Any> payload(const QVariant &object);
    // The same payload without taking a share of it: valid while the object
    // is. For the hot path of push delivery.
    static const google::protobuf::Any *payloadData(const QVariant &object);
};

Q_DECLARE_METATYPE(std::shared_ptr<const PBResponse>)
Q_DECLARE_METATYPE(std::shared_ptr<const google::protobuf::Any>)
