#pragma once

#include <QString>
#include <QVariantMap>

namespace google::protobuf {
class Descriptor;
class FieldDescriptor;
class Message;
}

// Turns any protocol message into a dictionary keyed by its accessor names,
// and back. Accessors: a repeated field's name + "Array"; id, data and
// description as id_p, data_p and description_p; the overrides of
// QZAccessorOverrides before either rule.
//
// Values: strings QString, int32 and enums int, int64 qint64, uint32 uint,
// uint64 quint64, bool, float, double, bytes QByteArray, messages nested
// QVariantMap, repeated fields QVariantList. An Any stays packed as
// {"typeURL": QString, "value": QByteArray}. A message field that is not set
// is left out; every other field is present, at its zero value when unset.
class QZMessageMapper
{
public:
    static QVariantMap dictionaryFromMessage(const google::protobuf::Message &message);

    // Sets the fields whose keys the dictionary holds (repeated fields are
    // replaced); other keys are ignored and fields without a key left alone.
    // Returns false when a value could not be converted to its field's type
    // (that field is left as it was).
    static bool fillMessage(const QVariantMap &dictionary, google::protobuf::Message *message);

    static QString accessorName(const google::protobuf::FieldDescriptor *field);

    static constexpr char kAnyTypeURLKey[] = "typeURL";
    static constexpr char kAnyValueKey[] = "value";
};
