#pragma once

#include <QPointF>
#include <QString>

namespace qz {

// One minute of a time-share chart mapped to points: the price and average
// points relative to the price area's lower-left corner, the volume point
// relative to the volume area's. A placeholder minute (lined up for a
// superimposed security) is an empty entry.
struct QZTimeChartMinuteEntry
{
    bool empty = false;
    QPointF pricePoint;
    QPointF volumePoint;
    QString date;
    QPointF averagePoint;
    // The volume bar's colour: rise, else fall. Set for the chart's own
    // security only.
    bool rise = false;
};

} // namespace qz
