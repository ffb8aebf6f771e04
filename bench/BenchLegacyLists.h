#pragma once

#include "bench/BenchWidgetMain.h"
#include "market/list/QZListRecordRows.h"
#include "sandbox/SandboxHKBoards.h"
#include "sandbox/SandboxMarket.h"

#include "QuoteSnapshotMessages.pb.h"

#include <QApplication>

#include <algorithm>
#include <chrono>
#include <vector>

// What the older lists' benchmarks share: the frame report, the timed loop
// over a list of answers, and request-66 answers for the rows on screen.

inline void legacyReport(benchmark::State &state, std::vector<double> &frames)
{
    if (frames.empty())
        return;
    std::sort(frames.begin(), frames.end());
    state.counters["median_ms"] = frames[frames.size() / 2];
    state.counters["p99_ms"] = sortedPercentile(frames, 0.99);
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
