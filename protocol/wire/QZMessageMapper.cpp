#include "protocol/wire/QZMessageMapper.h"

#include "protocol/wire/QZAccessorOverrides.h"

#include <google/protobuf/any.pb.h>
#include <google/protobuf/descriptor.h>
#include <google/protobuf/message.h>

#include <QHash>
#include <QMutex>
#include <QVariantList>

#include <limits>

namespace {

using google::protobuf::Descriptor;
using google::protobuf::FieldDescriptor;
using google::protobuf::Message;
using google::protobuf::Reflection;

// Accessor names of every field of a message type, by field index. Mapping
// may run on worker threads, hence the lock.
QList<QString> qzMapperAccessorNames(const Descriptor *descriptor)
{
    static QMutex mutex;
    static QHash<const Descriptor *, QList<QString>> cache;
    QMutexLocker lock(&mutex);
    auto it = cache.constFind(descriptor);
    if (it != cache.constEnd())
        return *it;
    QList<QString> names;
    names.reserve(descriptor->field_count());
    for (int i = 0; i < descriptor->field_count(); ++i)
        names.append(QZMessageMapper::accessorName(descriptor->field(i)));
    cache.insert(descriptor, names);
    return names;
}

bool qzMapperIsAny(const Descriptor *descriptor)
{
    return descriptor->full_name() == google::protobuf::Any::descriptor()->full_name();
}

QVariantMap qzMapperAnyToMap(const Message &any)
{
    const Descriptor *d = any.GetDescriptor();
    const Reflection *r = any.GetReflection();
    std::string scratch;
    const std::string &url = r->GetStringReference(any, d->FindFieldByNumber(1), &scratch);
    QVariantMap map;
    map.insert(QZMessageMapper::kAnyTypeURLKey, QString::fromStdString(url));
    std::string valueScratch;
    const std::string &value = r->GetStringReference(any, d->FindFieldByNumber(2), &valueScratch);
    map.insert(QZMessageMapper::kAnyValueKey,
               QByteArray(value.data(), static_cast<qsizetype>(value.size())));
    return map;
}

QVariantMap qzMapperToMap(const Message &message);

// One value of a field: the singular value when index < 0, else the element.
QVariant qzMapperValue(const Message &m, const Reflection *r, const FieldDescriptor *f, int index)
{
    const bool one = index < 0;
    switch (f->cpp_type()) {
    case FieldDescriptor::CPPTYPE_INT32:
        return one ? r->GetInt32(m, f) : r->GetRepeatedInt32(m, f, index);
    case FieldDescriptor::CPPTYPE_INT64:
        return qint64(one ? r->GetInt64(m, f) : r->GetRepeatedInt64(m, f, index));
    case FieldDescriptor::CPPTYPE_UINT32:
        return uint(one ? r->GetUInt32(m, f) : r->GetRepeatedUInt32(m, f, index));
    case FieldDescriptor::CPPTYPE_UINT64:
        return quint64(one ? r->GetUInt64(m, f) : r->GetRepeatedUInt64(m, f, index));
    case FieldDescriptor::CPPTYPE_DOUBLE:
        return one ? r->GetDouble(m, f) : r->GetRepeatedDouble(m, f, index);
    case FieldDescriptor::CPPTYPE_FLOAT:
        return one ? r->GetFloat(m, f) : r->GetRepeatedFloat(m, f, index);
    case FieldDescriptor::CPPTYPE_BOOL:
        return one ? r->GetBool(m, f) : r->GetRepeatedBool(m, f, index);
    case FieldDescriptor::CPPTYPE_ENUM:
        return one ? r->GetEnumValue(m, f) : r->GetRepeatedEnumValue(m, f, index);
    case FieldDescriptor::CPPTYPE_STRING: {
        std::string scratch;
        const std::string &s = one ? r->GetStringReference(m, f, &scratch)
                                   : r->GetRepeatedStringReference(m, f, index, &scratch);
        if (f->type() == FieldDescriptor::TYPE_BYTES)
            return QByteArray(s.data(), static_cast<qsizetype>(s.size()));
        return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size()));
    }
    case FieldDescriptor::CPPTYPE_MESSAGE:
        return qzMapperToMap(one ? r->GetMessage(m, f) : r->GetRepeatedMessage(m, f, index));
    }
    return {};
}

