// The chart panel's interval zoom and statistics: the rubber band over the
// K-line chart, the range the chart reports, the statistics pop-up.

#include "charts/panel/KlineTimeChartSwitchView.h"

#include "charts/data/KLineChartEntity.h"
#include "charts/data/QZChartsLog.h"
#include "charts/kline/QZKlineChart.h"
#include "charts/panel/KLineStatisticsModel.h"
#include "charts/panel/KLineStatisticsVC.h"

KLineStatisticsVC *KlineTimeChartSwitchView::statisticsView()
{
    if (!m_statisticsView) {
        m_statisticsView = std::make_unique<KLineStatisticsVC>();
        m_statisticsView->setSockets(m_sockets);
        QPointer<KlineTimeChartSwitchView> self = this;
        m_statisticsView->setCloseActionCallback([self] {
            if (!self)
                return;
            if (QZKlineChart *chart = self->currentKlineView())
                chart->cleanExtentMaskState();
        });
    }
    return m_statisticsView.get();
}

QZDragMaskView *KlineTimeChartSwitchView::dragMaskView()
{
    QZKlineChart *chart = currentKlineView();
    if (!m_dragMaskView) {
        auto *view = new QZDragMaskView(this);
        view->setDelegate(this);
        view->hide();
        m_dragMaskView = view;
    }
    if (chart)
        m_dragMaskView->setGeometry(chart->geometry());
    return m_dragMaskView;
}

void KlineTimeChartSwitchView::setKlineState(qint64 state)
{
    m_klineState = state == 1 || state == 2 ? state : 0;
    if (m_klineState == 0 || !currentKlineView()) {
        if (m_dragMaskView)
            m_dragMaskView->hide();
        return;
    }
    QZDragMaskView *view = dragMaskView();
    view->show();
    view->raise();
}

void KlineTimeChartSwitchView::_updateDragMaskView()
{
    if (currentKlineView() && m_klineState != 0) {
        QZDragMaskView *view = dragMaskView();
        view->show();
        view->raise();
    } else if (m_dragMaskView) {
        m_dragMaskView->hide();
    }
}

void KlineTimeChartSwitchView::dragMaskViewDidDraggedFinish(QZDragMaskView *view, const QRectF &dragged)
{
    // The view forgets its rectangle below.
    const QRectF rect = dragged;
    QZKlineChart *chart = currentKlineView();
    const qint64 state = m_klineState;
    view->clearn();
    view->hide();
    m_klineState = 0;
    if (!chart)
        return;
    // The band's rectangle in the chart's viewport.
    const QPoint shift = chart->viewport()->mapFromGlobal(view->mapToGlobal(QPoint(0, 0)));
    const QRectF inChart = rect.translated(shift);
    if (state == 2)
        chart->extentStatWithRect(inChart);
    else if (state == 1)
        chart->extentZoomWithRect(inChart);
}

void KlineTimeChartSwitchView::klineChartDidChooseExctent(QZKlineChart *chart, qsizetype location, qsizetype length)
{
    const KLineChartEntity *entity = m_model->entity();
    const QList<KLineChartRecordEntity> none;
    // The chart's bars, as live updates left them: the range indexes them.
    const auto *held = entity ? entity->recordsOf<KLineChartRecordEntity>() : nullptr;
    const QList<KLineChartRecordEntity> &records = chart ? chart->model().records() : held ? *held : none;
    const std::optional<KLineStatisticsItem> item = qz::KLineStatisticsModel::statistics(
        records, location, length, m_model->stockCode(), entity ? entity->dataType() : m_model->dataType());
    if (!item) {
        qCInfo(lcCharts, "K线图_extentRange范围越界");
        return;
    }
    KLineStatisticsVC *pop = statisticsView();
    pop->refreshData(*item);
    pop->showStatisticsView(window());
}

void KlineTimeChartSwitchView::klineChartDidCloseExctent(QZKlineChart *chart)
{
    (void)chart;
    if (m_statisticsView)
        m_statisticsView->closeStatisticsView();
}

void KlineTimeChartSwitchView::_cleanExtentState()
{
    m_klineState = 0;
    if (m_dragMaskView) {
        m_dragMaskView->clearn();
        m_dragMaskView->hide();
    }
    if (QZKlineChart *chart = currentKlineView())
        chart->cleanExtentMaskState();
    else if (m_statisticsView)
        m_statisticsView->closeStatisticsView();
}
