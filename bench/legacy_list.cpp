#include "bench/BenchLegacyList.h"
#include "market/legacy/QZBaseMarketViewController.h"
#include "market/legacy/QZMarketAll.h"
#include "market/legacy/QZHKMarketIndexListVC.h"
#include "market/legacy/QZHKMarketIndustry.h"
#include "market/list/QZListRecordRows.h"
#include "market/widgets/QZBaseMarketTableVc.h"
#include "sandbox/SandboxHKBoards.h"
#include "sandbox/SandboxMarket.h"
#include "session/member/UserModel.h"
#include "uikit/grid/QZTableGrid.h"
#include "uikit/views/QZTableView.h"

#include "BlockFundFlowMessages.pb.h"
#include "QuoteSnapshotMessages.pb.h"

#include <QApplication>
#include <QImage>

#include <algorithm>
#include <chrono>
#include <memory>
#include <vector>

namespace {

// The older all-stocks board with every Hong Kong stock of the sandbox's
// market (about 3,100 rows), shown 40 rows high at 1280 points wide, and
// request-66 answers for the rows on screen with the market moving on
// between them.
struct LegacyListFixture
{
    LegacyListFixture()
    {
        if (UserModel *user = UserModel::currentUser())
            user->setCanReadLv2(true);
        for (int i = 0; i < 30; ++i)
            market.step();
        vc = std::make_unique<QZHKAllStocks>();
        logic = vc->logic();
        const auto members = SandboxHKBoards::members(market, SandboxHKBoards::Board::All);
        for (const auto *member : members)
            logic->leftDataArr.append(QZListRecordRows::rowFromRecord(SandboxHKBoards::record(market, *member)));
        legacyShow(vc.get());
        answers = legacyQuoteAnswers(market, logic->getCurrentScreenVisibleDataArr(), kAnswers);
        page = SandboxHKBoards::page(market, SandboxHKBoards::Board::All, "securityCode", "ASC", 0, 100);
    }

    static constexpr int kAnswers = 64;
    SandboxMarket market;
    std::unique_ptr<QZHKAllStocks> vc;
    QZLegacyListLogic *logic = nullptr;
    std::vector<HqDetailBySecurityCodesResponse> answers;
    HqDetailBySecurityCodesResponse page;
};

// A 40-row answer merged into the whole board (every row of a code replaced)
// and the visible rows drawn again, as the host's tick does.
void benchLegacyListMergeDetail(benchmark::State &state)
{
    LegacyListFixture fixture;
    std::vector<double> frames;
    legacyTimeAnswers(state, fixture.answers.size(), frames,
                      [&fixture](size_t i) { fixture.logic->mergeDetail(fixture.answers[i], false); });
    state.counters["rows"] = double(fixture.logic->leftDataArr.size());
    legacyReport(state, frames);
}
BENCHMARK(benchLegacyListMergeDetail)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// A page of 100 rows appended below the rows held, with its redraw.
void benchLegacyListAppendPage(benchmark::State &state)
{
    LegacyListFixture fixture;
    std::vector<double> frames;
    legacyTimeAppendPage(state, fixture.logic, fixture.logic->leftDataArr.size(), fixture.page, frames);
    legacyReport(state, frames);
}
BENCHMARK(benchLegacyListAppendPage)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// A 300-stock watchlist in QZMarketAll, and the answers to its manual
// refresh: every row's record, the market moving on between them.
struct LegacyWatchlistFixture
{
    LegacyWatchlistFixture()
    {
        if (UserModel *user = UserModel::currentUser())
            user->setCanReadLv2(true);
        for (int i = 0; i < 30; ++i)
            market.step();
        // Hong Kong stocks and US ones, as a member's watchlist mixes them.
        const auto hk = SandboxHKBoards::members(market, SandboxHKBoards::Board::Main);
        QList<const SandboxSecurity *> picked;
        for (const SandboxSecurity &s : market.securities()) {
            if (s.dataType == QLatin1String("20000") && picked.size() < kRows / 3)
                picked.append(market.security(s.securityCode));
        }
        for (const auto *member : hk) {
            if (picked.size() >= kRows)
                break;
            picked.append(member);
        }
        QList<QZStockItem> items;
        for (const auto *s : std::as_const(picked))
            items.append(QZStockItem::itemWithCode(s->securityCode, s->name, s->dataType));
        QZLegacyListServices services;
        services.watchlist = [items] { return items; };
        vc = std::make_unique<QZMarketAll>(services);
        logic = vc->logic();
        for (const auto &item : std::as_const(items)) {
            QZMraketSocketModel row;
            row.setSecurityCode(item.securityCode());
            row.name = item.name();
            row.dataType = item.dataType();
            logic->leftDataArr.append(row);
        }
        legacyShow(vc.get());
        for (int i = 0; i < kAnswers; ++i) {
            HqDetailBySecurityCodesResponse &answer = answers.emplace_back();
            for (const auto *s : std::as_const(picked))
                *answer.add_data() = SandboxHKBoards::record(market, *market.security(s->securityCode));
            market.step();
        }
    }

