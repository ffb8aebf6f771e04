#pragma once

#include <QApplication>
#include <QStandardPaths>

#include <algorithm>
#include <vector>

#include <benchmark/benchmark.h>

// The start of the widget benchmarks: an offscreen application with test
// paths, then the registered benchmarks.
inline int runWidgetBenchmarks(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QStandardPaths::setTestModeEnabled(true);
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

// The value at fraction q of samples already sorted ascending (the last one
// for q near 1); samples must not be empty.
inline double sortedPercentile(const std::vector<double> &sorted, double q)
{
    return sorted[std::min(sorted.size() - 1, size_t(q * double(sorted.size())))];
}
