#pragma once

class QZBeforeAfterTimeChartVC;

// What the pre-market / after-hours panel tells its owner. Optional.
class QZBeforeAfterTimeChartVCDelegate
{
public:
    virtual ~QZBeforeAfterTimeChartVCDelegate() = default;

    // On every answer: YES when it has no minutes (the panel is left as it
    // was), NO before the panel shows the new ones.
    virtual void beforeAfterTimeChartVc(QZBeforeAfterTimeChartVC *vc, bool noDataFlag)
    {
        (void)vc;
        (void)noDataFlag;
    }
};
