// The chart panel's past-day window: a day bar's minutes, opened from the
// day tab by a double click on the bar or by Enter.
#include "charts/panel/KlineTimeChartSwitchView.h"

#include "charts/timeshare/QZHistoryMinutesWC.h"
#include "uikit/QZStackArea.h"

QZHistoryMinutesWC *KlineTimeChartSwitchView::historyMinuteWc()
{
    if (!m_historyMinuteWc) {
        const QZKlineChart *chart = currentKlineView();
        const std::optional<KLineChartRecordEntity> &tips =
            chart ? chart->model().tipsRecord() : std::optional<KLineChartRecordEntity>();
        const QZStockItem stock = m_model->stockItem().value_or(QZStockItem::itemWithCode(QString(), QString(), QString()));
        m_historyMinuteWc = new QZHistoryMinutesWC(stock, tips.value_or(KLineChartRecordEntity()), window(), m_sockets);
        // Its right and bottom edges meet those of the panel's window.
        const QRect frame = window()->geometry();
        const QSize size = m_historyMinuteWc->size();
        m_historyMinuteWc->setGeometry(QRect(QPoint(frame.right() - size.width() + 1, frame.bottom() - size.height() + 1),
                                             size));
    }
    return m_historyMinuteWc;
}

void KlineTimeChartSwitchView::klineChartDidDoubleClickAtRecord(const KLineChartRecordEntity &record)
{
    (void)record;
    _showHistoryMinuteWin();
}

void KlineTimeChartSwitchView::_showHistoryMinuteWin()
{
    if (m_model->chartViewType() != 2)
        return;
    QZHistoryMinutesWC *wc = historyMinuteWc();
    wc->openWindow();
    QZStackArea::shareStackManager()->pushWindow(wc);
    _refreshHistoryMinData();
}

void KlineTimeChartSwitchView::_refreshHistoryMinData()
{
    if (m_model->chartViewType() != 2 || !m_model->stockItem())
        return;
    const QZKlineChart *chart = currentKlineView();
    if (!chart || !chart->model().tipsRecord())
        return;
    historyMinuteWc()->refreshStock(*m_model->stockItem(), *chart->model().tipsRecord());
}

void KlineTimeChartSwitchView::closeHistoryMinuteWin()
{
    if (m_historyMinuteWc && m_historyMinuteWc->isVisible())
        m_historyMinuteWc->close();
}

void KlineTimeChartSwitchView::hotKeysForEnter()
{
    if (m_model->chartViewType() == 2 && m_model->dayKTipsOnBar && m_model->dayKTipsOnBar()) {
        _showHistoryMinuteWin();
        return;
    }
    closeHistoryMinuteWin();
    m_model->hotKeysForEnter();
}
