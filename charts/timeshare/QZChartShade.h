#pragma once

#include "charts/timeshare/QZTimeChartSkin.h"

#include <QColor>
#include <QLinearGradient>
#include <QRectF>

namespace qz::timechart {

// The shade under a price line, in Qt's measure of the price area: the
// line's colour (`lineShare` of it) over the faint fill in the upper half,
// fading to the fill towards the bottom.
inline QLinearGradient priceShade(const QRectF &area, const QColor &lineColor, const QColor &fill,
                                  double lineShare = 0.18)
{
    QLinearGradient gradient(area.center().x(), area.top(), area.center().x(), area.bottom());
    const QColor top = over(lineColor, lineShare, fill);
    gradient.setColorAt(0.0, top);
    gradient.setColorAt(0.5, top);
    gradient.setColorAt(0.9, fill);
    gradient.setColorAt(1.0, fill);
    return gradient;
}

} // namespace qz::timechart
