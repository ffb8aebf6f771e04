#pragma once

#include "session/records/QZMraketSocketModel.h"

#include <QString>
#include <string>
#include <vector>

namespace google::protobuf {
class Descriptor;
class FieldDescriptor;
class Message;
} // namespace google::protobuf

// A list row filled from a quote record whose string fields are named as the
// row's keys. The keys of a record type are worked out once: a merge converts
// dozens of records of some hundred fields every few seconds.
class QZRecordRow
{
public:
    struct FieldKey
    {
        const google::protobuf::FieldDescriptor *field;
        QString key;
        // The row's field of that key, found once; null when the row has none.
        const QZKeyValueField<QZMraketSocketModel> *target = nullptr;
    };
    // The keys of a record type, and the row of a record whose every field is
    // empty: a row starts from it and sets only the fields with text, which
    // most records leave empty for most of their fields.
    struct Keys
    {
        std::vector<FieldKey> fields;
        QZMraketSocketModel blank;
    };
    using KeyOfName = const char *(*)(const std::string &name);

    // The keys of every field of the type; rename maps a field's name to the row's key.
    static Keys fieldKeys(const google::protobuf::Descriptor *type, KeyOfName rename = nullptr);
    static QZMraketSocketModel row(const google::protobuf::Message &record, const Keys &keys);
};
