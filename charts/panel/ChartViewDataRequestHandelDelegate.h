#pragma once

class ChartVIewDataRequestHandel;
class HqPDataResponse;

// What a chart request handler hands its owner. Every call is optional; an
// owner overrides those of the requests it makes.
class ChartViewDataRequestHandelDelegate
{
public:
    virtual ~ChartViewDataRequestHandelDelegate() = default;

    // The US pre-market / after-hours minutes; null when the answer's
    // payload could not be read.
    virtual void chartDataHandlerDidReceiveBeforeAfterTimeChartData(ChartVIewDataRequestHandel *handler,
                                                                    const HqPDataResponse *data)
    {
        (void)handler;
        (void)data;
    }
};
