#include "market/hk/QZSubHKStockVC.h"
#include "sandbox/SandboxHKBoards.h"
#include "sandbox/SandboxMarket.h"
#include "session/config/QZClientConfig.h"
#include "session/member/UserModel.h"
#include "uikit/grid/QZTableGrid.h"

#include "QuoteSnapshotMessages.pb.h"

#include <QApplication>
#include <QImage>
#include <QStandardPaths>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <vector>

namespace {

constexpr int kBoardRows = 3000;
constexpr int kVisibleRows = 40;

// A Main Board of 3,000 rows from the sandbox's market, shown 40 rows high
// and wide enough for all 48 columns of the stock-picker catalogue.
struct MarketListFixture
{
    MarketListFixture()
    {
        QZClientConfig::shareClientConfig()->setPcStockPickerSwitch(1);
        if (UserModel *user = UserModel::currentUser())
            user->setCanReadLv2(true);
        for (int i = 0; i < 30; ++i)
            market.step();
        vc = std::make_unique<QZSubHKStockVC>();
        QZSubHKStockLogic *logic = vc->hkLogic();
        logic->stockListType = 7;
        const auto members = SandboxHKBoards::members(market, SandboxHKBoards::Board::All);
        for (int i = 0; i < kBoardRows; ++i)
            logic->dataArrM.append(logic->makeRow(
                QZSubHKStockLogic::rowFromRecord(SandboxHKBoards::record(market, *members.at(i % members.size())))));
        double width = 0;
        for (const auto &column : *logic->arrColumns())
            width += column->currentWidth();
        vc->resize(int(width) + 40, int(QZTableGrid::kHeaderHeight + kVisibleRows * 24 + 20));
        vc->show();
        QApplication::processEvents();
        vc->tableGrid()->reloadData();
        QApplication::processEvents();
        image = QImage(vc->size(), QImage::Format_ARGB32_Premultiplied);
        vc->syncVisibleRows();
        // The request-66 answer for the rows on screen.
        for (const auto &row : logic->getCurrentScreenVisibleDataArr())
            *answer.add_data() = SandboxHKBoards::record(market, *market.security(row.securityCode()));
    }

    void repaint() { vc->render(&image); }

    SandboxMarket market;
    std::unique_ptr<QZSubHKStockVC> vc;
    QImage image;
    HqDetailBySecurityCodesResponse answer;
};

void report(benchmark::State &state, std::vector<double> &frames)
{
    if (frames.empty())
        return;
    std::sort(frames.begin(), frames.end());
    state.counters["median_ms"] = frames[frames.size() / 2];
    state.counters["p99_ms"] = frames[std::min(frames.size() - 1, size_t(0.99 * double(frames.size())))];
}

// The visible part (40 rows x 48 columns) painted through the list's cell
// answers: texts, colours and the blink decision of every row.
void benchMarketListVisibleRepaint(benchmark::State &state)
{
    MarketListFixture fixture;
    std::vector<double> frames;
    for (auto _ : state) {
        const auto begin = std::chrono::steady_clock::now();
        fixture.repaint();
        frames.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - begin).count());
    }
    state.counters["columns"] = double(fixture.vc->logic()->numberOfColumns());
    state.counters["visible_rows"] = double(fixture.vc->logic()->getCurrentScreenVisibleDataArr().size());
    report(state, frames);
}
BENCHMARK(benchMarketListVisibleRepaint)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// The list's share of a visible repaint: every cell answer the grid asks for
// (text with its colour, blink and background), without painting.
void benchMarketListCellAnswers(benchmark::State &state)
{
    MarketListFixture fixture;
    QZBaseMarketListVC *vc = fixture.vc.get();
    QZTableGrid *grid = vc->tableGrid();
    const qint64 columns = vc->logic()->numberOfColumns();
    std::vector<double> frames;
    for (auto _ : state) {
        const auto begin = std::chrono::steady_clock::now();
        vc->logic()->beginDrawingPass();
        for (qint64 row = 0; row < kVisibleRows; ++row) {
            for (qint64 column = 0; column < columns; ++column) {
                benchmark::DoNotOptimize(vc->objectValueForColumn(grid, column, row));
                benchmark::DoNotOptimize(vc->blinkBgColorForColumn(grid, column, row));
                benchmark::DoNotOptimize(vc->backgroundColorForColumn(grid, column, row));
            }
        }
        frames.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - begin).count());
    }
    report(state, frames);
}
BENCHMARK(benchMarketListCellAnswers)->Unit(benchmark::kMillisecond)->MinTime(1.0);

// A 40-row request-66 answer merged into the 3,000-row board, with the
// redraw of the visible part it asks for.
void benchMarketListMergeDetail(benchmark::State &state)
{
    MarketListFixture fixture;
    std::vector<double> frames;
    for (auto _ : state) {
        const auto begin = std::chrono::steady_clock::now();
        fixture.vc->hkLogic()->mergeRows(fixture.answer);
        fixture.repaint();
        frames.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - begin).count());
    }
    report(state, frames);
}
BENCHMARK(benchMarketListMergeDetail)->Unit(benchmark::kMillisecond)->MinTime(2.0);

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QStandardPaths::setTestModeEnabled(true);
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
