/*
 * Converts records to and from JSON by running one recordFields list with either a Writer, which
 * puts each field into an object, or a Reader, which overwrites the fields it finds. The value and
 * read overloads recurse through containers, pairs, protocol messages and nested records, and the
 * two for a type must agree on the JSON shape. Nothing here reports a failure: a plain value of
 * the wrong JSON kind reads as an empty string, 0 or false.
 */
#pragma once

#include <QByteArray>
#include <QHash>
#include <QJsonArray>
#include <QJsonObject>
#include <QJsonValue>
#include <QList>
#include <QMap>
#include <QSet>
#include <QString>
#include <QStringList>

#include <array>
#include <string>
#include <utility>

// A record kept by SandboxStore, read and written field by field through one
// list of its fields, so a field added later is one line. The list is a free
// function beside the record's service:
//   template <class Io> void recordFields(Io &io, Order &o) { io("price", o.price); ... }
// 64-bit integers go as decimal text, exact past what a JSON number holds. A
// field missing from a record keeps the value it has.
class SandboxRecordFields
{
public:
    // Declared ahead because the constraints below name both types before their definitions at the
    // end of the class.
    struct Writer;
    struct Reader;

    static QJsonValue value(const QString &v) { return v; }
    static QJsonValue value(const std::string &v) { return QString::fromStdString(v); }
    static QJsonValue value(qint64 v) { return QString::number(v); }
    static QJsonValue value(int v) { return v; }
    static QJsonValue value(bool v) { return v; }
    static QJsonValue value(const QStringList &v) { return QJsonArray::fromStringList(v); }
    // Sorted, so an unchanged set is kept as the same bytes.
    static QJsonValue value(const QSet<QString> &v)
    {
        QStringList sorted(v.cbegin(), v.cend());
        sorted.sort();
        return QJsonArray::fromStringList(sorted);
    }
    template <class A, class B> static QJsonValue value(const std::pair<A, B> &v)
    {
        // The position tells the two halves apart, so read takes them back in the same order.
        return QJsonArray{value(v.first), value(v.second)};
    }
    template <class T, std::size_t N> static QJsonValue value(const std::array<T, N> &v)
    {
        QJsonArray out;
        for (const T &item : v)
            out.append(value(item));
        return out;
    }
    template <class T> static QJsonValue value(const QList<T> &v)
    {
        QJsonArray out;
        for (const T &item : v)
            out.append(value(item));
        return out;
    }
    template <class T> static QJsonValue value(const QHash<QString, T> &v)
    {
        // Keys become member names, which is why only QString keys are taken. QJsonObject keeps
        // its members sorted by key, so the hash's changing order does not reach the stored bytes.
        QJsonObject out;
        for (auto it = v.cbegin(); it != v.cend(); ++it)
            out.insert(it.key(), value(it.value()));
        return out;
    }
    template <class T> static QJsonValue value(const QMap<QString, T> &v)
    {
        QJsonObject out;
        for (auto it = v.cbegin(); it != v.cend(); ++it)
            out.insert(it.key(), value(it.value()));
        return out;
    }
    // A protocol message, as the base64 of its bytes.
    template <class T>
    requires requires(const T &t, T &u, const std::string &s)
    {
        // Whatever has these two members counts as a protocol message. A type that also had a
        // recordFields list would fit both templates and make the call ambiguous.
        t.SerializeAsString();
        u.ParseFromString(s);
    }
    static QJsonValue value(const T &v)
    {
        const std::string bytes = v.SerializeAsString();
        return QString::fromLatin1(QByteArray(bytes.data(), qsizetype(bytes.size())).toBase64());
    }
    // A struct with its own list of fields.
    template <class T>
    requires requires(Writer &w, T &t) { recordFields(w, t); }
    static QJsonValue value(const T &v) { return write(v); }

