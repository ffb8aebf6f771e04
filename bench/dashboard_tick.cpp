// One three-second tick of a full dashboard (nine tiles, the US one) at
// 1600 × 1000: every tile asks, a loopback sandbox in the same process
// answers each request number with an answer built beforehand (so its own
// ranking work stays out of the figure), the answers are read and applied,
// and the dashboard is painted. Also one paint of the distribution chart.

#include "bench/BenchSandboxQuotes.h"
#include "bench/BenchSkin.h"
#include "bench/BenchWidgetMain.h"
#include "market/hot/QZHotMarketBarChart.h"
#include "market/hot/QZHotMarketBarChartVC.h"
#include "market/hot/QZUSMarketHot.h"

#include "protocol/QZSocketManager.h"
#include "protocol/Request.h"
#include "tests/support/BrokerServerListSource.h"
#include "sandbox/SandboxBroker.h"
#include "sandbox/SandboxHKBoards.h"
#include "sandbox/SandboxHotMarketLists.h"
#include "sandbox/SandboxHotTiles.h"
#include "sandbox/SandboxIndexDistribution.h"
#include "sandbox/SandboxMarketStatus.h"
#include "sandbox/SandboxUSAShareLists.h"

#include "BlockFundFlowMessages.pb.h"
#include "MarketListMessages.pb.h"
#include "PBEnvelope.pb.h"
#include "QuoteSnapshotMessages.pb.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QPainter>

#include <algorithm>
#include <chrono>
#include <vector>

namespace {

// Answers a request number with a fixed message.
void benchFixedAnswer(SandboxBroker &broker, qint32 number, qint32 responseType, const google::protobuf::Message &answer)
{
    // The copy goes through New() because only the abstract Message type is known here. The
    // handler shares ownership of it, so callers may pass a temporary: it only has to live until
    // this function returns.
    std::shared_ptr<google::protobuf::Message> kept(answer.New());
    kept->CopyFrom(answer);
    broker.setRequestHandler(SandboxChannel::Quote, number,
                             [kept, responseType](SandboxConnection &, const PBRequest &, PBResponse *response) {
                                 SandboxBroker::answerOk(response, responseType, *kept);
                             });
}

// Works out every answer once, from the broker's market as it stands at the call. The numbers and
// response types have to match what the tiles ask for and parse. A new tile's request needs an
// entry here, or its ranking work falls back into the timed tick.
void benchInstallAnswers(SandboxBroker &broker)
{
    const SandboxMarket &m = broker.market();
    // mid takes at most 200 members and passes a shorter list whole, which bounds the sorting done
    // for the first board.
    const auto us = SandboxUSAShareLists::usMembers(m, SandboxUSAShareLists::UsList::All).mid(0, 200);
    benchFixedAnswer(broker, 10024, SandboxHKBoards::kDetailResponse,
                     SandboxHKBoards::sortedPage(m, us, QStringLiteral("highAndLowLimited"), QStringLiteral("DESC"), 0, 10));
    benchFixedAnswer(broker, 10038, SandboxHotMarketLists::kPrePostResponse,
                     SandboxHotMarketLists::prePostPage(m, QStringLiteral("DESC"), 0, 10));
    benchFixedAnswer(broker, 44, SandboxHKBoards::kDetailResponse,
                     SandboxHKBoards::sortedPage(m, SandboxUSAShareLists::etfMembers(m, QString(), QStringLiteral("0")),
                                                 QStringLiteral("highAndLowLimited"), QStringLiteral("DESC"), 0, 10));
    benchFixedAnswer(broker, SandboxHotTiles::kFundFlowRequest, SandboxHotTiles::kFundFlowResponse,
                     SandboxHotTiles::fundFlowPage(m, 2, QStringLiteral("DESC"), 0, 10));
    benchFixedAnswer(broker, SandboxHotTiles::kIndustryRequest, SandboxHotTiles::kBlockResponse,
                     SandboxHotTiles::blockPage(m, QStringLiteral("20006"), QStringLiteral("DESC"), 0, 6));
    // The dereferenced result only has to last to the end of this statement, as benchFixedAnswer
    // copies it.
    benchFixedAnswer(broker, SandboxIndexDistribution::kRequest, SandboxIndexDistribution::kResponse,
                     *SandboxIndexDistribution::marketDistribution(m, QStringLiteral("20000")));
    benchFixedAnswer(broker, SandboxMarketStatus::kIndexRequest, 35, SandboxMarketStatus::indexLists(m));
}

// Milliseconds with their fraction. The steady clock never runs backwards, so setting the system
// time during a run cannot give a negative sample.
double benchMs(std::chrono::steady_clock::time_point begin)
{
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - begin).count();
}

