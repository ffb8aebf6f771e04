// The chart panel's other answers, each asked on the request handler as the
// panel asks it and applied by the code that applies it: a US security's
// pre-market or after-hours minutes (request 86) in their panel, the
// server's MACD, KDJ and RSI (35 to 37) onto the day, week or month bars of
// the single-chart controller (their bars from 34), and the detail record of
// a warrant, an index or another security (64, 60, 61) read into the chart's
// entity. The first byte picks the stock (bits 0-1), the detail asked (2-3:
// the stock's own, a CBBC, an index, a warrant) and the bar type (4-5: day,
// week, month); the pieces after it are what the quote server sends.

#include "tests/fuzz/QZFuzzPeer.h"
#include "tests/fuzz/QZFuzzScreens.h"
#include "tests/fuzz/QZFuzzSupport.h"

#include "charts/data/KLineChartEntity.h"
#include "charts/data/KLineCommon.h"
#include "charts/data/KLineValueText.h"
#include "charts/panel/ChartVIewDataRequestHandel.h"
#include "charts/panel/ChartViewDataRequestHandelDelegate.h"
#include "charts/panel/KLineTimeChartFactoryModel.h"
#include "charts/panel/QZBeforeAfterTimeChartVC.h"
#include "charts/timeshare/QZBeforeAfterTimeChart.h"
#include "charts/timeshare/QZBeforeAfterTimeChartModel.h"
#include "uikit/QZLabel.h"

#include "ChartTickBrokerMessages.pb.h"
#include "PBEnvelope.pb.h"

#include <QCoreApplication>
#include <QMetaObject>
#include <QObject>
#include <QVariantMap>

#include <cmath>
#include <functional>
#include <memory>

namespace {

using qz::fuzz::answer;
using qz::fuzz::fail;

const qz::fuzz::Peer::Script &chartPanelAnswersScript()
{
    static const qz::fuzz::Peer::Script steps{
        answer(HqRealTimeUsPMinutMsgType, "HqPDataResponse"),
        answer(HqHistoryQueryKlineRequestMsgType, "HqHistoryQueryKlineResponse"),
        answer(HqHistoryQueryMACDRequestMsgType, "HqHistoryQueryMACDResponse"),
        answer(HqHistoryQueryKDJRequestMsgType, "HqHistoryQueryKDJResponse"),
        answer(HqHistoryQueryRSIRequestMsgType, "HqHistoryQueryRSIResponse"),
        answer(HqRealTimeQueryWarrantDetailRequestMsgType, "HqWarrantDetailDataResponse"),
        answer(HqRealTimeQueryByIndexCodeRequestMsgType, "HqIndexDataResponse"),
        answer(HqRealTimeQueryDetailBySecurityCodeRequestMsgType, "HqDetailDataResponse"),
        fail(HqRealTimeUsPMinutMsgType),
        fail(HqHistoryQueryMACDRequestMsgType),
        fail(HqRealTimeQueryDetailBySecurityCodeRequestMsgType),
        qz::fuzz::wait(),
    };
    return steps;
}

bool chartPanelFinite(double value)
{
    return std::isfinite(value);
}

// A shown text carries no "nan" or "inf" of a formatter.
bool chartPanelPlainText(const QString &text)
{
    return !text.contains(QLatin1String("nan"), Qt::CaseInsensitive) &&
           !text.contains(QLatin1String("inf"), Qt::CaseInsensitive);
}

// The controller's requests on a real request handler, its answers back to
// the controller, as the single chart forwards them.
class ChartPanelAnswersOwner : public ChartViewDataRequestHandelDelegate,
                               public qz::KLineTimeChartFactoryRequests
{
public:
    ChartPanelAnswersOwner() : handler(this, [this] { return &scope; })
    {
        handler.setSockets(qz::fuzz::Peer::shared().sockets());
    }

    void reqForChartData(const QString &code, qint64 chartViewType, qint64 fqType, qint64 offset,
                         qint64 limit, const QString &dataType) override
    {
        handler.reqForChartData(code, chartViewType, fqType, offset, limit, dataType);
    }
    void reqForKLineVolTData(const QString &code, qint64 volChartType, qint64 fqType, qint64 offset,
                             qint64 limit, qint64 klineType, const QString &dataType) override
    {
        handler.reqForKLineVolTData(code, volChartType, fqType, offset, limit, klineType, dataType);
    }

    void chartDataHandlerDidReceiveKLineData(ChartVIewDataRequestHandel *,
                                             const HqHistoryQueryKlineResponse *data,
                                             const qz::ChartDataRequestContext &context) override
    {
        if (model)
            model->didReceiveKLineData(data, context);
    }
    void chartDataHandlerReceiveVolData(ChartVIewDataRequestHandel *,
                                        const google::protobuf::Any &data, int forVol,
                                        const qz::ChartDataRequestContext &context) override
    {
        if (model && context.securityCode == model->stockItem().securityCode())
            model->receiveVolData(data, forVol);
    }
    void
    chartDataHandlerDidReceiveStockInfoData(ChartVIewDataRequestHandel *,
                                            const QVariantMap &stockInfo,
                                            const qz::ChartDataRequestContext &context) override
    {
        // As the panel reads it: a fresh entity of the security asked for.
        QZStockItem asked =
            QZStockItem::itemWithCode(context.securityCode, QString(), context.dataType);
        KLineChartEntity fresh = KLineChartEntity::kEntityWithSotck(asked);
        KLineCommon::parseStockInfo(stockInfo, &fresh);
        // The texts it works out itself (the others are the server's own).
        for (const QString &worked :
             {fresh.totalValue, fresh.upStaying, fresh.fallStaying, fresh.tradingCount})
            QZ_FUZZ_CHECK(chartPanelPlainText(worked));
    }

    QObject scope;
    ChartVIewDataRequestHandel handler;
    qz::KLineTimeChartFactoryModel *model = nullptr;
};

// What the panel shows: no label with a formatter's nan or inf, and the
// minute chart laid out from finite values only.
void checkBeforeAfterPanel(QZBeforeAfterTimeChartVC &panel)
{
    for (QZLabel *label : {panel.latestPriceLabel(), panel.highAndLowLabel(), panel.maxValueLabel(),
                           panel.minValueLabel(), panel.volValueLabel(), panel.pTypeLabel()})
        QZ_FUZZ_CHECK(chartPanelPlainText(label->text()));
    panel.grab();
    const qz::QZBeforeAfterTimeChartModel &chart = panel.beforeAfterTimeChartView()->model();
    if (!chart.hasPoints())
        return;
    QZ_FUZZ_CHECK(chartPanelFinite(chart.maxValue()) && chartPanelFinite(chart.minValue()));
    QZ_FUZZ_CHECK(chartPanelFinite(chart.yCloseValue()));
    for (const QPointF &p : chart.pricePath())
        QZ_FUZZ_CHECK(chartPanelFinite(p.x()) && chartPanelFinite(p.y()));
    if (const std::optional<double> close = chart.closeLineY())
        QZ_FUZZ_CHECK(chartPanelFinite(*close));
    for (const qz::QZBeforeAfterTimeChartModel::Table *tags :
         {&chart.leftTagsDict(), &chart.rightTagsDict()})
        for (const qz::QZPaintedText &tag : *tags)
            QZ_FUZZ_CHECK(chartPanelPlainText(tag.text));
}

// The server's indicator values on the bars read as finite numbers, as the
// indicator panes read them.
void checkServerIndicators(const KLineChartEntity &entity)
{
    const QList<KLineChartRecordEntity> *bars = entity.recordsOf<KLineChartRecordEntity>();
    if (!bars)
        return;
    const auto finite = [](const KLineTechText &text) {
        return chartPanelFinite(KLineValueText::floatValue(text));
    };
    for (const KLineChartRecordEntity &bar : *bars) {
        if (bar.macdObj)
            QZ_FUZZ_CHECK(finite((*bar.macdObj).dif) && finite((*bar.macdObj).dea) &&
                          finite((*bar.macdObj).macd));
        if (bar.kdjObj)
            QZ_FUZZ_CHECK(finite((*bar.kdjObj).kValue) && finite((*bar.kdjObj).dValue) &&
                          finite((*bar.kdjObj).jValue));
        if (bar.rsiObj)
            QZ_FUZZ_CHECK(finite((*bar.rsiObj).rsi1) && finite((*bar.rsiObj).rsi2) &&
                          finite((*bar.rsiObj).rsi3));
    }
}

} // namespace

