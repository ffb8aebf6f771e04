#pragma once

#include "charts/data/KLineChartRecordEntity.h"
#include "charts/panel/KLineStatisticsItem.h"

#include <QList>
#include <QString>

#include <optional>

namespace qz {

// The interval statistics without a view: the sums over a span of bars and
// the texts and colours of the pop-up.
class KLineStatisticsModel
{
public:
    // Bars location to location + length - 1, oldest first, read from their
    // texts (a missing text is 0). Nothing when the span reaches past the
    // last record or is empty. Change and amplitude are against the close
    // before the span, 0 when that is 0.
    static std::optional<KLineStatisticsItem> statistics(const QList<KLineChartRecordEntity> &records,
                                                         qsizetype location, qsizetype length,
                                                         const QString &stockCode, const QString &dataType);

    struct Texts
    {
        QString title;
        QString startDate;
        QString endDate;
        QString periodCount;
        QString volume;
        QString amount;
        QString zdf;
        QString zf;
        const char *zdfColorKey = nullptr;
        const char *zfColorKey = nullptr;
    };
    static Texts texts(const KLineStatisticsItem &item);
    // Rise above 0, fall below, unchanged at 0.
    static const char *colorKeyFor(double value);

    // Volume over the issued shares in percent; "--" when either is 0.
    // A-share bars count lots of 100, so market 1 counts in shares.
    static QString turnOverText(qint64 volume, const QString &totShr, qint64 marketType);
};

} // namespace qz
