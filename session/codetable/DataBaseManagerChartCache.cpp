// The chart-cache half of DataBaseManager: KlineTableName (one row per
// security, one column per chart) and KlineVolTable (one row per security and
// K-line type, one column per indicator).
#include "session/codetable/DataBaseManager.h"

#include "platform/QZDatabase.h"
#include "platform/QZDatabaseQueue.h"
#include "platform/QZKeyedArchiver.h"
#include "platform/QZKeyedUnarchiver.h"

#include <QJsonDocument>
#include <QJsonObject>

#include <array>

namespace {

// The order is a contract: updateKline and selectKline pair these names by position with their own
// lists of five values or pointers, so an entry added or moved here has to be added or moved there
// too. The same table is the list of names that klineColumn and saveKlineColumn accept.
constexpr std::array<const char *, 5> kDataBaseManagerKlineColumns = {
    "TimeChart", "FiveDayChart", "KlineDay", "KlineWeek", "KlineMonth"};
// Paired by position in updateKlineVol and selectKlineVol. KlineType is left out because it
// belongs to the row's key, so it can't be read or saved as a data column.
constexpr std::array<const char *, 3> kDataBaseManagerVolColumns = {"MACD", "KDJ", "RSI"};

// A column name can't be bound as a parameter, so the single-column functions splice it into the
// SQL text; this check has to come before that. The comparison is exact and respects case: "MACD"
// passes, "macd" does not.
template <size_t N>
bool dataBaseManagerKnownColumn(const std::array<const char *, N> &columns, const QString &column)
{
    for (const char *known : columns)
        if (column == QLatin1String(known))
            return true;
    return false;
}

// Null and empty differ here: QByteArray() becomes an invalid QVariant, bound as NULL, while
// QByteArray("") stays a value of length zero.
QVariant dataBaseManagerBlob(const QByteArray &data)
{
    return data.isNull() ? QVariant() : QVariant(data);
}

// "A = ?, B = ?" over the columns whose value is given, with the values.
QString dataBaseManagerAssignments(const QStringList &columns, const QList<QByteArray> &values,
                                   QVariantList *parameters)
{
    // With only klineDay and klineMonth given, the result is "KlineDay = ?, KlineMonth = ?" and
    // parameters gains those two values in that order. The caller appends the key values
    // afterwards, because the marks of its WHERE follow those of SET.
    QStringList parts;
    for (qsizetype i = 0; i < columns.size(); ++i) {
        // A skipped column keeps what the row already holds, so the update functions can't set a
        // column to NULL; the single-column save can.
        if (values.at(i).isNull())
            continue;
        parts << columns.at(i) + QStringLiteral(" = ?");
        parameters->append(values.at(i));
    }
    // Empty when every value was null. Callers must test for that, since an UPDATE with nothing
    // after SET is not valid SQL.
    return parts.join(QStringLiteral(", "));
}

// One row of a cache table: its key columns and their values.
struct DataBaseManagerCacheKey
{
    QString table;
    // Runs parallel to values: the nth name belongs to the nth value, which where() and the INSERT
    // of dataBaseManagerSaveColumn rely on.
    QStringList columns;
    QVariantList values;

