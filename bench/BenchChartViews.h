#pragma once

// The start of the chart view benchmarks: the widget benchmarks' start (the
// skin current for a signed-in member) and the indicator settings the charts
// read.

#include "bench/BenchWidgetMain.h"
#include "charts/params/QZTechInfoPreferences.h"

inline int runChartViewBenchmarks(int argc, char **argv)
{
    return runWidgetBenchmarks(argc, argv, [] { qz::TechInfoPreferences::install(); });
}
