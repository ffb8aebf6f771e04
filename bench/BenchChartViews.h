#pragma once

// The start of the chart view benchmarks: widgets on the offscreen platform
// unless one is named, the preference store away from the user's own, and
// the member and indicator settings the charts read.

#include "charts/params/QZTechInfoPreferences.h"
#include "session/member/QZMemberProviders.h"

#include <QApplication>
#include <QStandardPaths>

#include <benchmark/benchmark.h>

inline int runChartViewBenchmarks(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QStandardPaths::setTestModeEnabled(true);
    QApplication app(argc, argv);
    qz::MemberProviders::install();
    qz::TechInfoPreferences::install();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