// Sorts the caller's samples in place, so their order in time is lost afterwards. With an even
// count the median is the upper of the middle two: four samples give index 2, the third smallest.
// Without samples no counter is set.
void benchReport(benchmark::State &state, std::vector<double> &frames)
{
    if (frames.empty())
        return;
    std::sort(frames.begin(), frames.end());
    state.counters["median_ms"] = frames[frames.size() / 2];
    state.counters["p99_ms"] = sortedPercentile(frames, 0.99);
}

// The library may call this function several times while it looks for an iteration count. The
// sandbox and its connection are therefore static and survive between calls, while the dashboard
// is built anew in each.
void benchDashboardTick(benchmark::State &state)
{
    static qz::test::SandboxBrokerFixture sandbox;
    static QString failed;
    // Runs on the first call only, and its outcome is kept: after a failure each later call skips
    // with the same message instead of trying again. The lambda needs no captures because what it
    // uses is static.
    static const bool ready = [] {
        QString error;
        if (!sandbox.start(&error, false)) {
            failed = QStringLiteral("the sandbox did not start: ") + error;
            return false;
        }
        sandbox.broker.setPushInterval(0);
        // The dashboard's tiles ask through the program's manager: it connects
        // to the sandbox as start-up would connect it to the servers.
        QZSocketManager::setDefaultServerListSource(
            [] { return std::make_shared<qz::test::BrokerServerListSource>([] { return sandbox.broker.serverList(); }); });
        QZSocketManager *sockets = QZSocketManager::shareSocketManager();
        // Static, so that the observer's owner outlives this lambda.
        static QObject owner;
        // Registered before any connection is built, so the initialising answer cannot arrive
        // unobserved. An answer with a nonzero code does not mark the connection ready, and the
        // wait for hqInited below then ends in the failure message.
        qz::Request::observeAnswers(&owner, qz::Request::Connection::Quote, SocketInitRequestMsgType,
                                    [sockets](const PBResponse &answer) {
                                        if (answer.responsecode() == 0)
                                            sockets->setInited(qz::Request::Connection::Quote, true);
                                    });
        // The order matters: the host list has to be there before the connections are built, hence
        // the wait between the two calls.
        sockets->getServerIpList();
        if (!qz::test::SandboxQuoteSession::waitFor([sockets] { return !sockets->hqHostList().isEmpty(); })) {
            failed = QStringLiteral("no server list from the sandbox");
            return false;
        }
        sockets->buildSocketConnect();
        if (!qz::test::SandboxQuoteSession::waitFor([sockets] { return sockets->hqInited(); })) {
            failed = QStringLiteral("the quote connection to the sandbox did not come up");
            return false;
        }
        benchInstallAnswers(sandbox.broker);
        return true;
    }();
    if (!ready) {
        state.SkipWithError(qPrintable(failed));
        return;
    }
    QZUSMarketHot dashboard;
    dashboard.resize(1600, 1000);
    dashboard.show();
    dashboard.viewDidAppear();
    QImage image(dashboard.size(), QImage::Format_ARGB32_Premultiplied);
    QZHotMarketContainerLogic *logic = dashboard.logic();
    // Adds up the requests still unanswered, by the owner each tile sends them under. A type whose
    // tile has not been made, or has no lifetime, adds nothing.
    const auto pending = [logic] {
        int n = 0;
        for (qint64 type = 0; type < 8; ++type)
            if (QZHotMarketTile *tile = logic->tileIfMade(type); tile && tile->tileLifetime())
                n += qz::Request::pendingCount(tile->tileLifetime()->owner());
        return n;
    };
    // Runs the event loop until no request is pending, in slices of at most 5 ms. The 2 s limit
    // keeps a lost answer from hanging the run; such a tick still counts, as a sample of a little
    // over 2000 ms.
    const auto settle = [&pending] {
        QElapsedTimer spin;
        spin.start();
        while (pending() > 0 && spin.elapsed() < 2000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        // The repaint the answers asked for.
        QCoreApplication::processEvents();
        // The second pass handles events that were posted while the first one ran.
        QCoreApplication::processEvents();
    };
    // One tick outside the timing, so the first fill of the tiles is not among the samples.
    logic->threeSecondsRefresh();
    settle();
    // The tick: the requests, the answers applied and the repaint they ask
    // for, as the shown dashboard's window paints it.
    std::vector<double> frames;
    // Samples are wall-clock time: they include the wait for the loopback answers, not just the
    // dashboard's own work.
    for (auto _ : state) {
        const auto begin = std::chrono::steady_clock::now();
        logic->threeSecondsRefresh();
        settle();
        frames.push_back(benchMs(begin));
    }
    benchReport(state, frames);
    // Beside it, a whole repaint of the dashboard, dirty or not.
    std::vector<double> paints;
    // These 20 paints come after the state loop, so the library's own time leaves them out. Their
    // median is index 10, the eleventh smallest.
    for (int i = 0; i < 20; ++i) {
        const auto begin = std::chrono::steady_clock::now();
        dashboard.render(&image);
        paints.push_back(benchMs(begin));
    }
    std::sort(paints.begin(), paints.end());
    state.counters["full_paint_median_ms"] = paints[paints.size() / 2];
}
BENCHMARK(benchDashboardTick)->Unit(benchmark::kMillisecond)->MinTime(2.0);

void benchBarChartPaint(benchmark::State &state)
{
    QZHotMarketBarChart chart(QRectF(0, 0, 480, 200), 2, 4);
    chart.setTitleArray(QZHotMarketBarChartLogic::barTitles());
    // One colour for each bar, nine in all: four falling, one for the middle, four rising. The
    // value lists below have nine entries too; change them together.
    chart.setSingleColorArray({"kTheme_main_fall", "kTheme_main_fall", "kTheme_main_fall", "kTheme_main_fall",
                               "kTheme_barChart_stopBg", "kTheme_main_rise", "kTheme_main_rise", "kTheme_main_rise",
                               "kTheme_main_rise"});
    QImage image(chart.size(), QImage::Format_ARGB32_Premultiplied);
    const QStringList a = {"12", "30", "85", "410", "96", "520", "140", "38", "9"};
    const QStringList b = {"10", "33", "80", "402", "101", "530", "136", "40", "11"};
    std::vector<double> frames;
    // Alternates two sets of values so that every frame has changed bars to lay out. The first
    // frame shows b.
    bool flip = false;
    for (auto _ : state) {
        const auto begin = std::chrono::steady_clock::now();
        chart.setValueArray(flip ? a : b);
        chart.reloadData();
        // Clears the previous frame; without this, shorter bars would be painted over taller ones
        // still in the image.
        image.fill(Qt::transparent);
        QPainter p(&image);
        chart.paintChart(p);
        // Ends the painting before the clock is read, so finishing it is part of the sample.
        p.end();
        frames.push_back(benchMs(begin));
        flip = !flip;
    }
    benchReport(state, frames);
}
BENCHMARK(benchBarChartPaint)->Unit(benchmark::kMicrosecond)->MinTime(1.0);

} // namespace

int main(int argc, char **argv) { return runWidgetBenchmarks(argc, argv); }
