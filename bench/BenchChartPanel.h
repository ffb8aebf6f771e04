#pragma once

// What the chart panel benchmarks hand the panel: the request context of a
// day K-line page, as the panel would have asked it.

#include "charts/panel/KlineTimeChartSwitchModel.h"
#include "charts/panel/KlineTimeChartSwitchView.h"

inline qz::ChartDataRequestContext benchDayKlineAsked(const KlineTimeChartSwitchView &panel, qint64 offset = 0)
{
    qz::ChartDataRequestContext asked;
    asked.securityCode = panel.model().stockCode();
    asked.dataType = panel.model().dataType();
    asked.chartType = 2;
    asked.fqType = panel.model().klineFqType();
    asked.offset = offset;
    asked.limit = 400;
    return asked;
}
