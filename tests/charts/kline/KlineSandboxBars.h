#pragma once

// Day bars shaped like the sandbox's seeded market: the prices of one of its
// securities, stepped by its own generator, cut into bars of a fixed number
// of moves. No server is asked; the shape is what a K-line request to the
// sandbox would give.

#include "charts/data/KLineChartEntity.h"
#include "charts/data/KLineCommon.h"
#include "sandbox/SandboxMarket.h"

#include <QDate>

#include <algorithm>

namespace qz::test {

inline KLineChartEntity sandboxDayChart(int days, const QString &code = QStringLiteral("00700.HK"),
                                        qint64 mainTechIdxType = 16, int movesPerBar = 40)
{
    SandboxMarket market;
    const SandboxSecurity *security = market.security(code);
    const int decimals = security ? security->decimals : 3;
    KLineChartEntity entity;
    entity.setStockcode(code);
    entity.entityType = 2;
    entity.mainTechIdxType = mainTechIdxType;
    entity.volCharts = QList<qint64>{};
    QList<KLineChartRecordEntity> bars;
    QDate day(2023, 1, 3);
    QString preMonth;
    QString preYear;
    qint64 previous = market.quote(code)->last;
    for (int i = 0; i < days; ++i) {
        while (day.dayOfWeek() > 5)
            day = day.addDays(1);
        const qint64 open = previous;
        qint64 high = open;
        qint64 low = open;
        const qint64 volumeBefore = market.quote(code)->volume;
        for (int m = 0; m < movesPerBar; ++m) {
            market.stepOnly(code);
            const qint64 last = market.quote(code)->last;
            high = std::max(high, last);
            low = std::min(low, last);
        }
        const SandboxQuote quote = *market.quote(code);
        KLineChartRecordEntity bar;
        bar.date = day.toString(QStringLiteral("yyyy-MM-dd"));
        bar.yClose = SandboxMarket::priceText(previous, decimals);
        bar.open = SandboxMarket::priceText(open, decimals);
        bar.high = SandboxMarket::priceText(high, decimals);
        bar.low = SandboxMarket::priceText(low, decimals);
        bar.price = SandboxMarket::priceText(quote.last, decimals);
        bar.volume = QString::number(std::max<qint64>(0, quote.volume - volumeBefore));
        bar.sepType = KLineCommon::_sepTypeWithData(bar.date, &preMonth, &preYear, 2);
        bars.append(bar);
        previous = quote.last;
        day = day.addDays(1);
    }
    entity.records = bars;
    entity.count = bars.size();
    if (mainTechIdxType == 15 || mainTechIdxType == 16 || mainTechIdxType == 17)
        KLineCommon::_calculateTechIndex(mainTechIdxType, &entity, true);
    return entity;
}

} // namespace qz::test
