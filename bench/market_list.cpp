#include "bench/BenchLead.h"
#include "bench/BenchWidgetMain.h"
#include "market/hk/QZSubHKStockVC.h"
#include "sandbox/SandboxHKBoards.h"
#include "sandbox/SandboxMarket.h"
#include "session/config/QZClientConfig.h"
#include "session/member/UserModel.h"
#include "uikit/grid/QZTableGrid.h"

#include "QuoteSnapshotMessages.pb.h"

#include <QApplication>
#include <QImage>
#include <QPalette>

#include <algorithm>
#include <chrono>
#include <memory>
#include <vector>

namespace {

constexpr int kBoardRows = 3000;
constexpr int kVisibleRows = 40;

// A Main Board of 3,000 rows from the sandbox's market, shown 40 rows high
// and wide enough for all 48 columns of the stock-picker catalogue; drawn at
// a pixel ratio of 1 or, as on a HiDPI screen, 2 (the window's own paints
// follow QT_SCALE_FACTOR).
struct MarketListFixture
{
    explicit MarketListFixture(double pixelRatio = 1)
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
        image = QImage(vc->size() * pixelRatio, QImage::Format_ARGB32_Premultiplied);
        image.setDevicePixelRatio(pixelRatio);
        vc->syncVisibleRows();
        // Request-66 answers for the rows on screen, the market moving on
        // between them, so that each merge changes what the last one showed.
        const auto visible = logic->getCurrentScreenVisibleDataArr();
        for (int i = 0; i < kAnswers; ++i) {
            HqDetailBySecurityCodesResponse &answer = answers.emplace_back();
            for (const auto &row : visible)
                *answer.add_data() = SandboxHKBoards::record(market, *market.security(row.securityCode()));
            market.step();
        }
    }

    void repaint() { vc->render(&image); }

    // The widget's own paint of what it asked to redraw, into its backing store.
    void paintRequested() { QApplication::processEvents(); }

    static constexpr int kAnswers = 64;
    SandboxMarket market;
    std::unique_ptr<QZSubHKStockVC> vc;
    QImage image;
    std::vector<HqDetailBySecurityCodesResponse> answers;
};

void report(benchmark::State &state, std::vector<double> &frames)
{
    if (frames.empty())
        return;
    std::sort(frames.begin(), frames.end());
    state.counters["median_ms"] = frames[frames.size() / 2];
    state.counters["p99_ms"] = sortedPercentile(frames, 0.99);
}

// The visible part (40 rows x 48 columns) painted through the list's cell
// answers: texts, colours and the blink decision of every row.
void benchMarketListVisibleRepaint(benchmark::State &state)
{
    MarketListFixture fixture(double(state.range(0)));
    std::vector<double> frames;
    for (auto _ : state) {
        const auto begin = std::chrono::steady_clock::now();
        fixture.repaint();
        frames.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - begin).count());
    }
    state.counters["columns"] = double(fixture.vc->logic()->numberOfColumns());
    state.counters["visible_rows"] = double(fixture.vc->logic()->getCurrentScreenVisibleDataArr().size());
    report(state, frames);
    // The floor: the memory stream of the frame, every pixel of the same
    // picture written once.
    const QColor background = fixture.vc->palette().color(QPalette::Window);
    benchReportOverFloor(state,
                         benchLeadRounds([&] { fixture.repaint(); },
                                         [&] {
                                             fixture.image.fill(background);
                                             benchmark::DoNotOptimize(fixture.image.constBits());
                                         }),
                         2);
}
BENCHMARK(benchMarketListVisibleRepaint)->ArgName("pixel_ratio")->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond)->MinTime(2.0);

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

// Merges of request-66 answers into the 3,000-row board, each with its
// redraw, the answers taken in turn from the first `answers` of the fixture.
template <typename Redraw>
void runMerges(benchmark::State &state, size_t answers, Redraw redraw, double pixelRatio = 1)
{
    MarketListFixture fixture(pixelRatio);
    fixture.paintRequested();
    answers = std::min(answers, fixture.answers.size());
    std::vector<double> frames;
    size_t next = 0;
    for (auto _ : state) {
        const auto begin = std::chrono::steady_clock::now();
        fixture.vc->hkLogic()->mergeRows(fixture.answers[next]);
        redraw(fixture);
        frames.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - begin).count());
        next = (next + 1) % answers;
    }
    report(state, frames);
}

// A 40-row answer with the redraw it asks for: the cells whose values
// changed. Two answers take turns, so every merge changes cells whose texts
// were seen before.
void benchMarketListMergeDetail(benchmark::State &state)
{
    runMerges(state, 2, [](MarketListFixture &fixture) { fixture.paintRequested(); });
}
BENCHMARK(benchMarketListMergeDetail)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// The same with the market moving on between the answers: prices never
// shown before, drawn for the first time.
void benchMarketListMergeNewPrices(benchmark::State &state)
{
    runMerges(state, MarketListFixture::kAnswers, [](MarketListFixture &fixture) { fixture.paintRequested(); });
}
BENCHMARK(benchMarketListMergeNewPrices)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// New prices with a redraw of the whole visible part, as when every cell
// changed.
void benchMarketListMergeFullRedraw(benchmark::State &state)
{
    runMerges(
        state, MarketListFixture::kAnswers, [](MarketListFixture &fixture) { fixture.repaint(); },
        double(state.range(0)));
}
BENCHMARK(benchMarketListMergeFullRedraw)->ArgName("pixel_ratio")->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond)->MinTime(2.0);

} // namespace

int main(int argc, char **argv) { return runWidgetBenchmarks(argc, argv); }