    static void read(const QJsonValue &j, QString *v) { *v = j.toString(); }
    static void read(const QJsonValue &j, std::string *v) { *v = j.toString().toStdString(); }
    // Expects the decimal text that value(qint64) writes. A JSON number gives an empty string here
    // and so 0, which means that changing a field from int to qint64 loses the numbers already
    // stored.
    static void read(const QJsonValue &j, qint64 *v) { *v = j.toString().toLongLong(); }
    static void read(const QJsonValue &j, int *v) { *v = j.toInt(); }
    static void read(const QJsonValue &j, bool *v) { *v = j.toBool(); }
    static void read(const QJsonValue &j, QStringList *v)
    {
        v->clear();
        for (const QJsonValue &item : j.toArray())
            v->append(item.toString());
    }
    static void read(const QJsonValue &j, QSet<QString> *v)
    {
        v->clear();
        for (const QJsonValue &item : j.toArray())
            v->insert(item.toString());
    }
    template <class A, class B> static void read(const QJsonValue &j, std::pair<A, B> *v)
    {
        // A missing element comes back as an undefined value, which a plain type reads as empty, 0
        // or false.
        read(j.toArray().at(0), &v->first);
        read(j.toArray().at(1), &v->second);
    }
    template <class T, std::size_t N> static void read(const QJsonValue &j, std::array<T, N> *v)
    {
        const QJsonArray items = j.toArray();
        // Stops at the shorter of the two: with N = 4 and three stored items, the fourth element
        // keeps its value, and stored items past N are ignored.
        for (std::size_t i = 0; i < N && i < std::size_t(items.size()); ++i)
            read(items.at(qsizetype(i)), &(*v)[i]);
    }
    template <class T> static void read(const QJsonValue &j, QList<T> *v)
    {
        v->clear();
        for (const QJsonValue &item : j.toArray()) {
            // Each item starts from a fresh value, so a field missing from one item gets its
            // default and not the previous item's content.
            T one{};
            read(item, &one);
            v->append(one);
        }
    }
    template <class T> static void read(const QJsonValue &j, QHash<QString, T> *v)
    {
        v->clear();
        const QJsonObject items = j.toObject();
        // Indexing creates the entry with its default value, which is then filled in place.
        for (auto it = items.constBegin(); it != items.constEnd(); ++it)
            read(it.value(), &(*v)[it.key()]);
    }
    template <class T> static void read(const QJsonValue &j, QMap<QString, T> *v)
    {
        v->clear();
        const QJsonObject items = j.toObject();
        for (auto it = items.constBegin(); it != items.constEnd(); ++it)
            read(it.value(), &(*v)[it.key()]);
    }
    template <class T>
    requires requires(const T &t, T &u, const std::string &s)
    {
        t.SerializeAsString();
        u.ParseFromString(s);
    }
    static void read(const QJsonValue &j, T *v)
    {
        const QByteArray bytes = QByteArray::fromBase64(j.toString().toLatin1());
        // Parsing replaces the whole message, so nothing of its earlier content is merged in.
        v->ParseFromString(bytes.toStdString());
    }
    template <class T>
    requires requires(Reader &r, T &t) { recordFields(r, t); }
    // The current value is the base, so fields missing from a nested record keep what they hold,
    // as at the top level.
    static void read(const QJsonValue &j, T *v) { *v = readAs<T>(j.toObject(), *v); }

    // The record as an object, through its recordFields(io, record).
    template <class T> static QJsonObject write(const T &record)
    {
        Writer writer;
        // recordFields takes the record by non-const reference so that one list serves both
        // directions. The Writer takes each field as const; the list itself must not change the
        // record either.
        recordFields(writer, const_cast<T &>(record));
        return writer.out;
    }
    // The record read over a copy of base.
    template <class T> static T readAs(const QJsonObject &object, T base = T())
    {
        Reader reader{object};
        recordFields(reader, base);
        return base;
    }

    struct Writer
    {
        QJsonObject out;
        template <class T> void operator()(const char *name, const T &v)
        {
            // The name is the stored key: two fields under one name would overwrite each other,
            // and a renamed field no longer finds its old value.
            out.insert(QLatin1String(name), value(v));
        }
    };
    struct Reader
    {
        // Only a reference, so a Reader must not outlive the object it reads; readAs uses it
        // within a single call.
        const QJsonObject &in;
        template <class T> void operator()(const char *name, T &v)
        {
            const auto found = in.constFind(QLatin1String(name));
            if (found != in.constEnd())
                read(*found, &v);
        }
    };
};
