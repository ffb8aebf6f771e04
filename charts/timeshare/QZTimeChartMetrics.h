#pragma once

#include "charts/data/KLineChartEntity.h"
#include "charts/data/KLineValueText.h"
#include "charts/data/TimeChartRecordEntity.h"

#include <QList>
#include <QPointF>
#include <QRectF>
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

// Frames are measured y-up: y() is the bottom edge.
inline double bottomOf(const QRectF &r)
{
    return r.y();
}
inline double topOf(const QRectF &r)
{
    return r.y() + r.height();
}
inline double rightOf(const QRectF &r)
{
    return r.x() + r.width();
}
// Lower and left edges count, upper and right ones do not.
inline bool holds(const QRectF &r, const QPointF &p)
{
    return p.x() >= r.x() && p.x() < rightOf(r) && p.y() >= bottomOf(r) && p.y() < topOf(r);
}

} // namespace qz::timechart
