#include "market/hk/QZRecordRow.h"

#include <google/protobuf/descriptor.h>
#include <google/protobuf/message.h>

#include <QVariant>

std::vector<QZRecordRow::FieldKey> QZRecordRow::fieldKeys(const google::protobuf::Descriptor *type, KeyOfName rename)
{
    std::vector<FieldKey> keys;
    for (int i = 0; i < type->field_count(); ++i) {
        const google::protobuf::FieldDescriptor *f = type->field(i);
        const std::string &name = f->name();
        QString key = QString::fromLatin1(rename ? rename(name) : name.c_str());
        const QZKeyValueField<QZMraketSocketModel> *target = QZMraketSocketModel::keyValueTable().find(key);
        // A key the row has no setter for is ignored, as setting it by key would.
        if (target && !target->set)
            target = nullptr;
        keys.push_back({f, std::move(key), target});
    }
    return keys;
}

QZMraketSocketModel QZRecordRow::row(const google::protobuf::Message &record, const std::vector<FieldKey> &keys)
{
    // Straight to each field's setter: no key lookup, no copy of the record's text.
    QZMraketSocketModel row;
    const google::protobuf::Reflection *r = record.GetReflection();
    const QZKeyValueNulls nulls = QZMraketSocketModel::keyValueTable().nulls();
    std::string scratch;
    for (const FieldKey &entry : keys) {
        if (!entry.target)
            continue;
        const std::string &text = r->GetStringReference(record, entry.field, &scratch);
        entry.target->set(row, QVariant(QString::fromUtf8(text.data(), qsizetype(text.size()))), nulls);
    }
    return row;
}
