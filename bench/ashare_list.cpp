/*
 * Times three jobs on a long A-share grid: painting the visible part, merging a tick's answer, and
 * replacing the rows after a header click. AShareListFixture does the setup in its constructor,
 * including the answers the benchmarks replay, so none of that work falls inside a timed frame.
 * The market it holds moves with step(), and an answer keeps the figures of the moment it was
 * built, so the order of steps and answers there matters. The benchmarks collect their own frame
 * times in milliseconds and hand them to reportAShare for the median and 99th percentile.
 */
#include "bench/BenchWidgetMain.h"
#include "market/lists/QZStockListGridVC.h"
#include "sandbox/SandboxHKBoards.h"
#include "sandbox/SandboxMarket.h"
#include "sandbox/SandboxUSAShareLists.h"
#include "session/config/QZClientConfig.h"
#include "session/member/UserModel.h"
#include "uikit/grid/QZTableGrid.h"

#include "QuoteSnapshotMessages.pb.h"

#include <QApplication>
#include <QImage>

#include <algorithm>
#include <chrono>
#include <memory>
#include <vector>

namespace {

constexpr int kAShareRows = 5200;
constexpr int kAShareVisibleRows = 40;
constexpr int kAShareResortRows = 5000;

// The all-A-share list of 5,200 rows from the sandbox's A-share market,
// shown 40 rows high and wide enough for all 48 columns of the
// stock-picker catalogue.
struct AShareListFixture
{
    AShareListFixture()
    {
        QZClientConfig::shareClientConfig()->setPcStockPickerSwitch(1);
        // With no current user the right is left as it is, and the setup goes on.
        if (UserModel *user = UserModel::currentUser())
            user->setCanReadLv2(true);
        for (int i = 0; i < 30; ++i)
            market.step();
        vc = std::make_unique<QZSubHSStockVC>();
        QZStockListGridLogic *logic = vc->gridLogic();
        logic->stockListType = 26;
        members = *SandboxUSAShareLists::aShareMembers(market, QStringLiteral("6"));
        HqDetailBySecurityCodesResponse first;
        // The members repeat when there are fewer than 5,200: with 2,000 of them, row 2,000 is
        // member 0 again, so a code can occur more than once. The list must not be empty, or the
        // remainder divides by zero.
        for (int i = 0; i < kAShareRows; ++i)
            *first.add_data() = SandboxHKBoards::record(market, *members.at(i % members.size()));
        logic->pbLastReqOffset = logic->pbOffset = QStringLiteral("0");
        logic->listAnswer(first, 26, QZStockListGridLogic::Kind::Plain);
        double width = 0;
        for (const auto &column : *logic->arrColumns())
            width += column->currentWidth();
        // The height is the header plus 40 rows of 24 and 20 spare, 980 below the header. How many
        // rows count as visible, and so how large the detail answers are, follows from this size.
        vc->resize(int(width) + 40, int(QZTableGrid::kHeaderHeight + kAShareVisibleRows * 24 + 20));
        vc->show();
        QApplication::processEvents();
        vc->tableGrid()->reloadData();
        QApplication::processEvents();
        image = QImage(vc->size(), QImage::Format_ARGB32_Premultiplied);
        // The visible rows are synced before they are read, since the detail answers below are
        // built from just these rows.
        vc->syncVisibleRows();
        const auto visible = logic->getCurrentScreenVisibleDataArr();
        // Two answers for the same rows, one market step apart, so that merging them in turn
        // brings figures from different moments.
        for (int i = 0; i < 2; ++i) {
            HqDetailBySecurityCodesResponse &answer = details.emplace_back();
            for (const auto &row : visible)
                *answer.add_data() = SandboxHKBoards::record(market, *market.security(row.securityCode()));
            market.step();
        }
        // A header click's answer: the rows shown, in another order.
        const HqDetailBySecurityCodesResponse sorted =
            SandboxHKBoards::sortedPage(market, members, QStringLiteral("turnOver"), QStringLiteral("DESC"), 0,
                                        kAShareResortRows);
        resort = sorted;
        // The same click a few ticks later: prices and the order moved.
        for (int i = 0; i < 3; ++i)
            market.step();
        // Must come after resort is filled: the page is built from the market as it stands now.
        resortMoved = SandboxHKBoards::sortedPage(market, members, QStringLiteral("turnOver"), QStringLiteral("DESC"),
                                                  0, kAShareResortRows);
    }

