// The chart panel's superimposed securities: the set the time-share charts
// draw, its requests and subscriptions, the submenu's choices, the chips'
// close and reverse buttons, and the superimpose window.

#include "charts/panel/KlineTimeChartSwitchView.h"

#include "charts/data/KLineChartEntity.h"
#include "charts/data/KLineCommon.h"
#include "charts/panel/ChartVIewDataRequestHandel.h"
#include "charts/panel/KlineToolBarVC.h"
#include "charts/panel/QZStockSuperImposeWC.h"
#include "charts/timeshare/QZFiveDayTimeChart.h"
#include "charts/timeshare/QZTimeChart.h"
#include "common/CommonTools.h"
#include "uikit/QZStackArea.h"

#include "ChartTickBrokerMessages.pb.h"

#include <QGuiApplication>
#include <QScreen>

namespace {

QString superimposeText(const std::string &text)
{
    return QString::fromStdString(text);
}

} // namespace

QString KlineTimeChartSwitchView::superimposeChannel(const QString &code)
{
    return QStringLiteral("superimpose:") + code;
}

qz::KlineTimeChartSuperimpose::Main KlineTimeChartSwitchView::superimposeMain() const
{
    qz::KlineTimeChartSuperimpose::Main main;
    main.stock = m_model->stockItem();
    main.chartViewType = m_model->chartViewType();
    main.stockType = m_model->stockType();
    main.isMarketKline = m_model->isMarketKline();
    main.isPreIpo = m_model->isPreIpo();
    main.entity = m_model->entity();
    return main;
}

const qz::KlineTimeChartSuperimpose::Superimpose *KlineTimeChartSwitchView::currentChartArrSuperimpose() const
{
    const qint64 t = m_model->chartViewType();
    if (t <= 0 && m_timeChartView)
        return &m_timeChartView->arrSuperimpose();
    if (t == 1 && m_fiveDayTimeChartView)
        return &m_fiveDayTimeChartView->arrSuperimpose();
    return nullptr;
}

void KlineTimeChartSwitchView::_updateStockSuperimpose()
{
    *m_arrSuperimpose = m_superimpose->superimposeStocks(superimposeMain());
    const qint64 t = m_model->chartViewType();
    if (t == 0 && m_timeChartView) {
        m_timeChartView->setArrSuperimpose(m_arrSuperimpose);
        m_timeChartView->setTimeReverse(m_superimpose->timeReverse());
    } else if (t == 1 && m_fiveDayTimeChartView) {
        m_fiveDayTimeChartView->setArrSuperimpose(m_arrSuperimpose);
        m_fiveDayTimeChartView->setTimeReverse(m_superimpose->timeReverse());
    }
    _updateChartViews();
    reqSuperimposeStockChartData();
    m_superimposeChips =
        qz::KlineTimeChartSuperimpose::chips(qz::KlineTimeChartSuperimpose::toolBarItems(*m_arrSuperimpose));
    _tellSuperimposeChips(m_superimpose->timeReverse());
}

void KlineTimeChartSwitchView::_tellSuperimposeChips(bool reverse)
{
    if (m_klineToolBar) {
        m_klineToolBar->setArrFsSuperimposeItems(
            qz::KlineTimeChartSuperimpose::toolBarItems(*m_arrSuperimpose));
        m_klineToolBar->setChartReverState(reverse);
    }
    if (onSuperimposeChipsChanged)
        onSuperimposeChipsChanged(m_superimposeChips, reverse);
}

void KlineTimeChartSwitchView::reqSuperimposeStockChartData()
{
    const qint64 t = m_model->chartViewType();
    const auto *objects = currentChartArrSuperimpose();
    if (t > 1 || !objects || !m_model->stockItem())
        return;
    for (const auto &object : *objects) {
        if (!object)
            continue;
        const KLineChartEntity &e = object->chartEntity;
        reqHandle()->reqForChartData(e.stockcode(), t, m_model->klineFqType(), m_model->klineOffset(),
                                     m_model->klineLimit(), e.dataType(), superimposeChannel(e.stockcode()));
    }
}

void KlineTimeChartSwitchView::subscribeSuperimposeStocks()
{
    const qint64 t = m_model->chartViewType();
    if (t == 0 && m_timeChartView)
        m_timeChartView->subscribeTimeSuperimposeStocks();
    else if (t == 1 && m_fiveDayTimeChartView)
        m_fiveDayTimeChartView->subscribeFiveDaySuperimposeStocks();
}

