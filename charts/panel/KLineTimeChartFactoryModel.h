#pragma once

#include "charts/data/KLineChartEntity.h"
#include "charts/panel/ChartDataRequestContext.h"
#include "session/records/QZStockItem.h"

#include <QList>
#include <QString>
#include <QVariant>

#include <functional>
#include <memory>
#include <optional>

class HqFiveDayDataResponse;
class HqHistoryQueryKlineResponse;
class HqHistoryQueryMinuteResponse;
class HqMinuteLineDataResponse;

namespace google::protobuf {
class Any;
}

namespace qz {

// What the single-chart controller's state asks of the program; each empty
// member takes the program's own.
struct KLineTimeChartFactoryServices
{
    std::function<QVariant(const QString &key)> preference;
    std::function<void(const QVariant &value, const QString &key)> setPreference;
    std::function<bool(const QString &code)> isGreyMarketStock;
    // Runs work off the main thread (the shared thread pool).
    std::function<void(std::function<void()> work)> runInBackground;
    // Runs fn on a later turn of the main event loop; callable from any thread.
    std::function<void(std::function<void()> fn)> postToMain;

    KLineTimeChartFactoryServices resolved() const;
};

// The requests the controller sends; the controller sends them through its
// request handler, tests record them.
class KLineTimeChartFactoryRequests
{
public:
    virtual ~KLineTimeChartFactoryRequests() = default;
    virtual void reqForChartData(const QString &code, qint64 chartViewType, qint64 fqType, qint64 offset,
                                 qint64 limit, const QString &dataType) = 0;
    virtual void reqForKLineVolTData(const QString &code, qint64 volChartType, qint64 fqType, qint64 offset,
                                     qint64 limit, qint64 klineType, const QString &dataType)
    {
        (void)code;
        (void)volChartType;
        (void)fqType;
        (void)offset;
        (void)limit;
        (void)klineType;
        (void)dataType;
    }
};

// The single-chart controller without its widgets: one chart type of one
// security, when to request (the reload rules and the K-line gate), the
// paging offsets, which answer is applied, the indicators of its K-line and
// the VOLV forecast. Day, week and month bars get their indicators on a
// worker: it builds a new record list from a copy of the bars held and hands
// it back; the main thread takes it only while the controller still shows
// that security and chart type and no later list was asked for, so the worker
// never writes into what is drawn. Main thread only, but for that worker.
class KLineTimeChartFactoryModel
{
public:
    static constexpr qint64 kDistantPast = std::numeric_limits<qint64>::min() / 2;
    static constexpr qint64 kKlineGateMs = 2000;

    KLineTimeChartFactoryModel(KLineTimeChartFactoryRequests *requests, qint64 chartType, const QZStockItem &stockItem,
                               bool isNeedVol, bool isMarketKline, KLineTimeChartFactoryServices services = {});
    ~KLineTimeChartFactoryModel();
    KLineTimeChartFactoryModel(const KLineTimeChartFactoryModel &) = delete;
    KLineTimeChartFactoryModel &operator=(const KLineTimeChartFactoryModel &) = delete;

    // ---- What the controller is told to do -------------------------------------------
    // Redraw the chart from entity().
    std::function<void()> onRedraw;

    // ---- What an owner calls ---------------------------------------------------------
    void resetStockWithItem(const QZStockItem &item);
    void reloadData();
    // A full reload (the Level-2 switch, the quote connection back).
    void fetchBaseInfo();
    // Shown again after a time hidden, in which nothing followed the
    // market: a time-share chart fetches its day anew.
    void refetchMissedMinutes();
    void kLineChartDidScrollToLeftTop();
    // MACD, KDJ and RSI from the server; no screen asks for them.
    void _reqForVolTypeDataHandleOffset(qint64 offset, qint64 limit);

    // ---- Answers (the context is what the request asked for) -------------------------
    void didReceiveFsChartData(const HqMinuteLineDataResponse *data, const ChartDataRequestContext &context);
    void didReceiveFiveDayData(const HqFiveDayDataResponse *data, const ChartDataRequestContext &context);
    void didReceiveKLineData(const HqHistoryQueryKlineResponse *data, const ChartDataRequestContext &context);
    void didRecvMinKlineData(const HqHistoryQueryMinuteResponse *data, const ChartDataRequestContext &context);
    void receiveVolData(const google::protobuf::Any &data, int forVol);