    static DataBaseManagerCacheKey kline(const QString &code)
    {
        return {QStringLiteral("KlineTableName"), {QStringLiteral("StockCode")}, {code}};
    }
    static DataBaseManagerCacheKey vol(const QString &code, qint64 klineType)
    {
        return {QStringLiteral("KlineVolTable"),
                {QStringLiteral("StockCode"), QStringLiteral("KlineType")},
                {code, klineType}};
    }
    // The separator carries the mark of every column but the last, and the tail adds that one:
    // "StockCode = ?" for one column, "StockCode = ? AND KlineType = ?" for two.
    QString where() const { return columns.join(QStringLiteral(" = ? AND ")) + QStringLiteral(" = ?"); }
};

// Takes the open database rather than the queue, so that it can also run inside a block that is
// already on the queue, as dataBaseManagerSaveColumn needs.
bool dataBaseManagerRowExists(QZDatabase &db, const DataBaseManagerCacheKey &key)
{
    QZResultSet rs = db.executeQuery(
        QStringLiteral("SELECT 1 FROM %1 WHERE %2").arg(key.table, key.where()), key.values);
    return rs.next();
}

// A missing row and a NULL column both give nullopt; a stored value of length zero comes back as a
// value. The column must already have passed dataBaseManagerKnownColumn.
std::optional<QByteArray> dataBaseManagerReadColumn(QZDatabaseQueue &queue,
                                                    const DataBaseManagerCacheKey &key,
                                                    const QString &column)
{
    std::optional<QByteArray> data;
    queue.inDatabase([&](QZDatabase &db) {
        QZResultSet rs = db.executeQuery(
            QStringLiteral("SELECT %1 FROM %2 WHERE %3").arg(column, key.table, key.where()),
            key.values);
        if (rs.next() && !rs.columnIsNull(column))
            data = rs.dataForColumn(column);
    });
    return data;
}

// The check and the write in one block and one transaction.
bool dataBaseManagerSaveColumn(QZDatabaseQueue &queue, const DataBaseManagerCacheKey &key,
                               const QString &column, const QByteArray &data)
{
    // With the check and the write in one block, no other save on the queue can slip between them,
    // so two saves for a new key can't both find it missing and both insert.
    return queue.inTransaction([&](QZDatabase &db) {
        // Updating an existing row touches this one column and leaves the other charts or
        // indicators in place. The data is bound before the key because SET precedes WHERE; the
        // INSERT below names the key columns first and so binds the other way round.
        if (dataBaseManagerRowExists(db, key))
            return db.executeUpdate(
                QStringLiteral("UPDATE %1 SET %2 = ? WHERE %3").arg(key.table, column, key.where()),
                QVariantList{dataBaseManagerBlob(data)} + key.values);
        // One mark per key column and one for the data. For a KlineVolTable key that makes three:
        // "(StockCode, KlineType, MACD) VALUES (?, ?, ?)".
        QStringList marks(key.columns.size() + 1, QStringLiteral("?"));
        return db.executeUpdate(QStringLiteral("INSERT INTO %1 (%2, %3) VALUES (%4)")
                                    .arg(key.table, key.columns.join(QStringLiteral(", ")), column,
                                         marks.join(QStringLiteral(", "))),
                                key.values + QVariantList{dataBaseManagerBlob(data)});
    });
}

// Takes a pointer and a count so that one function serves both name tables, whose array types
// differ in length.
QStringList dataBaseManagerNames(const char *const *names, size_t count)
{
    QStringList list;
    for (size_t i = 0; i < count; ++i)
        list << QLatin1String(names[i]);
    return list;
}

} // namespace

// False also when the database is not open or the store is disabled, so it does not prove that the
// row is absent. The m_hasLoad test has to come before m_dbQueue is dereferenced, as the queue is
// null when the file could not be opened.
bool DataBaseManager::isKlineRecordExist(const QString &code)
{
    if (!m_hasLoad || forbidCache())
        return false;
    bool exists = false;
    m_dbQueue->inDatabase([&](QZDatabase &db) { exists = dataBaseManagerRowExists(db, DataBaseManagerCacheKey::kline(code)); });
    return exists;
}

// All five columns are named whatever is given, so a chart passed as null is stored as NULL in the
// new row.
bool DataBaseManager::insertKline(const QString &code, const QByteArray &timeChart,
                                  const QByteArray &fiveDayChart, const QByteArray &klineDay,
                                  const QByteArray &klineWeek, const QByteArray &klineMonth)
{
    if (!canWrite() || code.isEmpty())
        return false;
    bool done = false;
    m_dbQueue->inDatabase([&](QZDatabase &db) {
        done = db.executeUpdate(
            QStringLiteral("INSERT INTO KlineTableName (StockCode, TimeChart, FiveDayChart, "
                           "KlineDay, KlineWeek, KlineMonth) VALUES (?, ?, ?, ?, ?, ?)"),
            {code, dataBaseManagerBlob(timeChart), dataBaseManagerBlob(fiveDayChart),
             dataBaseManagerBlob(klineDay), dataBaseManagerBlob(klineWeek),
             dataBaseManagerBlob(klineMonth)});
    });
    return done;
}

