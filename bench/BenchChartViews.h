#pragma once

// The start of the chart view benchmarks: the widget benchmarks' start (the
// skin current for a signed-in member) and the indicator settings the charts
// read; and a K-line chart shown off screen for them.

#include "bench/BenchChartBars.h"
#include "bench/BenchLead.h"
#include "bench/BenchWidgetMain.h"
#include "charts/data/KLineChartEntity.h"
#include "charts/data/KLineCommon.h"
#include "charts/kline/QZKlineChart.h"
#include "charts/kline/QZKlineChartLive.h"
#include "charts/kline/QZKlineTechIdxView.h"
#include "charts/kline/kLine.h"
#include "charts/params/QZTechInfoPreferences.h"
#include "uikit/QZLabel.h"

#include <QCoreApplication>
#include <QImage>
#include <QRegion>
#include <QSize>

#include <functional>
#include <memory>

inline int runChartViewBenchmarks(int argc, char **argv, int (*body)() = nullptr)
{
    return runWidgetBenchmarks(
        argc, argv, [] { qz::TechInfoPreferences::install(); }, body);
}

// 00700.HK's day bars with the main pane's moving averages; the indicator
// values are worked out only when asked (the drawings do not read them).
inline KLineChartEntity benchDayKlineEntity(bool withIndex)
{
    static const HqHistoryQueryKlineResponse answer = chartParseDayAnswer();
    KLineChartEntity entity;
    entity.setStockcode(QStringLiteral("00700.HK"));
    entity.entityType = 2;
    entity.mainTechIdxType = 16;
    entity.volCharts = QList<qint64>{};
    entity.records = KLineCommon::_parseKlineTradeData(answer.data(), &entity, false);
    if (withIndex)
        KLineCommon::_calculateTechIndex(16, &entity, true);
    return entity;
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

// Beside each frame, in the same run, the same frame drawn by the painter
// alone (a call per bar, a path per line stroked whole, no kept pictures,
// the legends' texts laid out on each paint).
// `alone` switches off (and back on) what else the painter alone goes
// without.
inline void reportKlineLeads(benchmark::State &state, const std::function<void()> &frame,
                             const std::function<void(bool)> &alone = {})
{
    const std::function<void()> painterAlone = [&] {
        kLine::setDrawsBarsTogether(false);
        kLine::setDrawsLinesAsSegments(false);
        QZLabel::setKeepsLaidOutText(false);
        if (alone)
            alone(true);
        frame();
        if (alone)
            alone(false);
        QZLabel::setKeepsLaidOutText(true);
        kLine::setDrawsLinesAsSegments(true);
        kLine::setDrawsBarsTogether(true);
    };
    benchReportLead(state, benchLeadRounds(frame, painterAlone), 5);
}

// A picture of the view's size at the benchmark's device pixel ratio.
inline QImage benchChartImage(const benchmark::State &state, QSize size)
{
    const double ratio = double(state.range(0));
    QImage image(size * ratio, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(ratio);
    return image;
}

// What the chart and its panes asked the window to repaint after their last
// redraw, in the chart's measure.
inline QRegion benchRedrawArea(const QZKlineChart &chart)
{
    QRegion area = chart.lastRedrawArea().translated(chart.viewport()->pos());
    for (const QZKlineTechIdxView *pane : chart.volChartViews())
        area += pane->lastChangedArea().translated(pane->contentBgView()->mapTo(&chart, QPoint(0, 0)));
    return area;
}

// A quote into the newest bar, its close between two prices inside the
// bar's range, and the live redraw; what the window then paints (the
// viewport's measure).
class BenchPush
{
public:
    explicit BenchPush(QZKlineChart &chart) : m_chart(chart)
    {
        const KLineChartEntity &entity = chart.model().kLineEntity();
        const auto *bars = entity.recordsOf<KLineChartRecordEntity>();
        m_low = bars->last().low.toDouble();
        m_high = bars->last().high.toDouble();
        // The first live recompute after a new data set runs over all bars.
        chart.live()->redraw();
    }
    QRegion operator()()
    {
        KLineChartEntity &entity = m_chart.model().kLineEntity();
        entity.price = QString::number(m_low + (m_high - m_low) * (m_up ? 0.7 : 0.3), 'f', 3);
        entity.high = QString::number(m_high, 'f', 3);
        entity.low = QString::number(m_low, 'f', 3);
        m_up = !m_up;
        m_chart.live()->mergeQuote(entity);
        m_chart.live()->redraw();
        return benchRedrawArea(m_chart);
    }

private:
    QZKlineChart &m_chart;
    double m_low = 0;
    double m_high = 0;
    bool m_up = true;
};
