#pragma once

#include "charts/panel/ChartDataRequestContext.h"

#include <QList>
#include <QString>

#include <functional>
#include <memory>

class ChartViewDataRequestHandelDelegate;
class KlineDraw;
class QObject;
class QZNetworking;
class QZSocketManager;
class RequestErrorDataModel;

// The chart screens' request handler: builds the request messages of the
// chart data a screen shows, sends them on the typed request path and hands
// the answers to its delegate, one delegate call per kind of answer, with
// what the request asked for. It holds neither its owner nor the requests:
// they belong to the scope the owner names (its screen lifetime), so they end
// when the screen goes.
//
// Every kind of request goes on a channel of its own unless the caller names
// one, so a new request of a kind supersedes the one still waiting and only
// the latest answer comes. A screen asking for several securities at once
// (the superimposed ones) names a channel per security.
class ChartVIewDataRequestHandel
{
public:
    // The scope requests are registered with; asked at every request.
    using OwnerScope = std::function<QObject *()>;

    // The kinds' own channels.
    static constexpr const char *kFsChartChannel = "fsChart";
    static constexpr const char *kFiveDayChannel = "fiveDay";
    static constexpr const char *kKLineChannel = "kline";
    static constexpr const char *kMinKlineChannel = "minKline";
    static constexpr const char *kStockInfoChannel = "stockInfo";
    static constexpr const char *kFlowStockIssueChannel = "flowStockIssue";
    static constexpr const char *kBeforeAfterTimeChartChannel = "beforeAfterTimeChart";
    static constexpr const char *kVolChannel = "vol"; // + the indicator kind
    static constexpr const char *kKDrawQueryChannel = "kDrawQuery";
    static constexpr const char *kKDrawSaveChannel = "kDrawSave";
    static constexpr const char *kKDrawDeleteChannel = "kDrawDelete";
    static constexpr const char *kInfoMinesChannel = "infoMines";

    ChartVIewDataRequestHandel(ChartViewDataRequestHandelDelegate *delegate, OwnerScope scope);
    ~ChartVIewDataRequestHandel();
    ChartVIewDataRequestHandel(const ChartVIewDataRequestHandel &) = delete;
    ChartVIewDataRequestHandel &operator=(const ChartVIewDataRequestHandel &) = delete;

    ChartViewDataRequestHandelDelegate *delegate() const { return m_delegate; }
    void setDelegate(ChartViewDataRequestHandelDelegate *delegate) { m_delegate = delegate; }
    // The program's socket manager when null.
    void setSockets(QZSocketManager *sockets) { m_sockets = sockets; }

    // The chart of a chart type: 67 (10044 for a grey-market security) for
    // the day's minutes, 68 five days, 34 day/week/month bars, 10002 minute
    // bars.
    void reqForChartData(const QString &code, qint64 chartViewType, qint64 fqType, qint64 offset, qint64 limit,
                         const QString &dataType, const QString &channel = QString());
    // One security's detail record: 64 warrants and CBBCs, 60 indexes and
    // blocks, 61 the rest. Nothing without a code and a data type.
    void reqForStockInfo(const QString &code, const QString &dataType, const QString &channel = QString());
    // Issued shares (81).
    void reqQueryFlowStockIssues(const QString &codes, const QString &dataType, const QString &date);
    // A US security's pre-market or after-hours minutes (request 86).
    void reqForBeforeAfterTimeChartData(const QString &securityCode, const QString &dataType);
    // Server-computed MACD, KDJ or RSI (volChartType 1, 2, 3) of a day, week
    // or month chart; nothing for other kinds or chart types.
    void reqForKLineVolTData(const QString &code, qint64 volChartType, qint64 fqType, qint64 offset, qint64 limit,
                             qint64 klineType, const QString &dataType);
    // The member's drawings of a chart (87), saving (90) and deleting (89).
    void reqQueryKlineDraw(const QString &code, const QString &dataType, qint64 chartType, qint64 techIndexType,
                           qint64 lineType);
    void reqSaveKlineDraw(const QString &code, const QString &dataType, qint64 chartType, qint64 techIndexType,
                          const QList<KlineDraw> &datas);
    void reqDeleteKlineDraw(const QString &code, const QString &dataType, qint64 chartType, qint64 techIndexType,
                            const QList<KlineDraw> &datas);
    // Info mines of a day, week or month chart (153, platform connection).
    void reqKInfoMines(const QString &code, const QString &dataType, qint64 chartType, const QString &startTime,
                       const QString &endTime);

    // Chart and indicator data over HTTP from the quote-interface host (no
    // screen uses them). requestKind 0 is an ordinary security, 1 an index;
    // answers reach delegate methods 1 to 3. A new chart request drops the
    // one still running, as does a new indicator request.
    void RequestHandel(qint64 requestKind, qint64 chartViewType, qint64 fqType, const QString &code, qint64 offset,
                       qint64 limit, const QString &dataType);
    // The above with no adjustment, offset 0 and limit 1000.
    void RequestHandel(qint64 requestKind, qint64 chartViewType, const QString &code, const QString &dataType);
    // MACD, KDJ or RSI (volChartType 1 to 3) of a day, week or month chart.
    void requestHandleVolTypeData(qint64 requestKind, const QString &code, qint64 volChartType, qint64 fqType,
                                  qint64 offset, qint64 limit, qint64 klineType, const QString &dataType);
    // The clients of the two HTTP operations and the status of the last
    // chart answer, made on first use.
    QZNetworking *reqHandle();
    QZNetworking *reqVolChartData();
    const RequestErrorDataModel &reqResult();
    // The quote-interface host; the settings' one when empty.
    void setQuoteHTTPHost(const QString &host) { m_quoteHTTPHost = host; }
    // "key":"value" pairs joined by commas, each value a JSON string.
    static QString parameterText(const QList<std::pair<QString, QString>> &pairs);

    // Drawings are stored per chart type + 1 and per indicator: none and VOL
    // to CCI as 1 + the number (none gives 0), the others 0.
    static qint32 drawKlineType(qint64 chartType) { return qint32(chartType + 1); }
    static qint32 drawIndexType(qint64 techIndexType) { return techIndexType <= 5 ? qint32(techIndexType + 1) : 0; }
    // Saves and deletes go on a channel per security and chart type. Their
    // failures (refusals and time-outs too) reach the delegate as null.
    static QString drawChannel(const char *kind, const QString &code, qint64 chartType);

private:
    // The owner the requests are registered with; null when the screen went.
    QObject *owner() const { return m_scope ? m_scope() : nullptr; }
    QZSocketManager *sockets() const { return m_sockets; }
    friend struct ChartVIewDataRequestHandelSender;

    QString quoteHTTPHost() const;

    ChartViewDataRequestHandelDelegate *m_delegate; // not owned
    OwnerScope m_scope;
    QZSocketManager *m_sockets = nullptr;
    QString m_quoteHTTPHost;
    std::unique_ptr<QZNetworking> m_reqHandle;
    std::unique_ptr<QZNetworking> m_reqVolChartData;
    std::unique_ptr<RequestErrorDataModel> m_reqResult;
};