// Changes an existing row only; a code without one needs insertKline or saveKlineColumn. With only
// klineDay given, the statement is "UPDATE KlineTableName SET KlineDay = ? WHERE StockCode = ?",
// bound to klineDay and then code.
bool DataBaseManager::updateKline(const QString &code, const QByteArray &timeChart,
                                  const QByteArray &fiveDayChart, const QByteArray &klineDay,
                                  const QByteArray &klineWeek, const QByteArray &klineMonth)
{
    if (!canWrite() || code.isEmpty())
        return false;
    QVariantList parameters;
    const QString set = dataBaseManagerAssignments(
        dataBaseManagerNames(kDataBaseManagerKlineColumns.data(),
                             kDataBaseManagerKlineColumns.size()),
        {timeChart, fiveDayChart, klineDay, klineWeek, klineMonth}, &parameters);
    // No chart was given, so the call ends before it takes a turn on the queue.
    if (set.isEmpty())
        return false;
    parameters << code;
    bool done = false;
    m_dbQueue->inDatabase([&](QZDatabase &db) {
        done = db.executeUpdate(
            QStringLiteral("UPDATE KlineTableName SET %1 WHERE StockCode = ?").arg(set),
            parameters);
    });
    return done;
}

// True means that the row exists, even if its columns are NULL. On false, the caller's byte arrays
// are left as they were.
bool DataBaseManager::selectKline(const QString &code, QByteArray *timeChart,
                                  QByteArray *fiveDayChart, QByteArray *klineDay,
                                  QByteArray *klineWeek, QByteArray *klineMonth)
{
    if (!m_hasLoad || forbidCache())
        return false;
    bool found = false;
    m_dbQueue->inDatabase([&](QZDatabase &db) {
        QZResultSet rs = db.executeQuery(
            QStringLiteral("SELECT TimeChart, FiveDayChart, KlineDay, KlineWeek, KlineMonth "
                           "FROM KlineTableName WHERE StockCode = ?"),
            {code});
        // Leaves only the block; found stays false and selectKline returns it.
        if (!rs.next())
            return;
        found = true;
        // Must keep the order of kDataBaseManagerKlineColumns, since the loop uses one index for
        // both. The columns are read by name, so their order in the SELECT does not matter.
        QByteArray *const outs[] = {timeChart, fiveDayChart, klineDay, klineWeek, klineMonth};
        for (size_t i = 0; i < kDataBaseManagerKlineColumns.size(); ++i)
            if (outs[i])
                *outs[i] = rs.dataForColumn(QLatin1String(kDataBaseManagerKlineColumns[i]));
    });
    return found;
}

// Removes the row with all its charts. The code's indicator rows are in KlineVolTable and stay
// until deleteKlineVolRecord is called.
bool DataBaseManager::deleteKlineRecord(const QString &code)
{
    if (!canWrite() || code.isEmpty())
        return false;
    bool done = false;
    m_dbQueue->inDatabase([&](QZDatabase &db) {
        done = db.executeUpdate(QStringLiteral("DELETE FROM KlineTableName WHERE StockCode = ?"),
                                {code});
    });
    return done;
}

// Code and K-line type must both match: a row of the same code under another type does not count.
bool DataBaseManager::isVolChartRecordExist(const QString &code, qint64 klineType)
{
    if (!m_hasLoad || forbidCache())
        return false;
    bool exists = false;
    m_dbQueue->inDatabase(
        [&](QZDatabase &db) {
        exists = dataBaseManagerRowExists(db, DataBaseManagerCacheKey::vol(code, klineType));
    });
    return exists;
}

