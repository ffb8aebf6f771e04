#include "market/hk/QZRecordRow.h"

#include <google/protobuf/descriptor.h>
#include <google/protobuf/message.h>

#include <QAnyStringView>
#include <QUtf8StringView>
#include <QVarLengthArray>
#include <QVariant>

#include <unordered_set>

namespace {

void qzRecordRowSet(QZMraketSocketModel &row, const QZRecordRow::FieldKey &entry, const std::string &text)
{
    entry.target->set(row, QVariant(QString::fromUtf8(text.data(), qsizetype(text.size()))),
                      QZMraketSocketModel::keyValueTable().nulls());
}

// Calls each(entry, text) for every field with a target, in field order.
// The texts are gathered and fetched ahead first: an answer's strings lie
// apart on the heap, and reading them one after another waits on each.
template <typename Each>
void qzRecordRowEachText(const google::protobuf::Message &record, const QZRecordRow::Keys &keys, Each each)
{
    const google::protobuf::Reflection *r = record.GetReflection();
    const size_t count = keys.fields.size();
    QVarLengthArray<const std::string *, 128> texts(qsizetype(count), nullptr);
    std::string scratch;
    std::vector<std::string> copies; // texts the reflection gave in scratch
    for (size_t i = 0; i < count; ++i) {
        const QZRecordRow::FieldKey &entry = keys.fields[i];
        if (!entry.target)
            continue;
        const std::string &text = r->GetStringReference(record, entry.field, &scratch);
        if (&text == &scratch) {
            copies.reserve(count);
            texts[qsizetype(i)] = &copies.emplace_back(scratch);
        } else {
            texts[qsizetype(i)] = &text;
        }
        __builtin_prefetch(texts[qsizetype(i)]);
    }
    for (size_t i = 0; i < count; ++i)
        if (const std::string *text = texts[qsizetype(i)])
            each(keys.fields[i], *text);
}

} // namespace

QZRecordRow::Keys QZRecordRow::fieldKeys(const google::protobuf::Descriptor *type, KeyOfName rename)
{
    Keys keys;
    std::unordered_set<const Field *> named;
    for (int i = 0; i < type->field_count(); ++i) {
        const google::protobuf::FieldDescriptor *f = type->field(i);
        const std::string &name = f->name();
        QString key = QString::fromLatin1(rename ? rename(name) : name.c_str());
        const Field *target = QZMraketSocketModel::keyValueTable().find(key);
        // A key the row has no setter for is ignored, as setting it by key would.
        if (target && !target->set)
            target = nullptr;
        if (target)
            named.insert(target);
        const bool isCode = target && key == QLatin1String("securityCode");
        keys.fields.push_back({f, std::move(key), target, QString(), isCode});
    }
    // Each setter stores what it is given whatever the field held, so the
    // empty text set once here is what setting it on every row would give.
    const std::string empty;
    for (FieldKey &entry : keys.fields) {
        if (!entry.target)
            continue;
        qzRecordRowSet(keys.blank, entry, empty);
        if (entry.target->text)
            entry.emptyText = *entry.target->text(keys.blank);
    }
    const auto &table = QZMraketSocketModel::keyValueTable();
    for (const QString &key : table.keys()) {
        const Field *field = table.find(key);
        if (!field->assign || named.count(field))
            continue;
        Keys::Other other{field};
        if (field->text) {
            const QString &blank = *field->text(keys.blank);
            other.emptyText = blank.isEmpty();
            other.nullText = blank.isNull();
        }
        keys.others.push_back(other);
    }
    return keys;
}

QZMraketSocketModel QZRecordRow::row(const google::protobuf::Message &record, const Keys &keys)
{
    // Straight to each field's setter (no key lookup, no copy of the record's
    // text), and only for the fields with text.
    QZMraketSocketModel row = keys.blank;
    qzRecordRowEachText(record, keys, [&row](const FieldKey &entry, const std::string &text) {
        if (text.empty())
            return;
        // A text member takes the text as its setter would store it, without
        // the round trip through a QVariant.
        if (QString *cell = entry.target->text ? entry.target->text(row) : nullptr)
            *cell = QString::fromUtf8(text.data(), qsizetype(text.size()));
        else
            qzRecordRowSet(row, entry, text);
    });
    return row;
}

bool QZRecordRow::sameText(QStringView text, const std::string &utf8)
{
    // UTF-8 takes at least as many bytes as UTF-16 takes units.
    if (qsizetype(utf8.size()) < text.size())
        return false;
    const char16_t *units = text.utf16();
    const qsizetype n = qsizetype(utf8.size());
    for (qsizetype i = 0; i < n; ++i) {
        const auto byte = static_cast<unsigned char>(utf8[size_t(i)]);
        if (byte >= 0x80)
            return QAnyStringView::equal(text, QUtf8StringView(utf8.data(), n));
        if (i >= text.size() || units[i] != byte)
            return false;
    }
    return n == text.size();
}

void QZRecordRow::merge(QZMraketSocketModel &row, const google::protobuf::Message &record, const Keys &keys)
{
    qzRecordRowEachText(record, keys, [&row](const FieldKey &entry, const std::string &text) {
        if (QString *cell = entry.target->text ? entry.target->text(row) : nullptr) {
            if (text.empty()) {
                if (!cell->isEmpty() || cell->isNull() != entry.emptyText.isNull())
                    *cell = entry.emptyText;
            } else if (!sameText(*cell, text)) {
                *cell = QString::fromUtf8(text.data(), qsizetype(text.size()));
            }
            return;
        }
        // A field behind a setter (the code, with the code shown) is set
        // only when its text changes.
        if (entry.isCode && !text.empty() && sameText(row.securityCode(), text))
            return;
        if (!entry.isCode && !text.empty()) {
            const QVariant now = entry.target->get(row);
            if (now.metaType() == QMetaType::fromType<QString>() && sameText(now.toString(), text))
                return;
        }
        qzRecordRowSet(row, entry, text);
    });
    for (const Keys::Other &other : keys.others) {
        if (other.emptyText) {
            const QString &cell = *other.field->text(row);
            if (cell.isEmpty() && cell.isNull() == other.nullText)
                continue;
        }
        other.field->assign(row, keys.blank);
    }
}
