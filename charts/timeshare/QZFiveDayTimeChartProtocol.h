#pragma once

class QZFiveDayTimeChart;
struct TimeChartRecordEntity;
class QString;

// What the five-day chart tells its host about the cross-hair. Every call is
// optional.
class QZFiveDayTimeChartProtocol
{
public:
    virtual ~QZFiveDayTimeChartProtocol() = default;

    // The pointer entered the price or volume box.
    virtual void fiveDayTimeChartBeginLongPressed(QZFiveDayTimeChart *chart) { (void)chart; }
    // The cross-hair moved to a minute; the previous close as price text.
    virtual void fiveDayTimeChart(QZFiveDayTimeChart *chart, const TimeChartRecordEntity &didPressedChange,
                                  const QString &yClose)
    {
        (void)chart;
        (void)didPressedChange;
        (void)yClose;
    }
    // The pointer left both boxes.
    virtual void fiveDayTimeChartEndLongPressed(QZFiveDayTimeChart *chart) { (void)chart; }
};