void KlineTimeChartSwitchView::unsubscribeSuperimposeStocks()
{
    const qint64 t = m_model->chartViewType();
    if (t == 0 && m_timeChartView)
        m_timeChartView->unSubscribeTimeSuperimposeStocks();
    else if (t == 1 && m_fiveDayTimeChartView)
        m_fiveDayTimeChartView->unSubscribeFiveDaySuperimposeStocks();
}

void KlineTimeChartSwitchView::refreshSuperimposeSet()
{
    // The old set's pushes go before the new set is built.
    unsubscribeSuperimposeStocks();
    _updateStockSuperimpose();
    subscribeSuperimposeStocks();
}

bool KlineTimeChartSwitchView::didReceiveSuperimposeFsData(const HqMinuteLineDataResponse *data,
                                                          const qz::ChartDataRequestContext &context)
{
    if (!m_model->stockItem() || context.securityCode == m_model->stockCode())
        return false;
    if (m_model->chartViewType() != 0 || context.chartType != 0 || !data || !m_timeChartView)
        return true;
    for (const auto &object : *m_arrSuperimpose) {
        if (!object || object->chartEntity.stockcode() != context.securityCode)
            continue;
        KLineChartEntity &e = object->chartEntity;
        e.count = e.marketType == 1 ? 241 : e.marketType == 0 ? 331 : 391;
        const QString yClose = superimposeText(data->precloseprice());
        e.setYClose(yClose);
        const bool hkIndex = e.marketType == 0 && CommonTools::isIndexType(e.stockType);
        KLineCommon::_parseTimeChartTradeData(data->data(), &e, hkIndex, yClose);
        _updateChartViews();
        break;
    }
    return true;
}

bool KlineTimeChartSwitchView::didReceiveSuperimposeFiveDayData(const HqFiveDayDataResponse *data,
                                                               const qz::ChartDataRequestContext &context)
{
    if (!m_model->stockItem() || context.securityCode == m_model->stockCode())
        return false;
    if (m_model->chartViewType() != 1 || context.chartType != 1 || !data || !m_fiveDayTimeChartView)
        return true;
    for (const auto &object : *m_arrSuperimpose) {
        if (!object || object->chartEntity.stockcode() != context.securityCode)
            continue;
        KLineChartEntity &e = object->chartEntity;
        e.count = e.marketType == 0 ? 415 : e.marketType == 2 ? 490 : 300;
        const bool hkIndex = e.marketType == 0 && CommonTools::isIndexType(e.stockType);
        KLineCommon::_parseFiveDayTimeChartTradeData(data->data(), &e, hkIndex);
        _updateChartViews();
        break;
    }
    return true;
}

void KlineTimeChartSwitchView::_handleStockSuperimpose(qint64 option)
{
    const qz::KlineTimeChartSuperimpose::Outcome outcome =
        m_superimpose->_handleStockSuperimpose(option, superimposeMain());
    if (!outcome.changed)
        return;
    m_model->setIndustrySuperimposeState(m_superimpose->industrySuperimposeState());
    m_model->setRelatedStockSuperimposeState(m_superimpose->relatedStockSuperimposeState());
    if (outcome.closeWindow)
        _closeStockSuperimposeWindow();
    if (outcome.openWindow) {
        QZStockSuperImposeWC *wc = stockSuperimposeWc();
        wc->setArrStocks(outcome.windowStocks.value_or(QList<QZStockItem>()));
        wc->reloadData();
        if (!wc->isVisible()) {
            QZStackArea::shareStackManager()->pushWindow(wc);
            QWidget *over = window();
            const QRect area = over && over != this ? over->frameGeometry()
                               : QGuiApplication::primaryScreen() ? QGuiApplication::primaryScreen()->geometry()
                                                                  : QRect(0, 0, 800, 600);
            wc->move(area.center() - QPoint(wc->width() / 2, wc->height() / 2));
            wc->show();
            wc->raise();
        }
    }
    refreshSuperimposeSet();
}

