/*
 * Turns a block of bytes back into a tree of QVariant values. The data entry point checks a magic
 * number and a version, then decode reads a tag byte and the value behind it, calling itself for
 * the items of lists and maps. Failure travels up as false or as the stream's status, and the
 * first one abandons the whole result, so a caller gets the full tree or an invalid QVariant. The
 * file entry point only loads the bytes and passes them on.
 */
#include "platform/QZKeyedUnarchiver.h"

#include "platform/QZKeyedArchiver.h"

#include <QBuffer>
#include <QDataStream>
#include <QDate>
#include <QDateTime>
#include <QFile>
#include <QTimeZone>

namespace {

qint64 qzUnarchiverRemaining(const QDataStream &in)
{
    return in.device()->bytesAvailable();
}

// A length that claims more than is left is a corrupt archive, not an
// allocation to attempt.
bool qzUnarchiverReadBytes(QDataStream &in, QByteArray *out)
{
    quint32 len = 0;
    in >> len;
    if (in.status() != QDataStream::Ok)
        return false;
    // Tested before the size check: the marker stands for null and has no bytes behind it, so it
    // must not be judged as a length.
    if (len == QZKeyedArchiver::kNullLength) {
        *out = QByteArray();
        return true;
    }
    // With 10 bytes left, a length of 12 stops here, before the buffer below is created.
    if (qint64(len) > qzUnarchiverRemaining(in))
        return false;
    QByteArray bytes(qsizetype(len), Qt::Uninitialized);
    if (len > 0 && in.readRawData(bytes.data(), int(len)) != int(len))
        return false;
    if (len == 0)
        bytes = QByteArray(""); // empty, not null
    *out = bytes;
    return true;
}

// Keeps null and empty apart: a null byte array gives a null QString, a zero-length one an empty
// QString. Bytes that are not valid UTF-8 do not fail; they decode to replacement characters.
bool qzUnarchiverReadString(QDataStream &in, QString *out)
{
    QByteArray bytes;
    if (!qzUnarchiverReadBytes(in, &bytes))
        return false;
    *out = bytes.isNull() ? QString() : QString::fromUtf8(bytes);
    return true;
}

// minBytesEach is the smallest size one item can have. With 20 bytes left and 4 bytes each, a
// count of 5 passes and 6 fails, which bounds what callers reserve. Passing does not prove the
// items are whole; their own reads do that.
bool qzUnarchiverReadCount(QDataStream &in, quint32 *count, qint64 minBytesEach)
{
    in >> *count;
    return in.status() == QDataStream::Ok
           && qint64(*count) * minBytesEach <= qzUnarchiverRemaining(in);
}

bool qzUnarchiverReadDateTime(QDataStream &in, QDateTime *out)
{
    quint8 spec = 0;
    in >> spec;
    if (in.status() != QDataStream::Ok)
        return false;
    // 255 lies outside the Qt::TimeSpec values and marks an invalid date-time; no further fields
    // are read for it.
    if (spec == 255) {
        *out = QDateTime();
        return true;
    }
    qint64 msecs = 0;
    qint32 offset = 0;
    // The offset and zone id are read for every other spec, even where they go unused, so that the
    // stream stands at the next value afterwards.
    QByteArray zoneId;
    in >> msecs >> offset;
    if (in.status() != QDataStream::Ok || !qzUnarchiverReadBytes(in, &zoneId))
        return false;
    switch (spec) {
    // The milliseconds fix an instant, so the wall clock reading follows this machine: 0 reads as
    // 08:00 on 1 January 1970 where the zone is UTC+8.
    case Qt::LocalTime:
        *out = QDateTime::fromMSecsSinceEpoch(msecs, Qt::LocalTime);
        return true;
    case Qt::UTC:
        *out = QDateTime::fromMSecsSinceEpoch(msecs, Qt::UTC);
        return true;
    case Qt::OffsetFromUTC:
        *out = QDateTime::fromMSecsSinceEpoch(msecs, Qt::OffsetFromUTC, offset);
        return true;
    case Qt::TimeZone: {
        // A zone this machine does not know keeps the instant at its offset.
        const QTimeZone zone(zoneId);
        *out = zone.isValid() ? QDateTime::fromMSecsSinceEpoch(msecs, zone)
                              : QDateTime::fromMSecsSinceEpoch(msecs, Qt::OffsetFromUTC, offset);
        return true;
    }
    default:
        return false;
    }
}

// The stream's status tells a short read; the caller checks it.
template <typename Wire, typename Value>
QVariant qzUnarchiverScalar(QDataStream &in)
{
    // Wire is the type taken from the stream, Value the type the variant ends up holding; they
    // differ for float, which travels as a double.
    Wire v{};
    in >> v;
    return QVariant::fromValue(Value(v));
}

} // namespace