QZ_FUZZ_TARGET(chart_panel_answers)(const uint8_t *data, size_t size)
{
    if (size < 1)
        return 0;
    qz::fuzz::Peer &peer = qz::fuzz::Peer::shared();
    const QZStockItem stock = qz::fuzz::stock(data[0] & 3).item();
    const int detailKind = (data[0] >> 2) & 3;
    const qint64 barType = 2 + ((data[0] >> 4) & 3) % 3;

    // The pre/after-hours panel of a US stock, whatever the stock: the
    // answer names the security it is of.
    QZBeforeAfterTimeChartVC panel;
    panel.reqHandle()->setSockets(peer.sockets());
    panel.resize(420, 260);
    panel.lifetime().appear();
    panel.reqBeforeAfterTimeChartData(qz::fuzz::stock(2).item());

    ChartPanelAnswersOwner owner;
    QVariantMap prefs;
    qz::KLineTimeChartFactoryServices services;
    services.preference = [&prefs](const QString &key) { return prefs.value(key); };
    services.setPreference = [&prefs](const QVariant &value, const QString &key) {
        prefs[key] = value;
    };
    services.isGreyMarketStock = [](const QString &code) {
        return code == QLatin1String("08001.HK");
    };
    services.runInBackground = [](std::function<void()> work) { work(); };
    services.postToMain = [](std::function<void()> fn) {
        QMetaObject::invokeMethod(QCoreApplication::instance(), std::move(fn),
                                  Qt::QueuedConnection);
    };
    auto model = std::make_unique<qz::KLineTimeChartFactoryModel>(&owner, barType, stock, true,
                                                                  false, services);
    owner.model = model.get();
    model->resetStockWithItem(stock);
    model->reloadData();
    model->_reqForVolTypeDataHandleOffset(0, 400);

    static const struct
    {
        const char *code;
        const char *dataType;
    } kDetails[] = {
        {nullptr, nullptr}, {"55555.HK", "10004"}, {"HSI.HK", "10001"}, {"18888.HK", "10003"}};
    if (detailKind == 0)
        owner.handler.reqForStockInfo(stock.securityCode(), stock.dataType());
    else
        owner.handler.reqForStockInfo(QString::fromLatin1(kDetails[detailKind].code),
                                      QString::fromLatin1(kDetails[detailKind].dataType));

    peer.play(qz::fuzz::pieces(data + 1, size - 1), chartPanelAnswersScript());
    peer.pump();
    checkBeforeAfterPanel(panel);
    checkServerIndicators(model->entity());
    panel.lifetime().disappear();
    owner.model = nullptr;
    model.reset();
    peer.pump();
    return 0;
}