QVariantMap qzMapperToMap(const Message &message)
{
    const Descriptor *d = message.GetDescriptor();
    if (qzMapperIsAny(d))
        return qzMapperAnyToMap(message);
    const Reflection *r = message.GetReflection();
    const QList<QString> names = qzMapperAccessorNames(d);
    QVariantMap map;
    for (int i = 0; i < d->field_count(); ++i) {
        const FieldDescriptor *f = d->field(i);
        if (f->is_repeated()) {
            const int n = r->FieldSize(message, f);
            QVariantList list;
            list.reserve(n);
            for (int j = 0; j < n; ++j)
                list.append(qzMapperValue(message, r, f, j));
            map.insert(names.at(i), list);
        } else if (f->cpp_type() == FieldDescriptor::CPPTYPE_MESSAGE && !r->HasField(message, f)) {
            continue;
        } else {
            map.insert(names.at(i), qzMapperValue(message, r, f, -1));
        }
    }
    return map;
}

// Conversions from a dictionary value to a field's type; false when the value
// does not fit.
bool qzMapperToInt64(const QVariant &v, qint64 min, qint64 max, qint64 *out)
{
    bool ok = false;
    const qint64 n = v.toLongLong(&ok);
    if (!ok || n < min || n > max)
        return false;
    *out = n;
    return true;
}

bool qzMapperToUInt64(const QVariant &v, quint64 max, quint64 *out)
{
    bool ok = false;
    quint64 n = 0;
    const int id = v.metaType().id();
    if (id == QMetaType::ULongLong || id == QMetaType::UInt || id == QMetaType::UShort
        || id == QMetaType::UChar) {
        n = v.toULongLong(&ok);
    } else {
        // Through the signed reading, so a negative number is refused rather
        // than wrapped; text may still hold a value above the signed range.
        const qint64 s = v.toLongLong(&ok);
        if (ok && s < 0)
            return false;
        n = quint64(s);
        if (!ok && id == QMetaType::QString)
            n = v.toString().toULongLong(&ok);
    }
    if (!ok || n > max)
        return false;
    *out = n;
    return true;
}

bool qzMapperIsContainer(const QVariant &v)
{
    const int id = v.metaType().id();
    return id == QMetaType::QVariantMap || id == QMetaType::QVariantList
           || id == QMetaType::QVariantHash || id == QMetaType::QStringList;
}

bool qzMapperFillAny(const QVariant &v, Message *any)
{
    if (v.metaType().id() != QMetaType::QVariantMap)
        return false;
    const QVariantMap map = v.toMap();
    const Descriptor *d = any->GetDescriptor();
    const Reflection *r = any->GetReflection();
    r->SetString(any, d->FindFieldByNumber(1),
                 map.value(QZMessageMapper::kAnyTypeURLKey).toString().toStdString());
    r->SetString(any, d->FindFieldByNumber(2),
                 map.value(QZMessageMapper::kAnyValueKey).toByteArray().toStdString());
    return true;
}

bool qzMapperFill(const QVariantMap &dictionary, Message *message);

bool qzMapperFillSubmessage(const QVariant &v, Message *sub)
{
    if (qzMapperIsAny(sub->GetDescriptor()))
        return qzMapperFillAny(v, sub);
    if (v.metaType().id() != QMetaType::QVariantMap)
        return false;
    return qzMapperFill(v.toMap(), sub);
}

