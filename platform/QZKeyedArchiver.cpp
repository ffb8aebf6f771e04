#include "platform/QZKeyedArchiver.h"

#include "platform/QZAtomicFile.h"

#include "platform/QZPlatformLog.h"

#include <QBuffer>
#include <QDataStream>
#include <QDate>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QTimeZone>

namespace {

class QZArchiverNullDevice : public QIODevice
{
protected:
    qint64 readData(char *, qint64) override { return -1; }
    qint64 writeData(const char *, qint64 len) override { return len; }
};

void qzArchiverWriteBytes(QDataStream &out, const QByteArray &bytes, bool isNull)
{
    if (isNull) {
        out << QZKeyedArchiver::kNullLength;
        return;
    }
    out << static_cast<quint32>(bytes.size());
    out.writeRawData(bytes.constData(), static_cast<int>(bytes.size()));
}

void qzArchiverWriteString(QDataStream &out, const QString &s)
{
    qzArchiverWriteBytes(out, s.toUtf8(), s.isNull());
}

void qzArchiverWriteDateTime(QDataStream &out, const QDateTime &dt)
{
    if (!dt.isValid()) {
        out << quint8(255);
        return;
    }
    out << quint8(dt.timeSpec()) << qint64(dt.toMSecsSinceEpoch())
        << qint32(dt.offsetFromUtc());
    qzArchiverWriteBytes(out, dt.timeSpec() == Qt::TimeZone ? dt.timeZone().id() : QByteArray(),
                         false);
}

} // namespace

bool QZKeyedArchiver::encode(QDataStream &out, const QVariant &value, int depth)
{
    if (depth > kMaxDepth)
        return false;
    switch (value.typeId()) {
    case QMetaType::UnknownType:
    case QMetaType::Nullptr:
        out << quint8(TagNull);
        return true;
    case QMetaType::Bool:
        out << quint8(TagBool) << value.toBool();
        return true;
    case QMetaType::Int:
        out << quint8(TagInt) << qint32(value.toInt());
        return true;
    case QMetaType::UInt:
        out << quint8(TagUInt) << quint32(value.toUInt());
        return true;
    case QMetaType::LongLong:
        out << quint8(TagLongLong) << qint64(value.toLongLong());
        return true;
    case QMetaType::ULongLong:
        out << quint8(TagULongLong) << quint64(value.toULongLong());
        return true;
    case QMetaType::Double:
        out << quint8(TagDouble) << value.toDouble();
        return true;
    case QMetaType::Float:
        out << quint8(TagFloat) << value.toDouble();
        return true;
    case QMetaType::QString:
        out << quint8(TagString);
        qzArchiverWriteString(out, value.toString());
        return true;
    case QMetaType::QByteArray: {
        const QByteArray b = value.toByteArray();
        out << quint8(TagByteArray);
        qzArchiverWriteBytes(out, b, b.isNull());
        return true;
    }
    case QMetaType::QDateTime:
        out << quint8(TagDateTime);
        qzArchiverWriteDateTime(out, value.toDateTime());
        return true;
    case QMetaType::QDate:
        out << quint8(TagDate) << qint64(value.toDate().toJulianDay());
        return true;
    case QMetaType::QStringList: {
        const QStringList list = value.toStringList();
        out << quint8(TagStringList) << static_cast<quint32>(list.size());
        for (const QString &s : list)
            qzArchiverWriteString(out, s);
        return true;
    }
    case QMetaType::QVariantList: {
        const QVariantList list = value.toList();
        out << quint8(TagList) << static_cast<quint32>(list.size());
        for (const QVariant &v : list)
            if (!encode(out, v, depth + 1))
                return false;
        return true;
    }
    case QMetaType::QVariantMap:
    case QMetaType::QVariantHash: {
        const QVariantMap map = value.toMap();
        out << quint8(TagMap) << static_cast<quint32>(map.size());
        for (auto it = map.cbegin(); it != map.cend(); ++it) {
            qzArchiverWriteString(out, it.key());
            if (!encode(out, it.value(), depth + 1))
                return false;
        }
        return true;
    }
    default:
        qCWarning(lcPlatform) << "cannot archive a value of type" << value.metaType().name();
        return false;
    }
}

bool QZKeyedArchiver::isArchivable(const QVariant &value)
{
    // Encoding into nothing keeps one list of the types the archive knows.
    QZArchiverNullDevice sink;
    sink.open(QIODevice::WriteOnly);
    QDataStream out(&sink);
    return encode(out, value, 0);
}

QByteArray QZKeyedArchiver::archivedDataWithRootObject(const QVariant &rootObject)
{
    QByteArray data;
    QBuffer buffer(&data);
    buffer.open(QIODevice::WriteOnly);
    QDataStream out(&buffer);
    out.setVersion(QDataStream::Qt_6_0);
    out << kMagic << kVersion;
    if (!encode(out, rootObject, 0) || out.status() != QDataStream::Ok)
        return QByteArray();
    return data;
}

bool QZKeyedArchiver::archiveRootObject(const QVariant &rootObject, const QString &path)
{
    const QByteArray data = archivedDataWithRootObject(rootObject);
    if (data.isEmpty())
        return false;
    return qz::writeFileAtomically(path, data);
}
