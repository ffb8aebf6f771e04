/*
 * Writes a drag's token and indexes as one compact JSON object and reads them back. decode checks
 * the data from the outside in, first the syntax, then the two fields, then each index, and gives
 * up with nullopt at the first failure, so a caller gets a whole payload or none.
 */
#include "uikit/grid/QZTableGridDragPayload.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonValue>

#include <cmath>

namespace qz {

namespace {

// Beyond this a double no longer holds every integer exactly.
constexpr double kLargestExactIndex = 9007199254740991.0;

} // namespace

QByteArray QZTableGridDragPayload::encode() const
{
    QJsonArray list;
    // JSON numbers are read back as doubles here, so an index beyond kLargestExactIndex would not
    // survive decode.
    for (const qint64 index : indexes.indexes())
        list.append(static_cast<double>(index));
    QJsonObject root;
    root.insert(QStringLiteral("token"), token);
    root.insert(QStringLiteral("indexes"), list);
    return QJsonDocument(root).toJson(QJsonDocument::Compact);
}

std::optional<QZTableGridDragPayload> QZTableGridDragPayload::decode(const QByteArray &data)
{
    QJsonParseError error{};
    const QJsonDocument document = QJsonDocument::fromJson(data, &error);
    if (error.error != QJsonParseError::NoError || !document.isObject())
        return std::nullopt;
    const QJsonObject root = document.object();
    const QJsonValue token = root.value(QStringLiteral("token"));
    const QJsonValue list = root.value(QStringLiteral("indexes"));
    if (!token.isString() || token.toString().isEmpty() || !list.isArray())
        return std::nullopt;
    QZTableGridDragPayload payload;
    payload.token = token.toString();
    for (const QJsonValue &item : list.toArray()) {
        if (!item.isDouble())
            return std::nullopt;
        const double value = item.toDouble();
        // The negated test also turns NaN away. The range is checked before the cast to qint64,
        // and 2.5 fails the floor comparison.
        if (!(value >= 0) || value > kLargestExactIndex || std::floor(value) != value)
            return std::nullopt;
        payload.indexes.addIndex(static_cast<qint64>(value));
    }
    if (payload.indexes.isEmpty())
        return std::nullopt;
    return payload;
}

} // namespace qz