// klineType is bound last because this statement names its column after RSI, unlike
// DataBaseManagerCacheKey::vol, where it follows the code.
bool DataBaseManager::insertKlineVol(const QString &code, const QByteArray &macd,
                                     const QByteArray &kdj, const QByteArray &rsi,
                                     qint64 klineType)
{
    if (!canWrite() || code.isEmpty())
        return false;
    bool done = false;
    m_dbQueue->inDatabase([&](QZDatabase &db) {
        done = db.executeUpdate(QStringLiteral("INSERT INTO KlineVolTable (StockCode, MACD, KDJ, "
                                               "RSI, KlineType) VALUES (?, ?, ?, ?, ?)"),
                                {code, dataBaseManagerBlob(macd), dataBaseManagerBlob(kdj),
                                 dataBaseManagerBlob(rsi), klineType});
    });
    return done;
}

// Null indicators are left out of the SET list. With only kdj given and klineType 5, the SET part
// is "KDJ = ?" and the bound values are kdj, code, 5.
bool DataBaseManager::updateKlineVol(const QString &code, const QByteArray &macd,
                                     const QByteArray &kdj, const QByteArray &rsi,
                                     qint64 klineType)
{
    if (!canWrite() || code.isEmpty())
        return false;
    QVariantList parameters;
    const QString set = dataBaseManagerAssignments(
        dataBaseManagerNames(kDataBaseManagerVolColumns.data(), kDataBaseManagerVolColumns.size()),
        {macd, kdj, rsi}, &parameters);
    if (set.isEmpty())
        return false;
    // Must follow the order of the marks in the WHERE below, after the values already collected
    // for SET.
    parameters << code << klineType;
    bool done = false;
    m_dbQueue->inDatabase([&](QZDatabase &db) {
        done = db.executeUpdate(
            QStringLiteral("UPDATE KlineVolTable SET %1 WHERE StockCode = ? AND KlineType = ?")
                .arg(set),
            parameters);
    });
    return done;
}

bool DataBaseManager::selectKlineVol(const QString &code, QByteArray *macd, QByteArray *kdj,
                                     QByteArray *rsi, qint64 klineType)
{
    if (!m_hasLoad || forbidCache())
        return false;
    bool found = false;
    m_dbQueue->inDatabase([&](QZDatabase &db) {
        QZResultSet rs = db.executeQuery(QStringLiteral("SELECT MACD, KDJ, RSI FROM KlineVolTable "
                                                        "WHERE StockCode = ? AND KlineType = ?"),
                                         {code, klineType});
        if (!rs.next())
            return;
        found = true;
        // Same order as kDataBaseManagerVolColumns; a null pointer skips its indicator.
        QByteArray *const outs[] = {macd, kdj, rsi};
        for (size_t i = 0; i < kDataBaseManagerVolColumns.size(); ++i)
            if (outs[i])
                *outs[i] = rs.dataForColumn(QLatin1String(kDataBaseManagerVolColumns[i]));
    });
    return found;
}

bool DataBaseManager::deleteKlineVolRecord(const QString &code)
{
    if (!canWrite() || code.isEmpty())
        return false;
    bool done = false;
    m_dbQueue->inDatabase([&](QZDatabase &db) {
        done = db.executeUpdate(QStringLiteral("DELETE FROM KlineVolTable WHERE StockCode = ?"),
                                {code});
    });
    return done;
}

// nullopt covers four cases that the caller can't tell apart: store not usable, unknown column, no
// row, NULL column.
std::optional<QByteArray> DataBaseManager::klineColumn(const QString &code, const QString &column)
{
    if (!m_hasLoad || forbidCache()
        || !dataBaseManagerKnownColumn(kDataBaseManagerKlineColumns, column))
        return std::nullopt;
    return dataBaseManagerReadColumn(*m_dbQueue, DataBaseManagerCacheKey::kline(code), column);
}

