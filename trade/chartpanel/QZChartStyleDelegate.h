#pragma once

#include <QtGlobal>

// What the chart style picker tells the chart panel. Optional.
class QZChartStyleDelegate
{
public:
    virtual ~QZChartStyleDelegate() = default;

    virtual void ChartStyleSelectType(qint64 style) { (void)style; }
};