QZStockSuperImposeWC *KlineTimeChartSwitchView::stockSuperimposeWc()
{
    if (!m_stockSuperimposeWc) {
        m_stockSuperimposeWc = std::make_unique<QZStockSuperImposeWC>();
        m_stockSuperimposeWc->resize(250, 250);
        m_stockSuperimposeWc->setMarketType(m_model->marketType());
        m_stockSuperimposeWc->setCurrentStockCode(m_model->stockCode());
        QPointer<KlineTimeChartSwitchView> self = this;
        m_stockSuperimposeWc->setStocksChangedBlock([self] {
            if (!self)
                return;
            self->m_superimpose->storeWindowStocks(self->m_stockSuperimposeWc->arrStocks(), self->superimposeMain());
            self->refreshSuperimposeSet();
        });
    }
    return m_stockSuperimposeWc.get();
}

void KlineTimeChartSwitchView::_closeStockSuperimposeWindow()
{
    if (m_stockSuperimposeWc && m_stockSuperimposeWc->isVisible())
        m_stockSuperimposeWc->close();
}

void KlineTimeChartSwitchView::klineToolBarCloseSuperimposeStock(const QZStockItem &stock)
{
    unsubscribeSuperimposeStocks();
    const qz::KlineTimeChartSuperimpose::Outcome outcome =
        m_superimpose->closeSuperimposeStock(stock, superimposeMain());
    if (outcome.closeWindow)
        _closeStockSuperimposeWindow();
    m_model->setIndustrySuperimposeState(m_superimpose->industrySuperimposeState());
    m_model->setRelatedStockSuperimposeState(m_superimpose->relatedStockSuperimposeState());
    if (outcome.windowStocks && m_stockSuperimposeWc && m_stockSuperimposeWc->isVisible()) {
        m_stockSuperimposeWc->setArrStocks(*outcome.windowStocks);
        m_stockSuperimposeWc->reloadData();
    }
    _updateStockSuperimpose();
    subscribeSuperimposeStocks();
}

void KlineTimeChartSwitchView::_fsSuperimposeCoordsReverse()
{
    const bool reverse = m_superimpose->_fsSuperimposeCoordsReverse(superimposeMain());
    const qint64 t = m_model->chartViewType();
    if (t > 1)
        return;
    if (t == 0 && m_timeChartView)
        m_timeChartView->setTimeReverse(reverse);
    else if (t == 1 && m_fiveDayTimeChartView)
        m_fiveDayTimeChartView->setTimeReverse(reverse);
    _tellSuperimposeChips(reverse);
    const auto *objects = currentChartArrSuperimpose();
    if (objects && objects->size() == 1)
        _updateChartViews();
}

void KlineTimeChartSwitchView::_superimposeTagsSwitchChanged()
{
    const bool tags = m_superimpose->tagsSwitch();
    const qint64 t = m_model->chartViewType();
    if (t == 0 && m_timeChartView)
        m_timeChartView->setDrawSuperimposeTags(tags);
    else if (t == 1 && m_fiveDayTimeChartView)
        m_fiveDayTimeChartView->setDrawSuperimposeTags(tags);
    _updateStockSuperimpose();
}

void KlineTimeChartSwitchView::_superimposeAfterSwitch(qint64 oldType, qint64 newType)
{
    m_superimpose->_updateSuperimposePreference(newType);
    m_model->setIndustrySuperimposeState(m_superimpose->industrySuperimposeState());
    m_model->setRelatedStockSuperimposeState(m_superimpose->relatedStockSuperimposeState());
    if (!m_stockSuperimposeWc || !m_stockSuperimposeWc->isVisible())
        return;
    if (oldType <= 1 && newType >= 2) {
        _closeStockSuperimposeWindow();
        return;
    }
    m_stockSuperimposeWc->setArrStocks(qz::KlineTimeChartSuperimpose::_klineTimeDrawObjToQZStockItem(
        m_superimpose->superimposeStocks(superimposeMain())));
    m_stockSuperimposeWc->reloadData();
}

void KlineTimeChartSwitchView::_superimposeAfterStockChange()
{
    if (!m_stockSuperimposeWc)
        return;
    if (m_model->isPreIpo()) {
        _closeStockSuperimposeWindow();
        return;
    }
    m_stockSuperimposeWc->setMarketType(m_model->marketType());
    m_stockSuperimposeWc->setCurrentStockCode(m_model->stockCode());
    m_stockSuperimposeWc->setArrStocks(qz::KlineTimeChartSuperimpose::_klineTimeDrawObjToQZStockItem(
        m_superimpose->superimposeStocks(superimposeMain())));
    m_stockSuperimposeWc->reloadData();
}
