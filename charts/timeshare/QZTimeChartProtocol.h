#pragma once

class QZTimeChart;
struct TimeChartRecordEntity;
class QString;

// What a time-share chart tells its host about the cross-hair. Every call is
// optional.
class QZTimeChartProtocol
{
public:
    virtual ~QZTimeChartProtocol() = default;

    // The pointer entered the chart areas with the cross-hair on.
    virtual void timeChartBeginLongPressed(QZTimeChart *chart) { (void)chart; }
    // The cross-hair moved to a minute.
    virtual void timeChart(QZTimeChart *chart, const TimeChartRecordEntity &longPressedChange,
                           const QString &yClose)
    {
        (void)chart;
        (void)longPressedChange;
        (void)yClose;
    }
    // The pointer left the chart areas.
    virtual void timeChartEndLongPressed(QZTimeChart *chart) { (void)chart; }
};