// The root has depth 0 and each list or map passes depth + 1 to its items. When this returns
// false, *out may already hold a value from a short read and must be ignored.
bool QZKeyedUnarchiver::decode(QDataStream &in, QVariant *out, int depth)
{
    // A nested list costs only five bytes a level, a tag and a count, so without a limit a 5 MB
    // archive could recurse about a million times and exhaust the stack.
    if (depth > QZKeyedArchiver::kMaxDepth)
        return false;
    quint8 tag = 0;
    in >> tag;
    if (in.status() != QDataStream::Ok)
        return false;
    switch (tag) {
    case QZKeyedArchiver::TagNull:
        *out = QVariant();
        return true;
    case QZKeyedArchiver::TagBool:
        *out = qzUnarchiverScalar<bool, bool>(in);
        break;
    case QZKeyedArchiver::TagInt:
        *out = qzUnarchiverScalar<qint32, int>(in);
        break;
    case QZKeyedArchiver::TagUInt:
        *out = qzUnarchiverScalar<quint32, uint>(in);
        break;
    case QZKeyedArchiver::TagLongLong:
        *out = qzUnarchiverScalar<qint64, qlonglong>(in);
        break;
    case QZKeyedArchiver::TagULongLong:
        *out = qzUnarchiverScalar<quint64, qulonglong>(in);
        break;
    case QZKeyedArchiver::TagDouble:
        *out = qzUnarchiverScalar<double, double>(in);
        break;
    case QZKeyedArchiver::TagFloat:
        *out = qzUnarchiverScalar<double, float>(in);
        break;
    case QZKeyedArchiver::TagString: {
        QString s;
        if (!qzUnarchiverReadString(in, &s))
            return false;
        *out = s;
        return true;
    }
    case QZKeyedArchiver::TagByteArray: {
        QByteArray b;
        if (!qzUnarchiverReadBytes(in, &b))
            return false;
        *out = b;
        return true;
    }
    case QZKeyedArchiver::TagDateTime: {
        QDateTime dt;
        if (!qzUnarchiverReadDateTime(in, &dt))
            return false;
        *out = dt;
        return true;
    }
    case QZKeyedArchiver::TagDate: {
        qint64 jd = 0;
        in >> jd;
        *out = QDate::fromJulianDay(jd);
        // Leaves by break, so the status check at the end catches a short read. A day number
        // outside QDate's range still decodes, to an invalid date.
        break;
    }
    case QZKeyedArchiver::TagStringList: {
        quint32 n = 0;
        // 4 is the length prefix that even a null string has.
        if (!qzUnarchiverReadCount(in, &n, 4))
            return false;
        QStringList list;
        list.reserve(n);
        for (quint32 i = 0; i < n; ++i) {
            QString s;
            if (!qzUnarchiverReadString(in, &s))
                return false;
            list.append(s);
        }
        *out = list;
        return true;
    }
    case QZKeyedArchiver::TagList: {
        quint32 n = 0;
        // 1 is the tag byte, all that a null item takes.
        if (!qzUnarchiverReadCount(in, &n, 1))
            return false;
        QVariantList list;
        list.reserve(n);
        for (quint32 i = 0; i < n; ++i) {
            QVariant v;
            if (!decode(in, &v, depth + 1))
                return false;
            list.append(v);
        }
        *out = list;
        return true;
    }
    case QZKeyedArchiver::TagMap: {
        quint32 n = 0;
        // 5 is the key's length prefix plus the value's tag byte.
        if (!qzUnarchiverReadCount(in, &n, 5))
            return false;
        QVariantMap map;
        for (quint32 i = 0; i < n; ++i) {
            QString key;
            QVariant v;
            if (!qzUnarchiverReadString(in, &key) || !decode(in, &v, depth + 1))
                return false;
            // If a key comes twice, the later value replaces the earlier one.
            map.insert(key, v);
        }
        *out = map;
        return true;
    }
    default:
        return false;
    }
    return in.status() == QDataStream::Ok;
}

QVariant QZKeyedUnarchiver::unarchiveObjectWithData(const QByteArray &data, bool *ok)
{
    // Cleared first, so every early return below reports failure without further care.
    if (ok)
        *ok = false;
    QByteArray copy = data;
    QBuffer buffer(&copy);
    if (!buffer.open(QIODevice::ReadOnly))
        return QVariant();
    QDataStream in(&buffer);
    // Pins the encoding of the values, so that building with a newer Qt does not change how the
    // same bytes are read.
    in.setVersion(QDataStream::Qt_6_0);
    quint32 magic = 0;
    quint16 version = 0;
    in >> magic >> version;
    if (in.status() != QDataStream::Ok || magic != QZKeyedArchiver::kMagic
        || version == 0 || version > QZKeyedArchiver::kVersion)
        return QVariant();
    QVariant root;
    if (!decode(in, &root, 0) || in.status() != QDataStream::Ok || !buffer.atEnd())
        return QVariant();
    if (ok)
        *ok = true;
    return root;
}

QVariant QZKeyedUnarchiver::unarchiveObjectWithData(const QByteArray &data)
{
    return unarchiveObjectWithData(data, nullptr);
}

// An empty file opens but fails at the magic number. A null root and a failure look the same here,
// as no ok flag is passed.
QVariant QZKeyedUnarchiver::unarchiveObjectWithFile(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QVariant();
    return unarchiveObjectWithData(file.readAll());
}
