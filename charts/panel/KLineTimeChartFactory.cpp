#include "charts/panel/KLineTimeChartFactory.h"

#include "charts/kline/QZKlineChart.h"
#include "charts/panel/ChartVIewDataRequestHandel.h"
#include "charts/timeshare/QZFiveDayTimeChart.h"
#include "charts/timeshare/QZTimeChart.h"
#include "common/CommonTools.h"
#include "common/QZSkinThemeManager.h"
#include "common/QZThemeKeys.h"
#include "platform/QZNotificationCenter.h"
#include "protocol/Push.h"
#include "session/member/QZBMPSwitchHandle.h"
#include "uikit/QZEventFilter.h"
#include "uikit/views/QZBaseView.h"
#include "uikit/views/QZMultiSelSegmentView.h"

#include "PBEnvelope.pb.h"

#include <QCoreApplication>
#include <QMouseEvent>
#include <QResizeEvent>

namespace {

const QString kFactoryChangeTechPerfer = QStringLiteral("KQZNotificationChangeTechPerfer");

} // namespace

KLineTimeChartFactory *KLineTimeChartFactory::chartWithType(qint64 chartType, const QZStockItem &stockItem,
                                                            bool isNeedVol, bool isMarketKline, QWidget *parent,
                                                            qz::KLineTimeChartFactoryServices services)
{
    return new KLineTimeChartFactory(chartType, stockItem, isNeedVol, isMarketKline, parent, std::move(services));
}

KLineTimeChartFactory::KLineTimeChartFactory(qint64 chartType, const QZStockItem &stockItem, bool isNeedVol,
                                             bool isMarketKline, QWidget *parent,
                                             qz::KLineTimeChartFactoryServices services)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("KLineTimeChartFactory"));
    if (!services.postToMain) {
        // Back on the main loop only while the controller lives.
        QPointer<KLineTimeChartFactory> self = this;
        services.postToMain = [self](std::function<void()> fn) {
            QMetaObject::invokeMethod(QCoreApplication::instance(), [self, fn = std::move(fn)] {
                if (self)
                    fn();
            }, Qt::QueuedConnection);
        };
    }
    m_model = std::make_unique<qz::KLineTimeChartFactoryModel>(this, chartType, stockItem, isNeedVol, isMarketKline,
                                                              std::move(services));
    m_model->onRedraw = [this] { _updateKlineTimeCharts(); };
    makeChartView();
    updateTipsLineState();
    QZNotificationCenter::defaultCenter()->addObserver(this, kFactoryChangeTechPerfer, QVariant(),
                                                       [this](const QZNotification &n) {
                                                           m_model->techIdxPreferencesChange(n.object.toLongLong());
                                                       });

    m_lifetime.setAppearHandler([this] {
        m_model->setIsVisible(true);
        if (m_hidden) {
            m_hidden = false;
            m_model->refetchMissedMinutes();
        }
        _updateKlineTimeCharts();
        m_lifetime.observe(QZBMPSwitchHandle::lev2SwitchNotification(),
                           [this](const QZNotification &) { m_model->fetchBaseInfo(); });
        qz::Push::observe(m_lifetime.owner(), ToQueryBasicMsgType, [this] { m_model->fetchBaseInfo(); });
    });
    m_lifetime.setDisappearHandler([this] {
        m_model->setIsVisible(false);
        cancelPushLogic();
        m_hidden = true;
    });
}

KLineTimeChartFactory::~KLineTimeChartFactory()
{
    QZNotificationCenter::defaultCenter()->removeObserver(this);
    if (m_techIdxMenu)
        m_techIdxMenu->setDelegate(nullptr);
}

void KLineTimeChartFactory::setSockets(QZSocketManager *sockets)
{
    m_sockets = sockets;
    if (m_reqHandle)
        m_reqHandle->setSockets(sockets);
}

