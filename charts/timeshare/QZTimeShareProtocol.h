#pragma once

class QZBeforeAfterTimeChart;
class QZFiveDayTimeChart;
class QZTimeChart;
struct TimeChartRecordEntity;
class QString;

// What a time-share chart tells its host about the cross-hair. Every call is
// optional.
template <class Chart> class QZTimeShareProtocol
{
public:
    virtual ~QZTimeShareProtocol() = default;

    // The pointer entered the chart areas with the cross-hair on.
    virtual void timeChartBeginLongPressed(Chart *chart) { (void)chart; }
    // The cross-hair moved to a minute.
    virtual void timeChart(Chart *chart, const TimeChartRecordEntity &longPressedChange,
                           const QString &yClose)
    {
        (void)chart;
        (void)longPressedChange;
        (void)yClose;
    }
    // The pointer left the chart areas.
    virtual void timeChartEndLongPressed(Chart *chart) { (void)chart; }
};

class QZTimeChartProtocol : public QZTimeShareProtocol<QZTimeChart>
{
};

// The pre-market / after-hours chart tells its price range too.
class QZBeforeAfterTimeChartProtocol : public QZTimeShareProtocol<QZBeforeAfterTimeChart>
{
public:
    using QZTimeShareProtocol::timeChart;
    // At the end of every reload, with the new price range.
    virtual void timeChart(QZBeforeAfterTimeChart *chart, double currentMaxPrice,
                           double currentMinPrice)
    {
        (void)chart;
        (void)currentMaxPrice;
        (void)currentMinPrice;
    }
};

// The five-day chart tells the same under names of its own: one host serves
// it and the intraday chart. The pointer's box is the price or volume box.
class QZFiveDayTimeChartProtocol
{
public:
    virtual ~QZFiveDayTimeChartProtocol() = default;

    virtual void fiveDayTimeChartBeginLongPressed(QZFiveDayTimeChart *chart) { (void)chart; }
    // The previous close as price text.
    virtual void fiveDayTimeChart(QZFiveDayTimeChart *chart,
                                  const TimeChartRecordEntity &didPressedChange,
                                  const QString &yClose)
    {
        (void)chart;
        (void)didPressedChange;
        (void)yClose;
    }
    virtual void fiveDayTimeChartEndLongPressed(QZFiveDayTimeChart *chart) { (void)chart; }
};
