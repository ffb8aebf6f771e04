// Ticks: the tick list's answers and pushes (Hong Kong, A-shares, US, with
// the day's statistics), and the live time-share chart that merges quote
// and tick pushes into the minutes of its answer. The first byte picks the
// screen, the market and the Level-2 right; the pieces after it are what
// the servers send (for the chart, kind 0 is the minutes answer it shows).

#include "tests/fuzz/QZFuzzPeer.h"
#include "tests/fuzz/QZFuzzScreens.h"
#include "tests/fuzz/QZFuzzSupport.h"

#include "charts/data/KLineChartEntity.h"
#include "charts/data/KLineCommon.h"
#include "charts/live/LiveChartEngine.h"
#include "charts/timeshare/QZTimeChart.h"
#include "charts/timeshare/QZTimeShareLive.h"
#include "platform/QZClock.h"
#include "quote/ticks/PerTradeVC.h"
#include "uikit/ScreenLifetime.h"

#include "ChartTickBrokerMessages.pb.h"
#include "PBEnvelope.pb.h"

#include <QObject>

#include <memory>

namespace {

using qz::fuzz::answer;
using qz::fuzz::fail;
using qz::fuzz::push;
using qz::fuzz::wait;

// Plays the server pieces into either a tick list or a live chart, as bit 0 of the input's first
// byte decides. Each path has its own script, built on first use and shared by later inputs, and
// runs it through the shared peer. The chart path first takes its minutes answers out of the
// pieces, so the peer gets only the rest. The list or chart is destroyed when its path returns,
// before the final pump.
const qz::fuzz::Peer::Script &listScript()
{
    static const qz::fuzz::Peer::Script steps{
        answer(HqRealTimeQueryHqTradeDataHKRequestMsgType, "HqTradeDataResponse"),
        answer(HqRealTimeQueryHqTradeDataAShareRequestMsgType, "HqTradeDataResponse"),
        answer(HqRealTimeQueryHqTradeDataUSRequestMsgType, "HqTradeDataResponse"),
        answer(HqRealTimeQueryHqTradeDataHKFutureRequestMsgType, "HqTradeDataResponse"),
        answer(HqRealTimeTradeStaticsRequestMsgType, "HqTradeStaticsResponse"),
        push(TradeTickerMsgType, "TradeTickerNotify"),
        push(TradeTickerPreIpoMsgType, "TradeTickerNotify"),
        fail(HqRealTimeQueryHqTradeDataHKRequestMsgType),
        wait(),
    };
    return steps;
}

const qz::fuzz::Peer::Script &chartScript()
{
    // playChart takes kinds modulo this script's size: with seven steps, kinds 0, 7 and 14 are all
    // minutes answers. Adding or removing a step changes which pieces count as one.
    static const qz::fuzz::Peer::Script steps{
        wait(), // kind 0 is the minutes answer, taken before the peer
        answer(HqBasicDataQueryBasicRequestMsgType, "HqQueryBasicResponse"),
        push(StatisticsMsgType, "StatisticsNotify"),
        push(TradeTickerMsgType, "TradeTickerNotify"),
        push(StatisticsPreIpoMsgType, "StatisticsNotify"),
        push(TradeTickerPreIpoMsgType, "TradeTickerNotify"),
        wait(),
    };
    return steps;
}

void playList(const qz::fuzz::Stock &s, quint8 flags, const QList<qz::fuzz::Piece> &input, const qz::QZTickServices &services)
{
    std::unique_ptr<PerTradeVC> list(
        PerTradeVC::initWithMarketType(s.market, (flags & 1) != 0, (flags & 2) != 0, services));
    list->resize(300, 500);
    list->lifetime().appear();
    list->setItem(s.item());
    qz::fuzz::Peer::shared().play(input, listScript());
    list->refreshData();
    list->grab();
}

void playChart(const qz::fuzz::Stock &s, bool lv2, QList<qz::fuzz::Piece> input)
{
    KLineChartEntity entity = KLineChartEntity::kEntityWithSotck(s.item());
    entity.entityType = 0;
    // Runs backwards so that removeAt does not shift the pieces still to be visited. With several
    // minutes answers, the earliest in the input is therefore parsed last, and its previous close
    // is the one that stays set.
    for (qsizetype i = input.size() - 1; i >= 0; --i) {
        if (input[i].kind % chartScript().size() != 0)
            continue;
        HqMinuteLineDataResponse minutes;
        if (minutes.ParseFromArray(input[i].bytes.constData(), int(input[i].bytes.size()))) {
            const QString yClose = QString::fromStdString(minutes.precloseprice());
            entity.setYClose(yClose);
            // The fifth character of the data type is read for market 0 only, as the && stops
            // early for other markets.
            KLineCommon::_parseTimeChartTradeData(minutes.data(), &entity, s.market == 0 && s.dataType[4] == '9', yClose);
        }
        // Removed even when parsing failed, so no piece of this kind reaches the peer.
        input.removeAt(i);
    }
    // Locals are destroyed in reverse order: the live object goes before the chart it was given,
    // and the lifetime before this screen.
    QObject screen;
    qz::ScreenLifetime lifetime(&screen, qz::fuzz::subscriptions());
    lifetime.appear();
    QZTimeChart chart;
    chart.resize(600, 400);
    qz::LiveChartServices services;
    services.sockets = qz::fuzz::Peer::shared().sockets();
    services.canReadLv2 = [lv2] { return lv2; };
    services.pushFrequencyNum = [] { return 0.2; };
    services.isTradingDayForMarket = [](qint64) { return true; };
    services.serverTimestamp = [] { return QString::number(QZClock::shared()->currentMSecsSinceEpoch()); };
    qz::QZTimeChartLive live(&chart, services);
    chart.setMarketType(entity.marketType);
    chart.setStockType(entity.stockType);
    chart.drawTimeChart(entity, true, false);
    live.engine().setLifetime(&lifetime);
    // Turned on after the draw and before the play, so the pushes meet a chart that already shows
    // whatever minutes were parsed.
    live.engine().handlePushLogic(true);
    qz::fuzz::Peer::shared().play(input, chartScript());
    chart.grab();
    live.engine().cancelPushLogic();
}

} // namespace

QZ_FUZZ_TARGET(ticks)(const uint8_t *data, size_t size)
{
    if (size < 1)
        return 0;
    const bool lv2 = (data[0] & 0x80) != 0;
    // The fields overlap, so one bit can steer several choices. For 0x88, bit 0 is clear and picks
    // the list, Level-2 is on, the stock number is 0x44 and the list's flags are 0x11, which sets
    // its first flag and not its second.
    const qz::fuzz::Stock &s = qz::fuzz::stock(data[0] >> 1, true);
    const QList<qz::fuzz::Piece> input = qz::fuzz::pieces(data + 1, size - 1);
    if (data[0] & 1)
        playChart(s, lv2, input);
    else
        playList(s, quint8(data[0] >> 3), input, qz::fuzz::orderBookServices(lv2, 0.0));
    qz::fuzz::Peer::shared().pump();
    return 0;
}