// Sets a singular field, or appends to a repeated one when `add`. Nothing is
// changed unless the value converts.
bool qzMapperStore(Message *m, const Reflection *r, const FieldDescriptor *f, const QVariant &v,
                   bool add)
{
    if (f->cpp_type() != FieldDescriptor::CPPTYPE_MESSAGE && qzMapperIsContainer(v))
        return false;
    qint64 i = 0;
    quint64 u = 0;
    bool ok = false;
    switch (f->cpp_type()) {
    case FieldDescriptor::CPPTYPE_INT32:
        if (!qzMapperToInt64(v, std::numeric_limits<qint32>::min(),
                             std::numeric_limits<qint32>::max(), &i))
            return false;
        add ? r->AddInt32(m, f, qint32(i)) : r->SetInt32(m, f, qint32(i));
        return true;
    case FieldDescriptor::CPPTYPE_INT64:
        if (!qzMapperToInt64(v, std::numeric_limits<qint64>::min(),
                             std::numeric_limits<qint64>::max(), &i))
            return false;
        add ? r->AddInt64(m, f, i) : r->SetInt64(m, f, i);
        return true;
    case FieldDescriptor::CPPTYPE_UINT32:
        if (!qzMapperToUInt64(v, std::numeric_limits<quint32>::max(), &u))
            return false;
        add ? r->AddUInt32(m, f, quint32(u)) : r->SetUInt32(m, f, quint32(u));
        return true;
    case FieldDescriptor::CPPTYPE_UINT64:
        if (!qzMapperToUInt64(v, std::numeric_limits<quint64>::max(), &u))
            return false;
        add ? r->AddUInt64(m, f, u) : r->SetUInt64(m, f, u);
        return true;
    case FieldDescriptor::CPPTYPE_DOUBLE: {
        const double d = v.toDouble(&ok);
        if (!ok)
            return false;
        add ? r->AddDouble(m, f, d) : r->SetDouble(m, f, d);
        return true;
    }
    case FieldDescriptor::CPPTYPE_FLOAT: {
        const float x = v.toFloat(&ok);
        if (!ok)
            return false;
        add ? r->AddFloat(m, f, x) : r->SetFloat(m, f, x);
        return true;
    }
    case FieldDescriptor::CPPTYPE_BOOL:
        if (!v.canConvert<bool>())
            return false;
        add ? r->AddBool(m, f, v.toBool()) : r->SetBool(m, f, v.toBool());
        return true;
    case FieldDescriptor::CPPTYPE_ENUM:
        if (!qzMapperToInt64(v, std::numeric_limits<qint32>::min(),
                             std::numeric_limits<qint32>::max(), &i))
            return false;
        // A closed (proto2) enum keeps only its own values.
        if (f->enum_type()->FindValueByNumber(int(i)) == nullptr
            && f->file()->syntax() != google::protobuf::FileDescriptor::SYNTAX_PROTO3)
            return false;
        add ? r->AddEnumValue(m, f, int(i)) : r->SetEnumValue(m, f, int(i));
        return true;
    case FieldDescriptor::CPPTYPE_STRING: {
        std::string text;
        if (f->type() == FieldDescriptor::TYPE_BYTES) {
            if (!v.canConvert<QByteArray>())
                return false;
            text = v.toByteArray().toStdString();
        } else {
            if (!v.canConvert<QString>())
                return false;
            text = v.toString().toStdString();
        }
        add ? r->AddString(m, f, std::move(text)) : r->SetString(m, f, std::move(text));
        return true;
    }
    case FieldDescriptor::CPPTYPE_MESSAGE: {
        // Appending happens on a scratch message only (qzMapperStoreList).
        if (add)
            return qzMapperFillSubmessage(v, r->AddMessage(m, f));
        std::unique_ptr<Message> sub(r->GetMessage(*m, f).New());
        if (!qzMapperFillSubmessage(v, sub.get()))
            return false;
        r->SetAllocatedMessage(m, sub.release(), f);
        return true;
    }
    }
    return false;
}

bool qzMapperStoreList(Message *m, const Reflection *r, const FieldDescriptor *f,
                       const QVariant &v)
{
    const int id = v.metaType().id();
    if (id != QMetaType::QVariantList && id != QMetaType::QStringList)
        return false;
    // Built in a scratch message, so a bad element leaves the field as it was.
    std::unique_ptr<Message> scratch(m->New());
    for (const QVariant &item : v.toList()) {
        if (!qzMapperStore(scratch.get(), r, f, item, true))
            return false;
    }
    r->SwapFields(m, scratch.get(), {f});
    return true;
}

bool qzMapperFill(const QVariantMap &dictionary, Message *message)
{
    const Descriptor *d = message->GetDescriptor();
    if (qzMapperIsAny(d))
        return qzMapperFillAny(QVariant(dictionary), message);
    const Reflection *r = message->GetReflection();
    const QList<QString> names = qzMapperAccessorNames(d);
    bool allFilled = true;
    for (int i = 0; i < d->field_count(); ++i) {
        const auto it = dictionary.constFind(names.at(i));
        if (it == dictionary.constEnd())
            continue;
        const FieldDescriptor *f = d->field(i);
        const bool filled = f->is_repeated() ? qzMapperStoreList(message, r, f, *it)
                                             : qzMapperStore(message, r, f, *it, false);
        allFilled = allFilled && filled;
    }
    return allFilled;
}

} // namespace

QString QZMessageMapper::accessorName(const google::protobuf::FieldDescriptor *field)
{
    const std::string &schemaName = field->name();
    const QString name = QString::fromStdString(schemaName);
    const QString key = QString::fromStdString(field->containing_type()->full_name())
                        + QLatin1Char('.') + name;
    const auto &overrides = QZAccessorOverrides::overrides();
    const auto it = overrides.constFind(key);
    if (it != overrides.constEnd())
        return *it;
    if (field->is_repeated())
        return name + QStringLiteral("Array");
    if (schemaName == "id" || schemaName == "data" || schemaName == "description")
        return name + QStringLiteral("_p");
    return name;
}

QVariantMap QZMessageMapper::dictionaryFromMessage(const google::protobuf::Message &message)
{
    return qzMapperToMap(message);
}

bool QZMessageMapper::fillMessage(const QVariantMap &dictionary,
                                  google::protobuf::Message *message)
{
    if (!message)
        return false;
    return qzMapperFill(dictionary, message);
}
