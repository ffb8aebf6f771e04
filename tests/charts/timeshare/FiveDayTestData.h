#pragma once

// Five-day data sets for the five-day chart's tests: hand-made days, and days
// shaped like the sandbox's answers read by the client's five-day parser.

#include "charts/data/KLineChartEntity.h"
#include "charts/data/KLineCommon.h"
#include "charts/timeshare/QZTimeChartTags.h"
#include "sandbox/SandboxMarket.h"
#include "sandbox/SandboxTimeShare.h"

#include "ChartTickBrokerMessages.pb.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QTimeZone>

#include <optional>

namespace qz::test {

// Tag colours that tell rise, fall and unchanged apart.
inline QZTimeChartTags::Colors fiveDayTagColors()
{
    QZTimeChartTags::Colors c;
    c.textColor = QColor("#101010");
    c.increaseColor = QColor("#ff0000");
    c.decreaseColor = QColor("#00ff00");
    c.sameColor = QColor("#808080");
    return c;
}

// One day of minutes at the given prices (volumes cycle through the list,
// all 100 when empty).
inline FiveDayTimeChartRecordEntity fiveDayDay(const QString &date, const QString &yClose, const QList<double> &prices,
                                               const QList<qint64> &volumes = {})
{
    FiveDayTimeChartRecordEntity day;
    day.date = date;
    day.yClose = yClose;
    for (qsizetype i = 0; i < prices.size(); ++i) {
        TimeChartRecordEntity m;
        m.price = QString::number(prices[i], 'f', 3);
        m.averagePrice = m.price;
        m.volume = QString::number(volumes.isEmpty() ? 100 : volumes[i % volumes.size()]);
        m.date = QStringLiteral("%1 %2:%3")
                     .arg(date.mid(4, 2) + QLatin1Char('/') + date.mid(6, 2))
                     .arg(9 + i / 60, 2, 10, QLatin1Char('0'))
                     .arg(i % 60, 2, 10, QLatin1Char('0'));
        day.records.push_back(m);
    }
    return day;
}

inline KLineChartEntity fiveDayEntity(const QString &code, qint64 marketType, qint64 stockType,
                                      const QList<FiveDayTimeChartRecordEntity> &days)
{
    KLineChartEntity entity;
    entity.setStockcode(code);
    entity.marketType = marketType;
    entity.stockType = stockType;
    entity.entityType = 1;
    if (!days.isEmpty())
        entity.setYClose(days.first().yClose);
    entity.records = days;
    entity.count = days.size();
    return entity;
}

// Five days of n minutes each, every price the same.
inline KLineChartEntity flatFiveDays(const QString &code, qint64 marketType, qint64 stockType, int n, double price,
                                     const QString &yClose)
{
    QList<FiveDayTimeChartRecordEntity> days;
    for (int d = 0; d < 5; ++d)
        days.push_back(fiveDayDay(QStringLiteral("2024010%1").arg(2 + d), yClose, QList<double>(n, price)));
    return fiveDayEntity(code, marketType, stockType, days);
}

// Five days of a sandbox security as the five-day answer carries them: each
// weekday's minutes from the sandbox's minute answer, one point every four
// minutes, read by the client's five-day parser.
inline std::optional<KLineChartEntity> sandboxFiveDays(SandboxMarket &market, const QString &code, qint64 marketType,
                                                       qint64 stockType)
{
    google::protobuf::RepeatedPtrField<HqFiveDayDataVO> rows;
    const QList<QDate> dates = {QDate(2024, 1, 2), QDate(2024, 1, 3), QDate(2024, 1, 4), QDate(2024, 1, 5),
                                QDate(2024, 1, 8)};
    for (const QDate &date : dates) {
        // The market moves on between days.
        for (int i = 0; i < 40; ++i)
            market.step();
        const qint64 at = QDateTime(date, QTime(20, 0), QTimeZone("Asia/Hong_Kong")).toMSecsSinceEpoch();
        const auto answer = SandboxTimeShare::minutes(market, code, at, false);
        if (!answer)
            return std::nullopt;
        HqFiveDayDataVO *row = rows.Add();
        row->set_date(date.toString(QStringLiteral("yyyyMMdd")).toStdString());
        row->set_zsj(answer->precloseprice());
        for (int i = 0; i < answer->data_size(); i += 4)
            *row->add_data() = answer->data(i);
    }
    KLineChartEntity entity;
    entity.setStockcode(code);
    entity.marketType = marketType;
    entity.stockType = stockType;
    entity.entityType = 1;
    entity.setYClose(QString::fromStdString(rows.Get(0).zsj()));
    KLineCommon::_parseFiveDayTimeChartTradeData(rows, &entity, false);
    return entity;
}

} // namespace qz::test
