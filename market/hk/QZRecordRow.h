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
    using Field = QZKeyValueField<QZMraketSocketModel>;
    struct FieldKey
    {
        const google::protobuf::FieldDescriptor *field;
        QString key;
        // The row's field of that key, found once; null when the row has none.
        const Field *target = nullptr;
        // What the field holds in the blank row: what an empty text gives.
        QString emptyText;
        // The code, read in place by a merge rather than copied out.
        bool isCode = false;
    };
    // The keys of a record type, and the row of a record whose every field is
    // empty: a row starts from it and sets only the fields with text, which
    // most records leave empty for most of their fields.
    struct Keys
    {
        std::vector<FieldKey> fields;
        // The row's fields no field of the record names: the record's row
        // holds the blank's value in them. Most are texts the blank holds
        // empty, which a merge need not write again when the row has them so.
        struct Other
        {
            const Field *field;
            bool emptyText = false; // a text member, empty in the blank
            bool nullText = false;  // and null there
        };
        std::vector<Other> others;
        QZMraketSocketModel blank;
    };
    using KeyOfName = const char *(*)(const std::string &name);

    // The keys of every field of the type; rename maps a field's name to the row's key.
    static Keys fieldKeys(const google::protobuf::Descriptor *type, KeyOfName rename = nullptr);
    static QZMraketSocketModel row(const google::protobuf::Message &record, const Keys &keys);
    // Makes an existing row what row(record, keys) gives, writing only the
    // fields whose text differs: a refresh of a long list changes a few
    // fields of each row, and a fresh row would allocate every text again.
    static void merge(QZMraketSocketModel &row, const google::protobuf::Message &record, const Keys &keys);
    // Whether the text equals the UTF-8 bytes as fromUtf8 reads them.
    static bool sameText(QStringView text, const std::string &utf8);
};