ChartVIewDataRequestHandel *KLineTimeChartFactory::reqHandle()
{
    if (!m_reqHandle) {
        m_reqHandle = std::make_unique<ChartVIewDataRequestHandel>(this, [this] { return m_lifetime.owner(); });
        m_reqHandle->setSockets(m_sockets);
    }
    return m_reqHandle.get();
}

QWidget *KLineTimeChartFactory::chartView() const
{
    const qint64 type = m_model->chartType();
    if (type < 0)
        return nullptr;
    if (type == 0)
        return m_timeChartView;
    if (type == 1)
        return m_fiveDayTimeChartView;
    return m_kLineChartView;
}

QZTimeChart *KLineTimeChartFactory::timeChartView() const
{
    return m_timeChartView;
}

QZFiveDayTimeChart *KLineTimeChartFactory::fiveDayTimeChartView() const
{
    return m_fiveDayTimeChartView;
}

QZKlineChart *KLineTimeChartFactory::kLineChartView() const
{
    return m_kLineChartView;
}

QZMultiSelSegmentView *KLineTimeChartFactory::techIdxMenu() const
{
    return m_techIdxMenu;
}

QZBaseView *KLineTimeChartFactory::techIdxLine() const
{
    return m_techIdxLine;
}

void KLineTimeChartFactory::makeChartView()
{
    const qint64 type = m_model->chartType();
    QWidget *view = nullptr;
    if (type == 0) {
        auto *chart = new QZTimeChart(this);
        chart->setObjectName(QStringLiteral("timeChartView"));
        chart->setDelegate(this);
        m_timeChartView = chart;
        view = chart;
    } else if (type == 1) {
        auto *chart = new QZFiveDayTimeChart(this);
        chart->setObjectName(QStringLiteral("fiveDayTimeChartView"));
        chart->setIsFullScreen(true);
        chart->setDelegate(this);
        m_fiveDayTimeChartView = chart;
        view = chart;
    } else if (type >= 2) {
        auto *chart = new QZKlineChart(true, m_model->isNeedVol(), this);
        chart->setObjectName(QStringLiteral("kLineChartView"));
        chart->setIsMarketKline(m_model->isMarketKline());
        chart->setMarketType(m_model->marketType());
        chart->setIsIndexPage(m_model->isIndexType());
        chart->setScrollViewDelegate(this);
        chart->hideTechIdxConfigButton();
        m_kLineChartView = chart;
        view = chart;
        if (!m_model->isMarketKline()) {
            // The bar is built and selected but given no place of its own.
            auto *strip = new QZMultiSelSegmentView({QStringLiteral("VOL"), QStringLiteral("MACD"),
                                                     QStringLiteral("KDJ"), QStringLiteral("RSI")},
                                                    60.0, std::nullopt, QColor(), QColor(),
                                                    QZSkinThemeManager::shareSkinManager()->colorForName(
                                                        qz::kTheme_kmain_bg),
                                                    Qt::transparent, this, this);
            strip->setObjectName(QStringLiteral("techIdxMenu"));
            strip->setGeometry(0, 0, 0, 0);
            m_techIdxMenu = strip;
            auto *line = new QZBaseView(this);
            line->setObjectName(QStringLiteral("techIdxLine"));
            line->setBackgroundColor(Qt::black);
            line->setGeometry(0, 0, 0, 0);
            m_techIdxLine = line;
            QZMultiSelSegmentView::IndexSet selected;
            for (const qint64 kind : m_model->volCharts()) {
                if (kind >= 0 && kind <= 3)
                    selected.insert(kind);
            }
            strip->selectSegs(selected, false);
        }
    }
    if (view) {
        view->setGeometry(rect());
        // The K-line chart takes its input on its viewport.
        if (m_kLineChartView)
            m_kLineChartView->viewport()->installEventFilter(this);
        else
            view->installEventFilter(this);
        view->show();
    }
}

