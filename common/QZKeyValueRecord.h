#pragma once

#include "common/QZKeyValueConversion.h"

#include <QHash>
#include <QString>
#include <QStringList>
#include <QStringView>
#include <QVariant>
#include <QVariantMap>

#include <initializer_list>
#include <type_traits>
#include <vector>

// Key-value coding for records with many display fields: a column, a merge or a
// server dictionary gets and sets a field by its key, with no code per field
// beyond one line of the record's table.
//
// A record is a struct of named members plus one static table from key to
// member:
//
//   struct UserTradeModel : QZKeyValueRecord<UserTradeModel>
//   {
//       QString entrustId;
//       QString entrustPrice;
//       static const QZKeyValueTable<UserTradeModel> &keyValueTable();
//   };
//
//   const QZKeyValueTable<UserTradeModel> &UserTradeModel::keyValueTable()
//   {
//       static const QZKeyValueTable<UserTradeModel> table{
//           qzKeyField<&UserTradeModel::entrustId>("entrustId"),
//           qzKeyField<&UserTradeModel::entrustPrice>("entrustPrice"),
//       };
//       return table;
//   }
//
//   row.setValue(12.5, u"entrustPrice");          // stores "12.5"
//   row.valueForKey(u"entrustPrice");              // QVariant("12.5")
//   row.setValuesForKeysWithDictionary(answer);     // keys it does not know are ignored
//   row.dictionaryValue();                          // every key with its value
//
// - Members may be QString, bool, integer, floating or enum types, or anything
//   QVariant holds. Loose values are read as QZKeyValueConversion describes:
//   numbers become decimal text, texts become numbers by their leading digits.
// - A field behind accessors (a setter with side effects) is made with
//   qzKeyProperty<&R::getter, &R::setter>; a derived field that must not be set
//   by key with qzKeyReadOnly<&R::member>. Both work on private members when the
//   table is built inside the class.
// - A table made with QZKeyValueNulls::BecomeEmptyText stores absent and null
//   values as "" in text fields instead of a null QString.
// - The table is built once (a function-local static: thread-safe) and finds a
//   key through a QHash. The base adds no data to the record, which stays a
//   cheap value type.

enum class QZKeyValueNulls { StayNull, BecomeEmptyText };

template <typename Record> struct QZKeyValueField
{
    const char *key; // a literal: lives for the whole run
    QVariant (*get)(const Record &);
    void (*set)(Record &, const QVariant &, QZKeyValueNulls); // null for a read-only field
    // The member itself for a text field on a data member (null otherwise),
    // so a merge can compare it and write it in place.
    QString *(*text)(Record &) = nullptr;
    // Copies the field from another record; null for a read-only field.
    void (*assign)(Record &to, const Record &from) = nullptr;
};

template <typename T> struct QZKeyValueMemberTraits;
template <typename C, typename V> struct QZKeyValueMemberTraits<V C::*>
{
    using Record = C;
    using Value = V;
};

template <typename T> struct QZKeyValueGetterTraits;
template <typename C, typename R> struct QZKeyValueGetterTraits<R (C::*)() const>
{
    using Record = C;
    using Value = std::decay_t<R>;
};
template <typename C, typename R>
struct QZKeyValueGetterTraits<R (C::*)() const noexcept> : QZKeyValueGetterTraits<R (C::*)() const>
{
};

template <typename T> struct QZKeyValueSetterTraits;
template <typename C, typename A> struct QZKeyValueSetterTraits<void (C::*)(A)>
{
    using Record = C;
    using Value = std::decay_t<A>;
};

// Reads a loose value into a member type, applying the table's null rule.
template <typename V> V qzKeyValueRead(const QVariant &value, QZKeyValueNulls nulls)
{
    if constexpr (std::is_same_v<V, QString>) {
        QString text = QZKeyValueConversion::toText(value);
        if (nulls == QZKeyValueNulls::BecomeEmptyText && text.isNull())
            return QStringLiteral("");
        return text;
    } else {
        return QZKeyValueConversion::fromVariant<V>(value);
    }
}

// A read-write field on a data member.
template <auto Member>
QZKeyValueField<typename QZKeyValueMemberTraits<decltype(Member)>::Record>
qzKeyField(const char *key)
{
    using Record = typename QZKeyValueMemberTraits<decltype(Member)>::Record;
    using Value = typename QZKeyValueMemberTraits<decltype(Member)>::Value;
    static_assert(!std::is_function_v<Value>, "qzKeyField takes a data member; use qzKeyProperty");
    QString *(*text)(Record &) = nullptr;
    if constexpr (std::is_same_v<Value, QString>)
        text = [](Record &r) { return &(r.*Member); };
    return {key, [](const Record &r) { return QZKeyValueConversion::toVariant(r.*Member); },
            [](Record &r, const QVariant &v, QZKeyValueNulls nulls) {
                r.*Member = qzKeyValueRead<Value>(v, nulls);
            },
            text, [](Record &to, const Record &from) { to.*Member = from.*Member; }};
}

// A field that can be read by key but not set.
template <auto Member>
QZKeyValueField<typename QZKeyValueMemberTraits<decltype(Member)>::Record>
qzKeyReadOnly(const char *key)
{
    using Record = typename QZKeyValueMemberTraits<decltype(Member)>::Record;
    return {key, [](const Record &r) { return QZKeyValueConversion::toVariant(r.*Member); },
            nullptr};
}

