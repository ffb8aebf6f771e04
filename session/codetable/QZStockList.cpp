#include "session/codetable/QZStockList.h"

#include "session/codetable/QZCodeTableFiles.h"
#include "common/QZKeyValueConversion.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMutex>

namespace {

struct QZStockListShared
{
    QMutex mutex;
    QZStockList::Rows rows;
};

QZStockListShared &qzStockListShared()
{
    static QZStockListShared shared;
    return shared;
}

std::optional<QZStockList::Rows> qzStockListObjectForm(const QJsonObject &document)
{
    const QJsonArray data = document.value(QLatin1String("data")).toArray();
    const qint64 total =
        QZKeyValueConversion::toInt64(document.value(QLatin1String("total")).toVariant());
    if (total != data.size())
        return std::nullopt;
    QZStockList::Rows rows;
    rows.reserve(data.size());
    for (const QJsonValue &entry : data) {
        const QJsonArray row = entry.toArray();
        if (row.size() < 9)
            continue;
        QZSearchStockData item;
        item.setCode(QZKeyValueConversion::jsonText(row.at(0)));
        item.setDataType(QZKeyValueConversion::jsonText(row.at(1)));
        item.setCnName(QZKeyValueConversion::jsonText(row.at(2)));
        item.setEnName(QZKeyValueConversion::jsonText(row.at(3)));
        item.setFtName(QZKeyValueConversion::jsonText(row.at(4)));
        item.setCnSpell(QZKeyValueConversion::jsonText(row.at(5)));
        item.setCnSpellAbbr(QZKeyValueConversion::jsonText(row.at(6)));
        item.setSecName(QZKeyValueConversion::jsonText(row.at(7)));
        item.setName(QZKeyValueConversion::jsonText(row.at(8)));
        if (row.size() >= 10)
            item.setExchangeType(QZKeyValueConversion::jsonText(row.at(9)));
        rows.append(item);
    }
    return rows;
}

QZStockList::Rows qzStockListListForm(const QJsonArray &document)
{
    QZStockList::Rows rows;
    rows.reserve(document.size());
    for (const QJsonValue &entry : document) {
        if (!entry.isObject())
            continue;
        QZSearchStockData item;
        item.setValuesForKeysWithDictionary(entry.toObject().toVariantMap());
        rows.append(item);
    }
    return rows;
}

} // namespace

std::optional<QZStockList::Rows> QZStockList::stockListFromJson(const QByteArray &json)
{
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(json, &error);
    if (error.error != QJsonParseError::NoError)
        return std::nullopt;
    if (document.isObject())
        return qzStockListObjectForm(document.object());
    if (document.isArray())
        return qzStockListListForm(document.array());
    return std::nullopt;
}

std::optional<QZStockList::Rows> QZStockList::stockListToQZStockSearchItem(const QString &path)
{
    if (path.size() < 10)
        return std::nullopt;
    QFile file(path);
    if (!file.exists())
        return Rows();
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    return stockListFromJson(file.readAll());
}

std::optional<QZStockList::Rows> QZStockList::stockListObject(qint64 source)
{
    if (source < kSourceBundle)
        return std::nullopt;
    if (source == kSourceStoredThenBundle) {
        std::optional<Rows> stored = stockListToQZStockSearchItem(QZCodeTableFiles::jsonFilePath());
        if (stored && !stored->isEmpty())
            return stored;
    }
    return stockListToQZStockSearchItem(QZCodeTableFiles::bundleResourcePath());
}

QZStockList::Rows QZStockList::getStcokData()
{
    QZStockListShared &shared = qzStockListShared();
    {
        QMutexLocker lock(&shared.mutex);
        if (!shared.rows.isEmpty())
            return shared.rows;
    }
    // Read outside the lock so readers are not held up by the parse.
    const Rows loaded = stockListObject(kSourceStoredThenBundle).value_or(Rows());
    QMutexLocker lock(&shared.mutex);
    // A replacement that arrived during the read is newer than what was read.
    if (shared.rows.isEmpty())
        shared.rows = loaded;
    return shared.rows;
}

void QZStockList::setStockesArray(const Rows &rows)
{
    QZStockListShared &shared = qzStockListShared();
    QMutexLocker lock(&shared.mutex);
    shared.rows = rows;
}

void QZStockList::changeSharedList(const std::function<void(Rows &rows)> &change)
{
    if (!change)
        return;
    // Changes apply to the loaded table, never to a list not read yet.
    getStcokData();
    QZStockListShared &shared = qzStockListShared();
    QMutexLocker lock(&shared.mutex);
    change(shared.rows);
}
