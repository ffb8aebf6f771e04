/*
 * Translates chart and indicator numbers into column names and moves cached chart data between
 * callers and the code database. Reads and saves use the same two lookups, so data saved under a
 * pair of numbers is found again under that pair. DataBaseManager does the storage and the
 * conversion to and from bytes.
 */
#include "session/stores/KLineViewDBCacheHandler.h"

#include "session/codetable/DataBaseManager.h"

namespace {

QString kLineViewDBCacheChartColumn(qint64 chartType)
{
    static const char *const columns[] = {"TimeChart", "FiveDayChart", "KlineDay", "KlineWeek",
                                          "KlineMonth"};
    // The position in the array is the chart type, so 3 gives "KlineWeek"; reordering the names
    // would make saved data appear under another chart. The range test comes first because the
    // number is used as an index.
    return chartType >= 0 && chartType < 5 ? QLatin1String(columns[chartType]) : QString();
}

QString kLineViewDBCacheVolColumn(qint64 chartType, qint64 volType)
{
    // Indicators belong to K-lines only, not to the time-share charts.
    if (chartType < 2 || chartType > 4)
        return QString();
    static const char *const columns[] = {"MACD", "KDJ", "RSI"};
    // Indicator numbers start at 1 and the array at 0: 2 reads columns[1], "KDJ".
    return volType >= 1 && volType <= 3 ? QLatin1String(columns[volType - 1]) : QString();
}

} // namespace

QVariant KLineViewDBCacheHandler::refreshKlineDataFromCacheData(const QString &code,
                                                                qint64 chartType)
{
    const QString column = kLineViewDBCacheChartColumn(chartType);
    if (column.isEmpty())
        return QVariant();
    const std::optional<QByteArray> data = DataBaseManager::shareManager()->klineColumn(code, column);
    return data ? DataBaseManager::NSDataToNSDictionaryOrArray(*data) : QVariant();
}

bool KLineViewDBCacheHandler::saveKlineData(const QVariant &data, const QString &code,
                                            qint64 chartType)
{
    const QString column = kLineViewDBCacheChartColumn(chartType);
    const std::optional<QByteArray> bytes = DataBaseManager::NSDictionaryOrArrayToNSData(data);
    // Both the column and the bytes must be there before the database is touched, so a refused
    // save leaves the earlier data in place.
    if (column.isEmpty() || !bytes)
        return false;
    return DataBaseManager::shareManager()->saveKlineColumn(code, column, *bytes);
}

QVariant KLineViewDBCacheHandler::refreshKlineVolDataFromCacheData(const QString &code,
                                                                   qint64 chartType,
                                                                   qint64 volType)
{
    const QString column = kLineViewDBCacheVolColumn(chartType, volType);
    if (column.isEmpty())
        return QVariant();
    const std::optional<QByteArray> data =
        DataBaseManager::shareManager()->klineVolColumn(code, chartType, column);
    return data ? DataBaseManager::NSDataToNSDictionaryOrArray(*data) : QVariant();
}

bool KLineViewDBCacheHandler::saveKlineVolDataToCacheData(const QVariant &data,
                                                          const QString &code, qint64 chartType,
                                                          qint64 volType)
{
    const QString column = kLineViewDBCacheVolColumn(chartType, volType);
    const std::optional<QByteArray> bytes = DataBaseManager::NSDictionaryOrArrayToNSData(data);
    if (column.isEmpty() || !bytes)
        return false;
    return DataBaseManager::shareManager()->saveKlineVolColumn(code, chartType, column, *bytes);
}