// A field read through a getter and written through a setter.
template <auto Getter, auto Setter>
QZKeyValueField<typename QZKeyValueSetterTraits<decltype(Setter)>::Record>
qzKeyProperty(const char *key)
{
    using Record = typename QZKeyValueSetterTraits<decltype(Setter)>::Record;
    using Value = typename QZKeyValueSetterTraits<decltype(Setter)>::Value;
    static_assert(std::is_same_v<typename QZKeyValueGetterTraits<decltype(Getter)>::Record, Record>,
                  "getter and setter belong to one record");
    return {key, [](const Record &r) { return QZKeyValueConversion::toVariant((r.*Getter)()); },
            [](Record &r, const QVariant &v, QZKeyValueNulls nulls) {
                (r.*Setter)(qzKeyValueRead<Value>(v, nulls));
            },
            nullptr, [](Record &to, const Record &from) { (to.*Setter)((from.*Getter)()); }};
}

// A field's value as text, as get(record).toString() gives it; a text member
// is read in place, without a QVariant around it (lists ask for every cell
// of every paint).
template <typename Record> QString qzKeyValueText(const QZKeyValueField<Record> &field, const Record &record)
{
    if (field.text)
        return *field.text(const_cast<Record &>(record));
    return field.get(record).toString();
}

template <typename Record> class QZKeyValueTable
{
public:
    using Field = QZKeyValueField<Record>;

    QZKeyValueTable(std::initializer_list<Field> fields,
                    QZKeyValueNulls nulls = QZKeyValueNulls::StayNull)
        : m_fields(fields), m_nulls(nulls)
    {
        m_keys.reserve(m_fields.size());
        for (const Field &field : m_fields)
            m_keys.push_back(QString::fromLatin1(field.key));
        m_index.reserve(qsizetype(m_keys.size()));
        for (size_t i = 0; i < m_keys.size(); ++i) {
            Q_ASSERT_X(!m_index.contains(QStringView(m_keys[i])), "QZKeyValueTable",
                       "duplicate key");
            m_index.insert(QStringView(m_keys[i]), qsizetype(i));
        }
    }
    QZKeyValueTable(const QZKeyValueTable &) = delete;
    QZKeyValueTable &operator=(const QZKeyValueTable &) = delete;

    const Field *find(QStringView key) const
    {
        const auto it = m_index.constFind(key);
        return it == m_index.constEnd() ? nullptr : &m_fields[size_t(*it)];
    }
    bool contains(QStringView key) const { return m_index.contains(key); }
    // Keys in table order.
    const std::vector<QString> &keys() const { return m_keys; }
    QZKeyValueNulls nulls() const { return m_nulls; }

    // An invalid QVariant for a key the record does not have.
    QVariant value(const Record &record, QStringView key) const
    {
        const Field *field = find(key);
        return field ? field->get(record) : QVariant();
    }

    // False, with the record untouched, for an unknown or read-only key.
    bool setValue(Record &record, const QVariant &value, QStringView key) const
    {
        const Field *field = find(key);
        if (!field || !field->set)
            return false;
        field->set(record, value, m_nulls);
        return true;
    }

    void setValuesForKeysWithDictionary(Record &record, const QVariantMap &dictionary) const
    {
        for (auto it = dictionary.constBegin(); it != dictionary.constEnd(); ++it)
            setValue(record, it.value(), it.key());
    }

    QVariantMap dictionaryValue(const Record &record) const
    {
        QVariantMap dictionary;
        for (size_t i = 0; i < m_fields.size(); ++i)
            dictionary.insert(m_keys[i], m_fields[i].get(record));
        return dictionary;
    }

private:
    std::vector<Field> m_fields;
    std::vector<QString> m_keys;
    QHash<QStringView, qsizetype> m_index; // views into m_keys
    QZKeyValueNulls m_nulls;
};

// Base of a record: the key-value operations as members. Derived provides a
// public static keyValueTable().
template <typename Derived> class QZKeyValueRecord
{
public:
    QVariant valueForKey(QStringView key) const
    {
        return Derived::keyValueTable().value(self(), key);
    }
    QVariant valueForKey(const char *key) const { return valueForKey(QString::fromLatin1(key)); }

    // True when the key names a settable field; any other key is ignored.
    bool setValue(const QVariant &value, QStringView key)
    {
        return Derived::keyValueTable().setValue(self(), value, key);
    }
    bool setValue(const QVariant &value, const char *key)
    {
        return setValue(value, QString::fromLatin1(key));
    }

    void setValuesForKeysWithDictionary(const QVariantMap &dictionary)
    {
        Derived::keyValueTable().setValuesForKeysWithDictionary(self(), dictionary);
    }

    QVariantMap dictionaryValue() const { return Derived::keyValueTable().dictionaryValue(self()); }

    static bool hasKey(QStringView key) { return Derived::keyValueTable().contains(key); }
    static QStringList allKeys()
    {
        const auto &keys = Derived::keyValueTable().keys();
        return QStringList(keys.begin(), keys.end());
    }

private:
    const Derived &self() const { return static_cast<const Derived &>(*this); }
    Derived &self() { return static_cast<Derived &>(*this); }
};
