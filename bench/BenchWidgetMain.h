#pragma once

#include "bench/BenchSkin.h"

#include <QApplication>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <algorithm>
#include <vector>

#include <benchmark/benchmark.h>

// The start of the widget benchmarks: an application on the offscreen
// platform unless one is named, test paths, a member signed in with the
// benchmark's skin current (QZ_BENCH_SKIN), what `install` adds, then the
// registered benchmarks.
// With `body`, that runs in place of the registered benchmarks (a child
// process of a benchmark that needs a fresh process) and gives the exit code.
inline int runWidgetBenchmarks(int argc, char **argv, void (*install)() = nullptr,
                               int (*body)() = nullptr)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QStandardPaths::setTestModeEnabled(true);
    QApplication app(argc, argv);
    QTemporaryDir defaultsDir;
    if (!defaultsDir.isValid())
        return 1;
    makeBenchSkinCurrent(defaultsDir);
    if (install)
        install();
    if (body)
        return body();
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
