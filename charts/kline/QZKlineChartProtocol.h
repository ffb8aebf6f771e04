#pragma once

#include "charts/drawing/QZKDrawItem.h"

#include <QPointF>
#include <QVariantList>
#include <QtGlobal>

class QZKlineChart;
struct KLineChartRecordEntity;

// What the K-line chart tells its owner. Every message is optional: the
// defaults do nothing, so an owner overrides only what it handles. No answer
// is used. The chart holds its owner weakly: an owner that goes away first
// clears itself from the chart.
class QZKlineChartProtocol
{
public:
    virtual ~QZKlineChartProtocol() = default;

    virtual void kLineChartBeginLongPressed(QZKlineChart *chart) { Q_UNUSED(chart); }
    virtual void kLineChartLongPressedChanged(QZKlineChart *chart,
                                              const KLineChartRecordEntity &record)
    {
        Q_UNUSED(chart);
        Q_UNUSED(record);
    }
    virtual void kLineChartEndLongPressed(QZKlineChart *chart) { Q_UNUSED(chart); }
    // The left end of the data is near: the owner loads older bars.
    virtual void kLineChartDidScrollToLeftTop(QZKlineChart *chart) { Q_UNUSED(chart); }
    virtual void klineChartDidDoubleClickAtRecord(const KLineChartRecordEntity &record)
    {
        Q_UNUSED(record);
    }
    virtual void klineChartDidChooseExctent(QZKlineChart *chart, qsizetype location,
                                            qsizetype length)
    {
        Q_UNUSED(chart);
        Q_UNUSED(location);
        Q_UNUSED(length);
    }
    virtual void klineChartDidCloseExctent(QZKlineChart *chart) { Q_UNUSED(chart); }
    // The deleted drawing models.
    virtual void klineChartDeleteDraws(const QList<QZKDrawItemPtr> &draws) { Q_UNUSED(draws); }
    // A drawing was made, moved, restyled or its note edited.
    virtual void klineChartDidChangeDraws(QZKlineChart *chart) { Q_UNUSED(chart); }
    virtual void klineChartDidHoverIntoInfoMines(const KLineChartRecordEntity &record, qint64 type,
                                                 QPointF screenPoint)
    {
        Q_UNUSED(record);
        Q_UNUSED(type);
        Q_UNUSED(screenPoint);
    }
    virtual void klineChartDidHoverOutInfoMines() {}
    virtual void klineChartClickInfoMines(const KLineChartRecordEntity &record, qint64 type)
    {
        Q_UNUSED(record);
        Q_UNUSED(type);
    }
    virtual void klineChartUpdateMaValue(QZKlineChart *chart, const KLineChartRecordEntity &record)
    {
        Q_UNUSED(chart);
        Q_UNUSED(record);
    }
    virtual void klineChartSelectPreVolType(QZKlineChart *chart, qint64 preType, qint64 newType)
    {
        Q_UNUSED(chart);
        Q_UNUSED(preType);
        Q_UNUSED(newType);
    }
    virtual void klineChartWillCloseVol(QZKlineChart *chart, qint64 type)
    {
        Q_UNUSED(chart);
        Q_UNUSED(type);
    }
    virtual void klineChartDidClickConfigVol(QZKlineChart *chart, qint64 type)
    {
        Q_UNUSED(chart);
        Q_UNUSED(type);
    }

    // Scroll messages the chart does not handle itself reach the owner.
    virtual void scrollViewBeginScroll(QZKlineChart *chart) { Q_UNUSED(chart); }
    virtual void scrollViewDidScrollToTriggerReload(QZKlineChart *chart) { Q_UNUSED(chart); }
};
