#pragma once

#include "charts/data/KLineChartEntity.h"
#include "charts/panel/ChartVIewDataRequestHandel.h"
#include "charts/panel/ChartViewDataRequestHandelDelegate.h"
#include "charts/timeshare/QZTimeShareProtocol.h"
#include "session/records/QZStockItem.h"
#include "uikit/ScreenLifetime.h"

#include <QWidget>

#include <memory>
#include <optional>

class QZBeforeAfterTimeChart;
class QZBeforeAfterTimeChartVCDelegate;
class QZLabel;
class QZSocketManager;

namespace qz {
class QZImageView;
}

// The small panel of a US security's pre-market or after-hours trading: the
// period, the latest price with its arrow and change, the period's high, low
// and volume, and the minute chart below them. The owner asks for fresh data
// (reqBeforeAfterTimeChartData) whenever it wants; the panel has no timer.
// Its request and the chart's pulse belong to the screen's lifetime: asked
// for when it appears or its security changes, dropped when it disappears.
class QZBeforeAfterTimeChartVC : public QWidget,
                                 public QZBeforeAfterTimeChartProtocol,
                                 public ChartViewDataRequestHandelDelegate
{
    Q_OBJECT

public:
    static QZBeforeAfterTimeChartVC *beforeAfterTimeChart(QWidget *parent = nullptr);
    explicit QZBeforeAfterTimeChartVC(QWidget *parent = nullptr);
    ~QZBeforeAfterTimeChartVC() override;

    QZBeforeAfterTimeChartVCDelegate *delegate() const { return m_delegate; }
    void setDelegate(QZBeforeAfterTimeChartVCDelegate *delegate) { m_delegate = delegate; }

    QZBeforeAfterTimeChart *beforeAfterTimeChartView() const { return m_beforeAfterTimeChartView; }
    ChartVIewDataRequestHandel *reqHandle();
    qz::ScreenLifetime &lifetime() { return m_lifetime; }

    // Stores the security and asks for its minutes; while the panel is not
    // shown the request waits for its appearance. Another security than the
    // one shown empties the panel first.
    void reqBeforeAfterTimeChartData(const QZStockItem &stockItem);
    const std::optional<QZStockItem> &stockItem() const { return m_stockItem; }
    const std::optional<KLineChartEntity> &timeChartEntity() const { return m_timeChartEntity; }

    // ChartViewDataRequestHandelDelegate
    void chartDataHandlerDidReceiveBeforeAfterTimeChartData(ChartVIewDataRequestHandel *handler,
                                                            const HqPDataResponse *data) override;
    // QZBeforeAfterTimeChartProtocol: the range is of no use to the panel.
    void timeChart(QZBeforeAfterTimeChart *chart, double currentMaxPrice, double currentMinPrice) override;
    using QZBeforeAfterTimeChartProtocol::timeChart;

    // The outlets.
    QWidget *topLineView() const { return m_topLineView; }
    QWidget *timeChartView() const { return m_timeChartView; }
    QZLabel *maxLabel() const { return m_maxLabel; }
    QZLabel *minLabel() const { return m_minLabel; }
    QZLabel *volLabel() const { return m_volLabel; }
    QZLabel *pTypeLabel() const { return m_pTypeLabel; }
    QZLabel *latestPriceLabel() const { return m_latestPriceLabel; }
    QZLabel *highAndLowLabel() const { return m_highAndLowLabel; }
    QZLabel *maxValueLabel() const { return m_maxValueLabel; }
    QZLabel *minValueLabel() const { return m_minValueLabel; }
    QZLabel *volValueLabel() const { return m_volValueLabel; }
    qz::QZImageView *arrowImgView() const { return m_arrowImgView; }

private:
    void viewDidLoad();
    void applyColors();
    void sendRequest();
    // Back to the look before the first answer, on a change of security.
    void forgetStock();
    void _refreshBeforeAfterTimeChart(const HqPDataResponse &data);
    void _updateTimeChartView();

    QZBeforeAfterTimeChartVCDelegate *m_delegate = nullptr; // not owned
    QZBeforeAfterTimeChart *m_beforeAfterTimeChartView = nullptr;
    std::unique_ptr<ChartVIewDataRequestHandel> m_reqHandle;
    std::optional<QZStockItem> m_stockItem;
    std::optional<KLineChartEntity> m_timeChartEntity;
    // Which of the rise and fall colours the price and change take.
    bool m_priceFalls = false;
    bool m_changeFalls = false;

    QWidget *m_topLineView = nullptr;
    QWidget *m_timeChartView = nullptr;
    QZLabel *m_maxLabel = nullptr;
    QZLabel *m_minLabel = nullptr;
    QZLabel *m_volLabel = nullptr;
    QZLabel *m_pTypeLabel = nullptr;
    QZLabel *m_latestPriceLabel = nullptr;
    QZLabel *m_highAndLowLabel = nullptr;
    QZLabel *m_maxValueLabel = nullptr;
    QZLabel *m_minValueLabel = nullptr;
    QZLabel *m_volValueLabel = nullptr;
    qz::QZImageView *m_arrowImgView = nullptr;

    // Last, so it goes first: nothing answers into a half-destroyed panel.
    qz::ScreenLifetime m_lifetime{this};
};
