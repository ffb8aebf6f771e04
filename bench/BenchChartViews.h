#pragma once

// The start of the chart view benchmarks: the widget benchmarks' start (the
// skin current for a signed-in member) and the indicator settings the charts
// read; and a K-line chart shown off screen for them.

#include "bench/BenchWidgetMain.h"
#include "charts/data/KLineChartEntity.h"
#include "charts/kline/QZKlineChart.h"
#include "charts/params/QZTechInfoPreferences.h"

#include <QCoreApplication>
#include <QSize>

#include <memory>

inline int runChartViewBenchmarks(int argc, char **argv)
{
    return runWidgetBenchmarks(argc, argv, [] { qz::TechInfoPreferences::install(); });
}

// A shown chart of the entity at the given zoom level with the newest bars in
// view.
inline std::unique_ptr<QZKlineChart> benchShownKlineChart(const KLineChartEntity &entity, QSize size, qint64 level)
{
    auto chart = std::make_unique<QZKlineChart>(true, false);
    chart->setAttribute(Qt::WA_DontShowOnScreen);
    chart->resize(size);
    chart->show();
    QCoreApplication::processEvents();
    chart->drawKLineChart(entity, false, true);
    while (chart->model().kLineLvl() < level)
        chart->expandKline();
    while (chart->model().kLineLvl() > level)
        chart->shrinkKline();
    return chart;
}
