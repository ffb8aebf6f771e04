// The chart answers: time-share minutes, five days, day/week/month bars and
// minute bars as the single-chart controller applies them (with paging and
// the indicators computed on its worker), and a past day's minutes in the
// history window. The first byte picks the chart type and the security; the
// pieces after it are answers (kinds 0 to 3), a scroll to the oldest bar
// (4, which asks for the next page) and the worker's turn (5).

#include "tests/fuzz/QZFuzzPeer.h"
#include "tests/fuzz/QZFuzzScreens.h"
#include "tests/fuzz/QZFuzzSupport.h"

#include "charts/data/KLineChartRecordEntity.h"
#include "charts/panel/ChartDataRequestContext.h"
#include "charts/panel/KLineTimeChartFactoryModel.h"
#include "charts/timeshare/QZHistoryMinutesWC.h"

#include "ChartTickBrokerMessages.pb.h"
#include "PBEnvelope.pb.h"

#include <QDate>
#include <QVariantMap>

#include <functional>
#include <memory>
#include <vector>

namespace {

// Sends nothing. It keeps the arguments of the latest chart request, so that playController can
// hand them back as the context of whatever answer comes next.
class RecordingRequests : public qz::KLineTimeChartFactoryRequests
{
public:
    void reqForChartData(const QString &code, qint64 chartViewType, qint64 fqType, qint64 offset, qint64 limit,
                         const QString &dataType) override
    {
        last = {code, dataType, chartViewType, fqType, offset, limit, -1};
    }
    qz::ChartDataRequestContext last;
};


// False when the bytes are not a valid message of the type asked for; the callers then skip the
// piece and the controller never sees it.
template <class Answer> bool parsed(const qz::fuzz::Piece &p, Answer *answer)
{
    return answer->ParseFromArray(p.bytes.constData(), int(p.bytes.size()));
}

// Calls the controller directly, without the peer's script. Its background work and its posts to
// the main thread are only queued here, so further answers and scrolls can arrive between a
// computation being asked for and its result being applied.
void playController(qint64 chartType, const QZStockItem &stock, const QList<qz::fuzz::Piece> &input)
{
    // The model is declared after these locals and so destroyed before them; its services hold
    // references to prefs and both queues.
    RecordingRequests requests;
    QVariantMap prefs;
    std::vector<std::function<void()>> background;
    std::vector<std::function<void()>> posted;
    qz::KLineTimeChartFactoryServices services;
    services.preference = [&prefs](const QString &key) { return prefs.value(key); };
    services.setPreference = [&prefs](const QVariant &value, const QString &key) { prefs[key] = value; };
    services.isGreyMarketStock = [](const QString &) { return false; };
    services.runInBackground = [&background](std::function<void()> work) { background.push_back(std::move(work)); };
    services.postToMain = [&posted](std::function<void()> fn) { posted.push_back(std::move(fn)); };
    qz::KLineTimeChartFactoryModel model(&requests, chartType, stock, true, false, services);
    model.resetStockWithItem(stock);
    for (const qz::fuzz::Piece &p : input) {
        switch (p.kind % 6) {
        case 0: {
            HqMinuteLineDataResponse answer;
            // The context is the latest request whatever its chart type, so an answer of one kind
            // can meet the context of another.
            if (parsed(p, &answer))
                model.didReceiveFsChartData(&answer, requests.last);
            break;
        }
        case 1: {
            HqFiveDayDataResponse answer;
            if (parsed(p, &answer))
                model.didReceiveFiveDayData(&answer, requests.last);
            break;
        }
        case 2: {
            HqHistoryQueryKlineResponse answer;
            if (parsed(p, &answer))
                model.didReceiveKLineData(&answer, requests.last);
            break;
        }
        case 3: {
            HqHistoryQueryMinuteResponse answer;
            if (parsed(p, &answer))
                model.didRecvMinKlineData(&answer, requests.last);
            break;
        }
        case 4:
            // Lets the controller's gate interval pass before the scroll.
            qz::fuzz::Peer::shared().wait(qz::KLineTimeChartFactoryModel::kKlineGateMs);
            model.kLineChartDidScrollToLeftTop();
            break;
        default:
            // The queue is emptied before its work runs: work that queues more then adds to the
            // new list, not to the one being iterated. Background work goes first, so what it
            // posts is applied in the same turn.
            for (auto &work : std::exchange(background, {}))
                work();
            for (auto &fn : std::exchange(posted, {}))
                fn();
            break;
        }
    }
    // Runs what the input left queued while the model still exists. This is a single pass:
    // background work queued by the posted functions is dropped.
    for (auto &work : std::exchange(background, {}))
        work();
    for (auto &fn : std::exchange(posted, {}))
        fn();
}

void playHistoryDay(const QZStockItem &stock, const QList<qz::fuzz::Piece> &input)
{
    static const qz::fuzz::Peer::Script script{
        qz::fuzz::answer(HqHistoryHistoryMinuteRequestMsgType, "HqMinuteLineDataResponse"),
        qz::fuzz::fail(HqHistoryHistoryMinuteRequestMsgType),
        qz::fuzz::wait(),
    };
    KLineChartRecordEntity day;
    day.date = QStringLiteral("2024-01-02");
    day.price = QStringLiteral("300.2");
    day.high = QStringLiteral("305");
    day.low = QStringLiteral("298");
    day.open = QStringLiteral("299");
    day.yClose = QStringLiteral("299.5");
    // Today is fixed three days after the bar's date, so a run does not depend on the clock.
    QZHistoryMinutesWC window(stock, day, nullptr, qz::fuzz::Peer::shared().sockets(),
                              [] { return QDate(2024, 1, 5); });
    window.lifetime().appear();
    window.reqMinutesData();
    qz::fuzz::Peer::shared().play(input, script);
    window.grab();
}

} // namespace

QZ_FUZZ_TARGET(chart_answer)(const uint8_t *data, size_t size)
{
    // Without a first byte there is nothing to pick from, and size - 1 would wrap around.
    if (size < 1)
        return 0;
    const QZStockItem stock = qz::fuzz::stock(data[0] >> 4).item();
    const QList<qz::fuzz::Piece> input = qz::fuzz::pieces(data + 1, size - 1);
    // The low four bits: 0 to 10 go to the controller, 11 to 15 to the history window. For
    // example, 0x2B gives stock(2) and 11, a past day; 0x25 gives the same stock and chart type 5.
    const qint64 chartType = data[0] & 15;
    if (chartType > 10)
        playHistoryDay(stock, input);
    else
        playController(chartType, stock, input);
    qz::fuzz::Peer::shared().pump();
    return 0;
}
