#pragma once

#include "charts/data/KLineChartEntity.h"
#include "charts/data/KLineValueText.h"
#include "charts/data/TimeChartRecordEntity.h"

#include <QList>
#include <QString>

namespace qz::timechart {

// Layout numbers the chart's model and its superimposed lines share.
inline constexpr double kTimeStripHeight = 16.0;
inline constexpr double kPriceMargin = 18.0; // kept free above and below the price line

// Prices in single precision, as every chart reads them.
inline float priceOf(const QString &text)
{
    return float(KLineValueText::floatValue(text));
}

inline const QList<TimeChartRecordEntity> *minutesOf(const KLineChartEntity &entity)
{
    return entity.recordsOf<TimeChartRecordEntity>();
}

} // namespace qz::timechart