    static constexpr int kRows = 300;
    static constexpr int kAnswers = 32;
    SandboxMarket market;
    std::unique_ptr<QZMarketAll> vc;
    QZLegacyListLogic *logic = nullptr;
    std::vector<HqDetailBySecurityCodesResponse> answers;
};

// The manual refresh's answer for the whole watchlist merged into its rows
// and the table reloaded whole.
void benchLegacyWatchlistManualRefresh(benchmark::State &state)
{
    LegacyWatchlistFixture fixture;
    std::vector<double> frames;
    legacyTimeAnswersAndTake(state, fixture.answers.size(), frames,
                             [&fixture](size_t i) { fixture.logic->mergeWatchlistAnswer(fixture.answers[i], QStringLiteral("manualRefresh")); });
    state.counters["rows"] = double(fixture.logic->leftDataArr.size());
    legacyReport(state, frames);
}
BENCHMARK(benchLegacyWatchlistManualRefresh)->Unit(benchmark::kMillisecond)->MinTime(2.0);


constexpr int kSectionVisibleRows = 40;
constexpr int kSectionRows = 500;
constexpr int kSectionAnswers = 64;

std::vector<const SandboxSecurity *> sectionStocks(const SandboxMarket &market, int count)
{
    const auto members = SandboxHKBoards::members(market, SandboxHKBoards::Board::Main);
    std::vector<const SandboxSecurity *> out(members.begin(), members.begin() + std::min<qsizetype>(count, members.size()));
    return out;
}

// The older industry screen on a block of 500 stocks, 40 rows high, and
// 10025 answers for the rows on screen with the market moving between them.
struct SectionFixture
{
    SectionFixture()
    {
        if (UserModel *user = UserModel::currentUser())
            user->setCanReadLv2(true);
        for (int i = 0; i < 30; ++i)
            market.step();
        vc = std::make_unique<QZHKMarketIndustry>();
        vc->setIndustryStockCode(QStringLiteral("HKI001.HK"));
        logic = vc->logic();
        logic->isFirstIn = false;
        for (const SandboxSecurity *s : sectionStocks(market, kSectionRows))
            logic->data.append(QZListRecordRows::rowFromRecord(SandboxHKBoards::record(market, *s)));
        vc->resize(1280, int(QZBaseMarketTableVc::kHeaderHeight + kSectionVisibleRows * 24));
        vc->show();
        QApplication::processEvents();
        vc->marketVc()->tableView()->reloadData();
        QApplication::processEvents();
        vc->updateVisibleRows();
        answers = legacyQuoteAnswers(market, logic->getCurrentScreenVisibleDataArr(), kSectionAnswers);
    }

    SandboxMarket market;
    std::unique_ptr<QZHKMarketIndustry> vc;
    QZLegacySectionLogic *logic = nullptr;
    std::vector<HqDetailBySecurityCodesResponse> answers;
};

// A 40-row quote answer merged into the 500 constituents and the visible
// rows drawn again, as the host's tick does.
void benchLegacySectionMergeQuotes(benchmark::State &state)
{
    SectionFixture fixture;
    std::vector<double> frames;
    legacyTimeAnswers(state, fixture.answers.size(), frames,
                      [&fixture](size_t i) { fixture.logic->quoteAnswer(fixture.answers[i]); });
    state.counters["rows"] = double(fixture.logic->data.size());
    legacyReport(state, frames);
}
BENCHMARK(benchLegacySectionMergeQuotes)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// The older index list on the Hang Seng stocks (27 columns, three frozen),
// painted whole as a frame of the grid, the prices moving between frames.
void benchLegacyIndexGridPaint(benchmark::State &state)
{
    SandboxMarket market;
    for (int i = 0; i < 30; ++i)
        market.step();
    QZHKMarketIndexListVC vc;
    QZLegacyIndexListLogic *logic = vc.logic();
    logic->setIdent(1);
    logic->listType = 1;
    const auto stocks = sectionStocks(market, 80);
    for (const SandboxSecurity *s : stocks)
        logic->dataArrM.append(QZListRecordRows::rowFromRecord(SandboxHKBoards::record(market, *s)));
    vc.resize(1280, kSectionVisibleRows * 24 + 25);
    vc.show();
    QApplication::processEvents();
    QZTableGrid *grid = vc.tableGrid();
    grid->reloadData();
    QApplication::processEvents();
    QImage image(grid->size(), QImage::Format_ARGB32_Premultiplied);
    std::vector<double> frames;
    qsizetype next = 0;
    for (auto _ : state) {
        state.PauseTiming();
        // One row's quote moves, as between two ticks.
        const SandboxSecurity *s = stocks[size_t(next % qsizetype(stocks.size()))];
        market.step();
        logic->dataArrM[next % logic->dataArrM.size()] = QZListRecordRows::rowFromRecord(SandboxHKBoards::record(market, *s));
        ++next;
        state.ResumeTiming();
        const auto begin = std::chrono::steady_clock::now();
        grid->render(&image);
        frames.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - begin).count());
    }
    state.counters["columns"] = double(logic->numberOfColumns());
    state.counters["rows_visible"] = double(grid->rowsInRect(grid->visibleRect()).length);
    legacyReport(state, frames);
}
BENCHMARK(benchLegacyIndexGridPaint)->Unit(benchmark::kMillisecond)->MinTime(2.0);

} // namespace

int main(int argc, char **argv) { return runWidgetBenchmarks(argc, argv); }
