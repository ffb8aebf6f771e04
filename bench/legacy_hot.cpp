/*
 * Times how long the hot page takes to absorb one full set of answers and redraw itself. A fixture
 * prepares all the answers from a stepping sandbox market before the page exists, so producing
 * them costs nothing inside the timed loop. The loop feeds them in turn to the page's logic, runs
 * the event loop so that requested paints happen, and records each pass in milliseconds. The
 * median and 99th percentile of those passes become the counters.
 */
#include "bench/BenchWidgetMain.h"
#include "market/legacy/hot/QZHotRankingRows.h"
#include "market/legacy/hot/QZMarketHot.h"
#include "sandbox/SandboxHotRankings.h"
#include "sandbox/SandboxMarket.h"
#include "sandbox/SandboxMarketStatus.h"

#include "MarketListMessages.pb.h"
#include "QuoteSnapshotMessages.pb.h"

#include <QApplication>

#include <algorithm>
#include <array>
#include <chrono>
#include <memory>
#include <vector>

namespace {

using Ranking = QZMarketHotLogic::Ranking;

// One update of the older Hong Kong hot page: the index list and the six
// 10-row rankings of a moving market, as the answers bring them, merged and
// the page drawn again.
struct LegacyHotFixture
{
    struct Update
    {
        HqIndexSimpleDataListResponse index;
        std::array<QList<QZMraketSocketModel>, QZMarketHotLogic::RankingCount> rankings;
    };

    LegacyHotFixture()
    {
        for (int i = 0; i < 30; ++i)
            market.step();
        for (int u = 0; u < kUpdates; ++u) {
            Update &update = updates.emplace_back();
            update.index = SandboxMarketStatus::legacyIndexLists(market);
            for (int r = 0; r < QZMarketHotLogic::RankingCount; ++r) {
                const QZMarketHotLogic::RankingSpec &spec = QZMarketHotLogic::rankings().at(size_t(r));
                if (r == Ranking::Swing) {
                    // The swing ranking has its own page call and message type, so it fills its
                    // rows here and skips the shared path below. Its order is a fixed DESC, not
                    // spec.order.
                    const HqPublicQuerySwingListResponse swing = SandboxHotRankings::swingPage(market, "DESC", 0, 10);
                    for (const HqSwingListVO &vo : swing.data())
                        update.rankings[size_t(r)].append(QZHotRankingRows::rowFrom(vo));
                    continue;
                }
                // UpSpeed and DownSpeed share one sort key, so only spec.order can tell them
                // apart. Rankings not named here sort by highAndLowLimited.
                const char *key = r == Ranking::Turnover ? "turnOver"
                                  : (r == Ranking::UpSpeed || r == Ranking::DownSpeed) ? "speed"
                                                                                       : "highAndLowLimited";
                const HqQuerySimpleBySecurityCodesResponse simple =
                    SandboxHotRankings::simplePage(market, QLatin1String(key), QLatin1String(spec.order), 0, 10);
                for (const SimpleBysecurityCodesVO &vo : simple.data())
                    update.rankings[size_t(r)].append(QZHotRankingRows::rowFrom(vo));
            }
            // Gives the next update a later market state: update 0 is taken after 30 steps, update
            // 31 after 61.
            market.step();
        }
        page = std::make_unique<QZMarketHot>();
        page->resize(1280, 760);
        page->show();
        QApplication::processEvents();
    }

    static constexpr int kUpdates = 32;
    SandboxMarket market;
    std::vector<Update> updates;
    std::unique_ptr<QZMarketHot> page;
};

void benchLegacyHotUpdate(benchmark::State &state)
{
    LegacyHotFixture fixture;
    QZMarketHotLogic *logic = fixture.page->logic();
    std::vector<double> frames;
    size_t next = 0;
    for (auto _ : state) {
        const LegacyHotFixture::Update &update = fixture.updates[next];
        const auto begin = std::chrono::steady_clock::now();
        logic->takeIndexAnswer(update.index);
        for (int r = 0; r < QZMarketHotLogic::RankingCount; ++r)
            logic->takeRankingAnswer(Ranking(r), update.rankings[size_t(r)]);
        // The tables and buttons ask to be drawn; the charts did not change.
        QApplication::processEvents();
        frames.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - begin).count());
        next = (next + 1) % fixture.updates.size();
    }
    std::sort(frames.begin(), frames.end());
    // Relies on the sort above. An even count yields the upper of the two middle values: with 4
    // frames, index 2, the third smallest.
    state.counters["median_ms"] = frames[frames.size() / 2];
    state.counters["p99_ms"] = sortedPercentile(frames, 0.99);
}
BENCHMARK(benchLegacyHotUpdate)->Unit(benchmark::kMillisecond)->MinTime(2.0);

} // namespace

int main(int argc, char **argv) { return runWidgetBenchmarks(argc, argv); }
