#include "market/hk/QZRecordRow.h"

#include <google/protobuf/descriptor.h>
#include <google/protobuf/message.h>

std::vector<QZRecordRow::FieldKey> QZRecordRow::fieldKeys(const google::protobuf::Descriptor *type, KeyOfName rename)
{
    std::vector<FieldKey> keys;
    for (int i = 0; i < type->field_count(); ++i) {
        const google::protobuf::FieldDescriptor *f = type->field(i);
        const std::string &name = f->name();
        keys.push_back({f, QString::fromLatin1(rename ? rename(name) : name.c_str())});
    }
    return keys;
}

QZMraketSocketModel QZRecordRow::row(const google::protobuf::Message &record, const std::vector<FieldKey> &keys)
{
    QZMraketSocketModel row;
    const google::protobuf::Reflection *r = record.GetReflection();
    for (const FieldKey &entry : keys)
        row.setValue(QString::fromStdString(r->GetString(record, entry.field)), QStringView(entry.key));
    return row;
}