    // ---- Indicators -------------------------------------------------------------------
    void _calculateTechIndex(qint64 type, bool forced);
    // An indicator's parameters changed: recompute it, forced, and redraw.
    void techIdxPreferencesChange(qint64 type);
    // The chart replaced a pane's indicator; its list is taken over.
    void klineChartSelectPreVolType(const QList<qint64> &chartVolCharts, qint64 newType);
    // Double click: flips the cross-hair preference when allowed; answers
    // whether the cross-hair is now shown (nothing when not allowed).
    std::optional<bool> toggleCrossCurveLine();

    // ---- State --------------------------------------------------------------------------
    const QZStockItem &stockItem() const { return m_stockItem; }
    qint64 chartType() const { return m_chartType; }
    qint64 marketType() const { return m_marketType; }
    qint64 stockType() const { return m_stockType; }
    bool isIndexType() const;
    bool isPreIpo() const { return m_isPreIpo; }
    bool isNeedVol() const { return m_isNeedVol; }
    bool isMarketKline() const { return m_isMarketKline; }
    void setIsMarketKline(bool value);
    bool isVisible() const { return m_isVisible; }
    void setIsVisible(bool value) { m_isVisible = value; }
    bool changeStock() const { return m_changeStock; }
    bool changeKlineType() const { return m_changeKlineType; }
    // YES: the next reload of a K-line asks again, even for the same stock.
    void setChangeKlineType(bool value) { m_changeKlineType = value; }
    bool allowCrossCurveLine() const { return m_allowCrossCurveLine; }
    qint64 klineLastReqDate() const { return m_klineLastReqDate; }
    bool isKlineReqReturn() const { return m_isKlineReqReturn; }
    qint64 klineFqType() const { return 0; }
    qint64 klineLimit() const { return m_klineLimit; }
    qint64 klineOffset() const { return m_klineOffset; }
    qint64 volChartOffset() const { return m_volChartOffset; }
    qint64 mainTechIdxType() const { return m_mainTechIdxType; }
    const QList<qint64> &volCharts() const { return m_volCharts; }
    const KLineChartEntity &entity() const { return *m_entity; }
    KLineChartEntity &mutableEntity() { return *m_entity; }
    const QString &tradeDateStatus() const { return m_tradeDateStatus; }
    // Bar lists (day, week, month, minute) and panel answers being read off
    // the main thread.
    int pendingWorks() const { return m_pendingWorks; }

    QVariant preference(const QString &key) const { return m_services.preference(key); }
    static qint64 menuIndexOfVolType(qint64 type);

private:
    struct Work;
    void setStock(const QZStockItem &item);
    void createNewEntity();
    void resetGate();
    void _reqKlineTimeChartData();
    qint64 mainTypeFromPreference() const;
    // Hands the work to the worker: the answer's bars read, the held bars
    // after them for an older page, the indicators computed.
    void startWork(const std::shared_ptr<Work> &work, const ChartDataRequestContext &context);
    void finishWork(const std::shared_ptr<Work> &work);
    void redraw();

    KLineTimeChartFactoryRequests *m_requests; // not owned
    KLineTimeChartFactoryServices m_services;
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);

    QZStockItem m_stockItem;
    qint64 m_chartType = 0;
    qint64 m_marketType = 3;
    qint64 m_stockType = -1;
    bool m_isPreIpo = false;
    bool m_isNeedVol = true;
    bool m_isMarketKline = false;
    bool m_isVisible = false;
    bool m_changeStock = true;
    bool m_changeKlineType = true;
    bool m_allowCrossCurveLine = true;

    qint64 m_klineLastReqDate = kDistantPast;
    bool m_isKlineReqReturn = true;
    qint64 m_klineLimit = 400;
    qint64 m_klineOffset = 0;
    qint64 m_volChartOffset = 0;
    qint64 m_mainTechIdxType = 16;
    QList<qint64> m_volCharts;

    // Kept in place for the controller's life: the forecast holds its address.
    std::unique_ptr<KLineChartEntity> m_entity;
    QString m_tradeDateStatus;
    // The latest bar list asked of the worker; older ones are dropped when
    // they come back.
    quint64 m_workSerial = 0;
    int m_pendingWorks = 0;
};

} // namespace qz