void KLineTimeChartFactory::updateTipsLineState()
{
    const bool show = m_model->preference(QStringLiteral("QZShowCrossCurveLine")).toBool();
    if (m_timeChartView)
        m_timeChartView->updateTipsLine(show);
    else if (m_fiveDayTimeChartView)
        m_fiveDayTimeChartView->updateTipsLine(show);
    else if (m_kLineChartView)
        m_kLineChartView->updateTipsLine(show);
}

double KLineTimeChartFactory::leftMargin() const
{
    if (m_timeChartView)
        return m_timeChartView->leftMargin();
    if (m_fiveDayTimeChartView)
        return m_fiveDayTimeChartView->leftMargin();
    return m_kLineChartView ? m_kLineChartView->model().leftMargin() : 0;
}

void KLineTimeChartFactory::setLeftMargin(double margin)
{
    if (m_timeChartView)
        m_timeChartView->setLeftMargin(margin);
    else if (m_fiveDayTimeChartView)
        m_fiveDayTimeChartView->setLeftMargin(margin);
}

void KLineTimeChartFactory::cancelPushLogic()
{
    if (m_timeChartView)
        m_timeChartView->cancelPushLogic();
    else if (m_fiveDayTimeChartView)
        m_fiveDayTimeChartView->cancelPushLogic();
    else if (m_kLineChartView)
        m_kLineChartView->cancelPushLogic();
}

void KLineTimeChartFactory::_updateKlineTimeCharts()
{
    const qz::KLineTimeChartFactoryModel &m = *m_model;
    const KLineChartEntity &entity = m.entity();
    if (m_timeChartView) {
        m_timeChartView->setMarketType(m.marketType());
        m_timeChartView->setStockType(m.stockType());
        m_timeChartView->setIsIndexPage(m.stockType() == 1);
        m_timeChartView->setIsPreIpo(m.isPreIpo());
        if (m.isPreIpo())
            m_timeChartView->setTradeDateStatus(m.tradeDateStatus());
        m_timeChartView->setUp();
        m_timeChartView->drawTimeChart(entity, m.isNeedVol(), true);
    } else if (m_fiveDayTimeChartView) {
        m_fiveDayTimeChartView->setMarketType(m.marketType());
        m_fiveDayTimeChartView->setIsIndexPage(m.isIndexType());
        m_fiveDayTimeChartView->setUp();
        m_fiveDayTimeChartView->drawFiveDayTimeChart(entity, m.isNeedVol(), true);
    } else if (m_kLineChartView) {
        m_kLineChartView->setMarketType(m.marketType());
        m_kLineChartView->setIsIndexPage(m.isIndexType());
        m_kLineChartView->setUp();
        m_kLineChartView->setVolumeBoxHeight(76.0);
        m_kLineChartView->drawKLineChart(entity, m.isNeedVol(), true);
    }
}

// ---- Requests and answers ------------------------------------------------------------------

void KLineTimeChartFactory::reqForChartData(const QString &code, qint64 chartViewType, qint64 fqType, qint64 offset,
                                            qint64 limit, const QString &dataType)
{
    reqHandle()->reqForChartData(code, chartViewType, fqType, offset, limit, dataType);
}

void KLineTimeChartFactory::reqForKLineVolTData(const QString &code, qint64 volChartType, qint64 fqType,
                                                qint64 offset, qint64 limit, qint64 klineType,
                                                const QString &dataType)
{
    reqHandle()->reqForKLineVolTData(code, volChartType, fqType, offset, limit, klineType, dataType);
}

void KLineTimeChartFactory::chartDataHandlerDidReceiveFsChartData(ChartVIewDataRequestHandel *handler,
                                                                  const HqMinuteLineDataResponse *data,
                                                                  const qz::ChartDataRequestContext &context)
{
    (void)handler;
    m_model->didReceiveFsChartData(data, context);
}

void KLineTimeChartFactory::chartDataHandlerDidReceiveFiveDayData(ChartVIewDataRequestHandel *handler,
                                                                  const HqFiveDayDataResponse *data,
                                                                  const qz::ChartDataRequestContext &context)
{
    (void)handler;
    m_model->didReceiveFiveDayData(data, context);
}

