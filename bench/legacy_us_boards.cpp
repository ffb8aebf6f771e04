#include "bench/BenchLegacyList.h"
#include "market/legacy/QZUSLegacyBoards.h"
#include "market/list/QZListRecordRows.h"
#include "sandbox/SandboxHKBoards.h"
#include "sandbox/SandboxMarket.h"
#include "sandbox/SandboxUSAShareLists.h"
#include "session/member/UserModel.h"

#include <memory>
#include <vector>

namespace {

constexpr int kUsBoardAnswers = 64;

// The older Nasdaq board holding every Nasdaq stock of the sandbox's market
// (1,600 rows), shown 40 rows high at 1280 points wide, with request-66
// answers for the rows on screen, the market moving on between them, and the
// board's last page of 100 rows.
struct UsBoardFixture
{
    UsBoardFixture()
    {
        if (UserModel *user = UserModel::currentUser())
            user->setCanReadLv2(true);
        for (int i = 0; i < 30; ++i)
            market.step();
        vc = std::make_unique<QZNasdaqMarket>();
        logic = vc->logic();
        members = SandboxUSAShareLists::usMembers(market, SandboxUSAShareLists::UsList::Nasdaq);
        const auto all = SandboxHKBoards::sortedPage(market, members, "securityCode", "ASC", 0, members.size());
        for (const auto &record : all.data())
            logic->leftDataArr.append(QZListRecordRows::rowFromRecord(record));
        legacyShow(vc.get());
        const auto visible = logic->getCurrentScreenVisibleDataArr();
        for (int i = 0; i < kUsBoardAnswers; ++i) {
            HqDetailBySecurityCodesResponse &answer = answers.emplace_back();
            for (const auto &row : visible)
                *answer.add_data() = SandboxHKBoards::record(market, *market.security(row.securityCode()));
            market.step();
        }
        lastPage = SandboxHKBoards::sortedPage(market, members, "securityCode", "ASC", members.size() - 100, 100);
    }

    SandboxMarket market;
    QList<const SandboxSecurity *> members;
    std::unique_ptr<QZNasdaqMarket> vc;
    QZLegacyListLogic *logic = nullptr;
    std::vector<HqDetailBySecurityCodesResponse> answers;
    HqDetailBySecurityCodesResponse lastPage;
};

// The 66 answer of the 40 rows on screen merged into the 1,600 rows (every
// row of a code replaced, its bell kept) and the visible cells drawn again,
// as the host's tick does.
void benchUsBoardMergeVisibleQuotes(benchmark::State &state)
{
    UsBoardFixture fixture;
    std::vector<double> frames;
    legacyTimeAnswers(state, fixture.answers.size(), frames,
                      [&fixture](size_t i) { fixture.logic->mergeDetail(fixture.answers[i], false); });
    state.counters["rows"] = double(fixture.logic->leftDataArr.size());
    legacyReport(state, frames);
}
BENCHMARK(benchUsBoardMergeVisibleQuotes)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// The last page of 100 rows appended below the 1,500 held, with its redraw.
void benchUsBoardAppendPage(benchmark::State &state)
{
    UsBoardFixture fixture;
    std::vector<double> frames;
    legacyTimeAppendPage(state, fixture.logic, fixture.logic->leftDataArr.size() - 100, fixture.lastPage, frames);
    state.counters["rows"] = double(fixture.logic->leftDataArr.size());
    legacyReport(state, frames);
}
BENCHMARK(benchUsBoardAppendPage)->Unit(benchmark::kMillisecond)->MinTime(2.0);

} // namespace

int main(int argc, char **argv) { return runWidgetBenchmarks(argc, argv); }
