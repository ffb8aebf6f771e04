#pragma once

// Minute data sets for the time-share chart's tests.

#include "charts/data/KLineChartEntity.h"

#include <QList>
#include <QString>

#include <cmath>

namespace qz::test {

// An entity of that market and kind with one minute per price; volumes
// cycle through the given list (all 100 when empty).
inline KLineChartEntity timeChartEntity(const QString &code, qint64 marketType, qint64 stockType,
                                        const QString &yClose, const QList<double> &prices,
                                        const QList<qint64> &volumes = {})
{
    KLineChartEntity entity;
    entity.setStockcode(code);
    entity.marketType = marketType;
    entity.stockType = stockType;
    entity.setYClose(yClose);
    QList<TimeChartRecordEntity> minutes;
    minutes.reserve(prices.size());
    for (qsizetype i = 0; i < prices.size(); ++i) {
        TimeChartRecordEntity m;
        m.price = QString::number(prices[i], 'f', 3);
        m.averagePrice = m.price;
        m.volume = QString::number(volumes.isEmpty() ? 100 : volumes[i % volumes.size()]);
        m.date = QStringLiteral("%1:%2").arg(9 + i / 60, 2, 10, QLatin1Char('0')).arg(i % 60, 2, 10, QLatin1Char('0'));
        minutes.push_back(m);
    }
    entity.records = minutes;
    entity.count = minutes.size();
    return entity;
}

// A day of n minutes swinging gently around the close.
inline QList<double> swingingPrices(int n, double close, double amplitude)
{
    QList<double> prices;
    for (int i = 0; i < n; ++i)
        prices.push_back(close + amplitude * std::sin(i * 0.05) + amplitude * 0.3 * std::sin(i * 0.31));
    return prices;
}

inline QList<qint64> swingingVolumes(int n)
{
    QList<qint64> volumes;
    for (int i = 0; i < n; ++i)
        volumes.push_back(20000 + qint64(15000 * std::abs(std::sin(i * 0.13))) + (i < 15 || i > n - 15 ? 40000 : 0));
    return volumes;
}

} // namespace qz::test
