#pragma once

#include <QMetaType>
#include <QString>

namespace qz {

// What a chart request asked for, handed back with its answer so the screen
// can tell whether it still shows that security, chart type and page.
// Fields a request kind does not use keep their defaults.
struct ChartDataRequestContext
{
    QString securityCode;
    QString dataType;
    qint64 chartType = -1; // chartViewType; the K-line type of indicator requests
    qint64 fqType = 0;
    qint64 offset = 0;
    qint64 limit = 0;
    qint64 indicator = -1; // volChartType of 35-37, the drawing indicator of 87/90

    bool operator==(const ChartDataRequestContext &) const = default;
};

} // namespace qz

Q_DECLARE_METATYPE(qz::ChartDataRequestContext)
