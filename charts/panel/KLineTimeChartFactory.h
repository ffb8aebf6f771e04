#pragma once

#include "charts/kline/QZKlineChartProtocol.h"
#include "charts/panel/ChartViewDataRequestHandelDelegate.h"
#include "charts/panel/KLineTimeChartFactoryModel.h"
#include "charts/timeshare/QZTimeShareProtocol.h"
#include "uikit/ScreenLifetime.h"
#include "uikit/views/QZMultiSegmentViewDelegate.h"

#include <QPointer>
#include <QSize>
#include <QWidget>

#include <memory>

class ChartVIewDataRequestHandel;
class QZBaseView;
class QZFiveDayTimeChart;
class QZKlineChart;
class QZMultiSelSegmentView;
class QZSocketManager;
class QZTimeChart;

// One chart of one security, for the trading page's chart card and the sub
// panels: the time-share chart, the five-day chart or one K-line period,
// fixed at construction. No tabs, tool bar or menus; a double click toggles
// the cross-hair. Its state lives in qz::KLineTimeChartFactoryModel; this
// widget holds the chart view, sends the model's requests through its request
// handler (each kind on its channel of the typed request path, so only the
// latest answer comes, with what was asked) and draws. Requests, observers
// and the chart's live updates belong to its screen lifetime, which the owner
// drives with viewWillAppear and viewWillDisappear.
class KLineTimeChartFactory : public QWidget,
                              public QZTimeChartProtocol,
                              public QZFiveDayTimeChartProtocol,
                              public QZKlineChartProtocol,
                              public QZMultiSegmentViewDelegate,
                              public ChartViewDataRequestHandelDelegate,
                              public qz::KLineTimeChartFactoryRequests
{
    Q_OBJECT

public:
    static KLineTimeChartFactory *chartWithType(qint64 chartType, const QZStockItem &stockItem, bool isNeedVol,
                                                bool isMarketKline, QWidget *parent = nullptr,
                                                qz::KLineTimeChartFactoryServices services = {});
    KLineTimeChartFactory(qint64 chartType, const QZStockItem &stockItem, bool isNeedVol, bool isMarketKline,
                          QWidget *parent = nullptr, qz::KLineTimeChartFactoryServices services = {});
    ~KLineTimeChartFactory() override;

    qz::KLineTimeChartFactoryModel &model() { return *m_model; }
    const qz::KLineTimeChartFactoryModel &model() const { return *m_model; }
    qz::ScreenLifetime &lifetime() { return m_lifetime; }
    // The program's socket manager when null.
    void setSockets(QZSocketManager *sockets);
    ChartVIewDataRequestHandel *reqHandle();

    // ---- What an owner calls ---------------------------------------------------------
    void resetStockWithItem(const QZStockItem &item) { m_model->resetStockWithItem(item); }
    void reloadData() { m_model->reloadData(); }
    void setChangeKlineType(bool value) { m_model->setChangeKlineType(value); }
    void viewWillAppear() { m_lifetime.appear(); }
    void viewWillDisappear() { m_lifetime.disappear(); }
    void updateTipsLineState();
    // The current chart's left margin; the K-line chart keeps its own.
    double leftMargin() const;
    void setLeftMargin(double margin);

    // ---- Children ----------------------------------------------------------------------
    // The chart of the chart type (null for a negative one).
    QWidget *chartView() const;
    QZTimeChart *timeChartView() const;
    QZFiveDayTimeChart *fiveDayTimeChartView() const;
    QZKlineChart *kLineChartView() const;
    QZMultiSelSegmentView *techIdxMenu() const;
    QZBaseView *techIdxLine() const;

    // QZKlineChartProtocol
    void kLineChartDidScrollToLeftTop(QZKlineChart *chart) override;
    void klineChartSelectPreVolType(QZKlineChart *chart, qint64 preType, qint64 newType) override;

    // ChartViewDataRequestHandelDelegate
    void chartDataHandlerDidReceiveFsChartData(ChartVIewDataRequestHandel *handler,
                                               const HqMinuteLineDataResponse *data,
                                               const qz::ChartDataRequestContext &context) override;
    void chartDataHandlerDidReceiveFiveDayData(ChartVIewDataRequestHandel *handler, const HqFiveDayDataResponse *data,
                                               const qz::ChartDataRequestContext &context) override;
    void chartDataHandlerDidReceiveKLineData(ChartVIewDataRequestHandel *handler,
                                             const HqHistoryQueryKlineResponse *data,
                                             const qz::ChartDataRequestContext &context) override;
    void chartDataHandlerDidRecvMinKlineData(ChartVIewDataRequestHandel *handler,
                                             const HqHistoryQueryMinuteResponse *data,
                                             const qz::ChartDataRequestContext &context) override;
    void chartDataHandlerReceiveVolData(ChartVIewDataRequestHandel *handler, const google::protobuf::Any &data,
                                        int forVol, const qz::ChartDataRequestContext &context) override;

protected:
    void resizeEvent(QResizeEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // KLineTimeChartFactoryRequests
    void reqForChartData(const QString &code, qint64 chartViewType, qint64 fqType, qint64 offset, qint64 limit,
                         const QString &dataType) override;
    void reqForKLineVolTData(const QString &code, qint64 volChartType, qint64 fqType, qint64 offset, qint64 limit,
                             qint64 klineType, const QString &dataType) override;

    void makeChartView();
    void _updateKlineTimeCharts();
    void doubleClick();
    void cancelPushLogic();

    std::unique_ptr<qz::KLineTimeChartFactoryModel> m_model;
    std::unique_ptr<ChartVIewDataRequestHandel> m_reqHandle;
    QZSocketManager *m_sockets = nullptr;
    QPointer<QZTimeChart> m_timeChartView;
    QPointer<QZFiveDayTimeChart> m_fiveDayTimeChartView;
    QPointer<QZKlineChart> m_kLineChartView;
    QPointer<QZMultiSelSegmentView> m_techIdxMenu;
    QPointer<QZBaseView> m_techIdxLine;
    QSize m_laidOutSize;
    std::optional<quint64> m_chartDoubleClickTime; // the double click a chart passed on
    bool m_hidden = false;                         // disappeared since its last appearance

    // Last, so it goes first: nothing answers into a half-destroyed controller.
    qz::ScreenLifetime m_lifetime{this};
};
