// The chart panel's own answers, as the panel asks and reads them on a day,
// week or month chart: the security's blocks (HqBelongBlockBySecurityCodes,
// the industry it belongs to), a warrant's or CBBC's underlying
// (HqSecurityDefinition), the info mines of the bars' span (platform), the
// member's drawings (87), their save and delete answers (CommonBool) and
// the save's query again; beside it the interval statistics window reads
// the issued shares (81) into its turnover. The first byte picks the stock
// (bits 0-2, a warrant and a CBBC included) and the chart (3-4: day, week,
// month); the pieces after it are what the servers send, played once as
// the chart opens, again after the member saves the drawings and again
// after deleting the first of them.

#include "tests/fuzz/QZFuzzPeer.h"
#include "tests/fuzz/QZFuzzScreens.h"
#include "tests/fuzz/QZFuzzSupport.h"

#include "charts/drawing/QZKDrawItem.h"
#include "charts/kline/QZKlineChart.h"
#include "charts/panel/KLineStatisticsItem.h"
#include "charts/panel/KLineStatisticsVC.h"
#include "charts/panel/KlineTimeChartSwitchView.h"
#include "uikit/QZLabel.h"

#include "PBEnvelope.pb.h"

#include <QCoreApplication>
#include <QMetaObject>
#include <QVariantMap>

#include <memory>

namespace {

using qz::fuzz::answer;
using qz::fuzz::fail;
using Kind = QZSocketManager::SocketKind;

const qz::fuzz::Peer::Script &chartSwitchScript()
{
    static const qz::fuzz::Peer::Script steps{
        answer(HqHistoryQueryKlineRequestMsgType, "HqHistoryQueryKlineResponse"),
        answer(HqPublicQueryBelongBlockRequestMsgType, "HqBelongBlockBySecurityCodesResponse"),
        answer(HqRealTimeQueryWarrantHKCodeRequestMsgType, "HqSecurityDefinitionResponse"),
        answer(InfoMineQueryListRequestMsgType, "InfoMineQueryListResponse", Kind::Platform),
        answer(MemberQueryKlineDrawRequestMsgType, "MemberQueryKlineDrawResponse"),
        answer(MemberSaveKlineDrawRequestMsgType, "CommonBoolResponse"),
        answer(MemberDeleteKlineDrawRequestMsgType, "CommonBoolResponse"),
        answer(HqBasicDataQueryTotShrRequestMsgType, "HqBasicDataQueryTotShrResponse"),
        answer(HqRealTimeQueryWarrantDetailRequestMsgType, "HqWarrantDetailDataResponse"),
        answer(HqRealTimeQueryDetailBySecurityCodeRequestMsgType, "HqDetailDataResponse"),
        fail(MemberSaveKlineDrawRequestMsgType),
        fail(HqHistoryQueryKlineRequestMsgType),
        qz::fuzz::wait(),
    };
    return steps;
}

qz::KlineTimeChartSwitchServices chartSwitchServices(QVariantMap &prefs)
{
    qz::KlineTimeChartSwitchServices services;
    services.hqInited = [] { return true; };
    services.canReadLv2 = [] { return true; };
    services.isGreyMarketStock = [](const QString &code) {
        return code == QLatin1String("08001.HK");
    };
    services.preference = [&prefs](const QString &key) { return prefs.value(key); };
    services.setPreference = [&prefs](const QVariant &value, const QString &key) {
        prefs.insert(key, value);
    };
    services.reqForSystemTime = [] {};
    services.postToMain = [](std::function<void()> fn) {
        QMetaObject::invokeMethod(QCoreApplication::instance(), std::move(fn),
                                  Qt::QueuedConnection);
    };
    return services;
}

void checkChartSwitch(KlineTimeChartSwitchView &panel, const QZStockItem &stock)
{
    QZ_FUZZ_CHECK(panel.model().stockCode() == stock.securityCode());
    if (const KLineChartEntity *entity = panel.model().entity()) {
        // An underlying is kept only with its code: it is what the member
        // superimposes.
        QZ_FUZZ_CHECK(!entity->relatedStockItem ||
                      !entity->relatedStockItem->securityCode().isEmpty());
    }
    if (QZKlineChart *chart = panel.currentKlineView()) {
        for (const QZKDrawItemPtr &item : chart->drawItems())
            QZ_FUZZ_CHECK(item != nullptr);
    }
}

} // namespace

QZ_FUZZ_TARGET(chart_switch)(const uint8_t *data, size_t size)
{
    if (size < 1)
        return 0;
    static constexpr qz::fuzz::Stock kWarrant{"18888.HK", "腾讯认购", "10003", 0};
    static constexpr qz::fuzz::Stock kCbbc{"50128.HK", "牛熊证", "10004", 0};
    const int pick = data[0] & 7;
    const QZStockItem stock = (pick == 4   ? kWarrant
                               : pick == 5 ? kCbbc
                                           : qz::fuzz::stock(quint8(pick)))
                                  .item();
    const qint64 chartType = 2 + ((data[0] >> 3) & 3) % 3;
    qz::fuzz::Peer &peer = qz::fuzz::Peer::shared();
    const QList<qz::fuzz::Piece> input = qz::fuzz::pieces(data + 1, size - 1);

    QVariantMap prefs;
    auto panel = std::make_unique<KlineTimeChartSwitchView>(QString(), true, true, 0, false,
                                                            nullptr, chartSwitchServices(prefs));
    panel->setSockets(peer.sockets());
    panel->setSupportKDraw(true);
    panel->setSupportInfoMines(true);
    panel->resize(800, 480);
    panel->kineTimechartViewWillAppear();
    panel->setStockItem(stock);
    panel->reloadData();
    panel->setChartViewType(chartType);
    peer.play(input, chartSwitchScript());
    peer.pump();
    checkChartSwitch(*panel, stock);

    // The member's drawings saved, their ids asked again, the first deleted.
    panel->saveData();
    peer.play(input, chartSwitchScript());
    peer.pump();
    checkChartSwitch(*panel, stock);
    if (QZKlineChart *chart = panel->currentKlineView()) {
        const QList<QZKDrawItemPtr> items = chart->drawItems();
        if (!items.isEmpty())
            panel->klineChartDeleteDraws({items.first()});
    }
    peer.play(input, chartSwitchScript());
    peer.pump();
    checkChartSwitch(*panel, stock);
    panel->grab();

    // The interval statistics of the bars shown: the issued shares make the
    // turnover.
    {
        KLineStatisticsVC statistics;
        statistics.setSockets(peer.sockets());
        KLineStatisticsItem item;
        item.stockCode = stock.securityCode();
        item.dataType = stock.dataType();
        item.startDate = QStringLiteral("2024-01-02");
        item.endDate = QStringLiteral("2024-03-28");
        item.periodCount = 60;
        item.volume = 123456789;
        item.amount = 4.5e10L;
        statistics.refreshData(item);
        peer.play(input, chartSwitchScript());
        peer.pump();
        QZ_FUZZ_CHECK(qz::fuzz::plainText(statistics.lblTurnOver()->text()));
        statistics.closeStatisticsView();
    }

    panel->kineTimechartViewWillDisappear();
    panel->closeFloatWin();
    panel.reset();
    peer.pump();
    return 0;
}
