// The broker queues: the snapshot answer, its pushes and the broker names
// they are matched with, in the detail page's card and the quote panel's
// queue, and the broker monitor's seat answer. The first byte picks the
// screen, the Level-2 right and the pre-IPO board; the pieces after it are
// what the servers send (kind 0: the brokers' names list).

#include "tests/fuzz/QZFuzzPeer.h"
#include "tests/fuzz/QZFuzzScreens.h"
#include "tests/fuzz/QZFuzzSupport.h"

#include "quote/brokers/QZBrokerMonitorModel.h"
#include "quote/brokers/QZTradeBrokerVC.h"
#include "quote/brokers/TradingBrokersVC.h"
#include "session/records/QZTradeBrokers.h"
#include "uikit/ScreenLifetime.h"

#include "BasicReferenceDataMessages.pb.h"
#include "PBEnvelope.pb.h"

#include <QObject>

#include <memory>

namespace {

using qz::fuzz::answer;
using qz::fuzz::fail;
using qz::fuzz::push;
using qz::fuzz::wait;

const qz::fuzz::Peer::Script &brokerQueueScript()
{
    static const qz::fuzz::Peer::Script steps{
        wait(), // kind 0 is taken before the peer: the names list
        answer(HqRealTimeQueryTradingBrokerRequestMsgType, "HqBrokerListDataResponse"),
        push(BrokerQueueMsgType, "BrokerQueueNotify"),
        push(BrokerQueuePreIpoMsgType, "BrokerQueueNotify"),
        answer(HqPublicQueryBrokerRequestMsgType, "HqPublicQueryBrokerResponse"),
        fail(HqRealTimeQueryTradingBrokerRequestMsgType),
        push(BrokerQueueMsgType, "BrokerQueueNotify"),
        wait(),
    };
    return steps;
}

} // namespace

QZ_FUZZ_TARGET(broker_queue)(const uint8_t *data, size_t size)
{
    if (size < 1)
        return 0;
    qz::fuzz::Peer &peer = qz::fuzz::Peer::shared();
    const bool lv2 = (data[0] & 0x80) != 0;
    const bool preIpo = (data[0] & 0x40) != 0;
    QList<qz::fuzz::Piece> input = qz::fuzz::pieces(data + 1, size - 1);
    // The names lists come first, as the reference data answers them at start.
    QZTradeBrokers brokers;
    for (qsizetype i = input.size() - 1; i >= 0; --i) {
        if (input[i].kind % brokerQueueScript().size() != 0)
            continue;
        HqBasicDataQueryCurrentSehkEpResponse names;
        if (names.ParseFromArray(input[i].bytes.constData(), int(input[i].bytes.size()))) {
            const QZTradeBrokers::Brokers list(names.data().begin(), names.data().end());
            if (input[i].bytes.size() % 2)
                brokers.setPreIpoTradeBrokersVo(list);
            else
                brokers.setTradeBrokersVo(list);
        }
        input.removeAt(i);
    }
    qz::QZBrokerQueueServices services;
    static_cast<qz::QZOrderBookServices &>(services) = qz::fuzz::orderBookServices(lv2, (data[0] & 0x20) ? 0.5 : 0.0);
    services.isGreyMarketStock = [preIpo](const QString &) { return preIpo; };
    services.tradeBrokers = [&brokers] { return &brokers; };
    services.requestGetDealBrokers = [] {};
    const QZStockItem stock = qz::fuzz::stock(0).item();
    switch (data[0] & 3) {
    case 0: {
        std::unique_ptr<TradingBrokersVC> card(TradingBrokersVC::initWithIsVertical((data[0] & 4) != 0, services));
        card->resize(300, 400);
        card->setIsPreIpo(preIpo);
        card->lifetime().appear();
        card->setStockItem(stock);
        peer.play(input, brokerQueueScript());
        card->grab();
        break;
    }
    case 1:
    case 2: {
        std::unique_ptr<QZTradeBrokerVC> panel(QZTradeBrokerVC::initWithIsVertical((data[0] & 3) == 1, services));
        panel->resize(400, 300);
        panel->setIsPreIpo(preIpo);
        panel->lifetime().appear();
        panel->setStockItem(stock);
        peer.play(input, brokerQueueScript());
        panel->grab();
        break;
    }
    default: {
        QObject owner;
        qz::ScreenLifetime lifetime(&owner, qz::fuzz::subscriptions());
        qz::QZBrokerMonitorModel monitor(lifetime, services);
        monitor.setIsPreIpo(preIpo);
        lifetime.appear();
        const QZTradeBrokers::Brokers names = monitor.listInUse();
        if (!names.isEmpty()) {
            monitor.search(qz::QZBrokerMonitorModel::MonitorField, QString::fromStdString(names.first().code()));
            monitor.selectedRowCell(0);
        }
        peer.play(input, brokerQueueScript());
        monitor.buyNumText();
        monitor.sellNumText();
        break;
    }
    }
    peer.pump();
    return 0;
}
