#include "market/hk/QZRecordRow.h"

#include <google/protobuf/descriptor.h>
#include <google/protobuf/message.h>

#include <QVariant>

namespace {

void qzRecordRowSet(QZMraketSocketModel &row, const QZRecordRow::FieldKey &entry, const std::string &text)
{
    entry.target->set(row, QVariant(QString::fromUtf8(text.data(), qsizetype(text.size()))),
                      QZMraketSocketModel::keyValueTable().nulls());
}

} // namespace

QZRecordRow::Keys QZRecordRow::fieldKeys(const google::protobuf::Descriptor *type, KeyOfName rename)
{
    Keys keys;
    for (int i = 0; i < type->field_count(); ++i) {
        const google::protobuf::FieldDescriptor *f = type->field(i);
        const std::string &name = f->name();
        QString key = QString::fromLatin1(rename ? rename(name) : name.c_str());
        const QZKeyValueField<QZMraketSocketModel> *target = QZMraketSocketModel::keyValueTable().find(key);
        // A key the row has no setter for is ignored, as setting it by key would.
        if (target && !target->set)
            target = nullptr;
        keys.fields.push_back({f, std::move(key), target});
    }
    // Each setter stores what it is given whatever the field held, so the
    // empty text set once here is what setting it on every row would give.
    const std::string empty;
    for (const FieldKey &entry : keys.fields)
        if (entry.target)
            qzRecordRowSet(keys.blank, entry, empty);
    return keys;
}

QZMraketSocketModel QZRecordRow::row(const google::protobuf::Message &record, const Keys &keys)
{
    // Straight to each field's setter (no key lookup, no copy of the record's
    // text), and only for the fields with text.
    QZMraketSocketModel row = keys.blank;
    const google::protobuf::Reflection *r = record.GetReflection();
    std::string scratch;
    for (const FieldKey &entry : keys.fields) {
        if (!entry.target)
            continue;
        const std::string &text = r->GetStringReference(record, entry.field, &scratch);
        if (!text.empty())
            qzRecordRowSet(row, entry, text);
    }
    return row;
}
