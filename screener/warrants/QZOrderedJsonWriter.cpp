#include "screener/warrants/QZOrderedJsonWriter.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QStringList>

namespace qz {

QString QZOrderedJsonWriter::string(const QString &text)
{
    // The document's own escaping, taken out of a one-element array.
    const QByteArray json = QJsonDocument(QJsonArray{text}).toJson(QJsonDocument::Compact);
    return QString::fromUtf8(json.mid(1, json.size() - 2));
}

QString QZOrderedJsonWriter::value(const QVariant &value)
{
    switch (value.typeId()) {
    case QMetaType::Bool:
        return value.toBool() ? QStringLiteral("true") : QStringLiteral("false");
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::UInt:
    case QMetaType::ULongLong:
        return QString::number(value.toLongLong());
    case QMetaType::QStringList:
    case QMetaType::QVariantList: {
        QStringList parts;
        for (const QVariant &element : value.toList())
            parts.append(QZOrderedJsonWriter::value(element));
        return QLatin1Char('[') + parts.join(QLatin1Char(',')) + QLatin1Char(']');
    }
    case QMetaType::UnknownType:
        return QStringLiteral("null");
    default:
        return string(value.toString());
    }
}

QString QZOrderedJsonWriter::write(const Members &members)
{
    QStringList parts;
    parts.reserve(members.size());
    for (const auto &[key, member] : members)
        parts.append(string(key) + QLatin1Char(':') + value(member));
    return QLatin1Char('{') + parts.join(QLatin1Char(',')) + QLatin1Char('}');
}

} // namespace qz
