#pragma once

// Aims as ratios to a baseline measured in the same process: the frame and
// its baseline are timed in alternating rounds, so a load that comes and goes
// on the machine weighs on both alike, and each run reports both medians and
// their ratio beside the benchmark's own time.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <string>
#include <vector>

struct BenchLeadFigures
{
    double frameMs = 0;
    double baselineMs = 0;
};

inline double benchLeadMedian(std::vector<double> &times)
{
    if (times.empty())
        return 0;
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

// Rounds of `perRound` frames, then as many of the baseline, `rounds` times;
// each one warmed up by a frame of its own first.
inline BenchLeadFigures benchLeadRounds(const std::function<void()> &frame,
                                        const std::function<void()> &baseline, int rounds = 6,
                                        int perRound = 5)
{
    std::vector<double> frames;
    std::vector<double> baselines;
    const auto timed = [](const std::function<void()> &step, std::vector<double> &into, int count) {
        step();
        for (int i = 0; i < count; ++i) {
            const auto begin = std::chrono::steady_clock::now();
            step();
            into.push_back(
                std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - begin)
                    .count());
        }
    };
    for (int r = 0; r < rounds; ++r) {
        timed(frame, frames, perRound);
        timed(baseline, baselines, perRound);
    }
    return {benchLeadMedian(frames), benchLeadMedian(baselines)};
}

// A lead: how many times faster the frame is than its baseline (aim: at
// least `aim`).
inline void benchReportLead(benchmark::State &state, const BenchLeadFigures &f, double aim)
{
    state.counters["frame_ms"] = f.frameMs;
    state.counters["baseline_ms"] = f.baselineMs;
    state.counters["lead"] = f.frameMs > 0 ? f.baselineMs / f.frameMs : 0;
    state.counters["lead_aim"] = aim;
}

// A floor: how many times its floor the frame takes (aim: at most `aim`).
inline void benchReportOverFloor(benchmark::State &state, const BenchLeadFigures &f, double aim)
{
    state.counters["frame_ms"] = f.frameMs;
    state.counters["floor_ms"] = f.baselineMs;
    state.counters["x_floor"] = f.baselineMs > 0 ? f.frameMs / f.baselineMs : 0;
    state.counters["x_floor_aim"] = aim;
}
