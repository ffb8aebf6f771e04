#pragma once

class QZBeforeAfterTimeChart;
struct TimeChartRecordEntity;
class QString;

// What the pre-market / after-hours chart tells its host. Every call is
// optional.
class QZBeforeAfterTimeChartProtocol
{
public:
    virtual ~QZBeforeAfterTimeChartProtocol() = default;

    // At the end of every reload, with the new price range.
    virtual void timeChart(QZBeforeAfterTimeChart *chart, double currentMaxPrice, double currentMinPrice)
    {
        (void)chart;
        (void)currentMaxPrice;
        (void)currentMinPrice;
    }
    // The pointer entered the chart areas with the cross-hair on.
    virtual void timeChartBeginLongPressed(QZBeforeAfterTimeChart *chart) { (void)chart; }
    // The cross-hair landed on a minute.
    virtual void timeChart(QZBeforeAfterTimeChart *chart, const TimeChartRecordEntity &longPressedChange,
                           const QString &yClose)
    {
        (void)chart;
        (void)longPressedChange;
        (void)yClose;
    }
    // The pointer left the chart areas.
    virtual void timeChartEndLongPressed(QZBeforeAfterTimeChart *chart) { (void)chart; }
};
