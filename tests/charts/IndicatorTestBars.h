#pragma once

#include "charts/data/KLineChartEntity.h"

#include <QList>
#include <QString>

#include <initializer_list>
#include <optional>
#include <vector>

// Small bar sets for the indicator tables: each field is the bar's text as
// the K-line parser would hold it; an absent one stays empty.
struct IndicatorTestBar
{
    const char *close = "";
    const char *high = "";
    const char *low = "";
    const char *open = "";
    const char *yClose = "";
    const char *volume = "";
    const char *amount = "";
};

using IndicatorTexts = std::vector<QString>;

// A day K-line data set of those bars, count kept equal to the bars.
inline KLineChartEntity indicatorTestEntity(std::initializer_list<IndicatorTestBar> bars)
{
    KLineChartEntity entity;
    entity.entityType = 2;
    QList<KLineChartRecordEntity> records;
    int index = 0;
    for (const IndicatorTestBar &bar : bars) {
        KLineChartRecordEntity record;
        record.price = QString::fromLatin1(bar.close);
        record.high = QString::fromLatin1(bar.high);
        record.low = QString::fromLatin1(bar.low);
        record.open = QString::fromLatin1(bar.open);
        record.yClose = QString::fromLatin1(bar.yClose);
        record.volume = QString::fromLatin1(bar.volume);
        record.amount = QString::fromLatin1(bar.amount);
        record.date = QStringLiteral("2024-01-%1").arg(++index, 2, 10, QLatin1Char('0'));
        records.append(record);
    }
    entity.count = records.size();
    entity.records = records;
    return entity;
}

// count bars with the same fields.
inline KLineChartEntity indicatorTestFlat(qsizetype count, const IndicatorTestBar &bar)
{
    KLineChartEntity entity = indicatorTestEntity({bar});
    QList<KLineChartRecordEntity> *records = entity.recordsOf<KLineChartRecordEntity>();
    *records = QList<KLineChartRecordEntity>(count, records->first());
    entity.count = count;
    return entity;
}

inline QList<KLineChartRecordEntity> &indicatorTestBars(KLineChartEntity &entity)
{
    return *entity.recordsOf<KLineChartRecordEntity>();
}

// One field of one value record over the bars; "<none>" where the bar has no record.
template <typename Item, typename Text>
IndicatorTexts indicatorTestTexts(const KLineChartEntity &entity,
                                  KLineTechSlot<Item> KLineChartRecordEntity::*slot,
                                  Text Item::*field)
{
    IndicatorTexts texts;
    for (const KLineChartRecordEntity &bar : *entity.recordsOf<KLineChartRecordEntity>())
        texts.push_back(bar.*slot ? QString((*(bar.*slot)).*field) : QStringLiteral("<none>"));
    return texts;
}

// The first n texts are "", the rest are not.
inline bool indicatorTestBlankFor(const IndicatorTexts &texts, qsizetype n)
{
    for (qsizetype i = 0; i < qsizetype(texts.size()); ++i) {
        if (texts[size_t(i)].isEmpty() != (i < n))
            return false;
    }
    return true;
}