    // Paints straight into the image without waiting for a paint event. The image is allocated
    // once at the widget's size, so no frame pays for it.
    void repaint() { vc->render(&image); }

    SandboxMarket market;
    // Bare pointers: the list owns none of the securities.
    QList<const SandboxSecurity *> members;
    std::unique_ptr<QZSubHSStockVC> vc;
    QImage image;
    std::vector<HqDetailBySecurityCodesResponse> details;
    HqDetailBySecurityCodesResponse resort;
    HqDetailBySecurityCodesResponse resortMoved;
};

// Sorts the caller's frames in place, which both figures rely on. The median is the upper middle
// one: of 4 frames, index 2, the third smallest. With no frames no counter is set.
void reportAShare(benchmark::State &state, std::vector<double> &frames)
{
    if (frames.empty())
        return;
    std::sort(frames.begin(), frames.end());
    state.counters["median_ms"] = frames[frames.size() / 2];
    state.counters["p99_ms"] = sortedPercentile(frames, 0.99);
}

// The visible part (40 rows x 48 columns) of the 5,200-row list painted.
void benchAShareListVisibleRepaint(benchmark::State &state)
{
    AShareListFixture fixture;
    std::vector<double> frames;
    for (auto _ : state) {
        const auto begin = std::chrono::steady_clock::now();
        fixture.repaint();
        frames.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - begin).count());
    }
    state.counters["rows"] = double(fixture.vc->logic()->numberOfRows());
    state.counters["columns"] = double(fixture.vc->logic()->numberOfColumns());
    reportAShare(state, frames);
}
BENCHMARK(benchAShareListVisibleRepaint)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// The tick's 40-row answer merged with the redraw it asks for.
void benchAShareListMergeDetail(benchmark::State &state)
{
    AShareListFixture fixture;
    // Clears events still pending from the setup, so the first frame does not pay for them.
    QApplication::processEvents();
    std::vector<double> frames;
    size_t next = 0;
    for (auto _ : state) {
        const auto begin = std::chrono::steady_clock::now();
        fixture.vc->gridLogic()->refreshAnswer(fixture.details[next], 26);
        // Inside the timed span, because the redraw runs from the event loop and would otherwise
        // go uncounted.
        QApplication::processEvents();
        frames.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - begin).count());
        next = (next + 1) % fixture.details.size();
    }
    reportAShare(state, frames);
}
// The library may call the function several times with growing iteration counts to reach two
// seconds; each call builds a new fixture.
BENCHMARK(benchAShareListMergeDetail)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// A header click's 5,000-row answer replacing the list: rows built, the
// grid reloaded and drawn. Moved: answers of two moments in turn, so the
// rows' prices and order change with each.
void benchAShareListResort(benchmark::State &state, bool moved)
{
    AShareListFixture fixture;
    QZStockListGridLogic *logic = fixture.vc->gridLogic();
    std::vector<double> frames;
    bool second = false;
    for (auto _ : state) {
        // When moved is false this is resort each time. When it is true the order is resort,
        // resortMoved, resort and so on.
        const HqDetailBySecurityCodesResponse &answer = moved && second ? fixture.resortMoved : fixture.resort;
        second = !second;
        // Both offsets go back to the start before each answer, as in the fixture. This happens
        // before the frame's clock starts, though the library's own time includes it.
        logic->pbOffset = logic->pbLastReqOffset = QStringLiteral("0");
        const auto begin = std::chrono::steady_clock::now();
        logic->listAnswer(answer, 26, QZStockListGridLogic::Kind::Plain);
        QApplication::processEvents();
        fixture.repaint();
        frames.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - begin).count());
    }
    state.counters["rows"] = double(logic->numberOfRows());
    reportAShare(state, frames);
}
void benchAShareListResortReplace(benchmark::State &state) { benchAShareListResort(state, false); }
BENCHMARK(benchAShareListResortReplace)->Unit(benchmark::kMillisecond)->MinTime(2.0);

void benchAShareListResortReplaceMoved(benchmark::State &state) { benchAShareListResort(state, true); }
BENCHMARK(benchAShareListResortReplaceMoved)->Unit(benchmark::kMillisecond)->MinTime(2.0);

} // namespace

int main(int argc, char **argv) { return runWidgetBenchmarks(argc, argv); }
