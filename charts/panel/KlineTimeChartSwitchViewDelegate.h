#pragma once

#include <QtGlobal>

class KlineTimeChartSwitchView;
struct KLineChartEntity;
struct KLineChartRecordEntity;

// What the chart panel tells its owner. Every call is optional.
class KlineTimeChartSwitchViewDelegate
{
public:
    virtual ~KlineTimeChartSwitchViewDelegate() = default;

    // After every tab switch, once the new chart is built.
    virtual void klineTimeChartSwitchViewSwitchType(KlineTimeChartSwitchView *view, qint64 type)
    {
        (void)view;
        (void)type;
    }
    // A quote snapshot of the panel's security, parsed into a fresh entity.
    virtual void klineTimeChartSwitchViewDidRefreshEntity(KlineTimeChartSwitchView *view,
                                                          const KLineChartEntity &entity)
    {
        (void)view;
        (void)entity;
    }
    // The K-line chart's moving-average legend values (the bar they are of).
    virtual void klineTimeChartSwitchViewUpdateMaValue(KlineTimeChartSwitchView *view,
                                                       const KLineChartRecordEntity &record)
    {
        (void)view;
        (void)record;
    }
    virtual void klineTimeChartSwitchViewDidDoubleClick(KlineTimeChartSwitchView *view) { (void)view; }
    // true: the owner's left (right) column is to be shown.
    virtual void klineTimeChartSwitchViewLeftExpand(bool expand) { (void)expand; }
    virtual void klineTimeChartSwitchViewRightExpand(bool expand) { (void)expand; }
};
