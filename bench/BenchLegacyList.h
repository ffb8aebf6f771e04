#pragma once

// What the older-list benchmarks share: the board shown as the member sees
// it, the timing of one answer taken and drawn, and the figures reported.

#include "bench/BenchWidgetMain.h"
#include "market/legacy/QZBaseMarketViewController.h"
#include "market/list/QZListRecordRows.h"
#include "market/widgets/QZBaseMarketTableVc.h"
#include "sandbox/SandboxHKBoards.h"
#include "sandbox/SandboxMarket.h"
#include "uikit/views/QZTableView.h"

#include "QuoteSnapshotMessages.pb.h"

#include <QApplication>

#include <algorithm>
#include <chrono>
#include <vector>

inline constexpr int kLegacyVisibleRows = 40;

// Shown 40 rows high at 1280 points wide, the rows held drawn once.
inline void legacyShow(QZBaseMarketViewController *vc)
{
    vc->resize(1280, int(QZBaseMarketTableVc::kHeaderHeight + kLegacyVisibleRows * 24));
    vc->show();
    QApplication::processEvents();
    vc->leftTableContentView()->tableView()->reloadData();
    QApplication::processEvents();
    vc->updateVisibleRows();
}

// The milliseconds of one answer taken and drawn, the next answer each time.
template <typename Take>
void legacyTimeAnswers(benchmark::State &state, size_t answers, std::vector<double> &frames, Take take)
{
    size_t next = 0;
    for (auto _ : state) {
        const auto begin = std::chrono::steady_clock::now();
        take(next);
        QApplication::processEvents();
        frames.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - begin).count());
        next = (next + 1) % answers;
    }
}

// As legacyTimeAnswers, with take_ms: the answer taken and the cells filled
// again, before painting.
template <typename Take>
void legacyTimeAnswersAndTake(benchmark::State &state, size_t answers, std::vector<double> &frames, Take take)
{
    double takeMs = 0;
    legacyTimeAnswers(state, answers, frames, [&take, &takeMs](size_t i) {
        const auto begin = std::chrono::steady_clock::now();
        take(i);
        takeMs += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - begin).count();
    });
    state.counters["take_ms"] = frames.empty() ? 0 : takeMs / double(frames.size());
}

// A page appended below the rows held, with its redraw, the board cut back
// to them before each.
inline void legacyTimeAppendPage(benchmark::State &state, QZLegacyListLogic *logic, qsizetype held,
                                 const HqDetailBySecurityCodesResponse &page, std::vector<double> &frames)
{
    logic->isFirstIn = false;
    for (auto _ : state) {
        state.PauseTiming();
        logic->leftDataArr.resize(held);
        logic->pbOffset = QString::number(held);
        logic->pbLastReqOffset = logic->pbOffset;
        logic->leftTableSelectedRow = 5;
        state.ResumeTiming();
        const auto begin = std::chrono::steady_clock::now();
        logic->listAnswer(page, false);
        QApplication::processEvents();
        frames.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - begin).count());
    }
}

inline void legacyReport(benchmark::State &state, std::vector<double> &frames)
{
    if (frames.empty())
        return;
    std::sort(frames.begin(), frames.end());
    state.counters["median_ms"] = frames[frames.size() / 2];
    state.counters["p99_ms"] = sortedPercentile(frames, 0.99);
}

// count answers of the rows' quotes, the market moving on between them.
inline std::vector<HqDetailBySecurityCodesResponse> legacyQuoteAnswers(SandboxMarket &market,
                                                                       const QList<QZMraketSocketModel> &rows, int count)
{
    std::vector<HqDetailBySecurityCodesResponse> answers;
    for (int i = 0; i < count; ++i) {
        HqDetailBySecurityCodesResponse &answer = answers.emplace_back();
        for (const auto &row : rows)
            *answer.add_data() = SandboxHKBoards::record(market, *market.security(row.securityCode()));
        market.step();
    }
    return answers;
}