// Unlike updateKline, this creates the row when it is missing, and null data is written as NULL
// instead of being skipped.
bool DataBaseManager::saveKlineColumn(const QString &code, const QString &column,
                                      const QByteArray &data)
{
    if (!canWrite() || code.isEmpty()
        || !dataBaseManagerKnownColumn(kDataBaseManagerKlineColumns, column))
        return false;
    return dataBaseManagerSaveColumn(*m_dbQueue, DataBaseManagerCacheKey::kline(code), column, data);
}

// Only the indicator names are accepted here; a chart column such as "KlineDay" gives nullopt
// without a query.
std::optional<QByteArray> DataBaseManager::klineVolColumn(const QString &code, qint64 klineType,
                                                          const QString &column)
{
    if (!m_hasLoad || forbidCache()
        || !dataBaseManagerKnownColumn(kDataBaseManagerVolColumns, column))
        return std::nullopt;
    return dataBaseManagerReadColumn(*m_dbQueue, DataBaseManagerCacheKey::vol(code, klineType),
                                     column);
}

bool DataBaseManager::saveKlineVolColumn(const QString &code, qint64 klineType,
                                         const QString &column, const QByteArray &data)
{
    if (!canWrite() || code.isEmpty()
        || !dataBaseManagerKnownColumn(kDataBaseManagerVolColumns, column))
        return false;
    return dataBaseManagerSaveColumn(*m_dbQueue, DataBaseManagerCacheKey::vol(code, klineType),
                                     column, data);
}

// The type must match exactly; nothing is converted, so a plain string gives nullopt. An empty map
// still yields data, the two bytes "{}".
std::optional<QByteArray> DataBaseManager::NSDictionaryOrArrayToNSData(const QVariant &object)
{
    if (object.typeId() == QMetaType::QVariantMap)
        return QJsonDocument(QJsonObject::fromVariantMap(object.toMap()))
            .toJson(QJsonDocument::Compact);
    // A QStringList has a type id of its own and would be turned away by a test for QVariantList
    // alone.
    if (object.typeId() == QMetaType::QVariantList || object.typeId() == QMetaType::QStringList) {
        const QByteArray archive = QZKeyedArchiver::archivedDataWithRootObject(object);
        // An empty archive is reported as nullopt, so a list never comes back as data of length
        // zero.
        if (!archive.isEmpty())
            return archive;
    }
    return std::nullopt;
}

// Malformed JSON parses to a null document and a JSON array is not an object, so both give the
// same empty map as a stored "{}".
QVariantMap DataBaseManager::NSDataToNSDictionary(const QByteArray &data)
{
    const QJsonDocument document = QJsonDocument::fromJson(data);
    return document.isObject() ? document.object().toVariantMap() : QVariantMap();
}

// A list of strings comes back as a QVariantList of string variants. An empty result may also
// stand for a stored empty list.
QVariantList DataBaseManager::NSDataToNSArray(const QByteArray &data)
{
    const QVariant root = QZKeyedUnarchiver::unarchiveObjectWithData(data);
    if (root.typeId() == QMetaType::QVariantList || root.typeId() == QMetaType::QStringList)
        return root.toList();
    return QVariantList();
}

// Tries the two formats in the order JSON object, then archive. A JSON array is not an object, so
// it goes on to the unarchiver as well. Unlike the two functions above, the result tells an empty
// dictionary or list, which is a valid QVariant, from data that is neither.
QVariant DataBaseManager::NSDataToNSDictionaryOrArray(const QByteArray &data)
{
    const QJsonDocument document = QJsonDocument::fromJson(data);
    if (document.isObject())
        return document.object().toVariantMap();
    const QVariant root = QZKeyedUnarchiver::unarchiveObjectWithData(data);
    if (root.typeId() == QMetaType::QVariantList || root.typeId() == QMetaType::QStringList)
        return root.toList();
    return QVariant();
}
