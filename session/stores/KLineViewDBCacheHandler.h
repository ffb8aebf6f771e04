#pragma once

#include <QString>
#include <QVariant>

// Reads and saves cached chart data per security in the code database: a
// chart type picks a column of KlineTableName (0 time-share, 1 five-day,
// 2 day, 3 week, 4 month K-line); an indicator (1 MACD, 2 KDJ, 3 RSI) a
// column of KlineVolTable for one K-line type (2 to 4). The data is a
// dictionary or a list. Other numbers do nothing.
class KLineViewDBCacheHandler
{
public:
    KLineViewDBCacheHandler() = delete;

    // Invalid when nothing is cached.
    static QVariant refreshKlineDataFromCacheData(const QString &code, qint64 chartType);
    static bool saveKlineData(const QVariant &data, const QString &code, qint64 chartType);
    static QVariant refreshKlineVolDataFromCacheData(const QString &code, qint64 chartType,
                                                     qint64 volType);
    static bool saveKlineVolDataToCacheData(const QVariant &data, const QString &code,
                                            qint64 chartType, qint64 volType);
};
