/*
 * Measures two kinds of answer on the older US list screens: quotes merged into rows already held,
 * and a further page of constituents added below them. Both benchmarks fill the logic's rows
 * directly from the sandbox market, show the screen through one shared helper, and only then start
 * timing. The quote benchmark cycles through prepared answers, while the page benchmark puts the
 * list back to its two-page state before each pass so that the same page can be taken again.
 */
#include "bench/BenchLegacyList.h"
#include "market/legacy/QZUSASections.h"
#include "market/legacy/QZUSIndexListMarket.h"
#include "market/list/QZListRecordRows.h"
#include "market/widgets/QZBaseMarketTableVc.h"
#include "sandbox/SandboxHKBoards.h"
#include "sandbox/SandboxHKSections.h"
#include "sandbox/SandboxMarket.h"
#include "sandbox/SandboxUSAShareLists.h"
#include "session/member/UserModel.h"
#include "uikit/views/QZTableView.h"

#include "BlockFundFlowMessages.pb.h"
#include "QuoteSnapshotMessages.pb.h"

#include <QApplication>

#include <algorithm>
#include <chrono>
#include <memory>
#include <vector>

namespace {

constexpr int kUsSectionVisibleRows = 40;
constexpr int kUsSectionAnswers = 64;

// Call this after the logic's rows are filled, since it reloads the table once. The height is the
// header plus 40 rows of 24, so 960 for the rows. Events run after the show and again after the
// reload, so that pending layout and paint work is done before updateVisibleRows.
void usSectionsShow(QZLegacyTableScreen *screen)
{
    screen->resize(1280, int(QZBaseMarketTableVc::kHeaderHeight + kUsSectionVisibleRows * 24));
    screen->show();
    QApplication::processEvents();
    screen->marketVc()->tableView()->reloadData();
    QApplication::processEvents();
    screen->updateVisibleRows();
}

// The older US index list on the 500 "GSPC" stocks, 40 rows high, and
// request-66 answers for the rows on screen with the market moving between
// them.
struct UsGspcFixture
{
    UsGspcFixture()
    {
        if (UserModel *user = UserModel::currentUser())
            user->setCanReadLv2(true);
        for (int i = 0; i < 30; ++i)
            market.step();
        screen = std::make_unique<QZUSIndexListMarket>();
        logic = screen->logic();
        // Set ahead of viewDidLoad so that the flag already holds while that call runs.
        logic->forbidRequest = true;
        logic->viewDidLoad();
        logic->setListType(2);
        logic->isFirstIn = false;
        // Codes the market doesn't know are skipped, so fewer rows than constituents may be held;
        // the "rows" counter gives the real number.
        for (const QString &code : SandboxUSAShareLists::constituents(QStringLiteral("GSPC")))
            if (const SandboxSecurity *s = market.security(code))
                logic->dataArrM.append(QZListRecordRows::rowFromRecord(SandboxHKBoards::record(market, *s)));
        usSectionsShow(screen.get());
        // Must follow the show: the rows on screen decide which stocks the answers carry.
        answers = legacyQuoteAnswers(market, logic->getCurrentScreenVisibleDataArr(), kUsSectionAnswers);
    }

    SandboxMarket market;
    std::unique_ptr<QZUSIndexListMarket> screen;
    QZLegacyIndexListLogic *logic = nullptr;
    std::vector<HqDetailBySecurityCodesResponse> answers;
};

// A 40-row quote answer merged into the 500 "GSPC" stocks (every row of a
// code replaced) and the visible rows drawn again, as the host's tick does.
void benchLegacyUsGspcMergeQuotes(benchmark::State &state)
{
    UsGspcFixture fixture;
    std::vector<double> frames;
    legacyTimeAnswersAndTake(state, fixture.answers.size(), frames,
                             [&fixture](size_t i) { fixture.logic->quoteAnswer(fixture.answers[i]); });
    state.counters["rows"] = double(fixture.logic->dataArrM.size());
    state.counters["rows_visible"] = double(fixture.logic->getCurrentScreenVisibleDataArr().size());
    legacyReport(state, frames);
}
BENCHMARK(benchLegacyUsGspcMergeQuotes)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// The older US industry screen on its biggest block, two pages of 108 held,
// and the third page of 108 taken: inserted below, not reloaded.
void benchLegacyUsIndustryInsertPage(benchmark::State &state)
{
    if (UserModel *user = UserModel::currentUser())
        user->setCanReadLv2(true);
    SandboxMarket market;
    for (int i = 0; i < 30; ++i)
        market.step();
    QString block;
    qsizetype most = 0;
    for (const auto &b : SandboxUSAShareLists::blocksOfType(QStringLiteral("20006"))) {
        const qsizetype n = SandboxUSAShareLists::constituents(b.securityCode).size();
        // The strict comparison keeps the first of equally large blocks and never picks an empty
        // one. Sizes 120, 324, 324 select the second block.
        if (n > most) {
            most = n;
            block = b.securityCode;
        }
    }
    QZUSAIndustry screen;
    QZLegacySectionLogic *logic = screen.logic();
    screen.setUSAIndustryCode(block);
    logic->isFirstIn = false;
    HqPublicQueryBlockRelationResponse held;
    *held.mutable_data() =
        SandboxHKSections::relationPage(market, block, QStringLiteral("highAndLowLimited"), QStringLiteral("DESC"), 0, 216).data();
    for (const auto &vo : held.data())
        logic->data.append(QZListRecordRows::rowFromRecord(vo));
    usSectionsShow(&screen);
    // Starts at offset 216, directly after the two held pages of 108, and asks for rows 216 to
    // 323. A shorter block gives fewer, which "page_rows" shows.
    HqPublicQueryBlockRelationResponse page;
    *page.mutable_data() =
        SandboxHKSections::relationPage(market, block, QStringLiteral("highAndLowLimited"), QStringLiteral("DESC"), 216, 108).data();
    std::vector<double> frames;
    qint64 reloads = 0;
    double takeMs = 0;
    // Connected after the first show, so reloads caused by the setup aren't counted.
    QObject::connect(logic, &QZLegacySectionLogic::reloadData, [&reloads] { ++reloads; });
    for (auto _ : state) {
        state.PauseTiming();
        // Drops the rows the previous pass added; without this the list would grow with every
        // iteration. The table is told of the new count and both offsets return to 216, matching
        // the rows held. The events then run while timing is paused, so redrawing the shortened
        // list stays out of the result.
        logic->data.resize(216);
        screen.marketVc()->tableView()->noteNumberOfRowsChanged();
        logic->pbOffset = QStringLiteral("216");
        logic->pbLastReqOffset = logic->pbOffset;
        QApplication::processEvents();
        state.ResumeTiming();
        const auto begin = std::chrono::steady_clock::now();
        logic->constituentAnswer(page);
        // Reads the same start time as the frame below, so a frame includes its take: a take of
        // 0.4 ms in a frame of 1.5 ms leaves 1.1 ms for event processing and painting.
        takeMs += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - begin).count();
        QApplication::processEvents();
        frames.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - begin).count());
    }
    state.counters["page_rows"] = double(page.data_size());
    // A mean over all passes, unlike the sorted frame figures.
    state.counters["take_ms"] = frames.empty() ? 0 : takeMs / double(frames.size());
    state.counters["reloads"] = double(reloads);
    legacyReport(state, frames);
}
BENCHMARK(benchLegacyUsIndustryInsertPage)->Unit(benchmark::kMillisecond)->MinTime(2.0);

} // namespace

int main(int argc, char **argv) { return runWidgetBenchmarks(argc, argv); }