void KLineTimeChartFactory::chartDataHandlerDidReceiveKLineData(ChartVIewDataRequestHandel *handler,
                                                                const HqHistoryQueryKlineResponse *data,
                                                                const qz::ChartDataRequestContext &context)
{
    (void)handler;
    m_model->didReceiveKLineData(data, context);
}

void KLineTimeChartFactory::chartDataHandlerDidRecvMinKlineData(ChartVIewDataRequestHandel *handler,
                                                                const HqHistoryQueryMinuteResponse *data,
                                                                const qz::ChartDataRequestContext &context)
{
    (void)handler;
    m_model->didRecvMinKlineData(data, context);
}

void KLineTimeChartFactory::chartDataHandlerReceiveVolData(ChartVIewDataRequestHandel *handler,
                                                           const google::protobuf::Any &data, int forVol,
                                                           const qz::ChartDataRequestContext &context)
{
    (void)handler;
    if (context.securityCode == m_model->stockItem().securityCode())
        m_model->receiveVolData(data, forVol);
}

// ---- Chart messages ------------------------------------------------------------------------------

void KLineTimeChartFactory::kLineChartDidScrollToLeftTop(QZKlineChart *chart)
{
    (void)chart;
    m_model->kLineChartDidScrollToLeftTop();
}

void KLineTimeChartFactory::klineChartSelectPreVolType(QZKlineChart *chart, qint64 preType, qint64 newType)
{
    (void)preType;
    if (!chart)
        return;
    m_model->klineChartSelectPreVolType(chart->model().kLineEntity().volCharts.value_or(QList<qint64>()), newType);
    if (m_techIdxMenu) {
        m_techIdxMenu->deselectAll(false);
        QZMultiSelSegmentView::IndexSet selected;
        for (const qint64 kind : m_model->volCharts()) {
            if (kind >= 0 && kind <= 3)
                selected.insert(kind);
        }
        m_techIdxMenu->selectSegs(selected, false);
    }
}

// ---- Layout and mouse ----------------------------------------------------------------------------

void KLineTimeChartFactory::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    if (event->size() == m_laidOutSize)
        return;
    m_laidOutSize = event->size();
    if (QWidget *view = chartView())
        view->setGeometry(rect());
    _updateKlineTimeCharts();
}

void KLineTimeChartFactory::mousePressEvent(QMouseEvent *event)
{
    setFocus(Qt::MouseFocusReason);
    QWidget::mousePressEvent(event);
}

void KLineTimeChartFactory::mouseDoubleClickEvent(QMouseEvent *event)
{
    setFocus(Qt::MouseFocusReason);
    if (!m_chartDoubleClickTime || *m_chartDoubleClickTime != event->timestamp())
        doubleClick();
    m_chartDoubleClickTime.reset();
    QWidget::mouseDoubleClickEvent(event);
}

bool KLineTimeChartFactory::eventFilter(QObject *watched, QEvent *event)
{
    // A time chart takes its own clicks; its double click still toggles the
    // cross-hair here, once. The K-line passes up only a double click that
    // no bar or drawing took.
    if (qz::isEventFor(watched, event, QEvent::MouseButtonDblClick, [this] {
            QWidget *chart = chartView();
            return chart == m_kLineChartView.data() ? nullptr : chart;
        })) {
        m_chartDoubleClickTime = static_cast<QMouseEvent *>(event)->timestamp();
        doubleClick();
    }
    return QWidget::eventFilter(watched, event);
}

void KLineTimeChartFactory::doubleClick()
{
    const std::optional<bool> show = m_model->toggleCrossCurveLine();
    if (!show)
        return;
    if (m_timeChartView)
        m_timeChartView->updateTipsLine(*show);
    else if (m_fiveDayTimeChartView)
        m_fiveDayTimeChartView->updateTipsLine(*show);
    else if (m_kLineChartView)
        m_kLineChartView->updateTipsLine(*show);
}
