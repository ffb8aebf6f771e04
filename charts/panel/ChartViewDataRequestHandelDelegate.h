#pragma once

#include "charts/panel/ChartDataRequestContext.h"

#include <QString>
#include <QVariant>
#include <QVariantMap>

class ChartVIewDataRequestHandel;
class CommonBoolResponse;
class HqFiveDayDataResponse;
class HqHistoryQueryKlineResponse;
class HqHistoryQueryMinuteResponse;
class HqMinuteLineDataResponse;
class HqPDataResponse;
class InfoMineQueryListResponse;
class MemberQueryKlineDrawResponse;

namespace google::protobuf {
class Any;
}

// What a chart request handler hands its owner. Every call is optional; an
// owner overrides those of the requests it makes. A message argument is null
// when the answer's payload could not be read. The context is what the
// request asked for (its security, chart type, page).
class ChartViewDataRequestHandelDelegate
{
public:
    virtual ~ChartViewDataRequestHandelDelegate() = default;

    // HTTP chart data: the answer's "data" dictionary.
    virtual void chartViewDataRequestHandlerRecallData(ChartVIewDataRequestHandel *handler, const QVariantMap &data)
    {
        (void)handler;
        (void)data;
    }
    // Either HTTP operation failed.
    virtual void chartViewDataRequestHandlerWithError(ChartVIewDataRequestHandel *handler, const QString &error)
    {
        (void)handler;
        (void)error;
    }
    // HTTP indicator data: the answer's "data" value.
    virtual void chartViewDataRequestHandlerDidLoadedVolChartDatas(ChartVIewDataRequestHandel *handler,
                                                                  const QVariant &data)
    {
        (void)handler;
        (void)data;
    }

    // Issued shares (81).
    virtual void chartDataHandlerDidRecvFlowStockIssue(ChartVIewDataRequestHandel *handler, const QString &totShr,
                                                       const qz::ChartDataRequestContext &context)
    {
        (void)handler;
        (void)totShr;
        (void)context;
    }
    // The detail record of 60, 61 or 64 by field name (empty when the
    // payload could not be read).
    virtual void chartDataHandlerDidReceiveStockInfoData(ChartVIewDataRequestHandel *handler,
                                                         const QVariantMap &stockInfo,
                                                         const qz::ChartDataRequestContext &context)
    {
        (void)handler;
        (void)stockInfo;
        (void)context;
    }
    // The day's minutes (67, and 10044 for a grey-market security).
    virtual void chartDataHandlerDidReceiveFsChartData(ChartVIewDataRequestHandel *handler,
                                                       const HqMinuteLineDataResponse *data,
                                                       const qz::ChartDataRequestContext &context)
    {
        (void)handler;
        (void)data;
        (void)context;
    }
    virtual void chartDataHandlerDidReceiveFiveDayData(ChartVIewDataRequestHandel *handler,
                                                       const HqFiveDayDataResponse *data,
                                                       const qz::ChartDataRequestContext &context)
    {
        (void)handler;
        (void)data;
        (void)context;
    }
    virtual void chartDataHandlerDidReceiveKLineData(ChartVIewDataRequestHandel *handler,
                                                     const HqHistoryQueryKlineResponse *data,
                                                     const qz::ChartDataRequestContext &context)
    {
        (void)handler;
        (void)data;
        (void)context;
    }
    // A server-computed indicator (35, 36, 37), still packed; forVol is 1
    // MACD, 2 KDJ, 3 RSI.
    virtual void chartDataHandlerReceiveVolData(ChartVIewDataRequestHandel *handler,
                                                const google::protobuf::Any &data, int forVol,
                                                const qz::ChartDataRequestContext &context)
    {
        (void)handler;
        (void)data;
        (void)forVol;
        (void)context;
    }
    virtual void chartDataHandlerDidRecvMinKlineData(ChartVIewDataRequestHandel *handler,
                                                     const HqHistoryQueryMinuteResponse *data,
                                                     const qz::ChartDataRequestContext &context)
    {
        (void)handler;
        (void)data;
        (void)context;
    }
    virtual void chartDataHandlerDidRecvKDrawData(ChartVIewDataRequestHandel *handler,
                                                  const MemberQueryKlineDrawResponse *data,
                                                  const qz::ChartDataRequestContext &context)
    {
        (void)handler;
        (void)data;
        (void)context;
    }
    virtual void chartDataHandlerDidSaveKDraw(ChartVIewDataRequestHandel *handler, const CommonBoolResponse *data,
                                              const qz::ChartDataRequestContext &context)
    {
        (void)handler;
        (void)data;
        (void)context;
    }
    virtual void chartDataHandlerDidDeleteKDraw(ChartVIewDataRequestHandel *handler, const CommonBoolResponse *data,
                                                const qz::ChartDataRequestContext &context)
    {
        (void)handler;
        (void)data;
        (void)context;
    }
    virtual void chartDataHandlerDidRecvInfoMines(ChartVIewDataRequestHandel *handler,
                                                  const InfoMineQueryListResponse *data,
                                                  const qz::ChartDataRequestContext &context)
    {
        (void)handler;
        (void)data;
        (void)context;
    }
    // The US pre-market / after-hours minutes (86).
    virtual void chartDataHandlerDidReceiveBeforeAfterTimeChartData(ChartVIewDataRequestHandel *handler,
                                                                    const HqPDataResponse *data)
    {
        (void)handler;
        (void)data;
    }
};
